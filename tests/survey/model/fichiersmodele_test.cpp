/*
 * Checks the helpers that find, name, copy and rewrite the files an HTML template needs, mostly
 * against real files in a temporary folder. The fixture moves the system folder under that
 * temporary folder, resets the log and drops drive mappings, because all three are global and
 * would otherwise leak from one test to the next. A test builds a small tree with Fichier(), calls
 * a helper, then compares the resulting TStringList, where both order and letter case count. Paths
 * come in Windows form and in slash form, as the path helpers must handle both.
 */
#include "base/logfile.h"
#include "base/tparsercss.h"
#include "base/ttagparserhtml.h"
#include "base/tunentier.h"
#include "platform/standardfolders.h"
#include "platform/tstringlist.h"
#include "platform/winpath.h"
#include "support/golden.h"
#include "survey/model/fichiersmodele.h"
#include "survey/model/scriptsbalises.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

class FichiersModele : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes the framework skip the test body, so no test writes
        // outside a valid temporary folder.
        ASSERT_TRUE(FTmp.isValid());
        StandardFolders::SetRoot(FTmp.filePath(QStringLiteral("systeme")));
        ResetDossierLog();
    }
    void TearDown() override
    {
        StandardFolders::Reset();
        ResetDossierLog();
        // Undoes SetDriveRoot() here rather than in the test that calls it, since a failed ASSERT
        // leaves the test body early but TearDown still runs.
        ClearDriveRoots();
    }

    // A file under the temporary folder, its folders made on the way.
    QString Fichier(const QString& relatif, const QByteArray& contenu = "x")
    {
        // WriteOnly truncates, so a second call with the same name replaces the content. The QFile
        // closes on return, which flushes the data before the caller uses the path. The check is
        // an EXPECT because ASSERT macros cannot be used in a function that returns a value.
        const QString chemin = FTmp.filePath(relatif);
        QDir().mkpath(QFileInfo(chemin).absolutePath());
        QFile f(chemin);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenu);
        return chemin;
    }
    // Builds the name without creating the folder. The closing slash lets callers append a
    // relative name directly.
    QString Dossier(const QString& relatif) const { return FTmp.filePath(relatif) + QLatin1Char('/'); }
    QString Journal() const
    {
        // Joins the text of the *.log files in the log folder. Bytes are read as Latin-1 because
        // the tests search for accented messages; a file that cannot be opened adds nothing, so a
        // missing log shows up as a failed search.
        QString texte;
        const QDir dir(GetDossierLog());
        for (const QString& nom : dir.entryList({QStringLiteral("*.log")}, QDir::Files)) {
            QFile f(dir.filePath(nom));
            if (f.open(QIODevice::ReadOnly))
                texte += QString::fromLatin1(f.readAll());
        }
        return texte;
    }
    static QStringList Lignes(const TStringList& liste) { return liste.ToQStringList(); }

    QTemporaryDir FTmp;
};

} // namespace

TEST_F(FichiersModele, ListeFichiersExtensionNamesAndAttachedFullNames)
{
    Fichier(QStringLiteral("Doc/a.txt"));
    Fichier(QStringLiteral("Doc/B.TXT"));
    Fichier(QStringLiteral("Doc/c.prf"));
    QDir().mkpath(FTmp.filePath(QStringLiteral("Doc/dossier.txt")));
    // Maps drive C: to the temporary folder, so C:\Doc reaches the Doc folder created above, even
    // on a system without drive letters.
    SetDriveRoot(QLatin1Char('C'), FTmp.path());

    TStringList liste;
    // The extension is given without its dot and matches whatever its case: "txt" finds B.TXT but
    // leaves out c.prf. With false as last argument, the names come back without their extension.
    ASSERT_TRUE(ListeFichiersExtension(QStringLiteral("txt"), QStringLiteral("C:\\Doc"), liste, false));
    // Folders whose names match are listed like files.
    EXPECT_EQ(Lignes(liste),
              (QStringList{QStringLiteral("a"), QStringLiteral("B"), QStringLiteral("dossier")}));
    // Entry 1 is "B". Its attached object carries the full name in the drive form that was asked
    // for, with the case found on disk, not the mapped temporary path.
    const auto* objet = dynamic_cast<const TUnEntChaine*>(liste.Objects(1));
    ASSERT_NE(objet, nullptr);
    EXPECT_EQ(objet->Entier(), -1);
    EXPECT_EQ(objet->Chaine(), QStringLiteral("C:\\Doc\\B.TXT"));

    // The folder may end with a backslash or not. The list still holds the three text entries at
    // this point, and they are replaced rather than added to.
    ASSERT_TRUE(ListeFichiersPRF(QStringLiteral("C:\\Doc\\"), liste));
    EXPECT_EQ(Lignes(liste), QStringList{QStringLiteral("c.prf")});
    // No match gives false and an empty list, so the caller never sees the results of an earlier
    // search.
    EXPECT_FALSE(ListeFichiersExtension(QStringLiteral(".doc"), QStringLiteral("C:\\Doc"), liste, true));
    EXPECT_EQ(liste.Count(), 0);
    LibereObjetsListe(liste);
}

