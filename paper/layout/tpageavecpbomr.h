#pragma once
#include "paper/layout/tpageavecpb.h"

#include <functional>

// The page a page list creates: the design page with the settings its
// answer drawings read and the geometric questions of the layout.
class TPageAvecPbOMR : public TPageAvecPb
{
public:
    DECLARE_CLASS_NAME(TPageAvecPbOMR, TPageAvecPb)
    explicit TPageAvecPbOMR(TPanelPtbx* TPB = nullptr, const QString& DossierProgramme = QString());

    // One page into the job under way, shifted by the printer's calibration:
    // drawings, clock band, page and respondent marks, cut marks.
    void Impression() override;

    // Among the other drawings whose top is not above Dessin's bottom and
    // whose left is left of its right, the highest; the earliest on ties.
    TCustomOMR* DessinEnDessous(const TCustomOMR* Dessin) const;
    // The drawing cannot fit between the first reader row and the bottom
    // margin.
    bool IsDessinTropGrd(const TCustomOMR* Dessin) const;

    // One move step of a drawing outside sections, by every rule of the
    // page: a row or 1 mm vertically, a column sideways, within the margins
    // and the containers; false when the drawing cannot go.
    bool Deplacement2(TCustomOMR* Dessin, TDirection Direction, bool PrevenirInterface = true);

    // Asked before a drawing moves; unassigned allows it.
    std::function<bool(TCustomOMR* Dessin)> OnCanDeplace;
    std::function<void(TPageAvecPbOMR* Sender, TCustomOMR* Dessin, TDirection Direction, bool Reussi)>
        OnFinDeplacement;
    // A drawing at the top of the page asks to go to the previous page.
    std::function<void(TPageAvecPbOMR* Sender, TCustomOMR* Dessin)> OnMovePreviousPage;

    TPanelPtbx* PbAvecClavier = nullptr;
    bool FEditerTraitsCoupe = false;
    // Horizontal gap between a mark box and its label.
    qint32 FEspacementEntreCaseEtTexte = 0;
    double FFacteurMultiplicateurImage = 1.0;
    bool NouveauDeplacement = false;
    bool FEnCoursDeDeplacement = false;
    bool FEnTrainDeRedim = false;

private:
    bool MonteDUnPas(TCustomOMR* Dessin);
    bool DescendDUnPas(TCustomOMR* Dessin);
    bool DecaleADroite(TCustomOMR* Dessin);
    bool DecaleAGauche(TCustomOMR* Dessin);
};
