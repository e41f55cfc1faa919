#pragma once
// Renumbering of the question references written in texts ("[Q12]", "V12",
// "[REPL3]"...) after an edit of the document, by the renumbering the change
// notice of the refresh walk carries, and the collection of the numbers a
// text refers to.
//
// A reference is one character of a prefix set (compared with case: "VSvs"
// lists both cases) immediately followed by decimal digits; its number is the
// whole run of digits. A number moves only with a renumbering, to the number
// of the question it named (0 when that question left); a run of digits too
// long for a question number is left as written. A renumbered reference is
// written without leading zeros. Positions in this interface are 1-based.
#include <functional>
#include <QList>
#include <QString>

class TInfoObjetDV;

// A stored question number renumbered by the rule above, or left as it is.
void MajNumeroQuestion(qint32& NoQuestion, const TInfoObjetDV& IODV);
// Renumbers the run of digits that starts at the 1-based `Position`. When it
// changes, `Position` moves to the last digit of the new number; otherwise
// both stay as they are.
void MajNumeroReference(QString& Texte, int& Position, const TInfoObjetDV& IODV);

// Every prefixed reference of the text renumbered.
QString MajReferencesPrefixees(const QString& Texte, const TInfoObjetDV& IODV, const QString& Prefixes);
// The prefixed references inside each "[" ... "]" group renumbered.
QString MajReferencesCrochets(const QString& Texte, const TInfoObjetDV& IODV, const QString& Prefixes);
// The prefixed references inside each group that opens with `Debut` and
// closes at the first `Fin` after it renumbered; the rest of the text is
// kept as it is. Groups are taken one after the other where they stand, so a
// group inside another is renumbered once, and a text that happens to hold
// the character pairs "¤$" or "$¤" keeps them.
QString MajReferencesDansTexte(const QString& Debut, const QString& Fin, const QString& Texte,
                               const QString& Prefixes, const TInfoObjetDV& IODV);

// The number whose digits start at the 1-based `Position`, the position then
// moved past the digits; -1 and the position unchanged when no digit stands
// there. A run too long for an int32 answers -1 (the position moves past it).
qint32 LitNombreEnPosition(const QString& Texte, int& Position);
// The numbers of all prefixed references, in text order, duplicates kept.
QList<qint32> GetReferencesPrefixees(const QString& Texte, const QString& Prefixes);
// The text with the digits of every prefixed reference replaced by `Nom` of
// its number, the prefix kept: what a formula names, read otherwise than by
// position. A run too long for a question number is left as written.
QString NommeReferencesPrefixees(const QString& Texte, const QString& Prefixes,
                                 const std::function<QString(qint32)>& Nom);
// The numbers of the prefixed references inside each `Debut` ... `Fin` group,
// group after group.
QList<qint32> GetReferencesDelimitees(const QString& Debut, const QString& Fin, const QString& Texte,
                                      const QString& Prefixes);
// The same with "[" and "]".
QList<qint32> GetReferencesCrochets(const QString& Texte, const QString& Prefixes);
