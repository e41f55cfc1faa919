// The route kept from one step of an entry to the next: a step walks only
// from the first question whose routing reads an answer, and the route it
// gives is the one the answers take, whatever changed since the last step
// (answers, a detour and its way back, the display order drawn anew, a
// condition or a jump given in place, an answer given off the route, the
// order drawn again for the next respondent).
#include "questionnairememoire.h"

#include "platform/randomgenerator.h"
#include "platform/tstringlist.h"
#include "questionnaire/tstxconditionnel.h"
#include "questionnaire/tstxgroupe.h"
#include "questionnaire/tstxtransition.h"
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultarssquest.h"

#include <gtest/gtest.h>

#include <algorithm>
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

TEST(RouteGardee, AnAnswerGivenOffAFixedJumpIsSetAsideAtTheNextStepAndComesBackWithItsRoute)
{
    // Screen 2 always leads to screen 5: screens 3 and 4 are off a route
    // no answer steers, which a step keeps without walking it again.
    TvultarParam p;
    for (qint32 k = 0; k < 6; ++k)
        p.AjouteVraiChamps(Quanti());
    p.CreerBuffer();
    p.QuestionFichier(1)->ChemineQ.push_back(Tchemine{5, ' '});
    using R = std::vector<qint32>;
    const auto route = [&] { return SurLeQuestionnaire(p.AppliqueRoute(), 6); };

    // As a respondent starts: every answer reset, none to set aside, so
    // that the steps below take the kept route, not a walk replayed.
    p.RAZTotal();
    EXPECT_EQ(route(), (R{1, 2, 5, 6}));
    ASSERT_TRUE(p.QuestionsEcartees(false).empty());
    const qint64 avant = p.DecisionsRoute();
    p.GetQuestion(1)->SetString(QStringLiteral("4"));
    EXPECT_EQ(route(), (R{1, 2, 5, 6}));
    EXPECT_EQ(p.DecisionsRoute(), avant) << "a step walked a route no answer steers";

    // Given off the route (a correction, a formula), the answer is set
    // aside at the next step as a walk would: the kept route reads the
    // questions off it.
    p.GetQuestion(3)->SetString(QStringLiteral("9"));
    EXPECT_EQ(route(), (R{1, 2, 5, 6}));
    EXPECT_TRUE(p.GetQuestion(3)->Nc());
    EXPECT_TRUE(p.HorsRoute(3));
    EXPECT_EQ(p.QuestionsEcartees(true), (R{3}));
    EXPECT_EQ(route(), (R{1, 2, 5, 6}));

    // The jump taken away in place: the answer is on the route again.
    p.QuestionFichier(1)->ChemineQ.clear();
    p.InvalideRoute();
    EXPECT_EQ(route(), (R{1, 2, 3, 4, 5, 6}));
    EXPECT_DOUBLE_EQ(p.GetQuestion(3)->GetAsreal(), 9.0);
    EXPECT_TRUE(p.QuestionsEcartees(false).empty());

    // A reset between respondents keeps the walk, not the answers.
    p.RAZTotal();
    p.GetQuestion(4)->SetString(QStringLiteral("1"));
    EXPECT_EQ(route(), (R{1, 2, 3, 4, 5, 6}));
    EXPECT_DOUBLE_EQ(p.GetQuestion(4)->GetAsreal(), 1.0);
}

