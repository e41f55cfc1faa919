// The end of a respondent shared by the entry modes: the route replayed from
// the answers kept, the computed questions computed on them, the questions
// off the route marked.
#include "entry/options/rejoueroute.h"
#include "questionnaire/questionnairememoire.h"
#include "questionnaire/tvultarcalcul.h"

#include <gtest/gtest.h>

using namespace memoire;

TEST(TermineRoute, AnswersOfAnAbandonedRouteAreNotConcernedAndComputationsForgetThem)
{
    // Q1's third answer jumps to Q3; Q2 = 7 was given on the route the
    // respondent then left; Q3 = V2 x 2 + 1, computed meanwhile as 15.
    struct Cas
    {
        const char* nom;
        quint8 q1;
        std::vector<qint32> route;
        bool q2Concernee;
        double q3;
    };
    const Cas cas[] = {{"route kept", 1, {1, 2, 3}, true, 15.0}, {"route left", 3, {1, 3, 4}, false, 1.0}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        TvultarParam p;
        auto q1 = Quali(1, 3);
        q1->LeNbDeRep = 3;
        q1->ChemineR.resize(3);
        q1->ChemineR[2].push_back(Tchemine{3, ' '});
        TvultarQuali& r1 = *q1;
        p.AjouteVraiChamps(std::move(q1));
        p.AjouteVraiChamps(Quanti());
        auto q3 = New<TvultarCalcul>();
        q3->FTitre.Add(QStringLiteral("Calcul"));
        q3->SetFormule(QStringLiteral("V2*2+1"));
        p.AjouteVraiChamps(std::move(q3));
        p.CreerBuffer();
        Donne(r1, {1});
        p.GetQuestion(2)->SetString(QStringLiteral("7"));
        p.Calcul(3);
        ASSERT_DOUBLE_EQ(p.GetQuestion(3)->GetAsreal(), 15.0);

        Donne(r1, {c.q1});
        EXPECT_EQ(TermineRoute(p), c.route);
        EXPECT_EQ(p.GetQuestion(2)->Nc(), !c.q2Concernee);
        EXPECT_FALSE(p.GetQuestion(3)->Nc());
        EXPECT_DOUBLE_EQ(p.GetQuestion(3)->GetAsreal(), c.q3);
    }
}

TEST(TermineRoute, AComputedQuestionNeverReachedIsComputedAndOneOffTheRouteIsNotConcerned)
{
    // Q1's second answer jumps to Q4, over the computed Q2 and Q3 = 2 + 3;
    // the computed Q4 = 4 + 5 was never computed during entry.
    TvultarParam p;
    auto q1 = Quali(1, 2);
    q1->LeNbDeRep = 2;
    q1->ChemineR.resize(2);
    q1->ChemineR[1].push_back(Tchemine{4, ' '});
    TvultarQuali& r1 = *q1;
    p.AjouteVraiChamps(std::move(q1));
    for (const char* formule : {"2+3", "2+3", "4+5"}) {
        auto q = New<TvultarCalcul>();
        q->FTitre.Add(QStringLiteral("Calcul"));
        q->SetFormule(QString::fromLatin1(formule));
        p.AjouteVraiChamps(std::move(q));
    }
    p.CreerBuffer();
    Donne(r1, {2});
    EXPECT_EQ(TermineRoute(p), (std::vector<qint32>{1, 4, 5}));
    EXPECT_TRUE(p.GetQuestion(2)->Nc());
    EXPECT_TRUE(p.GetQuestion(3)->Nc());
    EXPECT_FALSE(p.GetQuestion(4)->Nc());
    EXPECT_DOUBLE_EQ(p.GetQuestion(4)->GetAsreal(), 9.0);
}
