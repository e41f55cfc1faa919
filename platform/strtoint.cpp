/*
 * Reads an integer in one pass from left to right (blanks, sign, base prefix, digits), gathering
 * an unsigned 64-bit magnitude and settling sign and 32-bit range only at the end.
 */
#include "platform/strtoint.h"

namespace {

bool IsDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

int HexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    return -1;
}

} // namespace

bool TryStrToInt(const QString& text, qint32& value)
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
    // Empty text, a lone sign or a bare "$" ends here: at least one digit must follow.
    if (i >= text.size())
        return false;
    quint64 magnitude = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        const int digit = hex ? HexValue(c) : (IsDigit(c) ? c.unicode() - '0' : -1);
        if (digit < 0)
            return false;
        magnitude = magnitude * (hex ? 16 : 10) + quint64(digit);
        // Tested after each digit, so the next multiplication starts below 2^32 and cannot
        // overflow 64 bits, however long the text.
        if (magnitude > 0xFFFFFFFFull)
            return false;
    }
    if (hex) {
        const auto bits = quint32(magnitude);
        // The negation wraps in unsigned arithmetic: "-$1" gives -1 and "-$FFFFFFFF" gives 1.
        value = negative ? qint32(0u - bits) : qint32(bits);
        return true;
    }
    if (negative ? magnitude > 2147483648ull : magnitude > 2147483647ull)
        return false;
    // Negated in 64 bits because 2147483648 does not fit a positive qint32.
    value = negative ? qint32(-qint64(magnitude)) : qint32(magnitude);
    return true;
}

qint32 StrToIntDef(const QString& text, qint32 defaultValue)
{
    qint32 value = 0;
    return TryStrToInt(text, value) ? value : defaultValue;
}