TEST(RouteGardee, TheOrderDrawnAgainWithoutRotationKeepsTheWalkAndARotationDrawsItAgain)
{
    TvultarParam p;
    for (qint32 k = 0; k < 8; ++k)
        p.AjouteVraiChamps(Quanti());
    p.CreerBuffer();
    p.QuestionFichier(1)->ChemineQ.push_back(Tchemine{4, ' '});
    using R = std::vector<qint32>;
    const auto route = [&] { return SurLeQuestionnaire(p.AppliqueRoute(), 8); };
    EXPECT_FALSE(p.MelangeQuestion());
    EXPECT_EQ(route(), (R{1, 2, 4, 5, 6, 7, 8}));
    const quint64 revision = p.RevisionEcrans();
    const qint64 decisions = p.DecisionsRoute();
    // The next respondent's draw: nothing rotates, nothing changed.
    EXPECT_FALSE(p.MelangeQuestion());
    EXPECT_EQ(p.RevisionEcrans(), revision);
    EXPECT_EQ(route(), (R{1, 2, 4, 5, 6, 7, 8}));
    EXPECT_EQ(p.DecisionsRoute(), decisions);

    // Screens 5 to 8 rotated: every draw is walked in its own order, the
    // jump still leading to the question shown fourth.
    auto bloc = std::make_unique<TStxGroupe>();
    bloc->Qd = 5;
    bloc->Qf = 8;
    bloc->Melange = true;
    auto groupe = std::make_unique<TStxGroupe>();
    groupe->Liste = std::make_unique<TObjectList<TStxGroupe>>();
    groupe->Liste->Add(std::move(bloc));
    p.Rotation.Add(std::move(groupe));
    bool autreOrdre = false;
    for (quint32 graine = 1; graine <= 8; ++graine) {
        SCOPED_TRACE(graine);
        SeededRandom generateur(graine);
        ScopedRandom seam(generateur);
        ASSERT_TRUE(p.MelangeQuestion());
        EXPECT_EQ(route(), (R{1, 2, 4, 5, 6, 7, 8}));
        autreOrdre |= p.QuestionAffichage(4) != p.QuestionFichier(4);
        // An answer given on screen 3, off the route in this order too.
        p.GetQuestion(3)->SetString(QStringLiteral("2"));
        EXPECT_EQ(route(), (R{1, 2, 4, 5, 6, 7, 8}));
        EXPECT_TRUE(p.GetQuestion(3)->Nc());
        p.RAZTotal();
    }
    EXPECT_TRUE(autreOrdre);
}

TEST(RouteGardee, TheSubQuestionnairesAreListedForTheQuestionsAsTheyStand)
{
    TvultarParam p;
    p.AjouteVraiChamps(Quanti());
    EXPECT_TRUE(p.SousQuestionnaires().empty());
    auto appel = New<TvultarSsQuest>();
    TvultarSsQuest* sous = appel.get();
    p.AjouteVraiChamps(std::move(appel));
    p.AjouteVraiChamps(Quanti());
    EXPECT_EQ(p.SousQuestionnaires(), (std::vector<TvultarSsQuest*>{sous}));
    // The order drawn anew for a respondent, the screens numbered again, a
    // title rewritten: the file holds the same questions, and the list made
    // for them is not made again.
    const qint64 examens = p.ExamensSousQuestionnaires();
    std::vector<TVultarQuestion*> inverse;
    for (qint32 i = 2; i >= 0; --i) {
        TVultarQuestion* q = p.QuestionFichier(i);
        q->NumeroL2 = qint32(inverse.size());
        inverse.push_back(q);
    }
    p.RemplaceOrdreAffichage(std::move(inverse));
    p.SetUseLink(!p.UseLink());
    p.InvalideEcrans();
    EXPECT_EQ(p.SousQuestionnaires(), (std::vector<TvultarSsQuest*>{sous}));
    EXPECT_EQ(p.ExamensSousQuestionnaires(), examens);
    p.SupprimeVraiChamps(sous);
    EXPECT_TRUE(p.SousQuestionnaires().empty());
    p.AjouteVraiChamps(New<TvultarSsQuest>());
    EXPECT_EQ(p.SousQuestionnaires().size(), 1u);
    auto* ajoute = p.SousQuestionnaires().front();
    p.ClearLesChamps();
    EXPECT_TRUE(p.SousQuestionnaires().empty());
    delete ajoute; // forgotten unfreed by the questionnaire
}

namespace {

// `n` questions, numbers and closed ones in turn, but screen 2 closed with
// its third answer jumping to screen 4, and screen 3 asked only when screen 2
// is answered, but not 2 ("Q2<>2"): the only routings that read an answer
// stand at the start.
void AiguilleAuDebut(TvultarParam& p, qint32 n)
{
    for (qint32 k = 1; k <= n; ++k) {
        if (k == 2) {
            auto q = Quali(1, 3);
            q->LeNbDeRep = 3;
            q->ChemineR.resize(3);
            q->ChemineR[2].push_back(Tchemine{4, ' '});
            p.AjouteVraiChamps(std::move(q));
        } else if (k % 2 == 1) {
            p.AjouteVraiChamps(Quanti());
        } else {
            p.AjouteVraiChamps(Quali(1, 4));
        }
    }
    auto ligne = std::make_unique<TStxConditionnel>();
    ligne->Formule = QStringLiteral("Q2<>2");
    ligne->Suite = 3;
    p.QuestionFichier(2)->AjouteStx(0, std::move(ligne));
    p.CreerBuffer();
}

} // namespace

