// Question lists and text expressions of title formulas.
#include "entry/shell/calculformuletitre.h"
#include "entry/shell/formulestitre.h"
#include "platform/tdatetime.h"
#include "questionnaire/questionnairememoire.h"
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultardate.h"
#include "support/citations.h"

#include <gtest/gtest.h>

TEST(ListeQuestionsFormule, ReadsItemsRangesAndLeftOutNumbers)
{
    struct Cas
    {
        QString texte;
        QList<qint32> liste;
    };
    const Cas cas[] = {
        {"Q2:Q4,Q6)", {2, 3, 4, 6}},       {"Q2-Q5", {5}}, {"Q4:Q2;", {2, 3, 4}},
        {"Q1,Q3:Q7;", {1, 3, 4, 5, 6, 7}}, {"V12", {12}},  {"", {}},
    };
    for (const Cas& c : cas) {
        QList<qint32> liste{99};
        ListeQuestionsFormule(c.texte, liste);
        EXPECT_EQ(liste, c.liste) << c.texte.toStdString();
    }
}

TEST(FLeftRightStxt, CutsAndJoinsTextValues)
{
    const TValeurQuestion valeur = [](qint32 n) {
        switch (n) {
        case 3:
            return QStringLiteral("Paris");
        case 4:
            return QStringLiteral("Bordeaux");
        default:
            return QString(); // no such question
        }
    };
    struct Cas
    {
        QString formule, attendu;
    };
    const Cas cas[] = {
        {"GAUCHE(V3,2)&\"-\"&DROITE(V4,3)", "Pa-aux"},
        {"STXT(V4,2,3)", "ord"},
        {"V3", "Paris"},
        {"V9", ""}, // a question that does not exist is empty
        {"\"abc\"", "abc"},
        {"texte", "texte"},
        {"GAUCHE(VX,2)", "GAUCHE(VX,2)"},
        {"droite(vx,2)", "DROITE(VX,2)"},
        {"GAUCHE(V3,Y)", "GAUCHE(V3,Y)"},
        {"GAUCHE(V3,20)", "Paris"},
        {"V3&\" \"&V4", "Paris Bordeaux"},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(FLeftRightStxt(c.formule, valeur), c.attendu) << c.formule.toStdString();
}

TEST(EvalueAtomeSI, AnswerCodesAndComparisonsOfQuestions)
{
    using namespace memoire;
    TvultarParam p;
    p.AjouteVraiChamps(Quali(3, 4));
    auto t = Texte();
    TvultarTexte& texte = *t;
    p.AjouteVraiChamps(std::move(t));
    p.CreerBuffer();
    auto& q1 = Q<TvultarQuali>(p, 1);
    Donne(q1, {3, 2});
    q1.rep[2] = 4; // left over from an answer taken back
    texte.SetString(QStringLiteral("abc"));

    struct Cas
    {
        QString feuille;
        bool attendu;
    };
    const Cas cas[] = {
        {"Q1A2", true},
        {"q1 a3", true},
        {"Q1A1", false},
        {"Q1A4", false}, // only the answers given
                         // count
        {"Q2A1", false}, // not a closed question
        {"Q9A1", false},
        {"QXA1", false},
        {"Q2=abc", true},
        {"Q2 <> abc", false},
        {"Q2<abd", true},
        {"Q2=>abc", true},
        {"Q2=<abb", false},
        // Unquoted, the value is read folded and so is the answer; quoted,
        // both as written.
        {"Q2=ABC", true},
        {"Q2=\"ABC\"", false},
        {"Q2=\"abc\"", true},
        {"Q2<>\"abc\"", false},
        {"Q9=", false},
        {"Q9<>x", true}, // a question that does not exist is empty
        {"Q2=!abc", false},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(EvalueAtomeSI(c.feuille, p), c.attendu) << c.feuille.toStdString();
}

// A date and a computed value compared in a title's IF read the texts every
// formula reads: the date in the formulas' presentation whatever code its
// screen left it with (0, the long date, as a file gives it), the computed
// value without the blanks of its format.
TEST(EvalueAtomeSI, DatesAndComputedValuesAsFormulasReadThem)
{
    using namespace memoire;
    TvultarParam p;
    auto d = New<TvultarDate>();
    TvultarDate& date = *d;
    date.fMin = 19000101;
    date.fMax = 21001231;
    p.AjouteVraiChamps(std::move(d));
    auto c = New<TvultarCalcul>();
    TvultarCalcul& calcul = *c;
    p.AjouteVraiChamps(std::move(c));
    p.CreerBuffer();
    date.SetDate(DateToDouble(QDate(1905, 1, 1)));
    calcul.SetString(QStringLiteral("10"));
    for (qint32 code : {0, 5, 18}) {
        SCOPED_TRACE(code);
        date.regroupe = code;
        EXPECT_TRUE(EvalueAtomeSI(QStringLiteral("Q1=\"01/01/1905\""), p));
        EXPECT_TRUE(EvalueAtomeSI(QStringLiteral("Q1=01/01/1905"), p));
        EXPECT_EQ(date.regroupe, code);
    }
    EXPECT_TRUE(EvalueAtomeSI(QStringLiteral("Q2=\"10,00\""), p));
    EXPECT_FALSE(EvalueAtomeSI(QStringLiteral("Q2=\"   10,00\""), p));
}

TEST(Eval, ComparesTextsByCharacterCode)
{
    EXPECT_TRUE(Eval("10", "<", "9"));
    EXPECT_TRUE(Eval("b", ">=", "a"));
    EXPECT_FALSE(Eval("a", "=>", "b"));
    EXPECT_FALSE(Eval("a", "==", "a"));
}

TEST(PresenceDansListe, ComparesNormalForms)
{
    const QStringList liste{"Oui", "non merci", "été"};
    EXPECT_EQ(PresenceDansListe("NONMERCI", liste), 1);
    EXPECT_EQ(PresenceDansListe(" oui ", liste), 0);
    EXPECT_EQ(PresenceDansListe("ETE", liste), 2);
    EXPECT_EQ(PresenceDansListe("peut-être", liste), -1);
}

TEST(BrancheIF, ConditionsOverAnswersAndValues)
{
    using namespace memoire;
    TvultarParam p;
    p.AjouteVraiChamps(Quali(2, 3));
    auto t = Texte();
    TvultarTexte& texte = *t;
    p.AjouteVraiChamps(std::move(t));
    p.CreerBuffer();
    Donne(Q<TvultarQuali>(p, 1), {2});
    texte.SetString(QStringLiteral("2"));
    struct Cas
    {
        QString texte, branche;
    };
    const Cas cas[] = {
        {"IF(Q1A2 AND Q2<3;{oui};{non})", "{oui}"},
        {"IF(Q1A1 AND Q2<3;{oui};{non})", "{non}"},
        {"IF(Q1A1 OR Q2=2;{oui};{non})", "{oui}"},
        {"IF(Q2<10;{oui};{non})", "{non}"}, // "2" sorts after "10"
        {"IF(Q1A1;{a};{b;c})", "{b;c}"},
        {"IF(Q1A2;{a(x)};{b})", "{a(x"}, // cut at the first ")"
    };
    for (const Cas& c : cas)
        EXPECT_EQ(BrancheIF(c.texte, p), c.branche) << c.texte.toStdString();
}

// Title formulas that would answer, filter or pass a question on a reading
// nobody meant are refused with their reason and do nothing; the others run
// as they always did. Quoted texts are text to the reader of titles too.
TEST(RefusFormuleTitre, SlipsAreRefusedAndDoNothing)
{
    TvultarParam p;
    for (int i = 1; i <= 4; ++i)
        p.AjouteVraiChamps(memoire::Quali(1, 4));
    p.AjouteVraiChamps(memoire::Texte());
    p.CreerBuffer();
    struct Cas
    {
        const char* titre;
        const char* raison;
    };
    const Cas cas[] = {
        {"Quel âge avez-vous ?", ""},
        {"{QUOTA(5)}", ""},
        {"{IF(Q4A2;{QUOTA(0;{QUOTA(5)}", ""},
        {"{IF(Q5<3;{QUOTA(0;{QUOTA(5)}", ""},
        {"{IF(Q1A2 AND Q2<=3;{ONLY(Q1)};)}", ""},
        {"{IF(Q5=\"a;b\";{QUOTA(1)};{QUOTA(0)})}", ""},
        {"{CONC(V5,\"}{\",V5)}", ""},
        {"{EXCLUDE(Q2:Q4)}", ""},
        {"{@DECOMPTE(30;2;OUI)}", ""},
        {"{QUOTA(X)}", "« QUOTA » attend un nombre entier, pas « X »"},
        {"{QUOTA()}", "« QUOTA » attend un nombre entier, pas «  »"},
        {"{IF(Q1B2;{QUOTA(1)}", "condition « Q1B2 » illisible"},
        {"{IF(Q9A1;{QUOTA(1)}", "la question 9 n'existe pas"},
        {"{IF(Q5==3;{QUOTA(1)}", "opérateur de comparaison « == » inconnu"},
        {"{IF(Q5<<3;{QUOTA(1)}", "opérateur de comparaison « << » inconnu"},
        {"{IF(;{QUOTA(1)}", "condition vide"},
        {"{CONC(V5,\"a)}", "guillemet non fermé"},
        // Reasons quote the formula as written.
        {"{quota( x )}", "« quota » attend un nombre entier, pas « x »"},
        {"{IF(q1 b2;{QUOTA(1)}", "condition « q1 b2 » illisible"},
        {"{IF(Q5=nord;{QUOTA(1)}",
         "« or » de « nord » est lu comme un opérateur : écrire la valeur entre guillemets"},
        {"{IF(Q5=\"nord\";{QUOTA(1)}", ""},
        {"{IF(Q5=ANDORRE OR Q1A1;{QUOTA(1)}",
         "« AND » de « ANDORRE » est lu comme un opérateur : écrire la valeur entre guillemets"},
        {"{IF(Q1A1 AND Q5=x;{QUOTA(1)}", ""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.titre);
        EXPECT_EQ(RefusFormuleTitre(QString::fromUtf8(c.titre), p), QString::fromUtf8(c.raison));
        EXPECT_TRUE(CitationsAbsentes(QString::fromUtf8(c.raison), QString::fromUtf8(c.titre)).isEmpty());
    }

    // A refused formula answers nothing and moves nowhere.
    QStringList only, exclu;
    bool affiche = false, continueNoSave = false;
    int mouvements = 0;
    TContexteFormule contexte;
    contexte.Param = &p;
    contexte.Courante = p.GetQuestion(1);
    contexte.RepOnly = &only;
    contexte.RepExclu = &exclu;
    contexte.Affiche = &affiche;
    contexte.ContinueNoSave = &continueNoSave;
    contexte.QuestSuiv = [&mouvements](bool) { ++mouvements; };
    contexte.QuestPrec = [&mouvements](bool) { ++mouvements; };
    for (const char* titre : {"{QUOTA(X)}", "{IF(Q9A1;{QUOTA(1)}", "{IF(Q1B2;{ONLY(Q2)};{ONLY(Q3)})}"}) {
        ExecuteFormuleTitre(contexte, QString::fromUtf8(titre));
        EXPECT_EQ(dynamic_cast<TvultarQuali&>(*p.GetQuestion(1)).LeNbRep, 0) << titre;
        EXPECT_TRUE(only.isEmpty()) << titre;
    }
    EXPECT_EQ(mouvements, 0);
    ExecuteFormuleTitre(contexte, QStringLiteral("{QUOTA(0)}"));
    EXPECT_EQ(mouvements, 1);
}
