#pragma once
// Quick and keyed entry take a respondent's own answers only: the records
// of its sub-questionnaires (a household's members) are entered in the main
// window, at the sub-questionnaire's question. Both screens say so rather
// than pass over those questions without a word.
#include <QString>

class TvultarParam;
class TVultarQuestion;

namespace MembresFenetre {

// Whether `Q` is the question of a sub-questionnaire.
bool EstSsQuestionnaire(const TVultarQuestion* Q);
// The line a screen shows at such a question.
QString TexteALaQuestion();
// What the screens say of the sub-questionnaire questions of `Param`, by
// number and title; empty when it has none.
QString Avis(TvultarParam& Param);
// Says it in the message box (caption "Saisie") the first time in the run a
// screen opens that study; later openings of the study, by either screen,
// say nothing more.
void SignaleUneFois(TvultarParam& Param);

} // namespace MembresFenetre
