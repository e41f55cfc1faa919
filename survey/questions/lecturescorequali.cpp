/*
 * Connects choice question elements with score computation, in two directions. The registered
 * callback copies an element's number, field name, answer mode and answer scores into a score
 * record for whoever evaluates a page. The other function walks a questionnaire's questions and
 * lets the matching choice element set the score mode on each. Both find the choice element by a
 * dynamic cast and pass over anything else.
 */
#include "survey/questions/lecturescorequali.h"

#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquali.h"
#include "survey/document/tldvnode.h"
#include "survey/elements/scriptsscores.h"
#include "survey/questions/tdvquali.h"

void EnregistreLecteurScoreQuali()
{
    DefinitLecteurScoreQuali([](const TObjetDV& Element, TScoreQuali& Score) {
        const auto* quali = dynamic_cast<const TDVQuali*>(&Element);
        // A false result means the element is no choice question, and Score is left as the caller
        // passed it.
        if (!quali)
            return false;
        Score.NoQuest = quali->NoVulQuestion();
        Score.Nom = quali->NameHTML();
        // As data entry takes the answers the page posts: the first one
        // when it takes one, by their ranks when its fields post ranks.
        Score.UneSeule = quali->NbReponsesQuali() <= 1;
        Score.Rangs = !Score.UneSeule && quali->PosteRangs();
        Score.TotalMax = quali->GetTotal();
        Score.Mode = static_cast<TModeScoreQuali>(quali->TypeDeScore());
        Score.ScoresReponses.clear();
        Score.SansScore.clear();
        // An answer without a score scores none, as in data entry.
        for (int i = 0; i < quali->NbReponsesReelles(); ++i) {
            // Both lists grow by one entry per answer, so index i means the same answer in each; a
            // blank score appends 0.0 and true.
            const bool vierge = quali->Fils(i)->IsScoreVierge();
            Score.ScoresReponses.append(vierge ? 0.0 : quali->Fils(i)->GetScore());
            Score.SansScore.append(vierge);
        }
        return true;
    });
}

void AppliqueScoresDocument(TvultarParam& Param, TLDVNode& Document)
{
    for (qint32 i = 0; i < Param.NbQuestionsFichier(); ++i) {
        auto* question = dynamic_cast<TvultarQuali*>(Param.QuestionFichier(i));
        if (question == nullptr)
            continue;
        const int index =
            Document.IndexOfNoVulQuestion(Document.NoElementDeQuestion(Param, question), nullptr);
        // An index outside 0 to Count() - 1 gives a null element, and the question then keeps the
        // mode it had.
        TObjetDV* element = index >= 0 && index < Document.Count() ? Document.GetObjetDV(index) : nullptr;
        if (const auto* quali =
                element ? dynamic_cast<const TDVQuali*>(Document.ElementMontre(element)) : nullptr)
            quali->DonneModeScore(*question);
    }
}
