// The route of the answers as they stand: the walk from question 1, and the
// answers of the questions it leaves, set aside until it passes them again.
#include "questionnaire/tvultarparam.h"

#include "questionnaire/questionfactory.h"
#include "questionnaire/questiontypes.h"
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultarquestion.h"
#include "questionnaire/tvultartexte.h"

#include <algorithm>
#include <set>
#include <typeinfo>

namespace {

bool RouteContient(const std::vector<qint32>& route, qint32 q)
{
    return std::find(route.begin(), route.end(), q) != route.end();
}

bool RouteEstLien(TVultarQuestion* q)
{
    auto* texte = dynamic_cast<TvultarTexte*>(q);
    return texte != nullptr && texte->isLink();
}

// Setting answers aside changes what the routing reads, and so the route:
// the walks stop once nothing changes hands, or after this many.
constexpr int PassesRouteMax = 12;
// A route that never settles gets the questions it keeps turning on held
// as they are, at most this many times over.
constexpr int TenuesMax = 4;

} // namespace

std::unique_ptr<TVultarQuestion> TvultarParam::CopieReponse(TVultarQuestion& q)
{
    std::unique_ptr<TVultarQuestion> copie = CreateQuestion(q.TypeQuestion);
    if (!copie || typeid(*copie) != typeid(q))
        return nullptr;
    // The same owner: labels and texts read through it the same way. The
    // copy's jumps and conditions are not the questionnaire's: the walk
    // kept still holds.
    auto* proprietaire = dynamic_cast<TvultarParam*>(q.Owner());
    const bool valide = proprietaire != nullptr && proprietaire->FTraceRoute.valide;
    copie->SetOwner(q.Owner());
    copie->Assign(&q);
    copie->AssignRep(&q, true);
    if (proprietaire != nullptr)
        proprietaire->FTraceRoute.valide = valide;
    return copie;
}

std::vector<qint32> TvultarParam::RejoueRoute(const std::function<void(qint32)>& Atteinte)
{
    std::vector<qint32> route;
    RejoueRouteDans(route, Atteinte);
    return route;
}

size_t TvultarParam::PremierAiguillageChange()
{
    const std::vector<Aiguillage>& aiguillages = FTraceRoute.aiguillages;
    for (size_t j = 0; j < aiguillages.size(); ++j) {
        const Aiguillage& a = aiguillages[j];
        ++FDecisionsRoute;
        if (QSuivanteDe(a.i, a.ecran) != a.suite)
            return j;
    }
    return aiguillages.size();
}

