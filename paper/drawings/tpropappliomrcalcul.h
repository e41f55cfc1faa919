#pragma once
#include "paper/drawings/tomr_gnumeriquegroupe.h" // TOMR_StyleQuanti
#include "paper/drawings/tomr_gquestion.h"        // TOMR_PositionLibelle
#include "paper/layout/tpropappliomrbase.h"

// The paper-form set of a computed question. Such a question is printed
// only on demand, as an open-text question of ten figures the respondent
// never fills in.
class TPropAppliOMRCalcul : public TPropAppliOMRBase
{
public:
    DECLARE_CLASS_NAME(TPropAppliOMRCalcul, TPropAppliOMRBase)
    explicit TPropAppliOMRCalcul(TPropObj* AParent) : TPropAppliOMRBase(AParent) {}

    void LoadStream(TStream& block) override;
    void SaveStream(TStream& block) override;
    void Assign(const TPropAppli& Source) override;
    using TPropAppli::Assign;
    // None while the question is not printable; a drawing built earlier is
    // then taken off its page and freed.
    TOMR_GCustom* ConstruitDessin(TCustomPage* Page, qint32 LgMax) override;
    QStringList ConstruitChaineInitDessin(qint32 LgMax) override;

    bool Visible = false;
    bool Imprimable = false;
    TOMR_StyleQuanti Style = TOMR_StyleQuanti::sHorizontale;
    bool DessinerTraits = false;
    TOMR_PositionLibelle PositionLibelle = TOMR_PositionLibelle::plHaut;
};
