// The route of the answers as they stand: after going back and choosing
// another route, an answer of the route left behind steers no conditional
// line, feeds no formula and reaches no record, and comes back when the
// respondent goes back to its route.
#include "questionnairememoire.h"

#include "platform/tmemorystream.h"
#include "questionnaire/tstxconditionnel.h"
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultardate.h"
#include "questionnaire/tvultarheure.h"

#include <gtest/gtest.h>

using namespace memoire;

namespace {

// Q1 closed, its third answer jumping to Q3 over the number Q2; Q3 closed;
// Q4 a number asked only when the line `formule` holds ("R4;<formule>;4;");
// Q5 a number.
struct Detour
{
    TvultarParam p;
    TvultarQuali* q1 = nullptr;

    explicit Detour(const QString& formule)
    {
        auto premiere = Quali(1, 3);
        premiere->LeNbDeRep = 3;
        premiere->ChemineR.resize(3);
        premiere->ChemineR[2].push_back(Tchemine{3, ' '});
        q1 = premiere.get();
        p.AjouteVraiChamps(std::move(premiere));
        p.AjouteVraiChamps(Quanti());
        p.AjouteVraiChamps(Quali(1, 2));
        p.AjouteVraiChamps(Quanti());
        p.AjouteVraiChamps(Quanti());
        auto ligne = std::make_unique<TStxConditionnel>();
        ligne->Formule = formule;
        ligne->Suite = 4;
        p.QuestionFichier(3)->AjouteStx(0, std::move(ligne));
        p.CreerBuffer();
    }
};

} // namespace

TEST(RouteDesReponses, AConditionalLineReadsAQuestionLeftByADetourAsNotConcerned)
{
    // Q1 = 1, Q2 = v, Q3 = 1; back to Q1, which keeps the route through Q2
    // or leaves it (answer 3). A question off the route reads as not
    // concerned: "=" fails, "<>" holds on a number.
    struct Cas
    {
        const char* formule;
        const char* q2;
        quint8 q1;
        qint32 apresQ3;
    };
    const Cas cas[] = {
        {"Q2=7", "7", 1, 4},  {"Q2=7", "7", 3, 5},  {"Q2=7", "0", 1, 5},  {"Q2=7", "0", 3, 5},
        {"Q2<>0", "7", 1, 4}, {"Q2<>0", "7", 3, 4}, {"Q2<>0", "0", 1, 5}, {"Q2<>0", "0", 3, 4},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(QStringLiteral("R4;%1;4; Q2=%2, Q1 finally %3")
                         .arg(QString::fromLatin1(c.formule), QString::fromLatin1(c.q2))
                         .arg(c.q1)
                         .toStdString());
        Detour d(QString::fromLatin1(c.formule));
        Donne(*d.q1, {1});
        d.p.AppliqueRoute();
        ASSERT_EQ(d.p.QSuivante(1), 2);
        d.p.GetQuestion(2)->SetString(QString::fromLatin1(c.q2));
        Donne(Q<TvultarQuali>(d.p, 3), {1});
        d.p.AppliqueRoute();

        // The detour: back to Q1, another answer or the same.
        Donne(*d.q1, {c.q1});
        d.p.AppliqueRoute();
        const bool q2SurRoute = c.q1 != 3;
        EXPECT_EQ(d.p.QSuivante(1), q2SurRoute ? 2 : 3);
        EXPECT_EQ(d.p.QSuivante(3), c.apresQ3);
        EXPECT_EQ(d.p.GetQuestion(2)->Nc(), !q2SurRoute);
        EXPECT_EQ(d.p.GetQuestion(2)->GetAsreal(), q2SurRoute ? QString::fromLatin1(c.q2).toDouble() : 0.0);
        EXPECT_EQ(d.p.HorsRoute(2), !q2SurRoute);

        // The end of the respondent walks the same route.
        std::vector<qint32> attendue{1};
        if (q2SurRoute)
            attendue.push_back(2);
        attendue.push_back(3);
        if (c.apresQ3 == 4)
            attendue.push_back(4);
        attendue.push_back(5);
        std::vector<qint32> route = d.p.AppliqueRoute({}, true);
        std::erase_if(route, [](qint32 q) { return q > 5; }); // past the end
        EXPECT_EQ(route, attendue);
        EXPECT_EQ(d.p.GetQuestion(4)->Nc(), c.apresQ3 != 4);
        EXPECT_EQ(d.p.GetQuestion(5)->GetNSP(), true);

        // Back on the route through Q2: its answer was kept.
        Donne(*d.q1, {1});
        d.p.AppliqueRoute();
        EXPECT_EQ(d.p.GetQuestion(2)->GetAsreal(), QString::fromLatin1(c.q2).toDouble());
        EXPECT_FALSE(d.p.GetQuestion(2)->Nc());
    }
}

