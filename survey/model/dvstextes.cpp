/*
 * Turns stored texts into what a generated page needs: field names taken out of tokens, brace
 * groups removed, characters escaped, fonts written as CSS. Two encoders stand side by side:
 * EntitesHTML works character by character and names accented letters, while TexteVersHTML escapes
 * a label and leaves its markup in place. RemplaceContenuTag puts the result of the second into a
 * parsed page. The one thing kept between calls is the constant table of entity names.
 */
#include "survey/model/dvstextes.h"

#include "base/streamio.h"
#include "base/tagsearches.h"
#include "base/ttagparserhtml.h"
#include "platform/tfont.h"
#include "platform/tstringlist.h"
#include "questionnaire/tconstantesvultar.h"

#include <QHash>

namespace {

const QString kDebutToken = QStringLiteral("[@");

// HTML 4 names of the letters that generated pages have always written by
// name; every other character above 127 goes out as a numeric reference.
const QHash<char16_t, QString>& EntitesNommees()
{
    static const QHash<char16_t, QString> table = [] {
        QHash<char16_t, QString> t;
        const struct
        {
            const char16_t* lettres;
            const char* suffixe;
        } familles[] = {
            {u"aeiouAEIOU", "grave"}, {u"aeiouyAEIOUY", "acute"}, {u"aeiouAEIOU", "circ"},
            {u"anoANO", "tilde"},     {u"aeiouyAEIOU", "uml"},    {u"aA", "ring"},
        };
        // Row f here goes with row f of the families, and letter i with base letter i: row 0,
        // letter 1 pairs "è" with "e" and "grave", giving "egrave". Both rows must keep the same
        // length and order. The "uml" row has no capital Y, so "Ÿ" goes out as &#376;.
        const QString accents[] = {
            QStringLiteral("àèìòùÀÈÌÒÙ"), QStringLiteral("áéíóúýÁÉÍÓÚÝ"), QStringLiteral("âêîôûÂÊÎÔÛ"),
            QStringLiteral("ãñõÃÑÕ"),     QStringLiteral("äëïöüÿÄËÏÖÜ"),  QStringLiteral("åÅ"),
        };
        for (size_t f = 0; f < std::size(familles); ++f) {
            const QString base = QString::fromUtf16(familles[f].lettres);
            for (qsizetype i = 0; i < base.size(); ++i)
                t.insert(accents[f].at(i).unicode(), base.at(i) + QLatin1String(familles[f].suffixe));
        }
        t.insert(u'ç', QStringLiteral("ccedil"));
        t.insert(u'Ç', QStringLiteral("Ccedil"));
        t.insert(u'ø', QStringLiteral("oslash"));
        t.insert(u'Ø', QStringLiteral("Oslash"));
        t.insert(u'æ', QStringLiteral("aelig"));
        t.insert(u'Æ', QStringLiteral("AElig"));
        t.insert(u'ß', QStringLiteral("szlig"));
        t.insert(u'µ', QStringLiteral("micro"));
        t.insert(u'€', QStringLiteral("euro"));
        t.insert(u'®', QStringLiteral("reg"));
        t.insert(u'©', QStringLiteral("copy"));
        t.insert(u'£', QStringLiteral("pound"));
        t.insert(u'¢', QStringLiteral("cent"));
        t.insert(u'¥', QStringLiteral("yen"));
        return t;
    }();
    return table;
}

// "&" is left alone, so entities already in the text, such as the &nbsp; that TexteVersHTML puts
// at the ends, are not escaped a second time.
QString EchappeTexteHTML(const QString& texte)
{
    QString r = texte;
    r.replace(QLatin1Char('\''), QLatin1String("&#39;"));
    r.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    r.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    r.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    // Line breaks come after the angle brackets, else the "<BR>" would itself be escaped, and the
    // pair comes before the lone "\r", else its "\n" would be left behind.
    r.replace(QLatin1String("\r\n"), QLatin1String("<BR>"));
    r.replace(QLatin1Char('\r'), QLatin1String("<BR>"));
    return r;
}

} // namespace

