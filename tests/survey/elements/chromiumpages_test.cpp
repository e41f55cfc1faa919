// Generated pages loaded in a real browser: their scripts run on load and
// the check before submit runs without a fault.
#include "documentelements.h"
#include "support/outilsexternes.h"
#include "survey/document/emetteurspages.h"
#include "survey/document/tlaffconditem.h"
#include "survey/document/tlistpageliaison.h"
#include "survey/elements/registreemetteurspages.h"
#include "survey/model/tdvpagehtml.h"
#include "survey/model/tldvpagehtml.h"

#include <QTemporaryDir>

namespace {

// A question that writes its frame in the page as the question elements do:
// its zone, its label block (where a display condition puts its test field
// and its start-up call) with its field, the zone's end.
class TQuestionCadre : public TQuestionPage
{
public:
    DECLARE_CLASS_NAME(TQuestionCadre, TQuestionPage)
    using TQuestionPage::TQuestionPage;
    void GetRepresentSaisieHTML(TObject*, TStringList& TSL) override
    {
        TSL.Add(QStringLiteral("<INPUT NAME=\"Q%1\">").arg(NoVulQuestion()));
    }
    int GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int*, QList<TObject*>*, bool,
                 int& Index) override
    {
        SetTLDVPageHTML(PHtm, IdxPHtm);
        TStringList& corps = PHtm->GetItem(IdxPHtm)->CorpsHTML;
        QString zone;
        GetStyleAffichageInitial(zone);
        corps.Add(zone);
        GetHTMLLibelle(Sender, corps);
        corps.Add(QStringLiteral("</DIV>"));
        GenObligatoire(PHtm, IdxPHtm);
        return Index;
    }
};

QStringList PagesChromiumEssai(const QTemporaryDir& dir, TTypeModUtilisation mode)
{
    RegisterElementsPage();
    RegisterObjetDV<TQuestionCadre>();
    EnregistreEmetteursPages();
    TLDVNode doc;
    for (const char* classe : {"TQuestionCadre", "TDVSautDePage", "TDVInsertTexte", "TQuestionCadre",
                               "TDVSautDePage", "TQuestionEssai"})
        doc.AddObjetDV(CreeElementPage(doc, QLatin1String(classe), QLatin1String(classe)));
    doc.Maj();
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
    // Question 2 (index 3, page 2) shown when question 1 was answered 1.
    TLAffCondItem& conditions = doc.OptionDoc().LstAffCond();
    conditions.SetUseAbsoluteIndexDest(false);
    auto condition = std::make_unique<TAffCondItem>(&conditions);
    condition->SetObjIndexSrce(doc.GetObjetDV(0));
    condition->SetObjIndexDest(doc.GetObjetDV(3));
    condition->SetStatut(TTypeAffichage::taAfficher);
    condition->LRep.Assign(QStringList{QStringLiteral("1")});
    conditions.Add(std::move(condition));
    doc.GetObjetDV(3)->SetAffichageConditionnel(true);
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
        const bool apercu = mode == TTypeModUtilisation::tmuApercuWeb;
        QTemporaryDir dir;
        const QStringList pages = PagesChromiumEssai(dir, mode);
        ASSERT_EQ(pages.size(), 3);
        // The conditioned question's page carries its test field and hides
        // its zone on load; a preview shows it, having no server to work the
        // condition out.
        QStringList avecCondition;
        for (const QString& nom : pages) {
            QFile f(dir.filePath(nom));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QString html = QString::fromUtf8(f.readAll());
            if (!html.contains(QLatin1String("NAME=\"TESTQ2\"")))
                continue;
            avecCondition.append(nom);
            EXPECT_TRUE(html.contains(QLatin1String("Init_MasquageZone(\"TESTQ2\",\"IdxZone3\")")));
            EXPECT_EQ(html.contains(QLatin1String("NAME=\"TESTQ2\" VALUE=\"1\"")), apercu);
        }
        EXPECT_EQ(avecCondition.size(), 1);
        const QString apres =
            QStringLiteral(
                "if (document.MRLFLD.GOTOPAGE.value!=='0') throw new Error('init_page did not run');"
                "if (document.MRLFLD.TESTQ2) {"
                " var z=document.getElementById('IdxZone3');"
                " if (!z) throw new Error('no zone for the conditioned question');"
                " if (z.style.display!=='%1') throw new Error('conditioned zone shown as "
                "\"'+z.style.display+'\"');"
                "}"
                "document.MRLFLD.GOTOPAGE.value='7';init_page(1);"
                "if (document.MRLFLD.GOTOPAGE.value!=='0') throw new Error('init_page left GOTOPAGE');"
                "verif_avt_submit(1,document.MRLFLD,true);")
                .arg(apercu ? QString() : QStringLiteral("none"));
        EXPECT_EQ(ErreursChromium(dir.path(), pages, nullptr, apres).toStdString(), "");
    }
}
