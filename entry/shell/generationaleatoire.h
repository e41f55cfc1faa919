#pragma once
// Random respondents, to try a questionnaire before fieldwork: each one
// follows the routing from the first question, every question reached gets
// a plausible random answer, and the respondent is appended to the data
// file. Draws go through the random seam.
#include <QString>
#include <QStringList>

class QWidget;
class TvultarParam;
class TvultarSaisie;

// The words text answers are drawn from: the lines of the word file and the
// topics (names of the ".txt" files beside it); without a word file,
// common French first names and no topic.
struct TMotsAleatoires
{
    QStringList Mots;
    QStringList Themes;
    QString Dossier;

    static TMotsAleatoires Charge(const QString& FichierMots);
};

// A value of the normal law of mean 0.5 and deviation 0.25 kept within
// [0, 1], scaled to [Bas, Haut].
double AleaEntreBornes(double Haut, double Bas);

// A random answer for question `Q` (1-based, display order) of `Param`.
void GenereReponse(TvultarParam& Param, qint32 Q, const TMotsAleatoires& Mots);

// Appends `Nombre` random respondents to `Saisie` with the please-wait window
// over `Parent`. Returns the number appended; -1 when the data file can
// neither be found nor made, 0 when it does not open. A store that fails is
// reported through the message box and ends the generation, the respondents
// appended before it kept. Every answer is reset at the end.
qint32 GenerationAleatoire(TvultarSaisie& Saisie, qint32 Nombre, const QString& FichierMots,
                           QWidget* Parent = nullptr);
