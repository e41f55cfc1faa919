#pragma once
#include "paper/drawings/jeuxquestionsdessin.h"
#include "paper/drawings/tomr_gnumerique2.h"

// The paper-form set of a numeric question: the grid style, its header
// and frame lines, where the title stands and the width of a range.
class TPropAppliOMRQuanti : public TPropAppliOMRTitreGrille<TOMR_GNumerique2>
{
public:
    // Stored under TPropAppliOMRBase: the shared set base has no name of its
    // own.
    DECLARE_CLASS_NAME(TPropAppliOMRQuanti, TPropAppliOMRBase)
    explicit TPropAppliOMRQuanti(TPropObj* AParent)
        : TPropAppliOMRTitreGrille(AParent, TOMR_PositionLibelle::plHaut)
    {
    }

    void LoadStream(TStream& block) override;
    void SaveStream(TStream& block) override;
    void Assign(const TPropAppli& Source) override;
    using TPropAppli::Assign;
    QStringList ConstruitChaineInitDessin(qint32 LgMax) override;

    // The width of a range the grid is given: the element's, else this
    // set's when positive, else 1 (a step of 0 would never end).
    double PasTrancheUtile() const;

    TOMR_StyleQuanti Style = TOMR_StyleQuanti::sHorizontale;
    bool EnTete = false;
    bool DessinerTraits = false;
    double PasTranche = 0;
};
