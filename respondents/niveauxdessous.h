#pragma once
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

// A data file of a level below that a number of an enclosing data file ties:
// its questionnaire (without extension) and the short name its key cells
// hold for the enclosing data file.
struct TNiveauDessous
{
    QString questionnaire;
    QString nomCourt;
};

// The levels below sub-questionnaire `questionnaire` (without extension)
// whose records follow its records' key cell (their level has no settings
// item, or names question 1): the same number ties them. Appended to
// `niveaux` with the short name their key cells hold, deepest last; at most
// `profondeur` levels down, each level once.
void NiveauxSuivantsCle(const QString& questionnaire, const QString& extension, int profondeur,
                        QList<TNiveauDessous>& niveaux);

// The levels that a number of the data file `donnees` (of code `extension`)
// ties: the sub-questionnaires `sousQuestionnaires` its key question keys,
// and under each the levels that follow its key cell.
QList<TNiveauDessous> NiveauxDessous(const QStringList& sousQuestionnaires, const QString& donnees,
                                     const QString& extension);

// Every number (1 or more) a record of one of `niveaux` (data files of code
// `extension`) is tied by, read from the key cells. A level whose
// questionnaire or data file is missing holds none. Raises when a data file
// cannot be read.
QSet<qint32> NumerosAttendus(const QList<TNiveauDessous>& niveaux, const QString& extension);