QString ExtraitParametreArobase(const QString& s)
{
    const qsizetype b = s.indexOf(kDebutToken);
    // The "]" is searched from the start of the text, not from the token. "[@AGE] ans" has b = 0
    // and c = 5, so three characters are taken from 2: "AGE". "a][@X]" has c = 1 and b = 2 and
    // gives nothing.
    const qsizetype c = s.indexOf(QLatin1Char(']'));
    if (b < 0 || c <= b + 2)
        return {};
    return s.mid(b + 2, c - b - 2);
}

void ListeParametresArobase(TStringList& liste, const QString& s)
{
    QString reste = s;
    qsizetype b = reste.indexOf(kDebutToken);
    qsizetype c = reste.indexOf(QLatin1Char(']'));
    // A "]" found after the token start is at least at b + 2, since "@" holds the place between,
    // so the length below is never negative. Each turn removes at least the token itself, so the
    // walk ends.
    while (b >= 0 && c > b) {
        const QString nom = reste.mid(b + 2, c - b - 2);
        if (!nom.isEmpty())
            liste.Add(nom);
        reste.remove(0, c + 1);
        b = reste.indexOf(kDebutToken);
        c = reste.indexOf(QLatin1Char(']'));
    }
}

bool AffecteValeurGuillemets(TStringList& liste, const QString& nom, const QString& valeur)
{
    if (nom.isEmpty() || valeur.isEmpty())
        return false;
    liste.SetValue(nom, QLatin1Char('"') + valeur + QLatin1Char('"'));
    return true;
}

QString AppliqueConstantes(const QString& texte, const TConstantesVultar& constantes, bool multiple)
{
    if (constantes.Count() == 0)
        return texte;
    return RemplaceConstantes(texte, constantes, multiple);
}

QString ExtraitAccolades(const QString& texte, QString& contenu)
{
    QString r = TrimCtl(texte);
    // Groups close at the first "}" and do not nest: "{a}{b}Texte" adds "ab" and leaves "Texte",
    // but "{a{b}c}" adds "a{b" and leaves "c}". A brace that is never closed stays in the text.
    // What `contenu` held before the call is kept in front.
    while (r.startsWith(QLatin1Char('{'))) {
        const qsizetype fin = r.indexOf(QLatin1Char('}'));
        if (fin < 0)
            break;
        contenu += r.mid(1, fin - 1);
        r = TrimCtl(r.mid(fin + 1));
    }
    return r;
}

QString SupprimeAccolades(const QString& texte)
{
    QString ignore;
    return ExtraitAccolades(texte, ignore);
}

QString AjouteSeparateurFinal(const QString& texte, bool slash)
{
    const QChar sep = slash ? QLatin1Char('/') : QLatin1Char('\\');
    // A blank text is returned as it is, else an empty folder name would become a lone separator,
    // which reads as a root.
    if (TrimCtl(texte).isEmpty() || texte.endsWith(sep))
        return texte;
    return texte + sep;
}

void IncIndexTag(const T_TagParser& parser, int& index)
{
    if (index != -1 && index < parser.Count() - 1)
        ++index;
}

QString EntitesHTML(const QString& texte, bool encoder, bool garderBalises)
{
    if (!encoder)
        return texte;
    const auto& nommees = EntitesNommees();
    QString r;
    r.reserve(texte.size());
    for (const QChar c : texte) {
        const char16_t u = c.unicode();
        if (u == u'&') {
            // An entity already in the text is encoded again, "&eacute;" becoming "&amp;eacute;",
            // so the input must be plain text not yet encoded.
            r += QLatin1String("&amp;");
        } else if (u == u'<' || u == u'>') {
            if (garderBalises)
                r += c;
            else
                r += u == u'<' ? QLatin1String("&lt;") : QLatin1String("&gt;");
        } else if (u <= 127) {
            // The grave accent is copied as it is: naming it "&agrave;" made
            // a backtick show as "à".
            r += c;
        } else if (const auto it = nommees.constFind(u); it != nommees.constEnd()) {
            r += QLatin1Char('&') + *it + QLatin1Char(';');
        } else {
            // For example "œ", which has no name in the table, becomes &#339;.
            r += QLatin1String("&#") + QString::number(u) + QLatin1Char(';');
        }
    }
    return r;
}

