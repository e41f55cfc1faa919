#pragma once
#include <QString>

class TVultarQuestion;
class TvultarParam;

// Writes `valeur` back into the look-up of `question` (a question of
// `questionnaire` whose entry settings allow it, `ModifBase`): into question
// `LookUpTo` of the first respondent of the look-up data file whose first
// answer matches the answer of question `lookUpFrom` (texts and closed
// answers compare trimmed, without case and accents), or into field
// `LookUpTo` (1-based) of the first database-table record whose first field
// equals it. Only that record changes. A value the look-up's question or
// field cannot hold whole (ValeurTenue for a question; the table's own
// rules for a field) raises EValeurHorsChamp, whose text tells the
// operator what was refused, and nothing is written; so does a table whose
// record was found but that refuses the write (a read-only file or disk, a
// full disk), saying why. A data file that refuses the write raises the
// engine's exception; a table that cannot be read or holds no such record
// is left as it was and not reported. True when a record was written.
bool EcritValeurLookUp(const TVultarQuestion& question, TvultarParam& questionnaire, const QString& valeur);
