/*
 * Generates survey pages into a temporary folder and checks the names, order and bytes of what is
 * written. The fixture owns the folder and one TLDVPageHTML; tests fill its shared parts and
 * pages, call GenereHTML, then read the files back. A positive argument asks for one page, 0 and
 * -1 go through the pages, and -2 joins them in one file. Without a usable template the pages are
 * built from the shared lists, otherwise they are poured into the template's [] mark. TDVPageHTML
 * and the preview items are also tested on their own.
 */
#include "base/tlistint.h"
#include "fakedocumentdv.h"
#include "platform/exception.h"
#include "support/golden.h"
#include "support/lecteurs.h"
#include "support/outilsexternes.h"
#include "survey/model/tdvelementsapercu.h"
#include "survey/model/tdvpagehtml.h"
#include "survey/model/tldvpagehtml.h"
#include "survey/model/tldvstylescss.h"
#include "survey/model/tlistactioncompagnon.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// Each test gets a new folder and a new list, so no file or page carries over from one test to
// another.
class PagesHTML : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so nothing is generated
        // without a valid folder.
        ASSERT_TRUE(FTmp.isValid());
        FPages.Fichier = Chemin(QStringLiteral("quest.dvs"));
        FPages.FichierHTML = Chemin(QStringLiteral("quest.htm"));
    }

    QString Chemin(const QString& nom) const { return FTmp.filePath(nom); }
    void Ecrit(const QString& nom, const QByteArray& contenu) const
    {
        // The file is local so that its destructor flushes and closes it before the generator
        // reads it.
        QFile f(Chemin(nom));
        // ASSERT_TRUE returns from this helper only; the calling test goes on, although it is
        // marked as failed.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenu);
    }
    QByteArray Lit(const QString& nom) const
    {
        QFile f(Chemin(nom));
        // A file that cannot be opened reads as an empty array, just like an empty file. Tests
        // that care about the difference use Existe.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    bool Existe(const QString& nom) const { return QFile::exists(Chemin(nom)); }
    TDVPageHTML* AjoutePage(const QString& corps)
    {
        auto page = std::make_unique<TDVPageHTML>();
        // The number is taken before the page is added, so pages count from 1: with two pages in
        // the list the new one is 3.
        page->NoPage = FPages.Count() + 1;
        page->CorpsHTML.Add(corps);
        // The pointer is taken before the move. FPages then owns the page, so the caller may
        // adjust it only while it stays in the list.
        auto* p = page.get();
        FPages.Add(std::move(page));
        // PageCount is a value apart from Count() and is kept equal to it here, because the output
        // names depend on the number of pages.
        FPages.PageCount = FPages.Count();
        return p;
    }

    // Declared before FPages so that it is destroyed after it: the folder outlives the list that
    // holds paths into it.
    QTemporaryDir FTmp;
    TLDVPageHTML FPages;
};

TEST(PageHTML, NamesAndIdsAreMadeUniqueWithoutRegardToCase)
{
    TDVPageHTML page;
    EXPECT_EQ(page.GetNameHTMLUnique(QStringLiteral("Q1")), QStringLiteral("Q1"));
    EXPECT_EQ(page.GetNameHTMLUnique(QStringLiteral("Q1")), QStringLiteral("Q1_1"));
    // The counter is shared by Q1 and q1, but the spelling asked for is kept. This is the third
    // request, hence suffix 2 on a lower-case q1.
    EXPECT_EQ(page.GetNameHTMLUnique(QStringLiteral("q1")), QStringLiteral("q1_2"));
    // Ids and names are counted apart.
    EXPECT_EQ(page.GetIdHTMLUnique(QStringLiteral("Q1")), QStringLiteral("Q1"));

    TDVPageHTML copie;
    copie.Assign(page);
    // Assign takes the counters along. Three names were already given on the source, so the copy
    // goes on with _3 instead of handing out Q1 again.
    EXPECT_EQ(copie.GetNameHTMLUnique(QStringLiteral("Q1")), QStringLiteral("Q1_3"));
}

TEST(PageHTML, HiddenFieldsAreFoundByName)
{
    TDVPageHTML page;
    page.TSLHiddenName.Add(QStringLiteral("<INPUT TYPE=HIDDEN NAME=\"Q12\" VALUE=\"\">"));
    EXPECT_TRUE(page.IsHiddenExists(QStringLiteral("Q12")));
    // Q1 is the beginning of Q12, so a search for the bare text would find it. The name must match
    // as a whole.
    EXPECT_FALSE(page.IsHiddenExists(QStringLiteral("Q1")));
}

