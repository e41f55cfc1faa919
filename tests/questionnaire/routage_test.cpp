#include "questionnairememoire.h"

#include "platform/exception.h"
#include "platform/randomgenerator.h"
#include "platform/scripteddialogs.h"
#include "questionnaire/tstxconditionnel.h"
#include "questionnaire/tstxgroupe.h"
#include "questionnaire/tstxtransition.h"
#include "questionnaire/tvultardate.h"
#include "support/citations.h"
#include "support/compagnons.h"
#include "support/ecrivains.h"
#include "support/tirage.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <optional>
#include <random>
#include <set>
#include <vector>

using namespace memoire;

namespace {

void Conditionnel(TvultarParam& p, int n, const QString& formule, qint32 suite)
{
    auto c = std::make_unique<TStxConditionnel>();
    c->Formule = formule;
    c->Suite = suite;
    p.QuestionFichier(n - 1)->AjouteStx(0, std::move(c));
}

// n closed single-answer questions with three labels, none answered.
void Questions(TvultarParam& p, int n)
{
    for (int i = 0; i < n; ++i)
        p.AjouteVraiChamps(Quali(1, 3));
}

} // namespace

TEST(TvultarParamRoutage, PathsAndThePlainSequence)
{
    TvultarParam p;
    Questions(p, 6);
    TvultarQuali& q1 = Q<TvultarQuali>(p, 1);
    q1.ChemineR.resize(3);
    q1.ChemineR[1].push_back({5, ' '}); // answer 2 goes to question 5
    Q<TvultarQuali>(p, 3).ChemineQ.push_back({6, ' '});

    EXPECT_EQ(p.QSuivante(1), 2); // no answer yet: no answer path
    Donne(q1, {2});
    EXPECT_EQ(p.QSuivante(1), 5);
    Donne(q1, {1});
    EXPECT_EQ(p.QSuivante(1), 2);
    EXPECT_EQ(p.QSuivante(3), 6);
    EXPECT_EQ(p.QSuivante(5), 6);
    EXPECT_EQ(p.QSuivante(6), 7); // past the end
    Q<TvultarQuali>(p, 2).ChemineQ.push_back({40, ' '});
    EXPECT_EQ(p.QSuivante(2), 7); // a path beyond the questionnaire ends it
}

namespace {

// A question whose answer cannot be read: its own routing fails.
class QualiIllisible : public TvultarQuali
{
public:
    TRepQuali GetAsQuali() override { throw EConvertError(QStringLiteral("illisible")); }
};

} // namespace

TEST(TvultarParamRoutage, AFailingOwnRouteStaysOnTheQuestion)
{
    TvultarParam p;
    Questions(p, 2);
    p.AjouteVraiChamps(New<QualiIllisible>());
    Questions(p, 1);
    EXPECT_EQ(p.QSuivante(3), 3);
}

TEST(TvultarParamRoutage, LinkedTextScreensAreSkippedAndPathsCountScreens)
{
    TvultarParam p;
    p.AjouteVraiChamps(Quali(1, 3));
    p.AjouteVraiChamps(Texte());
    p.AjouteVraiChamps(Texte(QStringLiteral("{LINK}")));
    p.AjouteVraiChamps(Texte(QStringLiteral("{LINK}")));
    p.AjouteVraiChamps(Quali(1, 3));
    p.AjouteVraiChamps(Quali(1, 3));
    p.SetUseLink(true);

    EXPECT_EQ(p.QSuivante(2), 5);
    // Screen 4 is the sixth question of the display order.
    Q<TvultarQuali>(p, 1).ChemineQ.push_back({4, ' '});
    EXPECT_EQ(p.QSuivante(1), 6);

    p.SetUseLink(false);
    EXPECT_EQ(p.QSuivante(2), 3);
}

// A transition screen that names its next question leads there, as a path
// of its own would, before any path: the route of every mode and of the
// store's replay. A screen naming nothing the questionnaire holds, or
// itself, leads to the question after it; the name is a screen number.
TEST(TvultarParamRoutage, ATransitionScreenLeadsToTheQuestionItNames)
{
    const struct
    {
        const char* nom;
        qint32 qNext;
        bool ecran;  // the four flags of a screen
        bool lien;   // a linked text before the screen
        bool chemin; // a path of its own to the last question
        qint32 attendue;
    } cas[] = {
        {"names nothing", 0, true, false, false, 3},
        {"unreadable", -1, true, false, false, 3},
        {"names itself", 2, true, false, false, 3},
        {"beyond the questionnaire", 40, true, false, false, 3},
        {"names question 4", 4, true, false, false, 4},
        {"names 4 before its own path", 4, true, false, true, 4},
        {"backwards", 1, true, false, false, 1},
        {"not a screen (a flag missing)", 4, false, false, false, 3},
        {"a screen number past a linked text", 4, true, true, false, 5},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        TvultarParam p;
        if (c.lien) {
            p.AjouteVraiChamps(Texte());
            p.AjouteVraiChamps(Texte(QStringLiteral("{LINK}")));
        } else {
            p.AjouteVraiChamps(Quali(1, 3));
        }
        auto ecran = Quali(0, 0);
        ecran->Enrichie = ecran->rotation = ecran->classement = true;
        ecran->Ordonne = c.ecran;
        auto reglages = std::make_unique<TStxTransition>();
        reglages->QNext = c.qNext;
        ecran->AjouteStx(0, std::move(reglages));
        if (c.chemin)
            ecran->ChemineQ.push_back({5, ' '});
        p.AjouteVraiChamps(std::move(ecran));
        Questions(p, 3);
        p.SetUseLink(c.lien);
        const qint32 position = c.lien ? 3 : 2;
        EXPECT_EQ(p.QSuivante(position), c.attendue);
        EXPECT_EQ(p.SuiteTransition(position), c.attendue == position + 1 ? 0 : c.attendue);
    }
}

