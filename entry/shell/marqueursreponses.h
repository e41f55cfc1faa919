#pragma once
// Answers quoted in the texts shown during entry. Title lines and custom
// screens write "#n" (the answer of question n, display order), "#An" (the
// label of the range a numeric, time, date or computed answer falls into)
// and "#n.k" (the label of the k-th answer of a multiple closed question).
// Information texts know "#n" and "#An" only, quote questions up to the one
// shown, and may start with "¤" to stay on the following questions.
#include <QString>

class TLDVNode;
class TStringList;
class TvultarParam;

// Replaces the markers of every line in place, then lets the questionnaire
// expand its random-display formulas. The scan of a line goes on after each
// inserted answer, so an answer that itself holds a marker is shown as
// typed. Labels come from the document, in its active language, when it is
// in translation mode and the question's element is a closed question.
void RemplaceReponses(TvultarParam* Param, TLDVNode* Document, TStringList* Lignes);

struct TTexteInformation
{
    QString Texte;
    // The text began with "¤": it stays shown on the following questions
    // until one has an information text of its own.
    bool Persistant = false;
};

// The information text of question `Question` (1-based) with its references
// replaced; references to later questions or to none are dropped.
TTexteInformation TraiteTexteInformation(TvultarParam& Param, const QString& Texte, qint32 Question,
                                         bool AvecLibelles = true);
