/*
 * Cleans, compares, splits, joins and decodes texts. Results come back as new texts, save where a
 * routine fills a list or output arguments of the caller. Some routines strip U+0020 alone, while
 * others, through TrimControl, strip every character up to it, so the two kinds do not replace
 * each other. The largest routine reads a variable list character by character, writes its ranges
 * out in full and can tell the caller which items a range made.
 */
#include "base/textfunctions.h"

#include "base/listevariables.h"
#include "base/numberfunctions.h"
#include "platform/ansicodec.h"
#include "platform/commandline.h"
#include "platform/tstringlist.h"

#include <QStringDecoder>

#include <utility>

namespace {

const QChar Blank(QLatin1Char(' '));
constexpr qint64 MaxRangeItems = 65535;

// Trim as the original's Trim: every character up to U+0020 at both ends.
QString TrimControl(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin].unicode() <= 0x20)
        ++begin;
    while (end > begin && text[end - 1].unicode() <= 0x20)
        --end;
    return text.mid(begin, end - begin);
}

// QChar::isDigit would also accept the decimal digits of other scripts.
bool IsAsciiDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

} // namespace

QString SupprimeBlancs(const QString& text)
{
    QString out = text;
    out.remove(Blank);
    return out;
}

QString SupprimeRetours(const QString& text)
{
    QString out = text;
    out.remove(QStringLiteral("\r\n"));
    return out;
}

QString SupprimeBlancsEtRetours(const QString& text)
{
    // Blanks go first: in CR, blank, LF the pair only forms once the blank is gone, and the other
    // order would leave it in the text.
    return SupprimeRetours(SupprimeBlancs(text));
}

QString SupprimeBlancsFin(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == Blank)
        --end;
    return text.left(end);
}

QString SupprimeBlancsBords(const QString& text)
{
    const QString trailingGone = SupprimeBlancsFin(text);
    qsizetype begin = 0;
    while (begin < trailingGone.size() && trailingGone[begin] == Blank)
        ++begin;
    return trailingGone.mid(begin);
}

QString MajusculeSansAccent(const QString& text)
{
    QString out = text;
    for (QChar& c : out) {
        const char16_t u = c.unicode();
        if (u >= 'a' && u <= 'z')
            c = QChar(u - 'a' + 'A');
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
    return out;
}

QString OemVersAnsi(const QString& text)
{
    // The original worked in a fixed 1000-byte buffer and overran it on longer
    // texts; the whole text is converted here.
    const QByteArray bytes = ToAnsi(text);
    const bool looksOem = std::any_of(bytes.begin(), bytes.end(), [](char b) {
        // char may be signed, and 0x82 would then compare as -126 and miss the range.
        const auto u = static_cast<unsigned char>(b);
        return u >= 0x81 && u <= 0xA0;
    });
    if (!looksOem)
        return text;
    return FromAnsi(ToAnsi(FromOem(bytes)));
}

QString ConcateneLignes(const QStringList* lines, bool trim)
{
    QString out;
    if (!lines)
        return out;
    for (const QString& line : *lines)
        out += trim ? TrimControl(line) : line;
    return out;
}

QString ConcateneLignes(const TStringList* lines, bool trim)
{
    if (!lines)
        return {};
    const QStringList copy = lines->ToQStringList();
    return ConcateneLignes(&copy, trim);
}

QString GetParametreLigneCommande(const QString& name)
{
    const QString key = MajusculeSansAccent(name);
    const QString prefix = QLatin1Char('/') + key + QLatin1Char('=');
    for (const QString& parameter : CommandLine::Parameters()) {
        const QString folded = MajusculeSansAccent(parameter);
        // The slash and the equals sign account for the 2 below: with "BASE" as key, the value of
        // "/BASE=X" starts at index 6. The first match wins, even with an empty value.
        if (folded.startsWith(prefix))
            return folded.mid(key.size() + 2);
    }
    return {};
}

bool CoupeSurDernierSeparateur(QChar separator, const QString& text, QString& left, QString& right)
{
    if (!text.contains(separator))
        return false;
    int depth = 0;
    qsizetype candidate = -1;
    // A later top-level separator replaces an earlier one: in "A+B+(C+D)" at '+' the candidate
    // goes from 1 to 3, and index 6 is passed over at depth 1.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')'))
            --depth;
        // Checked after the depth so that a separator that is itself a
        // parenthesis never counts as top level.
        if (c == separator && depth == 0)
            candidate = i;
    }
    if (candidate < 0)
        return false;
    // text must not be the same object as left, because left is written before right is cut from
    // text.
    left = text.left(candidate);
    right = text.mid(candidate + 1);
    return true;
}

