/*
 * Converts numbers to text and back, and tests whether a text has the shape of a number. The
 * decimal readers check the shape with a regular expression before the library parser computes the
 * value. Fixed notation goes through FixedHalfUp, which tries exact 128-bit integers first and
 * falls back to a long print. Digits are produced with a point or none, and the comma or regional
 * separator is put in last.
 */
#include "base/numberfunctions.h"

#include "base/textfunctions.h"
#include "platform/regionalsettings.h"
#include "platform/strtoint.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <QRegularExpression>

namespace {

bool IsDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

bool IsHexDigit(QChar c)
{
    const char16_t u = c.unicode();
    return IsDigit(c) || (u >= 'A' && u <= 'F') || (u >= 'a' && u <= 'f');
}

// Fixed notation rounded half away from zero on the decimal digits, as the
// original's number writer did (2.5 with no decimals gives 3, where printf's
// rounding of exact ties would give 2).
// The same digits as the long print below, with integers only, for the
// numbers answers hold: |value| = m / 2^k with k <= 80, so the 25 extra
// digits printed there can never round up into the digit that decides (the
// part cut off is at least 2^-80 short of a unit, more than the half unit at
// the 25th digit), and |value| * 10^(decimals + 1) fits in 127 bits.
std::optional<QString> FixedHalfUpShort(double value, int decimals)
{
    // At 21 decimals the multiplier is 10^22, below 2^74; times a 53-bit mantissa it still stays
    // below 2^127.
    if (decimals > 21)
        return std::nullopt;
    int exponent = 0; // |value| < 2^exponent
    const double fraction = std::frexp(std::fabs(value), &exponent);
    // 10^(decimals + 1) < 2^bits
    const int bits = int(std::ceil((decimals + 1) * 3.321928094887362));
    if (exponent + bits > 127)
        return std::nullopt;
    // frexp gives a fraction from 0.5 up to 1, so 53 more bits make it an exact integer, and
    // |value| is m / 2^k.
    auto m = quint64(std::ldexp(fraction, 53));
    int k = 53 - exponent;
    // Dropping trailing zero bits brings k down without changing the value: 2.5 starts as m = 5 x
    // 2^50 with k = 51 and ends as m = 5 with k = 1.
    while (k > 0 && m != 0 && (m & 1) == 0) {
        m >>= 1;
        --k;
    }
    if (k > 80)
        return std::nullopt;
    using U128 = unsigned __int128;
    U128 tenths = m;
    for (int i = 0; i <= decimals; ++i)
        tenths *= 10;
    tenths = k > 0 ? tenths >> k : tenths << -k;
    // The last digit of tenths decides the rounding: 2.5 without decimals gives 50 >> 1 = 25, so
    // kept is 2 + 1 = 3.
    U128 kept = tenths / 10 + (tenths % 10 >= 5 ? 1 : 0);
    char digits[48];
    char* const end = digits + sizeof digits;
    char* p = end;
    constexpr quint64 chunk = 10000000000000000000ULL; // 10^19
    do {
        auto part = quint64(kept % chunk);
        kept /= chunk;
        // Each piece holds 19 digits, which fit 64-bit arithmetic. While higher digits remain in
        // kept, a piece is written with its leading zeros; the topmost one stops at its first
        // significant digit.
        for (int i = 0; i < 19 && (part != 0 || kept != 0); ++i) {
            *--p = char('0' + part % 10);
            part /= 10;
        }
    } while (kept != 0);
    // Keeps at least one digit before the point: 0.05 with two decimals leaves only "5", padded to
    // "005" and then cut into "0.05".
    while (end - p < decimals + 1)
        *--p = '0';
    QString out;
    out.reserve(qsizetype(end - p) + 2);
    if (value < 0)
        out += QLatin1Char('-');
    out += QLatin1String(p, end - p - decimals);
    if (decimals > 0) {
        out += QLatin1Char('.');
        out += QLatin1String(end - decimals, decimals);
    }
    return out;
}

QString FixedHalfUp(double value, int decimals)
{
    if (!std::isfinite(value))
        return QString::number(value);
    if (auto court = FixedHalfUpShort(value, decimals))
        return *std::move(court);
    // glibc prints the exact binary value, so 25 extra digits hold every tie.
    std::vector<char> buffer(size_t(decimals) + 400);
    std::snprintf(buffer.data(), buffer.size(), "%.*f", decimals + 25, std::fabs(value));
    QByteArray digits(buffer.data());
    const qsizetype point = digits.indexOf('.');
    const qsizetype cut = decimals == 0 ? point : point + 1 + decimals;
    // The first dropped digit decides; the 25 extra digits guarantee that it exists.
    const bool roundUp = digits[point + 1 + decimals] >= '5';
    digits.truncate(cut);
    if (roundUp) {
        // Carries leftwards over nines and past the point. With one decimal, 9.99 is cut to "9.9",
        // turns into "0.0", and the "1" put in front gives "10.0".
        qsizetype i = digits.size() - 1;
        for (; i >= 0; --i) {
            if (digits[i] == '.')
                continue;
            if (digits[i] == '9') {
                digits[i] = '0';
                continue;
            }
            ++digits[i];
            break;
        }
        if (i < 0)
            digits.prepend('1');
    }
    if (value < 0)
        digits.prepend('-');
    return QString::fromLatin1(digits);
}

} // namespace

