#pragma once
#include <QString>
#include <QtGlobal>

class TVultarQuestion;

// The text a formula reads a question's answer as, whoever reads it: a
// comparison with a quoted text, the tests of RNB, the arguments of the
// formula object's functions, CNUM, VIDE and NBCAR, the entry conditions;
// and the page, which writes the same text.
//
// A date is read in the formulas' presentation (grouping code 5) whatever
// presentation a screen shows it in, or the same formula would give one
// value at entry and another when the respondent is computed again. A
// computed question is read as the text its value writes, without the
// blanks its format pads it with: an operator compares «V8="10,00"». A time
// is read in its own format, though keyed entry and the table grid leave
// another code on it.

// The grouping code under which a formula reads question `q`'s text: 5 for a
// date, 0 (its format's text) for a time, the question's own for any other
// kind.
qint32 RegroupeFormule(const TVultarQuestion& q);
// Whether that text loses its leading and trailing blanks (a computed
// question's).
bool TexteFormuleSansBlancs(const TVultarQuestion& q);
// The text itself; empty when the question is not answered. The question is
// left with the grouping code it had.
QString TexteFormule(TVultarQuestion& q);
// The same under grouping code `regroupe` for a kind other than a date
// (NBCAR counts a closed question's labels under its kind's own code).
QString TexteFormule(TVultarQuestion& q, qint32 regroupe);
