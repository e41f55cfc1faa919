// A generated page holding the page-level blocks loaded in a real browser:
// a conditioned collapsible theme, a section, a zone mask, a timer and a
// script condition; the check before submit refuses the page while the
// condition holds.
#include "base/webtext.h"
#include "blocspage.h"
#include "support/outilsexternes.h"
#include "survey/document/emetteurspages.h"
#include "survey/elements/elementscomportementpage.h"
#include "survey/elements/elementsconditionpage.h"
#include "survey/elements/registreemetteurspages.h"
#include "survey/elements/tdvdebsection.h"
#include "survey/elements/tdvtheme.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// The text mixes an apostrophe, double quotes and accented letters, so an escaping slip would
// break the generated script or change the alert text compared at the end of the test.
const QString MessageBlocs = QStringLiteral("L'âge \"déclaré\" est incohérent");

// Returns bare file names, sorted by name, which the caller must join to the directory. The files
// vanish with the QTemporaryDir, so it has to outlive their use.
QStringList PagesBlocsChromium(const QTemporaryDir& dir)
{
    RegisterBlocsPage();
    EnregistreEmetteursPages();
    TLDVNode doc;
    // The positions in this list serve as indices below: timer 0, theme 1, section 4, validation
    // indicator 7, zone mask 9, condition 12. The single TDVSautDePage at 13 splits the document
    // into two pages. Inserting a class shifts every later index.
    ConstruitBlocs(doc, {"TDV_Timer", "TDVTheme", "TQuestionPage", "TDVFinTheme", "TDVDebSection",
                         "TDVInsertTexte", "TDVSautCol", "TDVValidPage", "TDVFinSection", "TDVMasqueZone",
                         "TDVInsertTexte", "TDVFinMasqueZone", "TDVConditionJava", "TDVSautDePage",
                         "TQuestionPage"});
    // Far beyond the test: the page must not leave on its own.
    ElementA<TDV_Timer>(doc, 0)->TimeMS = 600000;
    auto* theme = ElementA<TDVTheme>(doc, 1);
    theme->SetLibelle(QStringLiteral("L'habitude"));
    theme->SetAffichageConditionnel(true);
    theme->UseShowHideTheme = true;
    theme->IsExpanded = false;
    ElementA<TDVDebSection>(doc, 4)->NbCol = 2;
    // The validation indicator is question 2 and always sends 1.
    auto* condition = ElementA<TDVConditionJava>(doc, 12);
    // The formula below names Q2 as text, so a shift in numbering would make the condition test
    // another question.
    EXPECT_EQ(doc.GetObjetDV(7)->NoVulQuestion(), 2);
    condition->Formule = QStringLiteral("Q2");
    condition->Operateur = TTypeOperateur::toEgal;
    condition->Valeur = QStringLiteral("1");
    condition->AffMessage = MessageBlocs;

    const QString fichier = dir.filePath(QStringLiteral("enq.fge"));
    QFile f(fichier);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    doc.SetFichier(fichier);
    doc.SetJavaScript(true);
    // Keeps the scripts inside the page, where the test looks for the condition's function.
    doc.SetGenJavaExterieur(false);
    doc.OptionDoc().SetParamExploit(TTypeExploitation::teCGI);
    doc.OptionDoc().ModDravenhol = TTypeModUtilisation::tmuDeploiement;
    doc.GenereHTML(-1, false);
    RetireTousEmetteursPages();
    return QDir(dir.path()).entryList({QStringLiteral("enq_*.HTM")});
}

} // namespace

TEST(ChromiumBlocs, PageBlocksLoadAndTheConditionRefusesThePage)
{
    SKIP_SANS_OUTIL("node");
    QTemporaryDir dir;
    const QStringList pages = PagesBlocsChromium(dir);
    ASSERT_EQ(pages.size(), 2);
    QFile premiere(dir.filePath(pages[0]));
    ASSERT_TRUE(premiere.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(premiere.readAll());
    // The numbers in these names are element positions: the theme at 1, the zone mask at 9, the
    // script condition at 12.
    for (const char* attendu : {"IdxContTheme1", "TESTQIdxTab1", "<TD ALIGN=LEFT VALIGN=TOP>",
                                "NAME=\"TESTQ9\"", "function TestCondJvs_12(LaPage,LaForm)"})
        EXPECT_TRUE(html.contains(QLatin1String(attendu))) << attendu;
    EXPECT_EQ(ErreursScriptsPages({dir.filePath(pages[0])}), QString());
    if (OutilPresent(QStringLiteral("tidy"))) {
        EXPECT_EQ(ErreursTidy(dir.filePath(pages[0]), QStringLiteral("tidy-pages.txt")).toStdString(), "");
    }

    // The guard on PAGENO limits the check to page 1, which holds the condition. Alert and submit
    // are replaced by recorders, so nothing blocks or leaves the page. Q2 sends 1 and the
    // condition is Q2 equal to 1, so the check must return false, submit nothing and raise exactly
    // one alert. The expected text goes through EchappeChaineJvs to form a valid string literal.
    const QString apres =
        QStringLiteral(
            "if (document.MRLFLD.PAGENO.value==='1') {"
            " var messages=[]; window.alert=function(m){messages.push(String(m));};"
            " var soumis=false; document.MRLFLD.submit=function(){soumis=true;};"
            " var r=verif_avt_submit(1,document.MRLFLD,true);"
            " if (r!==false || soumis) throw new Error('the page was sent');"
            " if (messages.length!==1 || messages[0]!==%1) throw new Error('alerts: '+messages.join('|'));"
            "}")
            .arg(QStringLiteral("\"") + EchappeChaineJvs(MessageBlocs, true) + QStringLiteral("\""));
    EXPECT_EQ(ErreursChromium(dir.path(), pages, nullptr, apres).toStdString(), "");
}
