/*
 * Converts dates and times between their texts and the numbers they are held as: date integers,
 * TDateTime doubles and counts of seconds. The readers of typed text first bring it to fixed
 * two-character fields ("ddmmyy", "hhmmss"), then hand it to a positional reader that cuts it by
 * index; the writers go through the same kind of compact text or list of fields. Unreadable input
 * gives 0 from the integer readers, while TexteVersDateTime and DateEntierVersTexteCourt raise
 * EConvertError. No state is kept between calls, but results that involve a separator or the short
 * date format follow the RegionalSettings of the moment.
 */
#include "base/datetimefunctions.h"

#include "base/numberfunctions.h"
#include "base/textfunctions.h"
#include "platform/exception.h"
#include "platform/regionalsettings.h"
#include "platform/strtoint.h"
#include "platform/tdatetime.h"

#include <QDate>

namespace {

// The pivot is fixed: 20 becomes 2020 and 21 becomes 1921. Years from 100 up pass unchanged, so
// applying the rule both when encoding and when decoding does no harm.
qint32 Siecle(qint32 year)
{
    if (year < 100)
        return year + (year > 20 ? 1900 : 2000);
    return year;
}

// Texts longer than six characters are not cut; the callers read only the first six.
QString FillRight(const QString& text)
{
    return text.leftJustified(6, QLatin1Char('0'));
}

// An empty text becomes "00", which lets a missing part count as zero; a longer text is left
// whole.
QString PadTwo(const QString& text)
{
    return text.rightJustified(2, QLatin1Char('0'));
}

// Gives an empty text when there is no digit at `from`, or when `from` is at the end of the text.
QString LeadingDigits(const QString& text, qsizetype from = 0)
{
    qsizetype end = from;
    while (end < text.size() && text[end].unicode() >= '0' && text[end].unicode() <= '9')
        ++end;
    return text.mid(from, end - from);
}

// Joins day, month and year in the order of a date format code.
QString JoinByCode(const QString& d, const QString& m, const QString& y, qint32 code, bool ymdForFive)
{
    const QString s(RegionalSettings::Current().DateSeparator);
    switch (code) {
    case 2:
        return m + s + y;
    case 3:
        return d + s + m;
    case 4:
        return m + s + d + s + y;
    case 5:
        return ymdForFive ? y + s + m + s + d : d + s + m + s + y;
    default:
        return d + s + m + s + y;
    }
}

// The fields of the short date format in order: 'D', 'M' or 'Y'.
QList<QChar> ShortDateFields()
{
    const RegionalSettings& rs = RegionalSettings::Current();
    QList<QChar> fields;
    QString format = rs.ShortDateFormat;
    // "/" in the format stands for the separator, so it is replaced before the split: "dd/MM/yyyy"
    // with "." as separator still gives three fields.
    format.replace(QLatin1Char('/'), rs.DateSeparator);
    for (const QString& field : format.split(rs.DateSeparator)) {
        const QString key = MajusculeSansAccent(field.trimmed());
        if (key.startsWith(QLatin1Char('D')))
            fields << QLatin1Char('D');
        else if (key.startsWith(QLatin1Char('M')))
            fields << QLatin1Char('M');
        else
            fields << QLatin1Char('Y');
    }
    return fields;
}

} // namespace

qint32 EncodeDateEntier(qint32 day, qint32 month, qint32 year)
{
    return day + 100 * month + 10000 * year;
}

qint32 EncodeDateEntierSiecle(qint32 day, qint32 month, qint32 year)
{
    return EncodeDateEntier(day, month, Siecle(year));
}

// The year goes through the century rule again, so 991231 decodes to 1999. Nothing is validated: 0
// gives day 0, month 0, year 2000.
void DecodeDateEntier(qint32 date, qint32& day, qint32& month, qint32& year)
{
    day = date % 100;
    month = (date % 10000) / 100;
    year = Siecle(date / 10000);
}

// The length test guarantees at least one character of year: "31129" is read as 31, 12 and 9,
// giving 20091231.
qint32 JJMMAAVersDateEntier(const QString& text)
{
    if (text.size() <= 4)
        return 0;
    qint32 day = 0, month = 0, year = 0;
    if (!TryStrToInt(text.mid(0, 2), day) || !TryStrToInt(text.mid(2, 2), month) ||
        !TryStrToInt(text.mid(4, 2), year))
        return 0;
    return EncodeDateEntierSiecle(day, month, year);
}

qint32 JJMMAAAAVersDateEntier(const QString& text)
{
    if (text.size() <= 4)
        return 0;
    qint32 day = 0, month = 0, year = 0;
    if (!TryStrToInt(text.mid(0, 2), day) || !TryStrToInt(text.mid(2, 2), month) ||
        !TryStrToInt(text.mid(4, 4), year))
        return 0;
    // The day is checked against 31 whatever the month, so 31 February passes here and is refused
    // only where a QDate is made from it.
    if (day <= 0 || day >= 32 || month <= 0 || month > 12)
        return 0;
    return EncodeDateEntierSiecle(day, month, year);
}