TEST(RouteGardee, AStepOnARouteSteeredNearItsStartAsksTheSameFewRoutingsAtAnySize)
{
    for (const qint32 n : {200, 2000}) {
        SCOPED_TRACE(n);
        TvultarParam p;
        AiguilleAuDebut(p, n);
        const auto sauf = [n](std::initializer_list<qint32> absentes) {
            std::vector<qint32> r;
            for (qint32 k = 1; k <= n; ++k)
                if (std::find(absentes.begin(), absentes.end(), k) == absentes.end())
                    r.push_back(k);
            return r;
        };
        const auto route = [&] { return SurLeQuestionnaire(p.AppliqueRoute(), n); };
        p.RAZTotal();
        EXPECT_EQ(route(), sauf({3}));
        // The respondent's first sixty answers, each followed by the step's
        // route: past the routing that reads screen 2, no answer is read.
        qint64 plusLong = 0;
        for (qint32 k = 1; k <= 60; ++k) {
            const qint64 avant = p.DecisionsRoute();
            if (k % 2 == 1)
                p.GetQuestion(k)->SetString(QString::number(k));
            else
                Donne(Q<TvultarQuali>(p, k), {1});
            ASSERT_EQ(route(), k == 1 ? sauf({3}) : sauf({})) << k;
            if (k > 2)
                plusLong = qMax(plusLong, p.DecisionsRoute() - avant);
        }
        EXPECT_LE(plusLong, 3) << "a step walked the questionnaire again";

        // Back to screen 2: the route changes there, is walked from there
        // only, and is kept again at the next steps.
        for (const auto& [code, absentes] :
             {std::pair{quint8(2), std::vector<qint32>{3}}, std::pair{quint8(3), std::vector<qint32>{3}},
              std::pair{quint8(1), std::vector<qint32>{}}}) {
            SCOPED_TRACE(code);
            Donne(Q<TvultarQuali>(p, 2), {code});
            std::vector<qint32> attendue = sauf({});
            std::erase_if(attendue, [&](qint32 q) { return q == 3 && !absentes.empty(); });
            const qint64 avant = p.DecisionsRoute();
            EXPECT_EQ(route(), attendue);
            EXPECT_LE(p.DecisionsRoute() - avant, n + 4) << "more than one walk from screen 2";
            EXPECT_EQ(p.GetQuestion(3)->Nc(), !absentes.empty());
            const qint64 apres = p.DecisionsRoute();
            p.GetQuestion(61)->SetString(QStringLiteral("5"));
            EXPECT_EQ(route(), attendue);
            EXPECT_LE(p.DecisionsRoute() - apres, 3);
        }
        EXPECT_DOUBLE_EQ(p.GetQuestion(3)->GetAsreal(), 3.0) << "screen 3's answer came back with its route";
    }
}

