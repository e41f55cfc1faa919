// Title formulas run against an in-memory questionnaire: quotas, answer
// filters, automatic answers, text expressions and IF branches.
#include "base/textfunctions.h"
#include "entry/shell/calculformuletitre.h"
#include "entry/shell/formulestitre.h"
#include "platform/randomgenerator.h"
#include "questionnaire/questionnairememoire.h"
#include "support/citations.h"
#include "support/tirage.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using namespace memoire;

// Questions 1-4 closed (3 answers of R1..R4), 5-6 texts, 7 closed with two
// answers, 8 text: the current question is chosen per test.
struct BancFormule
{
    TvultarParam p;
    QStringList only{"ancien"}, exclu{"ancien"};
    bool affiche = true;
    bool continueNoSave = false;
    QList<bool> suivants; // Auto of each forward move
    qint32 precedents = 0;
    TContexteFormule c;

    BancFormule()
    {
        for (int i = 1; i <= 4; ++i)
            p.AjouteVraiChamps(Quali(3, 4));
        p.AjouteVraiChamps(Texte());
        p.AjouteVraiChamps(Texte());
        p.AjouteVraiChamps(Quali(2, 4));
        p.AjouteVraiChamps(Texte());
        p.CreerBuffer();
        c.Param = &p;
        c.RepOnly = &only;
        c.RepExclu = &exclu;
        c.Affiche = &affiche;
        c.ContinueNoSave = &continueNoSave;
        c.QuestSuiv = [this](bool a) { suivants.append(a); };
        c.QuestPrec = [this](bool) { ++precedents; };
    }
    void Courante(int n) { c.Courante = p.GetQuestion(n); }
    TvultarQuali& Ferme(int n) { return Q<TvultarQuali>(p, n); }
    TvultarTexte& Txt(int n) { return Q<TvultarTexte>(p, n); }
    QList<quint8> Codes(int n)
    {
        QList<quint8> codes;
        for (int i = 0; i < Ferme(n).LeNbRep; ++i)
            codes.append(Ferme(n).rep[size_t(i)]);
        return codes;
    }
};

} // namespace

TEST(FafpOnCalcule, QuotaAnswersByDirection)
{
    struct Cas
    {
        QString formule;
        bool avant;
        QList<quint8> codes;
        int suivants, precedents;
    };
    const Cas cas[] = {
        {"{QUOTA(0)}", true, {2}, 1, 0},   {"{QUOTA(0)}", false, {2}, 1, 0},
        {"{QUOTA(X)}", true, {4}, 0, 0}, // refused: nothing answered
        {"{QUOTA(5)}", true, {1}, 1, 0},   {"{quota( 5 ;1)}", true, {1}, 1, 0},
        {"{QUOTA(5)}", false, {4}, 0, 1}, // back: the answer is left alone
        {"{QUOTATB(5)}", true, {4}, 0, 0},
    };
    for (const Cas& k : cas) {
        BancFormule b;
        b.Courante(7);
        Donne(b.Ferme(7), {4});
        b.c.AvanceQ = k.avant;
        ExecuteFormuleTitre(b.c, k.formule);
        EXPECT_EQ(b.Codes(7), k.codes) << k.formule.toStdString();
        EXPECT_EQ(b.suivants.size(), k.suivants) << k.formule.toStdString();
        EXPECT_EQ(b.precedents, k.precedents) << k.formule.toStdString();
    }
}

TEST(FafpOnCalcule, OnlyAndExcludeListAnswersGivenElsewhere)
{
    struct Cas
    {
        QString formule;
        QStringList only, exclu;
        bool affiche;
    };
    const Cas cas[] = {
        {"{ONLY(Q3,Q5);FAUX)}", {"R2", "R4", "libre"}, {}, true},
        {"{ONLY(Q3,Q5))}", {"R2", "R4", "libre"}, {}, false},
        {"{EXCLUDE(Q2:Q4)}", {}, {"R1", "R2", "R4", "R3"}, false},
        {"{EXCLUDE(Q2,Q99)}", {}, {"R1"}, false}, // no such question: nothing
    };
    for (const Cas& k : cas) {
        BancFormule b;
        b.Courante(1);
        Donne(b.Ferme(2), {1});
        Donne(b.Ferme(3), {2, 4});
        Donne(b.Ferme(4), {3});
        b.Txt(5).SetString("libre");
        ExecuteFormuleTitre(b.c, k.formule);
        EXPECT_EQ(b.only, k.only) << k.formule.toStdString();
        EXPECT_EQ(b.exclu, k.exclu) << k.formule.toStdString();
        EXPECT_EQ(b.affiche, k.affiche) << k.formule.toStdString();
    }
}

