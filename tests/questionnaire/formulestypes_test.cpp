// The formulas, condition lines and criteria the language is taught by, each
// read with the value its text gives. A few are refused on purpose: what the
// text gives there is a value nobody meant (a comparison sign the language
// does not have, a question that does not exist, an unknown word), and the
// designer is told instead.
#include "questionnaireformules.h"

#include "base/textfunctions.h"
#include "platform/clock.h"
#include "platform/exception.h"
#include "questionnaire/criteretexte.h"
#include "questionnaire/formulafunctions.h"
#include "questionnaire/tarbre.h"
#include "questionnaire/tarbre32dir.h"
#include "questionnaire/tstxconditionnel.h"
#include "questionnaire/tvultarformule.h"
#include "questionnaire/valeurmanquante.h"

#include <gtest/gtest.h>
#include <QDateTime>

#include <functional>
#include <optional>
#include <variant>

using namespace formules;

namespace {

using Reponses = std::function<void(TvultarParam&)>;

// Numbers V1, V2, ... (absent: unanswered).
Reponses Nombres(std::initializer_list<std::optional<double>> valeurs)
{
    // The lambda keeps its own vector because it runs later, in Lit, when the array behind the
    // initializer list is already gone.
    return [v = std::vector<std::optional<double>>(valeurs)](TvultarParam& p) {
        for (const std::optional<double>& x : v)
            Numerique(p, x);
    };
}

// What a formula gives: a value, a truth, or the refusal it meets instead.
struct Refus
{
    // Compared with the whole exception message, so any change of wording in a refusal fails its
    // row.
    const char* raison;
};
using Attendu = std::variant<double, bool, Refus>;

// One row of a table. The alternative held by attendu decides how Lit reads the formula: 1.0 asks
// for a value, true for a truth.
struct Cas
{
    const char* formule;
    Reponses reponses;
    Attendu attendu;
};

// Each row gets a questionnaire of its own, so no answer carries over. An exception where a value
// or a truth was expected fails that row with its message, and the rows after it still run.
void Lit(const Cas& c)
{
    SCOPED_TRACE(c.formule);
    TvultarParam p;
    // Rows that need no question leave this empty, and calling an empty std::function throws.
    if (c.reponses)
        c.reponses(p);
    p.CreerBuffer();
    const QString f = QString::fromUtf8(c.formule);
    try {
        // The pointer is tested, not the truth it points to: a row expecting false still enters
        // this branch.
        if (const bool* vrai = std::get_if<bool>(&c.attendu)) {
            TArbre32Dir arbre(&p, FormulaFunctions);
            EXPECT_EQ(arbre.Teste(f), *vrai);
        } else if (const double* valeur = std::get_if<double>(&c.attendu)) {
            // This comparison fails on NaN, so the rows expecting Manquante rely on the missing
            // value being an ordinary number.
            EXPECT_DOUBLE_EQ(EvaluateFormula(f, &p, FormulaFunctions), *valeur);
        } else {
            TArbre32Dir arbre(&p, FormulaFunctions);
            arbre.Teste(f);
            // Reached only when Teste returned, that is, when a formula due to be refused was
            // accepted.
            ADD_FAILURE() << "read";
        }
    } catch (const Exception& e) {
        const Refus* refus = std::get_if<Refus>(&c.attendu);
        EXPECT_TRUE(refus) << e.Message().toStdString();
        // EXPECT_TRUE does not stop the function, so the null pointer of a row without a refusal
        // has to be kept from the next line.
        if (refus) {
            EXPECT_EQ(e.Message().toStdString(), refus->raison);
        }
    }
}

const double Manquante = ValeurManquante();

} // namespace

