#include "entry/options/rejoueroute.h"

#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquestion.h"
#include "questionnaire/tvultartexte.h"

#include <algorithm>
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

} // namespace

std::vector<qint32> RejoueRoute(TvultarParam& Param)
{
    const qint32 n = Param.NBChamps();
    std::vector<qint32> route{1};
    // The questions whose routing was followed since the route last grew:
    // meeting one again means the routing turns round for ever.
    std::set<qint32> suivies;
    const auto ajoute = [&](qint32 q) {
        route.push_back(q);
        suivies.clear();
    };
    qint32 i = 1;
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
