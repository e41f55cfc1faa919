// A survey document generated into its pages by the document's page writer
// with the page elements and the page routines registered: what the server
// receives from each page.
#include "documentelements.h"
#include "support/golden.h"
#include "support/outilsexternes.h"
#include "survey/document/emetteurspages.h"
#include "survey/elements/registreemetteurspages.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// A document of the pattern saved as enq.fge in the folder, with the page
// elements and routines registered.
void DocumentGenere(TLDVNode& doc, const QTemporaryDir& dir, const char* motif, TTypeExploitation exploitation)
{
    RegisterElementsPage();
    EnregistreEmetteursPages();
    ConstruitPage(doc, motif);
    const QString fichier = dir.filePath(QStringLiteral("enq.fge"));
    QFile f(fichier);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    doc.SetFichier(fichier);
    doc.SetGenJavaExterieur(false);
    doc.OptionDoc().SetParamExploit(exploitation);
    doc.OptionDoc().ModDravenhol = TTypeModUtilisation::tmuDeploiement;
}

QStringList FichiersGeneres(const QString& dossier)
{
    QStringList fichiers = QDir(dossier).entryList(QDir::Files);
    fichiers.removeAll(QStringLiteral("enq.fge"));
    return fichiers;
}

QString LitPageGeneree(const QString& fichier)
{
    QFile f(fichier);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Only the messages no baseline lists; the page itself must be whole.
QString ErreursTidyPageGeneree(const QString& fichier)
{
    return OutilPresent(QStringLiteral("tidy")) ? ErreursTidy(fichier, QStringLiteral("tidy-pages.txt")) : QString();
}

} // namespace

TEST(GenerationDocument, ThreePageServerSurvey)
{
    QTemporaryDir dir;
    TLDVNode doc;
    DocumentGenere(doc, dir, "Q P Q P Q", TTypeExploitation::teCGI);
    doc.SetJavaScript(true);
    doc.OptionDoc().SetTitreDocument(QStringLiteral("L'enquête <test>"));
    ASSERT_EQ(doc.GetPageCount(), 3);
    doc.GenereHTML(-1, false);

    // One file per page beside the whole-document file.
    QStringList pages;
    for (int n = 1; n <= 3; ++n)
        pages.append(dir.filePath(QStringLiteral("enq_%1.HTM").arg(n)));
    for (const QString& p : pages)
        ASSERT_TRUE(QFile::exists(p)) << QDir(dir.path()).entryList().join(u' ').toStdString();
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        QFile p(pages[n - 1]);
        ASSERT_TRUE(p.open(QIODevice::ReadOnly));
        const QString page = QString::fromUtf8(p.readAll());
        EXPECT_EQ(page.count(QStringLiteral("<FORM NAME=\"MRLFLD\"")), 1);
        EXPECT_EQ(page.count(QStringLiteral("</FORM>")), 1);
        EXPECT_EQ(page.count(QStringLiteral("NAME=\"PAGENO\" VALUE=\"%1\"").arg(n)), 1) << page.toStdString();
        for (const char* champ : {"QDISABLED", "SUBOK", "CHANGEPWD", "QUESTREMP", "ENQPARAM", "LANGUE", "DECLNG",
                                  "GOTOPAGE", "SBMT", "PARAM"})
            EXPECT_EQ(page.count(QStringLiteral("NAME=\"%1\"").arg(QLatin1String(champ))), 1) << champ;
        EXPECT_TRUE(page.contains(QStringLiteral("function _suivant()")));
        QStringList ids;
        static const QRegularExpression id(QStringLiteral("\\bid=\"([^\"]+)\""),
                                           QRegularExpression::CaseInsensitiveOption);
        for (auto m = id.globalMatch(page); m.hasNext();) {
            const QString v = m.next().captured(1);
            EXPECT_FALSE(ids.contains(v)) << v.toStdString();
            ids.append(v);
        }
        EXPECT_EQ(ErreursTidyPageGeneree(pages[n - 1]).toStdString(), "");
    }
    RetireTousEmetteursPages();
    SKIP_SANS_OUTIL("node");
    EXPECT_EQ(ErreursScriptsPages(pages).toStdString(), "");
    // The page's own fields come after the frame, whose central cell holds
    // the form tag: a browser must still send them with the form. (The
    // page-load script is not among the routines built yet, hence only the
    // check's own failure counts here.)
    SKIP_SANS_OUTIL("chromium");
    const QString chargement = ErreursChromium(
        dir.path(), {QStringLiteral("enq_1.HTM"), QStringLiteral("enq_2.HTM")}, nullptr,
        QStringLiteral("if (document.MRLFLD.elements.namedItem('NUMPAGE') === null ||"
                       " document.MRLFLD.elements.namedItem('PAGENO') === null) throw new Error('hors du formulaire')"));
    EXPECT_FALSE(chargement.contains(QStringLiteral("after:"))) << chargement.toStdString();
    EXPECT_FALSE(chargement.contains(QStringLiteral("load:"))) << chargement.toStdString();
}

