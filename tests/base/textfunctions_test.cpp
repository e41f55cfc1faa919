/*
 * Checks free functions on text: trimming, case and accent folding, splitting and joining,
 * replacing, and expanding lists of variables, with shuffling and font comparison beside them.
 * Most are plain calls with a value in and a value out, and the longer series run through tables
 * of cases. Two tests change state that outlives a call, the command line and the current random
 * generator, and put it back before they end. Positions in the text functions that take one count
 * from 1.
 */
#include "base/melangeliste.h"
#include "platform/randomgenerator.h"
#include "base/policesegales.h"
#include "base/textfunctions.h"
#include "platform/commandline.h"
#include "platform/randomgenerator.h"
#include "platform/tfont.h"
#include "platform/tstringlist.h"

#include <gtest/gtest.h>

TEST(TextFunctions, BlanksAndLineBreaks)
{
    const QString t = QStringLiteral("  a b\r\n\tc\r \n ");
    // Only spaces count as blanks here; the tab stays, and so do the line breaks.
    EXPECT_EQ(SupprimeBlancs(t), QStringLiteral("ab\r\n\tc\r\n"));
    // Only a CR directly followed by LF is removed, so the pair parted by a space survives.
    EXPECT_EQ(SupprimeRetours(t), QStringLiteral("  a b\tc\r \n "));
    // Removing blanks first joins a CR and LF that a blank kept apart.
    EXPECT_EQ(SupprimeBlancsEtRetours(t), QStringLiteral("ab\tc"));
    // Trimming stops at the tab, so the space in front of it is kept as well.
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
        // Names the failing row in the test output, as all the rows share the same check.
        SCOPED_TRACE(c.in);
        // Only the accented vowels and ÿ of the table are folded; ç, ñ and ß pass through as they
        // are, while the plain letters around them become capitals.
        EXPECT_EQ(MajusculeSansAccent(QString::fromUtf8(c.in)), QString::fromUtf8(c.out));
    }
}

TEST(TextFunctions, OemVersAnsi)
{
    // "é" stored as OEM byte 0x82 and read back as ANSI shows as "‚" (U+201A).
    EXPECT_EQ(OemVersAnsi(QStringLiteral("caf\u201a")), QStringLiteral("café"));
    // Text that already reads correctly is left alone, so passing it through once more does no
    // harm.
    EXPECT_EQ(OemVersAnsi(QStringLiteral("café")), QStringLiteral("café"));
    EXPECT_EQ(OemVersAnsi(QString()), QString());
    // The character to convert stands after 1500 others, which shows that long text is converted
    // to its end and not cut.
    const QString longText = QString(1500, QLatin1Char('a')) + QChar(0x201A);
    EXPECT_EQ(OemVersAnsi(longText), QString(1500, QLatin1Char('a')) + QStringLiteral("é"));
}

TEST(TextFunctions, ConcateneLignes)
{
    const QStringList lines = {QStringLiteral(" a\t"), QStringLiteral("b "), QStringLiteral("\r\n")};
    EXPECT_EQ(ConcateneLignes(&lines, false), QStringLiteral(" a\tb \r\n"));
    // With the flag each line is trimmed before joining, tabs and line breaks included, so the
    // third line adds nothing.
    EXPECT_EQ(ConcateneLignes(&lines, true), QStringLiteral("ab"));
    // A bare nullptr would fit both the QStringList and the TStringList overload; the cast picks
    // one.
    EXPECT_EQ(ConcateneLignes(static_cast<const QStringList*>(nullptr), true), QString());
    TStringList list;
    list.Assign(lines);
    EXPECT_EQ(ConcateneLignes(&list, true), QStringLiteral("ab"));
}