TEST(PageHTML, AssignCopiesListsButNotTheBodyPlacement)
{
    TDVPageHTML source;
    source.NoPage = 4;
    source.Jvs.Add(QStringLiteral("f();"));
    // This flag and the left position are set to values other than the defaults, so that finding
    // the defaults in the copy proves they were left out.
    source.IsAbsolute = true;
    source.CorpsHTMLProperties().SetLeft(10);
    source.StyleCSSInt().Add(QString(), QStringLiteral(".a{color:red}"), QStringLiteral(".a"));
    TDVPageHTML copie;
    copie.Assign(source);
    EXPECT_EQ(copie.NoPage, 4);
    EXPECT_EQ(copie.Jvs.Count(), 1);
    EXPECT_EQ(copie.StyleCSSInt().Count(), 1);
    EXPECT_FALSE(copie.IsAbsolute);
    EXPECT_TRUE(copie.CorpsHTMLProperties().IsEmpty());
}

TEST_F(PagesHTML, OutputFileNamesFollowThePageCountAndDeployment)
{
    struct Cas
    {
        int pages;
        bool deployer;
        QStringList fichiers;
    };
    // A lone page takes the bare document name only when deployed. In the other two cases each
    // file carries its page number, starting at 1.
    const Cas cas[] = {
        {1, true, {QStringLiteral("quest.htm")}},
        {1, false, {QStringLiteral("quest_1.htm")}},
        {2, true, {QStringLiteral("quest_1.htm"), QStringLiteral("quest_2.htm")}},
    };
    for (const Cas& c : cas) {
        // The number names the case in a failure message: 11 is one page deployed, 10 one page not
        // deployed, 21 two pages deployed.
        SCOPED_TRACE(c.pages * 10 + c.deployer);
        // Files of the case before would otherwise be listed with those of this one: quest.htm
        // would still be there beside quest_1.htm.
        for (const QString& nom : QDir(FTmp.path()).entryList({QStringLiteral("*.htm")}))
            QFile::remove(Chemin(nom));
        // AjoutePage numbers from the current count, so the list must be emptied for the pages to
        // start at 1 again.
        FPages.Clear();
        for (int i = 0; i < c.pages; ++i)
            AjoutePage(QStringLiteral("corps"));
        FPages.IsADeployer = c.deployer;
        EXPECT_TRUE(FPages.GenereHTML(-1));
        // entryList sorts by name unless told otherwise, which makes the comparison with an
        // ordered list reliable.
        EXPECT_EQ(QDir(FTmp.path()).entryList({QStringLiteral("*.htm")}), c.fichiers);
    }
}

TEST_F(PagesHTML, NothingIsWrittenWithoutADocumentFile)
{
    AjoutePage(QStringLiteral("corps"));
    // FichierHTML still names a writable target. The empty Fichier alone makes GenereHTML return
    // false before it writes.
    FPages.Fichier.clear();
    EXPECT_FALSE(FPages.GenereHTML(-1));
    EXPECT_FALSE(Existe(QStringLiteral("quest.htm")));
}

TEST_F(PagesHTML, APageNotGeneratedLosesItsOldFile)
{
    AjoutePage(QStringLiteral("un"));
    AjoutePage(QStringLiteral("deux"))->IsGenereHTML = false;
    // An earlier run is imitated: page 2 had a file before it was excluded from generation.
    Ecrit(QStringLiteral("quest_2.htm"), "ancien");
    // Going through the pages also removes the file of an excluded page, so stale output cannot be
    // taken for current.
    FPages.GenereHTML(0);
    EXPECT_TRUE(Existe(QStringLiteral("quest_1.htm")));
    EXPECT_FALSE(Existe(QStringLiteral("quest_2.htm")));
}

TEST_F(PagesHTML, OnlyPagesOneToTheCountAndAtMost255GetAFile)
{
    for (int i = 0; i < 256; ++i)
        AjoutePage(QStringLiteral("p"));
    QList<int> annonces;
    // The list is captured by reference and lives only in this test's body, while FPages outlives
    // it. No page may be generated after the body ends.
    FPages.OnCreatePageHTML = [&annonces](TLDVPageHTML&, int page, int) { annonces.append(page); };
    FPages.GenereHTML(3);
    EXPECT_TRUE(Existe(QStringLiteral("quest_3.htm")));
    EXPECT_EQ(annonces, QList<int>{3});
    // Page 256 is in the list but above the limit of 255, and 257 is beyond the count. Neither
    // call may leave a file, so the folder still holds only quest_3.htm.
    FPages.GenereHTML(256);
    FPages.GenereHTML(257);
    EXPECT_FALSE(Existe(QStringLiteral("quest_256.htm")));
    EXPECT_EQ(QDir(FTmp.path()).entryList({QStringLiteral("*.htm")}).size(), 1);
}

