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
// cell keeping what the file holds at the store (another station may have
// stored the respondent since the read: its changes stay, and where it
// changed a cell this correction changed too, the operator chooses before
// anything is written); the answers the record already held off its own
// route, which the operator is asked about before they are cleared; and the
// answers the route set aside meanwhile, which follow the respondent while
// the questionnaire holds others (the data sheet reads every row it draws).
class TIndividuCorrige
{
public:
    // Asks a question with the message box's buttons `Flags` (MB_YESNO...)
    // and returns the button pressed (IDYES...).
    using TDemande = std::function<qint32(const QString& Texte, quint16 Flags)>;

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
    // A corrected respondent is written only by the correction that read
    // it: raises, nothing written, when `Corrige` is not the one of
    // respondent `n` (a whole record written otherwise would work out again
    // every computed cell nobody changed).
    static void ExigeLecture(const TIndividuCorrige* Corrige, qint32 n);
    // The record as the file holds it: as read, then as this correction
    // last stored it.
    const QByteArray& FicheStockee() const { return FReference.Origine; }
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
    // The recalculation writes every computed question of the route as
    // computed now; any other store keeps the cell of every computed
    // question whose formula reads nothing the store changes (`GardeCalculs`).
    void SetRenouvelleCalculs(bool Value) { FRenouvelleCalculs = Value; }

    // Settles the route (`TermineRoute`, which tells what it must), asks
    // about the answers held off the route when there are any and nobody was
    // asked yet, then writes the answers over record `Individu` of `Saisie`,
    // which the caller has made writable: over what the file holds then,
    // read under the store's lock. Answers the operator keeps off the route
    // stay visible to the computed questions of the route, which are stored
    // as computed from them; the computed questions the record held off its
    // route keep, with them, the cells the record holds. Errors of the file are raised, and so is the
    // operator's refusal to choose between this correction and another station's. Once stored, the record
    // written is the one the next store starts from.
    void Stocke(TvultarParam& Param, TvultarSaisie& Saisie, const TDemande& Demande = {});
    // Writes the answers as they stand, route untouched (the recalculation
    // of a respondent whose route loops: its computed questions only; a
    // respondent taken up again, whose end settled its route), over what
    // the file holds at the store as `Stocke` does. `Route`: when another
    // station stored the respondent meanwhile, the route is settled again
    // over both stations' answers.
    void Ecrit(TvultarParam& Param, TvultarSaisie& Saisie, const TDemande& Demande = {}, bool Route = false);
    // What the store of a respondent taken up again and finished settles
    // besides its record, whichever entry mode stored it (the window clears
    // its resume point there, so that a cut before the mode is left does
    // not offer it again): run by `StockeIndividu` once the record is
    // written.
    void SetApresStockage(std::function<void()> Action) { FApresStockage = std::move(Action); }
    void ApresStockage() const
    {
        if (FApresStockage)
            FApresStockage();
    }
    // The questionnaire is about to hold other answers: the answers set
    // aside go with the correction, and the record now stored is read again
    // to recognise it by (`Reprend`).
    void Suspend(TvultarParam& Param, TvultarSaisie& Saisie);

    // The question asked about the answers held off the route of respondents
    // `Individus`: "effacer ces réponses hors du parcours : Q4, Q10 ?".
    static QString QuestionHorsParcours(const std::vector<qint32>& Individus,
                                        const std::vector<qint32>& Questions);
    // How the operator knows the respondent corrected, the subject of the
    // questions asked about it: "L'individu n" unless the caller names it
    // otherwise (a member: its household and its place among its members).
    QString Designation() const;
    void SetDesignation(const QString& Qui) { FDesignation = Qui; }

