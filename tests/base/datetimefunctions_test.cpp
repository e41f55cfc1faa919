/*
 * Fixes by example how dates and times pass between texts, integers and floating date values. A
 * date integer is year, month and day in decimal places, 20140714 for 14 July 2014, and a duration
 * is a count of seconds. The default locale, the regional settings and the clock are replaced in
 * the tests concerned, to show which results depend on them. Some converters answer 0 on
 * unreadable input and others raise EConvertError, and both habits are checked.
 */
#include "base/datetimefunctions.h"
#include "platform/clock.h"
#include "platform/exception.h"
#include "platform/regionalsettings.h"
#include "platform/tdatetime.h"

#include <gtest/gtest.h>
#include <QLocale>

TEST(DateFunctions, EncodeAndDecode)
{
    EXPECT_EQ(EncodeDateEntier(14, 7, 2014), 20140714);
    // The plain encoder keeps the year as given, so 14 yields six digits.
    EXPECT_EQ(EncodeDateEntier(14, 7, 14), 140714);
    // The century turns between 20 and 21: 20 becomes 2020 and 21 becomes 1921.
    EXPECT_EQ(EncodeDateEntierSiecle(5, 3, 20), 20200305);
    EXPECT_EQ(EncodeDateEntierSiecle(5, 3, 21), 19210305);
    EXPECT_EQ(EncodeDateEntierSiecle(5, 3, 0), 20000305);
    qint32 d = 0, m = 0, y = 0;
    DecodeDateEntier(19991231, d, m, y);
    EXPECT_EQ(QList<qint32>({d, m, y}), QList<qint32>({31, 12, 1999}));
    DecodeDateEntier(991231, d, m, y);
    EXPECT_EQ(y, 1999);
    // 51231 is 05-12-31 with its leading zero lost, hence 2005.
    DecodeDateEntier(51231, d, m, y);
    EXPECT_EQ(y, 2005);
}

TEST(DateFunctions, TextsToDateIntegers)
{
    // Day comes before month, so "1/2/2014" is 1 February. A missing part, an impossible day or
    // month, or plain words give 0 and no exception.
    const struct
    {
        const char* text;
        qint32 value;
    } cases[] = {
        {"31/12/99", 19991231},
        {"32/01/2014", 0},
        {"1/2", 0},
        {"1/2/2014", 20140201},
        {"5-11-14", 20141105},
        {"14/07/2014", 20140714},
        {"311299", 19991231},
        {"31122099", 20991231},
        {"1/13/2014", 0},
        {"abc", 0},
        {"00/01/2014", 0},
        {"1/2/14", 20140201},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TexteVersDateEntier(QString::fromUtf8(c.text)), c.value);
    }
    EXPECT_EQ(JJMMAAVersDateEntier(QStringLiteral("320199")), 19990132); // no range check
    EXPECT_EQ(JJMMAAAAVersDateEntier(QStringLiteral("32011999")), 0);
    // Day and month take four digits and at least one must remain for the year, so "0101" gives 0.
    EXPECT_EQ(JJMMAAAAVersDateEntier(QStringLiteral("0101")), 0);
    EXPECT_EQ(JJMMAAAAVersDateEntier(QStringLiteral("01010")), 20000101); // short year, widened
    EXPECT_EQ(JJMMAAVersDateEntier(QStringLiteral("01x199")), 0);
}

TEST(DateFunctions, DateIntegersToTexts)
{
    // Holds the current default so that the last line can put it back for later tests. A failed
    // EXPECT does not stop the test, so that line is still reached.
    QLocale saved;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(DateEntierVersTexteCourt(20140714), QStringLiteral("14/07/2014"));
    EXPECT_EQ(DateEntierVersTexteCourt(140714), QStringLiteral("14/07/2014"));
    // Unlike the text readers, which answer 0, formatting an impossible date raises an error.
    EXPECT_THROW(DateEntierVersTexteCourt(20140230), EConvertError);
    // The time of day is there to show that it does not reach the text.
    const double t = DateTimeToDouble(QDateTime(QDate(2014, 7, 4), QTime(10, 0)));
    const struct
    {
        qint32 code;
        const char* entier;
        const char* dateTime;
    } cases[] = {
        {1, "04/07/2014", "04/07/2014"}, {2, "07/2014", "07/2014"},       {3, "04/07", "04/07"},
        {4, "07/04/2014", "07/04/2014"}, {5, "2014/07/04", "04/07/2014"}, {0, "04/07/2014", "04/07/2014"},
    };
    // The two functions part on code 5 only: year first for the integer, day first for the date
    // value. Code 0 gives the layout of code 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(DateEntierVersTexte(20140704, c.code), QString::fromUtf8(c.entier));
        EXPECT_EQ(DateTimeVersTexte(t, c.code), QString::fromUtf8(c.dateTime));
    }
    QLocale::setDefault(saved);
}