// Removes the separators while padding day and month, so that the positional readers find them:
// "1/2/99" becomes "010299", then 19990201. A text without separator is taken as already compact.
qint32 TexteVersDateEntier(const QString& text)
{
    QChar separator = RegionalSettings::Current().DateSeparator;
    if (text.contains(QLatin1Char('/')))
        separator = QLatin1Char('/');
    else if (text.contains(QLatin1Char('-')))
        separator = QLatin1Char('-');

    QString work = text;
    const qsizetype first = text.indexOf(separator);
    if (first >= 0) {
        QString day = text.left(first);
        if (day.size() < 2)
            day.prepend(QLatin1Char('0'));
        QString rest = text.mid(first + 1);
        const qsizetype second = rest.indexOf(separator);
        if (second >= 0) {
            QString month = rest.left(second);
            // The day already has at least two characters, so a total below 4 means that the month
            // is short.
            if (day.size() + month.size() < 4)
                month.prepend(QLatin1Char('0'));
            rest = month + rest.mid(second + 1);
        }
        work = day + rest;
    }
    // Six characters mean a two-digit year; any other length goes to the reader that checks ranges
    // and takes up to four digits of year.
    return work.size() == 6 ? JJMMAAVersDateEntier(work) : JJMMAAAAVersDateEntier(work);
}

QString DateEntierVersTexteCourt(qint32 date)
{
    qint32 day = 0, month = 0, year = 0;
    DecodeDateEntier(date, day, month, year);
    const QDate d(year, month, day);
    if (!d.isValid())
        throw EConvertError(QStringLiteral("Argument de date incorrect"));
    return RegionalSettings::Current().DateToStr(d);
}

QString DateEntierVersTexte(qint32 date, qint32 formatCode)
{
    qint32 day = 0, month = 0, year = 0;
    DecodeDateEntier(date, day, month, year);
    return JoinByCode(EntierSurDeuxChiffres(day), EntierSurDeuxChiffres(month), EntierSurDeuxChiffres(year),
                      formatCode, true);
}

// Lets the regional settings write the date, then matches each part with the field at the same
// position in the short format before joining them in the requested order.
QString DateTimeVersTexte(double dateTime, qint32 formatCode)
{
    const RegionalSettings& rs = RegionalSettings::Current();
    const QStringList parts = rs.DateToStr(DoubleToDate(dateTime)).split(rs.DateSeparator);
    const QList<QChar> fields = ShortDateFields();
    QString day, month, year;
    for (qsizetype i = 0; i < fields.size() && i < parts.size(); ++i) {
        if (fields[i] == QLatin1Char('D'))
            day = parts[i];
        else if (fields[i] == QLatin1Char('M'))
            month = parts[i];
        else
            year = parts[i];
    }
    return JoinByCode(day, month, year, formatCode, false);
}

// Missing parts are filled in before the date is rebuilt: "5" reads as 5 January 1901.
double TexteVersDateTime(const QString& text)
{
    auto skipNonDigits = [&](qsizetype pos) {
        while (pos < text.size() && !(text[pos].unicode() >= '0' && text[pos].unicode() <= '9'))
            ++pos;
        return pos;
    };
    const QString day = LeadingDigits(text);
    qsizetype pos = skipNonDigits(day.size());
    QString month = LeadingDigits(text, pos);
    pos = skipNonDigits(pos + month.size());
    QString year = LeadingDigits(text, pos);
    if (year.isEmpty())
        year = QStringLiteral("1901");
    if (month.isEmpty())
        month = QStringLiteral("01");

    // StrToDate expects the regional order, so day, month and year are put back in it: 5, 3, 2020
    // becomes "3/5/2020" under a month-first format with "/".
    const RegionalSettings& rs = RegionalSettings::Current();
    QStringList ordered;
    for (QChar field : ShortDateFields())
        ordered << (field == QLatin1Char('D') ? day : field == QLatin1Char('M') ? month : year);
    return DateToDouble(rs.StrToDate(ordered.join(rs.DateSeparator)));
}

// Each number is padded to two places, so 3661 gives "010101". Callers slice the result by
// position, which needs exactly six characters: 0 to 359999 seconds.
QString SecondesVersTexteCompact(qint32 seconds)
{
    const qint32 h = seconds / 3600;
    const qint32 m = (seconds % 3600) / 60;
    const qint32 s = seconds % 60;
    QString out = QString::number(h).rightJustified(2, QLatin1Char(' ')) +
                  QString::number(m).rightJustified(2, QLatin1Char(' ')) +
                  QString::number(s).rightJustified(2, QLatin1Char(' '));
    out.replace(QLatin1Char(' '), QLatin1Char('0'));
    return out;
}

