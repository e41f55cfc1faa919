// The route kept from one step of an entry to the next: a step walks only
// from the first question whose routing reads an answer, and the route it
// gives is the one the answers take, whatever changed since the last step
// (answers, a detour and its way back, the display order drawn anew, a
// condition or a jump given in place).
#include "questionnairememoire.h"

#include "platform/tstringlist.h"
#include "questionnaire/tstxconditionnel.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace memoire;

namespace {

std::vector<qint32> SurLeQuestionnaire(std::vector<qint32> route, qint32 n)
{
    std::erase_if(route, [n](qint32 q) { return q < 1 || q > n; });
    return route;
}

} // namespace

TEST(RouteGardee, AStepOnARouteNoAnswerSteersAsksNoRoutingAgain)
{
    const qint32 n = 2000;
    TvultarParam p;
    for (qint32 k = 0; k < n; ++k)
        p.AjouteVraiChamps(k % 2 == 0 ? std::unique_ptr<TVultarQuestion>(Quanti())
                                      : std::unique_ptr<TVultarQuestion>(Quali(1, 4)));
    p.CreerBuffer();
    std::vector<qint32> toutes(size_t(n), 0);
    std::iota(toutes.begin(), toutes.end(), 1);

    EXPECT_EQ(SurLeQuestionnaire(p.AppliqueRoute(), n), toutes);
    const qint64 avant = p.DecisionsRoute();
    for (qint32 k : {1, 2, 3, 1000, 1999, 2000}) {
        SCOPED_TRACE(k);
        if (k % 2 == 1)
            p.GetQuestion(k)->SetString(QStringLiteral("12"));
        else
            Donne(Q<TvultarQuali>(p, k), {2});
        EXPECT_EQ(SurLeQuestionnaire(p.AppliqueRoute(), n), toutes);
        EXPECT_EQ(p.DecisionsRoute(), avant) << "a step walked the questionnaire again";
        EXPECT_FALSE(p.HorsRoute(k));
    }
    // The end of the respondent still reports every question its walks
    // reach, in their order.
    std::vector<qint32> atteintes;
    EXPECT_EQ(SurLeQuestionnaire(p.AppliqueRoute([&](qint32 q) { atteintes.push_back(q); }, true), n),
              toutes);
    ASSERT_GE(atteintes.size(), size_t(n));
    EXPECT_EQ(std::vector<qint32>(atteintes.begin(), atteintes.begin() + n), toutes);
}

TEST(RouteGardee, TheRouteFollowsTheAnswersTheDisplayOrderAndTheConditions)
{
    // F1 closed; F2, F4, F5, F6 numbers; F3 a number asked only when
    // screen 1 is answered 1 ("R3;Q1=1;3;": else on to screen 4).
    TvultarParam p;
    auto premiere = Quali(1, 2);
    premiere->LeNbDeRep = 2;
    TvultarQuali* f1 = premiere.get();
    p.AjouteVraiChamps(std::move(premiere));
    std::vector<TVultarQuestion*> f{f1};
    for (int k = 2; k <= 6; ++k) {
        auto q = Quanti();
        f.push_back(q.get());
        p.AjouteVraiChamps(std::move(q));
    }
    p.CreerBuffer();
    auto ligne = std::make_unique<TStxConditionnel>();
    ligne->Formule = QStringLiteral("Q1=1");
    ligne->Suite = 3;
    f[2]->AjouteStx(0, std::move(ligne));
    const auto ordre = [&](std::initializer_list<int> fichier) {
        std::vector<TVultarQuestion*> affichage;
        for (int i : fichier) {
            f[size_t(i - 1)]->NumeroL2 = qint32(affichage.size());
            affichage.push_back(f[size_t(i - 1)]);
        }
        p.RemplaceOrdreAffichage(std::move(affichage));
    };
    const auto route = [&] { return SurLeQuestionnaire(p.AppliqueRoute(), 6); };
    // A title quoting screen 3, as the last screen shows it.
    const auto titre = [&] {
        TStringList lignes;
        lignes.Add(QStringLiteral("Q3 : #3"));
        p.TraiteTitre(&lignes);
        return lignes[0];
    };
    using R = std::vector<qint32>;

    EXPECT_EQ(route(), (R{1, 2, 4, 5, 6})) << "screen 1 unanswered";
    Donne(*f1, {1});
    EXPECT_EQ(route(), (R{1, 2, 3, 4, 5, 6}));
    f[1]->SetString(QStringLiteral("7"));
    f[2]->SetString(QStringLiteral("8"));
    EXPECT_EQ(route(), (R{1, 2, 3, 4, 5, 6}));

    // A detour: F3 is set aside, then its answer comes back.
    EXPECT_EQ(titre(), QStringLiteral("Q3 : 8,00"));
    Donne(*f1, {2});
    EXPECT_EQ(route(), (R{1, 2, 4, 5, 6}));
    EXPECT_TRUE(f[2]->Nc());
    EXPECT_EQ(titre(), QStringLiteral("Q3 : ")) << "an answer set aside is quoted by no title";
    Donne(*f1, {1});
    EXPECT_EQ(route(), (R{1, 2, 3, 4, 5, 6}));
    EXPECT_DOUBLE_EQ(f[2]->GetAsreal(), 8.0);
    EXPECT_EQ(titre(), QStringLiteral("Q3 : 8,00"));

    // The order drawn anew, as a rotation does for the next respondent: the
    // condition now stands at screen 2 and leads to screen 4 past F2.
    ordre({1, 3, 2, 4, 5, 6});
    Donne(*f1, {2});
    EXPECT_EQ(route(), (R{1, 4, 5, 6}));
    EXPECT_TRUE(f[1]->Nc());
    EXPECT_TRUE(f[2]->Nc());
    Donne(*f1, {1});
    EXPECT_EQ(route(), (R{1, 2, 3, 4, 5, 6}));
    EXPECT_DOUBLE_EQ(f[1]->GetAsreal(), 7.0);
    EXPECT_DOUBLE_EQ(f[2]->GetAsreal(), 8.0);
    EXPECT_EQ(titre(), QStringLiteral("Q3 : 7,00")) << "screen 3 is F2 in this order";

    // A condition given to F5 in place: the route kept past screen 4 is
    // walked again.
    ordre({1, 2, 3, 4, 5, 6});
    Donne(*f1, {2});
    EXPECT_EQ(route(), (R{1, 2, 4, 5, 6}));
    auto autre = std::make_unique<TStxConditionnel>();
    autre->Formule = QStringLiteral("Q1=1");
    autre->Suite = 5;
    f[4]->AjouteStx(0, std::move(autre));
    EXPECT_EQ(route(), (R{1, 2, 4, 6}));
    Donne(*f1, {1});
    EXPECT_EQ(route(), (R{1, 2, 3, 4, 5, 6}));
    EXPECT_DOUBLE_EQ(f[2]->GetAsreal(), 8.0);

    // A jump on an answer changed in place, said to the questionnaire.
    f1->ChemineR.resize(2);
    f1->ChemineR[1].push_back(Tchemine{5, ' '});
    p.InvalideRoute();
    Donne(*f1, {2});
    EXPECT_EQ(route(), (R{1, 6})) << "F5 asked only when screen 1 is answered 1";
}