TEST_F(PagesHTML, PlainModeAssemblesTheSharedPartsInOrder)
{
    FPages.EnteteHTML.Add(QStringLiteral("<HTML><HEAD>"));
    FPages.JavascriptsAndCSS.Add(QStringLiteral("<script>var a;</script>"));
    FPages.Body.Add(QStringLiteral("<BODY>"));
    FPages.Entete.Add(QStringLiteral("<!--entete-->"));
    // The [TITLE] mark is replaced by TitreDoc, so this line is expected as <H1>Enquête</H1> in
    // the page.
    FPages.Title.Add(QStringLiteral("<H1>[TITLE]</H1>"));
    FPages.Formulaire.Add(QStringLiteral("<FORM NAME=\"MRLFLD\">"));
    FPages.FinDocument.Add(QStringLiteral("<!--fin-->"));
    FPages.PiedDePage.Add(QStringLiteral("<!--pied-->"));
    FPages.TitreDoc = QStringLiteral("Enquête");
    auto* page = AjoutePage(QStringLiteral("<P>corps</P>"));
    page->Titre = true;
    page->TSLHiddenName.Add(QStringLiteral("<INPUT TYPE=HIDDEN NAME=\"PAGENO\" VALUE=\"1\">"));
    // IsADeployer is left at its default, under which a single page goes to quest.htm without a
    // number.
    FPages.GenereHTML(1);
    const QString texte = QString::fromUtf8(Lit(QStringLiteral("quest.htm")));
    // The four closing tags come from no list: the generator adds them itself. The hidden fields
    // stand before </FORM>, since only fields inside the form are submitted with it.
    const QStringList attendu = {QStringLiteral("<HTML><HEAD>"),
                                 QStringLiteral("<script>var a;</script>"),
                                 QStringLiteral("</HEAD>"),
                                 QStringLiteral("<BODY>"),
                                 QStringLiteral("<!--entete-->"),
                                 QStringLiteral("<H1>Enquête</H1>"),
                                 QStringLiteral("<FORM NAME=\"MRLFLD\">"),
                                 QStringLiteral("<P>corps</P>"),
                                 QStringLiteral("<!--fin-->"),
                                 QStringLiteral("<!--pied-->"),
                                 QStringLiteral("<INPUT TYPE=HIDDEN NAME=\"PAGENO\" VALUE=\"1\">"),
                                 QStringLiteral("</FORM>"),
                                 QStringLiteral("</BODY>"),
                                 QStringLiteral("</HTML>")};
    // Lines end in CR LF, and blank ones are skipped, so the test fixes the order of the parts but
    // not the spacing between them.
    EXPECT_EQ(texte.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts), attendu);
    // UTF-8 without byte-order mark.
    EXPECT_FALSE(Lit(QStringLiteral("quest.htm")).startsWith("\xEF\xBB\xBF"));
}

TEST_F(PagesHTML, AModelWithoutBodyMarkIsIgnored)
{
    // This template has a head and a body but no [] mark, so there is no place to pour the page
    // into.
    Ecrit(QStringLiteral("modele.htm"), "<HTML><HEAD></HEAD><BODY><P>modele</P></BODY></HTML>");
    FPages.ModeleHTML = Chemin(QStringLiteral("modele.htm"));
    FPages.EnteteHTML.Add(QStringLiteral("<HTML><HEAD>"));
    AjoutePage(QStringLiteral("<P>corps</P>"));
    FPages.GenereHTML(1);
    const QString texte = QString::fromUtf8(Lit(QStringLiteral("quest.htm")));
    // The page opens with the shared header list, which shows that plain mode took over completely
    // and not just for the body.
    EXPECT_TRUE(texte.startsWith(QStringLiteral("<HTML><HEAD>\r\n")));
    EXPECT_FALSE(texte.contains(QStringLiteral("modele")));
}