bool EstEntier(const QString& text)
{
    if (text.isEmpty())
        return false;
    if (text[0] == QLatin1Char('$')) {
        if (text.size() == 1)
            return true;
        if (text.size() == 2)
            return IsHexDigit(text[1]);
        for (qsizetype i = 1; i < text.size(); ++i) {
            const QChar c = text[i];
            if (!IsHexDigit(c) && c != QLatin1Char('+') && c != QLatin1Char('-'))
                return false;
        }
        return true;
    }
    // Without this case a lone sign would pass, since the loop below starts at the second
    // character.
    if (text.size() == 1)
        return IsDigit(text[0]);
    const QChar first = text[0];
    if (first != QLatin1Char('+') && first != QLatin1Char('-') && !IsDigit(first))
        return false;
    for (qsizetype i = 1; i < text.size(); ++i)
        if (!IsDigit(text[i]))
            return false;
    return true;
}

bool EstNombre(const QString& text)
{
    if (text.isEmpty())
        return false;
    int separators = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('+') || c == QLatin1Char('-')) {
            if (i != 0)
                return false;
        } else if (c == QLatin1Char(',') || c == QLatin1Char('.')) {
            if (i == 0 || ++separators > 1)
                return false;
        } else if (!IsDigit(c)) {
            return false;
        }
    }
    return true;
}

bool LitEntier(const QString& text, qint32& value)
{
    return TryStrToInt(text, value);
}

qint32 TexteVersEntier(const QString& text)
{
    const QString clean = SupprimeBlancs(SupprimeRetours(text));
    qint32 value = 0;
    // Both tests are needed: EstEntier refuses forms such as "0x1F" that the parser takes, and the
    // parser refuses "99999999999", which is all digits but overflows.
    if (!EstEntier(clean) || !TryStrToInt(clean, value))
        return 0;
    return value;
}

double ChaineVersReel(const QString& text)
{
    QString clean = text;
    clean.replace(QLatin1Char(','), QLatin1Char('.'));
    clean.remove(QLatin1Char(' '));
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    if (!number.match(clean).hasMatch())
        return 0;
    bool ok = false;
    const double value = clean.toDouble(&ok); // QString::toDouble is locale-free
    return ok ? value : 0;
}

QString ReelVersChaine(int width, int decimals, double value)
{
    QString out = FixedHalfUp(value, std::clamp(decimals, 0, 255));
    out = out.rightJustified(std::clamp(width, 0, 255), QLatin1Char(' '));
    out.replace(QLatin1Char('.'), QLatin1Char(','));
    return out;
}

