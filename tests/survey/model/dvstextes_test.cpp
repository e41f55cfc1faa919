/*
 * Table-driven checks of the text helpers used on survey wording: parameters in square brackets,
 * constants, leading brace groups, separators, HTML escaping and the CSS text of a font. Most
 * helpers are pure functions from string to string, so a case is a pair of input and expected
 * output. The exceptions change an object passed in, such as a string list, a parser or an index,
 * and their tests inspect that object after the call.
 */
#include "base/textfunctions.h"
#include "base/ttagparserhtml.h"
#include "platform/tfont.h"
#include "platform/tstringlist.h"
#include "questionnaire/tconstantesvultar.h"
#include "support/golden.h"
#include "survey/model/dvstextes.h"

TEST(DvsTextes, ExtraitParametreArobase)
{
    const struct
    {
        const char* texte;
        const char* nom;
    } cases[] = {
        {"a [@] b", ""},
        {"x] [@NOM]", ""}, // the first "]" comes before "[@"
        {"[@NOM] and [@AGE]", "NOM"},
        {"sans jeton", ""},
        {"[@A", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.texte);
        EXPECT_EQ(ExtraitParametreArobase(QString::fromUtf8(c.texte)), QString::fromUtf8(c.nom));
    }
}

TEST(DvsTextes, ListeParametresArobase)
{
    const struct
    {
        const char* texte;
        const char* noms;
    } cases[] = {
        {"[@A] [@B][@]", "A,B"},
        {"[@NOM] et [@AGE] ans", "NOM,AGE"},
        // The walk ends at a "]" that comes before the next "[@".
        {"[@A] fin] [@B]", "A"},
        {"rien", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.texte);
        TStringList liste;
        // The entry already in the list shows that names are appended and the list is not cleared.
        // Deleting it afterwards leaves only what the call added.
        liste.Add(QStringLiteral("déjà"));
        // An empty name is skipped: "[@A] [@B][@]" gives "A,B", where an added empty entry would
        // have left a trailing comma.
        ListeParametresArobase(liste, QString::fromUtf8(c.texte));
        liste.Delete(0);
        EXPECT_EQ(liste.ToQStringList().join(QLatin1Char(',')), QString::fromUtf8(c.noms));
    }
}

TEST(DvsTextes, ConcateneAvecSeparateur)
{
    const QString sep = QStringLiteral(", ");
    // With nothing on the left, the separator is left out.
    EXPECT_EQ(ConcateneAvecSeparateur(QString(), QStringLiteral("x"), sep, false, false),
              QStringLiteral("x"));
    // A blank addition counts as empty here, so neither it nor the separator is appended.
    EXPECT_EQ(ConcateneAvecSeparateur(QStringLiteral("a"), QStringLiteral(" "), sep, false, false),
              QStringLiteral("a"));
    // With the first flag set, the separator is appended even though there is nothing to add.
    EXPECT_EQ(ConcateneAvecSeparateur(QStringLiteral("a"), QString(), sep, true, false),
              QStringLiteral("a, "));
}

TEST(DvsTextes, AffecteValeurGuillemets)
{
    TStringList liste;
    liste.Add(QStringLiteral("@width=10"));
    EXPECT_FALSE(AffecteValeurGuillemets(liste, QStringLiteral("@width"), QString()));
    EXPECT_FALSE(AffecteValeurGuillemets(liste, QString(), QStringLiteral("1")));
    // The name is matched without regard to case. The entry "@width=10" is replaced in place,
    // taking the new spelling and a quoted value, whereas the unknown "@layout" below is added at
    // the end.
    EXPECT_TRUE(AffecteValeurGuillemets(liste, QStringLiteral("@WIDTH"), QStringLiteral("120")));
    EXPECT_TRUE(AffecteValeurGuillemets(liste, QStringLiteral("@layout"), QStringLiteral("tile")));
    EXPECT_EQ(liste.ToQStringList(),
              (QStringList{QStringLiteral("@WIDTH=\"120\""), QStringLiteral("@layout=\"tile\"")}));
}

