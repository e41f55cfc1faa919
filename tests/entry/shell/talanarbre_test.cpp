// The condition tree of titles and action formulas: how texts split into
// operators, how values combine, and the conditional forms.
#include "entry/shell/talanarbre.h"
#include "platform/exception.h"

#include <gtest/gtest.h>
#include <QMap>
#include <QStringList>

namespace {

// Leaves valued from a table (a leaf absent from it is worth its own text);
// every leaf asked for is recorded.
struct FeuillesTable
{
    QMap<QString, QString> valeurs;
    QStringList demandes;

    TAlanOnCalcule Rappel()
    {
        return [this](TAlanArbre*, const QString& reste, QString& valeur) {
            demandes << reste;
            valeur = valeurs.value(reste, reste);
        };
    }
};

QString Evalue(const QString& texte, FeuillesTable& feuilles)
{
    TAlanArbre arbre;
    arbre.SetAlanOnCalcule(feuilles.Rappel());
    arbre.Init(texte);
    return arbre.Calcule();
}

} // namespace

namespace {

// The tree as text: a leaf by its trimmed text, an operator node as
// "[left op right]".
QString Forme(const TAlanArbre& n)
{
    if (!n.ArgG())
        return n.Reste.trimmed();
    return QStringLiteral("[") + Forme(*n.ArgG()) + QLatin1Char(' ') + n.Operateur + QLatin1Char(' ') +
           Forme(*n.ArgD()) + QStringLiteral("]");
}

} // namespace

TEST(TAlanArbre, SplitsAtTheLastOccurrenceOfTheLoosestOperatorFound)
{
    struct Cas
    {
        QString texte, forme;
    };
    const Cas cas[] = {
        {"a OR b OR c", "[[a OR b] OR c]"},
        {"a AND b OR c", "[[a AND b] OR c]"},
        {"a OR b AND c", "[a OR [b AND c]]"},
        {"(a OR b) AND c", "[[a OR b] AND c]"},
        {" (a OR b) ", "[a OR b]"}, // an enclosing pair is dropped first
        {"ORDRE=2", "[ OR DRE=2]"}, // plain substring, kept on purpose
        {"NOTE AND x", "[[ NOT E] AND x]"},
        {"aORb", "[a OR b]"},
        {"a or b", "a or b"}, // case matters
        {"Q1=1", "Q1=1"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte.toStdString());
        FeuillesTable feuilles;
        TAlanArbre arbre;
        arbre.SetAlanOnCalcule(feuilles.Rappel());
        arbre.Init(c.texte);
        EXPECT_EQ(Forme(arbre), c.forme);
    }
}

TEST(TAlanArbre, CombinesBooleansAndIntegers)
{
    struct Cas
    {
        QString texte, attendu;
    };
    const Cas cas[] = {
        {"t AND t", "True"},        {"T AND f", "False"},
        {"f OR t", "True"},         {"f OR f", "False"},
        {"5 AND 3", "1"},           {"5 OR 3", "7"},
        {"x AND 3", "0"},           {"x OR 6", "6"},
        {"2 NOT 3", "2NOT3"},       {"t NOT f", "TRUE NOT false"},
        {"$ AND 3", " ($ AND 3) "}, // an unreadable integer gives the bracketed text
        {"$ OR 3", " ($ OR 3) "},   {"$ NOT 3", ""},
        {"t AND t OR f", "True"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte.toStdString());
        FeuillesTable feuilles;
        feuilles.valeurs = {{"t", "TRUE"}, {"T", "true"}, {"f", "false"}};
        EXPECT_EQ(Evalue(c.texte, feuilles), c.attendu);
    }
}

TEST(TAlanArbre, AFalseLeftSideOfAndNeverAsksForTheRightOne)
{
    FeuillesTable feuilles;
    feuilles.valeurs = {{"a", "FaLsE"}, {"b", "TRUE"}};
    EXPECT_EQ(Evalue("a AND b", feuilles), "False");
    EXPECT_EQ(feuilles.demandes, QStringList{"a"});

    feuilles.demandes.clear();
    feuilles.valeurs["a"] = "true";
    EXPECT_EQ(Evalue("a OR b", feuilles), "True");
    EXPECT_EQ(feuilles.demandes, (QStringList{"a", "b"}));
}