TEST(FormulesTypes, ExpressionsAndConditionsOfTheTree)
{
    // Powers group from the left: 2^3^2 is (2^3)^2 = 64, not 2^9 = 512. A missing operand drops
    // out of a sum, so (0/0)+1 gives 1, while 0/0 alone stays missing. Read as a condition, the
    // number 1 is true and 2 is false.
    const Cas cas[] = {
        {"2+3*4", {}, 14.0},
        {"2^3^2", {}, 64.0},
        {"10-4-3", {}, 3.0},
        {"-5", {}, -5.0},
        {"V1+V2", Nombres({std::nullopt, 7}), 7.0},
        {"0/0", {}, Manquante},
        {"(0/0)+1", {}, 1.0},
        {"MOD(7;3)", {}, 1.0},
        {"MOD(7;0)", {}, Manquante},
        {"SQRT(-1)", {}, Manquante},
        {"SI(1=1;5;6)*2", {}, 10.0},
        {"IF(2<1;5;6)", {}, 6.0},
        {"SOMME(V1;V2)*2", Nombres({3, 4}), 14.0},
        {"SI(V3=1;V4;0)", Nombres({std::nullopt, std::nullopt, 1, 8}), 8.0},
        {"SI(V3=1;V4;0)", Nombres({std::nullopt, std::nullopt, 2, 8}), 0.0},
        {"ET(V1>2;NON(V2=1))", Nombres({3, 2}), true},
        {"ET(V1>2;NON(V2=1))", Nombres({3, 1}), false},
        {"ET(1=1;OU(2=3;4>=4))", {}, true},
        {"NON(1=1)", {}, false},
        {"1", {}, true},
        {"2", {}, false},
        // The text gives false (a sign not in the list), whatever the values.
        {"1=>1", {}, Refus{"opérateur de comparaison « => » inconnu"}},
    };
    for (const Cas& c : cas)
        Lit(c);
}

TEST(FormulesTypes, FunctionsOfTheLibrary)
{
    // With the clock on this day, @DATE gives 1.0 below. The clock is declared before the scope
    // that uses it, so it is destroyed after it.
    FixedClock horloge(QDateTime(QDate(1900, 1, 1), QTime(10, 0)));
    ScopedClock portee(horloge);
    const Reponses deuxAbsentCinq = Nombres({2, std::nullopt, 5});
    // An unanswered question is left out of the count too: the mean of 2, absent, 5 is 7/2 = 3.5,
    // not 7/3. INT cuts towards zero, so -2.75 gives -2, where rounding down would give -3.
    const Cas cas[] = {
        {"SOMME(V1:V3)", deuxAbsentCinq, 7.0},
        {"MOYENNE(V1:V3)", deuxAbsentCinq, 3.5},
        {"MIN(V1;V2)", Nombres({std::nullopt, std::nullopt}), Manquante},
        {"MAX(V4)", Nombres({1, 1, 1, -3}), -3.0},
        {"SUPERIEUR(V4)", Nombres({1, 1, 1, -3}), -1.0},
        {"REPONDU(V3)", deuxAbsentCinq, 1.0},
        {"REPONDU(V2)", deuxAbsentCinq, 0.0},
        {"REPONDU(V3,2)",
         [](TvultarParam& p) {
             // Two numbers take V1 and V2, which makes the closed question V3.
             Numerique(p, 1);
             Numerique(p, 1);
             Ferme(p, 3, 4, {1, 2});
         },
         1.0},
        {"REPONDU(V3,2)",
         [](TvultarParam& p) {
             Numerique(p, 1);
             Numerique(p, 1);
             // Two answers are given but code 2 is not among them: the second argument of REPONDU
             // is a code, not a number of answers.
             Ferme(p, 3, 4, {1, 3});
         },
         0.0},
        {"NR", {}, Manquante},
        {"FRAC(V2)", Nombres({0, 2.75}), 0.75},
        {"INT(V2)", Nombres({0, -2.75}), -2.0},
        {"@DATE", {}, 1.0},
        // The text gives 0 (the last question left out of its count): a
        // question's length is its length, the last one's too.
        {"NBCAR(V5)",
         [](TvultarParam& p) {
             for (int i = 0; i < 4; ++i)
                 Numerique(p, 1);
             Texte(p, QStringLiteral("abc"));
         },
         3.0},
        // The text gives 0, -1, -1 and 0: a question that does not exist
        // and a word the language does not know read as a value nobody
        // meant.
        {"REPONDU(V0)=0", Nombres({1}), Refus{"la question 0 n'existe pas"}},
        {"V0=-1", Nombres({1}), Refus{"la question 0 n'existe pas"}},
        {"V9999=-1", Nombres({1}), Refus{"la question 9999 n'existe pas"}},
        {"ZZZ=0", Nombres({1}), Refus{"mot inconnu « ZZZ »"}},
    };
    for (const Cas& c : cas)
        Lit(c);
}

