#pragma once
#include <QString>

// What the program does at start-up, decided from the program folder and
// the command line (CommandLine::Parameters), before any window is shown.
struct TDecisionDemarrage
{
    enum class TAction {
        OuvrirEtude,       // open `Fichier` in the main window
        DialogueDemarrage, // show the start dialog, the main window hidden
        NumeroInvalide,    // report `Erreur` and end
    };

    TAction Action = TAction::DialogueDemarrage;
    // The data file to open: its extension is the data-file code.
    QString Fichier;
    // Respondent to correct (1-based); 0 or out of range: ordinary entry.
    qint32 Individu = 0;
    // Leave the program once the corrected respondent is stored ("/C").
    bool QA = false;
    // A questionnaire beside the program decided: the start dialog makes its
    // index data file first (CreePid).
    bool QuestionnaireProgramme = false;
    // The data file to back up before anything else ("SAUVE"); empty: none.
    QString FichierSauve;
    QString Erreur;

    bool operator==(const TDecisionDemarrage&) const = default;
};

// A questionnaire file ("*.p", any case) in `dossierProgramme` wins over any
// command line: its data file with the extension ".se" in that folder opens.
// Otherwise, without parameters, the start dialog; else the forms
//   DIRECT file [/FIND=n]     respondent n of file (the switch in any case)
//   file xCORRECTn            respondent n (-1 when n is not a number, 0
//                             when nothing follows the word, which is the
//                             current translation's and compared with case)
//   /C file n                 respondent n, blanks removed, then quit
//   file                      ordinary entry
// with "SAUVE" as second parameter asking for a backup of parameter 1 first.
// A respondent number of the DIRECT or /C form that is not a whole number
// gives NumeroInvalide.
TDecisionDemarrage DecideDemarrage(const QString& dossierProgramme);

// Copies an existing data file to its next backup, the file name followed by
// ".SAV" and a digit: the first of 1, 2, 3... that does not exist, taken
// modulo 9 (0 read as 9), so with all nine present backup 1 is overwritten.
// The backup holds what the opening will show (see copiedonnees.h), whole or
// not at all. Returns the backup name; empty when the file does not exist or
// the backup could not be made, which the operator is told with the reason.
QString SauvegardeFichierDonnees(const QString& fichier);

// The text of the error box for a respondent number that is not a number.
QString MessageNumeroInvalide(const QString& texte);
