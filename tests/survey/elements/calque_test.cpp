// The linked display layer: its record, its popup box and zone, the
// placement code of its conditions, and the zone checks of the questions it
// encloses.
#include "blocspage.h"
#include "support/golden.h"
#include "support/outilsexternes.h"
#include "survey/document/tlistpageliaison.h"
#include "survey/elements/scriptsobligation.h"
#include "survey/elements/tdvdebcalque.h"
#include "survey/scripts/verifavtsubmit.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

class Calque : public ::testing::Test
{
protected:
    void SetUp() override { RegisterBlocsPage(); }

    // Q1 C2 [layer Q3 Q4 end] Q5, the closing question; the choice question
    // has three answers.
    void Construit()
    {
        doc.AddObjetDV(CreeElementPage(doc, QStringLiteral("TQuestionPage"), QStringLiteral("Q1")));
        auto choix = CreeElementPage(doc, QStringLiteral("TDVQuali"), QStringLiteral("C2"));
        for (int r = 1; r <= 4; ++r)
            choix->AddChild(CreeElementPage(doc, QStringLiteral("TDVReponse"),
                                            r <= 3 ? QStringLiteral("R%1").arg(r) : QString()));
        doc.AddObjetDV(std::move(choix));
        doc.AddObjetDV(CreeElementPage(doc, QStringLiteral("TDVDebCalque")));
        doc.AddObjetDV(CreeElementPage(doc, QStringLiteral("TQuestionPage"), QStringLiteral("Q3")));
        doc.AddObjetDV(CreeElementPage(doc, QStringLiteral("TQuestionPage"), QStringLiteral("Q4")));
        doc.AddObjetDV(CreeElementPage(doc, QStringLiteral("TDVFinCalque")));
        doc.AddObjetDV(CreeElementPage(doc, QStringLiteral("TQuestionPage"), QStringLiteral("Q5")));
        doc.AddObjetDV(CreeElementPage(doc, QStringLiteral("TQuestionEssai")));
        doc.Maj();
        for (int i = 0; i < doc.Count(); ++i)
            if (auto* c = dynamic_cast<TDVDebCalque*>(doc.GetObjetDV(i)))
                calque = c;
        ASSERT_TRUE(calque);
    }

    TObjetDV* Question(int no) { return doc.GetObjetDV(doc.IndexOfQuest(no)); }

    // A condition of page 1: answer `reponse` of question `source` shows
    // the layer.
    void Condition(int source, int reponse)
    {
        TLLiaisonQuest* page = calque->ListeConditions().GetItemPage(1);
        if (!page) {
            page = calque->ListeConditions().Add();
            page->Nopage = 1;
        }
        TLiaisonQuestItem* lien = page->Add();
        lien->SetNoPage(1);
        lien->SetIndexSrce(source);
        lien->SrceRepInt = reponse;
        lien->SetLiaison(TTypeLiaison::tlMontrer);
    }

    TLDVNode doc;
    TDVDebCalque* calque = nullptr;
};

} // namespace

TEST_F(Calque, RecordReadsBackAndAShortBlockKeepsTheDefaults)
{
    Construit();
    calque->TypeAffichage = TTypeAffichageZoneCondition::tacDeclencheur;
    calque->CalqueOpacity = 70;
    calque->SetTexteFermer(QStringLiteral("Close"));
    calque->UseModeleCalqueZonQuestion = true;
    Condition(2, 2);
    const QByteArray bloc = BlocPropre(*calque);
    auto relu = CreeElementPage(doc, QStringLiteral("TDVDebCalque"));
    Relit(*relu, AvecBlocPropre(*relu, bloc));
    auto* c = dynamic_cast<TDVDebCalque*>(relu.get());
    EXPECT_EQ(c->TypeAffichage, TTypeAffichageZoneCondition::tacDeclencheur);
    EXPECT_EQ(c->CalqueOpacity, 70);
    EXPECT_EQ(c->TexteFermer(), QStringLiteral("Close"));
    EXPECT_TRUE(c->UseModeleCalqueZonQuestion);
    ASSERT_EQ(c->ListeConditions().Count(), 1);
    EXPECT_TRUE(BytesEqual(bloc, BlocPropre(*c)));

    auto vide = CreeElementPage(doc, QStringLiteral("TDVDebCalque"));
    Relit(*vide, AvecBlocPropre(*vide, QByteArray()));
    auto* v = dynamic_cast<TDVDebCalque*>(vide.get());
    EXPECT_EQ(v->TypeAffichage, TTypeAffichageZoneCondition::tacCalque);
    EXPECT_EQ(v->TexteFermer(), QStringLiteral("Fermer"));
    EXPECT_EQ(v->CalqueBackGroundColor, 8421504);
}