QString EntierVersTexte(qint32 value)
{
    return QString::number(value);
}

QString EntierSurDeuxChiffres(qint32 value)
{
    return QString::number(value).rightJustified(2, QLatin1Char('0'));
}

bool BitActif(qint32 bitNumber, qint32 mask)
{
    // Widening to 64 bits keeps the subtraction from overflowing, and adding 32 lifts a negative
    // remainder: bitNumber 1 and 33 give bit 0, while 0 gives -1, then 31.
    const auto bit = int(((qint64(bitNumber) - 1) % 32 + 32) % 32);
    return (quint32(mask) >> bit) & 1u;
}

QString ReelVersTexteVariant(double value)
{
    if (!std::isfinite(value))
        return std::isnan(value) ? QStringLiteral("NAN")
               : value > 0       ? QStringLiteral("INF")
                                 : QStringLiteral("-INF");
    if (value == 0)
        return QStringLiteral("0");
    // 15 significant digits, then the form chosen from the exponent.
    const QByteArray e = QByteArray::number(std::fabs(value), 'e', 14);
    const qsizetype ePos = e.indexOf('e');
    // Joins the digit before the point to those after it: 1234.5 prints as "1.23450000000000e+03",
    // whose digits are trimmed below to "12345" with exponent 3.
    QByteArray digits = e.left(1) + e.mid(2, ePos - 2);
    const int exponent = e.mid(ePos + 1).toInt();
    while (digits.size() > 1 && digits.endsWith('0'))
        digits.chop(1);
    const QChar comma = RegionalSettings::Current().DecimalSeparator;
    QString out = value < 0 ? QStringLiteral("-") : QString();
    if (exponent >= 15 || exponent < -4) {
        out += QLatin1Char(digits[0]);
        if (digits.size() > 1)
            out += comma + QString::fromLatin1(digits.mid(1));
        out += QLatin1Char('E') + QString::number(exponent);
    } else if (exponent >= 0) {
        // Zeros trimmed above come back as padding: 1200 has digits "12" and exponent 3, so it is
        // filled to four places.
        const QByteArray whole = digits.left(exponent + 1).leftJustified(exponent + 1, '0');
        out += QString::fromLatin1(whole);
        if (digits.size() > exponent + 1)
            out += comma + QString::fromLatin1(digits.mid(exponent + 1));
    } else {
        // For 0.0012 the digits are "12" and the exponent is -3, so two zeros follow the
        // separator: "0,0012".
        out +=
            QLatin1Char('0') + comma + QString(-exponent - 1, QLatin1Char('0')) + QString::fromLatin1(digits);
    }
    return out;
}

QString FlottantVersTexte(float value)
{
    // Widened exactly, as the original did: 0.1f shows as 0,100000001490116.
    return ReelVersTexteVariant(double(value));
}

bool LitReelGeneral(const QString& text, double& value)
{
    const QChar separateur = RegionalSettings::Current().DecimalSeparator;
    QString clean = text.trimmed();
    // A point must be refused before the replacement below, which would make it look like the
    // regional separator.
    if (clean.contains(QLatin1Char('.')) && separateur != QLatin1Char('.'))
        return false;
    clean.replace(separateur, QLatin1Char('.'));
    static const QRegularExpression nombre(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    if (!nombre.match(clean).hasMatch())
        return false;
    bool ok = false;
    const double v = clean.toDouble(&ok);
    if (!ok)
        return false;
    value = v;
    return true;
}

qint64 ArrondiAuPair(double value)
{
    // floor leaves a remainder from 0 up to 1 for negative values too: -2.5 gives bas = -3 and
    // reste = 0.5, and as -3 is odd the result is -2. The floor must fit in a qint64.
    const double bas = std::floor(value);
    const double reste = value - bas;
    qint64 n = static_cast<qint64>(bas);
    if (reste > 0.5 || (reste == 0.5 && (n % 2) != 0))
        ++n;
    return n;
}
