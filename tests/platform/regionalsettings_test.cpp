/*
 * Checks date formatting and parsing, the conversion between QDateTime and a day count held in a
 * double, and the replaceable clock and random generator. Current settings, clock and generator
 * are reached through global accessors, so tests swap them with scoped objects that undo the
 * change when their block ends. Each replacement is declared before its scoped user and so
 * outlives it.
 */
#include "platform/clock.h"
#include "platform/exception.h"
#include "platform/randomgenerator.h"
#include "platform/regionalsettings.h"
#include "platform/tdatetime.h"
#include <cmath>

#include <cmath>
#include <gtest/gtest.h>
#include <QLocale>

namespace {

// The host locale must never leak into conversions: run every check under a
// host locale whose conventions differ from the French ones.
class HostLocaleGuard
{
public:
    HostLocaleGuard() : FSaved(QLocale())
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    // Restoring in the destructor also covers a test that FAIL leaves early; the default locale is
    // process-wide.
    ~HostLocaleGuard() { QLocale::setDefault(FSaved); }

private:
    QLocale FSaved;
};

} // namespace

TEST(RegionalSettings, FrenchFormatsWhateverTheHostLocale)
{
    HostLocaleGuard guard;
    const RegionalSettings& rs = RegionalSettings::Current();
    const QDateTime t(QDate(2014, 2, 3), QTime(9, 5, 7, 42));
    EXPECT_EQ(rs.DateToStr(t.date()), QStringLiteral("03/02/2014"));
    EXPECT_EQ(rs.FormatDateTime(rs.LongDateFormat, t), QStringLiteral("lundi 3 février 2014"));
    EXPECT_EQ(rs.TimeToStr(t.time()), QStringLiteral("09:05:07"));
    EXPECT_EQ(rs.DateTimeToStr(t), QStringLiteral("03/02/2014 09:05:07"));
    EXPECT_EQ(rs.DateTimeToStr(QDateTime(t.date(), QTime(0, 0))), QStringLiteral("03/02/2014"));
    EXPECT_EQ(rs.FormatDateTime(QStringLiteral("ddd d mmm yy hh:nn:ss.zzz"), t),
              QStringLiteral("lun. 3 févr. 14 09:05:07.042"));
    // "mm" right after an hour means minutes; quoted text is copied.
    EXPECT_EQ(rs.FormatDateTime(QStringLiteral("h'h'mm 'le' dd/mm"), t), QStringLiteral("9h05 le 03/02"));
    EXPECT_EQ(rs.DecimalSeparator, QLatin1Char(','));
    // ISO week 1 holds the year's first Thursday: 1 January 2015 is a Thursday, while 1 January
    // 2016 is a Friday and still falls in the previous year's last week.
    EXPECT_EQ(RegionalSettings::WeekOfTheYear(QDate(2015, 1, 1)), 1);
    EXPECT_EQ(RegionalSettings::WeekOfTheYear(QDate(2016, 1, 1)), 53); // ISO: belongs to 2015
}

TEST(RegionalSettings, StrToDateReadsDayMonthYear)
{
    HostLocaleGuard guard;
    // A text without a year takes it from the clock, so "1/2" reads as 1 February 2014 whatever
    // the year of the run.
    FixedClock clock(QDateTime(QDate(2014, 10, 24), QTime(9, 0)));
    ScopedClock useClock(clock);
    const RegionalSettings& rs = RegionalSettings::Current();
    struct Case
    {
        const char* text;
        QDate expected; // invalid: EConvertError
    };
    // Outer blanks are accepted and two-digit years completed (99 to 1999, 10 to 2010). A day
    // missing from the calendar, another separator, trailing text, empty text and a five-digit
    // first field are refused.
    const Case cases[] = {
        {"24/10/2014", QDate(2014, 10, 24)},
        {" 1/2/2014 ", QDate(2014, 2, 1)},
        {"1/2", QDate(2014, 2, 1)},
        {"31/12/99", QDate(1999, 12, 31)},
        {"31/12/10", QDate(2010, 12, 31)},
        {"29/02/2013", QDate()},
        {"24-10-2014", QDate()},
        {"24/10/2014x", QDate()},
        {"", QDate()},
        {"12345/1/1", QDate()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        if (c.expected.isValid()) {
            EXPECT_EQ(rs.StrToDate(text), c.expected);
        } else {
            EXPECT_THROW(rs.StrToDate(text), EConvertError);
        }
    }
    try {
        rs.StrToDate(QStringLiteral("abc"));
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("'abc' n'est pas une date correcte"));
    }
}

