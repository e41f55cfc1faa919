#include "entry/options/rejoueroute.h"

#include "entry/options/calculsignale.h"
#include "platform/messagebox.h"
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultarparam.h"

#include <QStringList>

const std::vector<qint32>& SuitRoute(TvultarParam& Param)
{
    return Param.AppliqueRoute();
}

std::vector<qint32> TermineRoute(TvultarParam& Param)
{
    return TermineRoute(Param, {});
}

std::vector<qint32> TermineRoute(TvultarParam& Param, const std::function<bool()>& Encore)
{
    // A computed question is computed when the replay reaches it, so that
    // the routing after it, and the questions after it, see its final value;
    // nothing else the replay reaches is looked at, so that an end costs
    // what the answers steer, not the size of the questionnaire.
    // Nothing is said while the route settles: a box would let the window
    // under it read and draw while the answers are half settled.
    std::vector<qint32> route;
    do {
        route = Param.AppliqueRoute(
            [&Param](qint32 q) {
                auto* calcul = dynamic_cast<TvultarCalcul*>(Param.GetQuestion(q));
                if (calcul != nullptr && !calcul->MomentPris())
                    Param.Calcul(q);
            },
            true, true);
    } while (Encore && Encore());
    SignaleRefusCalculs(Param);
    SignaleRouteInstable(Param);
    return route;
}

void SignaleRouteInstable(TvultarParam& Param)
{
    const std::vector<qint32>& instables = Param.QuestionsInstables();
    if (instables.empty())
        return;
    QStringList noms;
    for (qint32 q : instables)
        noms << QStringLiteral("Q%1").arg(q);
    ShowMessageBox(QStringLiteral("Le parcours de cet individu ne se stabilise pas : les réponses de %1 "
                                  "décident d'un parcours qui les écarte.\r\nElles sont gardées telles "
                                  "qu'elles ont été données.")
                       .arg(noms.join(QStringLiteral(", "))),
                   SCaptionSaisie, MB_ICONWARNING);
}
