#include "questionnaire/tarbre.h"

#include "platform/exception.h"
#include "questionnaire/formulafunctions.h"
#include "questionnaire/tarbre32dir.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultartexte.h"
#include "questionnaire/valeurmanquante.h"

#include <cmath>
#include <gtest/gtest.h>
#include <QHash>
#include <QStringList>

namespace {

const double VM = ValeurManquante();

// Leaf evaluator of the tests: variables from a table, quoted texts give -1
// (so that comparisons between them are text comparisons), anything else 0.
// Every leaf it receives is recorded.
struct Feuilles
{
    QHash<QString, double> valeurs;
    QStringList recues;
    QList<TObject*> qui;

    TOnCalcule Evaluateur()
    {
        return [this](TObject* q, const QString& reste, double& valeur) {
            recues << reste;
            qui << q;
            if (reste.startsWith(QLatin1Char('"')))
                valeur = -1;
            else
                valeur = valeurs.value(reste, 0);
        };
    }
};

// For the questionnaire-bound tree: a plain function, so its table is global.
QHash<QString, double> gVariables;
TvultarParam* gQuestionnaireRecu = nullptr;

void FeuilleQuestionnaire(TvultarParam* questionnaire, const QString& reste, double& valeur)
{
    gQuestionnaireRecu = questionnaire;
    valeur = gVariables.value(reste, 0);
}

long double Calcule(const QString& formule, Feuilles& feuilles)
{
    TArbre arbre;
    arbre.SetOnCalcule(feuilles.Evaluateur());
    arbre.Init(formule);
    return arbre.Calcule();
}

TEST(TArbre, EvaluatesFormulas)
{
    Feuilles feuilles;
    feuilles.valeurs = {{QStringLiteral("V1"), VM},
                        {QStringLiteral("V2"), 7},
                        {QStringLiteral("V3"), 1},
                        {QStringLiteral("V4"), 2}};
    struct Cas
    {
        const char* formule;
        long double attendu;
    };
    const Cas cas[] = {
        {"2+3*4", 14},
        {"2^3^2", 64}, // every operator splits at its last occurrence
        {"10-4-3", 3},
        {"-5", -5},
        {"(2+3)*4", 20},
        {" ( (2+3) ) ", 5},
        {"V1+V2", 7}, // a missing operand counts as 0
        {"V2/V1", VM},
        {"2*V4^2", 8},
        // A sign right after an operator belongs to its operand.
        {"2^-1", 0.5},
        {"V2*-1", -7},
        {"6/-2", -3},
        {"V2--1", 8},
        {"V2-+1", 6},
        {"2*-3-4", -10},
        {"2 * - V4", -4},
        {"4^0.5", 2},
        {"2^0", 1},
        {"0^3", 0},
        {"2^-1+0.5^(0-1)", 2.5}, // 0.5 + 2
        {"(0-8)^0.5", VM},       // no real root
        {"10^5000", VM},         // beyond every real type
        {"PI", std::numbers::pi_v<long double>},
        {"pi*2", 2 * std::numbers::pi_v<long double>},
        {"", 0},
        {"1,5*2", 3},
        // A signed exponent belongs to its number.
        {"1E-3*1000", 1},
        {"1,5E+2-50", 100},
        {"2e-1^2", 0.04},
        {"-1E-2", -0.01},
        {"SI(1=1;5;6)*2", 10},
        {"IF(2<1;5;6)", 6},
        {"@si(V3=1;V2;0)", 7},
        {"SI(1=2;1;SI(2=2;7;8))+1", 8},
        {"SI(V3=1;V2+V3;0)*2", 16}, // the branch keeps its precedence
        {"2*(SI(1=1;5;6))", 10},
        {"MOD(7;3)", 1},
        {"@MOD(-7;3)", -1},
        {"DIV(-7;2)", -3},
        {"DIV(7;2)*2", 6},
        {"MOD(7.5;5)", 3}, // 7.5 rounds to 8 (ties to even)
        {"MOD(6.5;4)", 2}, // 6.5 rounds to 6
        {"MOD(7;0)", VM},
        {"MOD(7;0.4)", VM}, // divisor rounds to 0
        {"MOD(V1;3)", VM},
        {"MOD(1e30;7)", VM},
        {"SQRT(-1)", VM},
        {"SQRT(16)", 4},
        {"SQR(V4+1)", 9},
        {"ABS(0-3)", 3},
        {"LOG(1000)", 3},
        {"LN(0)", VM},
        {"EXP(0)", 1},
        {"COS(0)+SIN(0)+TAN(0)", 1},
        {"ABS(V1)", VM},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.formule);
        const long double valeur = Calcule(QString::fromUtf8(c.formule), feuilles);
        EXPECT_NEAR(static_cast<double>(valeur), static_cast<double>(c.attendu), 1e-12);
    }
}