TEST(RouteDesReponses, AFormulaReadsAnAnswerSetAsideAsNotConcerned)
{
    // Q3 computed as V2 x 2 + 1 once Q1 has left Q2's route.
    Detour d(QStringLiteral("Q1=1"));
    auto calcul = New<TvultarCalcul>();
    calcul->FTitre.Add(QStringLiteral("Calcul"));
    calcul->SetFormule(QStringLiteral("V2*2+1"));
    d.p.AjouteVraiChamps(std::move(calcul));
    d.p.CreerBuffer();
    Donne(*d.q1, {1});
    d.p.GetQuestion(2)->SetString(QStringLiteral("8"));
    d.p.Calcul(6);
    ASSERT_DOUBLE_EQ(d.p.GetQuestion(6)->GetAsreal(), 17.0);
    Donne(*d.q1, {3});
    d.p.AppliqueRoute();
    d.p.Calcul(6);
    EXPECT_DOUBLE_EQ(d.p.GetQuestion(6)->GetAsreal(), 1.0);
}

TEST(RouteDesReponses, EveryKindComesBackWhole)
{
    // A question of each kind off the route, then on it again: the answer
    // given back is the one set aside, and meanwhile the record holds a
    // cell as blank as a question never answered.
    TvultarParam p;
    auto premiere = Quali(1, 2);
    premiere->LeNbDeRep = 2;
    premiere->ChemineR.resize(2);
    premiere->ChemineR[1].push_back(Tchemine{9, ' '});
    TvultarQuali& q1 = *premiere;
    p.AjouteVraiChamps(std::move(premiere));
    auto unique = Quali(1, 3);
    unique->FReponses.Put(2, QStringLiteral("r1")); // the same label twice, in another case
    p.AjouteVraiChamps(std::move(unique));
    p.AjouteVraiChamps(Quali(3, 4));
    p.AjouteVraiChamps(Quanti());
    p.AjouteVraiChamps(Texte());
    p.AjouteVraiChamps(New<TvultarDate>());
    p.AjouteVraiChamps(New<TvultarHeure>());
    auto calcul = New<TvultarCalcul>();
    calcul->SetFormule(QStringLiteral("V4+1"));
    p.AjouteVraiChamps(std::move(calcul));
    p.AjouteVraiChamps(Quanti());
    for (qint32 k = 1; k <= p.NBChamps(); ++k)
        p.GetQuestion(k)->FTitre.Add(QStringLiteral("Q%1").arg(k));
    p.SetVersion(TvultarParam::VersionCourante);
    p.CreerBuffer();

    Donne(q1, {1});
    Donne(Q<TvultarQuali>(p, 2), {3});
    Donne(Q<TvultarQuali>(p, 3), {2, 4});
    p.GetQuestion(4)->SetString(QStringLiteral("12"));
    p.GetQuestion(5)->SetString(QStringLiteral("Brest"));
    QString date = QStringLiteral("14/03/2026"), heure = QStringLiteral("09:30:15");
    p.GetQuestion(6)->MetReponse(date);
    p.GetQuestion(7)->MetReponse(heure);
    p.Calcul(8);
    QStringList avant;
    for (qint32 k = 2; k <= 8; ++k)
        avant << p.GetQuestion(k)->GetAsString();
    ASSERT_EQ(avant.at(6).trimmed(), QStringLiteral("13,00"));

    Donne(q1, {2});
    EXPECT_EQ(p.AppliqueRoute(), (std::vector<qint32>{1, 9, 10}));
    for (qint32 k = 2; k <= 8; ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(p.GetQuestion(k)->Nc());
        EXPECT_TRUE(p.GetQuestion(k)->GetAsString().isEmpty());
    }
    // The record written meanwhile holds them not concerned (a computed
    // question's cell says so with status 0).
    TMemoryStream fiche;
    p.SaveRecordToStream(fiche);
    {
        // Each cell's status byte, where the layout puts the cell.
        QStringList statuts;
        const QByteArray octets(static_cast<const char*>(fiche.Memory()), fiche.Size());
        const qint64 debut = TvultarParam::DebutCellulesFlux(octets.constData(), octets.size());
        for (qint32 k = 1; k <= p.NBChamps(); ++k)
            statuts << QString::number(quint8(octets.at(debut + p.GetQuestion(k)->PosQuestion())));
        EXPECT_EQ(statuts.join(u' '), QStringLiteral("2 255 255 255 255 255 255 0 0"));
    }
    Donne(q1, {1});
    p.AppliqueRoute();
    QStringList apres;
    for (qint32 k = 2; k <= 8; ++k)
        apres << p.GetQuestion(k)->GetAsString();
    EXPECT_EQ(apres, avant);
    EXPECT_EQ(Q<TvultarQuali>(p, 2).rep[0], 3);
}