// A screen naming an EARLIER question sends a walk back there once; met
// again on that walk it leads on. The replay of the stored answers takes
// that route (every question on it once, no loop), whether the question
// named was on the route already or passed over by a path.
TEST(TvultarParamRoutage, AScreenNamingAnEarlierQuestionSendsTheWalkBackOnce)
{
    const struct
    {
        const char* nom;
        qint32 ecran; // position of the screen
        qint32 qNext; // the question it names
        bool saut;    // Q1 answered 1 jumps to Q3
        std::vector<qint32> route;
    } cas[] = {
        {"back to a question on the route", 2, 1, false, {1, 2, 3, 4, 5}},
        {"back to a question a path passed over", 4, 2, true, {1, 3, 4, 2, 5}},
        {"back to the one before it", 3, 2, false, {1, 2, 3, 4, 5}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        TvultarParam p;
        for (qint32 k = 1; k <= 5; ++k) {
            if (k != c.ecran) {
                auto q = Quali(1, 3);
                q->LeNbDeRep = 3;
                p.AjouteVraiChamps(std::move(q));
                continue;
            }
            auto ecran = Quali(0, 0);
            ecran->Enrichie = ecran->rotation = ecran->classement = ecran->Ordonne = true;
            auto reglages = std::make_unique<TStxTransition>();
            reglages->QNext = c.qNext;
            ecran->AjouteStx(0, std::move(reglages));
            p.AjouteVraiChamps(std::move(ecran));
        }
        p.CreerBuffer();
        if (c.saut) {
            Q<TvultarQuali>(p, 1).ChemineR.resize(3);
            Q<TvultarQuali>(p, 1).ChemineR[0].push_back(Tchemine{3, ' '});
        }
        for (qint32 k = 1; k <= 5; ++k)
            if (k != c.ecran)
                Donne(Q<TvultarQuali>(p, k), {1});

        // A walk's moves: back once, then on.
        std::set<qint32> retours;
        EXPECT_EQ(p.QSuivante(c.ecran, retours), c.qNext);
        EXPECT_EQ(p.QSuivante(c.ecran, retours), c.ecran + 1);
        EXPECT_EQ(p.QSuivante(c.ecran), c.qNext) << "asking where a screen leads takes no way back";
        std::set<qint32> autreMarche;
        EXPECT_EQ(p.QSuivante(c.ecran, autreMarche), c.qNext) << "each walk has its own way back";

        EXPECT_EQ(p.AppliqueRoute(), c.route);
        EXPECT_FALSE(p.RouteEnBoucle());
        for (qint32 k = 1; k <= 5; ++k)
            EXPECT_FALSE(p.HorsRoute(k)) << "Q" << k;
    }
}

TEST(TvultarParamRoutage, ConditionalItemsOfTheQuestionsReached)
{
    TvultarParam p;
    Questions(p, 6);
    // Question 2 is asked only when question 1 got code 1, else the route
    // goes on after question 3, whose own condition may send it further.
    Conditionnel(p, 2, QStringLiteral("Q1=1"), 3);
    Conditionnel(p, 4, QStringLiteral("Q1=2"), 5);

    const struct
    {
        quint8 code;
        qint32 suivante;
    } cas[] = {{1, 2}, {2, 4}, {3, 6}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.code);
        Donne(Q<TvultarQuali>(p, 1), {c.code});
        EXPECT_EQ(p.QSuivante(1), c.suivante);
    }
}

TEST(TvultarParamRoutage, ConditionalChainsStop)
{
    TvultarParam p;
    Questions(p, 5);
    Donne(Q<TvultarQuali>(p, 1), {3});

    // A failing item that designates its own question keeps the route there.
    Conditionnel(p, 2, QStringLiteral("Q1=1"), 1);
    EXPECT_EQ(p.QSuivante(1), 2);

    // 2 sends to 4, 4 back to 2: the walk stops instead of going round.
    p.QuestionFichier(1)->LiStx.Clear();
    Conditionnel(p, 2, QStringLiteral("Q1=1"), 3);
    Conditionnel(p, 4, QStringLiteral("Q1=2"), 1);
    EXPECT_EQ(p.QSuivante(1), 4);

    // A target before the first question keeps the route where it is.
    p.QuestionFichier(3)->LiStx.Clear();
    Conditionnel(p, 4, QStringLiteral("Q1=2"), -1);
    EXPECT_EQ(p.QSuivante(1), 4);

    // A target beyond the questionnaire ends the route with that number.
    p.QuestionFichier(3)->LiStx.Clear();
    Conditionnel(p, 4, QStringLiteral("Q1=2"), 9);
    EXPECT_EQ(p.QSuivante(1), 10);

    // A condition text of blanks only means no jump.
    p.QuestionFichier(1)->LiStx.Clear();
    Conditionnel(p, 2, QStringLiteral("   "), 3);
    EXPECT_EQ(p.QSuivante(1), 2);
}

// ---- the condition-line language ---------------------------------------------------

namespace {

// Q1 closed single answered 3; Q2 closed multiple answered 1 and 2; Q3
// numeric 12; Q4 text "Bonjour".
void QuatreReponses(TvultarParam& p)
{
    p.AjouteVraiChamps(Quali(1, 3));
    p.AjouteVraiChamps(Quali(6, 6));
    p.AjouteVraiChamps(Quanti());
    p.AjouteVraiChamps(Texte());
    Donne(Q<TvultarQuali>(p, 1), {3});
    Donne(Q<TvultarQuali>(p, 2), {1, 2});
    Q<TvultarQuanti>(p, 3).SetString(QStringLiteral("12"));
    Q<TvultarTexte>(p, 4).SetString(QStringLiteral("Bonjour"));
}

struct CasCondition
{
    const char* texte;
    qint32 attendu;
};

} // namespace

TEST(TvultarParamConditions, ConditionLines)
{
    TvultarParam p;
    QuatreReponses(p);
    const CasCondition cas[] = {
        {"Q1=3", -1},        {"Q1=2", 7},           {"(Q1=3)", -1},
        {"Q1;3", -1},        {"Q2OU(M3M2)", -1},    {"Q2OU(M3M4)", 7},
        {"Q2ET(M1M2)", -1},  {"Q2ET(M1M3)", 7},     {"Q2NON(M3M4)", -1},
        {"Q2NON(M4M2)", 7},  {"Q1M3", -1},          {"Q3>10", -1},
        {"Q3>12", 7},        {"Q3<13", -1},         {"Q3<12", 7},
        {"Q3<>11", -1},      {"Q3<>12", 7},         {"Q4=\"Bonjour\"", -1},
        {"Q4=\"Salut\"", 7}, {"Q4<>\"Salut\"", -1}, {"Q4:=\"jour\"", -1},
        {"Q4!=\"jour\"", 7},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        EXPECT_EQ(p.TraiterLigneConditionnelle(QString::fromUtf8(c.texte), 7), c.attendu);
    }
}

