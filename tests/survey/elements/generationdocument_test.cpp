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

TEST(GenerationDocument, ThreePageServerSurvey)
{
    RegisterElementsPage();
    EnregistreEmetteursPages();
    QTemporaryDir dir;
    TLDVNode doc;
    ConstruitPage(doc, "Q P Q P Q");
    const QString fichier = dir.filePath(QStringLiteral("enq.fge"));
    QFile f(fichier);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    doc.SetFichier(fichier);
    doc.SetJavaScript(true);
    doc.SetGenJavaExterieur(false);
    doc.OptionDoc().SetParamExploit(TTypeExploitation::teCGI);
    doc.OptionDoc().ModDravenhol = TTypeModUtilisation::tmuDeploiement;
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
        if (OutilPresent(QStringLiteral("tidy"))) {
            QStringList erreurs;
            for (const QString& e : ErreursTidy(pages[n - 1], QStringLiteral("essais/tidy-essais.txt")).split(u'\n'))
                if (e.startsWith(QLatin1String("Error:")))
                    erreurs.append(e);
            EXPECT_TRUE(erreurs.isEmpty()) << erreurs.join(u'\n').toStdString();
        }
    }
    RetireTousEmetteursPages();
    SKIP_SANS_OUTIL("node");
    EXPECT_EQ(ErreursScriptsPages(pages), QString());
}
