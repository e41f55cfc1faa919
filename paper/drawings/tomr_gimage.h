#pragma once
#include "paper/drawings/tomr_gafils.h"

class TFlottantImage;

// A picture file on the reader grid: the picture (child 0) at its own size,
// the drawing rounded up to whole columns and rows around it. Table column
// headers use it for picture scales.
class TOMR_GImage : public TOMR_GAFils
{
public:
    DECLARE_CLASS_NAME(TOMR_GImage, TOMR_GAFils)

    void SetHeight(qint32 Value) override;
    void SetWidth(qint32 Value) override;
    void ConstruitFils() override;
    // Strings: widest picture (0: any), file, "1" to stretch. Integers must
    // be integers.
    void Init(TCustomPage* Page, const QStringList& Chaines) override;
    // The picture's rectangle taken up to whole columns and rows.
    void CalculRect() override;
    TCustomOMR* Selectionne(qint32, qint32, TCustomOMR*) override { return this; }
    bool IsTypeDeBase() const override { return true; }
    // The width first, the height only when the width did not change.
    bool Resize(qint32 NewWidth, qint32 NewHeight, void* Data) override;
    void LoadFromOMR1(qint32 num, const TIniFile& FichOMR1, qint32 version,
                      const QStringList& LesPolicesOMR1) override;

    TFlottantImage* LImage() const;
    QString Fichier() const;
    // Loads the picture at its natural size; a file that gives no picture
    // is the picture's error.
    void SetFichier(const QString& Value);
    bool Stretch() const;
    void SetStretch(bool Value);
    qint32 DecalageX() const { return FDecalageX; }
    void SetDecalageX(qint32 Value);
    qint32 DecalageY() const { return FDecalageY; }
    void SetDecalageY(qint32 Value);
    TOMRAlignH Alignment() const;
    void SetAlignment(TOMRAlignH Value);
    // The picture's natural height; -1 without picture.
    qint32 HauteurImage() const;
    qint32 LargeurImage();

    qint32 LargMax = 0;
    qint32 LaHauteur = -1;
    qint32 LaLargeur = -1;

private:
    QString FFichier;
    bool FStretch = false;
    qint32 FDecalageX = 0;
    qint32 FDecalageY = 0;
};
