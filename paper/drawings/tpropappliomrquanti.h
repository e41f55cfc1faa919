#pragma once
#include "paper/drawings/tomr_gnumerique2.h"
#include "paper/layout/tpropappliomrbase.h"

// The paper-form set of a numeric question: the grid style, its header
// and frame lines, where the title stands and the width of a range.
class TPropAppliOMRQuanti : public TPropAppliOMRBase
{
public:
    DECLARE_CLASS_NAME(TPropAppliOMRQuanti, TPropAppliOMRBase)
    explicit TPropAppliOMRQuanti(TPropObj* AParent) : TPropAppliOMRBase(AParent) {}

    void LoadStream(TStream& block) override;
    void SaveStream(TStream& block) override;
    void Assign(const TPropAppli& Source) override;
    using TPropAppli::Assign;
    TOMR_GCustom* ConstruitDessin(TCustomPage* Page, qint32 LgMax) override;
    QStringList ConstruitChaineInitDessin(qint32 LgMax) override;

    // The width of a range the grid is given: the element's, else this
    // set's when positive, else 1 (a step of 0 would never end).
    double PasTrancheUtile() const;

    TOMR_PositionLibelle PositionLibelle() const { return FPositionLibelle; }
    void SetPositionLibelle(TOMR_PositionLibelle Value);

    TOMR_StyleQuanti Style = TOMR_StyleQuanti::sHorizontale;
    bool EnTete = false;
    bool DessinerTraits = false;
    double PasTranche = 0;

private:
    TOMR_PositionLibelle FPositionLibelle = TOMR_PositionLibelle::plHaut;
};
