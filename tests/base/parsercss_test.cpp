/*
 * Drives the style sheet parser from text to rules and back, then the inspector that works on
 * annotated sheets. Parse fills a list of rules, with media blocks kept in a separate list, and
 * StylesCSS writes both out again in a normal form. Loading and saving go through a temporary
 * folder and compare bytes, since the charset decides the encoding. The inspector test follows one
 * sheet through analysis, an edit and a save.
 */
#include "base/tparsercss.h"
#include "base/trd_stylesinspector.h"
#include "platform/exception.h"
#include "platform/tstringlist.h"
#include "support/files.h"
#include "support/golden.h"
#include "support/lecteurs.h"

#include <QTemporaryDir>

TEST(TParserCSS, ReadsRulesAndWritesThemBack)
{
    // Written rules are normalised: spaces around names and values go, empty declarations go, and
    // the last one gains its semicolon. HTML comment marks are removed even between quotes, and a
    // rule left open at the end, such as b{y:2, is dropped.
    const struct
    {
        const char* source;
        const char* written;
    } cases[] = {
        {"a.x:hover{color:red}", "a.x:hover{color:red;}"},
        {"p { color : red ; margin:0 }", "p {color:red;margin:0;}"},
        {"h1{}", "{}"},
        {"td{a:1;;b:2;}", "td{a:1;b:2;}"},
        {"<!-- .c{w:1} -->", ".c{w:1;}"},
        {".c{content:\"<!-- x -->\"}", ".c{content:\" x \";}"},
        {"/* haut */ b{x:1}", "/* haut */\r\n b{x:1;}"},
        {"b{x:1; /* note */ y:2}", "b{x:1;/* note */y:2;}"},
        {"@import url(\"a.css\"); i{x:1}", "@import url(\"a.css\");\r\n i{x:1;}"},
        {"a:visited.y{x:1}", "a:visited.y{x:1;}"},
        {"a{x:1} b{y:2", "a{x:1;}"},
        // Quotes are not recognised: the semicolon ends the declaration.
        {"c{f:\"a;b\"}", "c{f:\"a;b\":;}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        TParserCSS css;
        css.Parse(QString::fromUtf8(c.source));
        EXPECT_EQ(css.StylesCSS(), QString::fromUtf8(c.written));
    }
}

TEST(TParserCSS, SelectorPartsAndLookups)
{
    TParserCSS css;
    css.Parse(QStringLiteral("a.x:hover{color:red}\r\nh1.Titre{font-size:12px;COLOR:blue}"));
    ASSERT_EQ(css.Count(), 2);
    const TObjCSS* a = css.GetObjCSS(0);
    EXPECT_EQ(a->ClasseCSS, QStringLiteral("a"));
    EXPECT_EQ(a->SousClasseCSS, QStringLiteral("x"));
    EXPECT_EQ(a->PseudoStyle, QStringLiteral("hover"));
    // Selectors are looked up without regard to case, as are property names below, where color
    // finds COLOR.
    EXPECT_EQ(css.IndexOfEnteteCSS(QStringLiteral("H1.titre")), 1);
    EXPECT_EQ(css.GetObjCSS(1)->Proprietes().GetValeurPropriete(QStringLiteral("color")),
              QStringLiteral("blue"));
    // The line break before the second selector is kept and written back.
    EXPECT_EQ(css.StylesCSS(),
              QStringLiteral("a.x:hover{color:red;}\r\n\r\nh1.Titre{font-size:12px;COLOR:blue;}"));

    // Add on a name already present replaces the value in place and keeps the first spelling,
    // COLOR; margin is new and goes to the end.
    css.GetObjCSS(1)->Proprietes().Add(QStringLiteral("color"), QStringLiteral("green"));
    css.GetObjCSS(1)->Proprietes().Add(QStringLiteral("margin"), QStringLiteral("0"));
    EXPECT_EQ(css.GetObjCSS(1)->ProprietesText(), QStringLiteral("font-size:12px;COLOR:green;margin:0;"));

    // The format also applies to rules parsed before it was switched on.
    css.SetFormatCSS(true);
    EXPECT_EQ(css.GetObjCSS(0)->StyleCss(), QStringLiteral("a.x:hover{\r\n   color:red;\r\n}"));

    // An inline style becomes a named class.
    css.ParseStyle(QStringLiteral("  width:10px  "));
    ASSERT_EQ(css.Count(), 3);
    EXPECT_EQ(css.GetObjCSS(2)->EnteteStyleCSS(), QStringLiteral(".MarlStyle2"));
    EXPECT_EQ(css.GetObjCSS(2)->Proprietes().GetValeurPropriete(QStringLiteral("width")),
              QStringLiteral("10px"));
    css.ParseStyle(QStringLiteral("   "));
    EXPECT_EQ(css.Count(), 3);
}

TEST(TParserCSS, DuplicatesMediaAndAtRules)
{
    TParserCSS css;
    // With Duplicate off, P{x:3} matches p without case and is dropped, so the first value x:1
    // stays. The four entries are the two comments, p and @page; the media block is counted apart.
    css.Duplicate = false;
    css.Parse(QStringLiteral("/*a*/ p{x:1} @media print { p{x:2} .q{y:{}} } /*a*/ P{x:3} @page {margin:0}"));
    // Comments and at-rules have no selector and are never merged.
    ASSERT_EQ(css.Count(), 4);
    EXPECT_EQ(css.GetObjCSS(1)->Proprietes().GetValeurPropriete(QStringLiteral("x")), QStringLiteral("1"));
    EXPECT_TRUE(css.GetObjCSS(3)->IsRuleAt);
    ASSERT_EQ(css.Medias().Count(), 1);
    EXPECT_EQ(css.Medias().Items(0)->Media, QStringLiteral("print"));
    // Media blocks are written after the other rules: @media stands before P and @page in the
    // source but last in the result.
    EXPECT_EQ(css.StylesCSS(),
              QStringLiteral("/*a*/\r\n p{x:1;}\r\n/*a*/\r\n@page {margin:0}\r\n@media print {\r\n"
                             "p{x:2;}\r\n.q{y:{;}}"));

    // A second sheet read into the same object keeps the media blocks.
    css.SetStylesCSS(QStringLiteral("b{z:1}"));
    EXPECT_EQ(css.Count(), 1);
    EXPECT_EQ(css.Medias().Count(), 1);
    EXPECT_EQ(css.TextHTML(),
              QStringLiteral("<style type=\"text/css\">\r\nb{z:1;}\r\n@media print {\r\np{x:2;}\r\n"
                             ".q{y:{;}}\r\n</style>\r\n"));
}

TEST(TParserCSS, CharsetAndFiles)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("s.css"));

    // A text given directly declares its charset before its rules.
    TParserCSS direct;
    // fromLatin1 widens each UTF-8 byte to one character, so é arrives as the two characters C3
    // and A9. The charset rule makes the parser join them again; it is itself entry 0, which puts
    // .t at index 1.
    direct.Parse(QString::fromLatin1("@charset \"utf-8\"; .t{content:\"\xC3\xA9t\xC3\xA9\"}"));
    EXPECT_EQ(direct.Charset(), QStringLiteral("utf-8"));
    EXPECT_EQ(direct.GetObjCSS(1)->Proprietes().GetValeurPropriete(QStringLiteral("content")),
              QStringLiteral("\"été\""));

    // A file is not cleaned, and its charset rule decides how it is saved.
    WriteAll(file, QByteArray("@charset \"UTF-8\";\r\n.t{content:\"\xC3\xA9t\xC3\xA9\"}\r\n<!-- -->"));
    TParserCSS css;
    css.LoadFromFile(file);
    EXPECT_EQ(css.FileName(), file);
    EXPECT_EQ(css.Charset(), QStringLiteral("UTF-8"));
    EXPECT_EQ(css.GetObjCSS(1)->Proprietes().GetValeurPropriete(QStringLiteral("content")),
              QStringLiteral("\"été\""));
    // Saving as UTF-8 puts the mark EF BB BF in front. The text after the last rule is not written
    // back.
    css.SaveToFile(file);
    EXPECT_TRUE(
        BytesEqual(QByteArray("\xEF\xBB\xBF@charset \"UTF-8\";\r\n.t{content:\"\xC3\xA9t\xC3\xA9\";}\r\n"),
                   ReadAll(file)));

    // Without a charset rule the text is saved with é as the single byte E9, and with no mark in
    // front.
    TParserCSS ansi;
    ansi.Parse(QStringLiteral(".t{content:\"été\"}"));
    ansi.SaveToFile(file);
    EXPECT_TRUE(BytesEqual(QByteArray(".t{content:\"\xE9t\xE9\";}\r\n"), ReadAll(file)));

    TParserCSS missing;
    missing.Parse(QStringLiteral("a{x:1}"));
    // A missing file raises nothing, but the rules parsed before are cleared.
    missing.LoadFromFile(dir.filePath(QStringLiteral("absent.css")));
    EXPECT_EQ(missing.Count(), 0);
}

