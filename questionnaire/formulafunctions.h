#pragma once
#include <QString>

class TvultarParam;

// The leaf evaluator a questionnaire gives its expression trees: the value of
// one leaf the tree does not know itself. Variables «V12» (value) and «S12»
// (score) count screens; the functions (SOMME, MOYENNE, REPONDU, NBCAR,
// "@DATE", ALEA and the others, in French and in English) count questions in
// display order. The text functions of TVultarFormule are tried first.
//
// It never raises for a bad leaf: a text that matches no form gives 0, an
// unusable variable -1 or the missing value. `questionnaire` may be null, in
// which case only the clock and random forms give anything.
void FormulaFunctions(TvultarParam* questionnaire, const QString& reste, double& valeur);
