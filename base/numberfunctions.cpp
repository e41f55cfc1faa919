#include "base/numberfunctions.h"

#include "base/textfunctions.h"

#include <cmath>
#include <cstdio>
#include <limits>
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

int HexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u <= '9')
        return u - '0';
    if (u <= 'F')
        return u - 'A' + 10;
    return u - 'a' + 10;
}

// Fixed notation rounded half away from zero on the decimal digits, as the
// original's number writer did (2.5 with no decimals gives 3, where printf's
// rounding of exact ties would give 2).
QString FixedHalfUp(double value, int decimals)
{
    if (!std::isfinite(value))
        return QString::number(value);
    // glibc prints the exact binary value, so 25 extra digits hold every tie.
    std::vector<char> buffer(size_t(decimals) + 400);
    std::snprintf(buffer.data(), buffer.size(), "%.*f", decimals + 25, std::fabs(value));
    QByteArray digits(buffer.data());
    const qsizetype point = digits.indexOf('.');
    const qsizetype cut = decimals == 0 ? point : point + 1 + decimals;
    const bool roundUp = digits[point + 1 + decimals] >= '5';
    digits.truncate(cut);
    if (roundUp) {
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
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    bool hex = false;
    if (i < text.size() && text[i] == QLatin1Char('$')) {
        hex = true;
        ++i;
    } else if (i + 1 < text.size() && text[i] == QLatin1Char('0') &&
               (text[i + 1] == QLatin1Char('x') || text[i + 1] == QLatin1Char('X'))) {
        hex = true;
        i += 2;
    }
    if (i >= text.size())
        return false;
    quint64 magnitude = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (hex ? !IsHexDigit(c) : !IsDigit(c))
            return false;
        magnitude = magnitude * (hex ? 16 : 10) + quint64(hex ? HexValue(c) : c.unicode() - '0');
        if (magnitude > 0xFFFFFFFFull)
            return false;
    }
    if (hex) {
        // Hexadecimal covers the 32 bits, so $FFFFFFFF is -1.
        const auto bits = quint32(magnitude);
        value = negative ? qint32(0u - bits) : qint32(bits);
        return true;
    }
    if (negative ? magnitude > 2147483648ull : magnitude > 2147483647ull)
        return false;
    value = negative ? qint32(-qint64(magnitude)) : qint32(magnitude);
    return true;
}

qint32 TexteVersEntier(const QString& text)
{
    const QString clean = SupprimeBlancs(SupprimeRetours(text));
    qint32 value = 0;
    if (!EstEntier(clean) || !LitEntier(clean, value))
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
    const auto bit = int(((qint64(bitNumber) - 1) % 32 + 32) % 32);
    return (quint32(mask) >> bit) & 1u;
}
