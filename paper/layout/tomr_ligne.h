#pragma once
#include "paper/layout/tcustomomr.h"

// A first-generation horizontal rule: a centred segment of Largeur percent of
// the width, Hauteur thick, with room above and below.
class TOMR_Ligne : public TCustomOMR_QOMB
{
public:
    DECLARE_CLASS_NAME(TOMR_Ligne, TCustomOMR_QOMB)
    // Strings: width, Largeur (percent, at most 100), Hauteur, HAv, HAP.
    void Init(TCustomPage* Page, const QStringList& Chaines) override;
    void Sauvegarde(TStream& S) override;
    void Chargement(TStream& S) override;
    void Paint(qint32 PPP, TMarlCanvas& Cv, qint32 PlusX, qint32 PlusY) override;

    TColor ClLigne = 0;
    qint32 Largeur = 100;
    qint32 Hauteur = 0;
    qint32 HAv = 0;
    qint32 HAP = 0;
};