// A style sheet is read as a template is: once, through a link, never
// waited on; a missing sheet is an empty one, anything else under its name
// is said.
TEST(TParserCSS, ASheetIsReadOnceAndWhatStandsUnderItsNameIsSaid)
{
    const FormesLues formes(QStringLiteral("PAGE.css"), FormesLues::LienSuivi, ".titre{color:red}",
                            QStringLiteral("color:red"));
    formes.Verifie(
        [](const QString& chemin) {
            TParserCSS css;
            // The three outcomes become one text to compare: the rules, (rien) for a sheet without
            // rules, or the message of the exception.
            try {
                css.LoadFromFile(chemin);
                return css.Count() > 0 ? css.StylesCSS() : QStringLiteral("(rien)");
            } catch (const Exception& e) {
                return e.Message();
            }
        },
        QStringLiteral("(rien)"));

    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("PAGE.css"));
    // There is no charset rule here, so the leading mark alone tells that the bytes are UTF-8.
    WriteAll(chemin, "\xEF\xBB\xBF.t{content:\"\xC3\xA9t\xC3\xA9\"}");
    TParserCSS css;
    EXPECT_EQ(OuverturesPendant(chemin, [&] { css.LoadFromFile(chemin); }), 1);
    EXPECT_TRUE(css.StylesCSS().contains(QStringLiteral("été"))) << qPrintable(css.StylesCSS());
}

