// The route of the answers as they stand: the walk from question 1, and the
// answers of the questions it leaves, set aside until it passes them again.
#include "questionnaire/tvultarparam.h"

#include "questionnaire/questionfactory.h"
#include "questionnaire/questiontypes.h"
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

// A question of the same class holding the same answer; null for a class
// the factory does not make.
std::unique_ptr<TVultarQuestion> CopieReponse(TVultarQuestion& q)
{
    std::unique_ptr<TVultarQuestion> copie = CreateQuestion(q.TypeQuestion);
    if (!copie || typeid(*copie) != typeid(q))
        return nullptr;
    // The same owner: labels and texts read through it the same way.
    copie->SetOwner(q.Owner());
    copie->Assign(&q);
    copie->AssignRep(&q, true);
    return copie;
}

// Setting answers aside changes what the routing reads, and so the route;
// a design whose route turns on answers it sets aside itself never
// settles, and stops after this many walks.
constexpr int PassesRouteMax = 12;

} // namespace

std::vector<qint32> TvultarParam::RejoueRoute(const std::function<void(qint32)>& Atteinte)
{
    const qint32 n = NBChamps();
    std::vector<qint32> route{1};
    // Which questions the route holds: a walk of every step of an entry
    // asks it once per question reached.
    std::vector<bool> dans(size_t(qMax(n, 1)) + 2, false);
    dans[1] = true;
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
        if (Atteinte && q >= 1 && q <= n)
            Atteinte(q);
    };
    qint32 i = 1;
    if (Atteinte && n >= 1)
        Atteinte(1);
    while (i >= 1 && i <= n && qint32(route.size()) < n) {
        if (!suivies.insert(i).second)
            break;
        const qint32 b = QSuivante(i);
        if (dynamic_cast<TvultarTexte*>(GetQuestion(i)) != nullptr) {
            for (qint32 k = i + 1; k <= n && RouteEstLien(GetQuestion(k)); ++k)
                if (!contient(k))
                    ajoute(k);
        }
        if (b == i)
            break;
        i = b;
        if (!contient(b)) {
            ajoute(b);
        } else {
            // Back to a listed question: the walk goes on with the one after
            // it, which is then on the route too.
            ++i;
            if (i <= n && !contient(i))
                ajoute(i);
        }
    }
    return route;
}

bool TvultarParam::RangeReponses(const std::vector<qint32>& route)
{
    const qint32 n = NBChamps();
    std::vector<bool> passe(size_t(n) + 1, false);
    for (qint32 q : route)
        if (q >= 1 && q <= n)
            passe[size_t(q)] = true;
    bool change = false;
    for (qint32 k = 1; k <= n; ++k) {
        TVultarQuestion* q = GetQuestion(k);
        if (q == nullptr)
            continue;
        auto ecartee = FEcartees.find(q);
        if (ecartee != FEcartees.end() && !q->Nc()) {
            // Answered while it was off the route: that answer is the one.
            FEcartees.erase(ecartee);
            ecartee = FEcartees.end();
        }
        if (passe[size_t(k)]) {
            if (ecartee == FEcartees.end())
                continue;
            if (ecartee->second)
                q->AssignRep(ecartee->second.get(), true);
            FEcartees.erase(ecartee);
            change = true;
        } else if (ecartee == FEcartees.end() && !q->Nc()) {
            FEcartees.emplace(q, CopieReponse(*q));
            // Cleared as the reset between respondents clears it: the
            // record holds no code or text of an abandoned answer.
            RazQuestion(q);
            q->Setnc(true);
            change = true;
        }
    }
    return change;
}

std::vector<qint32> TvultarParam::AppliqueRoute(const std::function<void(qint32)>& Atteinte, bool Termine)
{
    std::vector<qint32> route;
    for (int passe = 0; passe < PassesRouteMax; ++passe) {
        route = RejoueRoute(Atteinte);
        const bool change = RangeReponses(route);
        if (Termine) {
            for (qint32 k : route) {
                TVultarQuestion* q = k >= 1 && k <= NBChamps() ? GetQuestion(k) : nullptr;
                if (q != nullptr && !q->GetNSP() && q->GetAsString().isEmpty())
                    q->SetNSP(true);
            }
        }
        if (!change)
            break;
    }
    FRouteEnVigueur = route;
    FSurRoute.assign(size_t(qMax(NBChamps(), 0)) + 1, false);
    for (qint32 q : route)
        if (q >= 1 && q <= NBChamps())
            FSurRoute[size_t(q)] = true;
    return route;
}

bool TvultarParam::HorsRoute(qint32 n) const
{
    if (FRouteEnVigueur.empty())
        return false;
    return n < 1 || size_t(n) >= FSurRoute.size() || !FSurRoute[size_t(n)];
}

void TvultarParam::OublieReponsesEcartees()
{
    FEcartees.clear();
    FRouteEnVigueur.clear();
    FSurRoute.clear();
}