TEST_F(FichiersModele, ListeFichiersDossierSkipsNamesWithoutExtensionAndDottedFolders)
{
    Fichier(QStringLiteral("t/b.htm"));
    Fichier(QStringLiteral("t/LISEZMOI"));
    Fichier(QStringLiteral("t/img/a.gif"));
    Fichier(QStringLiteral("t/img/sous/c.png"));
    Fichier(QStringLiteral("t/v1.0/d.css"));
    TStringList liste;
    // Goes down through the subfolders: img and img/sous are both read. LISEZMOI is left out for
    // want of an extension, and v1.0 is not entered because its name holds a dot, so d.css does
    // not appear.
    ListeFichiersDossier(FTmp.filePath(QStringLiteral("t")), liste);
    const QString t = Dossier(QStringLiteral("t"));
    EXPECT_EQ(Lignes(liste), (QStringList{t + QStringLiteral("b.htm"), t + QStringLiteral("img/a.gif"),
                                          t + QStringLiteral("img/sous/c.png")}));
}

TEST_F(FichiersModele, ExtraitUrlCSS)
{
    // Text after the closing parenthesis is dropped, and quotes go when they come in pairs.
    // Without url( or without a closing parenthesis the value comes back whole, a lone opening
    // quote stays in the name, and a doubled quote inside quotes stands for one: 'f''g.gif' gives
    // f'g.gif.
    const struct
    {
        const char* valeur;
        const char* nom;
    } cases[] = {
        {"url('img/a.gif')", "img/a.gif"}, {"url(\"b.png\") no-repeat", "b.png"},
        {"url(c.jpg)", "c.jpg"},           {"#fff", "#fff"},
        {"url(d.gif", "url(d.gif"},        {"url('e.gif)", "'e.gif"},
        {"url('f''g.gif')", "f'g.gif"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.valeur);
        EXPECT_EQ(ExtraitUrlCSS(QString::fromUtf8(c.valeur)), QString::fromUtf8(c.nom));
    }
}

TEST_F(FichiersModele, CheminCompletAndRelatif)
{
    // The base folder works with or without a closing separator, and the result keeps the base's
    // kind of separator. "..\a.gif" from C:\Doc\Sous climbs one level to C:\Doc\a.gif, while a
    // name with its own drive ignores the base.
    EXPECT_EQ(CheminComplet(QStringLiteral("img/a.gif"), QString(), QStringLiteral("/base/modele/")),
              QStringLiteral("/base/modele/img/a.gif"));
    EXPECT_EQ(CheminComplet(QStringLiteral("..\\a.gif"), QString(), QStringLiteral("C:\\Doc\\Sous")),
              QStringLiteral("C:\\Doc\\a.gif"));
    EXPECT_EQ(CheminComplet(QStringLiteral("D:\\x.gif"), QString(), QStringLiteral("C:\\Doc")),
              QStringLiteral("D:\\x.gif"));
    EXPECT_TRUE(IsCheminAbsolu(QStringLiteral("\\\\serveur\\partage\\a.gif")));
    EXPECT_FALSE(IsCheminAbsolu(QStringLiteral("a.gif")));

    EXPECT_EQ(CheminRelatif(QStringLiteral("C:\\Doc\\"), QStringLiteral("C:\\Doc\\img\\a.gif")),
              QStringLiteral("img\\a.gif"));
    // Drive paths are compared without regard to case: c:\doc matches C:\Doc, which leaves Modele
    // as the one level to climb, hence a single "..\" before img. The result keeps the case of the
    // file name given.
    EXPECT_EQ(CheminRelatif(QStringLiteral("C:\\Doc\\Modele\\"), QStringLiteral("c:\\doc\\img\\a.gif")),
              QStringLiteral("..\\img\\a.gif"));
    // A file on another drive keeps its full name.
    EXPECT_EQ(CheminRelatif(QStringLiteral("C:\\Doc\\"), QStringLiteral("D:\\img\\a.gif")),
              QStringLiteral("D:\\img\\a.gif"));
    EXPECT_EQ(CheminRelatif(QStringLiteral("/m/doc/"), QStringLiteral("/m/doc/css/s.css")),
              QStringLiteral("css/s.css"));
}