TEST(FafpOnCalcule, ConcOnTextJoinsValuesAndLiterals)
{
    struct Cas
    {
        QString formule, avant, apres;
        int suivants;
    };
    const Cas cas[] = {
        {"{CONC(V5,\" \",V6)}", "", "Jean Dupont", 1},
        {"{CONC(V5,\" \",V6);STOP}", "", "Jean Dupont", 0},
        {"{CONC(V5,\" \",V6);IF_NULL}", "gardé", "gardé", 1},
        {"{CONC(V5,\" \",V6);IF_NULL}", "", "Jean Dupont", 1},
        {"{CONC(V5,V99)}", "", "Jean", 1}, // no such question: empty
    };
    for (const Cas& k : cas) {
        BancFormule b;
        b.Courante(8);
        b.Txt(5).SetString("Jean");
        b.Txt(6).SetString("Dupont");
        b.Txt(8).SetString(k.avant);
        ExecuteFormuleTitre(b.c, k.formule);
        EXPECT_EQ(b.Txt(8).GetAsString(), k.apres) << k.formule.toStdString();
        EXPECT_EQ(b.suivants.size(), k.suivants) << k.formule.toStdString();
        EXPECT_EQ(b.continueNoSave, k.suivants > 0) << k.formule.toStdString();
    }
}

TEST(FafpOnCalcule, ConcOfClosedAnswersStopsWhenTheQuestionIsFull)
{
    BancFormule b;
    Donne(b.Ferme(1), {3, 1, 4});
    b.Courante(7); // takes two answers
    ExecuteFormuleTitre(b.c, "{CONC(Q1)}");
    EXPECT_EQ(b.Codes(7), (QList<quint8>{3, 1}));
    EXPECT_EQ(b.suivants, QList<bool>{true});
    EXPECT_TRUE(b.continueNoSave);

    BancFormule trois;
    Donne(trois.Ferme(1), {3, 1, 4});
    trois.Courante(2);
    ExecuteFormuleTitre(trois.c, "{CONC(Q1;STOP)}");
    EXPECT_EQ(trois.Codes(2), (QList<quint8>{3, 1, 4}));
    EXPECT_TRUE(trois.suivants.isEmpty());
}

TEST(FafpOnCalcule, TextExpressionAnswersTheTextQuestion)
{
    BancFormule b;
    b.Courante(8);
    b.Txt(5).SetString("Paris");
    b.Txt(6).SetString("Bordeaux");
    ExecuteFormuleTitre(b.c, "{GAUCHE(V5, 2) & \"-\" & DROITE(V6,3)}");
    EXPECT_EQ(b.Txt(8).GetAsString(), "Pa-aux");
    EXPECT_TRUE(b.Txt(8).Repondu);
    EXPECT_EQ(b.suivants, QList<bool>{false});

    BancFormule arriere;
    arriere.Courante(8);
    arriere.c.EnAvant = false;
    ExecuteFormuleTitre(arriere.c, "{GAUCHE(V5,2)}");
    EXPECT_TRUE(arriere.suivants.isEmpty());
    EXPECT_EQ(arriere.precedents, 1);
}

TEST(FafpOnCalcule, IfRunsTheBranchItsConditionChooses)
{
    struct Cas
    {
        QString formule;
        QList<quint8> q4;
        QString q5;
        QList<quint8> codes;
    };
    // Branches hold no ")": the text is cut at its first one.
    const Cas cas[] = {
        {"{IF(Q4A2;{QUOTA(0;{QUOTA(5)}", {1, 2}, "", {2}},
        {"{IF(Q4A2;{QUOTA(0;{QUOTA(5)}", {1}, "", {1}},
        {"{IF(Q5<3;{QUOTA(0;{QUOTA(5)}", {}, "2", {2}},
        {"{IF(Q5<3;{QUOTA(0;{QUOTA(5)}", {}, "30", {1}}, // compared as texts
        {"{IF(Q5<3;{QUOTA(0;{QUOTA(5)}", {}, "10", {2}},
    };
    for (const Cas& k : cas) {
        BancFormule b;
        Donne(b.Ferme(4), {});
        for (quint8 c : k.q4)
            b.Ferme(4).rep[size_t(b.Ferme(4).LeNbRep++)] = c;
        b.Txt(5).SetString(k.q5);
        b.Courante(7);
        ExecuteFormuleTitre(b.c, k.formule);
        EXPECT_EQ(b.Codes(7), k.codes) << k.formule.toStdString() << " " << k.q5.toStdString();
    }
}