TEST(TArbre, HandsUnknownLeavesToTheEvaluator)
{
    Feuilles feuilles;
    // A plain tree's leaves are its evaluator's business, words the
    // formula library does not know («Q3M2») and MOD without its ";"
    // included.
    feuilles.valeurs = {{QStringLiteral("SOMME(V1;V2)"), 3},
                        {QStringLiteral("MOD(7)"), 4},
                        {QStringLiteral("V12"), 5},
                        {QStringLiteral("Q3M2"), 0}};
    TArbre arbre;
    arbre.SetOnCalcule(feuilles.Evaluateur());
    arbre.Init(QStringLiteral(" SOMME(V1;V2) * V12 + MOD(7) + Q3M2 "));
    EXPECT_EQ(arbre.Calcule(), 19);
    EXPECT_EQ(feuilles.recues, (QStringList{QStringLiteral("SOMME(V1;V2)"), QStringLiteral("V12"),
                                            QStringLiteral("MOD(7)"), QStringLiteral("Q3M2")}));
    // Without a `Qui`, each leaf node passes itself.
    EXPECT_EQ(feuilles.qui[0], arbre.ArgG()->ArgG()->ArgG());

    TObject hote;
    feuilles.qui.clear();
    TArbre feuille;
    feuille.SetOnCalcule(feuilles.Evaluateur());
    feuille.Qui = &hote;
    feuille.Init(QStringLiteral("V12"));
    EXPECT_EQ(feuille.Calcule(), 5);
    EXPECT_EQ(feuilles.qui.value(0), &hote);
}

TEST(TArbre, KeepsQuotedLiteralsWhole)
{
    Feuilles feuilles;
    TArbre arbre;
    arbre.SetOnCalcule(feuilles.Evaluateur());
    EXPECT_TRUE(arbre.Teste(QStringLiteral("\"a+b\"=\"a+b\"")));
    EXPECT_EQ(feuilles.recues, (QStringList{QStringLiteral("\"a+b\""), QStringLiteral("\"a+b\"")}));
}

TEST(TArbre, DecidesConditionalsOnceAtInit)
{
    Feuilles feuilles;
    feuilles.valeurs[QStringLiteral("V1")] = 1;
    TArbre arbre;
    arbre.SetOnCalcule(feuilles.Evaluateur());
    arbre.Init(QStringLiteral("SI(V1=1;10;20)"));
    EXPECT_EQ(arbre.Reste, QStringLiteral("10"));
    feuilles.valeurs[QStringLiteral("V1")] = 2;
    EXPECT_EQ(arbre.Calcule(), 10);
}

TEST(TArbre, FlagsDivisionByZero)
{
    gVariables.clear();
    EXPECT_EQ(EvaluateFormula(QStringLiteral("0/0"), nullptr, FeuilleQuestionnaire), VM);
    EXPECT_EQ(EvaluateFormula(QStringLiteral("(0/0)+1"), nullptr, FeuilleQuestionnaire), 1);
    EXPECT_EQ(EvaluateFormula(QStringLiteral("(1/0)+1"), nullptr, FeuilleQuestionnaire), 1);

    // Children keep CalculAZero on: 0/0 is 0 below the root, still flagged.
    TArbre32Dir arbre(nullptr, FeuilleQuestionnaire);
    arbre.CalculAZero = false;
    arbre.Init(QStringLiteral("(0/0)+1"));
    EXPECT_EQ(arbre.Calcule(), 1);
    EXPECT_TRUE(arbre.EnErreur());
    EXPECT_EQ(arbre.NumErreur(), 1);
    ASSERT_NE(arbre.ArgG(), nullptr);
    EXPECT_TRUE(arbre.ArgG()->EnErreur());
    EXPECT_FALSE(arbre.ArgD()->EnErreur());

    // The error is cleared by the next evaluation, and taken from the right
    // operand when the left one is sound.
    arbre.Init(QStringLiteral("2*(5/0)"));
    EXPECT_EQ(arbre.Calcule(), 0); // missing operand counts as 0
    EXPECT_TRUE(arbre.EnErreur());
    arbre.Init(QStringLiteral("2*5"));
    EXPECT_EQ(arbre.Calcule(), 10);
    EXPECT_FALSE(arbre.EnErreur());
}