    // One question both this correction and another station changed: its
    // number (display position), its title, this station's answer and the
    // other station's, as the question shows them.
    struct TConflitAutrePoste
    {
        qint32 Question = 0;
        QString Titre;
        QString Notre;
        QString Leur;
    };
    // The question asked then, naming the respondent `Qui` and each question
    // with both answers, so that the operator chooses knowing what.
    static QString QuestionAutrePoste(const QString& Qui, const std::vector<TConflitAutrePoste>& Conflits);

private:
    // The answers held off the route, as the operator decided: cleared (the
    // cells flagged for the write) or kept, given back to their questions
    // and to the computed questions of the route.
    void RegleHorsParcours(TvultarParam& Param, const TDemande& Demande);
    // The computed questions the record held off its route and still off
    // it are the record's, not the route's: each keeps the cell the record
    // holds while nothing it reads changes (`GardeCalculs`).
    void GardeCalculsHors(TvultarParam& Param);
    // The computed questions (file order) that keep the cell the record
    // holds, the answers and the route standing as they do (`Tenus`):
    // those whose cell holds a value, on the route the record was read
    // with and on the route now, or held off both (`GardeCalculsHors`),
    // whose formula reads nothing that changed (no question whose cell the
    // store changes, directly or through other computed questions, nor a
    // computed question that does not keep its cell). A file's computed
    // values change only where what they are made of changes, or by the
    // recalculation, never because they would be worked out otherwise
    // today (other scores, another reading). `HorsSuivis`: those held off
    // the route whose formula reads what changed, worked out again over
    // the answers the record keeps.
    struct TCalculsTenus
    {
        std::vector<bool> Tenus;
        std::vector<bool> HorsSuivis;
    };
    TCalculsTenus CalculsTenus(TvultarParam& Param) const;
    // Those computed questions take back the value the record holds, which
    // is neither computed again nor written otherwise, and what reads them
    // reads it; the others are computed again. True when a question changed
    // sides.
    bool TienCalculs(TvultarParam& Param);
    // The route settled with those values: walked again while a walk
    // changes what they read.
    void TermineRouteTenue(TvultarParam& Param);
    // Right before the write: the cells kept, and the computed questions
    // held off the route whose formula reads what changed computed over the
    // answers the record keeps.
    void GardeCalculs(TvultarParam& Param);
    // Writes over what the file holds at the store; `Route`: what the file
    // holds now is brought under the answers with the route settled again.
    // `Suit` moves the members before each attempt (TMembresIndividu).
    void Enregistre(TvultarParam& Param, TvultarSaisie& Saisie, const TDemande& Demande, bool Route,
                    const TMembresIndividu::TSuit& Suit);
    // Another station stored `Actuelle` over the respondent since the read:
    // its changes come into the answers, the operator choosing where both
    // changed one question.
    void Fusionne(TvultarParam& Param, const QByteArray& Actuelle, const TDemande& Demande, bool Route);
    static qint32 Pose(const TDemande& Demande, const QString& Texte, quint16 Flags);
    // The question about questions `Conflits` (display positions): this
    // correction's answers are those `Param` holds, the other station's
    // those of record `Actuelle`, read by a questionnaire of its own.
    QString TexteAutrePoste(TvultarParam& Param, const QByteArray& Actuelle,
                            const std::vector<qint32>& Conflits) const;

    qint32 FIndividu = 0;
    TvultarParam::TFicheOrigine FFiche;
    // The record the file held when this correction last read or wrote it,
    // and the answers' cells then: what another station's store is told by.
    TvultarParam::TFicheOrigine FReference;
    std::vector<TVultarQuestion*> FHorsParcours;
    // The computed questions the record held off its own route when first
    // read: kept as stored, while still off it, with the answers kept there.
    std::vector<TVultarQuestion*> FCalculsHors;
    // Those the operator was asked about, and the questions whose answer
    // the operator took from another station.
    std::vector<TVultarQuestion*> FNommees;
    std::vector<TVultarQuestion*> FLeurs;
    std::optional<bool> FEffacer;
    // The route the record's own answers took when first read (display
    // positions); unknown when it turns round.
    std::vector<qint32> FRouteLue;
    bool FRouteConnue = false;
    bool FRenouvelleCalculs = false;
    // The computed questions held off the route keep their cells unless
    // what they read changes: nobody was asked to clear them, or "Non".
    bool FGardeHors = false;
    // Those of them whose formula reads what changed (file order), as the
    // last decision found them.
    std::vector<bool> FHorsSuivis;
    // The record as this correction last wrote it, and what was set aside.
    QByteArray FEcrite;
    TvultarParam::TReponsesEcartees FEcartees;
    TMembresIndividu FMembres;
    QString FDesignation;
    std::function<void()> FApresStockage;
};