void TvultarParam::RejoueRouteDans(std::vector<qint32>& route, const std::function<void(qint32)>& Atteinte,
                                   bool CalculsSeuls)
{
    const qint32 n = NBChamps();
    const TVultarQuestion* const* ordre = FLesQuestions2.data();
    TraceRoute& trace = FTraceRoute;
    bool reprise =
        trace.valide && trace.revisionEcrans == FRevisionEcrans && trace.nombre == n && trace.ordre == ordre;
    // Which questions compute, for the walk kept to know where they stand
    // on its route and for a report of computed questions alone.
    PositionsCalculs();
    const auto calcul = [&](qint32 q) {
        return q >= 1 && size_t(q) < FEstCalcul.size() && bool(FEstCalcul[size_t(q)]);
    };
    const bool rapporteTout = Atteinte && !CalculsSeuls;
    const auto rapporte = [&](qint32 q) {
        if (Atteinte && q >= 1 && q <= n && (rapporteTout || calcul(q)))
            Atteinte(q);
    };
    // A walk that reports each question reached reports those of the part
    // kept (its entries from `debut` to `fin`), in the order the walk
    // reached them.
    const auto signale = [&](size_t debut, size_t fin) {
        if (!Atteinte)
            return;
        // Bounded at each question: what `Atteinte` does may walk again.
        if (rapporteTout) {
            for (size_t k = debut; k < fin && k < trace.route.size(); ++k)
                rapporte(trace.route[k]);
            return;
        }
        for (size_t j = 0; j < trace.calculs.size(); ++j) {
            const size_t k = trace.calculs[j];
            if (k >= debut && k < fin && k < trace.route.size())
                rapporte(trace.route[k]);
        }
    };
    // Where the kept walk stops holding: what `Atteinte` does may change
    // what any routing reads, so it goes on from the first that reads one.
    const size_t connu = FAiguillageChange != size_t(-1) && FGenerationAiguillage == FGenerationTrace
                             ? FAiguillageChange
                             : size_t(-1);
    FAiguillageChange = size_t(-1);
    size_t depart = 0;
    // The entries of the kept route already reported.
    size_t signales = 0;
    if (reprise && Atteinte && !rapporteTout) {
        // Only the computed questions change what a routing reads as the
        // walk goes: each routing that reads an answer is asked again once
        // those before it on the route were reported, as a walk would ask
        // it, and the walk goes on from the first that leads elsewhere.
        const quint64 generation = FGenerationTrace;
        depart = trace.aiguillages.size();
        for (size_t j = 0; j < trace.aiguillages.size(); ++j) {
            const size_t prefixe = trace.aiguillages[j].prefixe;
            signale(signales, prefixe);
            signales = qMax(signales, prefixe);
            if (FGenerationTrace != generation || !trace.valide || j >= trace.aiguillages.size()) {
                // What was reported walked again: the kept walk is no
                // longer the one being followed; the walk starts over.
                reprise = false;
                break;
            }
            const Aiguillage& a = trace.aiguillages[j];
            ++FDecisionsRoute;
            if (QSuivanteDe(a.i, a.ecran) != a.suite) {
                depart = j;
                break;
            }
        }
    } else if (reprise) {
        if (Atteinte)
            depart = 0;
        else if (connu != size_t(-1))
            depart = connu;
        else
            depart = PremierAiguillageChange();
    }
    if (reprise && depart >= trace.aiguillages.size()) {
        route = trace.route;
        FRouteEnBoucle = trace.boucle;
        signale(signales, trace.route.size());
        return;
    }
    // Only a walk that reports nothing is kept: its routings read the
    // answers as they stood all along.
    const bool garde = !Atteinte;
    // Which questions the route holds: a walk of every step of an entry
    // asks it once per question reached. The kept walk's stay with it.
    std::vector<bool>& dans = garde ? trace.dans : FDansRoute;
    const auto contient = [&](qint32 q) {
        return q >= 0 && q <= n + 1 ? bool(dans[size_t(q)]) : RouteContient(route, q);
    };
    // The questions whose routing was followed since the route last grew:
    // meeting one again means the routing turns round for ever.
    std::set<qint32> suivies;
    const auto ajoute = [&](qint32 q) {
        route.push_back(q);
        if (q >= 0 && q <= n + 1)
            dans[size_t(q)] = true;
        suivies.clear();
        if (garde && calcul(q))
            trace.calculs.push_back(route.size() - 1);
        rapporte(q);
    };
    // The screens that sent the walk back to an earlier question, and the
    // one whose way back is being walked: until the walk meets it again, a
    // question already on the route is walked through, not a loop.
    std::set<qint32> retours;
    qint32 retourDe = 0;
    qint32 i = 1;
    if (reprise) {
        const Aiguillage& a = trace.aiguillages[depart];
        const size_t prefixe = a.prefixe;
        route.assign(trace.route.begin(), trace.route.begin() + qint64(prefixe));
        if (garde) {
            // What the kept walk held past that point is walked again.
            for (size_t k = a.prefixe; k < trace.route.size(); ++k)
                if (trace.route[k] >= 0 && trace.route[k] <= n + 1)
                    dans[size_t(trace.route[k])] = false;
        } else {
            dans.assign(size_t(qMax(n, 1)) + 2, false);
            for (qint32 q : route)
                if (q >= 0 && q <= n + 1)
                    dans[size_t(q)] = true;
        }
        suivies = a.suivies;
        retours = a.retours;
        retourDe = a.retourDe;
        i = a.i;
        FRouteEnBoucle = a.boucle;
        signale(signales, a.prefixe);
        if (garde) {
            trace.aiguillages.resize(depart);
            while (!trace.calculs.empty() && trace.calculs.back() >= prefixe)
                trace.calculs.pop_back();
        }
    } else {
        dans.assign(size_t(qMax(n, 1)) + 2, false);
        route.assign(1, 1);
        dans[1] = true;
        FRouteEnBoucle = false;
        if (garde) {
            trace.aiguillages.clear();
            trace.calculs.clear();
            if (calcul(1))
                trace.calculs.push_back(0);
        }
        rapporte(1);
    }
    // Kept only once the walk is over.
    if (garde)
        trace.valide = false;
    while (i >= 1 && i <= n && qint32(route.size()) < n) {
        const qint32 retourDeAvant = retourDe;
        const bool boucleAvant = FRouteEnBoucle;
        if (i == retourDe)
            retourDe = 0;
        if (!suivies.insert(i).second) {
            FRouteEnBoucle = true;
            break;
        }
        const size_t nbRetours = retours.size();
        const bool dejaRetour = !retours.empty() && retours.count(i) != 0;
        bool decisionFixe = true;
        ++FDecisionsRoute;
        const qint32 b = QSuivante(i, retours, &decisionFixe);
        if (garde && !decisionFixe) {
            // The walk's state before this routing: it only added i to the
            // questions followed and, for a screen leading back, to the
            // screens whose way back was taken; a screen whose way back was
            // taken already was asked without its own next question.
            Aiguillage& a = trace.aiguillages.emplace_back();
            a.i = i;
            a.prefixe = route.size();
            a.retourDe = retourDeAvant;
            a.boucle = boucleAvant;
            const qint32 nommee = dejaRetour ? SuiteTransition(i) : 0;
            a.ecran = !(nommee > 0 && nommee < i);
            a.suite = b;
            a.suivies = suivies;
            a.suivies.erase(i);
            a.retours = retours;
            if (retours.size() > nbRetours)
                a.retours.erase(i);
        }
        if (retours.size() > nbRetours) {
            retourDe = i;
            suivies.clear();
        }
        if (dynamic_cast<TvultarTexte*>(GetQuestion(i)) != nullptr) {
            for (qint32 k = i + 1; k <= n && RouteEstLien(GetQuestion(k)); ++k)
                if (!contient(k))
                    ajoute(k);
        }
        if (b == i) {
            FRouteEnBoucle = true;
            break;
        }
        i = b;
        if (!contient(b)) {
            ajoute(b);
        } else if (retourDe != 0) {
            continue;
        } else {
            // Back to a listed question: the walk goes on with the one after
            // it, which is then on the route too.
            FRouteEnBoucle = true;
            ++i;
            if (i <= n && !contient(i))
                ajoute(i);
        }
    }
    if (garde) {
        ++FGenerationTrace;
        trace.route = route;
        trace.boucle = FRouteEnBoucle;
        trace.revisionEcrans = FRevisionEcrans;
        trace.nombre = n;
        trace.ordre = ordre;
        trace.valide = true;
    }
}

