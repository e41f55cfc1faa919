#pragma once
#include "paper/layout/tflottants.h"
#include "paper/layout/tleadtools.h"

#include <QImage>

class TCanvas;

// A picture file shown in the drawing's rectangle, stretched or scaled whole
// and aligned.
class TFlottantImage : public TCustomObjetFlottant
{
public:
    DECLARE_CLASS_NAME(TFlottantImage, TCustomObjetFlottant)
    void Init(TCustomPage* Page, const QStringList& Chaines) override;
    void CopySource(const TCustomOMR& Source) override;
    void Paint(qint32 PPP, TMarlCanvas& Cv, qint32 PlusX, qint32 PlusY) override;
    TTypeDessinFlottant TypeDessin() const override { return TTypeDessinFlottant::ttfImage; }
    // As the picture of an image drawing: the drawing block, then the file
    // name and the stretch flag.
    void Sauvegarde(TStream& S) override;
    void Chargement(TStream& S) override;

    const QString& NomFichier() const { return FNomFichier; }
    // Loads the file when it exists; a file that gives no picture raises
    // "Impossible de charger l'image." and leaves the previous picture.
    void SetNomFichier(const QString& Value);
    bool Stretch() const { return FStretch; }
    void SetStretch(bool Value);
    TOMRAlignH Alignment() const { return FAlignment; }
    void SetAlignment(TOMRAlignH Value);
    bool DejaDessine() const { return FDejaDessine; }
    void SetDejaDessine(bool Value) { FDejaDessine = Value; }
    const TLeadTools& FichierImage() const { return FFichierImage; }
    // The displayed size in pixels (a quarter turn swaps them).
    qint32 ImageWidth() const { return FFichierImage.Width(); }
    qint32 ImageHeight() const { return FFichierImage.Height(); }

    // The picture's natural size on the page, in hundredths of a millimetre
    // at the resolution of the panel showing the page; -1 out of bounds.
    qint32 LargeurOrigine() const;
    qint32 HauteurOrigine() const;
    void GetTailleImageInitMM(qint32& L, qint32& H) const;
    // The natural size, halved until it fits the page.
    void RetourTailleOrig();
    static void PaintBitmap(TCanvas& Canvas, const TRect& DestRect, const QImage& Bitmap);

    QImage BMPImage;

protected:
    void SaveChampsFlottant(TStream& S) override;
    void LoadChampsFlottant(TStream& S) override;
    void LoadSectionOMR1(const TIniFile& Fich, const QString& Section, qint32 version,
                         const QStringList& LesPolicesOMR1) override;

private:
    qint32 Resolution() const;
    // A stored name whose file gives no picture must not stop the document
    // from opening: the name is kept and the drawing stays empty.
    void ChargeImageLue();

    QString FNomFichier;
    bool FStretch = true;
    TOMRAlignH FAlignment = TOMRAlignH::taLeftJustify;
    bool FDejaDessine = false;
    TLeadTools FFichierImage;
};