TEST_F(PagesHTML, TemplateModePoursThePageIntoTheMark)
{
    // The first and third images have no name and the second has one; the numbering checks below
    // depend on that mix.
    Ecrit(
        QStringLiteral("modele.htm"),
        "<HTML><HEAD><TITLE>[TITLE]</TITLE></HEAD><BODY><IMG src=\"a.gif\"><IMG name=\"logo\" src=\"b.gif\">"
        "<IMG src=\"c.gif\"><DIV>[]</DIV></BODY></HTML>");
    FPages.ModeleHTML = Chemin(QStringLiteral("modele.htm"));
    FPages.Charset = QStringLiteral("utf-8");
    FPages.MetaEntete = QStringLiteral("<META name=\"MFSoftware\" content=\"Dravenhol\">");
    FPages.TitreDoc = QStringLiteral("Titre");
    FPages.Title.Add(QStringLiteral("<H1>bandeau</H1>"));
    FPages.Formulaire.Add(QStringLiteral("<FORM NAME=\"MRLFLD\">"));
    // With this set, the body tag calls init_page with the value of PAGENO in the form MRLFLD. The
    // handler is therefore tied to that form name and that field name.
    FPages.IsOnLoadPage = true;
    AjoutePage(QStringLiteral("<P>un</P>"))
        ->TSLHiddenName.Add(QStringLiteral("<INPUT TYPE=HIDDEN NAME=\"H1\">"));
    AjoutePage(QStringLiteral("<P>deux</P>"));
    FPages.GenereHTML(-1);
    const QString un = QString::fromUtf8(Lit(QStringLiteral("quest_1.htm")));
    const QString deux = QString::fromUtf8(Lit(QStringLiteral("quest_2.htm")));
    // Unnamed images are numbered in order; a named one keeps its name.
    EXPECT_TRUE(un.contains(QStringLiteral("name=MRLFLD_IMG1")));
    EXPECT_TRUE(un.contains(QStringLiteral("name=\"logo\"")));
    EXPECT_TRUE(un.contains(QStringLiteral("name=MRLFLD_IMG2")));
    // The named image uses up no number: a.gif is 1, b.gif stays logo and c.gif is 2, so there is
    // no third.
    EXPECT_FALSE(un.contains(QStringLiteral("MRLFLD_IMG3")));
    // The head: page META entries, then the new Content-Type META.
    const qsizetype meta = un.indexOf(QStringLiteral("MFSoftware"));
    const qsizetype contentType = un.indexOf(QStringLiteral("<META http-equiv=\"Content-Type\" "
                                                            "Content=\"text/html; charset=utf-8\">"));
    EXPECT_GT(meta, un.indexOf(QStringLiteral("<HEAD>")));
    // Both entries must be present and in this order: a missing Content-Type gives -1, which
    // cannot be greater than meta.
    EXPECT_GT(contentType, meta);
    EXPECT_TRUE(un.contains(QStringLiteral("<TITLE>Titre</TITLE>")));
    EXPECT_TRUE(un.contains(QStringLiteral("onload=\"init_page(document.MRLFLD.PAGENO.value)\"")));
    // Title block, form opening, body, hidden fields, end of form, in order.
    const qsizetype bandeau = un.indexOf(QStringLiteral("<H1>bandeau</H1>"));
    const qsizetype form = un.indexOf(QStringLiteral("<FORM NAME=\"MRLFLD\">"));
    const qsizetype corps = un.indexOf(QStringLiteral("<P>un</P>"));
    const qsizetype cache = un.indexOf(QStringLiteral("NAME=\"H1\""));
    const qsizetype finForm = un.indexOf(QStringLiteral("</FORM>"));
    // indexOf answers -1 for a missing text. Only the first position needs the test against 0,
    // because the strict chain makes each later one larger.
    EXPECT_TRUE(bandeau >= 0 && bandeau < form && form < corps && corps < cache && cache < finForm);
    // The mark itself is replaced by the page and must not show up in the result.
    EXPECT_FALSE(un.contains(QStringLiteral("[]")));
    // The title block is for the first page only.
    EXPECT_FALSE(deux.contains(QStringLiteral("bandeau")));
    EXPECT_TRUE(deux.contains(QStringLiteral("<P>deux</P>")));
}