TEST(DvsTextes, AppliqueConstantesLeavesTextWithoutConstants)
{
    TConstantesVultar constantes;
    const QString texte = QStringLiteral("Prix [§TVA]");
    EXPECT_EQ(AppliqueConstantes(texte, constantes, true), texte);
    constantes.Add(QStringLiteral("TVA=20"));
    EXPECT_EQ(AppliqueConstantes(texte, constantes, true), QStringLiteral("Prix 20"));
}

TEST(DvsTextes, AccoladesDeTete)
{
    const struct
    {
        const char* texte;
        const char* reste;
        const char* contenu;
    } cases[] = {
        {"  {a=1} {b=2}  Libellé ", "Libellé", "a=1b=2"},
        {"Libellé {a=1}", "Libellé {a=1}", ""},
        {"{ouvert sans fin", "{ouvert sans fin", ""},
        {"{}", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.texte);
        QString contenu;
        // Only groups at the head are taken. Their contents are joined without a separator, "a=1"
        // and "b=2" giving "a=1b=2", and the rest is trimmed. A group after the label, or one that
        // is not closed, stays in the text.
        EXPECT_EQ(ExtraitAccolades(QString::fromUtf8(c.texte), contenu), QString::fromUtf8(c.reste));
        EXPECT_EQ(contenu, QString::fromUtf8(c.contenu));
        EXPECT_EQ(SupprimeAccolades(QString::fromUtf8(c.texte)), QString::fromUtf8(c.reste));
    }
}

TEST(DvsTextes, AjouteSeparateurFinalEtIncIndexTag)
{
    // The flag chooses the separator: true gives a slash, false a backslash. One already present
    // is not doubled, and a blank path stays blank.
    EXPECT_EQ(AjouteSeparateurFinal(QStringLiteral("img"), true), QStringLiteral("img/"));
    EXPECT_EQ(AjouteSeparateurFinal(QStringLiteral("img/"), true), QStringLiteral("img/"));
    EXPECT_EQ(AjouteSeparateurFinal(QStringLiteral("C:\\img"), false), QStringLiteral("C:\\img\\"));
    EXPECT_EQ(AjouteSeparateurFinal(QStringLiteral("  "), true), QStringLiteral("  "));

    TTagParserHTML parser;
    // The parser holds three items: the opening tag at 0, the text at 1 and the closing tag at 2.
    parser.Parse(QStringLiteral("<b>x</b>"));
    int index = -1;
    // The index moves only from a valid position to a following item: -1 stays -1, 1 becomes 2,
    // and 2, the last item, stays 2.
    IncIndexTag(parser, index);
    EXPECT_EQ(index, -1);
    index = 1;
    IncIndexTag(parser, index);
    EXPECT_EQ(index, 2);
    IncIndexTag(parser, index);
    EXPECT_EQ(index, 2);
}

TEST(DvsTextes, TexteVersHTML)
{
    const struct
    {
        const char* texte;
        const char* html;
    } cases[] = {
        {" 5 > 3 ", "&nbsp;5 &gt; 3&nbsp;"},
        {"l'été", "l&#39;été"},
        {"<b>x</b>", "<b>x</b>"},
        {"a<b", "a&lt;b"},
        {" ", "&nbsp;"},
        {"  deux", "&nbsp; deux"},
        {"ligne\r\nsuite\rfin\nseul", "ligne<BR>suite<BR>fin\nseul"},
        {"dit \"oui\" & non", "dit &quot;oui&quot; & non"},
        // In markup only the text items are escaped; a tag keeps its quotes
        // except the apostrophe.
        {"<span class='x'>a>b</span>", "<span class=&#39;x&#39;>a&gt;b</span>"},
        // The first "<" starts the closing tag: no markup.
        {"</b> <i>", "&lt;/b&gt; &lt;i&gt;"},
        {"{@width=3} Couleur", "Couleur"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.texte);
        // One space at either end becomes a non-breaking one, so "  deux" keeps its second space
        // as it is. CR LF and a lone CR become a break, but a lone LF is kept. These cases give
        // the same result for both values of the last flag.
        EXPECT_EQ(TexteVersHTML(QString::fromUtf8(c.texte), true, false), QString::fromUtf8(c.html));
        EXPECT_EQ(TexteVersHTML(QString::fromUtf8(c.texte), true, true), QString::fromUtf8(c.html));
    }
    // With the first flag off the text comes back untouched, its brace group included.
    EXPECT_EQ(TexteVersHTML(QStringLiteral("{a} b"), false, false), QStringLiteral("{a} b"));
}