namespace {

// "V12" or "S3": a variable alone, as a list names it.
bool EstVariableSeule(const QString& item)
{
    if (item.size() < 2 || (item[0] != QLatin1Char('S') && item[0] != QLatin1Char('V')))
        return false;
    for (qsizetype k = 1; k < item.size(); ++k)
        if (!IsAsciiDigit(item[k]))
            return false;
    return true;
}

} // namespace

QString DevelopperListeVariables(const QString& list)
{
    return DevelopperListeVariables(list, nullptr, nullptr);
}

QString DevelopperListeVariables(const QString& list, QList<PlageListeVariables>* plages,
                                 QList<bool>* engendres)
{
    // Adds one item behind a ';' and, when asked, one flag, so the flags stay in step with the
    // items.
    const auto ajoute = [&](QString& result, const QString& item, bool engendre) {
        result += QLatin1Char(';') + item;
        if (engendres)
            engendres->append(engendre);
    };
    // The item being read was made by a range (its blank, or a number it
    // gave when the text goes on right after it).
    bool itemEngendre = false;
    // The added ';' closes the last item, so the loop needs no special case for the end.
    const QString work = list + QStringLiteral("; ");
    const qsizetype last = work.size() - 1; // the final blank is not read
    QString result;
    QString item;
    int depth = 0;
    const QString rangeBlank(Blank);

    qsizetype i = 0;
    while (i < last) {
        const QChar c = work[i];
        // Parentheses are handled before any separator, and what lies between them is copied
        // whole, so "MAX(V1, V2);V3" stays two items.
        if (c == QLatin1Char('(') || c == QLatin1Char(')')) {
            item += c;
            depth += c == QLatin1Char('(') ? 1 : -1;
            ++i;
            continue;
        }
        if (depth != 0) {
            item += c;
            ++i;
            continue;
        }
        if (c == Blank) {
            ++i;
        } else if (c == QLatin1Char(';')) {
            // An empty item, as in "V1;;V2", ends the expansion with the leading ';' still on:
            // ";V1".
            if (item.isEmpty())
                return result;
            if (item != rangeBlank)
                ajoute(result, item, itemEngendre);
            item.clear();
            itemEngendre = false;
            ++i;
        } else if (c == QLatin1Char(',')) {
            if (item.isEmpty())
                return result;
            // A comma parts items as a semicolon does, after a range too: the
            // range's blank made an item nobody wrote.
            if (item != rangeBlank)
                ajoute(result, item, itemEngendre);
            item.clear();
            itemEngendre = false;
            ++i;
        } else if (c == QLatin1Char(':')) {
            if (item.isEmpty())
                return result;
            ++i;
            while (i < last && work[i] == Blank)
                ++i;
            // Both ends must carry the same letter, so "V3:S5" stops here. So does "V1:V3:V5",
            // since after its first range the item is a blank.
            if (i >= last || work[i] != item[0])
                return result;
            ++i;
            const qsizetype digitsStart = i;
            while (i < last && IsAsciiDigit(work[i]))
                ++i;
            bool okStart = false, okEnd = false;
            // All that follows the first character must be a number: "V1+V3:V5" leaves "1+V3" and
            // fails, as does a range whose second letter has no digits.
            int start = item.mid(1).toInt(&okStart);
            int end = work.mid(digitsStart, i - digitsStart).toInt(&okEnd);
            // Recorded before the swap and the width check: "V5:V3" is noted as 5 and 3, and a
            // range refused below is noted too.
            if (plages && okStart && okEnd)
                plages->append({item[0], start, end});
            // «V12:V9» names the questions «V9:V12» names: a range typed high
            // to low, or turned round by a renumbering, must not read none.
            if (start > end)
                std::swap(start, end);
            // No questionnaire has this many variables: a range wider than this
            // is a damaged formula, not a reason to build a huge text.
            if (!okStart || !okEnd || qint64(end) - qint64(start) > MaxRangeItems)
                return result;
            for (int k = start; k <= end; ++k)
                ajoute(result, item[0] + QString::number(k), true);
            // The blank marks a range already written out: it is not empty, so the next separator
            // does not stop the expansion, and that separator does not add it as an item.
            item = rangeBlank;
            itemEngendre = true;
        } else if ((c == QLatin1Char('S') || c == QLatin1Char('V')) && !item.isEmpty() &&
                   item != rangeBlank && !EstVariableSeule(item)) {
            // Within an item («2*V1», «ABS(V4)», «V1+V3») the letter belongs to
            // it: items are formulas, and only a separator ends one.
            item += c;
            ++i;
        } else if ((c == QLatin1Char('S') || c == QLatin1Char('V')) && EstVariableSeule(item)) {
            // Two variables side by side («V1 V3», blanks dropped) are two items.
            ajoute(result, item, itemEngendre);
            item = c;
            itemEngendre = false;
            ++i;
            while (i < last && IsAsciiDigit(work[i]))
                item += work[i++];
        } else if (c == QLatin1Char('S') || c == QLatin1Char('V')) {
            result += item;
            item = c;
            itemEngendre = false;
            ++i;
            while (i < last && IsAsciiDigit(work[i]))
                item += work[i++];
        } else {
            item += c;
            ++i;
        }
    }
    // Drops the ';' in front of the first item; the early returns above keep it.
    return result.mid(1);
}