TEST(TextFunctions, GetParametreLigneCommande)
{
    CommandLine::SetParameters({QStringLiteral("/LANG"), QStringLiteral("c:\\etude\\enq.p"),
                                QStringLiteral("/Lang=fr"), QStringLiteral("/lang=en"),
                                QStringLiteral("/Modèle=été")});
    // "/LANG" has no value and is passed over, then the first match wins, so "fr" is taken and
    // "en" ignored. The value comes back in capitals without accents.
    EXPECT_EQ(GetParametreLigneCommande(QStringLiteral("lang")), QStringLiteral("FR"));
    EXPECT_EQ(GetParametreLigneCommande(QStringLiteral("MODELE")), QStringLiteral("ETE"));
    // The word occurs inside a path, but an argument counts only when it is written as a switch
    // with that name.
    EXPECT_EQ(GetParametreLigneCommande(QStringLiteral("etude")), QString());
    // The parameters are global to the program, so they must be reset or later tests would see
    // these.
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
        // The cut falls on the last separator outside parentheses: "A+(B+C)" is cut at its first
        // plus, since the second is enclosed, and "(A+B)" has none to cut at. A separator at the
        // very start still counts and gives an empty left part.
        ASSERT_EQ(CoupeSurDernierSeparateur(QLatin1Char(c.sep), QString::fromUtf8(c.text), left, right),
                  c.ok);
        if (c.ok) {
            EXPECT_EQ(left, QString::fromUtf8(c.left));
            EXPECT_EQ(right, QString::fromUtf8(c.right));
        } else {
            // On failure both outputs keep what they held, so a caller may fill them with defaults
            // beforehand.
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
        {"V5:V3", "V3;V4;V5"},    // high to low: the same questions
        {"V12:V9;S2", "V9;V10;V11;V12;S2"},
        {"V1:V2,V4", "V1;V2;V4"}, // a "," after a range parts items as ";" does
        {"SOMME(V1;V2);V3", "SOMME(V1;V2);V3"},
        // Items are formulas: a letter inside one does not cut it.
        {"2*V1;V2", "2*V1;V2"},
        {"V1+V3, V4", "V1+V3;V4"},
        {"ABS(V4);DIV(V3;2);COS(0)", "ABS(V4);DIV(V3;2);COS(0)"},
        {"V1:V3;2*S4", "V1;V2;V3;2*S4"},
        {"2*V4,V1:V2", "2*V4;V1;V2"},
        {"V1 V3", "V1;V3"}, // two variables side by side are two items
        {"S1S3;V2", "S1;S3;V2"},
        // Malformed lists stop early; the leading ";" then stays.
        {"V1;;V2", ";V1"},
        {"V1:S3", ""},
        {"V1:V999999999", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        // Ranges are expanded by number, not as text: "V12:V9" gives V9, V10, V11, V12. Separators
        // inside parentheses belong to the formula and do not cut it. A range must keep one letter
        // and a reasonable length, so "V1:S3" and a range of nearly a billion variables both give
        // an empty result.
        EXPECT_EQ(DevelopperListeVariables(QString::fromUtf8(c.in)), QString::fromUtf8(c.out));
    }
}

TEST(TextFunctions, ConcateneAvecSeparateur)
{
    const QString sep = QStringLiteral(", ");
    EXPECT_EQ(ConcateneAvecSeparateur(QString(), QStringLiteral("x"), sep), QStringLiteral("x"));
    // A blank part is left out together with the separator, which would otherwise stand at the end
    // with nothing behind it.
    EXPECT_EQ(ConcateneAvecSeparateur(QStringLiteral("a"), QStringLiteral(" "), sep), QStringLiteral("a"));
    // The fourth argument keeps the separator even when the second part is empty.
    EXPECT_EQ(ConcateneAvecSeparateur(QStringLiteral("a"), QString(), sep, true), QStringLiteral("a, "));
    EXPECT_EQ(ConcateneAvecSeparateur(QStringLiteral(" a"), QStringLiteral("b "), sep),
              QStringLiteral(" a, b "));
    // The fifth argument makes a blank first part count as text, so its space and the separator
    // both stay.
    EXPECT_EQ(ConcateneAvecSeparateur(QStringLiteral(" "), QStringLiteral("b"), sep, false, true),
              QStringLiteral(" , b"));
    EXPECT_EQ(RemplaceSlashParAntiSlash(QStringLiteral("a/b//c")), QStringLiteral("a\\b\\\\c"));
}

namespace {

// A predictable generator that counts its calls, so a test can tell how many numbers a shuffle
// asked for.
class CountingRandom final : public RandomGenerator
{
public:
    int draws = 0;
    qint32 Random(qint32 range) override
    {
        ++draws;
        // Stays between 0 and range - 1, as callers expect; with a range of 3 the sequence is 1,
        // 2, 0. The range must not be zero, because of the remainder.
        return draws % range;
    }
    double RandomReal() override { return 0; }
};

} // namespace

TEST(MelangeListe, DrawsTenTimesPlusOnePairsAndKeepsItems)
{
    CountingRandom counting;
    // Makes this generator the current one until the end of the scope. It is declared after the
    // generator, so it is destroyed first and never refers to a dead object.
    ScopedRandom use(counting);
    QStringList list = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    MelangeListe(list);
    // Three items give 10 * 3 + 1 = 31 exchanges of two draws each, 62 in all.
    EXPECT_EQ(counting.draws, 2 * (10 * 3 + 1));
    QStringList sorted = list;
    sorted.sort();
    // The order itself does not matter here; sorting shows that no item was lost or doubled.
    EXPECT_EQ(sorted, QStringList({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));

    QStringList empty;
    MelangeListe(empty);
    // An empty list draws nothing, not even the extra pair, as there is no index to choose.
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

TEST(TextFunctions, SplitJoinAndMerge)
{
    TStringList parts;
    DecoupeChaine(QStringLiteral("a;;b;"), QLatin1Char(';'), parts);
    // An empty part between two separators is kept, but the final separator does not open another
    // one.
    EXPECT_EQ(parts.ToQStringList(), QStringList({QStringLiteral("a"), QString(), QStringLiteral("b")}));
    DecoupeChaine(QString(), QLatin1Char(';'), parts); // nothing added
    DecoupeChaine(QStringLiteral(";x"), QLatin1Char(';'), parts);
    // The list is not cleared between calls: 3 parts, then none, then an empty one and "x" make 5.
    EXPECT_EQ(parts.Count(), 5);

    TStringList lines;
    EXPECT_EQ(JoindreLignes(lines), QString());
    lines.Assign(
        QStringList({QStringLiteral("  Bonjour\t"), QStringLiteral("le"), QStringLiteral(" monde ")}));
    // Each line is trimmed, then joined to the next with a single space.
    EXPECT_EQ(JoindreLignes(lines), QStringLiteral("Bonjour le monde"));

    TStringList destination;
    destination.Assign(QStringList({QStringLiteral("LE")}));
    AjouteLignesAbsentes(lines, destination);
    // "le" is held to be present as "LE", so case is ignored; the added lines keep their order and
    // their blanks.
    EXPECT_EQ(destination.ToQStringList(),
              QStringList({QStringLiteral("LE"), QStringLiteral("  Bonjour\t"), QStringLiteral(" monde ")}));
}

TEST(TextFunctions, ReplacementsAndExtraction)
{
    // Replaced text is not searched again, or a replacement containing the searched text would
    // never end. Case counts, so the small x stays.
    EXPECT_EQ(RemplaceTout(QStringLiteral("aXbxXX"), QStringLiteral("X"), QStringLiteral("XX")),
              QStringLiteral("aXXbxXXXX"));
    // An empty search text would match everywhere, so the input is returned as it is.
    EXPECT_EQ(RemplaceTout(QStringLiteral("abc"), QString(), QStringLiteral("z")), QStringLiteral("abc"));
    // Removes 3 characters from position 2, "bcd", and puts the new text there. A length beyond
    // the end is cut, and a position beyond it appends.
    EXPECT_EQ(RemplacePartieWide(QStringLiteral("abcdef"), 2, 3, QStringLiteral("XY")),
              QStringLiteral("aXYef"));
    EXPECT_EQ(RemplacePartieWide(QStringLiteral("abc"), 3, 10, QStringLiteral("Z")), QStringLiteral("abZ"));
    EXPECT_EQ(RemplacePartieWide(QStringLiteral("abc"), 9, 1, QStringLiteral("Z")), QStringLiteral("abcZ"));
    EXPECT_EQ(
        RemplaceCaracteresInterdits(QStringLiteral("a\\/:*?\"<>|'&%#![]+` -.,;()é_b"), QLatin1Char('_')),
        QStringLiteral("a_________________________é_b"));
    // The text runs to the last closing delimiter; stopping at the first would give "a(b".
    EXPECT_EQ(ExtraitEntreDelimiteurs(QStringLiteral("(a(b)c)d"), QLatin1Char('('), QLatin1Char(')')),
              QStringLiteral("a(b)c"));
    EXPECT_EQ(ExtraitEntreDelimiteurs(QStringLiteral("x[a[b]"), QLatin1Char('['), QLatin1Char(']')),
              QStringLiteral("a[b]"));
    EXPECT_EQ(ExtraitEntreDelimiteurs(QStringLiteral("abc"), QLatin1Char('('), QLatin1Char(')')), QString());
    EXPECT_EQ(Utf8VersChaine(QByteArray("\xC3\xA9t\xC3\xA9")), QStringLiteral("été"));
    // The byte E9 opens a three-byte UTF-8 sequence but a plain t follows, so the decoding fails
    // and the bytes are read as ANSI.
    EXPECT_EQ(Utf8VersChaine(QByteArray("\xE9t\xE9")), QStringLiteral("été")); // not UTF-8: ANSI
    EXPECT_TRUE(EstChiffreA(QStringLiteral("a1b"), 2));
    // Position 3 is a letter, while 4 and 0 lie outside the text and give false, not an error.
    EXPECT_FALSE(EstChiffreA(QStringLiteral("a1b"), 3));
    EXPECT_FALSE(EstChiffreA(QStringLiteral("a1b"), 4));
    EXPECT_FALSE(EstChiffreA(QStringLiteral("a1b"), 0));
}

TEST(TextFunctions, PolicesEgales)
{
    const TFont a(QStringLiteral("Arial"), 10, TFontStyle::fsBold, clRed);
    // Font names are compared without case; a change of size, style, colour or name alone is
    // enough to make two fonts differ.
    EXPECT_TRUE(PolicesEgales(a, TFont(QStringLiteral("ARIAL"), 10, TFontStyle::fsBold, clRed)));
    EXPECT_FALSE(PolicesEgales(a, TFont(QStringLiteral("Arial"), 11, TFontStyle::fsBold, clRed)));
    EXPECT_FALSE(PolicesEgales(a, TFont(QStringLiteral("Arial"), 10, {}, clRed)));
    EXPECT_FALSE(PolicesEgales(a, TFont(QStringLiteral("Arial"), 10, TFontStyle::fsBold, clBlack)));
    EXPECT_FALSE(PolicesEgales(a, TFont(QStringLiteral("Times New Roman"), 10, TFontStyle::fsBold, clRed)));
}