TEST(RouteDesReponses, AnAnswerGivenWhileSetAsideWinsAndResetsDropWhatWasKept)
{
    Detour d(QStringLiteral("Q1=1"));
    Donne(*d.q1, {1});
    d.p.GetQuestion(2)->SetString(QStringLiteral("7"));
    Donne(*d.q1, {3});
    d.p.AppliqueRoute();
    ASSERT_TRUE(d.p.GetQuestion(2)->Nc());
    // Typed there anyway (a jump outside the route): that answer is the one
    // kept now.
    d.p.GetQuestion(2)->SetString(QStringLiteral("9"));
    d.p.AppliqueRoute();
    EXPECT_TRUE(d.p.GetQuestion(2)->Nc());
    Donne(*d.q1, {1});
    d.p.AppliqueRoute();
    EXPECT_EQ(d.p.GetQuestion(2)->GetAsreal(), 9.0);

    // A new respondent starts with nothing set aside.
    Donne(*d.q1, {3});
    d.p.AppliqueRoute();
    d.p.RAZTotal();
    EXPECT_TRUE(d.p.RouteEnVigueur().empty());
    Donne(*d.q1, {1});
    d.p.AppliqueRoute();
    EXPECT_TRUE(d.p.GetQuestion(2)->GetAsString().isEmpty());
}

namespace {

// Q1 closed (answer 2 jumps to Q3, over Q2); Q2 a single closed answer of
// four labels; Q3 a number.
struct DetourFerme
{
    TvultarParam p;

    explicit DetourFerme(quint8 version)
    {
        auto premiere = Quali(1, 2);
        premiere->LeNbDeRep = 2;
        premiere->ChemineR.resize(2);
        premiere->ChemineR[1].push_back(Tchemine{3, ' '});
        p.AjouteVraiChamps(std::move(premiere));
        auto seconde = Quali(1, 4);
        seconde->LeNbDeRep = 4;
        p.AjouteVraiChamps(std::move(seconde));
        p.AjouteVraiChamps(Quanti());
        p.SetVersion(version);
        p.CreerBuffer();
    }
    TvultarQuali& Q1() { return Q<TvultarQuali>(p, 1); }
    TvultarQuali& Q2() { return Q<TvultarQuali>(p, 2); }
    // Q2's cell as the record writes it.
    QByteArray Cellule()
    {
        TMemoryStream s;
        p.SaveRecordToStream(s);
        const QByteArray octets = s.Data();
        const qint64 debut = TvultarParam::DebutCellulesFlux(octets.constData(), octets.size());
        return octets.mid(debut + Q2().PosQuestion(), Q2().GetTailleQuestion());
    }
};

} // namespace

TEST(RouteDesReponses, ASingleAnswerComesBackWithTheCodeGivenHoweverItWasGiven)
{
    // Q2 answered 3 by each road a closed answer comes by; Q1 then jumps
    // over it and comes back: the answer given back is code 3, not the
    // status byte a click or another program's record leaves at 1.
    enum class Road { Touche, Clic, CelluleStatut1 };
    const std::pair<Road, const char*> roads[] = {
        {Road::Touche, "typed"}, {Road::Clic, "clicked"}, {Road::CelluleStatut1, "read, status byte 1"}};
    for (const auto& [road, nom] : roads) {
        SCOPED_TRACE(nom);
        DetourFerme d(23);
        Donne(d.Q1(), {1});
        switch (road) {
        case Road::Touche:
            d.Q2().SetEditText(QStringLiteral("3"));
            break;
        case Road::Clic:
            ASSERT_TRUE(d.Q2().AjouterRep(3));
            ASSERT_EQ(d.Q2().TypeRep, 1);
            break;
        case Road::CelluleStatut1: {
            // Status 1, one code, code 3, no extension.
            TMemoryStream cellule(QByteArray::fromHex("01" "01000000" "03" "00000000"));
            d.Q2().LoadRecordStream(cellule);
            ASSERT_EQ(d.Q2().TypeRep, 1);
            break;
        }
        }
        ASSERT_EQ(d.Q2().GetAsString(), QStringLiteral("R3"));
        d.p.AppliqueRoute();
        Donne(d.Q1(), {2});
        d.p.AppliqueRoute();
        ASSERT_TRUE(d.Q2().Nc());
        Donne(d.Q1(), {1});
        d.p.AppliqueRoute();
        EXPECT_EQ(d.Q2().rep[0], 3);
        EXPECT_EQ(d.Q2().GetAsString(), QStringLiteral("R3"));
        EXPECT_EQ(d.Cellule().toHex(), QByteArrayLiteral("03010000000300000000"));
    }
}

