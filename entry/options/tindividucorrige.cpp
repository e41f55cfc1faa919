#include "entry/options/tindividucorrige.h"

#include "entry/options/rejoueroute.h"
#include "platform/messagebox.h"
#include "questionnaire/tvultarquestion.h"
#include "respondents/tvultarsaisie.h"

#include <algorithm>
#include <QStringList>

TIndividuCorrige::TIndividuCorrige() = default;
TIndividuCorrige::~TIndividuCorrige() = default;

void TIndividuCorrige::Abandonne()
{
    FIndividu = 0;
    FFiche = {};
    FHorsParcours.clear();
    FEffacer.reset();
    FEcrite.clear();
    FEcartees.clear();
    FMembres.Oublie();
}

void TIndividuCorrige::Commence(TvultarParam& Param, qint32 n, bool Route)
{
    Abandonne();
    FIndividu = n;
    FFiche.Origine = Param.FicheLue();
    FFiche.Lue = Param.CellulesCourantes(FFiche.Origine);
    FMembres.Retient(Param);
    if (!Route) {
        FFiche.Base = FFiche.Lue;
        return;
    }
    // The record's own route: what it holds off that route is set aside as
    // any answer a route leaves, and kept as stored unless the operator says
    // otherwise.
    Param.AppliqueRoute();
    FFiche.Base = Param.CellulesCourantes(FFiche.Origine);
    for (qint32 k : Param.QuestionsEcartees(true))
        FHorsParcours.push_back(Param.GetQuestion(k));
}

bool TIndividuCorrige::Reprend(TvultarParam& Param, qint32 n)
{
    // Only the very record this correction wrote proves that the answers it
    // set aside are still this respondent's: another station may have
    // written it meanwhile.
    if (FIndividu == n && !FEcrite.isEmpty() && Param.FicheLue() == FEcrite) {
        Param.RendReponsesEcartees(std::move(FEcartees));
        FEcartees.clear();
        return true;
    }
    Commence(Param, n);
    return false;
}

std::vector<qint32> TIndividuCorrige::HorsParcours(TvultarParam& Param) const
{
    std::vector<qint32> hors;
    for (qint32 k : Param.QuestionsEcartees(true))
        if (std::find(FHorsParcours.begin(), FHorsParcours.end(), Param.GetQuestion(k)) != FHorsParcours.end())
            hors.push_back(k);
    return hors;
}

QString TIndividuCorrige::QuestionHorsParcours(const std::vector<qint32>& Individus,
                                               const std::vector<qint32>& Questions)
{
    constexpr size_t kNommes = 10;
    QStringList individus;
    for (size_t i = 0; i < Individus.size() && i < kNommes; ++i)
        individus << QString::number(Individus[i]);
    QString qui = (Individus.size() > 1 ? QStringLiteral("Individus ") : QStringLiteral("Individu ")) +
                  individus.join(QStringLiteral(", "));
    if (Individus.size() > kNommes)
        qui += QStringLiteral(" et %1 autres").arg(Individus.size() - kNommes);
    QStringList questions;
    for (qint32 q : Questions)
        questions << QStringLiteral("Q%1").arg(q);
    return qui + QStringLiteral(" : effacer ces réponses hors du parcours : ") +
           questions.join(QStringLiteral(", ")) + QStringLiteral(" ?");
}

void TIndividuCorrige::Stocke(TvultarParam& Param, TvultarSaisie& Saisie, const TDemande& Demande)
{
    TermineRoute(Param);
    std::vector<qint32> effacees;
    const std::vector<qint32> hors = HorsParcours(Param);
    if (!hors.empty()) {
        if (!FEffacer) {
            const QString texte = QuestionHorsParcours({FIndividu}, hors);
            // Keeping them is the answer that loses nothing.
            const qint32 reponse = Demande ? Demande(texte)
                                           : ShowMessageBox(texte, SCaptionSaisie,
                                                            MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
            FEffacer = reponse == IDYES;
        }
        if (*FEffacer)
            effacees = hors;
    }
    FMembres.Stocke(Param, Saisie, FIndividu, [&] { Ecrit(Param, Saisie, effacees); });
}

void TIndividuCorrige::Ecrit(TvultarParam& Param, TvultarSaisie& Saisie)
{
    Ecrit(Param, Saisie, {});
}

void TIndividuCorrige::Ecrit(TvultarParam& Param, TvultarSaisie& Saisie, const std::vector<qint32>& Effacees)
{
    FFiche.Forcees.assign(size_t(Param.NbQuestionsFichier()), false);
    for (qint32 k : Effacees) {
        const qint32 i = Param.IndexOfQuestion(Param.GetQuestion(k));
        if (i >= 1)
            FFiche.Forcees[size_t(i - 1)] = true;
    }
    struct Fin
    {
        TvultarParam& p;
        ~Fin() { p.SetFicheOrigine(nullptr); }
    } fin{Param};
    Param.SetFicheOrigine(&FFiche);
    Saisie.ModifierIndividu(FIndividu);
}

void TIndividuCorrige::Suspend(TvultarParam& Param, TvultarSaisie& Saisie)
{
    FEcartees = Param.PrendReponsesEcartees();
    Saisie.SetIndividu(0);
    Saisie.SetIndividu(FIndividu);
    FEcrite = Param.FicheLue();
}
