/*
 * Turns colours, fonts and plain strings into pieces of HTML and JavaScript, and tests or edits
 * addresses and text. The functions work on their arguments and return new strings or values. The
 * font functions build on one another: colour and size conversions feed the FONT markup, and the
 * format text with its "%s" is then filled by `FormatTextePoliceHTML`.
 */
#include "base/webtext.h"

#include "platform/tfont.h"
#include "platform/winpath.h"

#include <QFileInfo>
#include <QUrl>

// Red is the lowest byte, so the bytes come out in reverse of the number's own notation: 0x0080FF
// gives "FF8000". The top byte is ignored.
QString CouleurVersHTML(TColor couleur)
{
    const quint32 c = static_cast<quint32>(couleur);
    return QStringLiteral("%1%2%3")
        .arg(c & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((c >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((c >> 16) & 0xFF, 2, 16, QLatin1Char('0'))
        .toUpper();
}

// Each limit is the largest point size of its step, so the tests must stay in rising order: 12
// fails "<= 11", passes "<= 13" and gives 3.
int HtmlFontSizeFromPoints(int pointSize)
{
    if (pointSize < 0 || pointSize > 1000)
        return 3;
    if (pointSize <= 9)
        return 1;
    if (pointSize <= 11)
        return 2;
    if (pointSize <= 13)
        return 3;
    if (pointSize <= 17)
        return 4;
    if (pointSize <= 23)
        return 5;
    if (pointSize <= 35)
        return 6;
    return 7;
}

int HtmlFontSize(const TFont& font)
{
    return HtmlFontSizeFromPoints(font.Size());
}

QString PoliceVersBaliseFont(const QString& texte, const TFont& font)
{
    const TFontStyles style = font.Style();
    // `arg` applies to the last literal alone, so a "%1" in the face name is not taken for a
    // placeholder.
    QString s =
        QStringLiteral("<FONT FACE=\"") + font.Name() +
        QStringLiteral("\" SIZE=%1 COLOR=%2>").arg(HtmlFontSize(font)).arg(CouleurVersHTML(font.Color()));
    if (style.testFlag(TFontStyle::fsBold))
        s += QLatin1String("<b>");
    if (style.testFlag(TFontStyle::fsItalic))
        s += QLatin1String("<i>");
    if (style.testFlag(TFontStyle::fsStrikeOut))
        s += QLatin1String("<STRIKE>");
    s += texte;
    if (style.testFlag(TFontStyle::fsBold))
        s += QLatin1String("</b>");
    if (style.testFlag(TFontStyle::fsItalic))
        s += QLatin1String("</i>");
    if (style.testFlag(TFontStyle::fsStrikeOut))
        s += QLatin1String("</STRIKE>");
    return s + QLatin1String("</FONT>");
}

QString PoliceVersFormatHTML(const TFont& font)
{
    const TFontStyles style = font.Style();
    QString ouvre, ferme;
    const struct
    {
        TFontStyle flag;
        const char* ouvrant;
        const char* fermant;
    } styles[] = {{TFontStyle::fsBold, "<b>", "</b>"},
                  {TFontStyle::fsItalic, "<i>", "</i>"},
                  {TFontStyle::fsStrikeOut, "<STRIKE>", "</STRIKE>"},
                  {TFontStyle::fsUnderline, "<U>", "</U>"}};
    // One pass fills both strings, so a style is either opened and closed or absent from both.
    for (const auto& s : styles)
        if (style.testFlag(s.flag)) {
            ouvre += QLatin1String(s.ouvrant);
            ferme += QLatin1String(s.fermant);
        }
    return QStringLiteral("<FONT FACE=\"") + font.Name() +
           QStringLiteral("\" SIZE=%1 COLOR=%2>").arg(TaillePoliceHTML(font)).arg(CouleurEnHexa(font.Color())) +
           ouvre + QStringLiteral("%s") + ferme + QStringLiteral("</FONT>");
}

QString FormatTextePoliceHTML(const TFont& font, const QString& texte)
{
    // Filled by hand: a "%" in the text or the face name must stay as typed.
    const QString format = PoliceVersFormatHTML(font);
    // The last "%s" is the marker: the face name, which could hold another, comes before it, and
    // only closing tags follow.
    const qsizetype p = format.lastIndexOf(QLatin1String("%s"));
    return format.left(p) + texte + format.mid(p + 2);
}

QString EchappeChaineJvs(const QString& texte, bool guillemet)
{
    QString r = texte;
    // Backslashes go first; done later, this would double the ones that the quote and line-break
    // replacements add.
    r.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    if (guillemet)
        r.replace(QLatin1Char('"'), QLatin1String("\\\""));
    else
        r.replace(QLatin1Char('\''), QLatin1String("\\'"));
    // The pair has to go before the single characters, or one Windows line break would become two
    // "\n".
    r.replace(QLatin1String("\r\n"), QLatin1String("\\n"));
    r.replace(QLatin1Char('\r'), QLatin1String("\\n"));
    r.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    // A literal "<script" or "</script" would end or open a SCRIPT element in
    // the page around the generated code: split it by a string concatenation.
    const QString q = guillemet ? QStringLiteral("\"") : QStringLiteral("'");
    // Runs after the quote escaping, because these quotes must really close and reopen the
    // literal: with apostrophes, `</script` becomes `</'+'script`.
    r.replace(QLatin1String("</script"),
              QLatin1String("</") + q + QLatin1Char('+') + q + QLatin1String("script"));
    r.replace(QLatin1String("<script"),
              QLatin1String("<") + q + QLatin1Char('+') + q + QLatin1String("script"));
    return r;
}

QString AjouteSlashURL(const QString& adresse)
{
    // A blank address comes back unchanged instead of turning into "/", which would mean the root.
    if (adresse.trimmed().isEmpty() || adresse.endsWith(QLatin1Char('/')))
        return adresse;
    return adresse + QLatin1Char('/');
}

bool EstURL(const QString& texte)
{
    // Drive paths must be ruled out here, since their colon would get them past the next test.
    if (texte.trimmed().isEmpty() || HasDrive(texte) || FileExists(texte))
        return false;
    // Without a backslash or a colon, the whole text is a bare file name.
    if (!texte.contains(QLatin1Char('\\')) && !texte.contains(QLatin1Char(':')))
        return false;
    const QUrl url(texte, QUrl::TolerantMode);
    return url.isValid() && !url.toString().isEmpty();
}

namespace {

// A null pointer means that there is no neighbour. Letters and digits do not bound a word, but an
// underscore does, as Qt counts it as punctuation.
bool IsWordBoundary(const QChar* c)
{
    return c == nullptr || c->isSpace() || c->isPunct() || c->isSymbol();
}

} // namespace

// Copies `texte` into `result` piece by piece, with `p` marking what is already handled. For "cats
// cat" with "cat" to "dog" as a whole word, the first match is copied as it stands because "s"
// follows, and the second gives "cats dog".
QString RemplaceMotEntier(const QString& texte, const QString& ancien, const QString& nouveau,
                          TReplaceFlags options, bool motEntier)
{
    const Qt::CaseSensitivity cs =
        options.testFlag(TReplaceFlag::rfIgnoreCase) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    QString result;
    qsizetype p = 0; // start of the remaining text
    for (;;) {
        // An empty pattern would match at `p` without ever advancing, so it counts as not found
        // and the text is returned unchanged.
        const qsizetype idx = ancien.isEmpty() ? -1 : texte.indexOf(ancien, p, cs);
        if (idx < 0) {
            result += texte.mid(p);
            break;
        }
        const qsizetype fin = idx + ancien.size();
        if (motEntier) {
            QChar before;
            const QChar* pBefore = nullptr;
            if (idx > p) {
                before = texte.at(idx - 1);
                pBefore = &before;
            } else if (!result.isEmpty()) {
                // A match that starts right at `p` is judged by the end of the output, so after a
                // replacement the new text is its neighbour. An empty output counts as the start
                // of the text.
                before = result.back();
                pBefore = &before;
            }
            QChar after;
            const QChar* pAfter = nullptr;
            if (fin < texte.size()) {
                after = texte.at(fin);
                pAfter = &after;
            }
            if (!IsWordBoundary(pBefore) || !IsWordBoundary(pAfter)) {
                result += texte.mid(p, fin - p);
                p = fin;
                continue;
            }
        }
        result += texte.mid(p, idx - p);
        result += nouveau;
        p = fin;
        // Only a real replacement gets here; matches refused as parts of words do not use up the
        // single replacement.
        if (!options.testFlag(TReplaceFlag::rfReplaceAll)) {
            result += texte.mid(p);
            break;
        }
    }
    return result;
}
