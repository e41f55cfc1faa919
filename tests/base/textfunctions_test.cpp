#include "base/melangeliste.h"
#include "base/textfunctions.h"
#include "platform/commandline.h"
#include "platform/randomgenerator.h"

#include <gtest/gtest.h>

TEST(TextFunctions, BlanksAndLineBreaks)
{
    const QString t = QStringLiteral("  a b\r\n\tc\r \n ");
    EXPECT_EQ(SupprimeBlancs(t), QStringLiteral("ab\r\n\tc\r\n"));
    EXPECT_EQ(SupprimeRetours(t), QStringLiteral("  a b\tc\r \n "));
    // Removing blanks first joins a CR and LF that a blank kept apart.
    EXPECT_EQ(SupprimeBlancsEtRetours(t), QStringLiteral("ab\tc"));
    EXPECT_EQ(SupprimeBlancsFin(QStringLiteral(" a \t  ")), QStringLiteral(" a \t"));
    EXPECT_EQ(SupprimeBlancsBords(QStringLiteral("  a b  ")), QStringLiteral("a b"));
    EXPECT_EQ(SupprimeBlancsBords(QStringLiteral("\ta\t")), QStringLiteral("\ta\t"));
}

TEST(TextFunctions, MajusculeSansAccentFoldsLowerCaseAccentsOnly)
{
    const struct
    {
        const char* in;
        const char* out;
    } cases[] = {
        {"élève", "ELEVE"},
        {"Élève", "ÉLEVE"}, // the capital keeps its accent
        {"àâä èéêë îï ôö ùûü ÿ", "AAA EEEE II OO UUU Y"},
        {"ça", "çA"},
        {"ñ Straße", "ñ STRAßE"},
        {"/lang=fr", "/LANG=FR"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(MajusculeSansAccent(QString::fromUtf8(c.in)), QString::fromUtf8(c.out));
    }
}

TEST(TextFunctions, OemVersAnsi)
{
    // "é" stored as OEM byte 0x82 and read back as ANSI shows as "‚" (U+201A).
    EXPECT_EQ(OemVersAnsi(QStringLiteral("caf\u201a")), QStringLiteral("café"));
    EXPECT_EQ(OemVersAnsi(QStringLiteral("café")), QStringLiteral("café"));
    EXPECT_EQ(OemVersAnsi(QString()), QString());
    const QString longText = QString(1500, QLatin1Char('a')) + QChar(0x201A);
    EXPECT_EQ(OemVersAnsi(longText), QString(1500, QLatin1Char('a')) + QStringLiteral("é"));
}

TEST(TextFunctions, ConcateneLignes)
{
    const QStringList lines = {QStringLiteral(" a\t"), QStringLiteral("b "), QStringLiteral("\r\n")};
    EXPECT_EQ(ConcateneLignes(&lines, false), QStringLiteral(" a\tb \r\n"));
    EXPECT_EQ(ConcateneLignes(&lines, true), QStringLiteral("ab"));
    EXPECT_EQ(ConcateneLignes(nullptr, true), QString());
}

TEST(TextFunctions, GetParametreLigneCommande)
{
    CommandLine::SetParameters({QStringLiteral("/LANG"), QStringLiteral("c:\\etude\\enq.p"),
                                QStringLiteral("/Lang=fr"), QStringLiteral("/lang=en"),
                                QStringLiteral("/Modèle=été")});
    EXPECT_EQ(GetParametreLigneCommande(QStringLiteral("lang")), QStringLiteral("FR"));
    EXPECT_EQ(GetParametreLigneCommande(QStringLiteral("MODELE")), QStringLiteral("ETE"));
    EXPECT_EQ(GetParametreLigneCommande(QStringLiteral("etude")), QString());
    CommandLine::ResetParameters();
}

TEST(TextFunctions, CoupeSurDernierSeparateur)
{
    const struct
    {
        const char* text;
        char sep;
        bool ok;
        const char* left;
        const char* right;
    } cases[] = {
        {"A+(B+C)", '+', true, "A", "(B+C)"}, {"A+B+C", '+', true, "A+B", "C"},
        {"(A+B)", '+', false, "", ""},        {"ABC", '+', false, "", ""},
        {"+A", '+', true, "", "A"},           {"(A)+(B)*2", '+', true, "(A)", "(B)*2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QString left = QStringLiteral("untouched"), right = QStringLiteral("untouched");
        ASSERT_EQ(CoupeSurDernierSeparateur(QLatin1Char(c.sep), QString::fromUtf8(c.text), left, right),
                  c.ok);
        if (c.ok) {
            EXPECT_EQ(left, QString::fromUtf8(c.left));
            EXPECT_EQ(right, QString::fromUtf8(c.right));
        } else {
            EXPECT_EQ(left, QStringLiteral("untouched"));
            EXPECT_EQ(right, QStringLiteral("untouched"));
        }
    }
}

TEST(TextFunctions, DevelopperListeVariables)
{
    const struct
    {
        const char* in;
        const char* out;
    } cases[] = {
        {"V1;V3:V5;S2", "V1;V3;V4;V5;S2"},
        {"V1, V2", "V1;V2"},
        {"V3 : V4", "V3;V4"},
        {"V5:V3", ""},              // end before start: nothing
        {"V1:V2,V4", "V1;V2; ;V4"}, // a "," after a range keeps the range's blank
        {"SOMME(V1;V2);V3", "SOMME(V1;V2);V3"},
        // Malformed lists stop early; the leading ";" then stays.
        {"V1;;V2", ";V1"},
        {"V1:S3", ""},
        {"V1:V999999999", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(DevelopperListeVariables(QString::fromUtf8(c.in)), QString::fromUtf8(c.out));
    }
}

TEST(TextFunctions, ConcateneAvecSeparateur)
{
    const QString sep = QStringLiteral(", ");
    EXPECT_EQ(ConcateneAvecSeparateur(QString(), QStringLiteral("x"), sep), QStringLiteral("x"));
    EXPECT_EQ(ConcateneAvecSeparateur(QStringLiteral("a"), QStringLiteral(" "), sep), QStringLiteral("a"));
    EXPECT_EQ(ConcateneAvecSeparateur(QStringLiteral("a"), QString(), sep, true), QStringLiteral("a, "));
    EXPECT_EQ(ConcateneAvecSeparateur(QStringLiteral(" a"), QStringLiteral("b "), sep),
              QStringLiteral(" a, b "));
    EXPECT_EQ(ConcateneAvecSeparateur(QStringLiteral(" "), QStringLiteral("b"), sep, false, true),
              QStringLiteral(" , b"));
    EXPECT_EQ(RemplaceSlashParAntiSlash(QStringLiteral("a/b//c")), QStringLiteral("a\\b\\\\c"));
}

namespace {

class CountingRandom final : public RandomGenerator
{
public:
    int draws = 0;
    qint32 Random(qint32 range) override
    {
        ++draws;
        return draws % range;
    }
    double RandomReal() override { return 0; }
};

} // namespace

TEST(MelangeListe, DrawsTenTimesPlusOnePairsAndKeepsItems)
{
    CountingRandom counting;
    ScopedRandom use(counting);
    QStringList list = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    MelangeListe(list);
    EXPECT_EQ(counting.draws, 2 * (10 * 3 + 1));
    QStringList sorted = list;
    sorted.sort();
    EXPECT_EQ(sorted, QStringList({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));

    QStringList empty;
    MelangeListe(empty);
    EXPECT_EQ(counting.draws, 62);

    // A seeded generator gives the same order every time.
    SeededRandom s1(42), s2(42);
    std::vector<int> v1{1, 2, 3, 4, 5, 6}, v2 = v1;
    {
        ScopedRandom u(s1);
        MelangeListe(v1);
    }
    {
        ScopedRandom u(s2);
        MelangeListe(v2);
    }
    EXPECT_EQ(v1, v2);
}
