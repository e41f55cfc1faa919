#pragma once
// What the answer controls of a question write about the questions linked
// to it: the call that re-runs the answer links of a source question, and the
// chain of questions whose values an input-help look-up sends along.
#include <QList>
#include <QString>
#include <utility>

class TObjetDV;

// "verif_Q<number>_<absolute index>(this.form,null)" when the question is the
// source of an answer link of its page, else "".
QString GetJvsAppelVerifLiaison(const TObjetDV& Question);

// (question number, help-file field) of each question linked in turn from
// `Question`. 1 when the chain ends on a question without a further link
// (or on a question already collected: links drawn in a circle), -1 when a
// linked question is missing from the document, 0 when `Question` itself
// has no help file, no link or no document.
int GetChaineQuestionsLiees(const TObjetDV& Question, QList<std::pair<qint32, qint32>>& Pairs);
// "['Q3','Q5']": the chain's question numbers; "[]" for none.
QString GetJvsListeQuestionsLiees(const TObjetDV& Question);