QString SecondesVersHHMMSS(qint32 seconds)
{
    const QString c = SecondesVersTexteCompact(seconds);
    return c.mid(0, 2) + QLatin1Char(':') + c.mid(2, 2) + QLatin1Char(':') + c.mid(4, 2);
}

// The parts left out are dropped without rounding: 3661 gives "01:01" for code 2 (hours, minutes)
// and also for code 3 (minutes, seconds).
QString SecondesVersTexteHeure(qint32 seconds, qint32 formatCode)
{
    const QString c = SecondesVersTexteCompact(seconds);
    if (formatCode == 2)
        return c.mid(0, 2) + QLatin1Char(':') + c.mid(2, 2);
    if (formatCode == 3)
        return c.mid(2, 2) + QLatin1Char(':') + c.mid(4, 2);
    return SecondesVersHHMMSS(seconds);
}

// Pairs have no upper limit, so "0090" counts 90 minutes and gives 5400. A result of 0 can mean
// midnight, an empty text or an unreadable one.
qint32 HHMMSSVersSecondes(const QString& text)
{
    const QString c = FillRight(text);
    qint32 h = 0, m = 0, s = 0;
    if (!TryStrToInt(c.mid(0, 2), h) || !TryStrToInt(c.mid(2, 2), m) || !TryStrToInt(c.mid(4, 2), s))
        return 0;
    return h * 3600 + m * 60 + s;
}

// The format code decides what the first pair means: "0230" is 9000 seconds with code 2 and 150
// with code 3. The third pair must be readable even where it is not used.
qint32 HHMMSSVersDuree(const QString& text, qint32 formatCode)
{
    const QString c = FillRight(text);
    qint32 p1 = 0, p2 = 0, p3 = 0;
    if (!TryStrToInt(c.mid(0, 2), p1) || !TryStrToInt(c.mid(2, 2), p2) || !TryStrToInt(c.mid(4, 2), p3))
        return 0;
    if (formatCode == 2)
        return p1 * 3600 + p2 * 60;
    if (formatCode == 3)
        return p1 * 60 + p2;
    return p1 * 3600 + p2 * 60 + p3;
}

qint32 TexteVersSecondes(const QString& text, qint32 formatCode)
{
    const QChar colon(QLatin1Char(':'));
    const QChar minuteMark(QLatin1Char('`'));
    QString work = text;
    if (work.contains(colon)) {
        // Each pass removes the first colon and pads the fields beside it, so the pairs stay
        // aligned: "1:2:3" becomes "0102:3", then "010203".
        while (work.contains(colon)) {
            if (work.indexOf(colon) == 1)
                work.prepend(QLatin1Char('0'));
            const qsizetype at = work.indexOf(colon);
            QString a = work.left(at);
            QString r = work.mid(at + 1);
            if (r.indexOf(colon) == 1)
                r.prepend(QLatin1Char('0'));
            if (r.size() == 1)
                r.prepend(QLatin1Char('0'));
            // Keeps the part before the colon a whole number of pairs: "130:15" becomes "013015".
            if (a.size() % 2 == 1)
                a.prepend(QLatin1Char('0'));
            work = a + r;
        }
    } else if (work.contains(QLatin1Char('H'), Qt::CaseInsensitive)) {
        const qsizetype at = work.indexOf(QLatin1Char('H'), 0, Qt::CaseInsensitive);
        const QString hours = PadTwo(work.left(at));
        const QString rest = work.mid(at + 1);
        const qsizetype mark = rest.indexOf(minuteMark);
        if (mark < 0) {
            qint32 value = 0;
            // Without a minute mark, only one or two digits count as minutes: "1h5" becomes
            // "010500". With nothing readable after the H, or a longer number, the minutes are
            // zero.
            if (TryStrToInt(rest, value) && value != 0) {
                if (rest.size() == 1)
                    work = hours + QLatin1Char('0') + rest + QStringLiteral("00");
                else if (rest.size() == 2)
                    work = hours + rest + QStringLiteral("00");
                else
                    work = hours + QStringLiteral("0000");
            } else {
                work = hours + QStringLiteral("0000");
            }
        } else {
            // Only the digits right after the mark are taken as seconds, so a trailing sign is
            // ignored; "1h5`" has none and gets "00".
            work = hours + PadTwo(rest.left(mark)) + PadTwo(LeadingDigits(rest, mark + 1));
        }
    } else if (work.contains(minuteMark)) {
        const qsizetype mark = work.indexOf(minuteMark);
        // Yields two pairs with no hours in front: "2`30" becomes "0230", which format code 3
        // reads as 150 seconds.
        work = PadTwo(work.left(mark)) + PadTwo(LeadingDigits(work, mark + 1));
    }
    if (formatCode >= 0 && formatCode <= 9)
        return HHMMSSVersDuree(work, formatCode);
    return HHMMSSVersSecondes(work);
}
