#pragma once
#include "paper/drawings/tomr_gheure.h"
#include "paper/layout/tpropappliomrbase.h"

// The paper-form set of a time question: the grid style, its separator
// line and where the title stands.
class TPropAppliOMRHeure : public TPropAppliOMRBase
{
public:
    DECLARE_CLASS_NAME(TPropAppliOMRHeure, TPropAppliOMRBase)
    explicit TPropAppliOMRHeure(TPropObj* AParent) : TPropAppliOMRBase(AParent) {}

    void Init() override;
    void LoadStream(TStream& block) override;
    void SaveStream(TStream& block) override;
    void Assign(const TPropAppli& Source) override;
    using TPropAppli::Assign;
    TOMR_GCustom* ConstruitDessin(TCustomPage* Page, qint32 LgMax) override;
    QStringList ConstruitChaineInitDessin(qint32 LgMax) override;

    TOMR_PositionLibelle PositionLibelle() const { return FPositionLibelle; }
    void SetPositionLibelle(TOMR_PositionLibelle Value);

    bool DessinerTrait = false;
    TQuestHeureStyle Style = TQuestHeureStyle::qhsPeigne;

private:
    TOMR_PositionLibelle FPositionLibelle = TOMR_PositionLibelle::plGauche;
};
