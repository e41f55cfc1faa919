#include "entry/options/tindividucorrige.h"

#include "entry/options/calculsignale.h"
#include "entry/options/rejoueroute.h"
#include "platform/exception.h"
#include "platform/messagebox.h"
#include "questionnaire/questiontypes.h"
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultarquestion.h"
#include "respondents/tvultarsaisie.h"

#include <algorithm>
#include <memory>
#include <QHash>
#include <QStringList>

namespace {

// Another station storing the respondent again and again: the store gives
// up, with a word, rather than going on for ever.
constexpr int EssaisAutrePosteMax = 8;

bool CorrigeContient(const std::vector<TVultarQuestion*>& v, const TVultarQuestion* q)
{
    return std::find(v.begin(), v.end(), q) != v.end();
}

// Walks of the route a store takes again while the computed values kept
// change sides: each walk can only take some off; past this, what is kept
// is what the write finds.
constexpr int ToursCalculsTenus = 4;

// A computed value kept as the record holds it is kept for one store: the
// respondent's next computation computes it again.
class CalculsTenusPourLeStockage
{
public:
    explicit CalculsTenusPourLeStockage(TvultarParam& p) : FParam(p) {}
    ~CalculsTenusPourLeStockage()
    {
        for (qint32 i = 0; i < FParam.NbQuestionsFichier(); ++i)
            if (auto* calcul = dynamic_cast<TvultarCalcul*>(FParam.QuestionFichier(i)))
                calcul->SetValeurFiche(false);
    }
    CalculsTenusPourLeStockage(const CalculsTenusPourLeStockage&) = delete;
    CalculsTenusPourLeStockage& operator=(const CalculsTenusPourLeStockage&) = delete;

private:
    TvultarParam& FParam;
};

} // namespace

TIndividuCorrige::TIndividuCorrige() = default;
TIndividuCorrige::~TIndividuCorrige() = default;

void TIndividuCorrige::Abandonne()
{
    FIndividu = 0;
    FFiche = {};
    FReference = {};
    FHorsParcours.clear();
    FCalculsHors.clear();
    FNommees.clear();
    FLeurs.clear();
    FEffacer.reset();
    FRouteLue.clear();
    FRouteConnue = false;
    FEcrite.clear();
    FEcartees.clear();
    FMembres.Oublie();
    FDesignation.clear();
    FApresStockage = nullptr;
}

void TIndividuCorrige::ExigeLecture(const TIndividuCorrige* Corrige, qint32 n)
{
    if (Corrige == nullptr || Corrige->Individu() != n)
        throw Exception(QStringLiteral("L'individu %1 n'a pas été lu pour être corrigé : rien n'est écrit. "
                                       "Le rouvrir pour le corriger.")
                            .arg(n));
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
        FReference = FFiche;
        // The route its answers take, looked at only: the answers stay as
        // read.
        FRouteLue = Param.RejoueRoute();
        FRouteConnue = !Param.RouteEnBoucle();
        return;
    }
    // The record's own route: what it holds off that route is set aside as
    // any answer a route leaves, and kept as stored unless the operator says
    // otherwise.
    Param.AppliqueRoute();
    FRouteLue = Param.RouteEnVigueur();
    FRouteConnue = !Param.RouteEnBoucle();
    FFiche.Base = Param.CellulesCourantes(FFiche.Origine);
    FReference = FFiche;
    for (qint32 k : Param.QuestionsEcartees(true))
        FHorsParcours.push_back(Param.GetQuestion(k));
    for (qint32 k : Param.QuestionsEcartees(false))
        if (auto* calcul = dynamic_cast<TvultarCalcul*>(Param.GetQuestion(k)))
            FCalculsHors.push_back(calcul);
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
        if (CorrigeContient(FHorsParcours, Param.GetQuestion(k)))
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

QString TIndividuCorrige::Designation() const
{
    return FDesignation.isEmpty() ? QStringLiteral("L'individu %1").arg(FIndividu) : FDesignation;
}

