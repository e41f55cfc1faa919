#include "questionnaireformules.h"

#include "platform/clock.h"
#include "platform/exception.h"
#include "platform/randomgenerator.h"
#include "questionnaire/formesbibliotheque.h"
#include "questionnaire/formulafunctions.h"
#include "questionnaire/tarbre32dir.h"
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultarformule.h"
#include "questionnaire/valeurmanquante.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace formules;

namespace {

const double Manquante = ValeurManquante();

struct Cas
{
    const char* formule;
    double attendu;
};

void Verifie(TvultarParam* p, std::initializer_list<Cas> cas)
{
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.formule);
        EXPECT_DOUBLE_EQ(EvaluateFormula(QString::fromUtf8(c.formule), p, FormulaFunctions), c.attendu);
    }
}

// The library's own value of a leaf naming a question the questionnaire
// lacks; a formula naming it is refused by the tree that reads it.
void VerifieInexistante(TvultarParam* p, const char* feuille, double attendu, qint32 question)
{
    SCOPED_TRACE(feuille);
    double valeur = 123;
    FormulaFunctions(p, QString::fromUtf8(feuille), valeur);
    EXPECT_DOUBLE_EQ(valeur, attendu);
    try {
        EvaluateFormula(QString::fromUtf8(feuille), p, FormulaFunctions);
        ADD_FAILURE() << "read";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), MessageQuestionInexistante(question));
    }
}

// The library's own value of a leaf that reads as a value nobody meant,
// which the tree refuses with its reason.
void VerifieRefusee(TvultarParam* p, const char* feuille, double attendu, const char* raison)
{
    SCOPED_TRACE(feuille);
    double valeur = 123;
    FormulaFunctions(p, QString::fromUtf8(feuille), valeur);
    EXPECT_DOUBLE_EQ(valeur, attendu);
    try {
        EvaluateFormula(QString::fromUtf8(feuille), p, FormulaFunctions);
        ADD_FAILURE() << "read";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QString::fromUtf8(raison));
    }
}

// Numbers 1 to 13 are both questions and screens (no "{LINK}" here).
class FormulaFunctionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Numerique(p, 2);                            // 1
        Numerique(p, std::nullopt);                 // 2
        Numerique(p, 5);                            // 3
        Numerique(p, -3);                           // 4
        Numerique(p, std::nullopt);                 // 5
        TvultarQuali& unique = Ferme(p, 1, 3, {2}); // 6
        unique.FLesScores.Add(1);
        unique.FLesScores.Add(7);
        unique.FLesScores.Add(3);
        Ferme(p, 3, 4, {1, 3});                // 7
        Texte(p, QStringLiteral("Bonjour"));   // 8
        Numerique(p, 2.75);                    // 9
        Numerique(p, -2.75);                   // 10
        Texte(p, QStringLiteral("12,5"));      // 11
        Date(p, QStringLiteral("14/07/2013")); // 12
        Texte(p, QStringLiteral("abc"));       // 13
        p.CreerBuffer();
    }

    TvultarParam p;
};

} // namespace

