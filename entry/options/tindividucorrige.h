#pragma once
#include "entry/options/membresindividu.h"
#include "questionnaire/tvultarparam.h"

#include <functional>
#include <optional>
#include <QByteArray>
#include <QString>
#include <vector>

class TVultarQuestion;
class TvultarSaisie;

// A stored respondent being corrected, whatever the road (the main window's
// correction and "/C", the data sheet, keyed entry's rows, the recalculation
// of every respondent): what its record held when the correction first read
// it, so that writing it again changes only what the correction changed and
// what that change takes off or puts on the respondent's route, every other
// cell keeping its bytes; the answers the record already held off its own
// route, which the operator is asked about before they are cleared; and the
// answers the route set aside meanwhile, which follow the respondent while
// the questionnaire holds others (the data sheet reads every row it draws).
class TIndividuCorrige
{
public:
    // Asks a yes/no question and returns the button pressed (IDYES...).
    using TDemande = std::function<qint32(const QString& Texte)>;

    TIndividuCorrige();
    ~TIndividuCorrige();
    TIndividuCorrige(const TIndividuCorrige&) = delete;
    TIndividuCorrige& operator=(const TIndividuCorrige&) = delete;

    // Right after respondent `n` (1-based) was read whole into `Param`: the
    // record as stored, and its own route brought to bear on its answers
    // (unless `Route` is false: the answers then stay as read).
    void Commence(TvultarParam& Param, qint32 n, bool Route = true);
    // Right after respondent `n` was read whole again: when its record is
    // still the one this correction last wrote, the answers set aside
    // meanwhile come back into the questionnaire and the correction goes on
    // (true); otherwise a new correction starts from the record as it is now.
    bool Reprend(TvultarParam& Param, qint32 n);
    // The respondent corrected, 0 for none.
    qint32 Individu() const { return FIndividu; }
    // The keys its sub-questionnaires' records are tied by, as read: a key
    // changed by the correction is given to them when it is stored.
    const TMembresIndividu& Membres() const { return FMembres; }
    void Abandonne();

    // The questions (display positions) whose answers the record held off
    // its own route when first read and that are still off it now.
    std::vector<qint32> HorsParcours(TvultarParam& Param) const;
    // What to do with them, when the operator was asked elsewhere (the
    // recalculation asks once for every respondent).
    void SetEffacer(bool Effacer) { FEffacer = Effacer; }

    // Settles the route (`TermineRoute`, which tells what it must), asks
    // about the answers held off the route when there are any and nobody was
    // asked yet, then writes the answers over record `Individu` of `Saisie`,
    // which the caller has made writable. Errors of the file are raised.
    void Stocke(TvultarParam& Param, TvultarSaisie& Saisie, const TDemande& Demande = {});
    // Writes the answers as they stand, route untouched (the recalculation
    // of a respondent whose route loops: its computed questions only).
    void Ecrit(TvultarParam& Param, TvultarSaisie& Saisie);
    // The questionnaire is about to hold other answers: the answers set
    // aside go with the correction, and the record now stored is read again
    // to recognise it by (`Reprend`).
    void Suspend(TvultarParam& Param, TvultarSaisie& Saisie);

    // The question asked about the answers held off the route of respondents
    // `Individus`: "effacer ces réponses hors du parcours : Q4, Q10 ?".
    static QString QuestionHorsParcours(const std::vector<qint32>& Individus,
                                        const std::vector<qint32>& Questions);

private:
    void Ecrit(TvultarParam& Param, TvultarSaisie& Saisie, const std::vector<qint32>& Effacees);

    qint32 FIndividu = 0;
    TvultarParam::TFicheOrigine FFiche;
    std::vector<TVultarQuestion*> FHorsParcours;
    std::optional<bool> FEffacer;
    // The record as this correction last wrote it, and what was set aside.
    QByteArray FEcrite;
    TvultarParam::TReponsesEcartees FEcartees;
    TMembresIndividu FMembres;
};