TEST(ExecuteFormuleTitre, OnlyTitlesOpeningWithABraceRun)
{
    BancFormule b;
    b.Courante(7);
    ExecuteFormuleTitre(b.c, "Question {QUOTA(0)}");
    ExecuteFormuleTitre(b.c, "");
    EXPECT_EQ(b.only, QStringList{"ancien"});
    b.Courante(8);
    ExecuteFormuleTitre(b.c, "{@DECOMPTE(30,2,OUI)}"); // not a text expression
    EXPECT_TRUE(b.Txt(8).GetAsString().isEmpty());
    EXPECT_TRUE(b.suivants.isEmpty());
}

TEST(FafpOnCalcule, ConcGathersUnmatchedLabelsOncePerSourceQuestion)
{
    BancFormule b;
    b.Ferme(1).FReponses.Add("Chat");
    b.Ferme(3).FReponses.Add("Chien");
    Donne(b.Ferme(1), {2, 5});
    Donne(b.Ferme(3), {5});
    b.Ferme(2).Enrichie = true;
    b.Courante(2);
    ExecuteFormuleTitre(b.c, "{CONC(Q1,Q3)}");
    EXPECT_EQ(b.Ferme(2).regroupe, 15);
    const QString valeur = b.Ferme(2).GetAsString();
    EXPECT_EQ(valeur.count("CHAT"), 1) << valeur.toStdString();
    EXPECT_EQ(valeur.count("CHIEN"), 1) << valeur.toStdString();
}

TEST(FafpOnCalcule, AleaDrawsEachListedQuestionAtMostOnce)
{
    SeededRandom graine(7);
    ScopedRandom seam(graine);
    struct Cas
    {
        QString formule;
        QStringList possibles; // the draw is one of these
        int suivants;
    };
    const Cas cas[] = {
        {"{ALEA(V5,V6;5)}", {"JeanDupont", "DupontJean"}, 1},
        {"{ALEA(V5,V6,VX;2;\"/\")}", {"Jean/Dupont", "Dupont/Jean"}, 1},
        {"{ALEA(V5,V6;1;STOP)}", {"Jean", "Dupont"}, 0}, // the entry stays
        {"{ALEA(V5,V6;0;\"/\")}", {""}, 1},
    };
    for (const Cas& k : cas) {
        BancFormule b;
        b.Courante(8);
        b.Txt(5).SetString("Jean");
        b.Txt(6).SetString("Dupont");
        ExecuteFormuleTitre(b.c, k.formule);
        const QString valeur = b.Txt(8).GetAsString();
        EXPECT_TRUE(k.possibles.contains(valeur))
            << k.formule.toStdString() << " -> " << valeur.toStdString();
        EXPECT_EQ(b.suivants.size(), k.suivants) << k.formule.toStdString();
    }
}

TEST(FafpOnCalcule, AleaOnAClosedQuestionGivesDrawnLabelsItKnows)
{
    SeededRandom graine(3);
    ScopedRandom seam(graine);
    BancFormule b;
    Donne(b.Ferme(1), {1, 3});
    Donne(b.Ferme(2), {4});
    b.Courante(3); // three answers
    ExecuteFormuleTitre(b.c, "{ALEA(V1,V2;9)}");
    QList<quint8> codes = b.Codes(3);
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(codes, (QList<quint8>{1, 3, 4})); // capped at the three labels gathered
    EXPECT_EQ(b.suivants, QList<bool>{true});
}

