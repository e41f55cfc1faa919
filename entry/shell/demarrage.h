#pragma once
#include "entry/shell/decisiondemarrage.h"

#include <exception>
#include <memory>
#include <optional>

class TDlgPatientez;
class TFoPrinc;
class TFo_Saisie;

// Start-up as decided before the program's windows are made, which takes a
// while: the decision (DecideDemarrage), the data file backed up when
// asked, and, when a study is to open, its opening's wait window already
// showing. What failed is kept for DemarreProgramme to say.
struct TDemarrage
{
    TDemarrage();
    TDemarrage(TDemarrage&&) noexcept;
    ~TDemarrage();

    std::optional<TDecisionDemarrage> Decision;
    std::exception_ptr Echec;
    std::unique_ptr<TDlgPatientez> Ouverture;
};
TDemarrage DecideDemarrageProgramme();

// Carries out the start-up decided on the program's forms: opens the study
// in the main window, which goes on with the opening's wait window, or
// shows the start dialog. A respondent number that is not a number, or an
// error while opening, is reported in an error box (the wait window gone)
// and the application is told to terminate. False when start-up failed.
bool DemarreProgramme(TFoPrinc& principal, TFo_Saisie& dialogue, TDemarrage demarrage);
