/*
 * Inline helpers that strip characters, fold letters to plain capitals, and test or read numbers.
 * They share no state, and each returns a new value, leaving its argument as it was; text that is
 * no number gives false or 0.
 */
#pragma once
// Stand-ins for the base text functions until they land in base/; same names
// and rules, so swapping the include is all the callers need.
#include <QLocale>
#include <QString>

namespace textshim {

inline QString SupprimeBlancs(const QString& s)
{
    QString r = s;
    r.remove(QLatin1Char(' '));
    return r;
}

inline QString SupprimeRetours(const QString& s)
{
    // A lone CR or LF stays; "a", CR LF, "b" becomes "ab", with nothing put between the lines.
    QString r = s;
    r.remove(QStringLiteral("\r\n"));
    return r;
}

inline QString MajusculeSansAccent(const QString& s)
{
    QString r = s;
    // One character replaces one, so length and positions hold: "é" (0xE9) becomes "E". Characters
    // matched by no branch stay.
    for (QChar& c : r) {
        const char16_t u = c.unicode();
        if (u >= u'a' && u <= u'z')
            c = QChar(u - 32);
        else if (u == 0xE0 || u == 0xE2 || u == 0xE4)
            c = QLatin1Char('A');
        else if (u >= 0xE8 && u <= 0xEB)
            c = QLatin1Char('E');
        else if (u == 0xEE || u == 0xEF)
            c = QLatin1Char('I');
        else if (u == 0xF4 || u == 0xF6)
            c = QLatin1Char('O');
        else if (u == 0xF9 || u == 0xFB || u == 0xFC)
            c = QLatin1Char('U');
        else if (u == 0xFF)
            c = QLatin1Char('Y');
    }
    return r;
}

inline bool EstEntier(const QString& s)
{
    if (s.isEmpty())
        return false;
    auto isDigit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    auto isHex = [&](QChar c) {
        return isDigit(c) || (c >= QLatin1Char('A') && c <= QLatin1Char('F')) ||
               (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
    };
    // A leading "$" selects hexadecimal: "$1F" passes, "1F" fails.
    if (s[0] == QLatin1Char('$')) {
        if (s.size() == 1)
            return true;
        if (s.size() == 2)
            return isHex(s[1]);
        for (qsizetype i = 1; i < s.size(); ++i)
            if (!isHex(s[i]) && s[i] != QLatin1Char('+') && s[i] != QLatin1Char('-'))
                return false;
        return true;
    }
    // A sign alone is refused here; "+5" goes on and passes below.
    if (s.size() == 1)
        return isDigit(s[0]);
    if (!isDigit(s[0]) && s[0] != QLatin1Char('+') && s[0] != QLatin1Char('-'))
        return false;
    for (qsizetype i = 1; i < s.size(); ++i)
        if (!isDigit(s[i]))
            return false;
    return true;
}

inline long double ChaineVersReel(const QString& s)
{
    QString t = s;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    t.remove(QLatin1Char(' '));
    // Keeps out words the conversion would accept, such as "inf" and "nan".
    for (QChar c : t)
        if (!(c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char('+') || c == QLatin1Char('-') ||
              c == QLatin1Char('e') || c == QLatin1Char('E')))
            return 0;
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    // Text such as "1-2" passes the check yet fails to convert, and gives 0 like a true zero.
    return ok ? v : 0;
}

} // namespace textshim
