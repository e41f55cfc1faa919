#pragma once
#include "paper/layout/tpageavecpb.h"

// The page a page list creates: the design page with the settings its
// answer drawings read and the geometric questions of the layout.
class TPageAvecPbOMR : public TPageAvecPb
{
public:
    DECLARE_CLASS_NAME(TPageAvecPbOMR, TPageAvecPb)
    explicit TPageAvecPbOMR(TPanelPtbx* TPB = nullptr, const QString& DossierProgramme = QString());

    // Among the other drawings whose top is not above Dessin's bottom and
    // whose left is left of its right, the highest; the earliest on ties.
    TCustomOMR* DessinEnDessous(const TCustomOMR* Dessin) const;
    // The drawing cannot fit between the first reader row and the bottom
    // margin.
    bool IsDessinTropGrd(const TCustomOMR* Dessin) const;

    TPanelPtbx* PbAvecClavier = nullptr;
    bool FEditerTraitsCoupe = false;
    // Horizontal gap between a mark box and its label.
    qint32 FEspacementEntreCaseEtTexte = 0;
    double FFacteurMultiplicateurImage = 1.0;
    bool NouveauDeplacement = false;
    bool FEnCoursDeDeplacement = false;
};