TEST(DvsTextes, EntitesHTML)
{
    const struct
    {
        const char* texte;
        bool garderBalises;
        const char* html;
    } cases[] = {
        {"Prix : 5 € <b>", false, "Prix : 5 &euro; &lt;b&gt;"},
        {"Prix : 5 € <b>", true, "Prix : 5 &euro; <b>"},
        {"œ", false, "&#339;"},
        {"Ÿ\u00A0", false, "&#376;&#160;"},
        {"àÉïÔñÅçØæßµ", false,
         "&agrave;&Eacute;&iuml;&Ocirc;&ntilde;&Aring;&ccedil;&Oslash;&aelig;&szlig;&micro;"},
        {"ýÝÿ", false, "&yacute;&Yacute;&yuml;"},
        {"®©£¢¥ & \"q\"", false, "&reg;&copy;&pound;&cent;&yen; &amp; \"q\""},
        // The grave accent stays a grave accent.
        {"`code`", false, "`code`"},
        {"😀", false, "&#55357;&#56832;"},
        {"", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.texte);
        // Characters are handled as UTF-16 units, so one outside the basic plane gives two
        // references: U+1F600 is the pair 0xD83D, 0xDE00, written 55357 and 56832. Quotes stay as
        // they are, unlike in TexteVersHTML.
        EXPECT_EQ(EntitesHTML(QString::fromUtf8(c.texte), true, c.garderBalises), QString::fromUtf8(c.html));
    }
    EXPECT_EQ(EntitesHTML(QStringLiteral("é <b>"), false, false), QStringLiteral("é <b>"));
}

TEST(DvsTextes, RemplaceContenuTag)
{
    TTagParserHTML parser;
    parser.Parse(QStringLiteral("<div id=a><div>x</div><p>y</p></div><p>z</p>"));
    // The inner div has to be counted to find the closing tag that matches item 0; stopping at the
    // first one would leave the paragraph y behind. The new text loses its brace group and is
    // escaped on the way in.
    RemplaceContenuTag(parser, 0, QStringLiteral("{@i=1} 1 < 2"));
    EXPECT_EQ(parser.Text(), QStringLiteral("<div id=a>1 &lt; 2</div><p>z</p>"));

    TTagParserHTML ouvert;
    ouvert.Parse(QStringLiteral("<div>x"));
    // Without a closing tag there is no end to the content, so nothing is replaced.
    RemplaceContenuTag(ouvert, 0, QStringLiteral("y"));
    EXPECT_EQ(ouvert.Text(), QStringLiteral("<div>x"));
}

TEST(DvsTextes, GetStyleCSSPolice)
{
    TFont police(QStringLiteral("Arial"), 12, TFontStyle::fsBold | TFontStyle::fsUnderline);
    // A bold font also gets an explicit normal font-style, while the italic one below gets no
    // font-weight at all.
    EXPECT_EQ(GetStyleCSSPolice(police),
              QStringLiteral("font-family : Arial , sans-serif; font-size: 12pt; font-weight: bold; "
                             "font-style: normal; text-decoration:  underline;"));
    TFont italique(QStringLiteral("Times New Roman"), 9, TFontStyle::fsItalic | TFontStyle::fsStrikeOut);
    EXPECT_EQ(
        GetStyleCSSPolice(italique),
        QStringLiteral("font-family : Times New Roman , sans-serif; font-size: 9pt; font-style: italic; "
                       "text-decoration:  line-through;"));
    TFont deux(QStringLiteral("Arial"), 10, TFontStyle::fsUnderline | TFontStyle::fsStrikeOut);
    EXPECT_TRUE(
        GetStyleCSSPolice(deux).endsWith(QStringLiteral("text-decoration:  underline line-through;")));
}
