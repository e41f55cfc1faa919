/*
 * Extracts the readable text from an RTF string and returns other strings unchanged. A single pass
 * walks the characters, tracking the brace depth and whether the current group is one whose
 * content is not text. Control words become line breaks, tabs or characters, or vanish; everything
 * kept goes through emet, which drops it while a group is being ignored.
 */
#include "base/textertf.h"

#include "platform/ansicodec.h"

// Only the very start is tested, so a leading blank or other letter case makes the text count as
// plain.
bool EstRtf(const QString& texte)
{
    return texte.startsWith(QStringLiteral("{\\rtf"));
}

QString TexteRtf(const QString& texte)
{
    if (!EstRtf(texte))
        return texte;
    QString sortie;
    // Depth at which an ignored destination started (0: none).
    int profondeur = 0;
    int ignoreDepuis = 0;
    int sauteCaracteres = 0; // fallback characters after a \u
    const qsizetype n = texte.size();
    // Ignored content is still parsed and discarded only here, so the brace depth stays right
    // inside it.
    const auto emet = [&](QChar c) {
        if (ignoreDepuis == 0)
            sortie += c;
    };
    for (qsizetype i = 0; i < n;) {
        const QChar c = texte[i];
        if (c == QLatin1Char('{')) {
            ++profondeur;
            ++i;
            continue;
        }
        if (c == QLatin1Char('}')) {
            // In {\rtf1{\fonttbl{\f0 Arial;}}Text} the ignoring starts at depth 2: the brace
            // closing depth 3 leaves it on, the next one ends it, and "Text" comes out. The test
            // must precede the decrement.
            if (ignoreDepuis == profondeur)
                ignoreDepuis = 0;
            --profondeur;
            ++i;
            continue;
        }
        // Raw line ends only lay out the RTF source; breaks in the text come from control words.
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            ++i;
            continue;
        }
        if (c != QLatin1Char('\\')) {
            if (sauteCaracteres > 0)
                --sauteCaracteres;
            else
                emet(c);
            ++i;
            continue;
        }
        // A control symbol or word.
        if (i + 1 >= n)
            break;
        const QChar s = texte[i + 1];
        if (s == QLatin1Char('\\') || s == QLatin1Char('{') || s == QLatin1Char('}')) {
            emet(s);
            i += 2;
            continue;
        }
        if (s == QLatin1Char('*')) {
            // The outermost mark is kept. Moving it to a nested group would resume output when
            // that inner group closes.
            if (ignoreDepuis == 0)
                ignoreDepuis = profondeur;
            i += 2;
            continue;
        }
        if (s == QLatin1Char('\'')) {
            bool ok = false;
            const int code = texte.mid(i + 2, 2).toInt(&ok, 16);
            if (ok) {
                if (sauteCaracteres > 0)
                    --sauteCaracteres;
                else {
                    const char octet = char(code);
                    const QString t = FromAnsi(&octet, 1);
                    if (!t.isEmpty())
                        emet(t[0]);
                }
            }
            i += 4;
            continue;
        }
        if (s == QLatin1Char('~')) {
            emet(QLatin1Char(' '));
            i += 2;
            continue;
        }
        if (!s.isLetter()) {
            i += 2;
            continue;
        }
        qsizetype j = i + 1;
        while (j < n && texte[j].isLetter())
            ++j;
        const QString mot = texte.mid(i + 1, j - i - 1);
        qsizetype k = j;
        // The parameter may be negative, so a leading minus sign is taken with the digits.
        if (k < n && (texte[k] == QLatin1Char('-') || texte[k].isDigit())) {
            ++k;
            while (k < n && texte[k].isDigit())
                ++k;
        }
        const QString parametre = texte.mid(j, k - j);
        if (k < n && texte[k] == QLatin1Char(' '))
            ++k; // the delimiting blank belongs to the word
        i = k;
        if (mot == QStringLiteral("par") || mot == QStringLiteral("line")) {
            emet(QLatin1Char('\n'));
        } else if (mot == QStringLiteral("tab")) {
            emet(QLatin1Char('\t'));
        } else if (mot == QStringLiteral("u")) {
            qint32 code = parametre.toInt();
            // RTF writes the code as a signed 16-bit number, so values above 32767 appear
            // negative: -3913 stands for 61623.
            if (code < 0)
                code += 65536;
            emet(QChar(char16_t(code)));
            sauteCaracteres = 1;
        } else if (mot == QStringLiteral("fonttbl") || mot == QStringLiteral("colortbl") ||
                   mot == QStringLiteral("stylesheet") || mot == QStringLiteral("info") ||
                   mot == QStringLiteral("pict") || mot == QStringLiteral("object")) {
            if (ignoreDepuis == 0)
                ignoreDepuis = profondeur;
        }
    }
    // Closing paragraph marks would otherwise leave empty lines at the end.
    while (sortie.endsWith(QLatin1Char('\n')))
        sortie.chop(1);
    return sortie;
}