// Formats that name the settings' other formats are written through them;
// formats that name themselves, directly or through another, end.
TEST(RegionalSettings, FormatsNamingFormatsEnd)
{
    const QDateTime moment(QDate(2000, 2, 29), QTime(10, 5, 7));
    RegionalSettings r = RegionalSettings::French();
    EXPECT_EQ(r.FormatDateTime(QStringLiteral("ddddd"), moment), QStringLiteral("29/02/2000"));
    EXPECT_EQ(r.FormatDateTime(QStringLiteral("c"), moment), QStringLiteral("29/02/2000 10:05:07"));
    EXPECT_EQ(r.FormatDateTime(QStringLiteral("c"), QDateTime(moment.date(), QTime(0, 0))),
              QStringLiteral("29/02/2000"));
    struct Cas
    {
        const char* courte;
        const char* longue;
    };
    // Here ddddd stands for the short date, dddddd for the long one, and c includes the short
    // date. The first two short formats name themselves, the third pair goes short to long to
    // short, and the last long format names itself.
    for (const Cas& c :
         {Cas{"ddddd", "dddd"}, Cas{"dd/mm c", "dddd"}, Cas{"dddddd", "'le' ddddd"}, Cas{"yyyy", "dddddd"}}) {
        SCOPED_TRACE(c.courte);
        r.ShortDateFormat = QString::fromUtf8(c.courte);
        r.LongDateFormat = QString::fromUtf8(c.longue);
        r.LongTimeFormat = QStringLiteral("tt");
        EXPECT_LT(r.DateToStr(moment.date()).size(), 4000);
        EXPECT_LT(r.FormatDateTime(QStringLiteral("dddddd c t"), moment).size(), 4000);
    }
    r = RegionalSettings::French();
    r.LongDateFormat = QStringLiteral("'le' ddddd");
    EXPECT_EQ(r.FormatDateTime(QStringLiteral("dddddd"), moment), QStringLiteral("le 29/02/2000"));
}

TEST(RegionalSettings, ScopedSettingsAreRestored)
{
    RegionalSettings iso = RegionalSettings::French();
    iso.ShortDateFormat = QStringLiteral("yyyy-MM-dd");
    iso.DateSeparator = QLatin1Char('-');
    {
        // Parsing follows the installed short format and separator too: 2014-07-14 is read year
        // first.
        ScopedRegionalSettings use(iso);
        EXPECT_EQ(RegionalSettings::Current().DateToStr(QDate(2014, 7, 14)), QStringLiteral("2014-07-14"));
        EXPECT_EQ(RegionalSettings::Current().StrToDate(QStringLiteral("2014-07-14")), QDate(2014, 7, 14));
    }
    EXPECT_EQ(RegionalSettings::Current().DateToStr(QDate(2014, 7, 14)), QStringLiteral("14/07/2014"));
}

TEST(TDateTime, DoubleRoundTrip)
{
    struct Case
    {
        QDateTime when;
        double value;
    };
    // The whole part counts days from 30 December 1899; the fraction is added as time of day even
    // when negative, so -1.25 is one day back, then 6 hours forward.
    const Case cases[] = {
        {QDateTime(QDate(1899, 12, 30), QTime(0, 0)), 0.0},
        {QDateTime(QDate(1900, 1, 1), QTime(12, 0)), 2.5},
        {QDateTime(QDate(1899, 12, 29), QTime(6, 0)), -1.25},
        {QDateTime(QDate(2014, 10, 24), QTime(18, 0)), 41936.75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_DOUBLE_EQ(DateTimeToDouble(c.when), c.value);
        EXPECT_EQ(DoubleToDateTime(c.value), c.when);
    }
    // A time a hair below midnight rounds to the next day, not to 24:00.
    EXPECT_EQ(DoubleToDateTime(41936.9999999999), QDateTime(QDate(2014, 10, 25), QTime(0, 0)));
    // One millisecond is about 1.2e-8 day and doubles near 41936 lie about 7e-12 apart, so
    // rounding to the nearest millisecond gives back the exact time.
    const QDateTime withMs(QDate(2014, 10, 24), QTime(9, 5, 3, 7));
    EXPECT_EQ(DoubleToDateTime(DateTimeToDouble(withMs)), withMs);
    // The first and last days of the years 1 to 9999; beyond them, no date.
    EXPECT_EQ(DoubleToDate(-693593.0), QDate(1, 1, 1));
    EXPECT_EQ(DoubleToDate(2958465.5), QDate(9999, 12, 31));
    // 2958466 is the day after 31/12/9999 and -693595 is two days before 1/1/0001. NaN compares
    // false with any bound, so a range test has to reject it as well.
    for (double damaged : {1e300, -1e300, 2958466.0, -693595.0, std::nan("")})
        EXPECT_FALSE(DoubleToDateTime(damaged).isValid()) << damaged;
}

TEST(Clock, FixedClockDrivesNow)
{
    FixedClock clock(QDateTime(QDate(2014, 10, 24), QTime(18, 0)));
    {
        ScopedClock use(clock);
        EXPECT_EQ(Today(), QDate(2014, 10, 24));
        EXPECT_DOUBLE_EQ(Now(), 41936.75);
        // Advance counts milliseconds: 18:00 plus 6 hours is midnight, the next day. The installed
        // clock refers to this object, so the change shows at once.
        clock.Advance(6 * 3600 * 1000);
        EXPECT_EQ(Today(), QDate(2014, 10, 25));
    }
    EXPECT_NE(Today(), QDate(2014, 10, 25));
}

TEST(Random, SeededGeneratorIsReproducibleAndInRange)
{
    SeededRandom a(1234), b(1234);
    for (int k = 0; k < 200; ++k) {
        const qint32 x = a.Random(7);
        ASSERT_EQ(x, b.Random(7));
        ASSERT_GE(x, 0);
        ASSERT_LT(x, 7);
    }
    // A zero or negative bound yields 0 rather than an error.
    EXPECT_EQ(a.Random(0), 0);
    EXPECT_EQ(a.Random(-3), 0);
    {
        ScopedRandom use(a);
        EXPECT_EQ(&RandomGenerator::Current(), &a);
    }
    EXPECT_NE(&RandomGenerator::Current(), &a);
    // The test sets no seed for this generator, so only the range can be checked.
    const double r = RandomGenerator::Current().RandomReal();
    EXPECT_GE(r, 0.0);
    EXPECT_LT(r, 1.0);
}