TEST_F(FichiersModele, ListeSourcesScriptDecodesAndKeepsMalformedEscapes)
{
    const QString page =
        Fichier(QStringLiteral("s.htm"), "<script src=\"lib/a%20b.js\"></script>\r\n"
                                         "<img SRC=\"file:///C:/img/x.gif\"> src=\"autre\"\r\n"
                                         "<script src=\"bad%2.js\"></script>\r\n"
                                         "<script src=\"LIB/A B.JS\"></script>\r\n"
                                         "<script src=lib/sansguillemets.js></script>\r\n");
    TStringList liste;
    ListeSourcesScript(page, liste);
    // Names are decoded, then put in upper case, so lib/a%20b.js and LIB/A B.JS become one entry
    // at the place of the first. "%2." is not a valid escape and stays as written. The unquoted
    // source and the src text outside a tag are not listed.
    EXPECT_EQ(Lignes(liste), (QStringList{QStringLiteral("LIB/A B.JS"), QStringLiteral("C:/IMG/X.GIF"),
                                          QStringLiteral("BAD%2.JS")}));
    // A page that cannot be found leaves the three names already in the list.
    ListeSourcesScript(FTmp.filePath(QStringLiteral("absent.htm")), liste);
    EXPECT_EQ(liste.Count(), 3);
}

TEST_F(FichiersModele, CopieFichiersAttachesLogsMissingSourcesAndStaysTrue)
{
    Fichier(QStringLiteral("src/a.gif"), "A");
    Fichier(QStringLiteral("src/b.gif"), "B");
    const QString cible = FTmp.filePath(QStringLiteral("cible"));
    QDir().mkpath(cible);
    TStringList liste;
    // An entry is a source name, optionally followed by "=" and a target name relative to the
    // destination folder.
    liste.Add(FTmp.filePath(QStringLiteral("src/a.gif")));
    liste.Add(FTmp.filePath(QStringLiteral("src/manque.gif")));
    liste.Add(FTmp.filePath(QStringLiteral("src/b.gif")) + QStringLiteral("=images/b2.gif"));
    liste.Add(QStringLiteral("../src/a.gif= "));

    // With the third argument false, the folder part of a target is dropped: images/b2.gif lands
    // as b2.gif directly in the destination. A missing source is logged but does not turn the
    // result false.
    EXPECT_TRUE(CopieFichiersAttaches(liste, cible, false, true));
    EXPECT_TRUE(QFile::exists(cible + QStringLiteral("/a.gif")));
    EXPECT_TRUE(QFile::exists(cible + QStringLiteral("/b2.gif")));
    EXPECT_TRUE(Journal().contains(
        QStringLiteral("Le fichier %1 n'existe pas.").arg(FTmp.filePath(QStringLiteral("src/manque.gif")))));

    // Keeping the tree puts the target under its relative folder.
    EXPECT_TRUE(CopieFichiersAttaches(liste, cible, true, true));
    EXPECT_TRUE(QFile::exists(cible + QStringLiteral("/images/b2.gif")));

    // Without overwriting, an existing target is a failed copy.
    EXPECT_FALSE(CopieFichiersAttaches(liste, cible, false, false));
    EXPECT_TRUE(Journal().contains(QStringLiteral("n'a pas été copié")));
}

