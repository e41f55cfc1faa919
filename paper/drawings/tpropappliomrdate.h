#pragma once
#include "paper/drawings/jeuxquestionsdessin.h"
#include "paper/drawings/tomr_gdate.h"

// The paper-form set of a date question: the grid style, its separator
// lines, the short-date switch and where the title stands.
class TPropAppliOMRDate : public TPropAppliOMRTitreGrille<TOMR_GDate>
{
public:
    // Stored under TPropAppliOMRBase: the shared set base has no name of its
    // own.
    DECLARE_CLASS_NAME(TPropAppliOMRDate, TPropAppliOMRBase)
    explicit TPropAppliOMRDate(TPropObj* AParent)
        : TPropAppliOMRTitreGrille(AParent, TOMR_PositionLibelle::plHaut)
    {
    }

    void Init() override;
    void LoadStream(TStream& block) override;
    void SaveStream(TStream& block) override;
    void Assign(const TPropAppli& Source) override;
    using TPropAppli::Assign;
    QStringList ConstruitChaineInitDessin(qint32 LgMax) override;

    TQuestDateStyle DateStyle = TQuestDateStyle::qdsVertical;
    bool DessinerTrait = true;
    bool DessinDateCourte = false;
};