// Every form of line, read as its text gives it, over answers given and not
// given: the lists of codes after the number, after "=" and after ";", codes
// after ";", the empty text against every kind of question, texts quoted
// with "¤", two text tests on one line.
TEST(TvultarParamConditions, EveryFormOfLineReadAsItsTextGivesIt)
{
    struct Reponses
    {
        int q1; // 0: unanswered
        std::set<int> q2;
        std::optional<int> q3;
        QString q4;
        QString q5; // a date, empty: unanswered
    };
    const Reponses jeux[] = {
        {3, {1, 2}, 12, QStringLiteral("Bonjour"), QStringLiteral("14/07/2013")},
        {0, {}, std::nullopt, QString(), QString()},
        {1, {3}, -1, QStringLiteral("OU(x"), QStringLiteral("01/01/2000")},
        {2, {1, 3, 4}, 13, QStringLiteral("jour"), QString()},
    };
    struct Cas
    {
        const char* ligne;
        std::function<bool(const Reponses&)> vrai;
    };
    const auto a = [](const std::set<int>& s, int c) { return s.count(c) > 0; };
    const Cas cas[] = {
        {"Q1=OU(M2M3)", [](const Reponses& r) { return r.q1 == 2 || r.q1 == 3; }},
        {"Q1=OU(M1M2)", [](const Reponses& r) { return r.q1 == 1 || r.q1 == 2; }},
        {"Q1;OU(M1;M3)", [](const Reponses& r) { return r.q1 == 1 || r.q1 == 3; }},
        {"Q2=ET(M1M3)", [a](const Reponses& r) { return a(r.q2, 1) && a(r.q2, 3); }},
        {"Q2=ET(M1)", [a](const Reponses& r) { return a(r.q2, 1); }},
        {"Q2ET(M1M3)", [a](const Reponses& r) { return a(r.q2, 1) && a(r.q2, 3); }},
        {"Q1=NON(M1)", [](const Reponses& r) { return r.q1 != 1; }},
        {"Q2;NON(M1M4)", [a](const Reponses& r) { return !a(r.q2, 1) && !a(r.q2, 4); }},
        {"Q1;M1", [](const Reponses& r) { return r.q1 == 1; }},
        {"Q2;M1;M2", [a](const Reponses& r) { return a(r.q2, 1) && a(r.q2, 2); }},
        {"Q3=OU(M12M13)", [](const Reponses& r) { return r.q3 == 12 || r.q3 == 13; }},
        {"Q3OU(M12M1)", [](const Reponses& r) { return r.q3 == 12 || r.q3 == 1; }},
        {"Q4=\"\"", [](const Reponses& r) { return r.q4.isEmpty(); }},
        {"Q4<>\"\"", [](const Reponses& r) { return !r.q4.isEmpty(); }},
        {"Q4;\"\"", [](const Reponses& r) { return r.q4.isEmpty(); }},
        {"Q1=\"\"", [](const Reponses& r) { return r.q1 == 0; }},
        {"Q2<>\"\"", [](const Reponses& r) { return !r.q2.empty(); }},
        {"Q3=\"\"", [](const Reponses& r) { return !r.q3; }},
        {"Q5=\"\"", [](const Reponses& r) { return r.q5.isEmpty(); }},
        {"Q5<>\"\"", [](const Reponses& r) { return !r.q5.isEmpty(); }},
        {"Q4=¤Bonjour¤", [](const Reponses& r) { return r.q4 == QLatin1String("Bonjour"); }},
        // An unanswered text is neither equal to a text nor different.
        {"Q4<>¤Salut¤", [](const Reponses& r) { return !r.q4.isEmpty() && r.q4 != QLatin1String("Salut"); }},
        {"Q4:=¤jour¤", [](const Reponses& r) { return r.q4.contains(QLatin1String("jour")); }},
        {"Q4=¤OU(x¤", [](const Reponses& r) { return r.q4 == QLatin1String("OU(x"); }},
        {"Q3=¤12¤", [](const Reponses& r) { return r.q3 == 12; }},
        {"Q4:=\"o\"!=\"B\"", [](const Reponses& r) { return r.q4.contains(u'o') && !r.q4.contains(u'B'); }},
        {"Q4!=\"x\":=\"j\"",
         [](const Reponses& r) { return !r.q4.isEmpty() && !r.q4.contains(u'x') && r.q4.contains(u'j'); }},
        {"Q4!=\"o\":=\"j\"",
         [](const Reponses& r) { return !r.q4.isEmpty() && !r.q4.contains(u'o') && r.q4.contains(u'j'); }},
    };
    TvultarParam p;
    p.AjouteVraiChamps(Quali(1, 3));
    p.AjouteVraiChamps(Quali(6, 6));
    p.AjouteVraiChamps(Quanti());
    p.AjouteVraiChamps(Texte());
    auto date = New<TvultarDate>();
    date->regroupe = 5;
    p.AjouteVraiChamps(std::move(date));
    for (const Reponses& r : jeux) {
        Donne(Q<TvultarQuali>(p, 1), {});
        if (r.q1)
            Donne(Q<TvultarQuali>(p, 1), {quint8(r.q1)});
        auto& q2 = Q<TvultarQuali>(p, 2);
        Donne(q2, {});
        int i = 0;
        for (int c : r.q2)
            q2.rep[size_t(i++)] = quint8(c);
        q2.LeNbRep = quint8(r.q2.size());
        q2.SetTypeRep(q2.LeNbRep);
        Q<TvultarQuanti>(p, 3).SetString(r.q3 ? QString::number(*r.q3) : QString());
        Q<TvultarTexte>(p, 4).SetString(r.q4);
        Q<TvultarDate>(p, 5).SetString(r.q5);
        for (const Cas& c : cas) {
            const QString ligne = QString::fromUtf8(c.ligne);
            SCOPED_TRACE(QStringLiteral("%1, answers %2").arg(ligne).arg(&r - jeux).toStdString());
            EXPECT_EQ(p.RefusConditionnel(ligne).toStdString(), "");
            EXPECT_EQ(p.TraiteFormuleConditionnel(ligne, 6), c.vrai(r) ? -1 : 7);
        }
    }
}