TEST(FormulesTypes, TextFunctionsOfTheFormulaObject)
{
    // 14 December 2025 is a Sunday.
    FixedClock horloge(QDateTime(QDate(2025, 12, 14), QTime(10, 0)));
    ScopedClock portee(horloge);
    struct CasTexte
    {
        const char* formule;
        Reponses reponses;
        // The return value, checked apart from the text: VALINT("1.5") is recognised yet gives an
        // empty text, while 1+YEAR(V2) is not and comes back unchanged.
        bool reconnue;
        const char* texte;
    };
    const Reponses dates = [](TvultarParam& p) {
        Numerique(p, 1);
        Date(p, QStringLiteral("14/07/2013"));
    };
    const Reponses valeurs = Nombres({10, 30, 20, 40});
    const Reponses exAequo = Nombres({10, 30, 20, 30});
    // POSITION ranks upwards unless D is given: among 10, 30, 20, 40, V2 is third, and second from
    // the top. With the last argument 1, the two 30s of exAequo both come first. RANK gives the
    // place of a code among the answers: 3 is second in 5, 3, 1.
    const CasTexte cas[] = {
        {"YEAR(V2)", dates, true, "2013"},
        {"1+YEAR(V2)", dates, false, "1+YEAR(V2)"},
        {"DAYWEEK()", {}, true, "1"},
        {"VALINT(\"12\")", {}, true, "12"},
        {"VALINT(\"1.5\")", {}, true, ""},
        {"VALFLOAT(\"1,5\")", {}, true, "1,5"},
        {"RANK(V4;3)",
         [](TvultarParam& p) {
             Numerique(p, 1);
             Numerique(p, 1);
             Numerique(p, 1);
             Ferme(p, 5, 5, {5, 3, 1});
         },
         true, "2"},
        {"RNB(RQ;V1:V5)", Nombres({1, std::nullopt, 3, 4, std::nullopt}), true, "3"},
        {"RNB(RQ)", Nombres({1}), true, "0"},
        {"POSITION(V2;V1:V4)", valeurs, true, "3"},
        {"POSITION(V2;V1:V4;D)", valeurs, true, "2"},
        {"POSITION(V2;V1:V4;D;1)", exAequo, true, "1"},
        {"POSITION(V4;V1:V4;D;1)", exAequo, true, "1"},
    };
    for (const CasTexte& c : cas) {
        SCOPED_TRACE(c.formule);
        TvultarParam p;
        if (c.reponses)
            c.reponses(p);
        p.CreerBuffer();
        TVultarFormule objet(&p);
        QString texte;
        EXPECT_EQ(objet.TraitementFormule(QString::fromUtf8(c.formule), texte), c.reconnue);
        EXPECT_EQ(texte.toStdString(), c.texte);
    }
    // Neither formula below names a question, so a null questionnaire is enough.
    TVultarFormule objet(nullptr);
    QString maintenant, arobase;
    objet.TraitementFormule(QStringLiteral("NOW()"), maintenant);
    EXPECT_TRUE(objet.TraitementFormule(QStringLiteral("@NOW()"), arobase));
    EXPECT_EQ(arobase, maintenant);
}

TEST(FormulesTypes, ConditionLinesAndTheirConnectors)
{
    // Questions 1 to 11 closed with one answer, 12 closed with three of its
    // three labels.
    TvultarParam p;
    // The codes run 2, 3, 1, 2 and so on: question 1 gets 1 + 1 % 3 = 2.
    for (int i = 1; i <= 11; ++i)
        Ferme(p, 1, 3, {quint8(1 + i % 3)});
    // The reference is used after CreerBuffer and through every row, so the question must stay at
    // the same address in p.
    TvultarQuali& douze = Ferme(p, 3, 3, {});
    p.CreerBuffer();
    struct CasLigne
    {
        const char* texte;
        // The array behind each list lives as long as cas, which is initialised directly from
        // braces. A row copied out of the table would not prolong it.
        std::initializer_list<quint8> codes; // of question 12
        bool tient;
    };
    // A leading NON covers the whole rest of the line: in "NON Q1=1 ET Q2=1" both parts are false,
    // and the line holds. Were it to cover Q1=1 alone, the false Q2=1 would make the line fail.
    const CasLigne cas[] = {
        {"Q12=3", {3}, true},
        {"Q12=3", {1, 2}, false},
        {"Q12OU(M1M2M3)", {2}, true},
        {"Q12OU(M1M2M3)", {}, false},
        {"Q12ET(M1M2)", {2, 1}, true},
        {"Q12ET(M1M2)", {1, 3}, false},
        {"Q12NON(M1M2)", {3}, true},
        {"Q12NON(M1M2)", {3, 2}, false},
        {"Q12ALL(M1M2)", {1, 2, 3}, true},
        {"Q12ALL(M1M2)", {1, 2}, false},
        // Question 1 answered 2, question 2 answered 3.
        {"Q1=2 OU Q2=1", {}, true},
        {"Q1=1 OU Q2=3", {}, true},
        {"Q1=2 ET Q2=1", {}, false},
        {"NON Q1=1 ET Q2=1", {}, true},
        {"NON(Q1=1)", {}, true},
        {"NON (Q1=2)", {}, false},
    };
    for (const CasLigne& c : cas) {
        SCOPED_TRACE(c.texte);
        // The questionnaire is shared by all rows. Without this, the 3 of {1, 2, 3} would still
        // sit in its slot when the next row sets {1, 2}.
        douze.rep.fill(0);
        int i = 0;
        for (quint8 code : c.codes)
            douze.rep[size_t(i++)] = code;
        // The count and the status have to follow the codes, since the slots are written directly;
        // an empty list sets both to 0.
        douze.LeNbRep = quint8(c.codes.size());
        douze.SetTypeRep(douze.LeNbRep);
        // An empty refusal shows that the line was understood, so the result below comes from a
        // line that was really read.
        EXPECT_EQ(p.RefusConditionnel(QString::fromUtf8(c.texte)).toStdString(), "");
        // A line that holds gives -1; one that fails gives 7, one more than the 6 passed in. A
        // blank line gives neither, but -999.
        EXPECT_EQ(p.TraiteFormuleConditionnel(QString::fromUtf8(c.texte), 6), c.tient ? -1 : 7);
    }
    EXPECT_EQ(p.TraiteFormuleConditionnel(QStringLiteral("   "), 6), -999);
}