void TvultarParam::RangeReponses(const std::vector<qint32>& route, const std::vector<bool>& Tenues,
                                 std::vector<qint32>& Changees)
{
    const qint32 n = NBChamps();
    // Only a question off the route, or one whose answer is set aside, can
    // change hands: the others are not read. The route in force is most
    // often the one walked again (an end, a step that changed nothing): its
    // questions and those off it are known already.
    std::vector<qint32> examinees;
    std::vector<bool>& passe = FPasse;
    if (FSurRoute.size() == size_t(qMax(n, 0)) + 1 && !FRouteEnVigueur.empty() && route == FRouteEnVigueur) {
        passe = FSurRoute;
        examinees = FHorsRoute;
    } else {
        passe.assign(size_t(qMax(n, 0)) + 1, false);
        for (qint32 q : route)
            if (q >= 1 && q <= n)
                passe[size_t(q)] = true;
        for (qint32 k = 1; k <= n; ++k)
            if (!passe[size_t(k)])
                examinees.push_back(k);
    }
    bool parPosition = true;
    for (const auto& ecartee : FEcartees) {
        const TVultarQuestion* q = ecartee.first;
        const qint32 k = q->NumeroL2 + 1;
        if (k < 1 || k > n || size_t(k) > FLesQuestions2.size() || FLesQuestions2[size_t(k - 1)] != q) {
            parPosition = false;
            break;
        }
        examinees.push_back(k);
    }
    if (!parPosition) {
        examinees.clear();
        for (qint32 k = 1; k <= n; ++k)
            examinees.push_back(k);
    }
    std::sort(examinees.begin(), examinees.end());
    examinees.erase(std::unique(examinees.begin(), examinees.end()), examinees.end());
    for (qint32 k : examinees) {
        TVultarQuestion* q = GetQuestion(k);
        if (q == nullptr)
            continue;
        auto ecartee = FEcartees.find(q);
        if (ecartee != FEcartees.end() && !q->Nc()) {
            // Answered while it was off the route: that answer is the one.
            FEcartees.erase(ecartee);
            ecartee = FEcartees.end();
        }
        if (passe[size_t(k)] || (size_t(k) < Tenues.size() && Tenues[size_t(k)])) {
            if (ecartee == FEcartees.end())
                continue;
            if (ecartee->second)
                q->AssignRep(ecartee->second.get(), true);
            FEcartees.erase(ecartee);
            Changees.push_back(k);
        } else if (ecartee == FEcartees.end() && !q->Nc()) {
            FEcartees.emplace(q, CopieReponse(*q));
            // Cleared as the reset between respondents clears it: the
            // record holds no code or text of an abandoned answer.
            RazQuestion(q);
            q->Setnc(true);
            Changees.push_back(k);
        }
    }
}

