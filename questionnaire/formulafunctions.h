#pragma once
#include <QString>
#include <QStringList>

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

// The items of a list function (SOMME, MOYENNE, MIN, MAX, SUPERIEUR,
// INFERIEUR, SCOREMAX) in its key text «NOM(liste)», in order: the list
// expanded ("V1:V3" gives V1;V2;V3), then cut at the ";" outside
// parentheses (at "," when it holds no ";"). Every item, the first and a
// single one included; each may be an expression («V1*2»).
QStringList ElementsListeFormule(const QString& cle);
// The same items as the evaluation reads them: each range is told to the
// survey in progress, and `engendres` says, item by item, whether a range
// made it rather than the text.
QStringList ElementsListeFormule(const QString& cle, QList<bool>& engendres);
// The key text the library matches a leaf by: upper case, accents folded,
// blanks and line breaks removed, trailing control characters dropped.
QString CleFormule(const QString& reste);
// The question a leaf's key text names, as its evaluation reads it: «V12»
// screen 12 (the digits after the letter), REPONDU's argument question 12
// in display order («REPONDU(V12,2)», «REPONDU(12)»); 0 without digits.
qint32 NumeroVariable(const QString& cle);
qint32 NumeroRepondu(const QString& cle);
// The argument of FRAC, DEC, INT and ENT in a key text: one leaf, which the
// library evaluates itself, not through a tree.
QString ArgumentFeuilleFormule(const QString& cle);
// The value of a text function's result: a decimal number is that number,
// any other text the missing value, an empty text 0.
double ValeurResultatTexte(const QString& texte);