TEST_F(PagesHTML, ATemplateWithItsOwnFormReceivesNoBody)
{
    // The mark stands inside the template's own form. HTML does not allow a form within a form,
    // and the page would bring its own.
    Ecrit(QStringLiteral("modele.htm"), "<HTML><HEAD></HEAD><BODY><FORM>[]</FORM></BODY></HTML>");
    FPages.ModeleHTML = Chemin(QStringLiteral("modele.htm"));
    AjoutePage(QStringLiteral("<P>un</P>"));
    FPages.GenereHTML(1);
    EXPECT_FALSE(QString::fromUtf8(Lit(QStringLiteral("quest.htm"))).contains(QStringLiteral("<P>un</P>")));
}

// The pages' template is the operator's own, perhaps shared through a link,
// and optional: without one the pages are made plain. Whatever stands under
// its name instead of a file stops the generation, named, at once.
TEST_F(PagesHTML, WhatStandsUnderTheTemplatesNameIsSaidAndNeverWaitedOn)
{
    const FormesLues formes(QStringLiteral("modele.htm"), FormesLues::LienSuivi,
                            "<HTML><HEAD></HEAD><BODY><DIV>[]</DIV><P>gabarit</P></BODY></HTML>",
                            QStringLiteral("gabarit"));
    // The function returns either the text of the page or the message of the exception, so both
    // outcomes reach Verifie as one string.
    formes.Verifie(
        [&](const QString& chemin) {
            FPages.ModeleHTML = chemin;
            // The output is placed beside the template of the moment, whose folder is chosen by
            // Verifie and may differ from the fixture's.
            FPages.FichierHTML = QFileInfo(chemin).absolutePath() + QStringLiteral("/quest.htm");
            AjoutePage(QStringLiteral("<P>corps</P>"));
            try {
                FPages.GenereHTML(1);
            } catch (const Exception& e) {
                return e.Message();
            }
            QFile page(FPages.FichierHTML);
            return page.open(QIODevice::ReadOnly) ? QString::fromUtf8(page.readAll())
                                                  : QStringLiteral("no page");
        },
        QStringLiteral("<P>corps</P>"));
}

TEST_F(PagesHTML, TheWholeDocumentHoldsEveryPageInOneForm)
{
    Ecrit(QStringLiteral("modele.htm"),
          "<HTML><HEAD><TITLE>x</TITLE></HEAD><BODY><DIV>[]</DIV></BODY></HTML>");
    FPages.ModeleHTML = Chemin(QStringLiteral("modele.htm"));
    FPages.Formulaire.Add(QStringLiteral("<FORM NAME=\"MRLFLD\">"));
    FPages.TitreDoc = QStringLiteral("Tout");
    AjoutePage(QStringLiteral("<P>un</P>"));
    AjoutePage(QStringLiteral("<P>deux</P>"));
    // With -2 both pages share one head and one form in quest.htm, and <HR> separates them. The
    // counts of 1 guard against the frame being repeated for each page.
    FPages.GenereHTML(-2);
    const QString texte = QString::fromUtf8(Lit(QStringLiteral("quest.htm")));
    EXPECT_EQ(texte.count(QStringLiteral("<FORM NAME=\"MRLFLD\">")), 1);
    EXPECT_EQ(texte.count(QStringLiteral("</FORM>")), 1);
    EXPECT_EQ(texte.count(QStringLiteral("<HEAD>")), 1);
    EXPECT_TRUE(texte.indexOf(QStringLiteral("<P>un</P>")) < texte.indexOf(QStringLiteral("<HR>")));
    EXPECT_TRUE(texte.indexOf(QStringLiteral("<HR>")) < texte.indexOf(QStringLiteral("<P>deux</P>")));
    EXPECT_TRUE(texte.indexOf(QStringLiteral("<P>deux</P>")) < texte.indexOf(QStringLiteral("</FORM>")));
    // Only the start of the title is compared, so text after the document title would be accepted.
    EXPECT_TRUE(texte.contains(QStringLiteral("<TITLE>Tout")));
    // The joined document replaces the numbered files: no page is written separately as well.
    EXPECT_FALSE(Existe(QStringLiteral("quest_1.htm")));
}

