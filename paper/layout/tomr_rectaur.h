#pragma once
#include "paper/layout/tcustomomr.h"

// The first generation's mark box, snapped to the reader grid.
class TOMR_RectAUR : public TCustomOMR_QOMB
{
public:
    DECLARE_CLASS_NAME(TOMR_RectAUR, TCustomOMR_QOMB)

    void Init(TCustomPage* Page, const QStringList& Chaines) override;
    void Sauvegarde(TStream& S) override;
    void Chargement(TStream& S) override;
    void Paint(qint32 PPP, TMarlCanvas& Cv, qint32 PlusX, qint32 PlusY) override;
    // Both snap to the nearest grid column and row.
    void SetGauche(qint32 Value) override;
    void SetHaut(qint32 Value) override;

    // Reader column (NbMarque - c on a recto page, c + 51 on a verso page,
    // c counted from GaucheMini) and reader row (1-based).
    qint32 DonneAURX() const override;
    qint32 DonneAURY() const;

    TColor Couleur = 0;
    bool Plein = false;
};
