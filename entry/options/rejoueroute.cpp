#include "entry/options/rejoueroute.h"

#include "entry/options/calculsignale.h"
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquestion.h"

#include <algorithm>

std::vector<qint32> RejoueRoute(TvultarParam& Param)
{
    return Param.RejoueRoute();
}

std::vector<qint32> SuitRoute(TvultarParam& Param)
{
    return Param.AppliqueRoute();
}

std::vector<qint32> TermineRoute(TvultarParam& Param)
{
    // A computed question is computed when the replay reaches it, so that
    // the routing after it, and the questions after it, see its final value.
    return Param.AppliqueRoute(
        [&Param](qint32 q) {
            auto* calcul = dynamic_cast<TvultarCalcul*>(Param.GetQuestion(q));
            if (calcul != nullptr && !calcul->MomentPris())
                CalculeEtSignale(Param, q);
        },
        true);
}

void MarqueRoute(TvultarParam& Param, const std::vector<qint32>& route)
{
    for (qint32 k = 1; k <= Param.NBChamps(); ++k) {
        TVultarQuestion* q = Param.GetQuestion(k);
        if (std::find(route.begin(), route.end(), k) == route.end())
            q->Setnc(true);
        else if (q->GetAsString().isEmpty())
            q->SetNSP(true);
    }
}