TEST_F(Calque, PopupLayerWritesItsBoxAndTheOthersOnlyTheirZone)
{
    Construit();
    const int h = calque->AbsoluteIndex();
    auto pages = PagesBlocs();
    const int fin = GenereBloc(*calque, *pages);
    EXPECT_EQ(fin, h + 3);
    const QStringList corps = pages->GetItem(0)->CorpsHTML.ToQStringList();
    const QString zone = QStringLiteral("zoneCalque_%1").arg(h);
    ASSERT_GE(corps.size(), 9);
    EXPECT_EQ(corps[0], QStringLiteral("<div id=\"%1\" style=\"background-color:white;border:solid 1px gray;"
                                       "position:absolute;width:75%;display:none;padding:5px\">")
                            .arg(zone));
    EXPECT_EQ(
        corps[2],
        QStringLiteral("   <div id=\"zoneaffichage_%1\" style=\"background-color:white\"></div>").arg(h));
    EXPECT_EQ(corps[4],
              QStringLiteral("         <div style=\"float:right;cursor:pointer;background-color:white\" "
                             "onclick=\"Verif_Avt_Fermeture('zonepopup','%1')\"><FONT FACE=\"VERDANA\" "
                             "SIZE=2 COLOR=000000><b>Fermer</b></font></div>")
                  .arg(zone));
    EXPECT_EQ(corps[7], QStringLiteral("   </div>"));
    EXPECT_TRUE(corps[8].contains(QStringLiteral("display:none"))) << corps[8].toStdString();
    EXPECT_EQ(corps.last(), QStringLiteral("</DIV>"));
    EXPECT_TRUE(pages->GetItem(0)->UseAffichageConditionCalque);

    calque->TypeAffichage = TTypeAffichageZoneCondition::tacDeclencheur;
    auto autres = PagesBlocs();
    GenereBloc(*calque, *autres);
    EXPECT_TRUE(autres->GetItem(0)->CorpsHTML[0].contains(QStringLiteral("display:none")));
    EXPECT_FALSE(autres->GetItem(0)->UseAffichageConditionCalque);
}