// A closed question holding no answer satisfies no test of a line, whatever
// flags it carries: none at all (as a question is before anything marks
// it), "no answer" or "not concerned"; one answer, several or ranked. Only
// the lists that ask for none of the codes, and NONE, hold.
TEST(TvultarParamConditions, AClosedQuestionWithoutAnswerSatisfiesNoTest)
{
    struct Genre
    {
        const char* nom;
        quint8 nbrRep;
        bool classement;
    };
    const Genre genres[] = {{"one answer", 1, false}, {"several", 4, false}, {"ranked", 4, true}};
    enum class Drapeau { Aucun, SansReponse, NonConcerne };
    const char* const lignes[] = {"Q1=1",         "Q1<>2",     "Q1;M1", "Q1=OU(M1M3)", "Q1OU(M1M3)",
                                  "Q1ET(M1M2)",   "Q1=ET(M1)", "Q1>0",  "Q1<5",        "Q1M2",
                                  "Q1;OU(M1;M3)", "Q1ALL(M1)", "Q1<>0", "Q1;M1;M2"};
    const char* const tiennent[] = {"Q1NON(M1M2)", "Q1=NON(M1)", "Q1;NON(M1M4)", "Q1NONE"};
    for (const Genre& g : genres)
        for (Drapeau d : {Drapeau::Aucun, Drapeau::SansReponse, Drapeau::NonConcerne}) {
            TvultarParam p;
            p.AjouteVraiChamps(Quali(g.nbrRep, 4));
            auto& q = Q<TvultarQuali>(p, 1);
            q.classement = g.classement;
            q.Ordonne = g.classement;
            if (d == Drapeau::SansReponse)
                q.SetNSP(true);
            else if (d == Drapeau::NonConcerne)
                q.Setnc(true);
            for (const char* ligne : lignes) {
                SCOPED_TRACE(QStringLiteral("%1, %2, flag %3")
                                 .arg(QString::fromUtf8(ligne), QString::fromUtf8(g.nom))
                                 .arg(int(d))
                                 .toStdString());
                EXPECT_EQ(p.TraiterLigneConditionnelle(QString::fromUtf8(ligne), 7), 7);
            }
            for (const char* ligne : tiennent) {
                SCOPED_TRACE(QStringLiteral("%1, %2, flag %3")
                                 .arg(QString::fromUtf8(ligne), QString::fromUtf8(g.nom))
                                 .arg(int(d))
                                 .toStdString());
                EXPECT_EQ(p.TraiterLigneConditionnelle(QString::fromUtf8(ligne), 7), -1);
            }
            // Answered, the same lines read the answer.
            Donne(q, g.nbrRep == 1 ? std::initializer_list<quint8>{1} : std::initializer_list<quint8>{3, 1});
            EXPECT_EQ(p.TraiterLigneConditionnelle(QStringLiteral("Q1=1"), 7), -1) << g.nom;
            EXPECT_EQ(p.TraiterLigneConditionnelle(QStringLiteral("Q1=OU(M1M3)"), 7), -1) << g.nom;
            EXPECT_EQ(p.TraiterLigneConditionnelle(QStringLiteral("Q1NON(M1M2)"), 7), 7) << g.nom;
        }
}

TEST(TvultarParamConditions, ConnectorsBetweenLines)
{
    TvultarParam p;
    QuatreReponses(p);
    const CasCondition cas[] = {
        {"Q1=3 OU Q1=2", -1},
        {"Q1=2 OU Q1=3", -1},
        {"Q1=2 OU Q1=1", 7},
        {"Q1=3 ET Q3>10", -1},
        {"Q1=2 ET Q3>10", 7},
        {"Q1=3 et Q3<10", 7},
        // NON stays set for every later line.
        {"NON Q1=3 ET Q3>10", 7},
        {"NON Q1=2 ET Q3<10", -1},
        {"NON(Q1=2)", -1},
        {"non(Q1=3)", 7},
        {"Q2NON(M3M4)", -1},
        {"Q2NON(M3M4) ET Q2OU(M1M5)", -1},
        {"", -999},
        {"   ", -999},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        EXPECT_EQ(p.TraiteFormuleConditionnel(QString::fromUtf8(c.texte), 6), c.attendu);
    }
}