QString TexteVersHTML(const QString& texte, bool sansAccolades, bool /*brut*/)
{
    const QString nbsp = QStringLiteral("&nbsp;");
    QString r = texte;
    // The second test looks at the result of the first, so a text of one single blank gives one
    // "&nbsp;", not two.
    if (!r.isEmpty()) {
        if (r.startsWith(QLatin1Char(' ')))
            r = nbsp + r.mid(1);
        if (r.endsWith(QLatin1Char(' ')))
            r = r.left(r.size() - 1) + nbsp;
    }
    // Comes after the end blanks are turned into "&nbsp;", since removing the groups also trims
    // the text and would lose them.
    if (sansAccolades)
        r = SupprimeAccolades(r);
    const qsizetype ouvrant = r.indexOf(QLatin1Char('<'));
    const qsizetype fermant = r.indexOf(QLatin1String("</"));
    // Markup means a "</" with another "<" before it: "<b>x</b>" has 0 and 4 and is parsed. "a <
    // b", a lone "<br>" and a lone "</b>" are escaped as plain text.
    if (ouvrant < 0 || fermant < 0 || ouvrant == fermant)
        return EchappeTexteHTML(r);

    TTagParserHTML parser;
    parser.Parse(r);
    QString out;
    for (int i = 0; i < parser.Count(); ++i) {
        const TTag* tag = parser.GetTag(i);
        if (tag->TypeTag() == TTypeTag::ttText) {
            out += EchappeTexteHTML(tag->Text());
        } else {
            // In a tag the apostrophe alone is replaced: the double quotes around attribute values
            // and the angle brackets must stay for the tag to work.
            QString t = tag->Text();
            t.replace(QLatin1Char('\''), QLatin1String("&#39;"));
            out += t;
        }
    }
    return out;
}

void RemplaceContenuTag(T_TagParser& parser, int index, const QString& texte)
{
    if (index < 0 || index >= parser.Count())
        return;
    int debut = -1;
    int fin = -1;
    if (!ChercheBlocTag(parser.GetTag(index)->Name(), parser, debut, fin, index, -1) || debut != index)
        return;
    // Deleting from the end keeps the lower indexes valid. With the tag at 4 and its closing tag
    // at 7, items 6 and 5 go, then the new text takes place 5 between the two tags.
    for (int i = fin - 1; i > index; --i)
        parser.Delete(i);
    auto item = std::make_unique<TTag>();
    item->SetTextItem(TexteVersHTML(texte, true, true));
    parser.Insert(index + 1, std::move(item));
}

QString GetStyleCSSPolice(const TFont& police)
{
    // Each step adds to the text built so far, hence the blank before each
    // part and the two blanks before "underline".
    QString css = QLatin1String("font-family : ") + police.Name() + QLatin1String(" , sans-serif;");
    css += QLatin1String(" font-size: ") + QString::number(police.Size()) + QLatin1String("pt;");
    const TFontStyles style = police.Style();
    if (style.testFlag(TFontStyle::fsBold))
        css += QLatin1String(" font-weight: bold;");
    css += style.testFlag(TFontStyle::fsItalic) ? QLatin1String(" font-style: italic;")
                                                : QLatin1String(" font-style: normal;");
    // Both decorations share one declaration, because a second text-decoration would override the
    // first in CSS.
    if (style.testFlag(TFontStyle::fsUnderline) || style.testFlag(TFontStyle::fsStrikeOut)) {
        css += QLatin1String(" text-decoration: ");
        if (style.testFlag(TFontStyle::fsUnderline))
            css += QLatin1String(" underline");
        if (style.testFlag(TFontStyle::fsStrikeOut))
            css += QLatin1String(" line-through");
        css += QLatin1Char(';');
    }
    return css;
}