TEST_F(PagesHTML, StartPageIsWrittenInUtf8AsItsMetaDeclares)
{
    // An ANSI template: "é" is one byte E9.
    Ecrit(QStringLiteral("accueil.htm"),
          "<HTML><HEAD><META http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\"></HEAD>"
          "<BODY>Bienvenue \xE9t\xE9</BODY></HTML>");
    FPages.PageAccueil = Chemin(QStringLiteral("accueil.htm"));
    // The template declares iso-8859-1. The declaration has to change together with the bytes, or
    // a browser would decode the accents wrongly.
    FPages.Charset = QStringLiteral("utf-8");
    AjoutePage(QStringLiteral("p"));
    // The start page is written on a run over all pages, under the document's name with _start
    // added.
    FPages.GenereHTML(0);
    const QByteArray octets = Lit(QStringLiteral("quest_start.htm"));
    EXPECT_TRUE(octets.contains("charset=utf-8"));
    // Each E9 byte has become the pair C3 A9. The letter t after an escape is not a hexadecimal
    // digit, so it ends the escape cleanly.
    EXPECT_TRUE(octets.contains("Bienvenue \xC3\xA9t\xC3\xA9"));
    EXPECT_FALSE(octets.startsWith("\xEF\xBB\xBF"));
    // A single page asked for writes no start page.
    QFile::remove(Chemin(QStringLiteral("quest_start.htm")));
    FPages.GenereHTML(1);
    EXPECT_FALSE(Existe(QStringLiteral("quest_start.htm")));
}

TEST_F(PagesHTML, EditedFilesReplaceImagesAndTextsAndDeploymentDropsTheLinks)
{
    Ecrit(QStringLiteral("modele.htm"), "<HTML><HEAD></HEAD><BODY><IMG src=\"a.gif\" width=\"10\" "
                                        "height=\"5\"><SPAN dvs=\"[TEXT]\">ancien</SPAN>"
                                        "<DIV>[]</DIV></BODY></HTML>");
    FPages.ModeleHTML = Chemin(QStringLiteral("modele.htm"));
    // Entries pair a generated name with its new content. MRLFLD_IMG1 is the first unnamed image
    // and MRLFLD_ELT1 the first element marked [TEXT], so the numbers depend on the template's
    // order.
    FPages.LstFichEditDVS.Add(QStringLiteral("MRLFLD_IMG1=C:\\images\\nouveau.gif"));
    FPages.LstFichEditDVS.Add(QStringLiteral("MRLFLD_ELT1=nouveau texte"));
    AjoutePage(QStringLiteral("<P>un</P>"));
    FPages.GenereHTML(1);
    const QString texte = QString::fromUtf8(Lit(QStringLiteral("quest.htm")));
    // Drive and folders are dropped and only the file name is kept, since a path on the designer's
    // disk would lead nowhere once deployed.
    EXPECT_TRUE(texte.contains(QStringLiteral("src=\"nouveau.gif\""))) << texte;
    // The old picture's dimensions go with it, as they would stretch the new one to 10 by 5.
    EXPECT_FALSE(texte.contains(QStringLiteral("width")));
    EXPECT_FALSE(texte.contains(QStringLiteral("<a>")));
    EXPECT_TRUE(texte.contains(QStringLiteral("nouveau texte")));
    EXPECT_FALSE(texte.contains(QStringLiteral("ancien")));
}

TEST_F(PagesHTML, DesignEditingMakesImagesAndTextsClickable)
{
    Ecrit(QStringLiteral("modele.htm"),
          "<HTML><HEAD></HEAD><BODY><IMG src=\"a.gif\"><SPAN dvs=\"[TEXT]\" style=\"color:red\">t</SPAN>"
          "<DIV>[]</DIV></BODY></HTML>");
    FPages.ModeleHTML = Chemin(QStringLiteral("modele.htm"));
    FPages.IsModEdition = true;
    // Not deployed, so even a single page is numbered and the result is read from quest_1.htm.
    FPages.IsADeployer = false;
    AjoutePage(QStringLiteral("<P>un</P>"));
    FPages.GenereHTML(1);
    const QString texte = QString::fromUtf8(Lit(QStringLiteral("quest_1.htm")));
    EXPECT_TRUE(texte.contains(QStringLiteral("<a href=\"Click(MRLFLD_IMG1)\"><IMG")));
    // The target is quoted with apostrophes because the attribute itself already uses double
    // quotes.
    EXPECT_TRUE(texte.contains(QStringLiteral("onclick=\"document.location='Click(MRLFLD_ELT1)'\"")));
    // The cursor is appended to the element's existing style after a semicolon, so its colour is
    // kept.
    EXPECT_TRUE(texte.contains(QStringLiteral("style=\"color:red;cursor:pointer\"")));
}