TEST(TArbre, BindsLeavesToTheQuestionnaire)
{
    gVariables = {{QStringLiteral("V1"), 2.5}};
    // A questionnaire whose question 1 exists, as the tree checks before it
    // reads a leaf; its values come from the table.
    TvultarParam questionnaire;
    questionnaire.AjouteVraiChamps(New<TvultarQuanti>());
    EXPECT_EQ(EvaluateFormula(QStringLiteral("V1*2"), &questionnaire, FeuilleQuestionnaire), 5);
    EXPECT_EQ(gQuestionnaireRecu, &questionnaire);
    EXPECT_EQ(EvaluateFormula(QStringLiteral("1e300*1e300"), nullptr, FeuilleQuestionnaire), VM);
}

TEST(TArbre, RequiresALeafEvaluator)
{
    TArbre arbre;
    arbre.Init(QStringLiteral("1+1"));
    try {
        arbre.Calcule();
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("On calcule obligatoire"));
    }
    // Conditions are evaluated while parsing, so SI needs it at Init.
    EXPECT_THROW(arbre.Init(QStringLiteral("SI(1=1;2;3)")), Exception);
    EXPECT_THROW(EvaluateFormula(QStringLiteral("2"), nullptr, nullptr), Exception);
}

TEST(TArbre, RejectsFormulasTooDeepToEvaluate)
{
    Feuilles feuilles;
    auto somme = [](int termes) {
        QString texte = QStringLiteral("1");
        for (int i = 1; i < termes; ++i)
            texte += QStringLiteral("+1");
        return texte;
    };
    EXPECT_EQ(Calcule(somme(900), feuilles), 900);
    EXPECT_THROW(Calcule(somme(1500), feuilles), Exception);
    EXPECT_THROW(Calcule(somme(20000), feuilles), Exception);
    EXPECT_THROW(Calcule(QStringLiteral("ABS(").repeated(1200) + QStringLiteral("1") +
                             QString(QLatin1Char(')')).repeated(1200),
                         feuilles),
                 Exception);
}

TEST(TArbre, TestsConditions)
{
    Feuilles feuilles;
    feuilles.valeurs = {{QStringLiteral("V1"), 1}, {QStringLiteral("V2"), 5}};
    struct Cas
    {
        const char* condition;
        bool attendu;
    };
    const Cas cas[] = {
        {"ET(1=1;OU(2=3;4>=4))", true},
        {"@AND(1=1;2=3)", false},
        {"or(2=3;V2>4)", true},
        {"OU(2=3;3=4)", false},
        {"NON(1=1)", false},
        {"@NOT(1=2)", true},
        {"NON(ET(V1=1;V2=5))", false},
        {"1", true},
        {"2", false},
        {"V1", true},
        {"V1=", true}, // an empty right side is 1
        {"1<>2", true},
        {"2<=2", true},
        {"3>=4", false},
        {"V2>4", true},
        {"V2<4", false},
        {"V1+V2=6", true},
        {"(V1=1)", true},
        {"\"abc\"=\"abc\"", true}, // both sides -1: compared as texts
        {"\"abc\"<\"abd\"", true},
        {"\"abc\"=\"ABC\"", false},
    };
    TArbre arbre;
    arbre.SetOnCalcule(feuilles.Evaluateur());
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.condition);
        EXPECT_EQ(arbre.Teste(QString::fromUtf8(c.condition)), c.attendu);
    }
}

