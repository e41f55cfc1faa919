// The moves of the correction mode, as the entry loop reaches them. The
// correction mode owns what they do; until it is part of the window they
// keep to the plain moves, so that the loop's branches stay reachable.
#include "entry/shell/tfoprinc.h"

void TFoPrinc::CorrectionPrem()
{
    PremQuest();
}

void TFoPrinc::CorrectionPrec()
{
    QuestPrec(true);
}

void TFoPrinc::CorrectionSuiv()
{
    QuestSuiv(true);
}

void TFoPrinc::CorrectionDern()
{
    DernQuest();
}