// An IF of a title compares a question's text with a value: a quoted value
// as written, case and blanks kept, whatever words or signs it holds; an
// unquoted value, read once the formula is folded to capitals without
// blanks, with the answer folded alike. The current closed question (3)
// answers 2 when the condition holds (QUOTA(0)), 1 when not (QUOTA(5)).
TEST(TraitementIF, ValuesQuotedOrNotComparedWithTheAnswerText)
{
    struct Cas
    {
        const char* condition;
        const char* reponse; // question 5's text
        int code;            // 0: refused, nothing answered
        const char* refus;
    };
    const Cas cas[] = {
        {"Q5=\"NORD\"", "NORD", 2, ""},
        {"Q5=\"NORD\"", "SUD", 1, ""},
        {"Q5=\"NORD\"", "nord", 1, ""},
        {"Q5<>\"NORD\"", "NORD", 1, ""},
        {"Q5=\"Nord Est\"", "Nord Est", 2, ""},
        {"Q5=\"Nord Est\"", "NordEst", 1, ""},
        {"Q5=\"OR AND NOT\"", "OR AND NOT", 2, ""},
        {"Q5=\"a;b)\"", "a;b)", 2, ""},
        {"Q5=¤x\"y¤", "x\"y", 2, ""},
        {"Q5=\"@DECOMPTE(1;2)\"", "@DECOMPTE(1;2)", 2, ""},
        {"Q5=\"QUOTATB\"", "QUOTATB", 2, ""},
        {"Q5=\"NORD\" OR Q5=\"SUD\"", "SUD", 2, ""},
        {"Q5=\"NORD\" AND Q1A2", "NORD", 1, ""},
        {"Q7=\"/ R2 /\"", "", 2, ""},
        {"Q5=Paris", "Paris", 2, ""},
        {"Q5=PARIS", "Paris", 2, ""},
        {"Q5=paris", "PARIS", 2, ""},
        {"Q5=Saint Malo", "Saint-Malo", 1, ""},
        {"Q5=Saint Malo", "saint malo", 2, ""},
        {"Q5=été", "Été", 1, ""}, // a capital keeps its accent in the folded form
        {"Q5=Paris", "Lyon", 1, ""},
        {"Q5<M", "Lyon", 2, ""},
        {"Q5=NORD", "NORD", 0,
         "« OR » de « NORD » est lu comme un opérateur : écrire la valeur entre guillemets"},
        {"Q5=NOTAIRE", "NOTAIRE", 0,
         "« NOT » de « NOTAIRE » est lu comme un opérateur : écrire la valeur entre guillemets"},
        {"Q5=\"NORD", "NORD", 0, "guillemet non fermé"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.condition) + " / " + c.reponse);
        BancFormule b;
        b.Courante(3);
        b.Txt(5).SetString(QString::fromUtf8(c.reponse));
        Donne(b.Ferme(7), {2});
        const QString titre =
            QStringLiteral("{IF(%1;{QUOTA(0;{QUOTA(5)}").arg(QString::fromUtf8(c.condition));
        EXPECT_EQ(RefusFormuleTitre(titre, b.p).toStdString(), c.refus);
        ExecuteFormuleTitre(b.c, titre);
        EXPECT_EQ(b.Codes(3), c.code ? QList<quint8>{quint8(c.code)} : QList<quint8>{});
    }
}

