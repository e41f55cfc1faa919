#pragma once
#include "paper/drawings/jeuxquestionsdessin.h"
#include "paper/drawings/tomr_gheure.h"

// The paper-form set of a time question: the grid style, its separator
// line and where the title stands.
class TPropAppliOMRHeure : public TPropAppliOMRTitreGrille<TOMR_GHeure>
{
public:
    // Stored under TPropAppliOMRBase: the shared set base has no name of its
    // own.
    DECLARE_CLASS_NAME(TPropAppliOMRHeure, TPropAppliOMRBase)
    explicit TPropAppliOMRHeure(TPropObj* AParent)
        : TPropAppliOMRTitreGrille(AParent, TOMR_PositionLibelle::plGauche)
    {
    }

    void Init() override;
    void LoadStream(TStream& block) override;
    void SaveStream(TStream& block) override;
    void Assign(const TPropAppli& Source) override;
    using TPropAppli::Assign;
    QStringList ConstruitChaineInitDessin(qint32 LgMax) override;

    bool DessinerTrait = false;
    TQuestHeureStyle Style = TQuestHeureStyle::qhsPeigne;
};
