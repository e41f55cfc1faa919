#pragma once
#include <QtGlobal>

class TIndividuCorrige;
class TvultarSaisie;

// Stores the respondent the questionnaire holds, as every entry mode does at
// the end of a respondent: over record `Repris` (1-based) when the main
// window had taken that stored respondent up again, appended otherwise. A
// respondent taken up again is written once: `Repris` falls to 0 after its
// store, so that the respondents entered after it are new ones. Returns the
// record number (1-based) the respondent went to; raises as the data file
// does, nothing stored and `Repris` kept. A respondent taken up again is
// written by `Reprise`, the correction that read it, over what the file
// holds at the store (another station may have stored it meanwhile), which
// then settles what its store settles besides (`ApresStockage`); without
// it, nothing is written and the store raises. A new
// respondent whose number records of a level below wait under is stored
// only once the operator says it takes them (`ConfirmeEnAttente`).
qint32 StockeIndividu(TvultarSaisie& Saisie, qint32& Repris, TIndividuCorrige* Reprise = nullptr);