// The condition lines as designers write them: the valid ones give the
// routes they always gave; each slip, which would read as another condition
// (the opposite of «Q1!=5», «Q1=<5» holding when Q1 is -1, «Q1 = 5» and
// «q1=5» never, a question that does not exist never), is refused with its
// reason and holds, so that the question it guards is asked.
TEST(TvultarParamConditions, SlipsAreRefusedAndTheQuestionAskedValidLinesRouteAsBefore)
{
    TvultarParam p;
    QuatreReponses(p);
    p.AjouteVraiChamps(Quali(1, 3));
    p.AjouteVraiChamps(Quali(1, 3));
    Q<TvultarTexte>(p, 4).SetString(QStringLiteral("Bon jour"));
    struct Cas
    {
        const char* texte;
        qint32 resultat; // with z = 6: -1 holds, 7 does not
        const char* raison;
    };
    const Cas cas[] = {
        {"Q1=3", -1, ""},
        {"Q1=2", 7, ""},
        {"(Q1=3)", -1, ""},
        {"Q1;3", -1, ""},
        {"Q1M3", -1, ""},
        {"Q1M2", 7, ""},
        {"Q2OU(M3M2)", -1, ""},
        {"Q2ET(M1M3)", 7, ""},
        {"Q2NON(M4M5)", -1, ""},
        {"Q2OU(M3;M2)", -1, ""},
        {"Q3>10", -1, ""},
        {"Q3<12", 7, ""},
        {"Q3<>12", 7, ""},
        {"Q3=\"12\"", -1, ""},
        {"Q3=-1", 7, ""},
        {"Q4:=\"jour\"", -1, ""},
        {"Q4!=\"jour\"", 7, ""},
        // A quoted text is one piece of its line, blanks included.
        {"Q4=\"Bon jour\"", -1, ""},
        {"Q4<>\"Bon jour\"", 7, ""},
        {"Q1=3 OU Q1=2", -1, ""},
        {"Q1=2 ET Q3>10", 7, ""},
        {"NON Q1=3 ET Q3>10", 7, ""},
        {"NON(Q1=2)", -1, ""},
        {"Q2NON(M3M4) ET Q2OU(M1M5)", -1, ""},
        {"", -999, ""},
        {"Q1!=5", -1, "opérateur « != » sans texte entre guillemets"},
        {"Q1=<5", -1, "opérateur de comparaison « =< » inconnu"},
        {"Q1==5", -1, "opérateur de comparaison « == » inconnu"},
        {"Q1=>5", -1, "opérateur de comparaison « => » inconnu"},
        {"Q3<=12", -1, "opérateur de comparaison « <= » inconnu"},
        {"Q3>=13", -1, "opérateur de comparaison « >= » inconnu"},
        {"Q1 = 5", -1, "ligne « Q1 = 5 » coupée par un blanc"},
        {"Q1  =\t5 OU Q1=2", -1, "ligne « Q1  =\t5 » coupée par un blanc"},
        {"q1=5", -1, "ligne « q1=5 » : le « Q » d'une ligne s'écrit en capitale"},
        {"X1=3", -1, "ligne « X1=3 » : une ligne commence par « Q » et le numéro d'une question"},
        {"Q99=1", -1, "la question 99 n'existe pas"},
        {"Q3=abc", -1, "ligne « Q3=abc » : valeur « abc » illisible"},
        {"Q4=Bonjour", -1, "ligne « Q4=Bonjour » : texte entre guillemets attendu après le signe"},
        {"Q4=\"Bonjour", -1, "guillemet non fermé"},
        {"Q4:=jour", -1, "opérateur « := » sans texte entre guillemets"},
        {"Q1", -1, "ligne « Q1 » : pas de condition"},
        {"Q2OU(M3X)", -1, "ligne « Q2OU(M3X) » : liste de réponses illisible"},
        {"Q2=ET(M3;X)", -1, "ligne « Q2=ET(M3;X) » : liste de réponses illisible"},
        {"Q3=", -1, "ligne « Q3= » : valeur manquante après « = »"},
        {"Q4<>", -1, "ligne « Q4<> » : valeur manquante après « <> »"},
        {"Q4>", -1, "ligne « Q4> » : valeur manquante après « > »"},
        {"Q3=¤12", -1, "guillemet non fermé"},
        {"Q4:=¤jour\"", -1, "guillemet non fermé"},
        {"ET Q1=3", -1, "« ET » sans ligne avant"},
        {"Q1=3 ET", -1, "« ET » sans ligne après"},
        {"Q1=3 OU OU Q1=2", -1, "« OU » sans ligne avant"},
        {"NON", -1, "« NON » sans ligne après"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte);
        const QString texte = QString::fromUtf8(c.texte);
        EXPECT_EQ(p.RefusConditionnel(texte), QString::fromUtf8(c.raison));
        EXPECT_TRUE(CitationsAbsentes(p.RefusConditionnel(texte), texte).isEmpty());
        EXPECT_EQ(p.TraiteFormuleConditionnel(texte, 6), c.resultat);
        // Question 5 guarded by the line: asked when it holds, else the
        // route goes on to question 6.
        p.QuestionFichier(4)->LiStx.Clear();
        Conditionnel(p, 5, texte, 5);
        if (c.resultat != -999) {
            EXPECT_EQ(p.QSuivante(4), c.resultat == -1 ? 5 : 6);
        }
    }
}