QString ConcateneAvecSeparateur(const QString& debut, const QString& fin, const QString& separateur,
                                bool garderFinVide, bool garderDebutVide)
{
    // Tested first, so two blank texts give fin with no separator unless garderDebutVide is set.
    // Trimming serves the tests alone.
    if (TrimControl(debut).isEmpty() && !garderDebutVide)
        return fin;
    if (!TrimControl(fin).isEmpty() || garderFinVide)
        return debut + separateur + fin;
    return debut;
}

QString RemplaceSlashParAntiSlash(const QString& text)
{
    QString out = text;
    out.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return out;
}

void DecoupeChaine(const QString& text, QChar separateur, TStringList& liste)
{
    // An empty text splits into one empty part, removed here, so nothing is appended. At most one
    // part goes: "a;;" still appends "a" and "".
    QStringList parts = text.split(separateur);
    if (!parts.isEmpty() && parts.back().isEmpty())
        parts.removeLast();
    liste.AddStrings(parts);
}

QString JoindreLignes(const TStringList& lignes)
{
    QStringList trimmed;
    for (int i = 0; i < lignes.Count(); ++i)
        trimmed << TrimControl(lignes[i]);
    return trimmed.join(Blank);
}

void AjouteLignesAbsentes(const TStringList& source, TStringList& destination)
{
    // The search covers lines just added, so a line that occurs twice in source goes in once.
    for (int i = 0; i < source.Count(); ++i)
        if (destination.IndexOf(source[i]) < 0)
            destination.Add(source[i]);
}

QString RemplaceTout(const QString& text, const QString& recherche, const QString& remplacement)
{
    // QString::replace with an empty search text would insert the replacement at every position.
    if (recherche.isEmpty())
        return text;
    QString out = text;
    return out.replace(recherche, remplacement, Qt::CaseSensitive);
}

QString RemplacePartieWide(const QString& text, int position, int count, const QString& nouveau)
{
    // With "abcdef", position 3 and count 2, start is 2 and resume 4, so "ab" and "ef" stay around
    // the new part. Resume is kept from falling before start, which would repeat characters.
    const qsizetype start = std::clamp<qsizetype>(qsizetype(position) - 1, 0, text.size());
    const qsizetype resume =
        std::clamp<qsizetype>(qsizetype(position) - 1 + std::max(count, 0), start, text.size());
    return text.left(start) + nouveau + text.mid(resume);
}

QString RemplaceCaracteresInterdits(const QString& text, QChar remplacement)
{
    static const QString interdits = QStringLiteral("\\/:*?\"<>|'&%#![]+` -.,;()");
    QString out = text;
    for (QChar& c : out)
        if (interdits.contains(c))
            c = remplacement;
    return out;
}

QString ExtraitEntreDelimiteurs(const QString& text, QChar ouvrant, QChar fermant)
{
    const qsizetype start = text.indexOf(ouvrant);
    if (start < 0)
        return {};
    QString out;
    int depth = 0;
    for (qsizetype i = start + 1; i < text.size(); ++i) {
        const QChar c = text[i];
        // The closing test comes first, so when both delimiters are the same character, such as a
        // quote, the next one ends the text instead of nesting.
        if (c == fermant) {
            if (depth == 0)
                break;
            --depth;
        } else if (c == ouvrant) {
            ++depth;
        }
        out += c;
    }
    return out;
}

QString Utf8VersChaine(const QByteArray& bytes)
{
    // Stateless makes a sequence cut off at the end an error at once, not a remainder kept for a
    // next call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoding happens on this assignment, so hasError can only be asked afterwards. One bad
    // sequence sends the whole text to ANSI.
    const QString text = decoder(bytes);
    if (decoder.hasError())
        return FromAnsi(bytes);
    return text;
}

QString DecodeTexteEtude(const QByteArray& bytes)
{
    TTextEncoding marque = TTextEncoding::Ansi;
    const QString marquee = TStringList::DecodeText(bytes, &marque);
    // When DecodeText answers ANSI its text is dropped, and the bytes are tried as UTF-8 first.
    return marque != TTextEncoding::Ansi ? marquee : Utf8VersChaine(bytes);
}

bool EstChiffreA(const QString& text, int position)
{
    if (position < 1 || position > text.size())
        return false;
    return EstEntier(QString(text[position - 1]));
}