TEST_F(PagesHTML, CompanionFunctionsOnlyForTheKindsPagesUse)
{
    auto* un = AjoutePage(QStringLiteral("p"));
    auto* deux = AjoutePage(QStringLiteral("p"));
    // Both actions are of the load kind, one with an animation and one with a speech. Either
    // content is enough to give its page a branch in the load function.
    auto* action = un->ListActionCompagnon().Add();
    action->Action = TTypeActionPage::tapLoadPage;
    action->Animation = QStringLiteral("Salue");
    action = deux->ListActionCompagnon().Add();
    action->Action = TTypeActionPage::tapLoadPage;
    action->Discours = QStringLiteral("Bonjour");
    TStringList tsl;
    FPages.GetJvsActionCompagnon(tsl);
    const QString texte = tsl.Text();
    EXPECT_TRUE(texte.contains(QStringLiteral("function Compagnon_Onload(NoPage) {")));
    EXPECT_TRUE(texte.contains(QStringLiteral(" if (NoPage==1) {")));
    EXPECT_TRUE(texte.contains(QStringLiteral(" if (NoPage==2) {")));
    // No page has an action of another kind, so the functions for leaving and validating a page
    // are left out altogether.
    EXPECT_FALSE(texte.contains(QStringLiteral("Compagnon_OnUnload")));
    EXPECT_FALSE(texte.contains(QStringLiteral("Compagnon_ValidPage")));
    // The text checks stand before this line so that they still run where node is not installed.
    SKIP_SANS_OUTIL("node");
    EXPECT_EQ(ErreurNodeCheck(QStringLiteral("var Compagnon;\n") + texte), QString());
}

TEST_F(PagesHTML, MergedListsAndStyleSheets)
{
    auto* un = AjoutePage(QStringLiteral("p"));
    auto* deux = AjoutePage(QStringLiteral("p"));
    un->FichierJvsInt.Add(QStringLiteral("a.js"));
    // A.JS differs from a.js only in case and counts as the same file. The merged list keeps the
    // first spelling and the order of the pages.
    deux->FichierJvsInt.Add(QStringLiteral("A.JS"));
    deux->FichierJvsInt.Add(QStringLiteral("b.js"));
    EXPECT_EQ(FPages.FichierJvsInt().ToQStringList(),
              (QStringList{QStringLiteral("a.js"), QStringLiteral("b.js")}));
    un->StyleCSSInt().Add(QString(), QStringLiteral(".a{color:red}"), QStringLiteral(".a"));
    deux->StyleCSSInt().Add(QStringLiteral("print"), QStringLiteral(".b{color:blue}"), QStringLiteral(".b"));
    // Media "all" joins the sheet without media, although the print rule was added in between.
    // Three rules therefore give two sheets: .a with .c, and .b alone.
    deux->StyleCSSInt().Add(QStringLiteral("all"), QStringLiteral(".c{color:green}"), QStringLiteral(".c"));
    const TStringList& feuilles = FPages.FeuillesCSSInt();
    // A fatal check, because both sheets are read by index below.
    ASSERT_EQ(feuilles.Count(), 2);
    EXPECT_TRUE(feuilles[0].contains(QStringLiteral(".a")));
    EXPECT_TRUE(feuilles[0].contains(QStringLiteral(".c")));
    EXPECT_TRUE(feuilles[1].contains(QStringLiteral("media=\"print\"")));
}

TEST_F(PagesHTML, PreviewItemsAreWellFormedXmlEvenWithACdataEnd)
{
    TFauxDocumentDV document;
    auto* un = document.Ajoute(CreateObjetDV<TObjetDV>(&document));
    auto* deux = document.Ajoute(CreateObjetDV<TObjetDV>(&document));
    auto* autre = document.Ajoute(CreateObjetDV<TObjetDV>(&document));
    un->SetNoPage(2);
    deux->SetNoPage(2);
    autre->SetNoPage(3);
    TStringList source;
    source.Add(QStringLiteral("<p>a</p>"));
    // A line of blanks is dropped from the item's HTML, so only the two other lines are joined
    // with CR LF.
    source.Add(QStringLiteral("  "));
    // The script contains ]]>, the sequence that closes a CDATA section. Copied as it is into one,
    // it would end the section early and break the XML.
    source.Add(QStringLiteral("<script>if (x[y[0]]>1) {}</script>"));
    TDVElementsApercu apercu;
    EXPECT_EQ(apercu.Add(un, source, -5, -1), 0);
    EXPECT_EQ(apercu.Items(0)->HTML, QStringLiteral("<p>a</p>\r\n<script>if (x[y[0]]>1) {}</script>"));
    EXPECT_EQ(apercu.Add(deux, source, 0, 0), 1);
    EXPECT_EQ(apercu.Add(autre, source, 0, 0), 2);
    // An object already in the list gets its existing index back instead of a second entry, so the
    // result is 0 and not 3.
    EXPECT_EQ(apercu.Add(un, source, 2, 9), 0);
    // Only items on page 2 go into the file, whose path is then found in TSLFichierPage under the
    // page number.
    apercu.GenereHTML(FPages.FichierHTML, 2);
    const QString fichier = apercu.TSLFichierPage.Values(QStringLiteral("2"));
    EXPECT_EQ(fichier, Chemin(QStringLiteral("quest_P2.htm")));
    const QString texte = QString::fromUtf8(Lit(QStringLiteral("quest_P2.htm")));
    EXPECT_TRUE(texte.contains(QStringLiteral("<item page=\"2\" id=\"0\">")));
    EXPECT_TRUE(texte.contains(QStringLiteral("<item page=\"2\" id=\"1\">")));
    // The id is the position in the whole list. The third item has id 2 but is on page 3, so it
    // must be absent.
    EXPECT_FALSE(texte.contains(QStringLiteral("id=\"2\"")));
    SKIP_SANS_OUTIL("xmllint");
    EXPECT_EQ(ErreurXmllint(fichier), QString());
}

