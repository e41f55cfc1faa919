#include "entry/options/rejoueroute.h"

#include "entry/options/calculsignale.h"
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquestion.h"
#include "questionnaire/tvultartexte.h"

#include <algorithm>
#include <functional>
#include <set>

namespace {

bool RejoueContient(const std::vector<qint32>& route, qint32 q)
{
    return std::find(route.begin(), route.end(), q) != route.end();
}

bool RejoueEstLien(TVultarQuestion* q)
{
    auto* texte = dynamic_cast<TvultarTexte*>(q);
    return texte != nullptr && texte->isLink();
}

// The replay itself; `atteinte` sees each question as the route reaches it,
// before its routing is asked.
std::vector<qint32> RejoueRouteAvec(TvultarParam& Param, const std::function<void(qint32)>& atteinte)
{
    const qint32 n = Param.NBChamps();
    std::vector<qint32> route{1};
    // The questions whose routing was followed since the route last grew:
    // meeting one again means the routing turns round for ever.
    std::set<qint32> suivies;
    const auto ajoute = [&](qint32 q) {
        route.push_back(q);
        suivies.clear();
        if (atteinte && q >= 1 && q <= n)
            atteinte(q);
    };
    qint32 i = 1;
    if (atteinte && n >= 1)
        atteinte(1);
    while (i >= 1 && i <= n && qint32(route.size()) < n) {
        if (!suivies.insert(i).second)
            break;
        const qint32 b = Param.QSuivante(i);
        if (dynamic_cast<TvultarTexte*>(Param.GetQuestion(i)) != nullptr) {
            for (qint32 k = i + 1; k <= n && RejoueEstLien(Param.GetQuestion(k)); ++k)
                if (!RejoueContient(route, k))
                    ajoute(k);
        }
        if (b == i)
            break;
        i = b;
        if (!RejoueContient(route, b)) {
            ajoute(b);
        } else {
            // Back to a listed question: the replay goes on with the one after
            // it, which is then on the route too.
            ++i;
            if (i <= n && !RejoueContient(route, i))
                ajoute(i);
        }
    }
    return route;
}

} // namespace

std::vector<qint32> RejoueRoute(TvultarParam& Param)
{
    return RejoueRouteAvec(Param, {});
}

std::vector<qint32> TermineRoute(TvultarParam& Param)
{
    // A computed question is computed when the replay reaches it, so that the
    // routing after it, and the questions after it, see its final value.
    const std::vector<qint32> route = RejoueRouteAvec(Param, [&Param](qint32 q) {
        if (dynamic_cast<TvultarCalcul*>(Param.GetQuestion(q)) != nullptr)
            CalculeEtSignale(Param, q);
    });
    MarqueRoute(Param, route);
    // Once the answers off the route are not concerned, the computations see
    // them so, as the record written will.
    for (qint32 q : route)
        if (q <= Param.NBChamps() && dynamic_cast<TvultarCalcul*>(Param.GetQuestion(q)) != nullptr)
            CalculeEtSignale(Param, q);
    return route;
}

void MarqueRoute(TvultarParam& Param, const std::vector<qint32>& route)
{
    for (qint32 k = 1; k <= Param.NBChamps(); ++k) {
        TVultarQuestion* q = Param.GetQuestion(k);
        if (!RejoueContient(route, k))
            q->Setnc(true);
        else if (q->GetAsString().isEmpty())
            q->SetNSP(true);
    }
}

void MarqueCalculsHorsRoute(TvultarParam& Param)
{
    const std::vector<qint32> route = RejoueRoute(Param);
    for (qint32 k = 1; k <= Param.NBChamps(); ++k) {
        TVultarQuestion* q = Param.GetQuestion(k);
        if (dynamic_cast<TvultarCalcul*>(q) != nullptr &&
            std::find(route.begin(), route.end(), k) == route.end())
            q->Setnc(true);
    }
}