TEST_F(FichiersModele, TemplateWithMissingFramePageListsOnlyExistingPages)
{
    // The frame page names three pages, one of which is never created, to show that the gap does
    // not stop the search of the others.
    const QString cadres = Fichier(QStringLiteral("Modele/cadres.htm"),
                                   "<HTML><FRAMESET><FRAME SRC=\"haut.htm\"><FRAME SRC=\"absent.htm\">"
                                   "<FRAME SRC=\"pages/bas.htm\"></FRAMESET></HTML>");
    // Holds one image for each place a page can name one: style sheet, STYLE block, style
    // attribute, backgrounds, IMG and image button. img/absent.gif is never written to disk, so it
    // must not be listed.
    Fichier(QStringLiteral("Modele/haut.htm"),
            "<HTML><HEAD><LINK rel=stylesheet href=\"css/s.css\"><STYLE type=\"text/css\">"
            ".a { background: url('img/fond.gif') }</STYLE></HEAD>"
            "<BODY background=\"img/corps.gif\"><TABLE><TR><TD background=img/cellule.gif>"
            "<IMG SRC=\"img/logo.gif\"><IMG SRC=\"img/absent.gif\"></TD></TR></TABLE>"
            "<DIV style=\"background-image: url(img/div.gif)\"></DIV>"
            "<INPUT TYPE=IMAGE SRC=\"img/bouton.gif\"></BODY></HTML>");
    // Of the two PARAM tags, the one named "movie" gives a file. anim.swf is looked for in pages/,
    // the folder of the page that names it.
    Fichier(QStringLiteral("Modele/pages/bas.htm"),
            "<HTML><BODY><OBJECT><PARAM name=\"quality\" value=\"high\"><PARAM name=\"movie\" "
            "value=\"anim.swf\"></OBJECT></BODY></HTML>");
    Fichier(QStringLiteral("Modele/css/s.css"), ".b { background-image: url(\"img/css.gif\") }");
    for (const char* image : {"fond", "corps", "cellule", "logo", "div", "bouton"})
        Fichier(QStringLiteral("Modele/img/%1.gif").arg(QLatin1String(image)));
    Fichier(QStringLiteral("Modele/img/css.gif"));
    Fichier(QStringLiteral("Modele/pages/anim.swf"));

    TStringList liste;
    ASSERT_TRUE(ListeFichiersModeleHTML(cadres, liste));
    const QString m = Dossier(QStringLiteral("Modele"));
    // Pages come first, then the resources page by page. Within haut.htm, images named by styles
    // (linked sheet, STYLE block, style attribute) precede those named by tag attributes, so this
    // is not plain document order. The style sheet contributes its image but is not listed itself.
    const QStringList attendu = {
        cadres,
        m + QStringLiteral("haut.htm"),
        m + QStringLiteral("pages/bas.htm"),
        m + QStringLiteral("img/css.gif"),
        m + QStringLiteral("img/fond.gif"),
        m + QStringLiteral("img/div.gif"),
        m + QStringLiteral("img/corps.gif"),
        m + QStringLiteral("img/cellule.gif"),
        m + QStringLiteral("img/logo.gif"),
        m + QStringLiteral("img/bouton.gif"),
        m + QStringLiteral("pages/anim.swf"),
    };
    // Compared as one std::string so that a mismatch prints as readable lines.
    EXPECT_EQ(Lignes(liste).join(QLatin1Char('\n')).toStdString(),
              attendu.join(QLatin1Char('\n')).toStdString());
    // A missing starting page is a failure, unlike a missing frame page.
    EXPECT_FALSE(ListeFichiersModeleHTML(m + QStringLiteral("absent.htm"), liste));
}

