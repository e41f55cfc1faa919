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