// The slips data entry used to read as some value nobody meant («1=>1»
// false, «V1<V2<V3» as V1<V2, «ET()» true, a stray parenthesis dropped) are
// refused whole with the words the page gives the designer, whatever branch
// the answers would take, in a condition and in a computed formula alike;
// the formulas around them still read.
TEST(TArbre, RefusesSlipsWholeWithTheirReason)
{
    struct Cas
    {
        const char* formule;
        bool condition;
        const char* raison; // empty: read
    };
    const Cas cas[] = {
        {"1=>1", true, "opérateur de comparaison « => » inconnu"},
        {"V1==1", true, "opérateur de comparaison « == » inconnu"},
        {"V1!=5", true, "opérateur de comparaison « != » inconnu"},
        {"SI(V1 !=1;2;3)", false, "opérateur de comparaison « != » inconnu"},
        {"V1<V2<3", true, "comparaisons enchaînées"},
        {"ET()", true, "argument vide dans « ET »"},
        {"ou(V1=1;;V2=5)", true, "argument vide dans « ou »"},
        {"NON()", true, "condition vide"},
        {"=5", true, "comparaison sans membre gauche"},
        {"ET(V1=1)+1", true, "texte après « ET...) »"},
        {"V1>0)", true, "parenthèses non appariées"},
        {"(V1>0", true, "parenthèses non appariées"},
        {"2+3)", false, "parenthèses non appariées"},
        {"*V1=1", true, "« * » sans membre gauche"},
        {"SI(V1=1;2)", false, "« SI » attend trois arguments"},
        {"SI(V1=1;2;3;4)", false, "« SI » attend trois arguments"},
        {"SI(V1=1;;3)", false, "argument vide dans « SI »"},
        {"ASI(V1=1;2;3)", false, "mot inconnu avant « SI( »"},
        // Looked at whatever the answers: the branch or argument not taken
        // counts as much as the one taken.
        {"SI(V1=1;2;SI(V2=<1;3;4))", false, "opérateur de comparaison « =< » inconnu"},
        {"ET(V1=2;V2<1<2)", true, "comparaisons enchaînées"},
        {"OU(V1=1;V2>)", true, nullptr},
        {"SI(V1=1;2;3)*2", false, nullptr},
        {"ET(V1=1;NON(V2=4))", true, nullptr},
        {"V1=", true, nullptr},
        {"-V1", false, nullptr},
        // Data entry reads a list once the branch is in place: a branch that
        // reads as other items than the conditional's place (a range, two
        // questions side by side, a range in a branch of a branch) makes
        // the items depend on the answers; one that stays in its item
        // («25/V3», «ABS(V2)») does not.
        {"SOMME(25/SI(V1=1;V3;0))", false, nullptr},
        {"SOMME(SI(V1=1;ABS(V2);0);V2)", false, nullptr},
        {"MAX(SI(V1=1;V1:V3;0);2)", false, "condition dans la liste de « MAX »"},
        {"SOMME(V1 SI(V2=1;V3;4))", false, "condition dans la liste de « SOMME »"},
        {"SOMME(SI(V1=1;SI(V2=1;V1:V2;1);2))", false, "condition dans la liste de « SOMME »"},
        {"SOMME(SI(V1=1;SI(V2=1;V1;ABS(V2));2);V1)", false, nullptr},
        {"SOMME(SI(V1=1;V1;V2);3*SI(V2=1;V1*2;4);(2+SI(V1=1;V2;3)))", false, nullptr},
        // Infix ET is no keyword: 1 and ET side by side.
        {"V1 = 1 ET 2", true, "opérateur manquant entre « 1 » et « ET »"},
        {"MOD(7)", false, "« MOD » attend deux arguments"},
        // An operator on the last character, which the tree never cuts at.
        {"V1+", false, "« + » sans membre droit"},
        {"V1*", false, "« * » sans membre droit"},
        {"V1^", false, "« ^ » sans membre droit"},
        {"V1+>0", true, "« + » sans membre droit"},
        {"(V1-)*2", false, "« - » sans membre droit"},
        {"ABS(V1/)", false, "« / » sans membre droit"},
        // Empty items of a list, which the list's reading drops or counts as 0.
        {"SOMME(V1;;V3)", false, "argument vide dans « SOMME »"},
        {"moyenne(V1;;V3)", false, "argument vide dans « moyenne »"},
        {"SOMME()", false, "argument vide dans « SOMME »"},
        {"MAX(V1,,V2)", false, "argument vide dans « MAX »"},
        {"MIN(V1;)", false, "argument vide dans « MIN »"},
        // Words the language does not know, read as 0 or dropped.
        {"ETT(V1>0;V2>0)", true, "fonction « ETT » inconnue"},
        {"ABSS(V1)>0", true, "fonction « ABSS » inconnue"},
        {"@SUPERIEUR(V1;V2)", false, "fonction « @SUPERIEUR » inconnue"},
        {"V1 V2>0", true, "opérateur manquant entre « V1 » et « V2 »"},
        {"(V1)(V2)", false, "opérateur manquant entre « (V1) » et « (V2) »"},
        {"2 SI(V1=1;2;3)", false, "opérateur manquant entre « 2 » et « SI(V1=1;2;3) »"},
        {"X", false, "mot inconnu « X »"},
        {"V", false, "mot inconnu « V »"},
        {"V1a", false, "mot inconnu « V1a »"},
        {"V1&V2", false, "caractère « & » inattendu"},
        {"V1;V2", false, "« ; » hors d'une liste d'arguments"},
        {"2,5E", false, "nombre « 2,5E » illisible"},
        {"2,5E-", false, "« - » sans membre droit"},
        {"2,5E-2", false, nullptr}, // a signed exponent
        {"SOMME", false, "« SOMME » sans argument"},
        {"INT(5)", false, "« INT » lit une question, pas « 5 »"},
        // Keywords written with a capital accent, which the key keeps.
        {"ÉT(V1>0;V2>0)", true, "mot-clé « ÉT » écrit avec une capitale accentuée"},
        {"NÓN(V1=1)", true, "mot-clé « NÓN » écrit avec une capitale accentuée"},
        {"SÎ(V1=1;2;3)", false, "mot-clé « SÎ » écrit avec une capitale accentuée"},
        {"RÉPONDU(V1)", false, "mot-clé « RÉPONDU » écrit avec une capitale accentuée"},
        // Small accented letters are folded: these are keywords.
        {"sômme(V1;V2)", false, nullptr},
        {"répondu(V1)=1", true, nullptr},
        // A comparison where a value is read gives its left side's value.
        {"V1=2", false, "comparaison hors d'une condition"},
        {"SOMME(V1>0;V2)", false, "comparaison hors d'une condition"},
        {"SI(V1=1;V2>0;0)", false, "comparaison hors d'une condition"},
        // Quoted texts: one not closed, one counted as a number.
        {"V5=\"abc", true, "guillemet non fermé"},
        {"V1+\"abc\"", false, "texte \"abc\" à la place d'un nombre"},
        {"\"abc\"", true, "texte \"abc\" à la place d'un nombre"},
        // What stands between quotes is text, never a sign, a separator, a
        // parenthesis or a keyword.
        {"\"a<b\"=\"a\"", true, nullptr},
        {"SI(V1=\"A=B\";1;0)", false, nullptr},
        {"SI(V1=\"ok)\";1;0)", false, nullptr},
        {"SI(V1=\"a;b\";1;0)", false, nullptr},
        {"ET(V1=\"a;b\";V2>0)", true, nullptr},
        {"SI(V1=\"si(oui;non)\";1;0)", false, nullptr},
        {"V1=¤a\"b¤", true, nullptr},
        // A word alone compared with a text is a word of the language.
        {"V=\"abc\"", true, "mot inconnu « V »"},
        {"\"abc\"<>X", true, "mot inconnu « X »"},
        {"V1=\"a¤b\"", true, nullptr},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.formule);
        const QString formule = QString::fromUtf8(c.formule);
        const QString raison = c.raison ? QString::fromUtf8(c.raison) : QString();
        EXPECT_EQ(RefusLecture(formule, c.condition, {}), raison);
        TArbre32Dir arbre(nullptr, FormulaFunctions);
        try {
            if (c.condition)
                arbre.Teste(formule);
            else {
                arbre.Init(formule);
                arbre.Calcule();
            }
            EXPECT_TRUE(raison.isEmpty());
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), raison);
        }
    }
}