TEST(TRD_StylesInspector, AnnotationsEditsAndSaves)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("page.css"));
    // Two of these four annotations are kept. The one with a space before dv and the one with no
    // declaration after it do not count; DV in capitals does. The quotes let the caption hold a
    // semicolon, and the trailing comma after b adds no empty option.
    WriteAll(file, QByteArray(".fond{\r\n/*dv:\"Fond; page\";type:color;category:\"Page\";option:a,b,*/"
                              "background-color:#FFFFFF;\r\n/* dv:\"Ignoré\"*/color:red;/*dv:Seul*/}\r\n"
                              ".titre{/*DV:Taille;type:Number*/font-size:12px}"));
    TRD_StylesInspector inspector;
    inspector.Analyse(file);
    ASSERT_EQ(inspector.Count(), 2);
    const TRD_StyleProperty* fond = inspector.Items(0);
    EXPECT_EQ(fond->Caption, QStringLiteral("Fond; page"));
    EXPECT_EQ(fond->TypeData, TRD_InspectorTypeDataProperty::tdtColor);
    EXPECT_EQ(fond->Categorie, QStringLiteral("Page"));
    EXPECT_EQ(fond->OptionsValues.ToQStringList(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(fond->PropertyCSS->Name(), QStringLiteral("background-color"));
    EXPECT_EQ(fond->Owner, &inspector);
    EXPECT_EQ(inspector.Items(1)->TypeData, TRD_InspectorTypeDataProperty::tdtNumber);
    EXPECT_EQ(inspector.SheetCount(), 1);

    TStringList edit;
    edit.Add(QStringLiteral(".fond{background-color:#ffffff}"));
    // The values #ffffff and #FFFFFF differ in case alone, which is no change, so the edit reports
    // false. The .titre line added next turns 12px into 14px and makes AnalyseAndSave return true.
    EXPECT_FALSE(inspector.EditAnalyseFrom(edit));
    edit.Add(QStringLiteral(".titre{font-size:14px}"));

    TStringList files;
    files.Add(file);
    const QString out = dir.filePath(QStringLiteral("sortie"));
    QDir().mkpath(out);
    EXPECT_TRUE(inspector.AnalyseAndSave(files, edit, out));
    EXPECT_EQ(inspector.Items(1)->PropertyCSS->Value(), QStringLiteral("14px"));
    // The output takes the name of the source sheet, in the other folder. Its annotations must
    // survive the save, or the result could not be analysed again.
    const QByteArray saved = ReadAll(out + QStringLiteral("/page.css"));
    EXPECT_TRUE(saved.contains("font-size:14px;")) << saved.constData();
    EXPECT_TRUE(saved.contains("/*dv:\"Fond; page\";type:color;category:\"Page\";option:a,b,*/"))
        << saved.constData();

    // A sheet without annotations is not kept.
    const QString plain = dir.filePath(QStringLiteral("plain.css"));
    WriteAll(plain, QByteArray("a{x:1}"));
    inspector.AddAnalyse(plain);
    EXPECT_EQ(inspector.SheetCount(), 1);
}