TEST(DateFunctions, DateTimeFollowsTheShortDateFormat)
{
    RegionalSettings us = RegionalSettings::French();
    // The format puts the month first and has no leading zeros. Code 1 takes over the missing
    // zeros but keeps the day first, giving 4/7/2014.
    us.ShortDateFormat = QStringLiteral("M/d/yyyy");
    ScopedRegionalSettings use(us);
    const double t = DateToDouble(QDate(2014, 7, 4));
    EXPECT_EQ(DateTimeVersTexte(t, 1), QStringLiteral("4/7/2014"));
    EXPECT_EQ(TexteVersDateTime(QStringLiteral("4.7.2014")), t); // day, month, year read in that order
}

TEST(DateFunctions, TexteVersDateTime)
{
    // The clock stands in 2014, yet a text without a year gives 1901: missing parts do not come
    // from the current date. "14 juillet" holds one number, taken as the day, and the month
    // becomes January.
    FixedClock clock(QDateTime(QDate(2014, 10, 24), QTime(9, 0)));
    ScopedClock use(clock);
    EXPECT_EQ(DoubleToDate(TexteVersDateTime(QStringLiteral("14.07.2014"))), QDate(2014, 7, 14));
    EXPECT_EQ(DoubleToDate(TexteVersDateTime(QStringLiteral("14 juillet"))), QDate(1901, 1, 14));
    EXPECT_EQ(DoubleToDate(TexteVersDateTime(QStringLiteral("3/4"))), QDate(1901, 4, 3));
    // No number at all, or a day the month does not have, raises an error.
    EXPECT_THROW(TexteVersDateTime(QStringLiteral("juillet")), EConvertError);
    EXPECT_THROW(TexteVersDateTime(QStringLiteral("31/02/2014")), EConvertError);
}

TEST(TimeFunctions, SecondsToTexts)
{
    // 3725 is 1 hour, 2 minutes and 5 seconds. Code 2 keeps hours and minutes, 3 minutes and
    // seconds, 1 all three.
    EXPECT_EQ(SecondesVersTexteCompact(3725), QStringLiteral("010205"));
    EXPECT_EQ(SecondesVersHHMMSS(3725), QStringLiteral("01:02:05"));
    EXPECT_EQ(SecondesVersHHMMSS(0), QStringLiteral("00:00:00"));
    EXPECT_EQ(SecondesVersTexteHeure(3725, 2), QStringLiteral("01:02"));
    EXPECT_EQ(SecondesVersTexteHeure(3725, 3), QStringLiteral("02:05"));
    EXPECT_EQ(SecondesVersTexteHeure(3725, 1), QStringLiteral("01:02:05"));
    EXPECT_EQ(SecondesVersTexteCompact(360000), QStringLiteral("1000000")); // 100 hours: three digits
}

TEST(TimeFunctions, TextsToSeconds)
{
    EXPECT_EQ(HHMMSSVersSecondes(QStringLiteral("0130")), 5400);
    EXPECT_EQ(HHMMSSVersSecondes(QStringLiteral("010205")), 3725);
    EXPECT_EQ(HHMMSSVersSecondes(QStringLiteral("01x205")), 0);
    // The code says what the first pair means: with 3, "0230" is 2 minutes 30, so 150 seconds;
    // with 2 it is 2 hours 30.
    EXPECT_EQ(HHMMSSVersDuree(QStringLiteral("0230"), 3), 150);
    EXPECT_EQ(HHMMSSVersDuree(QStringLiteral("0230"), 2), 2 * 3600 + 30 * 60);
    EXPECT_EQ(HHMMSSVersDuree(QStringLiteral("0230xx"), 2), 0); // every pair must read

    // Code 3 starts at minutes, the other codes used here at hours. "2h15" followed by a backquote
    // and 7 is 7200 + 900 + 7 = 8107. One digit suffices after a separator, as in "1h5", but the
    // three digits of "1h300" are ignored and leave 3600. Empty or wordy texts give 0.
    const struct
    {
        const char* text;
        qint32 code;
        qint32 seconds;
    } cases[] = {
        {"1h30", 99, 5400},      {"1h300", 99, 3600},  {"2`30", 3, 150},  {"1:2", 99, 3720},
        {"12:30:15", 99, 45015}, {"1:05:3", 99, 3903}, {"1h", 99, 3600},  {"1h5", 99, 3900},
        {"1h0", 99, 3600},       {"2h15`7", 99, 8107}, {"1H30", 1, 5400}, {"2:30", 3, 150},
        {"013000", 99, 5400},    {"", 99, 0},          {"abc", 99, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TexteVersSecondes(QString::fromUtf8(c.text), c.code), c.seconds);
    }
}