// IF conditions of titles drawn over a text answer (question 5, sometimes
// empty) and a closed one (question 1): comparisons of question 5 with
// values quoted with double quotes or "¤" holding blanks, case, signs,
// separators and the title's own keywords (OR, AND, NOT, IF(, QUOTA,
// @DECOMPTE, EXCLUDE, CONC), or unquoted values of letters and digits, with
// every sign the condition knows; answer codes (Q1Ak); joined by AND and OR.
// Each is judged by the text's own reading: a quoted value against the
// answer as typed, code unit by code unit; an unquoted one folded to
// capitals without accents and blanks, as the answer then; AND binds before
// OR. The current closed question (3) answers 2 when the condition holds, 1
// when not. An unquoted value holding OR, AND or NOT is refused, naming the
// word, and answers nothing.
TEST(TraitementIF, DrawnConditionsReadByTheirText)
{
    const quint64 graine = tirage::Graine(20261220u);
    const int tours = tirage::Tours(400);
    tirage::Annonce(graine, tours);
    std::mt19937 gen(tirage::Germe32(graine));
    auto entre = [&gen](int n) { return int(gen() % quint32(n)); };
    auto parmi = [&entre](const QStringList& l) { return l[entre(int(l.size()))]; };
    const QStringList cites = {"NORD",      "Nord Est", "OR AND NOT",  "a;b)",     "x\"y", "@DECOMPTE(1;2)",
                               "IF(Q1A1;x", "QUOTA(0)", "EXCLUDE(Q1)", "CONC(V1)", "été",  "<>=",
                               "12",        "",         "Paris",       "SUD"};
    const QStringList libres = {"PARIS", "paris", "Sud", "12", "x1", "Lyon", "SAINTMALO", "Saint Malo"};
    const QStringList fautes = {"NORD", "nord", "NOTAIRE", "Andorre", "FORT", "BANDE"};
    const QStringList signes = {"=", "<>", "<", ">", "<=", ">=", "=<", "=>"};
    const auto compare = [](const QString& a, const QString& op, const QString& b) {
        const int c = QString::compare(a, b, Qt::CaseSensitive);
        if (op == QLatin1String("="))
            return c == 0;
        if (op == QLatin1String("<>"))
            return c != 0;
        if (op == QLatin1String("<"))
            return c < 0;
        if (op == QLatin1String(">"))
            return c > 0;
        if (op == QLatin1String("<=") || op == QLatin1String("=<"))
            return c <= 0;
        return c >= 0;
    };
    const auto plie = [](const QString& t) { return MajusculeSansAccent(SupprimeBlancs(t)); };
    int lues = 0, refusees = 0;
    QStringList echecs;
    for (int t = 0; t < tours; ++t) {
        const QString reponse = entre(5) == 0 ? QString() : parmi(cites + libres);
        const int code = 1 + entre(4);
        bool faute = false;
        QString mot;
        // Leaves joined by AND and OR: the truth of each AND group, then OR.
        QStringList morceaux;
        bool vrai = false, groupe = true;
        for (int i = 0, n = 1 + entre(3); i < n; ++i) {
            if (i > 0) {
                const bool ou = entre(2) == 0;
                morceaux << (ou ? QStringLiteral(" OR ") : QStringLiteral(" AND "));
                if (ou) {
                    vrai = vrai || groupe;
                    groupe = true;
                }
            }
            bool feuille = false;
            if (entre(5) == 0) {
                const int k = 1 + entre(4);
                feuille = k == code;
                morceaux << QStringLiteral("Q1A%1").arg(k);
            } else {
                const QString op = parmi(signes);
                switch (entre(6)) {
                case 0: {
                    const QString valeur = parmi(libres);
                    feuille = compare(plie(reponse), op, plie(valeur));
                    morceaux << QStringLiteral("Q5%1%2").arg(op, valeur);
                    break;
                }
                case 1:
                    if (!faute) {
                        faute = true;
                        mot = parmi(fautes);
                        morceaux << QStringLiteral("Q5%1%2").arg(op, mot);
                        break;
                    }
                    [[fallthrough]];
                default: {
                    const QString valeur = parmi(cites);
                    const QChar g = valeur.contains(u'"') || entre(4) == 0 ? QChar(0x00A4) : QChar(u'"');
                    feuille = compare(reponse, op, valeur);
                    morceaux << QStringLiteral("Q5%1%2%3%2").arg(op, g, valeur);
                    break;
                }
                }
            }
            groupe = groupe && feuille;
        }
        vrai = vrai || groupe;
        const QString condition = morceaux.join(QString());
        const QString titre = QStringLiteral("{IF(%1;{QUOTA(0;{QUOTA(5)}").arg(condition);

        BancFormule b;
        b.Courante(3);
        b.Txt(5).SetString(reponse);
        Donne(b.Ferme(1), {quint8(code)});
        const QString refus = RefusFormuleTitre(titre, b.p);
        ExecuteFormuleTitre(b.c, titre);
        const QList<quint8> codes = b.Codes(3);
        if (faute) {
            ++refusees;
            if (!refus.contains(QStringLiteral("« %1 »").arg(mot)) || !codes.isEmpty() ||
                !CitationsAbsentes(refus, titre).isEmpty())
                echecs << QStringLiteral("%1 [%2]: refused \"%3\", answered %4")
                              .arg(titre, reponse, refus)
                              .arg(codes.isEmpty() ? 0 : codes.front());
            continue;
        }
        ++lues;
        if (!refus.isEmpty() || codes != QList<quint8>{quint8(vrai ? 2 : 1)})
            echecs << QStringLiteral("%1 [%2, Q1 %3]: \"%4\", answered %5, expected %6")
                          .arg(titre, reponse)
                          .arg(code)
                          .arg(refus)
                          .arg(codes.isEmpty() ? 0 : codes.front())
                          .arg(vrai ? 2 : 1);
    }
    std::printf("title conditions: %d read, %d refused, %d wrong\n", lues, refusees, int(echecs.size()));
    EXPECT_TRUE(echecs.isEmpty()) << echecs.mid(0, 10).join(u'\n').toStdString();
}