namespace {

// B asked only while the computed C is not 1, C computed from B: Q1 closed,
// Q2 = B a number with the line "Q3<>1", Q3 = C = V2, Q4 a number.
struct RouteSansFin
{
    TvultarParam p;

    RouteSansFin()
    {
        p.AjouteVraiChamps(Quali(1, 2));
        p.AjouteVraiChamps(Quanti());
        auto calcul = New<TvultarCalcul>();
        calcul->FTitre.Add(QStringLiteral("C"));
        calcul->SetFormule(QStringLiteral("V2"));
        p.AjouteVraiChamps(std::move(calcul));
        p.AjouteVraiChamps(Quanti());
        auto ligne = std::make_unique<TStxConditionnel>();
        ligne->Formule = QStringLiteral("Q3<>1");
        ligne->Suite = 2;
        p.QuestionFichier(1)->AjouteStx(0, std::move(ligne));
        p.CreerBuffer();
    }
    // The end of a respondent: computed questions computed as the walk
    // reaches them.
    std::vector<qint32> Termine()
    {
        return p.AppliqueRoute(
            [this](qint32 q) {
                if (dynamic_cast<TvultarCalcul*>(p.GetQuestion(q)) != nullptr)
                    p.Calcul(q);
            },
            true);
    }
    QString Etat()
    {
        QStringList l;
        for (qint32 k = 1; k <= p.NBChamps(); ++k)
            l << (p.GetQuestion(k)->Nc() ? QStringLiteral("nc") : p.GetQuestion(k)->GetAsString().trimmed());
        return l.join(u'|');
    }
};

} // namespace

TEST(RouteDesReponses, ARouteThatNeverSettlesKeepsItsAnswersAndNamesThemWhateverCameBefore)
{
    // The same answers reached by three histories: B typed and the end at
    // once, B set aside first by a walk that computes nothing, and C
    // computed before the end. Each end gives one record and names B.
    std::vector<QString> etats;
    for (int histoire = 0; histoire < 3; ++histoire) {
        SCOPED_TRACE(histoire);
        RouteSansFin r;
        Donne(Q<TvultarQuali>(r.p, 1), {1});
        r.p.GetQuestion(2)->SetString(QStringLiteral("1"));
        r.p.GetQuestion(4)->SetString(QStringLiteral("5"));
        if (histoire >= 1)
            r.p.Calcul(3);
        if (histoire == 2)
            r.p.AppliqueRoute();
        r.Termine();
        EXPECT_EQ(r.p.QuestionsInstables(), std::vector<qint32>{2});
        EXPECT_FALSE(r.p.GetQuestion(2)->Nc());
        EXPECT_EQ(r.p.GetQuestion(2)->GetAsreal(), 1.0);
        etats.push_back(r.Etat());
    }
    EXPECT_EQ(etats[1], etats[0]);
    EXPECT_EQ(etats[2], etats[0]);

    // A design that settles names nothing.
    RouteSansFin r;
    Donne(Q<TvultarQuali>(r.p, 1), {1});
    r.p.GetQuestion(2)->SetString(QStringLiteral("7"));
    r.Termine();
    EXPECT_TRUE(r.p.QuestionsInstables().empty());
    EXPECT_EQ(r.Etat(), QStringLiteral("R1|7,00|7,00|"));
}


TEST(RouteDesReponses, AQuestionOnTheRouteLeftEmptyEndsNotAnsweredWhateverItsFlagsSaid)
{
    // The flags an empty question can carry when its respondent ends: none,
    // not answered, not concerned (a reset, Escape in a list), or both (not
    // concerned marked over a "not answered", which keeps it). On the route
    // it is stored not answered; off it, not concerned.
    struct Cas
    {
        const char* nom;
        bool nsp;
        bool nc;
    };
    const Cas cas[] = {
        {"aucun", false, false},
        {"non répondu", true, false},
        {"non concerné", false, true},
        {"non concerné marqué sur non répondu", true, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Detour d(QStringLiteral("Q1=3"));
        Donne(*d.q1, {3}); // over Q2, Q4 asked
        for (qint32 k : {2, 3, 4, 5}) {
            TVultarQuestion* q = d.p.GetQuestion(k);
            q->SetNSP(c.nsp);
            if (c.nc)
                q->Setnc(true);
        }
        d.p.AppliqueRoute({}, true);
        for (qint32 k : {2, 3, 4, 5}) {
            SCOPED_TRACE(k);
            const bool surRoute = k != 2;
            EXPECT_EQ(d.p.GetQuestion(k)->Nc(), !surRoute);
            if (surRoute) {
                EXPECT_TRUE(d.p.GetQuestion(k)->GetNSP());
            }
        }
    }
}
