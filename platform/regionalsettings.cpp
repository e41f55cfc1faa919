/*
 * Turns dates and times into text and typed text back into dates, from one process-wide set of
 * settings that starts out French. Formatting walks a pattern run by run and calls itself when a
 * run names another of the settings' formats; the ToStr methods choose the pattern and hand it
 * over. Reading takes only the order of the parts and the separator from the settings, and asks
 * the clock for the current year when the year is missing or short. The scoped class swaps the
 * shared settings and puts a saved copy back.
 */
#include "platform/regionalsettings.h"

#include "platform/clock.h"
#include "platform/exception.h"

namespace {

RegionalSettings& CurrentSettings()
{
    static RegionalSettings settings = RegionalSettings::French();
    return settings;
}

QString TwoDigits(int value)
{
    return QString::number(value).rightJustified(2, QLatin1Char('0'));
}

// Counts how many times `letter` repeats from `from`, whatever the case in the format; `letter`
// itself must be lower case, or nothing matches.
qsizetype RunLength(const QString& format, qsizetype from, QChar letter)
{
    qsizetype end = from;
    while (end < format.size() && format[end].toLower() == letter)
        ++end;
    return end - from;
}

} // namespace

RegionalSettings RegionalSettings::French()
{
    RegionalSettings s;
    s.ShortDateFormat = QStringLiteral("dd/MM/yyyy");
    s.LongDateFormat = QStringLiteral("dddd d MMMM yyyy");
    s.ShortTimeFormat = QStringLiteral("HH:mm");
    s.LongTimeFormat = QStringLiteral("HH:mm:ss");
    s.DateSeparator = QLatin1Char('/');
    s.TimeSeparator = QLatin1Char(':');
    s.DecimalSeparator = QLatin1Char(',');
    s.ThousandSeparator = QChar(0x00A0);
    // Names are looked up by month() - 1 and, for the days, dayOfWeek() - 1, so January and Monday
    // must stay first.
    s.LongMonthNames = {QStringLiteral("janvier"), QStringLiteral("février"),  QStringLiteral("mars"),
                        QStringLiteral("avril"),   QStringLiteral("mai"),      QStringLiteral("juin"),
                        QStringLiteral("juillet"), QStringLiteral("août"),     QStringLiteral("septembre"),
                        QStringLiteral("octobre"), QStringLiteral("novembre"), QStringLiteral("décembre")};
    s.ShortMonthNames = {QStringLiteral("janv."), QStringLiteral("févr."), QStringLiteral("mars"),
                         QStringLiteral("avr."),  QStringLiteral("mai"),   QStringLiteral("juin"),
                         QStringLiteral("juil."), QStringLiteral("août"),  QStringLiteral("sept."),
                         QStringLiteral("oct."),  QStringLiteral("nov."),  QStringLiteral("déc.")};
    s.LongDayNames = {QStringLiteral("lundi"),   QStringLiteral("mardi"),    QStringLiteral("mercredi"),
                      QStringLiteral("jeudi"),   QStringLiteral("vendredi"), QStringLiteral("samedi"),
                      QStringLiteral("dimanche")};
    s.ShortDayNames = {QStringLiteral("lun."), QStringLiteral("mar."), QStringLiteral("mer."),
                       QStringLiteral("jeu."), QStringLiteral("ven."), QStringLiteral("sam."),
                       QStringLiteral("dim.")};
    return s;
}

const RegionalSettings& RegionalSettings::Current()
{
    return CurrentSettings();
}

void RegionalSettings::SetCurrent(const RegionalSettings& settings)
{
    // Assigns into the one shared object, so a reference obtained earlier from Current() shows the
    // new values too.
    CurrentSettings() = settings;
}

