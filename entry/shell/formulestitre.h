#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// Reads a list of questions such as "Q1,Q3:Q7;": each item is a prefix letter
// and a number; "a:b" lists a to b (either order); a number followed by
// "-" is left out.
void ListeQuestionsFormule(const QString& reference, QList<qint32>& liste);

// The text value of question n; empty for a question that does not exist.
using TValeurQuestion = std::function<QString(qint32 n)>;

// A text expression of a title formula: "&" joins parts, GAUCHE(Vn,k),
// DROITE(Vn,k) and STXT(Vn,d,k) cut question n's text value, Vn is that value
// and a quoted text is itself. An expression that cannot be read comes back
// as it was written.
QString FLeftRightStxt(const QString& formule, const TValeurQuestion& valeur);

class TvultarParam;

// Compares two texts by character code: "=", "<>", "<" , ">", "<=" or "=<",
// ">=" or "=>"; any other operator is false.
bool Eval(const QString& gauche, const QString& operateur, const QString& droite);

// A leaf of an IF condition: "QnAk" holds when closed question n was given
// answer k; "Qn<op>value" compares question n's text value with the value:
// a quoted value as written, by character code; an unquoted one, read once
// the formula is folded to capitals without blanks, with the answer folded
// alike. A question that does not exist reads as an empty text and holds no
// answer.
bool EvalueAtomeSI(const QString& feuille, TvultarParam& param);

// Index of the first entry equal to s once both lose their blanks and are
// upper-cased without accents; -1 when none.
qint32 PresenceDansListe(const QString& s, const QStringList& liste);

// The branch an "IF(condition;then;else)" text chooses, its condition's
// leaves read by EvalueAtomeSI. The text is cut at its first ")" outside
// quoted texts, so no branch may hold one.
QString BrancheIF(const QString& texte, TvultarParam& param);

// The formula of a title "{...}": between its first "{" and its first "}"
// outside quoted texts (the whole text when "{" does not come first).
QString FormuleDeTitre(const QString& texte);
// A title formula as its conditions are read: folded to capitals without
// accents, blanks and line breaks, except its quoted texts, which keep their
// case and blanks.
QString FormeNormaleTitre(const QString& texte);
// Why the formula of a title cannot be run, empty when it can (or when the
// title holds none): a quoted text not closed, a QUOTA whose number is no
// whole number, a leaf of an IF condition that is
// neither «QnAk» nor «Qn», a sign and a value, an unknown sign, a question
// that does not exist, an unquoted value cut at the operator word it holds
// («NORD» at its OR). Each would answer, filter or pass the question on a
// reading nobody meant; such a formula does nothing, and the question is
// asked with all its answers. The reason quotes the formula as written.
QString RefusFormuleTitre(const QString& texte, TvultarParam& param);
// What the operator reads.
QString MessageRefusTitre(const QString& Formule, qint32 Question, const QString& Refus);