QString TIndividuCorrige::QuestionAutrePoste(const QString& Qui,
                                             const std::vector<TConflitAutrePoste>& Conflits)
{
    // A message box holds a screenful: past that, the others are counted.
    constexpr size_t kMontrees = 12;
    const auto reponse = [](const QString& r) {
        const QString t = r.simplified();
        return t.isEmpty() ? QStringLiteral("(sans réponse)") : QStringLiteral("« %1 »").arg(t);
    };
    QString texte = Qui + QStringLiteral(" a été modifié sur un autre poste depuis sa lecture :\r\n");
    for (size_t i = 0; i < Conflits.size() && i < kMontrees; ++i) {
        const TConflitAutrePoste& c = Conflits[i];
        QString titre = c.Titre.simplified();
        if (titre.size() > 60)
            titre = titre.left(59) + QChar(0x2026);
        texte += QStringLiteral("Q%1 %2 : votre réponse %3, celle de l'autre poste %4\r\n")
                     .arg(c.Question)
                     .arg(titre, reponse(c.Notre), reponse(c.Leur));
    }
    if (Conflits.size() > kMontrees)
        texte += QStringLiteral("et %1 autres questions\r\n").arg(Conflits.size() - kMontrees);
    return texte + QStringLiteral("Oui : vos réponses à ces questions remplacent les siennes.\r\n"
                                  "Non : les réponses de l'autre poste sont gardées.\r\n"
                                  "Annuler : rien n'est enregistré.");
}

QString TIndividuCorrige::TexteAutrePoste(TvultarParam& Param, const QByteArray& Actuelle,
                                          const std::vector<qint32>& Conflits) const
{
    // The other station's record read by a questionnaire of its own: a read
    // into `Param` would drop the answers this correction set aside.
    std::unique_ptr<TvultarParam> autre;
    try {
        autre = std::make_unique<TvultarParam>();
        autre->SetNom(Param.Nom());
        autre->SetFichierStx(Param.FichierStx());
        autre->SetEstOuvert(true);
        autre->LitFiche(Actuelle);
    } catch (...) {
        autre.reset();
    }
    std::vector<TConflitAutrePoste> conflits;
    for (qint32 k : Conflits) {
        TConflitAutrePoste c;
        c.Question = k;
        if (TVultarQuestion* q = Param.GetQuestion(k)) {
            const TStringList& titre = q->GetTitre();
            QStringList lignes;
            for (int i = 0; i < titre.Count(); ++i)
                lignes << titre[i];
            c.Titre = lignes.join(QLatin1Char(' '));
            c.Notre = q->GetAsString();
        }
        TVultarQuestion* leur = autre ? autre->GetQuestion(k) : nullptr;
        c.Leur = leur != nullptr ? leur->GetAsString() : QStringLiteral("?");
        conflits.push_back(c);
    }
    return QuestionAutrePoste(Designation(), conflits);
}

qint32 TIndividuCorrige::Pose(const TDemande& Demande, const QString& Texte, quint16 Flags)
{
    return Demande ? Demande(Texte, Flags) : ShowMessageBox(Texte, SCaptionSaisie, Flags);
}

void TIndividuCorrige::Stocke(TvultarParam& Param, TvultarSaisie& Saisie, const TDemande& Demande)
{
    const CalculsTenusPourLeStockage calculs(Param);
    FGardeHors = false;
    TermineRouteTenue(Param);
    RegleHorsParcours(Param, Demande);
    // Its sub-questionnaires' records follow a key the correction changed,
    // to the number the respondent is stored with once the operator chose
    // about another station's change.
    FMembres.StockeSuivi(Param, Saisie, FIndividu, [&](const TMembresIndividu::TSuit& suit) {
        Enregistre(Param, Saisie, Demande, true, suit);
    });
}

void TIndividuCorrige::Ecrit(TvultarParam& Param, TvultarSaisie& Saisie, const TDemande& Demande, bool Route)
{
    const CalculsTenusPourLeStockage calculs(Param);
    FGardeHors = false;
    FFiche.Forcees.clear();
    FFiche.Gardees.clear();
    FMembres.StockeSuivi(Param, Saisie, FIndividu, [&](const TMembresIndividu::TSuit& suit) {
        Enregistre(Param, Saisie, Demande, Route, suit);
    });
}

