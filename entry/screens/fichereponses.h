#pragma once
// The printed answer sheet of one respondent, drawn on the program's
// printer: a header and a footer on every page, each screen's numbered
// title and answer, and optionally the scores and the right answers.
#include <QString>

class TListInt;
class TPrinterCanvas;
class TvultarSaisie;

// Page header at (x, y): the title, today's date at the right edge and a
// rule under them; the next free y.
qint32 ImprimeEntetePage(const QString& Titre, TPrinterCanvas& Canvas, qint32 x, qint32 y);
// Page footer: a rule at y and "Page : n" at the right edge below it.
void ImprimePiedPage(TPrinterCanvas& Canvas, qint32 x, qint32 y, qint32 Page);

// Prints the sheet of respondent `Individu` of `Saisie`: above 0 that stored
// respondent, read through a questionnaire and a data file of the print's
// own, so that the answers `Saisie`'s questionnaire holds (a respondent
// being entered) and its current respondent stay as they are; -1 the questionnaire's current answers titled
// "Individu courant"; otherwise the current answers under the number of
// stored respondents + 1. `Questions` lists the screens printed (1-based);
// null or empty prints them all. `Ignore` is kept for the callers that pass
// it. The data file is closed again and the cursor restored, also on an
// error; a trace of the layout goes to "saisieTSL.txt" in the temporary
// folder.
void ImprimeFicheReponses(TvultarSaisie& Saisie, const QString& Titre, const QString& Ignore,
                          const TListInt* Questions, bool Score20, bool AvecScores, bool AvecBonnes,
                          qint32 Individu);
