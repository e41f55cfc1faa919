#pragma once
#include <QString>
#include <QStringList>

class TMediaPlayer;
class TvultarParam;

// Computes question `Question` (1-based, display order) as `TvultarParam::Calcul`
// does and, when data entry refuses its formula, tells the operator why
// through the message box, once per question and reason: the question is
// left without a value, and the reason is the one the web page gives the
// designer for the same formula.
void CalculeEtSignale(TvultarParam& Param, qint32 Question, TMediaPlayer* MP = nullptr);

// After a record is written, which computes its computed questions again:
// tells the refusals not told yet, as `CalculeEtSignale` does.
void SignaleRefusCalculs(TvultarParam& Param);

// When a study opens: tells, in one message, every formula of the
// questionnaire data entry will not read (FormulesRefusees), and those of
// `Autres` the caller reads itself (the main window's title formulas).
void SignaleFormulesRefusees(TvultarParam& Param, const QStringList& Autres = {});
