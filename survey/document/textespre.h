#pragma once
// The presentation texts of a classic questionnaire, kept in the section
// "MEP" of the ".PRE" file beside it (found without regard to case, so the
// data-entry settings of the same file share it).
#include <QString>

namespace TextesPRE {

// The ".PRE" file of a questionnaire file of any extension; empty when there
// is none.
QString FichierPRE(const QString& fichierQuestionnaire);
// A text of several lines: the integer entry <cle> is the line count n, the
// entries <cle>0 .. <cle>n-1 its lines, joined by CR LF; lines before the
// first non-empty one are dropped.
QString LitTextePRE(const QString& fichierQuestionnaire, const QString& cle);
QString LitChainePRE(const QString& fichierQuestionnaire, const QString& cle);
// An alignment: entry 2 gives 1 (centred), 3 gives 2 (right), anything else
// (default 1) 0 (left).
qint32 LitModePRE(const QString& fichierQuestionnaire, const QString& cle);

} // namespace TextesPRE
