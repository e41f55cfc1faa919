#pragma once
#include "respondents/lecteurdonnees.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <vector>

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

// The records of the levels `niveaux` (data files of code `extension`)
// that wait under the numbers of the level above: found by the index of
// each level's key cells, each level's data file opened once for the
// object's life (a level whose questionnaire or data file is missing holds
// none). Raises when a data file cannot be read.
class TAttentesNiveaux
{
public:
    TAttentesNiveaux(const QList<TNiveauDessous>& niveaux, const QString& extension);
    ~TAttentesNiveaux();
    TAttentesNiveaux(TAttentesNiveaux&&) noexcept;
    TAttentesNiveaux& operator=(TAttentesNiveaux&&) noexcept;

    // Whether a record of one of the levels waits under `cle`.
    bool Attend(qint32 cle);
    // Every number (1 or more) a record of one of the levels is tied by.
    QSet<qint32> Numeros();

private:
    QList<TNiveauDessous> FNiveaux;
    std::vector<TLecteurDonnees> FLecteurs;
    // Per level, its data file is open.
    std::vector<bool> FOuverts;
};