// Condition texts drawn over a closed question (Q1, one answer of 1 to 3),
// a closed question taking several (Q2), a number (Q3) and a text (Q4)
// answered anew each round, each sometimes left unanswered: lines of every
// form joined by OU, ET and NON (codes, the lists of codes after the number,
// after "=" and after ";", codes after ";", numbers quoted or not, texts
// between double quotes or "¤" holding blanks, signs and keywords, two text
// tests on one line, the empty text against every question), and the slips
// of lines put in their place. Each valid text is judged by the lines' and
// connectors' own reading of the answers, independent of the evaluator;
// each slip is refused with its reason and holds.
TEST(TvultarParamConditions, DrawnLinesReadByTheirAnswersOrRefused)
{
    const quint64 graine = tirage::Graine(20261219u);
    const int tours = tirage::Tours(300);
    tirage::Annonce(graine, tours);
    std::mt19937 gen(tirage::Germe32(graine));
    auto entre = [&gen](int n) { return int(gen() % quint32(n)); };
    TvultarParam p;
    QuatreReponses(p);
    const QStringList textes = {QStringLiteral("Bonjour"), QStringLiteral("a b"),    QStringLiteral("OU ET"),
                                QStringLiteral("x=1;y"),   QStringLiteral("NON(x)"), QStringLiteral("M1\"")};
    int lignesLues = 0, fautes = 0;
    QStringList echecs;
    for (int t = 0; t < tours; ++t) {
        // 0, an empty set, no number, an empty text: unanswered.
        const int q1 = entre(6) == 0 ? 0 : 1 + entre(3);
        std::set<int> q2;
        if (entre(6) != 0)
            q2 = {1 + entre(6), 1 + entre(6)};
        const std::optional<int> q3 = entre(6) == 0 ? std::nullopt : std::optional<int>(entre(30) - 5);
        const QString q4 = entre(6) == 0 ? QString() : textes[entre(int(textes.size()))];
        Donne(Q<TvultarQuali>(p, 1), {});
        if (q1)
            Donne(Q<TvultarQuali>(p, 1), {quint8(q1)});
        Q<TvultarQuali>(p, 2).rep.fill(0);
        {
            int i = 0;
            for (int c : q2)
                Q<TvultarQuali>(p, 2).rep[size_t(i++)] = quint8(c);
            Q<TvultarQuali>(p, 2).LeNbRep = quint8(q2.size());
            Q<TvultarQuali>(p, 2).SetTypeRep(Q<TvultarQuali>(p, 2).LeNbRep);
        }
        Q<TvultarQuanti>(p, 3).SetString(q3 ? QString::number(*q3) : QString());
        Q<TvultarTexte>(p, 4).SetString(q4);
        // A text quoted with the kind of quote it does not hold.
        auto cite = [&entre](const QString& texte) -> QString {
            const QChar g = texte.contains(u'"') || (!texte.contains(QChar(0x00A4)) && entre(3) == 0)
                                ? QChar(0x00A4)
                                : QChar(u'"');
            return g + texte + g;
        };

        // One line and its truth.
        auto ligne = [&](bool& vrai) -> QString {
            switch (entre(11)) {
            case 0: {
                const int k = 1 + entre(3);
                vrai = q1 == k;
                return QStringLiteral("Q1%1%2").arg(QStringList{"=", ";", "M"}[entre(3)]).arg(k);
            }
            case 1:
            case 7: {
                // The list right after the number, or after "=" or ";".
                const int a = 1 + entre(6), b = 1 + entre(6);
                const int mode = entre(3);
                const bool ua = q2.count(a) > 0, ub = q2.count(b) > 0;
                vrai = mode == 0 ? (ua || ub) : mode == 1 ? (ua && ub) : (!ua && !ub);
                return QStringLiteral("Q2%1%2M%3%4M%5)")
                    .arg(QStringList{"", "=", ";"}[entre(3)], QStringList{"OU(", "ET(", "NON("}[mode])
                    .arg(a)
                    .arg(entre(2) ? QStringLiteral(";") : QString())
                    .arg(b);
            }
            case 2:
            case 3: {
                const int v = entre(30) - 5;
                const int s = entre(4);
                // Without an answer, only «different» holds.
                vrai = !q3 ? s == 1 : s == 0 ? *q3 == v : s == 1 ? *q3 != v : s == 2 ? *q3 > v : *q3 < v;
                const QString nombre = QString::number(v);
                return QStringLiteral("Q3%1%2").arg(QStringList{"=", "<>", ">", "<"}[s],
                                                    entre(4) == 0 ? cite(nombre) : nombre);
            }
            case 8: {
                // The empty text: the empty answer, whatever the question.
                const int n = 1 + entre(4);
                const bool vide = n == 1 ? q1 == 0 : n == 2 ? q2.empty() : n == 3 ? !q3 : q4.isEmpty();
                const int s = entre(3);
                vrai = s == 1 ? !vide : vide;
                return QStringLiteral("Q%1%2%3").arg(n).arg(
                    QStringList{"=", "<>", ";"}[s], entre(2) ? QStringLiteral("\"\"") : QStringLiteral("¤¤"));
            }
            case 9: {
                // Two text tests, both applied.
                const QString a =
                    q4.isEmpty() || entre(3) == 0 ? QStringLiteral("o") : q4.mid(entre(int(q4.size())), 1);
                const QString b = textes[entre(int(textes.size()))].left(1);
                const bool premier = entre(2) == 0;
                vrai = !q4.isEmpty() &&
                       (premier ? q4.contains(a) && !q4.contains(b) : !q4.contains(a) && q4.contains(b));
                return premier ? QStringLiteral("Q4:=%1!=%2").arg(cite(a), cite(b))
                               : QStringLiteral("Q4!=%1:=%2").arg(cite(a), cite(b));
            }
            default: {
                const QString texte = textes[entre(int(textes.size()))];
                const int s = entre(4);
                const QString partie = texte.left(1 + entre(int(texte.size())));
                // Against a text, an unanswered text holds nothing.
                vrai = !q4.isEmpty() && (s == 0   ? q4 == texte
                                         : s == 1 ? q4 != texte
                                         : s == 2 ? q4.contains(partie)
                                                  : !q4.contains(partie));
                return QStringLiteral("Q4%1%2").arg(QStringList{"=", "<>", ":=", "!="}[s],
                                                    cite(s < 2 ? texte : partie));
            }
            }
        };
        // A text of lines joined by connectors, NON applying to every later
        // line; -1 when it holds, 7 otherwise (z = 6).
        QStringList morceaux;
        qint32 attendu = -999;
        bool non = false;
        bool arrete = false;
        for (int i = 0, n = 1 + entre(3); i < n; ++i) {
            if (i > 0) {
                const bool ou = entre(2) == 0;
                morceaux << (ou ? QStringLiteral("OU") : QStringLiteral("ET"));
                if (!arrete && ou && attendu == -1)
                    arrete = true;
                if (!arrete && !ou && attendu > -1)
                    arrete = true;
            }
            if (entre(5) == 0) {
                non = true;
                morceaux << QStringLiteral("NON");
            }
            bool vrai = false;
            morceaux << ligne(vrai);
            if (!arrete)
                attendu = (vrai != non) ? -1 : 7;
        }
        const QString texte = morceaux.join(u' ');
        // The same text with one of its lines mistyped.
        static const char* const glissements[][2] = {
            {"Q1!=5", "opérateur « != » sans texte entre guillemets"},
            {"Q1=<5", "opérateur de comparaison « =< » inconnu"},
            {"Q3==5", "opérateur de comparaison « == » inconnu"},
            {"Q3=>5", "opérateur de comparaison « => » inconnu"},
            {"q1=2", "ligne « q1=2 » : le « Q » d'une ligne s'écrit en capitale"},
            {"Q99=1", "la question 99 n'existe pas"},
            {"Q3=abc", "ligne « Q3=abc » : valeur « abc » illisible"},
            {"Q4=Bonjour", "ligne « Q4=Bonjour » : texte entre guillemets attendu après le signe"},
            {"Q3>=4", "opérateur de comparaison « >= » inconnu"},
            {"Q3=", "ligne « Q3= » : valeur manquante après « = »"},
            {"Q2=OU(M1X)", "ligne « Q2=OU(M1X) » : liste de réponses illisible"},
            {"Q4<>¤Bon", "guillemet non fermé"},
        };
        const auto& g = glissements[entre(int(std::size(glissements)))];
        QStringList fautif = morceaux;
        qsizetype place = entre(int(fautif.size()));
        while (fautif[place] == QLatin1String("OU") || fautif[place] == QLatin1String("ET") ||
               fautif[place] == QLatin1String("NON"))
            place = (place + 1) % fautif.size();
        fautif[place] = QString::fromUtf8(g[0]);
        const QString texteFautif = fautif.join(u' ');

        SCOPED_TRACE(QStringLiteral("%1 | %2").arg(texte, texteFautif).toStdString());
        const QString refus = p.RefusConditionnel(texte);
        const qint32 lu = p.TraiteFormuleConditionnel(texte, 6);
        ++lignesLues;
        if (!refus.isEmpty() || lu != attendu)
            echecs << QStringLiteral("%1: %2 (%3), expected %4").arg(texte).arg(lu).arg(refus).arg(attendu);
        ++fautes;
        if (p.RefusConditionnel(texteFautif) != QString::fromUtf8(g[1]) ||
            p.TraiteFormuleConditionnel(texteFautif, 6) != -1 ||
            !CitationsAbsentes(p.RefusConditionnel(texteFautif), texteFautif).isEmpty())
            echecs << QStringLiteral("%1: %2, %3")
                          .arg(texteFautif, p.RefusConditionnel(texteFautif))
                          .arg(p.TraiteFormuleConditionnel(texteFautif, 6));
    }
    std::printf("condition texts: %d read, %d mistyped, %d wrong\n", lignesLues, fautes, int(echecs.size()));
    EXPECT_TRUE(echecs.isEmpty()) << echecs.mid(0, 10).join(u'\n').toStdString();
}

