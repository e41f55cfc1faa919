#include "survey/questions/lecturescorequali.h"

#include "survey/elements/scriptsscores.h"
#include "survey/questions/tdvquali.h"

void EnregistreLecteurScoreQuali()
{
    DefinitLecteurScoreQuali([](const TObjetDV& Element, TScoreQuali& Score) {
        const auto* quali = dynamic_cast<const TDVQuali*>(&Element);
        if (!quali)
            return false;
        Score.NoQuest = quali->NoVulQuestion();
        Score.UneSeule = quali->RepQuali() == TTypeRepQuali::tqUneSeule;
        Score.Liste = quali->Presentation() == TTypePresQuali::tqListe;
        Score.MeilleureReponse = qMax(0, quali->FilsScoreMax()) + 1;
        Score.ScoreMax = quali->ScoreMax();
        Score.Mode = static_cast<TModeScoreQuali>(quali->TypeDeScore());
        Score.NbReponses = quali->NbReponses();
        Score.ScoresReponses.clear();
        for (int i = 0; i < quali->NbReponsesReelles(); ++i)
            Score.ScoresReponses.append(quali->Fils(i)->GetScore());
        return true;
    });
}
