// Generated pages loaded in a real browser: their scripts run on load and
// the check before submit runs without a fault.
#include "documentelements.h"
#include "support/outilsexternes.h"
#include "survey/document/emetteurspages.h"
#include "survey/document/tlistpageliaison.h"
#include "survey/elements/registreemetteurspages.h"

#include <QTemporaryDir>

namespace {

QStringList PagesChromiumEssai(const QTemporaryDir& dir, TTypeModUtilisation mode)
{
    RegisterElementsPage();
    EnregistreEmetteursPages();
    TLDVNode doc;
    ConstruitPage(doc, "Q P X Q P");
    const QString fichier = dir.filePath(QStringLiteral("enq.fge"));
    QFile f(fichier);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    doc.SetFichier(fichier);
    doc.SetJavaScript(true);
    doc.SetGenJavaExterieur(false);
    doc.OptionDoc().SetParamExploit(TTypeExploitation::teCGI);
    doc.OptionDoc().ModDravenhol = mode;
    // A mandatory link on page 2, question 2 to question 3.
    TLLiaisonQuest* page = doc.OptionDoc().ListPageLiaison().Add();
    page->Nopage = 2;
    TLiaisonQuestItem* lien = page->Add();
    lien->SetNoPage(2);
    lien->SetIndexSrce(2);
    lien->SetIndexDest(3);
    lien->SetLiaison(TTypeLiaison::tlObligatoire);
    lien->SrceRepTxt = QStringLiteral("oui");
    doc.GenereHTML(-1, false);
    RetireTousEmetteursPages();
    QStringList pages;
    for (const QString& nom : QDir(dir.path()).entryList({QStringLiteral("enq_*.HTM")}))
        pages.append(nom);
    return pages;
}

} // namespace

TEST(ChromiumPages, LoadAndCheckBeforeSubmit)
{
    SKIP_SANS_OUTIL("node");
    for (const auto mode : {TTypeModUtilisation::tmuDeploiement, TTypeModUtilisation::tmuApercuWeb}) {
        SCOPED_TRACE(static_cast<int>(mode));
        QTemporaryDir dir;
        const QStringList pages = PagesChromiumEssai(dir, mode);
        ASSERT_EQ(pages.size(), 3);
        const QString apres = QStringLiteral(
            "if (document.MRLFLD.GOTOPAGE.value!=='0') throw new Error('init_page did not run');"
            "document.MRLFLD.GOTOPAGE.value='7';init_page(1);"
            "if (document.MRLFLD.GOTOPAGE.value!=='0') throw new Error('init_page left GOTOPAGE');"
            "verif_avt_submit(1,document.MRLFLD,true);");
        EXPECT_EQ(ErreursChromium(dir.path(), pages, nullptr, apres).toStdString(), "");
    }
}