const std::vector<qint32>& TvultarParam::PositionsCalculs()
{
    const qint32 n = NBChamps();
    if (FRevisionCalculs != FRevisionEcrans || FOrdreCalculs != FLesQuestions2.data() ||
        FNombreCalculs != n) {
        FPositionsCalculs.clear();
        FEstCalcul.assign(size_t(qMax(n, 0)) + 2, false);
        for (qint32 k = 1; k <= n && size_t(k) <= FLesQuestions2.size(); ++k)
            if (dynamic_cast<const TvultarCalcul*>(FLesQuestions2[size_t(k - 1)]) != nullptr) {
                FPositionsCalculs.push_back(k);
                FEstCalcul[size_t(k)] = true;
            }
        FRevisionCalculs = FRevisionEcrans;
        FOrdreCalculs = FLesQuestions2.data();
        FNombreCalculs = n;
    }
    return FPositionsCalculs;
}

const std::vector<qint32>& TvultarParam::AppliqueRoute(const std::function<void(qint32)>& Atteinte,
                                                       bool Termine, bool CalculsSeuls)
{
    const qint32 n = NBChamps();
    // The answers may change hands here, as when a question is handed out.
    FEtatPartielConnu = false;
    // A step on the route kept asks its routings that read an answer and
    // reads the questions off it, not the whole questionnaire.
    if (!Atteinte && !Termine && RouteEnVigueurGardee()) {
        FInstables.clear();
        FRouteEnBoucle = FTraceRoute.boucle;
        return FRouteEnVigueur;
    }
    // What the computed questions hold: computed as a walk reaches them,
    // they may send the next walk elsewhere.
    const auto calculs = [this] {
        std::vector<std::pair<quint8, double>> v;
        for (qint32 k : PositionsCalculs())
            if (auto* c = dynamic_cast<TvultarCalcul*>(GetQuestion(k)))
                v.emplace_back(c->TypeRep, c->rep);
        return v;
    };
    const auto calculsChanges = [this](const std::vector<std::pair<quint8, double>>& avant,
                                       const std::vector<std::pair<quint8, double>>& apres) {
        std::vector<qint32> changes;
        size_t i = 0;
        for (qint32 k : PositionsCalculs())
            if (i < avant.size() && i < apres.size() &&
                dynamic_cast<TvultarCalcul*>(GetQuestion(k)) != nullptr) {
                if (avant[i] != apres[i])
                    changes.push_back(k);
                ++i;
            }
        return changes;
    };
    // Without a computed question nothing a walk reports changes the next
    // one: a walk that changes no answer has settled.
    const bool calcule = Atteinte && !PositionsCalculs().empty();
    std::vector<qint32>& route = FRouteMarche;
    std::vector<bool>& tenues = FTenues;
    tenues.assign(size_t(qMax(n, 0)) + 1, false);
    FInstables.clear();
    bool stable = false;
    std::vector<qint32> instables;
    for (int tour = 0; tour <= TenuesMax && !stable; ++tour) {
        // The answers that changed hands at each walk, and the computed
        // questions whose value changed, for naming what a route that does
        // not settle keeps turning on.
        std::vector<std::vector<qint32>> changees, calculees;
        std::vector<qint32> routePrecedente;
        std::vector<std::pair<quint8, double>> valeursPrecedentes = calculs();
        for (int passe = 0; passe < PassesRouteMax; ++passe) {
            RejoueRouteDans(route, Atteinte, CalculsSeuls);
            changees.emplace_back();
            RangeReponses(route, tenues, changees.back());
            const std::vector<std::pair<quint8, double>> valeurs = calculs();
            calculees.push_back(calculsChanges(valeursPrecedentes, valeurs));
            if (Termine) {
                // Each question of the route is looked at: taken where it
                // stands, its answer read in as a question handed out (a
                // question of this questionnaire reads nothing unless the
                // record buffer is read lazily).
                const size_t affichees = FLesQuestions2.size();
                const IQuestionOwner* proprietaire = this;
                const bool paresseux = FUseBuffer && FUseOptimChargement;
                for (qint32 k : route) {
                    TVultarQuestion* q =
                        k >= 1 && k <= n && size_t(k) <= affichees ? FLesQuestions2[size_t(k - 1)] : nullptr;
                    if (q != nullptr && (paresseux || q->Owner() != proprietaire))
                        q->LecturePropriete();
                    // Marked not concerned over a "not answered" (which
                    // that mark keeps), a question holds both: on the
                    // route it is not answered all the same.
                    if (q != nullptr && (q->Nc() || !q->GetNSP()) && q->TexteVide())
                        q->SetNSP(true);
                }
            }
            // A walk that computes settles only once a walk changes neither
            // the answers, nor the route, nor a computed value.
            stable = changees.back().empty() &&
                     (!calcule || (passe > 0 && route == routePrecedente && calculees.back().empty()));
            if (stable)
                break;
            routePrecedente = route;
            valeursPrecedentes = valeurs;
        }
        if (stable || tour == TenuesMax)
            break;
        // The answers the route keeps setting aside and giving back are
        // the respondent's: they stay as given, and the walks go on with
        // them held (every mode then stores the same record).
        instables.clear();
        bool nouvelle = false;
        for (size_t p = changees.size() / 2; p < changees.size(); ++p) {
            for (qint32 k : changees[p]) {
                instables.push_back(k);
                if (!tenues[size_t(k)]) {
                    tenues[size_t(k)] = true;
                    FInstables.push_back(k);
                    nouvelle = true;
                }
            }
            instables.insert(instables.end(), calculees[p].begin(), calculees[p].end());
        }
        if (!nouvelle)
            break;
    }
    // Still not settled: what kept changing is named too.
    if (!stable)
        FInstables.insert(FInstables.end(), instables.begin(), instables.end());
    std::sort(FInstables.begin(), FInstables.end());
    FInstables.erase(std::unique(FInstables.begin(), FInstables.end()), FInstables.end());
    if (route != FRouteEnVigueur || FSurRoute.size() != size_t(qMax(n, 0)) + 1) {
        FRouteEnVigueur = route;
        FSurRoute.assign(size_t(qMax(n, 0)) + 1, false);
        for (qint32 q : route)
            if (q >= 1 && q <= n)
                FSurRoute[size_t(q)] = true;
        FHorsRoute.clear();
        for (qint32 k = 1; k <= n; ++k)
            if (!FSurRoute[size_t(k)])
                FHorsRoute.push_back(k);
    }
    const TraceRoute& trace = FTraceRoute;
    FTraceEnVigueur = stable && trace.valide && trace.revisionEcrans == FRevisionEcrans &&
                              trace.nombre == n && trace.ordre == FLesQuestions2.data() &&
                              trace.route == FRouteEnVigueur
                          ? FGenerationTrace
                          : 0;
    return FRouteEnVigueur;
}

