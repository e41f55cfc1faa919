#pragma once
#include "paper/drawings/tomr_gdate.h"
#include "paper/layout/tpropappliomrbase.h"

// The paper-form set of a date question: the grid style, its separator
// lines, the short-date switch and where the title stands.
class TPropAppliOMRDate : public TPropAppliOMRBase
{
public:
    DECLARE_CLASS_NAME(TPropAppliOMRDate, TPropAppliOMRBase)
    explicit TPropAppliOMRDate(TPropObj* AParent) : TPropAppliOMRBase(AParent) {}

    void Init() override;
    void LoadStream(TStream& block) override;
    void SaveStream(TStream& block) override;
    void Assign(const TPropAppli& Source) override;
    using TPropAppli::Assign;
    TOMR_GCustom* ConstruitDessin(TCustomPage* Page, qint32 LgMax) override;
    QStringList ConstruitChaineInitDessin(qint32 LgMax) override;

    TOMR_PositionLibelle PositionLibelle() const { return FPositionLibelle; }
    void SetPositionLibelle(TOMR_PositionLibelle Value);

    TQuestDateStyle DateStyle = TQuestDateStyle::qdsVertical;
    bool DessinerTrait = true;
    bool DessinDateCourte = false;

private:
    TOMR_PositionLibelle FPositionLibelle = TOMR_PositionLibelle::plHaut;
};