void TIndividuCorrige::RegleHorsParcours(TvultarParam& Param, const TDemande& Demande)
{
    FFiche.Forcees.assign(size_t(Param.NbQuestionsFichier()), false);
    FFiche.Gardees.clear();
    FGardeHors = false;
    const std::vector<qint32> hors = HorsParcours(Param);
    if (hors.empty()) {
        // Nobody is asked: nothing off the route changes.
        GardeCalculsHors(Param);
        return;
    }
    if (!FEffacer) {
        // Keeping them is the answer that loses nothing.
        FEffacer = Pose(Demande, QuestionHorsParcours({FIndividu}, hors),
                        MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
        for (qint32 k : hors)
            FNommees.push_back(Param.GetQuestion(k));
    }
    if (*FEffacer) {
        // Only what the operator was told of, and not what was just taken
        // from another station.
        for (qint32 k : hors) {
            TVultarQuestion* q = Param.GetQuestion(k);
            if ((!FNommees.empty() && !CorrigeContient(FNommees, q)) || CorrigeContient(FLeurs, q))
                continue;
            const qint32 i = Param.IndexOfQuestion(q);
            if (i >= 1)
                FFiche.Forcees[size_t(i - 1)] = true;
        }
        return;
    }
    // Kept, they are the record's answers: the computed questions of the
    // route read them, so that the record never holds a kept answer beside
    // a value computed as if it were empty.
    Param.RestitueReponsesEcartees(hors);
    const qint32 n = Param.NBChamps();
    for (qint32 k : std::vector<qint32>(Param.RouteEnVigueur()))
        if (auto* calcul = k >= 1 && k <= n ? dynamic_cast<TvultarCalcul*>(Param.GetQuestion(k)) : nullptr;
            calcul != nullptr && !calcul->MomentPris())
            Param.Calcul(k);
    SignaleRefusCalculs(Param);
    GardeCalculsHors(Param);
}

void TIndividuCorrige::GardeCalculsHors(TvultarParam&)
{
    // Off the route, "Non" changes nothing, and neither does a store nobody
    // was asked about: a computed question there (one an earlier version
    // computed over those answers) keeps the cell the record holds, not the
    // empty value of a question off the route, which nobody named, while
    // nothing it reads changes.
    FGardeHors = true;
}

TIndividuCorrige::TCalculsTenus TIndividuCorrige::CalculsTenus(TvultarParam& Param) const
{
    const qint32 nombre = Param.NbQuestionsFichier();
    TCalculsTenus d;
    d.Tenus.assign(size_t(qMax(nombre, 0)), false);
    d.HorsSuivis.assign(size_t(qMax(nombre, 0)), false);
    if (FFiche.Origine.isEmpty() || FFiche.Lue.empty())
        return d;
    // On the route, a value is kept only where the route is the one the
    // record was read with: a route that turns round, or that nobody knows,
    // is the recalculation's to settle.
    const bool route = !FRenouvelleCalculs && FRouteConnue && !Param.RouteEnBoucle();
    const bool hors = FGardeHors && !FCalculsHors.empty();
    if (!route && !hors)
        return d;
    QHash<const TVultarQuestion*, qint32> index;
    index.reserve(nombre);
    for (qint32 i = 0; i < nombre; ++i)
        index.insert(Param.QuestionFichierLue(i), i);
    const auto surRoute = [&](const std::vector<qint32>& r) {
        std::vector<bool> v(size_t(nombre), false);
        for (qint32 k : r)
            if (k >= 1 && k <= Param.NbQuestionsAffichage())
                if (const qint32 i = index.value(Param.QuestionAffichage(k - 1), -1); i >= 0)
                    v[size_t(i)] = true;
        return v;
    };
    const std::vector<bool> lue = surRoute(FRouteLue);
    // No route brought to bear since the read (a store that leaves the
    // route as it is): the one the answers took then.
    const std::vector<bool> maintenant =
        Param.RouteEnVigueur().empty() ? lue : surRoute(Param.RouteEnVigueur());
    const std::vector<TvultarParam::TLectureCalcul>& lectures = Param.LecturesCalculs();
    std::vector<bool> renouveles(size_t(nombre), false);
    std::vector<bool> tenables(size_t(nombre), false);
    std::vector<bool> horsTenables(size_t(nombre), false);
    for (qint32 i = 0; i < nombre; ++i) {
        TVultarQuestion* q = Param.QuestionFichier(i);
        auto* calcul = dynamic_cast<TvultarCalcul*>(q);
        // A formula data entry refuses keeps what it holds by itself, and
        // its refusal is told as it is computed.
        if (calcul == nullptr || calcul->Dynamique || calcul->GetTailleQuestion() == 0 ||
            (size_t(i) < lectures.size() && lectures[size_t(i)].Refusee))
            continue;
        const size_t k = size_t(i);
        // A cell without a value keeps nothing: on the route it is
        // computed (a respondent interrupted before it, or a formula that
        // gives none again, the record's bytes with it); off the route it
        // stays without one.
        const qint64 position = Param.PositionCellule(FFiche.Origine, i);
        const quint8 statut = position >= 0 ? quint8(FFiche.Origine.at(position)) : StatutRep::SansReponse;
        const bool valeur = statut != StatutRep::SansReponse && statut != StatutRep::NonConcerne;
        if (!valeur && !maintenant[k])
            continue;
        if (valeur && route && lue[k] && maintenant[k]) {
            tenables[k] = true;
        } else if (valeur && hors && !maintenant[k] && CorrigeContient(FCalculsHors, q)) {
            tenables[k] = true;
            horsTenables[k] = true;
        } else {
            renouveles[k] = true;
        }
    }
    const std::vector<bool> changees = Param.CompareFiche(FFiche, FFiche.Origine).Notres;
    // Of those whose formula reads what changed, only those whose value
    // moves: the others keep the record's cell.
    const std::vector<bool> suivent = Param.CalculsRenouveles(FFiche.Origine, tenables, changees, renouveles);
    for (size_t k = 0; k < d.Tenus.size(); ++k) {
        const bool suit = k < suivent.size() && suivent[k];
        d.Tenus[k] = tenables[k] && !suit;
        d.HorsSuivis[k] = horsTenables[k] && suit;
    }
    return d;
}

bool TIndividuCorrige::TienCalculs(TvultarParam& Param)
{
    const TCalculsTenus d = CalculsTenus(Param);
    FHorsSuivis = d.HorsSuivis;
    bool change = false;
    for (qint32 i = 0; i < Param.NbQuestionsFichier(); ++i) {
        auto* calcul = dynamic_cast<TvultarCalcul*>(Param.QuestionFichier(i));
        if (calcul == nullptr)
            continue;
        const bool tenu = size_t(i) < d.Tenus.size() && d.Tenus[size_t(i)];
        change = change || tenu != calcul->ValeurFiche();
        if (!tenu) {
            calcul->SetValeurFiche(false);
            continue;
        }
        // Read again each time: a walk of the route may have set it aside.
        Param.LitCelluleFiche(i, FFiche.Origine);
        calcul->SetValeurFiche(true);
    }
    return change;
}

void TIndividuCorrige::TermineRouteTenue(TvultarParam& Param)
{
    TienCalculs(Param);
    int tours = 0;
    TermineRoute(Param, [&] { return ++tours < ToursCalculsTenus && TienCalculs(Param); });
}

void TIndividuCorrige::GardeCalculs(TvultarParam& Param)
{
    TienCalculs(Param);
    const qint32 nombre = Param.NbQuestionsFichier();
    FFiche.Gardees.assign(size_t(qMax(nombre, 0)), false);
    for (qint32 i = 0; i < nombre; ++i)
        if (auto* calcul = dynamic_cast<TvultarCalcul*>(Param.QuestionFichier(i));
            calcul != nullptr && calcul->ValeurFiche())
            FFiche.Gardees[size_t(i)] = true;
    // Held off the route, a computed question whose formula reads what
    // changed is worked out again over the answers the record keeps:
    // neither its old value, nor the empty value nobody named.
    for (qint32 k : Param.QuestionsEcartees(false)) {
        const qint32 i = Param.IndexOfQuestion(Param.GetQuestion(k));
        if (i < 1 || size_t(i) > FHorsSuivis.size() || !FHorsSuivis[size_t(i - 1)])
            continue;
        Param.RestitueReponsesEcartees({k});
        Param.Calcul(k);
    }
}

void TIndividuCorrige::Enregistre(TvultarParam& Param, TvultarSaisie& Saisie, const TDemande& Demande,
                                  bool Route, const TMembresIndividu::TSuit& Suit)
{
    const auto ecrit = [&](const auto& action) {
        struct Fin
        {
            TvultarParam& p;
            ~Fin() { p.SetFicheOrigine(nullptr); }
        } fin{Param};
        GardeCalculs(Param);
        Param.SetFicheOrigine(&FFiche);
        return action();
    };
    // No record as read (the questionnaire kept none): nothing to write
    // over but the record whole, which is not written.
    if (FReference.Origine.isEmpty())
        ExigeLecture(nullptr, FIndividu);
    for (int essai = 1;; ++essai) {
        QByteArray actuelle;
        // The members take the number of the answers as they now stand,
        // from the one of the record this attempt replaces.
        Suit(FReference.Origine);
        if (ecrit([&] { return Saisie.ModifierIndividuSi(FIndividu, FReference.Origine, actuelle); })) {
            // The record as stored now is what the file must still hold at
            // this correction's next store; the record first read still
            // gives its bytes back to the cells whose answer comes back to
            // what it was.
            if (!actuelle.isEmpty()) {
                FReference.Origine = actuelle;
                FReference.Lue = Param.CellulesCourantes(actuelle);
                FReference.Base = FReference.Lue;
            }
            FFiche.Forcees.clear();
            return;
        }
        if (essai >= EssaisAutrePosteMax)
            throw Exception(QStringLiteral("L'individu %1 est enregistré sans cesse sur un autre poste : ses "
                                           "réponses n'ont pas été enregistrées.")
                                .arg(FIndividu));
        Fusionne(Param, actuelle, Demande, Route);
    }
}

void TIndividuCorrige::Fusionne(TvultarParam& Param, const QByteArray& Actuelle, const TDemande& Demande,
                                bool Route)
{
    // What changed since the record this correction last knew the file to
    // hold: the one it read, or the one it wrote last.
    FReference.Forcees = FFiche.Forcees;
    const TvultarParam::TComparaisonFiche c = Param.CompareFiche(FReference, Actuelle);
    std::vector<bool> garder = c.Notres;
    if (!c.Conflits.empty()) {
        // Nothing is written before the operator chooses; the choice that
        // writes nothing is the default.
        const qint32 choix = Pose(Demande, TexteAutrePoste(Param, Actuelle, c.Conflits),
                                  MB_YESNOCANCEL | MB_ICONWARNING | MB_DEFBUTTON3);
        if (choix != IDYES && choix != IDNO)
            throw Exception(
                QStringLiteral("Les réponses de l'individu %1 n'ont pas été enregistrées.").arg(FIndividu));
        if (choix == IDNO) {
            for (qint32 k : c.Conflits) {
                TVultarQuestion* q = Param.GetQuestion(k);
                const qint32 i = Param.IndexOfQuestion(q);
                if (i >= 1 && size_t(i) <= garder.size())
                    garder[size_t(i - 1)] = false;
                FLeurs.push_back(q);
            }
        }
    }
    const std::vector<bool> forcees = FFiche.Forcees;
    Param.ReprendFiche(FFiche, Actuelle, garder);
    for (size_t i = 0; i < FFiche.Forcees.size(); ++i)
        FFiche.Forcees[i] = i < forcees.size() && forcees[i] && i < garder.size() && garder[i];
    // The record now held is the one the answers are measured against.
    FReference = FFiche;
    if (!Route)
        return;
    // The computed questions and the route of the answers as they now
    // stand, this correction's and the other station's together.
    TermineRouteTenue(Param);
    RegleHorsParcours(Param, Demande);
}

void TIndividuCorrige::Suspend(TvultarParam& Param, TvultarSaisie& Saisie)
{
    FEcartees = Param.PrendReponsesEcartees();
    Saisie.SetIndividu(0);
    Saisie.SetIndividu(FIndividu);
    FEcrite = Param.FicheLue();
}