TEST_F(FichiersModele, LocaliseRessourcesHTMLRewritesBareNames)
{
    Fichier(QStringLiteral("Base/fond.gif"));
    Fichier(QStringLiteral("Page/img/a.gif"));
    TTagParserHTML parser;
    parser.Parse(
        QStringLiteral("<BODY background=\"fond.gif\"><IMG SRC=\"img/a.gif\"><TD background=\"x/none.gif\">"
                       "<OBJECT><PARAM name=movie value=\"m/film.swf\"></OBJECT></BODY>"));
    TStringList liste;
    // Files are looked for in the page folder and in the base folder: fond.gif exists under Base
    // alone and is found there.
    LocaliseRessourcesHTML(parser, Dossier(QStringLiteral("Page")), &liste, Dossier(QStringLiteral("Base")));
    // Names lose their folder whether or not the file exists: x/none.gif becomes none.gif and
    // m/film.swf becomes film.swf. Neither is on disk, so neither enters the list below, which
    // keeps the full names of the files found.
    EXPECT_EQ(parser.Text().toStdString(),
              QStringLiteral("<BODY background=\"fond.gif\"><IMG SRC=\"a.gif\"><TD "
                             "background=\"none.gif\"><OBJECT><PARAM name=movie "
                             "value=\"film.swf\"></OBJECT></BODY>")
                  .toStdString());
    EXPECT_EQ(Lignes(liste), (QStringList{Dossier(QStringLiteral("Base")) + QStringLiteral("fond.gif"),
                                          Dossier(QStringLiteral("Page")) + QStringLiteral("img/a.gif")}));
}

TEST_F(FichiersModele, LibereObjetsListeFreesWhatTheListDoesNotOwn)
{
    TStringList liste;
    // This list does not own its objects, so the helper has to delete them. The second entry has
    // no object, which must be accepted.
    liste.AddObject(QStringLiteral("a"), new TUnEntChaine(-1, QStringLiteral("x")));
    liste.Add(QStringLiteral("b"));
    VideListeFichiers(liste);
    EXPECT_EQ(liste.Count(), 0);
    // A list built with true deletes its own objects; the helper must still empty it, without
    // deleting them a second time.
    TStringList proprietaire(true);
    proprietaire.AddObject(QStringLiteral("a"), new TUnEntChaine(-1, QStringLiteral("x")));
    LibereObjetsListe(proprietaire);
    EXPECT_EQ(proprietaire.Count(), 0);

    TStringList source;
    source.Add(QStringLiteral("a"));
    source.Add(QStringLiteral("B"));
    TStringList dest;
    dest.Add(QStringLiteral("b"));
    // "B" counts as already present because of "b", so case is ignored, the spelling in the
    // destination stays, and new names go to the end.
    AjouteSansDoublon(source, dest);
    EXPECT_EQ(Lignes(dest), (QStringList{QStringLiteral("b"), QStringLiteral("a")}));
}

TEST_F(FichiersModele, ScriptsAndStyleSheetsOfAPage)
{
    TTagParserHTML parser;
    parser.Parse(
        QStringLiteral("<HEAD><SCRIPT src=\"js/a.js\"></SCRIPT><SCRIPT>x()</SCRIPT>"
                       "<SCRIPT SRC=\"C:\\lib\\b.js\"></SCRIPT><SCRIPT src=\"js/a.js\"></SCRIPT>"
                       "<LINK rel=\"stylesheet\" href=\"css/s.css\"><LINK rel=\"icon\" href=\"f.ico\">"
                       "</HEAD>"));
    // Gives the parser the folder against which relative names are completed, so it must come
    // before the two calls below. No such page exists on disk: names are completed without looking
    // for the files.
    parser.SetFichier(QStringLiteral("/site/modele/page.htm"));
    TStringList liste;
    GetScriptsBalises(parser, liste);
    // The script without src is skipped, the repeated js/a.js is listed once, and the name with a
    // drive stays as it is.
    EXPECT_EQ(Lignes(liste),
              (QStringList{QStringLiteral("/site/modele/js/a.js"), QStringLiteral("C:\\lib\\b.js")}));
    liste.Clear();
    GetFeuillesStyleBalises(parser, liste);
    // The LINK whose rel is "icon" is not a style sheet and is left out.
    EXPECT_EQ(Lignes(liste), QStringList{QStringLiteral("/site/modele/css/s.css")});
}
