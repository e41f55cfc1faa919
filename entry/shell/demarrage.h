#pragma once

class TFoPrinc;
class TFo_Saisie;

// Carries out the start-up decision (DecideDemarrage) on the program's
// forms: backs the data file up when asked, then opens the study in the
// main window or shows the start dialog. A respondent number that is not a
// number, or an error while opening, is reported in an error box and the
// application is told to terminate. False when start-up failed.
bool DemarreProgramme(TFoPrinc& principal, TFo_Saisie& dialogue);