bool TvultarParam::RouteEnVigueurGardee()
{
    const TraceRoute& trace = FTraceRoute;
    const qint32 n = FNbChamps;
    if (FTraceEnVigueur == 0 || FTraceEnVigueur != FGenerationTrace || !trace.valide ||
        trace.revisionEcrans != FRevisionEcrans || trace.nombre != n ||
        trace.ordre != FLesQuestions2.data() || FSurRoute.size() != size_t(qMax(n, 0)) + 1)
        return false;
    // An answer set aside stays so while its question is off the route.
    for (const auto& ecartee : FEcartees) {
        const qint32 k = ecartee.first->NumeroL2 + 1;
        if (k < 1 || k > n || size_t(k) > FLesQuestions2.size() ||
            FLesQuestions2[size_t(k - 1)] != ecartee.first || FSurRoute[size_t(k)])
            return false;
    }
    // An answer given off the route since is set aside by a walk.
    for (qint32 k : FHorsRoute) {
        const TVultarQuestion* q = GetQuestion(k);
        if (q != nullptr && !q->Nc())
            return false;
    }
    // A routing that reads an answer leads elsewhere: the walk goes on from
    // there, without asking those before it again.
    const size_t change = PremierAiguillageChange();
    if (change < trace.aiguillages.size()) {
        FAiguillageChange = change;
        FGenerationAiguillage = FGenerationTrace;
        return false;
    }
    return true;
}