TEST(TvultarParamConditions, EveryOperatorTakesTheQuestionByItsScreenNumber)
{
    // Screen 2 is the numeric question (display position 3); display
    // position 2 is a text continuation whose comparisons would take texts.
    TvultarParam p;
    p.AjouteVraiChamps(Texte());
    p.AjouteVraiChamps(Texte(QStringLiteral("{LINK}")));
    p.AjouteVraiChamps(Quanti());
    p.SetUseLink(true);
    Q<TvultarQuanti>(p, 3).SetString(QStringLiteral("5"));

    const CasCondition cas[] = {{"Q2<9", -1}, {"Q2>3", -1}, {"Q2=5", -1}, {"Q2<>5", 7}, {"Q2<4", 7}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        EXPECT_EQ(p.TraiterLigneConditionnelle(QString::fromUtf8(c.texte), 7), c.attendu);
    }
}

TEST(TvultarParamConditions, TheLastScreenComparesTextsToo)
{
    TvultarParam p;
    p.AjouteVraiChamps(Quali(1, 3));
    p.AjouteVraiChamps(Texte());
    Q<TvultarTexte>(p, 2).SetString(QStringLiteral("Oui"));
    EXPECT_EQ(p.TraiterLigneConditionnelle(QStringLiteral("Q2=\"Oui\""), 7), -1);
    EXPECT_EQ(p.TraiterLigneConditionnelle(QStringLiteral("Q2<>\"Oui\""), 7), 7);
}

TEST(TvultarParamConditions, ErrorsGoToTheTraceFileWhenOneIsSet)
{
    QTemporaryDir dossier;
    const QString trace = dossier.filePath(QStringLiteral("conditions.txt"));
    TvultarParam p;
    Questions(p, 2);

    // Lines that cannot be read hold: the question they guard is asked.
    EXPECT_EQ(p.TraiterLigneConditionnelle(QStringLiteral("Qx=1"), 7), -1);
    EXPECT_FALSE(QFile::exists(trace));

    p.SetFichierTraceConditions(trace);
    EXPECT_EQ(p.TraiterLigneConditionnelle(QStringLiteral("(Qx=1)"), 7), -1);
    EXPECT_EQ(p.TraiterLigneConditionnelle(QStringLiteral("Q5=1"), 7), -1);
    QFile f(trace);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), QStringLiteral("Qx=1\nQ5=1\n"));
}

// The trace is the designer's help: whatever stands under its name (a link
// to another study's data file, a second name of it, a pipe, a folder) is
// neither written through nor waited on, and the route is the same.
TEST(TvultarParamConditions, TheTraceNeverWritesThroughWhatStandsUnderItsName)
{
    QTemporaryDir dossier;
    const QString autre = dossier.filePath(QStringLiteral("AUTRE.S001"));
    const QByteArray donnees = QByteArrayLiteral("les individus d'une autre étude\r\n");
    {
        QFile f(autre);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(donnees);
    }
    struct Cas
    {
        const char* nom;
        std::function<bool(const QString&)> fait;
    };
    const std::vector<Cas> cas = {
        {"lien", [&](const QString& c) { return FaitLienSymbolique(QStringLiteral("AUTRE.S001"), c); }},
        {"second nom", [&](const QString& c) { return FaitLienPhysique(autre, c); }},
        {"tube", [](const QString& c) { return FaitTube(c); }},
        {"dossier", [](const QString& c) { return QDir().mkpath(c); }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString trace = dossier.filePath(QString::fromUtf8(c.nom) + QStringLiteral(".txt"));
        ASSERT_TRUE(c.fait(trace));
        const QString avant = NatureNom(trace);
        const std::optional<QByteArray> issue = DansUnProcessus([&] {
            ScriptedMessageBoxes boites;
            TvultarParam p;
            Questions(p, 2);
            p.SetFichierTraceConditions(trace);
            return QByteArray::number(p.TraiterLigneConditionnelle(QStringLiteral("(Qx=1)"), 7));
        });
        ASSERT_TRUE(issue.has_value()) << "the trace waited past its bound";
        EXPECT_EQ(*issue, QByteArray("-1"));
        EXPECT_EQ(NatureNom(trace), avant);
        QFile f(autre);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), donnees);
    }
}

// A trace that cannot be written (whatever stands under its name, a
// read-only or a full disk) is said once, naming the file and why, never at
// each line; the route is the same.
TEST(TvultarParamConditions, ATraceThatCannotBeWrittenIsSaidOnceNotAtEachLine)
{
    // An earlier trace fills its last block of the full disk: a line added
    // needs room the disk has not.
    FormesHostiles formes(QStringLiteral("conditions.txt"), [](const QString& chemin) {
        QFile f(chemin);
        if (QFileInfo(chemin).isFile() && f.open(QIODevice::Append))
            f.write(QByteArray(4096 - f.size() % 4096, '#'));
    });
    formes.Verifie([](const QString& trace) -> QString {
        ScriptedMessageBoxes boites;
        TvultarParam p;
        Questions(p, 2);
        p.SetFichierTraceConditions(trace);
        QStringList routes;
        for (const char* ligne : {"(Qx=1)", "Q5=1", "(Qy=2)"})
            routes << QString::number(p.TraiterLigneConditionnelle(QString::fromLatin1(ligne), 7));
        if (routes != QStringList{QStringLiteral("-1"), QStringLiteral("-1"), QStringLiteral("-1")})
            return QStringLiteral("the route changed: ") + routes.join(u' ');
        if (boites.Log().size() > 1)
            return QStringLiteral("said %1 times").arg(boites.Log().size());
        return boites.Texts().join(u'\n');
    });
}

