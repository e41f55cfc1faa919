#pragma once
#include <QString>

class TStringList;

// Text helpers shared by the syntax items. A syntax line is a set of fields
// separated by ";" that may have been edited by hand, so every
// reader here is lenient: a missing piece gives an empty text or the caller's
// default, never an error (the one strict conversion is named so).
namespace StxLigne {

// Takes the first line out of the list (the list must not be empty).
QString Prendre(TStringList& lignes);

// The integer of the whole text as `TryStrToInt` reads it, or `defaut`.
qint32 EntierOuDefaut(const QString& texte, qint32 defaut);
// Raises EConvertError when the text is not an integer.
qint32 EntierStrict(const QString& texte);

// Text after the first `separateur`; empty when there is none.
QString ApresPremier(const QString& texte, QChar separateur);
// Text before the first `separateur`; the whole text when there is none.
QString AvantPremier(const QString& texte, QChar separateur);
// Field `index` (0-based) of the ";"-separated line; `present` tells whether
// the line has that many fields at all.
QString Champ(const QString& ligne, int index, bool* present = nullptr);
// Text after the first `cle` up to the next ";" (or the end of the text);
// empty when `cle` does not occur.
QString ValeurApres(const QString& texte, const QString& cle, bool* present = nullptr);
// The answer number of a "B12.3;..." line: the integer between the first "."
// and the first ";" when the "." comes first, else 0.
qint32 NumeroReponse(const QString& ligne);
// "q" or "q.r" as the writers put it before the first ";".
QString QuestionReponse(int question, qint32 numReponse);

} // namespace StxLigne
