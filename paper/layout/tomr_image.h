#pragma once
#include "paper/layout/tcustomomr.h"

#include <QByteArray>
#include <QImage>

// A first-generation picture. The bitmap bytes read from a record are kept
// as they are and written back unchanged; the picture is only decoded to
// paint it.
class TOMR_Image : public TCustomOMR_QOMB
{
public:
    DECLARE_CLASS_NAME(TOMR_Image, TCustomOMR_QOMB)
    // Strings: path, HAv, HAP, Centree, width, height.
    void Init(TCustomPage* Page, const QStringList& Chaines) override;
    void Sauvegarde(TStream& S) override;
    void Chargement(TStream& S) override;
    void Paint(qint32 PPP, TMarlCanvas& Cv, qint32 PlusX, qint32 PlusY) override;

    QString Chemin() const { return FChemin; }
    // Loads the file's picture when the file exists.
    void SetChemin(const QString& Value);
    // The bitmap in bitmap-file format, as stored.
    const QByteArray& OctetsImage() const { return FOctets; }
    void SetOctetsImage(const QByteArray& Value);
    const QImage& Image() const;

    qint32 HAv = 0;
    qint32 HAP = 0;
    // 0 left at its own width, 1 and 2 across the whole width.
    qint32 Centree = 0;
    bool SaveIm = false;

private:
    QString FChemin;
    QByteArray FOctets;
    mutable QImage FImage;
    mutable bool FDecodee = false;
};