TEST_F(Calque, PopupFromAModelFile)
{
    Construit();
    QTemporaryDir dossier;
    QFile f(dossier.filePath(QStringLiteral("popup.htm")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<html><body><div class=\"boite\" style=\"color:red\"><span>[]</span>"
            "<a dvsClose=\"1\">X</a></div></body></html>");
    f.close();
    calque->UseModeleCalqueZonQuestion = true;
    calque->SetModeleCalqueZonQuestion(f.fileName());
    auto pages = PagesBlocs();
    GenereBloc(*calque, *pages);
    const QString corps = LignesBlocs(pages->GetItem(0)->CorpsHTML);
    const int h = calque->AbsoluteIndex();
    EXPECT_TRUE(corps.contains(QStringLiteral("id=\"zoneCalque_%1\"").arg(h))) << corps.toStdString();
    EXPECT_TRUE(corps.contains(QStringLiteral("style=\"color:red;display:none;position:absolute\"")))
        << corps.toStdString();
    EXPECT_TRUE(corps.contains(QStringLiteral("<span id=\"zoneaffichage_%1\">").arg(h)))
        << corps.toStdString();
    EXPECT_FALSE(corps.contains(QStringLiteral("[]")));
    EXPECT_TRUE(
        corps.contains(QStringLiteral("onclick=\"Verif_Avt_Fermeture('zonepopup','zoneCalque_%1')\"").arg(h)))
        << corps.toStdString();
}

TEST_F(Calque, PlacementCodeFollowsTheConditionsOfItsPage)
{
    Construit();
    TObjetDV* choix = Question(2);
    TStringList l;
    calque->GenereCodeJavascript(*choix, l);
    EXPECT_EQ(l.Count(), 0) << "no condition on its page";

    Condition(2, 2);
    calque->TypeAffichage = TTypeAffichageZoneCondition::tacDeclencheur;
    calque->GenereCodeJavascript(*choix, l);
    EXPECT_EQ(
        l.ToQStringList(),
        QStringList{QStringLiteral("DeplaceObj(ObjId,\"idx%1\")").arg(choix->Fils(1)->AbsoluteIndex())});
    l.Clear();
    calque->GenereCodeJavascript(*Question(1), l);
    EXPECT_EQ(l.Count(), 0) << "another source";

    calque->TypeAffichage = TTypeAffichageZoneCondition::tacCalque;
    calque->GenereCodeJavascript(*choix, l);
    const int h = calque->AbsoluteIndex();
    EXPECT_EQ(l.ToQStringList(),
              QStringList{QStringLiteral("AfficheZoneCalque(ObjId, \"zoneCalque_%1\", \"zoneaffichage_%1\", "
                                         "\"zonepopup\")")
                              .arg(h)});

    // The conditions join the page's links, aimed at the layer.
    QList<TObject*> temporaires;
    TListPageLiaison& liens = doc.OptionDoc().ListPageLiaison();
    calque->GenereControleActivation(liens, temporaires);
    ASSERT_NE(liens.GetItemPage(1), nullptr);
    ASSERT_EQ(liens.GetItemPage(1)->Count(), 1);
    EXPECT_EQ(liens.GetItemPage(1)->Items(0)->IndexDest(), h);
    EXPECT_EQ(liens.GetItemPage(1)->Items(0)->ObjDVDest(), calque);
    EXPECT_EQ(temporaires.size(), 2);
}

// Checks given a layer's zone test only the questions inside that layer;
// the whole page (no zone) tests them all.
TEST_F(Calque, ZoneChecksTestOnlyTheLayersQuestions)
{
    Construit();
    const QString zone = calque->NomZone();
    EXPECT_EQ(Question(3)->GetNomZoneCalque(), zone);
    EXPECT_EQ(calque->GetNomZoneCalque(), zone);
    EXPECT_TRUE(Question(5)->GetNomZoneCalque().isEmpty());

    // Mandatory answers: Q4 (inside) and Q5 (outside), both made mandatory
    // by an answer to Q1.
    TLLiaisonQuest* page = doc.OptionDoc().ListPageLiaison().Add();
    page->Nopage = 1;
    for (int destination : {4, 5}) {
        TLiaisonQuestItem* lien = page->Add();
        lien->SetNoPage(1);
        lien->SetIndexSrce(1);
        lien->SetIndexDest(destination);
        lien->SetLiaison(TTypeLiaison::tlObligatoire);
        lien->SrceRepTxt = QStringLiteral("oui");
    }
    TStringList oblig;
    GenJvsVerifOblig(oblig, doc);
    const QString script = LignesBlocs(oblig);
    EXPECT_TRUE(script.contains(
        QStringLiteral("((!(ZoneTest) || (ZoneTest && ZoneTest==\"%1\")) && (!(verifQuestions (LaForm.Q4,")
            .arg(zone)))
        << script.toStdString();
    EXPECT_TRUE(script.contains(QStringLiteral("(!(ZoneTest) && (!(verifQuestions (LaForm.Q5,")))
        << script.toStdString();

    // Range checks of a page with a layer: a field outside the layer is
    // skipped when a zone is tested.
    auto pages = PagesBlocs();
    TDVPageHTML& p = *pages->GetItem(0);
    p.UseAffichageConditionCalque = true;
    p.JvsVerifBornes.AddObject(QStringLiteral("dedans()"), Question(3));
    p.JvsVerifBornes.AddObject(QStringLiteral("dehors()"), Question(5));
    TStringList bornes;
    GenJvsVerifBornes(*pages, bornes);
    const QString jvs = LignesBlocs(bornes);
    SKIP_SANS_OUTIL("node");
    EXPECT_EQ(ErreurNodeCheck(script), QString());
    const QString html = QStringLiteral("<html><body><form name=\"MRLFLD\"></form><script>var appels=[];"
                                        "function dedans(){appels.push('dedans');return true;}"
                                        "function dehors(){appels.push('dehors');return false;}") +
                         jvs + QStringLiteral("</script></body></html>");
    const TResultatDom r = ExecuteDom(
        html, QStringLiteral("var a=verif_Bornes(1,document.MRLFLD,\"%1\")+':'+appels.join(',');appels=[];"
                             "a+'|'+verif_Bornes(1,document.MRLFLD,null)+':'+appels.join(',')")
                  .arg(zone));
    EXPECT_TRUE(r.errors.isEmpty()) << r.errors.join(u'\n').toStdString();
    EXPECT_EQ(r.result, QStringLiteral("true:dedans|false:dedans,dehors"));
}