// A document without a page break is one page named after the document, and
// without scripts it must still load cleanly in a browser.
TEST(GenerationDocument, OnePageWithoutScripts)
{
    QTemporaryDir dir;
    TLDVNode doc;
    DocumentGenere(doc, dir, "Q Q", TTypeExploitation::teCGI);
    doc.SetJavaScript(false);
    // A title that only repeats the file name is not shown.
    doc.OptionDoc().SetTitreDocument(QStringLiteral("ENQ"));
    ASSERT_EQ(doc.GetPageCount(), 1);
    doc.GenereHTML(-1, false);
    RetireTousEmetteursPages();

    EXPECT_EQ(FichiersGeneres(dir.path()), QStringList{QStringLiteral("enq.HTM")});
    const QString fichier = dir.filePath(QStringLiteral("enq.HTM"));
    const QString page = LitPageGeneree(fichier);
    EXPECT_EQ(page.count(QStringLiteral("<FORM NAME=\"MRLFLD\"")), 1);
    EXPECT_EQ(page.count(QStringLiteral("NAME=\"PAGENO\" VALUE=\"1\"")), 1);
    EXPECT_FALSE(page.contains(QStringLiteral("<SCRIPT"), Qt::CaseInsensitive)) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("<TITLE></TITLE>")));
    EXPECT_EQ(ErreursTidyPageGeneree(fichier).toStdString(), "");
    SKIP_SANS_OUTIL("node");
    EXPECT_EQ(ErreursScriptsPages({fichier}).toStdString(), "");
    SKIP_SANS_OUTIL("chromium");
    EXPECT_EQ(ErreursChromium(dir.path(), {QStringLiteral("enq.HTM")}), QString());
}

// Answers going back by mail come from one page whatever the page breaks,
// and the form lets the mail go once.
TEST(GenerationDocument, MailSurveyIsOnePage)
{
    QTemporaryDir dir;
    TLDVNode doc;
    DocumentGenere(doc, dir, "Q P Q P Q", TTypeExploitation::teEMail);
    doc.SetJavaScript(true);
    doc.OptionDoc().MailTo = true;
    doc.OptionDoc().AdresseRetour = QStringLiteral("enquete@exemple.invalid");
    doc.GenereHTML(-1, false);
    RetireTousEmetteursPages();

    EXPECT_EQ(FichiersGeneres(dir.path()), QStringList{QStringLiteral("enq.HTM")});
    const QString fichier = dir.filePath(QStringLiteral("enq.HTM"));
    const QString page = LitPageGeneree(fichier);
    EXPECT_EQ(page.count(QStringLiteral("<FORM NAME=\"MRLFLD\"")), 1);
    EXPECT_TRUE(page.contains(QStringLiteral("ACTION=\"MAILTO:enquete@exemple.invalid\"")));
    EXPECT_TRUE(page.contains(QStringLiteral("onSubmit=\"return TestSendMail(this.SENDBTN)\"")));
    EXPECT_EQ(page.count(QStringLiteral("NAME=\"PAGENO\"")), 1);
    EXPECT_FALSE(page.contains(QStringLiteral("function _suivant()")));
    EXPECT_EQ(ErreursTidyPageGeneree(fichier).toStdString(), "");
    SKIP_SANS_OUTIL("node");
    EXPECT_EQ(ErreursScriptsPages({fichier}).toStdString(), "");
}

// Deploying in two languages writes the pages once and brings along the
// files of every language, with the document left as it was.
TEST(GenerationDocument, DeployInTwoLanguages)
{
    QTemporaryDir dir;
    TLDVNode doc;
    DocumentGenere(doc, dir, "Q P Q", TTypeExploitation::teCGI);
    doc.SetJavaScript(true);
    doc.OptionDoc().ModDravenhol = TTypeModUtilisation::tmuApercuWeb;
    for (const char* nom : {"style.css", "style_ENG.css"}) {
        QFile f(dir.filePath(QLatin1String(nom)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("body { margin: 0; }\n");
    }
    doc.StyleCssExt().Add(QStringLiteral("style.css"));
    doc.AddLangue(QStringLiteral("FRA"));
    doc.AddLangue(QStringLiteral("ENG"));
    TLMsgLanguesGen& fichiers = doc.FichiersPrTraductions();
    fichiers.GetMsgLangue(fichiers.IndexOfLangueExt(QStringLiteral("FRA")))->Add(dir.filePath(QStringLiteral("style.css")));
    fichiers.GetMsgLangue(fichiers.IndexOfLangueExt(QStringLiteral("ENG")))->Add(dir.filePath(QStringLiteral("style_ENG.css")));
    const QString active = doc.LangueActive();

    QTemporaryDir cible;
    doc.DeployTo(cible.path());
    RetireTousEmetteursPages();

    // Deploying writes the whole document as one file, cut into pages on the
    // server; no page file of its own.
    EXPECT_EQ(FichiersGeneres(cible.path()), (QStringList{"enq.HTM", "style.css", "style_ENG.css"}));
    EXPECT_EQ(doc.OptionDoc().ModDravenhol, TTypeModUtilisation::tmuApercuWeb);
    EXPECT_FALSE(doc.Traduire());
    EXPECT_EQ(doc.LangueActive(), active);
    const QString fichier = cible.filePath(QStringLiteral("enq.HTM"));
    const QString page = LitPageGeneree(fichier);
    EXPECT_EQ(page.count(QStringLiteral("<FORM NAME=\"MRLFLD\"")), 1);
    EXPECT_EQ(page.count(QStringLiteral("NAME=\"NUMPAGE\" VALUE=\"1\"")), 1);
    EXPECT_EQ(page.count(QStringLiteral("NAME=\"PAGENO\" VALUE=\"2\"")), 1);
    EXPECT_TRUE(page.contains(QStringLiteral("function _suivant()")));
    EXPECT_TRUE(page.contains(QStringLiteral("href=\"style.css\"")));
    EXPECT_EQ(ErreursTidyPageGeneree(fichier).toStdString(), "");
    SKIP_SANS_OUTIL("node");
    EXPECT_EQ(ErreursScriptsPages({fichier}).toStdString(), "");
}