// ---- grid blocks ----------------------------------------------------------------------

TEST(TvultarParamRoutage, GridBlocks)
{
    TvultarParam p;
    Questions(p, 6);
    EXPECT_EQ(p.DebTableau(4), 1);
    EXPECT_EQ(p.QuestionAffichage(0)->TypeTableau, 1); // marked as a block start

    p.QuestionAffichage(0)->TypeTableau = 0;
    p.QuestionAffichage(1)->TypeTableau = 1;
    p.QuestionAffichage(3)->TypeTableau = 2;
    EXPECT_EQ(p.DebTableau(4), 2);
    EXPECT_EQ(p.DebTableau(2), 2);

    const bool dans[] = {false, true, true, false, false, false};
    for (int i = 1; i <= 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(p.DsTableau(i), dans[i - 1]);
    }
    EXPECT_TRUE(p.DsMemeTableau(2, 2));
    EXPECT_FALSE(p.DsMemeTableau(2, 3));
    EXPECT_TRUE(p.DsMemeTableau(2, -1));
    EXPECT_FALSE(p.DsMemeTableau(3, 1));

    EXPECT_EQ(p.FinTableau(2), 5);
    Q<TvultarQuali>(p, 2).ChemineQ.push_back({6, ' '});
    EXPECT_EQ(p.FinTableau(2), 6);

    // Without a block end the last question closes the block.
    p.QuestionAffichage(3)->TypeTableau = 0;
    EXPECT_EQ(p.FinTableau(3), 7);
    EXPECT_EQ(p.QuestionAffichage(5)->TypeTableau, 2);
}

// ---- rotation -------------------------------------------------------------------------

namespace {

std::unique_ptr<TStxGroupe> Bloc(qint32 qd, qint32 qf, bool melange)
{
    auto b = std::make_unique<TStxGroupe>();
    b->Qd = qd;
    b->Qf = qf;
    b->Melange = melange;
    return b;
}

} // namespace

TEST(TvultarParamRotation, OnlyTheQuestionsOfRotatedBlocksMove)
{
    TvultarParam p;
    Questions(p, 10);
    EXPECT_FALSE(p.MelangeQuestion());
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(p.QuestionAffichage(i), p.QuestionFichier(i));

    auto groupe = std::make_unique<TStxGroupe>();
    groupe->Liste = std::make_unique<TObjectList<TStxGroupe>>();
    groupe->Liste->Add(Bloc(3, 4, false));
    groupe->Liste->Add(Bloc(7, 9, true));
    p.Rotation.Add(std::move(groupe));
    for (int i = 0; i < 10; ++i)
        p.QuestionFichier(i)->TypeTableau = 1;

    bool blocsInverses = false;
    bool blocMelange = false;
    for (quint32 graine = 1; graine <= 12; ++graine) {
        SCOPED_TRACE(graine);
        SeededRandom generateur(graine);
        ScopedRandom seam(generateur);
        ASSERT_TRUE(p.MelangeQuestion());
        ASSERT_EQ(p.NbQuestionsAffichage(), 10);

        std::vector<int> ordre; // file numbers (1-based) by display position
        for (int i = 0; i < 10; ++i) {
            ordre.push_back(p.IndexOfQuestion(p.QuestionAffichage(i)));
            EXPECT_EQ(p.QuestionAffichage(i)->NumeroL2, i);
        }
        for (int fixe : {1, 2, 5, 6, 10})
            EXPECT_EQ(ordre[size_t(fixe - 1)], fixe);
        const std::vector<int> cases = {ordre[2], ordre[3], ordre[6], ordre[7], ordre[8]};
        // The first block keeps its order; the second is shuffled inside.
        const bool premierDabord = cases[0] == 3;
        blocsInverses |= !premierDabord;
        const std::vector<int> bloc1 =
            premierDabord ? std::vector<int>{cases[0], cases[1]} : std::vector<int>{cases[3], cases[4]};
        std::vector<int> bloc2 = premierDabord ? std::vector<int>{cases[2], cases[3], cases[4]}
                                               : std::vector<int>{cases[0], cases[1], cases[2]};
        EXPECT_EQ(bloc1, (std::vector<int>{3, 4}));
        blocMelange |= bloc2 != std::vector<int>{7, 8, 9};
        std::sort(bloc2.begin(), bloc2.end());
        EXPECT_EQ(bloc2, (std::vector<int>{7, 8, 9}));

        for (int i : {2, 3, 6, 7, 8}) {
            EXPECT_EQ(p.QuestionAffichage(i)->TypeTableau, 0);
            EXPECT_GE(p.QuestionAffichage(i)->NumGr, 1);
        }
        EXPECT_EQ(p.QuestionAffichage(0)->NumGr, -1);
    }
    EXPECT_TRUE(blocsInverses);
    EXPECT_TRUE(blocMelange);
}

TEST(TvultarParamRotation, AQuestionInTwoBlocksIsNeitherDoubledNorLost)
{
    TvultarParam p;
    Questions(p, 6);
    auto groupe = std::make_unique<TStxGroupe>();
    groupe->Liste = std::make_unique<TObjectList<TStxGroupe>>();
    groupe->Liste->Add(Bloc(2, 4, true));
    groupe->Liste->Add(Bloc(4, 5, true));
    groupe->Liste->Add(Bloc(9, 12, true)); // beyond the questionnaire
    p.Rotation.Add(std::move(groupe));
    SeededRandom generateur(5);
    ScopedRandom seam(generateur);
    ASSERT_TRUE(p.MelangeQuestion());
    std::vector<int> ordre;
    for (int i = 0; i < p.NbQuestionsAffichage(); ++i)
        ordre.push_back(p.IndexOfQuestion(p.QuestionAffichage(i)));
    std::sort(ordre.begin(), ordre.end());
    EXPECT_EQ(ordre, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}
