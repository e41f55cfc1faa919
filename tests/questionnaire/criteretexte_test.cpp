/*
 * Checks how a text answer is matched against a criterion and how numbers are picked out of free
 * text. The criteria run as rows of a table, each under a trace that names the failing row. The
 * number tests carry a position from call to call, so that successive calls walk through one text.
 */
#include "questionnaire/criteretexte.h"

#include <gtest/gtest.h>

namespace {

TEST(VerifieCritereTexte, MatchesTheCriteriaOfTextAnswers)
{
    struct Cas
    {
        const char* critere;
        const char* reponse;
        bool attendu;
    };
    // With =OU one matching piece is enough, while =ET needs each piece to match, so "Paris" fails
    // against "Paris" and "Lyon" together.
    const Cas cas[] = {
        {"=SR", "   ", true},
        {"=SR", "", true},
        {"= s r", "", true},
        {"=SR", "oui", false}, // matches nothing else then
        {"=AUCUN", "oui", true},
        {"=aucun", "", true},
        {"=\"Paris\"", "PARIS", true},
        {"=\"Paris\"", "parïs", true},
        {"=\"Paris\"", "Paris 15", false},
        {"=\"élève\"", "ELEVE", true},
        {"=CONTIENT \"ris\"", "Paris", true},
        {"=CONTIENT \"\"", "Paris", false}, // an empty text never occurs
        {"=contient\"RIS\"", "paris", true},
        {"=DEBUT \"par\"", "Paris", true},
        {"=DEBUT \"\"", "Paris", true},
        {"=DEBUT \"parisien\"", "Paris", false},
        {"=FIN \"is\"", "Paris", true},
        {"=FIN \"x\"", "Paris", false},
        {"=FIN \"xparis\"", "Paris", false},
        {"Paris", "paris", true},
        {"Paris", "Paris ", false},           // blanks count in a plain comparison
        {" =\"Paris\"", " =\"PARIS\"", true}, // a blank before "=" makes a plain text
        {" =\"Paris\"", "Paris", false},
        {"=OU\"Paris\",\"Lyon\"", "paris", true},
        {"=OU\"Paris\",\"Lyon\"", "Lyon", true},
        {"=OU\"Paris\" \"Lyon\"", "lyon", true},
        {"=OU\"Paris\",\"Lyon\"", "Nice", false},
        {"=ET\"Paris\",\"Lyon\"", "Paris", false},
        {"=ET\"Paris\"", "paris", true},
        {"=OU\"=X\",\"=Y\"", "=X", false}, // a piece starting with = never holds
        {"=OU\"Lyon\",\"=SR\"", " ", true},
        {"=OU\"Lyon\",\"=SR\"", "Nice", false},
        {"=Paris", "Paris", false}, // "=" without quotes or keyword
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.critere) + " / " + c.reponse);
        // The answer goes first and the criterion second, the reverse of the table's columns.
        EXPECT_EQ(VerifieCritereTexte(QString::fromUtf8(c.reponse), QString::fromUtf8(c.critere)), c.attendu);
    }
}

TEST(VerifieCritereTexte, ReadsOnlyTheFirst255Characters)
{
    // Both texts have 256 characters and differ only in the last, b against c, so they match only
    // because that one is ignored.
    const QString longue = QString(255, QLatin1Char('a'));
    EXPECT_TRUE(VerifieCritereTexte(longue + QStringLiteral("b"), longue + QStringLiteral("c")));
}

TEST(ExtraitNombre, ReadsSuccessiveNumbers)
{
    // Positions count from 1: "10,5" fills 7 to 10 and "20" fills 15 and 16, so the second call
    // ends on 17, one past the text.
    const QString texte = QStringLiteral("entre 10,5 et 20");
    int p = 1;
    double valeur = 0;
    ASSERT_TRUE(ExtraitNombre(texte, p, valeur));
    EXPECT_EQ(valeur, 10.5);
    EXPECT_EQ(p, 11); // on the blank after 10,5
    ASSERT_TRUE(ExtraitNombre(texte, p, valeur));
    EXPECT_EQ(valeur, 20);
    EXPECT_EQ(p, 17);
    // A failed search must leave the last value found untouched.
    EXPECT_FALSE(ExtraitNombre(texte, p, valeur));
    EXPECT_EQ(valeur, 20);
}

TEST(ExtraitNombre, ReadsOneNumber)
{
    struct Cas
    {
        const char* texte;
        bool trouve;
        double attendu;
    };
    // With 40 significant bits, numbers near 0.1 are 2^-43 apart, about 1.1e-13, so the nearest
    // one lies about 2.3e-14 above 0.1.
    const Cas cas[] = {
        {"-3", true, -3},
        {"de -3 a 4", true, -3},
        {"1.234.5", false, 0}, // two decimal separators
        {"...", false, 0},
        {"", false, 0},
        {"aucun", false, 0},
        {"12.", true, 12},
        {".5", true, 5}, // leading separators are dropped, not read as "0."
        {"prix 1,25 euros", true, 1.25},
        {"0,1", true, 0.10000000000002274}, // 40 significant bits
        {"1e5", true, 1},
        {"10000000000000000000000000000000000000000", false, 0}, // beyond the 6-byte real
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte);
        int p = 1;
        double valeur = 0;
        EXPECT_EQ(ExtraitNombre(QString::fromUtf8(c.texte), p, valeur), c.trouve);
        if (c.trouve) {
            EXPECT_EQ(valeur, c.attendu);
        }
    }
}

} // namespace