TEST_F(PagesHTML, PreviewItemsAloneGoToOneFileEach)
{
    TFauxDocumentDV document;
    auto* un = document.Ajoute(CreateObjetDV<TObjetDV>(&document));
    auto* deux = document.Ajoute(CreateObjetDV<TObjetDV>(&document));
    TStringList source;
    source.Add(QStringLiteral("<p>é</p>"));
    TDVElementsApercu apercu;
    apercu.Add(un, source, 0, -1);
    apercu.Add(deux, source, 0, -1);
    // With -1 each item gets its own file, numbered by its index from 0, unlike the pages, which
    // count from 1.
    apercu.GenereHTML(FPages.FichierHTML, -1);
    EXPECT_EQ(apercu.Items(1)->FichierHTML, Chemin(QStringLiteral("quest_1.htm")));
    EXPECT_TRUE(Lit(QStringLiteral("quest_0.htm")).contains("<p>\xC3\xA9</p>"));
}

} // namespace

namespace {

TEST_F(PagesHTML, APrintedDocumentHoldsTheGeneratedPagesInItsPrintZone)
{
    FPages.IsAImprimer = true;
    FPages.FinDocument.Add(QStringLiteral("<!--fin-->"));
    // Hidden fields stay with their own page here: H1 must come before the third page, not after
    // all of them.
    AjoutePage(QStringLiteral("<P>un</P>"))->TSLHiddenName.Add(QStringLiteral("<INPUT NAME=\"H1\">"));
    AjoutePage(QStringLiteral("<P>cache</P>"))->IsGenereHTML = false;
    AjoutePage(QStringLiteral("<P>trois</P>"));
    QList<int> annonces;
    FPages.OnCreatePageHTML = [&annonces](TLDVPageHTML&, int page, int) { annonces.append(page); };
    // No template is set, so this is the plain form of the joined document. The excluded page is
    // left out, and no <HR> separates the others.
    FPages.GenereHTML(-2);
    EXPECT_TRUE(annonces.isEmpty()) << "plain printing announces no page";
    const QString texte = QString::fromUtf8(Lit(QStringLiteral("quest.htm")));
    // The tag is searched without its closing bracket so that further attributes are allowed.
    const qsizetype zone = texte.indexOf(QStringLiteral("<div id=\"zonePrint\""));
    // A missing zone would give -1, which is less than any position found, and the next comparison
    // would pass for nothing.
    ASSERT_GE(zone, 0);
    EXPECT_LT(zone, texte.indexOf(QStringLiteral("<P>un</P>")));
    EXPECT_LT(texte.indexOf(QStringLiteral("<P>un</P>")), texte.indexOf(QStringLiteral("NAME=\"H1\"")));
    EXPECT_LT(texte.indexOf(QStringLiteral("NAME=\"H1\"")), texte.indexOf(QStringLiteral("<P>trois</P>")));
    EXPECT_LT(texte.indexOf(QStringLiteral("<P>trois</P>")), texte.indexOf(QStringLiteral("<!--fin-->")));
    EXPECT_FALSE(texte.contains(QStringLiteral("cache")));
    EXPECT_FALSE(texte.contains(QStringLiteral("<HR>")));
}

} // namespace