TEST_F(FormulaFunctionsTest, ListFunctionsTakeEveryItemAndSkipMissingValues)
{
    Verifie(&p, {
                    {"SOMME(V1:V3)", 7},
                    {"MOYENNE(V1:V3)", 3.5},
                    {"SUM(V1;V3)", 7},
                    {"@SOMME(V1,V3)", 7},
                    {"somme( v1 ; v3 )", 7},
                    {"SOMME(V2;V5)", 0},
                    {"MEAN(V2)", Manquante},
                    {"@MOYENNE(V1;V4)", -0.5},
                    {"MIN(V2;V5)", Manquante},
                    {"MIN(V1:V4)", -3},
                    {"MAX(V4)", -3},
                    {"@MAX(V1:V4)", 5},
                    {"MAX(V2)", Manquante},
                    {"SUPERIEUR(V4)", -1},
                    {"HIGHER(V1;V3)", 5},
                    {"INFERIEUR(V1;V3)", -1},
                    {"LOWER(V4)", -3},
                    // Items are formulas, and list calls nest.
                    {"SOMME(V1*2;V3)", 9},
                    {"MOYENNE(V1;SOMME(V1;V3))", 4.5},
                    {"SOMME(V1:V3)*2", 14},
                    {"SCOREMAX(V99)", -1},
                    {"MAJUSCULE(V8)", 0},
                    {"MINUSCULE(V8)", 7}, // read as MIN of "V8", the length of a text
                });
    EXPECT_DOUBLE_EQ(EvaluateFormula(QStringLiteral("SCOREMAX(V6;S7)"), &p, FormulaFunctions),
                     std::max(p.GetQuestion(6)->GetScoreMax(), p.GetQuestion(7)->GetScoreMax()));
}

// Each list item is a formula of its own, whatever it holds: a question
// after other text, a function whose name holds an S or a V, a range beside
// expressions, items parted by commas as by semicolons. Values worked by hand
// from the fixture (V1 = 2, V2 and V5 missing, V3 = 5, V4 = -3).
TEST_F(FormulaFunctionsTest, ListItemsThatAreExpressions)
{
    Verifie(&p, {
                    {"SOMME(2*V1;V3)", 9},
                    {"SOMME(2*V1,V3)", 9},
                    {"SOMME(V1;2*V3)", 12},
                    {"SOMME(V1+V3;V4)", 4},
                    {"SOMME(V1*2;V3)", 9},
                    {"MAX(V1+1;V4)", 3},
                    {"MAX(1+V1;V4)", 3},
                    {"MIN(10-V3;V1*V1)", 4},
                    {"MOYENNE(V3-V1;V4)", 0},
                    {"SOMME(V1:V3;2*V4)", 1},
                    {"SOMME(2*V4;V1:V3)", 1},
                    {"SOMME(V1:V3,V4)", 4}, // a comma after a range parts items as a semicolon does
                    {"SOMME(V1:V3,2*V4)", 1},
                    {"SOMME(ABS(V4);V1)", 5},
                    {"MAX(DIV(V3;2);V4)", 2},
                    {"SOMME(COS(0);V1)", 3},
                    {"SOMME(MAX(V1;V3);V4)", 2},
                    {"SOMME(REPONDU(V2);V1)", 2},
                    {"MAX(V2+V5;V4)", 0}, // a missing operand counts 0 inside an expression
                    {"SOMME(V1;V3)", 7},
                    {"SOMME(V1 V3)", 7},
                });
}

// Answer r of a question is chosen only when the question is answered: a
// number cleared or not concerned keeps no code, whatever value it held.
TEST_F(FormulaFunctionsTest, AnswerCodesOnlyOfAnsweredQuestions)
{
    auto& quatre = dynamic_cast<TvultarQuanti&>(*p.GetQuestion(4));
    auto& un = dynamic_cast<TvultarQuanti&>(*p.GetQuestion(1));
    Verifie(&p, {
                    {"REPONDU(V1,2)", 1},
                    {"REPONDU(V1,3)", 0},
                    {"REPONDU(V2,0)", 0}, // never answered, value 0
                    {"REPONDU(V5,0)", 0},
                    {"REPONDU(V6,2)", 1},
                    {"REPONDU(V7,1)", 1},
                    {"REPONDU(V12,0)", 0},
                    {"REPONDU(V8,0)", 0},
                });
    un.SetString(QString()); // cleared: its former value stays in the field
    quatre.rep = 0;
    quatre.Setnc(true);
    Verifie(&p, {{"REPONDU(V1,2)", 0}, {"REPONDU(V4,0)", 0}, {"RNB(2;V1)", 0}});
    un.SetString(QStringLiteral("2"));
    Verifie(&p, {{"REPONDU(V1,2)", 1}, {"RNB(2;V1)", 1}});
    // Closed questions already answer from the codes they hold.
    p.GetQuestion(6)->SetString(QString());
    p.GetQuestion(7)->Setnc(true);
    Verifie(&p, {{"REPONDU(V6,2)", 0}, {"REPONDU(V7,1)", 0}, {"REPONDU(V7,3)", 0}});
}

