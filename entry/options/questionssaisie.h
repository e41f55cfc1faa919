#pragma once
#include <QString>

class TVultarQuestion;
class TvultarQuanti;

// The edit mask of a numeric answer field: "#" (room for a sign, the
// maximum being positive) or "-" (negative numbers only) when the minimum
// is negative; one "9" per digit of the longer of the minimum's and the
// maximum's integer parts; "." and one "9" per decimal; then ";1; " (literal
// characters kept, blanks shown as spaces). Min -50, max 1000, 1 decimal give
// "#9999.9;1; ".
QString GetMasqueSaisieQuanti(const TvultarQuanti& question);

// True for a closed question marked as a transition screen: no answer
// allowed (NbrRep 0) and the flags Enrichie, rotation, classement and
// Ordonne all set.
bool EstEcranTransition(const TVultarQuestion* question);

class TLDVNode;
class TvultarParam;
class TvultarQuali;

// Gives transition screen `Ecran` the question it names as the next one
// (`TStxTransition::QNext`, which the route reads), adding its settings
// item when it has none and names one.
void DonneSuiteTransition(TvultarQuali& Ecran, qint32 QNext);

// The question each transition screen of `Param` names as the next one, as
// `Document` (the study's document, made from `Param`) shows the screen: the
// window has always shown the document's, and the route of every mode reads
// the questionnaire's (`TvultarParam::QSuivante`), so the document's is
// given to the questionnaire for as long as it is open. A screen the
// document has no element for keeps the classic file's.
void AppliqueSuitesTransitions(TvultarParam& Param, TLDVNode& Document);