// A tree bound to a questionnaire refuses a question the questionnaire does
// not have, in a branch not taken too; a tree without one cannot tell.
TEST(TArbre, RefusesQuestionsThatDoNotExist)
{
    TvultarParam p;
    TArbre32Dir arbre(&p, FeuilleQuestionnaire);
    gVariables = {{QStringLiteral("V1"), 1}};
    EXPECT_EQ(
        RefusLecture(QStringLiteral("SI(V1=1;2;V9)"), false, [](qint32 n, bool) { return n >= 1 && n <= 3; }),
        MessageQuestionInexistante(9));
    EXPECT_EQ(RefusLecture(QStringLiteral("REPONDU(V0)=1"), true, [](qint32 n, bool) { return n >= 1; }),
              MessageQuestionInexistante(0));
    EXPECT_EQ(RefusLecture(QStringLiteral("SOMME(V1;V2*V4)>1"), true, [](qint32 n, bool) { return n <= 3; }),
              MessageQuestionInexistante(4));
    // "V" without a number, and VRAIE, would be -1: words the language does
    // not know. VRAI is a keyword, worth 1.
    EXPECT_EQ(RefusLecture(QStringLiteral("ET(VRAI;V=1)"), true, [](qint32, bool) { return false; }),
              QStringLiteral("mot inconnu « V »"));
    EXPECT_EQ(RefusLecture(QStringLiteral("ET(VRAIE;V1=1)"), true, [](qint32, bool) { return true; }),
              QStringLiteral("mot inconnu « VRAIE »"));
    try {
        arbre.Teste(QStringLiteral("V1=1"));
        ADD_FAILURE() << "an empty questionnaire has no question 1";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), MessageQuestionInexistante(1));
    }
    TArbre libre;
    libre.SetOnCalcule([](TObject*, const QString&, double& v) { v = 1; });
    EXPECT_TRUE(libre.Teste(QStringLiteral("V9=1")));
}