TEST(FormulesTypes, ListsAndCutsOfFormulaTexts)
{
    EXPECT_EQ(DevelopperListeVariables(QStringLiteral("V1;V3:V5;S2")), QStringLiteral("V1;V3;V4;V5;S2"));
    // A "," right after a range: the blank the range leaves names no
    // question, and is no item.
    EXPECT_EQ(DevelopperListeVariables(QStringLiteral("V1:V2,V4")), QStringLiteral("V1;V2;V4"));
    QString gauche, droite;
    // Only a sign outside parentheses can cut: the last + lies inside (B+C), so the cut falls on
    // the first. In (A+B) there is none outside, and the call returns false.
    EXPECT_TRUE(CoupeSurDernierSeparateur(u'+', QStringLiteral("A+(B+C)"), gauche, droite));
    EXPECT_EQ(gauche, QStringLiteral("A"));
    EXPECT_EQ(droite, QStringLiteral("(B+C)"));
    EXPECT_FALSE(CoupeSurDernierSeparateur(u'+', QStringLiteral("(A+B)"), gauche, droite));
    EXPECT_EQ(OteParentheses(QStringLiteral("((a))")), QStringLiteral("(a)"));
    // The first parenthesis closes before the end, so the outer two are no pair; removing them
    // would leave "a)+(b".
    EXPECT_EQ(OteParentheses(QStringLiteral("(a)+(b)")), QStringLiteral("(a)+(b)"));
}

TEST(FormulesTypes, CriteriaOfTextAnswers)
{
    struct CasCritere
    {
        const char* critere;
        const char* reponse;
        bool tient;
    };
    // Case and accents do not count, but length does: "Paris 15" and "Paris " with its trailing
    // blank both fail. =SR holds for an answer made only of blanks.
    const CasCritere cas[] = {
        {"=SR", "   ", true},
        {"=SR", "oui", false},
        {"=AUCUN", "n'importe", true},
        {"=\"Paris\"", "PARIS", true},
        {"=\"Paris\"", "parïs", true},
        {"=\"Paris\"", "Paris 15", false},
        {"=CONTIENT \"ris\"", "Paris", true},
        {"=DEBUT \"par\"", "Paris", true},
        {"=FIN \"is\"", "Paris", true},
        {"=FIN \"x\"", "Paris", false},
        {"Paris", "paris", true},
        {"Paris", "Paris ", false},
        {"=OU\"Paris\",\"Lyon\"", "paris", true},
        {"=OU\"Paris\" \"Lyon\"", "Lyon", true},
        {"=ET\"Paris\",\"Lyon\"", "Paris", false},
        {"=ET\"Paris\"", "paris", true},
    };
    // The answer goes first in the call, the reverse of the order in the rows.
    for (const CasCritere& c : cas)
        EXPECT_EQ(VerifieCritereTexte(QString::fromUtf8(c.reponse), QString::fromUtf8(c.critere)), c.tient)
            << c.critere << " / " << c.reponse;
}
