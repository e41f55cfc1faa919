/*
 * Checks the conversions between text and numbers, the bit test and the rounding against tables of
 * inputs and expected results. SCOPED_TRACE names the row in a failure, because EXPECT_ lets the
 * loop go on to the next one. Reading and writing are checked apart, then joined in a round trip:
 * what ReelVersTexteVariant writes must come back through LitReelGeneral.
 */
#include "base/numberfunctions.h"

#include <gtest/gtest.h>

TEST(NumberFunctions, EstEntierEtEstNombre)
{
    // The two predicates are independent: $1F is an integer but not a number, 1,5 is the reverse,
    // and 7 is both.
    const struct
    {
        const char* text;
        bool entier;
        bool nombre;
    } cases[] = {
        {"", false, false},      {"$", true, false},    {"$1F", true, false}, {"$+-", true, false},
        {"$G", false, false},    {"-", false, true},    {"+5", true, true},   {"5-", false, false},
        {"007", true, true},     {"7", true, true},     {",5", false, false}, {"1,5", false, true},
        {"1.5.2", false, false}, {"1+2", false, false}, {"1,", false, true},  {"1 2", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(EstEntier(QString::fromUtf8(c.text)), c.entier);
        EXPECT_EQ(EstNombre(QString::fromUtf8(c.text)), c.nombre);
    }
}

TEST(NumberFunctions, TexteVersEntier)
{
    // Spaces and CR LF pairs drop out before the reading, while a lone CR makes the text invalid
    // and gives 0. Hexadecimal fills all 32 bits, hence $FFFFFFFF is -1; a value that needs more
    // bits gives 0.
    const struct
    {
        const char* text;
        qint32 value;
    } cases[] = {
        {"1 2\r\n3", 123}, {"$10", 16},
        {"abc", 0},        {"2147483647", 2147483647},
        {"2147483648", 0}, {"-2147483648", -2147483647 - 1},
        {"$FFFFFFFF", -1}, {"$100000000", 0},
        {"$", 0},          {"$+-", 0},
        {"-12", -12},      {"1\r2", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TexteVersEntier(QString::fromUtf8(c.text)), c.value);
    }
}

TEST(NumberFunctions, ReelsEnTexte)
{
    EXPECT_DOUBLE_EQ(ChaineVersReel(QStringLiteral(" 1 234,5 ")), 1234.5);
    EXPECT_DOUBLE_EQ(ChaineVersReel(QStringLiteral("-1.5e2")), -150);
    EXPECT_DOUBLE_EQ(ChaineVersReel(QStringLiteral(",25")), 0.25);
    EXPECT_DOUBLE_EQ(ChaineVersReel(QStringLiteral("abc")), 0);
    EXPECT_DOUBLE_EQ(ChaineVersReel(QStringLiteral("1,2,3")), 0);

    // The width is a minimum, filled with spaces on the left: -1.5 at width 2 still gives the full
    // -1,500. Ties go away from zero, so 2.5 becomes 3 and -2.5 becomes -3.
    const struct
    {
        int width, decimals;
        double value;
        const char* text;
    } cases[] = {
        {8, 2, 3.14159, "    3,14"}, {0, 0, 2.5, "3"},      {0, 2, 0.125, "0,13"}, {2, 3, -1.5, "-1,500"},
        {0, 1, 9.96, "10,0"},        {5, 0, -2.5, "   -3"}, {0, 2, 1.005, "1,00"}, // 1.005 is below the tie
                                                                                   // in binary
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReelVersChaine(c.width, c.decimals, c.value), QString::fromUtf8(c.text));
    }
}

TEST(NumberFunctions, EntiersEtBits)
{
    EXPECT_EQ(EntierVersTexte(-42), QStringLiteral("-42"));
    EXPECT_EQ(EntierSurDeuxChiffres(7), QStringLiteral("07"));
    EXPECT_EQ(EntierSurDeuxChiffres(123), QStringLiteral("123"));
    EXPECT_EQ(EntierSurDeuxChiffres(-5), QStringLiteral("-5"));
    // Bits count from 1, so bit 32 is the sign bit, and 0 lands on that same bit.
    EXPECT_TRUE(BitActif(1, 1));
    EXPECT_FALSE(BitActif(2, 1));
    EXPECT_TRUE(BitActif(32, qint32(0x80000000u)));
    EXPECT_TRUE(BitActif(33, 1)); // bit numbers wrap every 32
    EXPECT_TRUE(BitActif(0, qint32(0x80000000u)));
}

TEST(NumberFunctions, ReelVersTexteVariant)
{
    // At most 15 significant digits are written: 123456789012345 stays plain, but 1e15 would need
    // 16 and turns to an exponent.
    const struct
    {
        double value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {1234.5, "1234,5"},
        {-0.25, "-0,25"},
        {0.0001, "0,0001"},
        {0.00001, "1E-5"},
        {1.5e20, "1,5E20"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E15"},
        {1.0 / 3, "0,333333333333333"},
        {2.0 / 3, "0,666666666666667"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReelVersTexteVariant(c.value), QString::fromUtf8(c.text));
    }
    EXPECT_EQ(FlottantVersTexte(0.5f), QStringLiteral("0,5"));
}

// What the general format writes reads back; other separators and texts
// are refused without touching the value.
TEST(NumberFunctions, LitReelGeneralRelitLeFormatGeneral)
{
    for (const double v : {0.0, 1234.5, -0.25, 0.00001, 1.5e20, 123456789012345.0, 2.5, -5.0}) {
        SCOPED_TRACE(v);
        double lu = 99;
        ASSERT_TRUE(LitReelGeneral(ReelVersTexteVariant(v), lu));
        EXPECT_DOUBLE_EQ(lu, v);
    }
    for (const char* t : {"2.5", "abc", "", "1,2,3", "1E", "-"}) {
        SCOPED_TRACE(t);
        double lu = 99;
        EXPECT_FALSE(LitReelGeneral(QString::fromUtf8(t), lu));
        EXPECT_EQ(lu, 99);
    }
}

TEST(NumberFunctions, ArrondiAuPairSendsHalvesToTheEvenNeighbour)
{
    // Unlike ReelVersChaine, which sends 2.5 to 3, ties go to the even side here: 12.5 gives 12,
    // 13.5 gives 14 and -2.5 gives -2.
    const struct
    {
        double value;
        qint64 attendu;
    } cases[] = {{12.5, 12},  {13.5, 14}, {3.75, 4},  {0.5, 0}, {1.5, 2},
                 {2.4999, 2}, {-2.5, -2}, {-3.5, -4}, {7, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(ArrondiAuPair(c.value), c.attendu);
    }
}