TEST_F(FormulaFunctionsTest, VariablesAndScores)
{
    Verifie(&p, {
                    {"V1", 2},
                    {"v3", 5},
                    {"V2", Manquante},
                    {"V6", 2}, // a single answer gives its code
                    {"V7", 2}, // several answers give their count
                    {"V8", 7}, // a text its length
                    {"S6", 7},
                    {"S2", Manquante},
                    {"S99", Manquante},
                    {"NR", Manquante},
                    {"V1+V2", 2},
                });
    VerifieRefusee(&p, "V", -1, "mot inconnu « V »");
    VerifieRefusee(&p, "SX", Manquante, "mot inconnu « SX »");
    VerifieRefusee(&p, "ZZZ", 0, "mot inconnu « ZZZ »");
    VerifieInexistante(&p, "V0", -1, 0);
    VerifieInexistante(&p, "V9999", -1, 9999);
    // The closed question's reading is put back after the variable is read.
    auto& ferme = dynamic_cast<TvultarQuali&>(*p.GetQuestion(6));
    ferme.Typereal = TQualireal::TQRScore;
    Verifie(&p, {{"V6", 2}});
    EXPECT_EQ(ferme.Typereal, TQualireal::TQRScore);
}

TEST_F(FormulaFunctionsTest, AnsweredTextLengthsAndNumbersInTexts)
{
    Verifie(
        &p,
        {
            {"REPONDU(V1)", 1},      {"REPONDU(V2)", 0},   {"REPONDU(3)", 1},
            {"ANSWERED(V6)", 1},     {"répondu(V1)", 1},   {"ANSWERED(V2)", 0},
            {"REPONDU(V7,3)", 1},    {"REPONDU(V7,2)", 0}, {"REPONDU(V6,2)", 1},
            {"NBCAR(V8)", 7},        {"NBCHAR(S8)", 7},    {"NBCAR(V6)", 2},  // the label of the answer
            {"NBCAR(V99)", 0},       {"NBCAR(V0)", 0},     {"NBCAR(V13)", 3}, // the last question counts too
            {"VIDE(V8)", 7},         {"EMPTY(V99)", 0},    {"CNUM(V11)", 12.5},
            {"CNUM(V8)", Manquante}, {"CNUM(V99)", 0},     {"FRAC(V9)", 0.75},
            {"DEC(V10)", -0.75},     {"INT(V10)", -2},     {"ENT(V9)", 2},
            {"QUANTIEME(V12)", 195},
        });
    VerifieInexistante(&p, "REPONDU(V0)", 0, 0);
    VerifieInexistante(&p, "REPONDU(V99)", 0, 99);
}

// NBCAR counts the text under the kind's own grouping code; the question
// keeps its own afterwards, so that VIDE and the answer's text do not
// depend on whether some formula counted it before.
TEST_F(FormulaFunctionsTest, NbcarLeavesTheQuestionsGroupingCode)
{
    TVultarQuestion& plusieurs = *p.GetQuestion(7); // R1 and R3 chosen
    TVultarQuestion& date = *p.GetQuestion(12);
    date.regroupe = 2; // the year alone
    for (int passage = 0; passage < 2; ++passage) {
        SCOPED_TRACE(passage);
        Verifie(&p, {
                        {"VIDE(V7)", 11},  // "/ R1 / R3 /"
                        {"NBCAR(V7)", 5},  // "R1¤R3"
                        {"VIDE(V12)", 10}, // "14/07/2013": the formulas' presentation
                        {"NBCAR(V12)", 10} // "14/07/2013"
                    });
    }
    EXPECT_EQ(plusieurs.regroupe, 0);
    EXPECT_EQ(plusieurs.GetAsString(), QStringLiteral("/ R1 / R3 /"));
    EXPECT_EQ(date.regroupe, 2);
}