// A format may name the settings' other formats ("ddddd", "tt", "c"); a
// format that names itself, directly or through another, would never end:
// past a few levels the named format writes nothing.
QString RegionalSettings::FormatDateTime(const QString& format, const QDateTime& dateTime) const
{
    constexpr int NiveauxMax = 4;
    // Counts nested formats across the recursive calls, one count per thread. With ShortDateFormat
    // set to "ddddd", DateToStr goes four levels down, and the fifth request returns empty text
    // and ends the descent.
    thread_local int niveau = 0;
    auto imbrique = [&](const QString& autre) {
        if (niveau >= NiveauxMax)
            return QString();
        ++niveau;
        const QString texte = FormatDateTime(autre, dateTime);
        --niveau;
        return texte;
    };
    const QDate date = dateTime.date();
    const QTime time = dateTime.time();
    QString out;
    bool afterHour = false; // "m" right after an hour means minutes
    qsizetype i = 0;
    while (i < format.size()) {
        const QChar c = format[i];
        const QChar lower = c.toLower();
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const qsizetype close = format.indexOf(c, i + 1);
            // Without a closing quote the rest of the format is copied as text, and `i` then lands
            // past the end, which stops the loop.
            const qsizetype end = close < 0 ? format.size() : close;
            out += format.mid(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        // The run includes the character at `i`, so `n` is at least 1 and the loop moves forward.
        const qsizetype n = RunLength(format, i, lower);
        // One or two letters give the number, three or four the day's name, more a whole named
        // format. An invalid date has day of week 0, hence index -1, for which value() returns
        // empty text instead of failing.
        if (lower == QLatin1Char('d')) {
            if (n == 1)
                out += QString::number(date.day());
            else if (n == 2)
                out += TwoDigits(date.day());
            else if (n == 3)
                out += ShortDayNames.value(date.dayOfWeek() - 1);
            else if (n == 4)
                out += LongDayNames.value(date.dayOfWeek() - 1);
            else if (n == 5)
                out += imbrique(ShortDateFormat);
            else
                out += imbrique(LongDateFormat);
            afterHour = false;
        } else if (lower == QLatin1Char('m')) {
            // Separators, quoted text and other characters leave `afterHour` set, which is why
            // "HH:mm" writes minutes while the MM of "dd/MM/yyyy" writes the month. Another date
            // or time letter clears it.
            if (afterHour)
                out += n == 1 ? QString::number(time.minute()) : TwoDigits(time.minute());
            else if (n == 1)
                out += QString::number(date.month());
            else if (n == 2)
                out += TwoDigits(date.month());
            else if (n == 3)
                out += ShortMonthNames.value(date.month() - 1);
            else
                out += LongMonthNames.value(date.month() - 1);
            afterHour = false;
        } else if (lower == QLatin1Char('y')) {
            // For 2005, "y" and "yy" write 05, and three letters or more write 2005.
            out += n <= 2 ? TwoDigits(date.year() % 100)
                          : QString::number(date.year()).rightJustified(4, QLatin1Char('0'));
            afterHour = false;
        } else if (lower == QLatin1Char('h')) {
            out += n == 1 ? QString::number(time.hour()) : TwoDigits(time.hour());
            afterHour = true;
        } else if (lower == QLatin1Char('n')) {
            out += n == 1 ? QString::number(time.minute()) : TwoDigits(time.minute());
            afterHour = false;
        } else if (lower == QLatin1Char('s')) {
            out += n == 1 ? QString::number(time.second()) : TwoDigits(time.second());
            afterHour = false;
        } else if (lower == QLatin1Char('z')) {
            // Seven milliseconds give 7 for "z" or "zz" and 007 from three letters on.
            out += n < 3 ? QString::number(time.msec())
                         : QString::number(time.msec()).rightJustified(3, QLatin1Char('0'));
            afterHour = false;
        } else if (lower == QLatin1Char('t')) {
            out += imbrique(n == 1 ? ShortTimeFormat : LongTimeFormat);
        } else if (lower == QLatin1Char('c')) {
            // As DateTimeToStr writes it.
            out += imbrique(ShortDateFormat);
            if (time != QTime(0, 0))
                out += QLatin1Char(' ') + imbrique(LongTimeFormat);
        } else if (c == QLatin1Char('/')) {
            out += DateSeparator;
        } else if (c == QLatin1Char(':')) {
            out += TimeSeparator;
        } else {
            out += format.mid(i, n);
        }
        i += n;
    }
    return out;
}

QString RegionalSettings::DateToStr(const QDate& date) const
{
    return FormatDateTime(ShortDateFormat, QDateTime(date, QTime(0, 0)));
}

QString RegionalSettings::TimeToStr(const QTime& time) const
{
    // The pattern needs a full date-time; the fixed day shows only if LongTimeFormat holds date
    // letters.
    return FormatDateTime(LongTimeFormat, QDateTime(QDate(2000, 1, 1), time));
}

QString RegionalSettings::DateTimeToStr(const QDateTime& dateTime) const
{
    QString text = FormatDateTime(ShortDateFormat, dateTime);
    // Compared to the millisecond: half a second past midnight still writes the time, as 00:00:00.
    if (dateTime.time() != QTime(0, 0))
        text += QLatin1Char(' ') + FormatDateTime(LongTimeFormat, dateTime);
    return text;
}

bool RegionalSettings::TryStrToDate(const QString& text, QDate& date) const
{
    // Order of the parts, from the first of d, m, y in the short date format.
    enum Order { DMY, MDY, YMD } order = DMY;
    // Stops at the first of the three letters: "dd/MM/yyyy" keeps DMY, "yyyy-MM-dd" gives YMD. A
    // format with none of them also stays DMY.
    for (QChar c : ShortDateFormat) {
        const QChar l = c.toLower();
        if (l == QLatin1Char('d'))
            break;
        if (l == QLatin1Char('m')) {
            order = MDY;
            break;
        }
        if (l == QLatin1Char('y')) {
            order = YMD;
            break;
        }
    }

    const QString t = text;
    qsizetype pos = 0;
    auto skipBlanks = [&] {
        while (pos < t.size() && t[pos] == QLatin1Char(' '))
            ++pos;
    };
    int values[3] = {0, 0, 0};
    int digits[3] = {0, 0, 0};
    int count = 0;
    skipBlanks();
    while (count < 3) {
        skipBlanks();
        const qsizetype start = pos;
        int value = 0;
        // Only ASCII digits pass, since subtracting '0' would give a wrong value for the digits of
        // other scripts.
        while (pos < t.size() && t[pos].isDigit() && t[pos].unicode() < 128) {
            // A fifth digit in a part refuses the whole text.
            if (pos - start >= 4)
                return false;
            value = value * 10 + (t[pos].unicode() - '0');
            ++pos;
        }
        // Refuses a part without digits: empty text, a leading separator, or one with nothing
        // after it, as in "12/".
        if (pos == start)
            return false;
        values[count] = value;
        digits[count] = int(pos - start);
        ++count;
        skipBlanks();
        // After the third part a separator is left unread, so "1/2/2024/" fails the end-of-text
        // test below.
        if (pos < t.size() && t[pos] == DateSeparator && count < 3) {
            ++pos;
            continue;
        }
        break;
    }
    skipBlanks();
    // Anything left over refuses the text, and so does a lone number: at least two parts are
    // needed.
    if (pos != t.size() || count < 2)
        return false;

    int day = 0, month = 0, year = 0, yearDigits = 0;
    const int currentYear = Today().year();
    if (count == 2) {
        year = currentYear;
        // Counted as four digits so that the century rule below leaves the current year alone.
        yearDigits = 4;
        if (order == MDY || order == YMD) {
            month = values[0];
            day = values[1];
        } else {
            day = values[0];
            month = values[1];
        }
    } else if (order == DMY) {
        day = values[0], month = values[1], year = values[2], yearDigits = digits[2];
    } else if (order == MDY) {
        month = values[0], day = values[1], year = values[2], yearDigits = digits[2];
    } else {
        year = values[0], month = values[1], day = values[2], yearDigits = digits[0];
    }
    // Places a short year in the hundred years that start at `centuryBase`. With 2024 as current
    // year and a window of 50 the base is 1974: 74 becomes 1974, while 73 becomes 1973, falls
    // below the base and moves to 2073. Three digits or more are taken as written.
    if (yearDigits <= 2) {
        const int centuryBase = currentYear - TwoDigitYearCenturyWindow;
        year += centuryBase / 100 * 100;
        if (TwoDigitYearCenturyWindow > 0 && year < centuryBase)
            year += 100;
    }
    // QDate refuses impossible days such as 31 February. `date` is assigned only after this test,
    // so a failed read leaves the caller's value untouched.
    const QDate result(year, month, day);
    if (!result.isValid() || year < 1)
        return false;
    date = result;
    return true;
}

QDate RegionalSettings::StrToDate(const QString& text) const
{
    QDate date;
    if (!TryStrToDate(text, date))
        throw EConvertError(QStringLiteral("'%1' n'est pas une date correcte").arg(text));
    return date;
}

int RegionalSettings::WeekOfTheYear(const QDate& date)
{
    // The week may belong to the neighbouring year: 1 January 2021 gives 53, the last week of
    // 2020. An invalid date gives 0.
    return date.weekNumber();
}

// `FPrevious` is a full copy taken before the change; a reference to Current() would follow the
// new settings and restore nothing. Nested scopes must end in reverse order for the first settings
// to come back.
ScopedRegionalSettings::ScopedRegionalSettings(const RegionalSettings& settings)
    : FPrevious(RegionalSettings::Current())
{
    RegionalSettings::SetCurrent(settings);
}

ScopedRegionalSettings::~ScopedRegionalSettings()
{
    RegionalSettings::SetCurrent(FPrevious);
}