TEST(RouteGardee, AScreenLeadingBackIsAskedAgainAsTheWalkMetIt)
{
    // Screen 5 leads back to screen 2, once; met again, it goes on to
    // screen 6, asked only when screen 1 is answered 1 ("Q1=1"): the
    // routing that reads an answer is the screen's second one.
    TvultarParam p;
    for (qint32 k = 1; k <= 8; ++k) {
        if (k != 5) {
            auto q = Quali(1, 3);
            q->LeNbDeRep = 3;
            p.AjouteVraiChamps(std::move(q));
            continue;
        }
        auto ecran = Quali(0, 0);
        ecran->Enrichie = ecran->rotation = ecran->classement = ecran->Ordonne = true;
        auto reglages = std::make_unique<TStxTransition>();
        reglages->QNext = 2;
        ecran->AjouteStx(0, std::move(reglages));
        p.AjouteVraiChamps(std::move(ecran));
    }
    auto ligne = std::make_unique<TStxConditionnel>();
    ligne->Formule = QStringLiteral("Q1=1");
    ligne->Suite = 6;
    p.QuestionFichier(5)->AjouteStx(0, std::move(ligne));
    p.CreerBuffer();
    using R = std::vector<qint32>;
    const auto route = [&] { return SurLeQuestionnaire(p.AppliqueRoute(), 8); };
    p.RAZTotal();
    Donne(Q<TvultarQuali>(p, 1), {1});
    EXPECT_EQ(route(), (R{1, 2, 3, 4, 5, 6, 7, 8}));
    for (qint32 k : {2, 3, 8}) {
        const qint64 avant = p.DecisionsRoute();
        Donne(Q<TvultarQuali>(p, k), {2});
        EXPECT_EQ(route(), (R{1, 2, 3, 4, 5, 6, 7, 8}));
        EXPECT_LE(p.DecisionsRoute() - avant, 1) << "screen " << k << ": the walk went on again";
    }
    Donne(Q<TvultarQuali>(p, 1), {2});
    EXPECT_EQ(route(), (R{1, 2, 3, 4, 5, 7, 8}));
    EXPECT_TRUE(p.GetQuestion(6)->Nc());
    Donne(Q<TvultarQuali>(p, 1), {1});
    EXPECT_EQ(route(), (R{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(RouteGardee, AnEndOfRespondentAsksTheRoutingsThatReadAnAnswerAndReportsTheComputedQuestionsAlone)
{
    // Screen 5 computes from screen 1; the routings reading an answer are
    // those of screens 2, 3 and 5, at the start: an end asks those again and
    // hears of screen 5 alone, at any size.
    for (const qint32 n : {200, 2000}) {
        SCOPED_TRACE(n);
        TvultarParam p;
        for (qint32 k = 1; k <= n; ++k) {
            if (k == 2) {
                auto q = Quali(1, 3);
                q->LeNbDeRep = 3;
                q->ChemineR.resize(3);
                q->ChemineR[2].push_back(Tchemine{4, ' '});
                p.AjouteVraiChamps(std::move(q));
            } else if (k == 5) {
                auto c = New<TvultarCalcul>();
                c->SetFormule(QStringLiteral("V1*2"));
                p.AjouteVraiChamps(std::move(c));
            } else {
                p.AjouteVraiChamps(Quanti());
            }
        }
        auto ligne = std::make_unique<TStxConditionnel>();
        ligne->Formule = QStringLiteral("Q2<>2");
        ligne->Suite = 3;
        p.QuestionFichier(2)->AjouteStx(0, std::move(ligne));
        p.CreerBuffer();
        p.RAZTotal();
        p.GetQuestion(1)->SetString(QStringLiteral("4"));
        Donne(Q<TvultarQuali>(p, 2), {1});
        for (qint32 k = 6; k <= n; k += 7)
            p.GetQuestion(k)->SetString(QString::number(k % 10));
        p.AppliqueRoute();
        std::vector<qint32> entendues;
        const qint64 avant = p.DecisionsRoute();
        const std::vector<qint32> route = SurLeQuestionnaire(p.AppliqueRoute(
                                                                 [&](qint32 q) {
                                                                     entendues.push_back(q);
                                                                     p.Calcul(q);
                                                                 },
                                                                 true, true),
                                                             n);
        EXPECT_LE(p.DecisionsRoute() - avant, 12) << "the end walked the questionnaire again";
        EXPECT_EQ(entendues, std::vector<qint32>(entendues.size(), 5));
        EXPECT_FALSE(entendues.empty());
        std::vector<qint32> toutes(static_cast<size_t>(n));
        std::iota(toutes.begin(), toutes.end(), 1);
        EXPECT_EQ(route, toutes);
        EXPECT_DOUBLE_EQ(p.GetQuestion(5)->GetAsreal(), 8.0);
        // On the route, what was left empty is not answered; the answers stay.
        for (qint32 k : {3, 4, 7, n})
            EXPECT_TRUE(p.GetQuestion(k)->GetNSP()) << k;
        EXPECT_DOUBLE_EQ(p.GetQuestion(6)->GetAsreal(), 6.0);

        // A computed value sending the route elsewhere is followed from
        // there: screen 5 now leads past screen 6 when it is above 9.
        auto saut = std::make_unique<TStxConditionnel>();
        saut->Formule = QStringLiteral("Q5<9");
        saut->Suite = 6;
        p.QuestionFichier(5)->AjouteStx(0, std::move(saut));
        p.InvalideRoute();
        p.AppliqueRoute();
        p.GetQuestion(1)->SetString(QStringLiteral("7"));
        const std::vector<qint32> detour =
            SurLeQuestionnaire(p.AppliqueRoute([&](qint32 q) { p.Calcul(q); }, true, true), n);
        EXPECT_DOUBLE_EQ(p.GetQuestion(5)->GetAsreal(), 14.0);
        EXPECT_EQ(std::count(detour.begin(), detour.end(), 6), 0);
        EXPECT_TRUE(p.GetQuestion(6)->Nc());
        EXPECT_EQ(detour.size(), size_t(n - 1));
    }
}
