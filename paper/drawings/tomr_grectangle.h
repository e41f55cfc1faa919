#pragma once
#include "paper/layout/tomr_gcustom.h"

// An outlined, optionally filled box with a short legend inside near its
// left edge: the writing zone of an open-text question, and a free shape of
// the page. The reader takes it as a handwriting zone (".SCA").
class TOMR_GRectangle : public TOMR_GCustom
{
public:
    DECLARE_CLASS_NAME(TOMR_GRectangle, TOMR_GCustom)

    void SetGauche(qint32 Value) override;
    void SetHaut(qint32 Value) override;
    void Sauvegarde(TStream& S) override;
    void Chargement(TStream& S) override;
    void Paint(qint32 PPP, TMarlCanvas& Cv, qint32 PlusX, qint32 PlusY) override;
    // As wide as the whole columns between the first reader column and the
    // right margin, five rows high.
    void Init(TCustomPage* Page, const QStringList& Chaines) override;
    // The width first, then the height; a locked rectangle takes any width.
    bool Resize(qint32 NewWidth, qint32 NewHeight, void* Data) override;
    void DonneSCA(QStringList& tslSCA, qint32 GaucheRepere, qint32 HautRepere, qint32 PlusX, qint32 PlusY,
                  bool Paysage) override;
    void LoadFromOMR1(qint32 num, const TIniFile& FichOMR1, qint32 version,
                      const QStringList& LesPolicesOMR1) override;

    // Tenths of a millimetre.
    qint32 EpaisseurContour() const { return FEpaisseurContour; }
    void SetEpaisseurContour(qint32 Value);
    TBrushStyle MotifFond() const { return FMotifFond; }
    void SetMotifFond(TBrushStyle Value);
    TColor CouleurFond() const { return FCouleurFond; }
    void SetCouleurFond(TColor Value);
    TColor CouleurContour() const { return FCouleurContour; }
    void SetCouleurContour(TColor Value);

    QString Legende;

private:
    qint32 FEpaisseurContour = 1;
    TBrushStyle FMotifFond = TBrushStyle::bsClear;
    TColor FCouleurFond = 0xFFFFFF;
    TColor FCouleurContour = 0;
};

// ".SCA" lines of a handwriting zone: "@TEXTE", the corners in tenths of a
// millimetre from the reader's mark (turned for a landscape page), "@END".
void AjouteZoneTexteSCA(const TOMR_GCustom& Dessin, QStringList& tslSCA, qint32 GaucheRepere,
                        qint32 HautRepere, qint32 PlusX, qint32 PlusY, bool Paysage);