TEST_F(FormulaFunctionsTest, ClockKeywordsGoThroughTheClock)
{
    FixedClock horloge(QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
    ScopedClock seam(horloge);
    Verifie(&p, {{"@DATE", 1}});

    horloge.Set(QDateTime(QDate(2013, 7, 14), QTime(10, 30, 15)));
    const double secondes = 10 * 3600 + 30 * 60 + 15;
    Verifie(&p, {
                    {"@DATE", 41468},
                    {"@date", 41468},
                    {"@DATE(V1)", 5},  // value + 3
                    {"@DATE(V6)", 5},  // the code of a closed answer
                    {"@DATE(S6)", 10}, // the score
                    {"@DATE(V99)", 2}, // no question: -1
                    {"@DATE(XYZ)", 3},
                    {"J", 14},
                    {"D", 14},
                    {"M", 7},
                    {"A", 2013},
                    {"Y", 2013},
                    {"@HEURE", secondes},
                    {"@hour", secondes},
                    {"SECONDES", secondes / 86400},
                    {"SECONDS", secondes / 86400},
                });
    // Through its text, written to 15 significant digits.
    EXPECT_NEAR(EvaluateFormula(QStringLiteral("NOW()"), &p, FormulaFunctions), 41469 + secondes / 86400,
                1e-9);
}

TEST_F(FormulaFunctionsTest, TextFunctionsComeFirst)
{
    Verifie(&p, {
                    {"YEAR(V12)", 2013},
                    {"DAYWEEK(V12)", 1},
                    {"VALFLOAT(\"1,5\")", 1.5},
                    {"VALINT(\"1.5\")", 0}, // an empty result
                    {"RANK(V7;3)*10", 20},  // the tree splits first
                    {"POSITION(V3;V1:V4)", 3},
                    {"RNB(RQ;V1:V5)", 3},
                });
    // A result that is not a number.
    VerifieRefusee(&p, "DAY(V12)X", Manquante, "opérateur manquant entre « DAY(V12) » et « X »");
}

TEST_F(FormulaFunctionsTest, RandomDrawsGoThroughTheGenerator)
{
    SeededRandom temoin(42);
    const qint32 attendu = temoin.Random(11);
    SeededRandom generateur(42);
    ScopedRandom seam(generateur);
    Verifie(&p, {{"ALEA(10)", double(attendu)}, {"RAND(X)", 0}, {"ALEA(-4)", 0}});
}

TEST(FormulaFunctions, WithoutQuestionnaire)
{
    FixedClock horloge(QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
    ScopedClock seam(horloge);
    Verifie(nullptr, {
                         {"V1", -1},
                         {"S1", Manquante},
                         {"REPONDU(V1)", 0},
                         {"NBCAR(V1)", 0},
                         {"YEAR(V1)", 0},
                         {"@DATE", 1},
                         {"SOMME(2;3)", 5}, // the items are trees, which read numbers
                     });
}

TEST(FormulaFunctions, ComputedQuestionsEvaluateTheirFormulas)
{
    TvultarParam p;
    Numerique(p, 2);
    Numerique(p, std::nullopt);
    Numerique(p, 5);
    auto ajoute = [&](const QString& formule) -> TvultarCalcul& {
        auto q = New<TvultarCalcul>();
        q->SetFormule(formule);
        TvultarCalcul& r = *q;
        p.AjouteVraiChamps(std::move(q));
        return r;
    };
    TvultarCalcul& somme = ajoute(QStringLiteral("SOMME(V1:V3)"));
    TvultarCalcul& condition = ajoute(QStringLiteral("SI(REPONDU(V2)=1;V1;V3)*2"));
    TvultarCalcul& enchaine = ajoute(QStringLiteral("H(V4+V5)"));
    TvultarCalcul& manquant = ajoute(QStringLiteral("V2"));
    // Slips the page refuses too: in a branch the answers do not take, and a
    // question the questionnaire lacks.
    TvultarCalcul& signe = ajoute(QStringLiteral("SI(V1=2;1;SI(V3=<1;2;3))"));
    TvultarCalcul& absente = ajoute(QStringLiteral("V1+V40"));
    p.CreerBuffer();

    for (TvultarCalcul* q : {&somme, &condition, &enchaine, &manquant, &signe, &absente})
        q->Calcul(nullptr);
    EXPECT_DOUBLE_EQ(somme.rep, 7);
    EXPECT_TRUE(somme.Repondu);
    EXPECT_EQ(somme.Refus(), QString());
    EXPECT_DOUBLE_EQ(condition.rep, 10);
    EXPECT_DOUBLE_EQ(enchaine.rep, 17); // computed questions are variables too
    EXPECT_FALSE(manquant.Repondu);
    EXPECT_EQ(manquant.Refus(), QString());
    // A refused formula computes nothing: the question keeps what it held
    // (here, no answer), and says why.
    EXPECT_FALSE(signe.Repondu);
    EXPECT_EQ(signe.TypeRep, StatutRep::SansReponse);
    EXPECT_TRUE(signe.ValeurGardee());
    EXPECT_EQ(signe.Refus(), QStringLiteral("opérateur de comparaison « =< » inconnu"));
    EXPECT_FALSE(absente.Repondu);
    EXPECT_EQ(absente.Refus(), MessageQuestionInexistante(40));
    // The operator is told a reason once, however often it is computed.
    EXPECT_EQ(manquant.RefusNouveau(), QString());
    EXPECT_EQ(signe.RefusNouveau(), signe.Refus());
    EXPECT_EQ(signe.RefusNouveau(), QString());
    signe.TypeRep = 0;
    signe.Calcul(nullptr);
    EXPECT_EQ(signe.RefusNouveau(), QString());
    EXPECT_FALSE(signe.Repondu);
    // Mended, it computes again.
    signe.SetFormule(QStringLiteral("SI(V1=2;1;SI(V3<=1;2;3))"));
    signe.TypeRep = 0;
    signe.Calcul(nullptr);
    EXPECT_DOUBLE_EQ(signe.rep, 1);
    EXPECT_TRUE(signe.Repondu);
    EXPECT_EQ(signe.Refus(), QString());
    EXPECT_EQ(signe.RefusNouveau(), QString());
    // Refused for another reason, it is told again.
    signe.SetFormule(QStringLiteral("SI(V1=2;1;V41)"));
    signe.TypeRep = 0;
    signe.Calcul(nullptr);
    EXPECT_EQ(signe.RefusNouveau(), MessageQuestionInexistante(41));
}

TEST(FormulaFunctions, VariablesCountScreensAcrossLinkedTexts)
{
    TvultarParam p;
    Texte(p, QStringLiteral("Bonjour"));
    Texte(p, QStringLiteral("abc"), true);
    Numerique(p, 4);
    Numerique(p, std::nullopt);
    p.CreerBuffer();
    p.SetUseLink(false);
    Verifie(&p, {{"V1", 7}, {"V2", 3}, {"V3", 4}, {"REPONDU(V3)", 1}});

    // The continuation is no screen of its own: its text adds to the one before.
    p.SetUseLink(true);
    Verifie(&p, {
                    {"V1", 10},
                    {"V2", 4},
                    {"V3", Manquante},
                    {"S3", Manquante},
                    {"SOMME(V1:V3)", 14},
                    {"RNB(RQ;V1:V4)", 2},
                    {"POSITION(V2;V1:V2)", 1},
                    {"REPONDU(V3)", 1}, // functions count questions, not screens
                    {"REPONDU(V4)", 0},
                });
    VerifieInexistante(&p, "V4", -1, 4);
}

TEST_F(FormulaFunctionsTest, MalformedLeavesGiveAValueWithoutFailing)
{
    const char* const feuilles[] = {
        "",
        "(",
        ")",
        "SOMME(",
        "SOMME()",
        "SOMME(;;)",
        "MIN(V1:)",
        "YEAR(",
        "YEAR(\"",
        "RNB(;)",
        "RNB(\";V1)",
        "POSITION(;;;)",
        "RANK(;)",
        "SCORERANK(V7;)",
        "@DATE(",
        "@DATE()",
        "REPONDU(",
        "REPONDU(V,)",
        "NBCAR()",
        "QUANTIEME(V1)",
        "CNUM(",
        "CNUM()",
        "FRAC(",
        "INT()",
        "ALEA(2147483647)",
        "V99999999999999",
        "S99999999999999",
        "VALINT(VALFLOAT(VALINT(\"1\")))",
        "DAY(V1:V2000000000)",
        "RNB(RQ;V1:V2000000000)",
    };
    for (const char* f : feuilles) {
        SCOPED_TRACE(f);
        double valeur = 123;
        EXPECT_NO_THROW(FormulaFunctions(&p, QString::fromUtf8(f), valeur));
        EXPECT_NE(valeur, 123);
    }
}

// Conditions as data entry tests them over real answers: a sign inside a
// conditional does not cut the condition, two numbers are numbers even when
// both are -1, decimals are equal as typed (within 1e-12 of their size), and
// the "@" forms of the logical words read their whole argument.
TEST(FormulaFunctions, ConditionsOverAnswers)
{
    using namespace formules;
    struct Cas
    {
        double v1, v2;
        const char* condition;
        bool attendu;
    };
    const Cas cas[] = {
        {-1, 0, "V1=-1", true},
        {-1, 0, "V1<>-1", false},
        {-1, 0, "-1=V1", true},
        {-1, 0, "V1<0", true},
        {5, 0, "SI(V1>0;1;0)=1", true},
        {5, 0, "1=SI(V1>0;1;0)", true},
        {-5, 0, "SI(V1>0;1;0)=1", false},
        {5, 0, "SI(V1>0;V1;0)+SI(V1<0;1;2)=7", true},
        {0, 0.01, "V2*100=1", true},
        {0, 0.33, "V2*3=0,99", true},
        {0, 0.1, "V2*3=0,3", true},       // 0.30000000000000004 once computed
        {0, 0.1, "V2+0,2>0,3", false},    // 0,1+0,2 is 0,3 as typed
        {0, 0.01, "(V2+3)-3=0,01", true}, // 0.009999999999999787 once computed
        {0, 0.01, "V2*100<1", false},
        {5, 0, "@NOT(V1=5)", false},
        {5, 0, "@NON(V1=4)", true},
        {5, 0, "NOT(V1=4)", true},
        {5, 0, "@ET(V1>0;V1<10)", true},
        {5, 0, "@OU(V1<0;V1>10)", false},
        {2147483647, 0, "V1+1=2147483648", true},
        {2147483647, 0, "V1*2>4294967293", true},
        {0, 0, "V1=-0", true},
        {1000, 0, "V1=1 000", true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.condition);
        TvultarParam p;
        Numerique(p, c.v1);
        Numerique(p, c.v2);
        p.CreerBuffer();
        TArbre32Dir arbre(&p, FormulaFunctions);
        EXPECT_EQ(arbre.Teste(QString::fromUtf8(c.condition)), c.attendu);
    }
}

// A quoted literal compares with the answer of a text question, as a text;
// decimals compare as they were typed, integers exactly. The page's script
// applies the same rules (see the differential test of the page).
TEST(FormulaFunctions, TextLiteralsAndDecimalsAsTyped)
{
    using namespace formules;
    struct Cas
    {
        double v1;
        double v2;
        const char* v3; // text answer, empty: unanswered
        const char* condition;
        bool attendu;
    };
    const Cas cas[] = {
        {0, 0, "abc", "V3=\"abc\"", true},
        {0, 0, "abc", "V3<>\"abc\"", false},
        {0, 0, "abd", "V3=\"abc\"", false},
        {0, 0, "abc", "\"abc\"=V3", true},
        {0, 0, "abc", "V3=\"ABC\"", false}, // letter case counts
        {0, 0, "abc", "V3<\"abd\"", true},
        {0, 0, "l'été", "V3=\"l'été\"", true},
        {0, 0, "", "V3=\"\"", true},
        {0, 0, "", "V3<>\"abc\"", true},
        {0, 0, "abc", "SI(V3=\"abc\";1;0)=1", true},
        {0, 0, "abd", "SI(V3=\"abc\";1;0)=1", false},
        {0, 0, "abc", "ET(V3=\"abc\";NON(V3=\"x\"))", true},
        {0, 0.07, "", "V2*100=7", true},
        {0, 0, "", "0,1*3=0,3", true},
        {0, 3.3, "", "V2/0,1=33", true},
        {0, 3.3, "", "V2*3=9,9", true},
        {0, 3.3, "", "V2*3<>9,9", false},
        {0, 3.3, "", "V2*3>=9,9", true},
        {0, 3.3, "", "V2*3<9,9", false},
        {0, 3.3, "", "V2=3,300000001", false}, // ten decimals typed still count
        {0, 0.1, "", "V2>0,1", false},
        {1e15, 0, "", "V1=1000000000000001", false}, // integers stay exact
        {1e15, 0, "", "V1<1000000000000001", true},
        {2147483647, 0, "", "V1+1=2147483648", true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.condition);
        TvultarParam p;
        Numerique(p, c.v1);
        Numerique(p, c.v2);
        Texte(p, QString::fromUtf8(c.v3));
        p.CreerBuffer();
        TArbre32Dir arbre(&p, FormulaFunctions);
        EXPECT_EQ(arbre.Teste(QString::fromUtf8(c.condition)), c.attendu);
    }
}

// One bound for both readers: nesting up to 200 levels of parentheses is
// read, deeper is refused whole with the reason the page gives too.
TEST(FormulaFunctions, NestingBoundSharedWithThePage)
{
    TvultarParam p;
    formules::Numerique(p, 4);
    p.CreerBuffer();
    for (int profondeur : {199, 200, 201, 1000}) {
        SCOPED_TRACE(profondeur);
        const QString condition = QStringLiteral("ABS(").repeated(profondeur) + QStringLiteral("V1") +
                                  QString(QLatin1Char(')')).repeated(profondeur) + QStringLiteral("=4");
        EXPECT_EQ(ProfondeurFormule(condition), profondeur);
        TArbre32Dir arbre(&p, FormulaFunctions);
        if (profondeur <= ProfondeurFormuleMax) {
            EXPECT_TRUE(arbre.Teste(condition));
            EXPECT_EQ(RefusFormule(condition), QString());
        } else {
            EXPECT_EQ(RefusFormule(condition),
                      QStringLiteral("Formule trop imbriquée (plus de 200 niveaux)"));
            try {
                arbre.Teste(condition);
                ADD_FAILURE() << "evaluated";
            } catch (const Exception& e) {
                EXPECT_EQ(e.Message(), RefusFormule(condition));
            }
        }
    }
}

// The library's dispatch and the refusal of unknown words read one table:
// every name it lists, and every text function of the formula object, is
// read in a formula of its kind, by the form that lists it, and is a name
// of the language; a name one letter off is refused.
TEST_F(FormulaFunctionsTest, EveryNameOfTheTableIsRead)
{
    using F = FormeBibliotheque;
    const auto appel = [](F forme) -> QString {
        if (FormeListe(forme))
            return QStringLiteral("%1(V1;V3:V4)");
        switch (forme) {
        case F::Alea:
            return QStringLiteral("%1(5)");
        case F::Heure:
        case F::Secondes:
        case F::Jour:
        case F::Mois:
        case F::Annee:
        case F::NonRepondu:
        case F::Vrai:
        case F::Faux:
            return QStringLiteral("%1");
        default:
            return QStringLiteral("%1(V12)");
        }
    };
    const TQuestionExiste existe = [this](qint32 n, bool) { return n >= 1 && n <= p.GetNBChamps(); };
    int noms = 0;
    for (const EntreeBibliotheque& e : TableBibliotheque()) {
        QStringList formules;
        for (const QString& nom : e.noms) {
            formules.append(appel(e.forme).arg(nom));
            if (e.forme == F::Date)
                formules.append(nom);
            EXPECT_TRUE(NomFormuleConnu(nom)) << nom.toStdString();
            if (!nom.startsWith(u'@')) {
                EXPECT_TRUE(NomFormuleConnu(u'@' + nom)) << nom.toStdString();
            }
        }
        if (e.forme == F::Variable || e.forme == F::Score)
            formules.append(e.motifs.front() + QStringLiteral("3"));
        for (const QString& f : formules) {
            SCOPED_TRACE(f.toStdString());
            ++noms;
            EXPECT_EQ(FormeDeCle(CleFormule(f)), &e);
            EXPECT_EQ(RefusLecture(f + QStringLiteral("+1"), false, existe).toStdString(), "");
            EXPECT_EQ(RefusLecture(f + QStringLiteral(">=0"), true, existe).toStdString(), "");
            EXPECT_NO_THROW(EvaluateFormula(f + QStringLiteral("+1"), &p, FormulaFunctions));
            // One letter more, and the name is no longer the language's.
            if (e.forme != F::Variable && e.forme != F::Score && e.forme != F::Date) {
                const qsizetype ouvrante = f.indexOf(u'(');
                const QString voisin = QString(f).insert(ouvrante < 0 ? f.size() : ouvrante, u'X');
                EXPECT_NE(RefusLecture(voisin + QStringLiteral("+1"), false, existe).toStdString(), "")
                    << voisin.toStdString();
            }
        }
    }
    const std::pair<const char*, const char*> texte[] = {
        {"SCORERANK", "(V6;2)"}, {"RANK", "(V7;3)"},   {"POSITION", "(V1;V1:V4)"}, {"RNB", "(RQ;V1:V5)"},
        {"YEAR", "(V12)"},       {"MONTH", "(V12)"},   {"DAY", "(V12)"},           {"DAYWEEK", "(V12)"},
        {"ANNEE", "(V12)"},      {"MOIS", "(V12)"},    {"JOUR", "(V12)"},          {"JOURSEM", "(V12)"},
        {"NOW", "()"},           {"MAINTENANT", "()"}, {"VALINT", "(\"12\")"},     {"VALFLOAT", "(V11)"}};
    for (const QString& nom : TVultarFormule::NomsFonctions()) {
        const auto* it = std::find_if(std::begin(texte), std::end(texte),
                                      [&nom](const auto& t) { return nom == QLatin1String(t.first); });
        ASSERT_NE(it, std::end(texte)) << nom.toStdString();
        const QString f = nom + QString::fromUtf8(it->second);
        SCOPED_TRACE(f.toStdString());
        ++noms;
        EXPECT_TRUE(NomFormuleConnu(nom));
        EXPECT_EQ(RefusLecture(f + QStringLiteral(">=0"), true, existe).toStdString(), "");
        EXPECT_NO_THROW(EvaluateFormula(f, &p, FormulaFunctions));
    }
    std::printf("names read: %d\n", noms);
}