// Texts between quotes, of either kind, are text to every split and search;
// formulas without quotes are cut where they always were.
TEST(TArbreTexte, QuotedTextsAreText)
{
    QString g, d, signe;
    struct Coupe
    {
        const char* op;
        const char* texte;
        const char* gauche; // null: no cut
        const char* droite;
    };
    const Coupe coupes[] = {
        {"+", "\"a+b\"+V1", "\"a+b\"", "V1"},   {"+", "\"a+b\"", nullptr, nullptr},
        {"-", "¤x-y¤-\"-\"", "¤x-y¤", "\"-\""}, {"*", "(\"*)\")*2", "(\"*)\")", "2"},
        {"+", "V1+V2+V3", "V1+V2", "V3"},       {"-", "a--1", "a", "-1"},
    };
    for (const Coupe& c : coupes) {
        SCOPED_TRACE(c.texte);
        const bool coupe = CoupeSurOperateur(QString::fromUtf8(c.op), QString::fromUtf8(c.texte), g, d);
        EXPECT_EQ(coupe, c.gauche != nullptr);
        if (c.gauche) {
            EXPECT_EQ(g, QString::fromUtf8(c.gauche));
            EXPECT_EQ(d, QString::fromUtf8(c.droite));
        }
    }
    CoupeComparaison(QStringLiteral("\"a<b\"=V5"), g, signe, d);
    EXPECT_EQ(g, QStringLiteral("\"a<b\""));
    EXPECT_EQ(signe, QStringLiteral("="));
    EXPECT_EQ(d, QStringLiteral("V5"));

    qsizetype longueur = 0;
    EXPECT_EQ(ChercheConditionnelle(QStringLiteral("V5=\"SI(X\""), longueur), -1);
    EXPECT_EQ(ChercheConditionnelle(QStringLiteral("ET(V5=\"IF(\";SI(V1=1;2;3))"), longueur), 12);
    EXPECT_EQ(longueur, 3);
    EXPECT_EQ(
        CoupeArgumentsFormule(QStringLiteral("a;\"b;c\";¤(;¤;")),
        (QStringList{QStringLiteral("a"), QStringLiteral("\"b;c\""), QStringLiteral("¤(;¤"), QString()}));
    EXPECT_EQ(NormaliseFormule(QStringLiteral(" (\"a)\") ")), QStringLiteral("\"a)\""));
    EXPECT_EQ(FermetureFormule(QStringLiteral("(\")\")x"), 0), 4);
    EXPECT_EQ(ProfondeurFormule(QStringLiteral("\"((((\"")), 0);
    EXPECT_TRUE(EstLitteralFormule(QStringLiteral("\"a¤b\"")));
    EXPECT_TRUE(EstLitteralFormule(QStringLiteral("¤a\"b¤")));
    EXPECT_FALSE(EstLitteralFormule(QStringLiteral("\"a\"+\"b\"")));
    EXPECT_FALSE(EstLitteralFormule(QStringLiteral("\"abc")));
}

