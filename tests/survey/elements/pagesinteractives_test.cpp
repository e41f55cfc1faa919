// A document whose second page holds a repeated summary, a language switch,
// a layer, a search button and a tag cloud, generated for a server
// deployment: its pages compile and load, a flag takes effect at once and
// the search opens its popup.
#include "blocspage.h"
#include "support/outilsexternes.h"
#include "survey/document/emetteurspages.h"
#include "survey/document/tlistpageliaison.h"
#include "survey/elements/liensnuage.h"
#include "survey/elements/registreemetteurspages.h"
#include "survey/elements/sommaires.h"
#include "survey/elements/tdvchangelangue.h"
#include "survey/elements/tdvdebcalque.h"
#include "survey/elements/tdvsearchbutton.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

// Builds a ten-element, two-page document in memory, generates its pages into a temporary folder
// and checks page 2 first as text, then by running its scripts. Element indexes matter throughout:
// the settings reach the elements by their place in the list given to ConstruitBlocs, and the
// generated names carry the same numbers. LitPage gives an empty string for a file it cannot open,
// which the fragment checks then report. The page text is kept in one string, which is changed
// before its second run.
QString LitPage(const QString& fichier)
{
    QFile f(fichier);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

TEST(PagesInteractives, SecondPageLoadsAndItsControlsAct)
{
    RegisterBlocsPage();
    EnregistreEmetteursPages();
    QTemporaryDir dir;
    TLDVNode doc;
    ConstruitBlocs(doc,
                   {"TDVSommaireDVS", "TQuestionPage", "TDVSautDePage", "TDVChangeLangue", "TDVDebCalque",
                    "TQuestionPage", "TDVFinCalque", "TQuestionPage", "TDVSearchButton", "TDVTagCloud"});
    const QString fichier = dir.filePath(QStringLiteral("enq.fge"));
    // The empty file gives the document a path on disk. The pages are then expected beside it
    // under its base name: enq.fge gives enq_1.HTM and enq_2.HTM.
    QFile f(fichier);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    doc.SetFichier(fichier);
    doc.SetGenJavaExterieur(false);
    doc.SetJavaScript(true);
    doc.OptionDoc().SetParamExploit(TTypeExploitation::teCGI);
    doc.OptionDoc().ModDravenhol = TTypeModUtilisation::tmuDeploiement;
    doc.Langues().AddLangue(QStringLiteral("FRA"));
    doc.Langues().AddLangue(QStringLiteral("ENG"));
    doc.SetLangueReference(QStringLiteral("FRA"));

    auto* sommaire = ElementA<TDVSommaireDVS>(doc, 0);
    sommaire->Info().Add(QStringLiteral("Départ"), 1, true);
    sommaire->Info().Add(QStringLiteral("Suite"), 2, true);
    sommaire->IsRepeter = true;
    auto* recherche = ElementA<TDVSearchButton>(doc, 8);
    recherche->CaptionBouton = QStringLiteral("Chercher");
    // The searched question is the one at index 7, numbered 3, and the button stands at index 8:
    // the pair comes back as FIND=3_8 in the popup address checked at the end.
    recherche->NoQuestRecherche = doc.GetObjetDV(7)->NoVulQuestion();
    recherche->SetChaineConnexion(QStringLiteral("C:\\Donnees\\clients.S01"));
    recherche->ChampsArecuperer.Add(QStringLiteral("%1=NOM").arg(doc.GetObjetDV(5)->NoVulQuestion()));
    recherche->ChampsArecuperer.Add(QStringLiteral("%1=VILLE").arg(doc.GetObjetDV(7)->NoVulQuestion()));
    // The cloud stands on page 2 but takes its question from index 1, on page 1.
    ElementA<TDVTagCloud>(doc, 9)->ListeQuest.append(doc.GetObjetDV(1));
    // The layer shows when question 3 (outside it, same page) reads "oui".
    auto* calque = ElementA<TDVDebCalque>(doc, 4);
    TLLiaisonQuest* conditions = calque->ListeConditions().Add();
    conditions->Nopage = 2;
    TLiaisonQuestItem* lien = conditions->Add();
    lien->SetNoPage(2);
    lien->SetIndexSrce(doc.GetObjetDV(7)->NoVulQuestion());
    lien->SetLiaison(TTypeLiaison::tlMontrer);
    lien->SrceRepTxt = QStringLiteral("oui");
    // The single break at index 2 makes two pages. The layer condition names page 2 by number, so
    // the count is settled before anything is generated.
    ASSERT_EQ(doc.GetPageCount(), 2);
    doc.GenereHTML(-1, false);
    RetireTousEmetteursPages();

    const QString page2 = dir.filePath(QStringLiteral("enq_2.HTM"));
    ASSERT_TRUE(QFile::exists(page2)) << QDir(dir.path()).entryList().join(u' ').toStdString();
    QString html = LitPage(page2);
    for (const char* attendu :
         {"AfficheZoneCalque(ObjId, \"zoneCalque_4\", \"zoneaffichage_4\", \"zonepopup\")",
          "DecrementeAffichage(\"zoneCalque_4\");", "id=\"zonepopup\"",
          "javascript:DemandeChangeLangue('ENG',0,true,false)", "zoneCalque_4",
          "FenetrePopup('vultar.dll?FIND=", "InitTagCloud([", "container_9"})
        EXPECT_TRUE(html.contains(QLatin1String(attendu))) << attendu;
    EXPECT_TRUE(html.contains(QStringLiteral("<A href=\"javascript:gotopage(1,'true')\">")))
        << "the summary of page 1 is repeated on page 2";

    // The checks above need only the page text and have already run; from here on scripts are
    // executed, so a machine without node skips the rest.
    SKIP_SANS_OUTIL("node");
    EXPECT_EQ(ErreursScriptsPages({page2, dir.filePath(QStringLiteral("enq_1.HTM"))}).toStdString(), "");

    // A flag click records the language and submits the page.
    TResultatDom r = ExecuteDom(
        html,
        QStringLiteral("var a=[].filter.call(document.getElementsByTagName('a'),function(x){"
                       "return x.getAttribute('href').indexOf(\"DemandeChangeLangue('ENG'\")>=0;})[0];"
                       "eval(decodeURI(a.getAttribute('href').substring(11)));document.MRLFLD.LANGUE.value"));
    EXPECT_TRUE(r.errors.isEmpty()) << r.errors.join(u'\n').toStdString();
    EXPECT_EQ(r.result, QStringLiteral("ENG"));
    bool soumis = false;
    for (const auto& rec : std::as_const(r.records))
        soumis = soumis || rec.toObject().value(QStringLiteral("type")).toString() == QLatin1String("submit");
    EXPECT_TRUE(soumis);

    // The search button opens its popup and leaves the two target fields.
    // The question fields come with their own library: stand-ins here.
    const qsizetype formulaire =
        html.indexOf(u'>', html.indexOf(QStringLiteral("<FORM NAME=\"MRLFLD\""))) + 1;
    ASSERT_GT(formulaire, 0);
    html.insert(formulaire, QStringLiteral("<INPUT NAME=\"Q%1\"><INPUT NAME=\"Q%2\">")
                                .arg(doc.GetObjetDV(5)->NoVulQuestion())
                                .arg(doc.GetObjetDV(7)->NoVulQuestion()));
    // window.open is replaced to note the address and open nothing. The result joins that address,
    // the number of target fields and their names with "#"; a target not found would show as "?".
    r = ExecuteDom(html, QStringLiteral("var ouverte='';window.open=function(u){ouverte=u;return null;};"
                                        "document.getElementsByName('NEW8')[0].click();"
                                        "ouverte+'#'+ObjCaller.length+'#'+ObjCaller.map(function(o){"
                                        "return o?o.name:'?';}).join(',')"));
    EXPECT_TRUE(r.errors.isEmpty()) << r.errors.join(u'\n').toStdString();
    // With questions 2 and 3 this reads "vultar.dll?FIND=3_8&TEXT=#2#Q2,Q3": the targets keep the
    // order in which ChampsArecuperer was filled.
    EXPECT_EQ(r.result, QStringLiteral("vultar.dll?FIND=%1_8&TEXT=#2#Q%2,Q%1")
                            .arg(doc.GetObjetDV(7)->NoVulQuestion())
                            .arg(doc.GetObjetDV(5)->NoVulQuestion()));
}