TEST(TAlanArbre, ConditionalFormsPickTheirBranchWhileBuilding)
{
    struct Cas
    {
        QString texte;
        QStringList demandes; // the leaves asked for, in order
    };
    const Cas cas[] = {
        {"@SI(A=1;X;Y)", {"A", "1", "X"}},
        {"si(A=2;X;Y)", {"A", "2", "Y"}},
        {"@SI(10<9;X;Y)", {"10", "9", "X"}}, // compared as texts
        {"@SI(9<10;X;Y)", {"9", "10", "Y"}},
        {"@SI(A<>1;X;Y)", {"A", "1", "Y"}},
        {"@SI(A>=1;X;Y)", {"A", "1", "X"}},
        {"@SI(A<=0;X;Y)", {"A", "0", "Y"}},
        {"@SI(A=>1;X;Y)", {"A", "1", "Y"}}, // an unknown sign is false
        {"@SI(A;X;Y)", {"Y"}},              // no sign at all is false
        {"@SI(@ET();X;Y)", {"X"}},
        {"@SI(@OU();X;Y)", {"Y"}},
        {"@SI(@NON(A=2);X;Y)", {"A", "2", "X"}},
        {"@SI(@ET(A=1;A=2;A=1);X;Y)", {"A", "1", "A", "2", "Y"}},
        {"@SI(OU(A=2;A=1);X;Y)", {"A", "2", "A", "1", "X"}},
        {"@SI(A=1;@SI(A=2;X;Y);Z)", {"A", "1", "A", "2", "Y"}},
        {"@SI(A=1;(X OR Z);Y)", {"A", "1", "X", "Z"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte.toStdString());
        FeuillesTable feuilles;
        feuilles.valeurs = {{"A", "1"}};
        Evalue(c.texte, feuilles);
        EXPECT_EQ(feuilles.demandes, c.demandes);
    }
}

TEST(TAlanArbre, CallFormsOfTheOperatorsAreRewrittenAsBracketedTexts)
{
    FeuillesTable feuilles;
    TAlanArbre arbre;
    arbre.SetAlanOnCalcule(feuilles.Rappel());
    // Built by hand: Init itself would split these texts at their operator.
    arbre.Reste = "not(q1)";
    EXPECT_EQ(arbre.Calcule(), " ( NOT(Q1) ");
    arbre.Reste = "and(a;b)";
    EXPECT_EQ(arbre.Calcule(), " (AANDB) ");
    arbre.Reste = "ET(a)"; // any other call form goes to the callback whole
    EXPECT_EQ(arbre.Calcule(), "ET(a)");
}

TEST(TAlanArbre, WithoutCallbackFails)
{
    TAlanArbre arbre;
    arbre.Init("a AND b");
    try {
        arbre.Calcule();
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Pas de procédure de calcul associée");
    }
}

TEST(TAlanArbre, CallbackErrorsReachTheCallerOnBooleanPaths)
{
    TAlanArbre arbre;
    arbre.SetAlanOnCalcule([](TAlanArbre*, const QString& reste, QString& valeur) {
        if (reste == "boom")
            throw Exception("boom");
        valeur = reste == "v" ? QStringLiteral("TRUE") : QStringLiteral("4");
    });
    arbre.Init("v AND boom");
    EXPECT_THROW(arbre.Calcule(), Exception);
    arbre.Init("4 AND boom"); // numeric path: absorbed
    EXPECT_EQ(arbre.Calcule(), " (4 AND ) ");
}

TEST(PremierArgument, StopsAtTheFirstSemicolonOutsideParentheses)
{
    EXPECT_EQ(PremierArgument("A=1;X;Y"), "A=1");
    EXPECT_EQ(PremierArgument("@ET(A;B);X"), "@ET(A;B)");
    EXPECT_EQ(PremierArgument("XY"), "XY");
    EXPECT_EQ(PremierArgument(";X"), "");
    EXPECT_EQ(PremierArgument("Q5=\"a;b\";X"), "Q5=\"a;b\"");
}

// What stands between quotes is text: no operator splits it, no blank is
// dropped from it.
TEST(TAlanArbre, QuotedTextsStayWhole)
{
    QStringList feuilles;
    TAlanArbre arbre;
    arbre.SetAlanOnCalcule([&feuilles](TAlanArbre*, const QString& reste, QString& valeur) {
        feuilles << reste;
        valeur = QStringLiteral("TRUE");
    });
    arbre.Init("Q5=\"NOTE OR AND\" OR Q1A1");
    arbre.Calcule();
    EXPECT_EQ(feuilles, (QStringList{"Q5=\"NOTE OR AND\"", "Q1A1"}));
    feuilles.clear();
    arbre.Init("@SI(1=1;CONC(V1,\" \",V2);X)");
    arbre.Calcule();
    EXPECT_EQ(feuilles, (QStringList{"1", "1", "CONC(V1,\" \",V2)"}));
}
