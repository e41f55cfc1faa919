// The route replayed when a respondent is stored, and the marks it leaves.
#include "entry/options/rejoueroute.h"
#include "questionnaire/questionnairememoire.h"

#include <gtest/gtest.h>
#include <QList>

using namespace memoire;

namespace {

// "Q" a closed question answered 1, "V" one left empty, "T" a text answered,
// "L" a text linked to the one before it, answered.
void Construit(TvultarParam& p, const QString& forme)
{
    for (QChar c : forme) {
        if (c == QLatin1Char('T') || c == QLatin1Char('L')) {
            auto t = Texte();
            if (c == QLatin1Char('L'))
                t->FTitre.Insert(0, QStringLiteral("{LINK}"));
            TvultarTexte& r = *t;
            p.AjouteVraiChamps(std::move(t));
            r.SetString(QStringLiteral("x"));
        } else {
            auto q = Quali(1, 3);
            TvultarQuali& r = *q;
            p.AjouteVraiChamps(std::move(q));
            if (c == QLatin1Char('Q'))
                Donne(r, {1});
        }
    }
}

} // namespace

TEST(TermineRoute, FollowsTheRoutingAndMarksWhatItLeaves)
{
    struct Cas
    {
        const char* nom;
        QString forme;
        QList<std::pair<qint32, qint32>> sauts; // question -> next question
        std::vector<qint32> route;
        QString marques; // per question: "nc", "?" not answered, "." unchanged
    };
    const Cas cas[] = {
        {"skip", "QQQQQ", {{2, 4}}, {1, 2, 4, 5, 6}, "..n.."},
        {"empty on route", "QVQ", {}, {1, 2, 3}, ".?."},
        {"empty off route", "QVQ", {{1, 3}}, {1, 3, 4}, ".n."},
        {"text and two links", "QTLLQ", {}, {1, 2, 3, 4, 5}, "....."},
        {"back to a listed question", "QQQQQQ", {{4, 2}}, {1, 2, 3, 4, 5, 6}, "......"},
        {"back past a skipped one", "QQQQQQ", {{1, 3}, {4, 1}}, {1, 3, 4, 2}, "....nn"},
        {"to itself", "QQQQ", {{2, 2}}, {1, 2}, "..nn"},
        {"turning round", "QQQQ", {{3, 2}}, {1, 2, 3}, "...n"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        TvultarParam p;
        Construit(p, c.forme);
        p.CreerBuffer();
        for (const auto& [de, vers] : c.sauts)
            p.GetQuestion(de)->ChemineQ.push_back({quint8(vers), ' '});
        const std::vector<qint32> route = TermineRoute(p);
        EXPECT_EQ(route, c.route);
        QString marques;
        for (qint32 k = 1; k <= p.NBChamps(); ++k) {
            TVultarQuestion* q = p.GetQuestion(k);
            marques += q->Nc() ? QLatin1Char('n') : q->NSP() ? QLatin1Char('?') : QLatin1Char('.');
        }
        EXPECT_EQ(marques, c.marques);
    }
}