void TvultarParam::OublieRouteEnVigueur()
{
    FRouteEnVigueur.clear();
    FSurRoute.clear();
    FHorsRoute.clear();
    FTraceEnVigueur = 0;
}

bool TvultarParam::HorsRoute(qint32 n)
{
    // Right after a read or a reset no route is in force yet: the answers
    // read decide it, as they would at the next step of the mode.
    if (FRouteEnVigueur.empty() && NBChamps() >= 1)
        AppliqueRoute();
    if (FRouteEnVigueur.empty())
        return false;
    return n < 1 || size_t(n) >= FSurRoute.size() || !FSurRoute[size_t(n)];
}

void TvultarParam::OublieReponsesEcartees()
{
    FEcartees.clear();
    OublieRouteEnVigueur();
    FInstables.clear();
}

TvultarParam::TReponsesEcartees TvultarParam::PrendReponsesEcartees()
{
    TReponsesEcartees ecartees = std::move(FEcartees);
    OublieReponsesEcartees();
    return ecartees;
}

void TvultarParam::RendReponsesEcartees(TReponsesEcartees Ecartees)
{
    OublieReponsesEcartees();
    for (auto& [q, copie] : Ecartees)
        if (IndexOfQuestion(q) >= 1)
            FEcartees.emplace(q, std::move(copie));
}

void TvultarParam::RestitueReponsesEcartees(const std::vector<qint32>& Questions)
{
    for (qint32 k : Questions) {
        TVultarQuestion* q = GetQuestion(k);
        const auto ecartee = FEcartees.find(q);
        if (q == nullptr || ecartee == FEcartees.end())
            continue;
        if (ecartee->second)
            q->AssignRep(ecartee->second.get(), true);
        FEcartees.erase(ecartee);
    }
}

std::vector<qint32> TvultarParam::QuestionsEcartees(bool AvecReponse) const
{
    std::vector<qint32> questions;
    for (qint32 k = 1; k <= qint32(FLesQuestions2.size()); ++k) {
        TVultarQuestion* q = FLesQuestions2[size_t(k - 1)];
        const auto ecartee = FEcartees.find(q);
        if (ecartee == FEcartees.end())
            continue;
        if (AvecReponse) {
            // A computed value is its formula's, not an answer given.
            const TVultarQuestion* copie = ecartee->second.get();
            if (copie == nullptr || dynamic_cast<const TvultarCalcul*>(copie) != nullptr ||
                copie->TypeRep == StatutRep::SansReponse || copie->TypeRep == StatutRep::NonConcerne)
                continue;
        }
        questions.push_back(k);
    }
    return questions;
}