// A text question compared with quoted texts holding signs, separators,
// parentheses and keywords reads each text as it is written.
TEST(TArbre, ComparesTextsHoldingWhatTheReaderCutsAt)
{
    TvultarParam p;
    p.AjouteVraiChamps(New<TvultarTexte>());
    p.AjouteVraiChamps(New<TvultarQuanti>());
    p.CreerBuffer();
    struct Cas
    {
        const char* texte; // V1's answer
        const char* condition;
        bool attendu;
    };
    const Cas cas[] = {
        {"A=B", "SI(V1=\"A=B\";1;0)=1", true},
        {"A=C", "SI(V1=\"A=B\";1;0)=1", false},
        {"ok)", "SI(V1=\"ok)\";1;0)=1", true},
        {"a;b", "SI(V1=\"a;b\";1;0)=1", true},
        {"a;b", "ET(V1=\"a;b\";V2<1)", true},
        {"a;b", "OU(V1<>\"a;b\";V2>1)", false},
        {"si(oui;non)", "SI(V1=\"si(oui;non)\";1;0)=1", true},
        {"si(oui;non)", "SI(V1=\"si(oui;non\";1;0)=1", false},
        {"a\"b", "V1=¤a\"b¤", true},
        {"NON(x)", "NON(V1=\"NON(x)\")", false},
        {"x", "RNB(\"a;b)\";V1)=0", true},
        {"a;b)", "RNB(\"a;b)\";V1)=1", true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.condition);
        p.GetQuestion(1)->SetString(QString::fromUtf8(c.texte));
        TArbre32Dir arbre(&p, FormulaFunctions);
        EXPECT_EQ(arbre.Teste(QString::fromUtf8(c.condition)), c.attendu);
    }
}

TEST(TArbreTexte, SplitsAndStripsParentheses)
{
    EXPECT_EQ(OteParentheses(QStringLiteral("((a))")), QStringLiteral("(a)"));
    EXPECT_EQ(OteParentheses(QStringLiteral("(a)+(b)")), QStringLiteral("(a)+(b)"));
    EXPECT_EQ(OteParentheses(QStringLiteral("a")), QStringLiteral("a"));

    QString g, d;
    EXPECT_TRUE(CoupeSurOperateur(QStringLiteral("+"), QStringLiteral("A+(B+C)"), g, d));
    EXPECT_EQ(g, QStringLiteral("A"));
    EXPECT_EQ(d, QStringLiteral("(B+C)"));
    EXPECT_TRUE(CoupeSurOperateur(QStringLiteral("<>"), QStringLiteral("a<>b<>c"), g, d));
    EXPECT_EQ(g, QStringLiteral("a<>b"));
    EXPECT_EQ(d, QStringLiteral("c"));
    EXPECT_FALSE(CoupeSurOperateur(QStringLiteral("+"), QStringLiteral("(A+B)"), g, d));
    EXPECT_FALSE(
        CoupeSurOperateur(QStringLiteral("+"), QStringLiteral("A+"), g, d)); // last place not looked at
    // A sign after an operator is no place to cut.
    EXPECT_TRUE(CoupeSurOperateur(QStringLiteral("-"), QStringLiteral("a--1"), g, d));
    EXPECT_EQ(g, QStringLiteral("a"));
    EXPECT_EQ(d, QStringLiteral("-1"));
    EXPECT_FALSE(CoupeSurOperateur(QStringLiteral("-"), QStringLiteral("a*-1"), g, d));

    EXPECT_EQ(ContenuParentheses(QStringLiteral("(a(b))c")), QStringLiteral("a(b)"));
    EXPECT_EQ(ContenuParentheses(QStringLiteral("x(a)")), QString());
    EXPECT_EQ(ContenuParentheses(QStringLiteral("(a")), QString());
}

} // namespace
