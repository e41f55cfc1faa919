#pragma once
// What the correction dialogs share without a widget: their own copy of the
// study opened read-only from a data file name, and the texts of their list
// entries.
#include <QList>
#include <QString>

class TVultarQuestion;
class TvultarParam;
class TvultarSaisie;

namespace lecturecorrection {

// Opens the questionnaire beside the data file `nom` (full name, its
// extension the data-file code) and the data file itself, read-only, so that
// browsing leaves the main window's answers alone. False when either stays
// closed.
bool OuvreEtude(TvultarParam& param, TvultarSaisie& saisie, const QString& nom);
void FermeEtude(TvultarParam& param, TvultarSaisie& saisie);

// An answer as a list shows it: longer than 100 characters, its first 96
// followed by " ...".
QString ResumeReponse(const QString& reponse);
// The first title line of a question, empty without one.
QString PremiereLigneTitre(TVultarQuestion& q);
// The answer as text; a date is read in its grouped display.
QString ReponseTexte(TVultarQuestion& q);
// A text continuing the previous screen: it never gets an entry of its own.
bool EstTexteLie(TVultarQuestion* q);
// The number heading an entry "12 - ...": the text before the first "-",
// blanks removed; -1 when that is not an integer.
qint32 NumeroEntree(const QString& entree);

} // namespace lecturecorrection
