/*
 * Checks a parser that cuts HTML into a flat list of tags and texts, the tag class it fills, and
 * an HTML variant with its own handling of SCRIPT, STYLE and SELECT. Tests go from the single tag,
 * through tokenizing strings, to loading and saving files under several encodings. Most compare
 * the item names and the text rebuilt from the items, which shows both where the source was cut
 * and what was dropped on the way. The last ones count file openings, because a page must be read
 * once even when its encoding is only settled after reading.
 */
#include "base/t_tagparser.h"
#include "base/ttag.h"
#include "base/ttagparserhtml.h"
#include "base/tutf8encodingsansbom.h"
#include "platform/exception.h"
#include "platform/tencoding.h"
#include "platform/tstringlist.h"
#include "platform/winpath.h"
#include "support/files.h"
#include "support/golden.h"
#include "support/lecteurs.h"

#include <QTemporaryDir>

namespace {

// For a text item the name is the text itself, so this list shows tags and texts alike.
QStringList Names(const T_TagParser& p)
{
    QStringList out;
    for (int i = 0; i < p.Count(); ++i)
        out << p.GetTag(i)->Name();
    return out;
}

} // namespace

TEST(TTag, AnalysesSourceTexts)
{
    const struct
    {
        const char* source;
        const char* name;
        // Single blanks separate parameters except inside double quotes, and a tab does not
        // separate. A second blank in a row leaves an empty parameter, which is how "<td
        // align=left>" gets both its blanks back when rebuilt.
        QStringList params;
        // finTag covers a slash in front, a slash stuck to the name, and a lone "/" parameter,
        // which stays in the list. When other parameters come before the final "/", it is taken
        // out of the list and finTagXHTML is set instead.
        bool finTag, finTagXHTML;
        // The text is rebuilt from name, parameters and flags: blanks after "<" are gone, and so
        // is whatever follows the closing ">".
        const char* text;
    } cases[] = {
        {"</TD>", "/TD", {}, true, false, "</TD>"},
        {"<br/>", "br/", {}, true, false, "<br/>"},
        {"<br />", "br", {QStringLiteral("/")}, true, false, "<br />"},
        {"<input a=\"x y\" b=2 />",
         "input",
         {QStringLiteral("a=\"x y\""), QStringLiteral("b=2")},
         false,
         true,
         "<input a=\"x y\" b=2 />"},
        {"<  td  align=left>",
         "td",
         {QString(), QStringLiteral("align=left")},
         false,
         false,
         "<td  align=left>"},
        {"<a href=\"b>c\">rest", "a", {QStringLiteral("href=\"b>c\"")}, false, false, "<a href=\"b>c\">"},
        {"<p x\ty>", "p", {QStringLiteral("x\ty")}, false, false, "<p x\ty>"},
        {"<!-- deux mots -->",
         "!--",
         {QStringLiteral("deux"), QStringLiteral("mots"), QStringLiteral("--")},
         false,
         false,
         "<!-- deux mots -->"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        TTag t;
        t.SetTag(QString::fromUtf8(c.source));
        EXPECT_EQ(t.TypeTag(), TTypeTag::ttTag);
        EXPECT_EQ(t.Name(), QString::fromUtf8(c.name));
        EXPECT_EQ(t.Params(), c.params);
        EXPECT_EQ(t.FinTag(), c.finTag);
        EXPECT_EQ(t.FinTagXHTML(), c.finTagXHTML);
        EXPECT_EQ(t.Text(), QString::fromUtf8(c.text));
        // The rebuilt text must be stable: analysing it again gives the same text and the same
        // parameters.
        TTag again;
        again.SetTag(t.Text());
        EXPECT_EQ(again.Text(), t.Text());
        EXPECT_EQ(again.Params(), t.Params());
    }
    TTag text;
    text.SetTag(QStringLiteral("Bonjour"));
    EXPECT_EQ(text.TypeTag(), TTypeTag::ttText);
    EXPECT_EQ(text.Text(), QStringLiteral("Bonjour"));
}

TEST(TTag, ParameterValues)
{
    TTag t;
    t.SetTag(QStringLiteral("<td Id = \"a\" class=x style='c' nowrap title=\"un deux\">"));
    EXPECT_EQ(t.IndexOf(QStringLiteral("id")), -1);     // "Id " is not trimmed here
    EXPECT_EQ(t.IndexOfName(QStringLiteral("id")), -1); // blanks split "Id = ..." into three lines
    // Names are found whatever their case. Double quotes around a value are removed, single quotes
    // are kept as part of it.
    EXPECT_EQ(t.GetValeur(QStringLiteral("CLASS")), QStringLiteral("x"));
    EXPECT_EQ(t.GetValeur(QStringLiteral("style")), QStringLiteral("'c'"));
    EXPECT_EQ(t.GetValeur(QStringLiteral("title")), QStringLiteral("un deux"));
    EXPECT_EQ(t.GetValeur(QStringLiteral("nowrap")), QString());
    // An index out of range gives an empty string, not an exception.
    EXPECT_EQ(t.GetParam(99), QString());

    // Quoting on writing: an empty value gets quotes, and a parameter that had quotes keeps them.
    // A value that brings its own is not quoted twice, one with a quote inside is left bare, and
    // one with a blank is wrapped.
    t.SetValeur(QStringLiteral("class"), QString());
    EXPECT_EQ(t.GetParam(t.IndexOf(QStringLiteral("class"))), QStringLiteral("class=\"\""));
    t.SetValeur(QStringLiteral("class"), QStringLiteral("y"));
    EXPECT_EQ(t.GetParam(t.IndexOf(QStringLiteral("class"))),
              QStringLiteral("class=\"y\"")); // old was quoted
    t.SetValeur(QStringLiteral("title"), QStringLiteral("\"trois\""));
    EXPECT_EQ(t.GetParam(t.IndexOf(QStringLiteral("title"))), QStringLiteral("title=\"trois\""));
    t.SetValeur(QStringLiteral("width"), QStringLiteral("a\"b"));
    EXPECT_EQ(t.GetParam(t.IndexOf(QStringLiteral("width"))), QStringLiteral("width=a\"b"));
    t.SetValeur(QStringLiteral("height"), QStringLiteral("1 2"));
    EXPECT_EQ(t.GetParam(t.IndexOf(QStringLiteral("height"))), QStringLiteral("height=\"1 2\""));

    // The name is given again in capitals before the removal, and one call must leave nothing that
    // IndexOf finds under it.
    t.AjouteParam(QStringLiteral("CLASS=z"));
    t.RemoveParamByName(QStringLiteral("class"));
    EXPECT_EQ(t.IndexOf(QStringLiteral("class")), -1);
}

TEST(TTag, ChildrenAndCopies)
{
    TTag t;
    t.SetTag(QStringLiteral("<SELECT name=q>"));
    EXPECT_EQ(t.AddTag(QStringLiteral("<OPTION value=1>")), 0);
    EXPECT_EQ(t.AddTag(QStringLiteral("Un")), 1);
    // Here a bad index gives a null pointer, whereas the parser's own GetTag raises.
    EXPECT_EQ(t.GetTag(5), nullptr);
    TTag copy;
    // The copy holds children of its own: it still shows both after the first one is deleted from
    // the source.
    copy.Assign(t);
    t.DeleteTags(0);
    // Deleting at an index that does not exist changes nothing, hence one child left below.
    t.DeleteTags(7);
    EXPECT_EQ(t.TagsCount(), 1);
    EXPECT_EQ(copy.Text(), QStringLiteral("<SELECT name=q><OPTION value=1>Un"));
    // Clearing removes children and parameters but leaves the name.
    copy.Clear();
    EXPECT_EQ(copy.TagsCount(), 0);
    EXPECT_EQ(copy.ParamsCount(), 0);
    EXPECT_EQ(copy.Name(), QStringLiteral("SELECT"));
}

TEST(T_TagParser, Tokenizes)
{
    const struct
    {
        const char* source;
        // Blanks between tags give no item. Text loses its outer blanks, and "Bonjour  le monde"
        // keeps its inner ones. A "<" followed by a blank or a digit, or standing last, is plain
        // text. A tag that is not finished at the end of the source is dropped, and an open quote
        // hides the next ">", so everything from "<a" on is lost.
        QStringList names;
        // Comments get no special treatment: "<!-- a > b -->" ends at its first ">" and the rest
        // becomes text. The blank before that ">" is not restored.
        const char* text;
    } cases[] = {
        {"<html>\r\n  <body> Bonjour  le monde \r\n</body>",
         {QStringLiteral("html"), QStringLiteral("body"), QStringLiteral("Bonjour  le monde"),
          QStringLiteral("/body")},
         "<html><body>Bonjour  le monde</body>"},
        {"a < b", {QStringLiteral("a < b")}, "a < b"},
        {"< b <i>x", {QStringLiteral("< b"), QStringLiteral("i"), QStringLiteral("x")}, "< b<i>x"},
        {"x<1", {QStringLiteral("x<1")}, "x<1"},
        {"<a title=\"1>2\">t</a>",
         {QStringLiteral("a"), QStringLiteral("t"), QStringLiteral("/a")},
         "<a title=\"1>2\">t</a>"},
        {"<p>ok<a title=\"ouvert>reste", {QStringLiteral("p"), QStringLiteral("ok")}, "<p>ok"},
        {"<p>ok<b", {QStringLiteral("p"), QStringLiteral("ok")}, "<p>ok"},
        {"<!-- a > b -->", {QStringLiteral("!--"), QStringLiteral("b -->")}, "<!-- a>b -->"},
        {"<p>fin ", {QStringLiteral("p"), QStringLiteral("fin")}, "<p>fin"},
        {"<td  a=1>", {QStringLiteral("td")}, "<td  a=1>"},
        {"&amp;<", {QStringLiteral("&amp;<")}, "&amp;<"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        T_TagParser p;
        p.Parse(QString::fromUtf8(c.source));
        EXPECT_EQ(Names(p), c.names);
        EXPECT_EQ(p.Text(), QString::fromUtf8(c.text));
    }
}

TEST(T_TagParser, OnAddTagStopsTheTokenizer)
{
    T_TagParser p;
    int seen = 0;
    // The event fires once the item is in the list, so its index equals the number of items seen
    // before. Clearing allow keeps the current item and ends the parse: "y" and "<b>" give
    // nothing.
    p.OnAddTag = [&](T_TagParser& sender, TTag* tag, bool& allow) {
        EXPECT_EQ(&sender, &p);
        EXPECT_EQ(sender.IndexOfTag(tag), seen);
        ++seen;
        if (tag->Name() == QStringLiteral("stop"))
            allow = false;
    };
    p.Parse(QStringLiteral("<a>x<stop>y<b>"));
    EXPECT_EQ(Names(p), (QStringList{QStringLiteral("a"), QStringLiteral("x"), QStringLiteral("stop")}));
    EXPECT_EQ(p.GetTextCut(1, 2), QStringLiteral("x<stop>"));
    // A cut that reaches past the last item gives an empty string, not a shortened text.
    EXPECT_EQ(p.GetTextCut(2, 3), QString());
    EXPECT_EQ(p.IndexOfName(QStringLiteral("STOP")), 2);
    EXPECT_THROW(p.GetTag(3), EListError);
    TStringList lines;
    p.AddInTStrings(lines);
    EXPECT_EQ(lines.Count(), 3);
}

TEST(T_TagParser, LoadsStringsAndFiles)
{
    QTemporaryDir dir;
    T_TagParser p;
    p.LoadFromString(QStringLiteral("<pre>a\nb</pre>"));
    // Line ends are normalized on loading, so the lone LF becomes CR LF.
    EXPECT_EQ(p.GetTag(1)->Name(), QStringLiteral("a\r\nb"));

    const QString missing = dir.filePath(QStringLiteral("absent.htm"));
    p.SetFichier(QStringLiteral("avant"));
    try {
        // A required file that is missing raises and leaves the three items of the earlier load in
        // place.
        p.LoadFromFile(missing);
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Fichier non valide"));
    }
    EXPECT_EQ(p.Count(), 3);
    // With the second argument true a missing file raises nothing, but the list is emptied. The
    // file name stays the one set before, as it does not change on failure.
    p.LoadFromFile(missing, true);
    EXPECT_EQ(p.Count(), 0);
    EXPECT_EQ(p.Fichier(), QStringLiteral("avant"));

    // An empty list writes nothing.
    p.SaveToFile(missing);
    EXPECT_FALSE(QFile::exists(missing));

    // A UTF-8 page without byte-order mark whose META says so is read as UTF-8.
    const QString page = dir.filePath(QStringLiteral("page.htm"));
    const QByteArray utf8 = QStringLiteral("<html><meta http-equiv=\"content-type\" content=\"text/html; "
                                           "charset=UTF-8\"><p>Été</p>\n</html>")
                                .toUtf8();
    WriteAll(page, utf8);
    T_TagParser u;
    u.LoadFromFile(page);
    EXPECT_EQ(u.Fichier(), page);
    // Index 3 comes after html, meta and p; the line break between "</p>" and "</html>" gives no
    // item.
    EXPECT_EQ(u.GetTag(3)->Name(), QStringLiteral("Été"));
    EXPECT_TRUE(u.IsUTF8());

    // Without the declaration the same bytes are ANSI.
    WriteAll(page, QStringLiteral("<p>Été</p>").toUtf8());
    T_TagParser a;
    a.LoadFromFile(page);
    // Each accented letter is two bytes in UTF-8 and reads as two ANSI characters: C3 89 becomes
    // "Ã‰" and C3 A9 becomes "Ã©".
    EXPECT_EQ(a.GetTag(1)->Name(), QString::fromUtf8("Ã‰tÃ©"));
    EXPECT_FALSE(a.IsUTF8());
    // This switch makes the next load decode undeclared bytes as UTF-8. It has no effect on items
    // already read, so the file is loaded again.
    a.IsUTF8Decodage = true;
    a.LoadFromFile(page);
    EXPECT_EQ(a.GetTag(1)->Name(), QStringLiteral("Été"));

    // Saving: ANSI by default, CR LF line ends, no byte-order mark with the
    // UTF-8 encoding without mark.
    T_TagParser s;
    s.Parse(QStringLiteral("<p>Été</p>"));
    s.SaveToFile(page);
    // É and é are one byte each in ANSI, C9 and E9. The final CR LF is added by saving; the items
    // hold none.
    EXPECT_TRUE(BytesEqual(QByteArray("<p>\xC9t\xE9</p>\r\n"), ReadAll(page)));
    s.SaveToFile(page, GetUTF8SansBOM());
    EXPECT_TRUE(BytesEqual(QStringLiteral("<p>Été</p>\r\n").toUtf8(), ReadAll(page)));
    s.SaveToFile(page, TEncoding::UTF8());
    EXPECT_TRUE(ReadAll(page).startsWith("\xEF\xBB\xBF<p>"));
    T_TagParser back;
    // The page carries no META now, so the byte-order mark alone has to select UTF-8.
    back.LoadFromFile(page);
    EXPECT_EQ(back.GetTag(1)->Name(), QStringLiteral("Été"));
}

TEST(TTagParserHTML, RawContentOfScriptAndStyle)
{
    TTagParserHTML p;
    p.Parse(QStringLiteral("<SCRIPT type=\"text/javascript\">if (a<b && c>d) x=\"</div>\";\r\n</script>"
                           "<style></STYLE><p>t</p>"));
    // Everything up to the closing tag is one text item, with its "<", "</div>" and line end
    // untouched. An empty STYLE still gives an empty text item, so the content is found right
    // after the opening tag. The closing tag matches in either case.
    EXPECT_EQ(
        Names(p),
        (QStringList{QStringLiteral("SCRIPT"), QStringLiteral("if (a<b && c>d) x=\"</div>\";\r\n"),
                     QStringLiteral("/script"), QStringLiteral("style"), QString(), QStringLiteral("/STYLE"),
                     QStringLiteral("p"), QStringLiteral("t"), QStringLiteral("/p")}));
    EXPECT_EQ(p.GetTag(1)->TypeTag(), TTypeTag::ttText);
    EXPECT_EQ(p.GetTag(4)->TypeTag(), TTypeTag::ttText);

    // A script holding the closing text of SCRIPT ends there.
    TTagParserHTML early;
    early.Parse(QStringLiteral("<script>s='</script>';</script>"));
    EXPECT_EQ(early.GetTag(1)->Name(), QStringLiteral("s='"));
    // Normal tokenizing resumes after the first closing tag: the items are script, "s='", /script,
    // "';" and /script.
    EXPECT_EQ(early.GetTag(3)->Name(), QStringLiteral("';"));
}

TEST(TTagParserHTML, SelectOptionsBecomeChildren)
{
    TTagParserHTML p;
    int fired = 0;
    p.OnAddTag = [&](T_TagParser&, TTag*, bool&) { ++fired; };
    p.Parse(QStringLiteral("<select name=q>\r\n  <option value=1>Un</option>\r\n  <option value=2>Deux\r\n"
                           "</SELECT>fin"));
    ASSERT_EQ(p.Count(), 3);
    // Only the three items of the main list fire the event: select, /SELECT and "fin". The
    // children inside SELECT are added silently.
    EXPECT_EQ(fired, 3);
    // Text after the last tag inside the element gives no child.
    EXPECT_EQ(p.GetTag(0)->TagsCount(), 4);
    EXPECT_EQ(p.GetTag(0)->GetTag(1)->Name(), QStringLiteral("Un"));
    // The children are written between the opening tag and the next item. "Deux" is missing
    // because no tag follows it before </SELECT>.
    EXPECT_EQ(p.Text(),
              QStringLiteral("<select name=q><option value=1>Un</option><option value=2></SELECT>fin"));
}

TEST(TTagParserHTML, UnclosedRawElementsRaise)
{
    const struct
    {
        const char* source;
        // The message names the element in capitals whatever the source wrote, as "<Select>"
        // shows.
        const char* message;
    } cases[] = {
        {"<p>x<script>a", "Erreur dans le fichier balise </SCRIPT> non trouvée"},
        {"<style>a", "Erreur dans le fichier balise </STYLE> non trouvée"},
        {"<Select><option>", "Erreur dans le fichier balise </SELECT> non trouvée"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        TTagParserHTML p;
        try {
            p.Parse(QString::fromUtf8(c.source));
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.message));
        }
        EXPECT_GE(p.Count(), 1); // items added before stay
    }
}

TEST(TTagParserHTML, FichiersAttache)
{
    QTemporaryDir dir;
    // The directory is "js" on disk while the page says "JS\b.js", so both the case and the
    // backslash have to be resolved.
    QDir(dir.path()).mkpath(QStringLiteral("js"));
    for (const char* name : {"a.gif", "js/b.js", "fond.jpg", "s.css", "film.swf"})
        WriteAll(dir.filePath(QString::fromLatin1(name)), QByteArray("x"));
    const QString page = dir.filePath(QStringLiteral("page.htm"));
    WriteAll(
        page,
        QByteArray("<html><link rel=stylesheet href=\"s.css\"><script src=\"JS\\b.js\"></script>"
                   "<body background=fond.jpg><img src=\"a.gif\"><IMG SRC=a.gif>"
                   "<img src=\"http://www.exemple.fr/x.gif\"><img src=\"absent.gif\">"
                   "<param name=movie value=\"film.swf\"><param name=autre value=\"a.gif\"></body></html>"));
    TTagParserHTML p;
    p.LoadFromFile(page);
    TStringList files;
    p.FichiersAttache(files);
    QStringList names;
    for (int i = 0; i < files.Count(); ++i)
        names << QFileInfo(ResolveExistingPath(files.Strings(i))).fileName();
    // Files come in page order and once each, although a.gif is used twice. Web addresses and
    // files that do not exist are left out, and a PARAM counts only when its name is movie, which
    // excludes the one named autre.
    EXPECT_EQ(names, (QStringList{QStringLiteral("s.css"), QStringLiteral("b.js"), QStringLiteral("fond.jpg"),
                                  QStringLiteral("a.gif"), QStringLiteral("film.swf")}));
}

// A template is the operator's own, perhaps shared through a link, and most
// are optional: read once, never waited on, and whatever stands under its
// name instead of a file is said, even when a missing template is not.
TEST(TagParserFichier, ATemplateIsReadOnceAndWhatStandsUnderItsNameIsSaid)
{
    for (const bool silencieux : {true, false}) {
        SCOPED_TRACE(silencieux ? "optional" : "required");
        const FormesLues formes(QStringLiteral("MODELE.htm"), FormesLues::LienSuivi,
                                "<html><body><p>le modele</p></body></html>", QStringLiteral("le modele"));
        // Each outcome is reduced to one string so that they can be compared: the parsed text,
        // "(rien)" for a load that returns false, or the message of the exception. The last
        // argument depends on the mode, since an optional load fails quietly and a required one
        // raises.
        formes.Verifie(
            [&](const QString& chemin) {
                TTagParserHTML parser;
                try {
                    const bool lu = parser.LoadFromFile(chemin, silencieux);
                    return lu ? parser.Text() : QStringLiteral("(rien)");
                } catch (const Exception& e) {
                    return e.Message();
                }
            },
            silencieux ? QStringLiteral("(rien)") : SFichierNonValide);
    }
}

TEST(TagParserFichier, ATemplateIsOpenedOnceWhateverItsEncodingAsks)
{
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("MODELE.htm"));
    // Declared UTF-8 without a byte-order mark: the declaration is sniffed in
    // the bytes read, not by opening the file again.
    const QByteArray declare =
        "<html><head><META http-equiv=\"Content-Type\" "
        "content=\"text/html; charset=utf-8\"></head><body>\xC3\xA9t\xC3\xA9</body></html>";
    // Not declared: the caller reads it again as UTF-8, from the same bytes.
    const QByteArray muet = "<html><body>\xC3\xA9t\xC3\xA9</body></html>";
    for (const QByteArray& octets : {declare, muet}) {
        WriteAll(chemin, octets);
        TTagParserHTML parser;
        // The parser lives outside the lambda because its result is checked afterwards. A failing
        // ASSERT_TRUE in here leaves only the lambda, not the test.
        const int ouvertures = OuverturesPendant(chemin, [&] {
            ASSERT_TRUE(parser.LoadFromFile(chemin, true));
            if (!parser.IsUTF8())
                parser.Relit(TEncoding::UTF8());
        });
        EXPECT_EQ(ouvertures, 1);
        EXPECT_TRUE(parser.Text().contains(QStringLiteral("été"))) << qPrintable(parser.Text());
        // Both routes, declaration and second decoding, must report the same kind of text.
        EXPECT_EQ(parser.TypeTexteLu(), 1);
    }
}
