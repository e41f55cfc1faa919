// The repeated sub-questionnaire: its blocks, its bars, and how its start
// and end number the pages and questions of the document.
#include "base/tlist2int.h"
#include "documentelements.h"
#include "support/golden.h"
#include "survey/document/tboutondvs.h"
#include "survey/document/tlboutondvs.h"
#include "survey/elements/tdvfinsousquestionnairev2.h"
#include "survey/elements/tdvsautdepage.h"
#include "survey/elements/tdvsousquestionnairev2.h"
#include "survey/model/octets.h"
#include "survey/model/tlstquest.h"

using enum TTActBarreNavig;

namespace {

// Each test starts with the page elements registered, since it creates them by class or builds
// pages from motifs.
class SousQuestionnaire : public ::testing::Test
{
protected:
    void SetUp() override { RegisterElementsPage(); }
};

// Flattens a bar into its actions in button order, so one comparison checks count, kinds and order
// together. An empty bar gives an empty list.
QList<TTActBarreNavig> Actions(const TLBoutonDVS& barre)
{
    QList<TTActBarreNavig> actions;
    for (int i = 0; i < barre.Count(); ++i)
        actions.append(barre.Items(i)->Action());
    return actions;
}

} // namespace

TEST_F(SousQuestionnaire, PagesAroundABlock)
{
    TLDVNode doc;
    ConstruitPage(doc, "Q P Q S( Q P Q )S Q P Q");
    // A page break still belongs to the page it closes. The block start takes page 3 for itself,
    // between the question on page 2 and the block's first question on page 4, while the block end
    // stays on page 5 with the question before it.
    const int pages[] = {1, 1, 2, 3, 4, 4, 5, 5, 6, 6};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(doc.GetObjetDV(i)->NoPage(), pages[i]) << i;
    auto* debut = ElementA<TDVSousQuestionnaireV2>(doc, 3);
    auto* fin = ElementA<TDVFinSousQuestionnaireV2>(doc, 7);
    EXPECT_EQ(fin->GetContainer(), debut);
    EXPECT_EQ(debut->GetObjInfoStructure()->FinContainer(), fin);
    // The start lists what stands on the page just before it, the end what stands on the block's
    // last page: index 4 is left out because the break at 5 cuts it off.
    EXPECT_EQ(debut->GetListeElementsPage(), QList<TObjetDV*>{doc.GetObjetDV(2)});
    EXPECT_EQ(fin->GetListeElementsPage(), QList<TObjetDV*>{doc.GetObjetDV(6)});
    EXPECT_EQ(debut->GetInformations()[0], QStringLiteral("Page No 3"));

    TList2Int sauts;
    // The return value is the index of the block's end. A break is stored as its index and its
    // page, here 5 and 4; the breaks at 1 and 9 lie outside the block.
    EXPECT_EQ(debut->GetListSautDePage(sauts), 7);
    ASSERT_EQ(sauts.Count(), 1);
    EXPECT_EQ(sauts.GetEntier1(0), 5);
    EXPECT_EQ(sauts.GetEntier2(0), 4);
}

TEST_F(SousQuestionnaire, QuestionsInsideNumberOnTheirOwn)
{
    TLDVNode doc;
    ConstruitPage(doc, "Q Q Q Q Q Q Q S( Q Q S( Q )S Q )S Q");
    auto* debut = ElementA<TDVSousQuestionnaireV2>(doc, 7);
    // A block uses up two numbers outside, however many questions it holds: the outer one starts
    // at 8 and the next question is 10, the inner one starts at 4 and the next is 6. Inside,
    // counting restarts and the first question is 2.
    EXPECT_EQ(debut->NoVulQuestion(), 8);
    EXPECT_EQ(doc.GetObjetDV(8)->NoVulQuestion(), 2);
    EXPECT_EQ(doc.GetObjetDV(9)->NoVulQuestion(), 3);
    EXPECT_EQ(ElementA<TDVSousQuestionnaireV2>(doc, 10)->NoVulQuestion(), 4);
    EXPECT_EQ(doc.GetObjetDV(11)->NoVulQuestion(), 2);
    EXPECT_EQ(doc.GetObjetDV(13)->NoVulQuestion(), 6);
    EXPECT_EQ(doc.GetObjetDV(15)->NoVulQuestion(), 10);

    // The outer block lists its own questions, the inner start not.
    TList2Int questions;
    // The result is the outer end at 14, not the inner one at 12. Question 11 belongs to the inner
    // block and would make a fourth entry.
    EXPECT_EQ(debut->GetListQuest(questions), 14);
    ASSERT_EQ(questions.Count(), 3);
    EXPECT_EQ(questions.GetEntier1(2), 13);
}

TEST_F(SousQuestionnaire, BarsOfANewBlock)
{
    auto debut = CreateObjetDV<TDVSousQuestionnaireV2>(nullptr);
    EXPECT_EQ(Actions(debut->LstBoutonDVSPagePrec()),
              (QList{tabPrecedent, tabSuivant, tabEnvoyer, tabRecalculer, tabAnnuler}));
    const QList<TTActBarreNavig> liste{tbnPrecedent, tabPrecedent,  tabSuivant,
                                       tabEnvoyer,   tabRecalculer, tabAnnuler};
    EXPECT_EQ(Actions(debut->LstBoutonDVSPageAct()), liste);
    EXPECT_TRUE(debut->LstBoutonDVSPageAct().Items(0)->GetVisible());
    EXPECT_FALSE(debut->LstBoutonDVSPageAct().Items(1)->GetVisible());
    EXPECT_EQ(debut->NBPage(), 2);
    EXPECT_TRUE(debut->GetIsLikeSautdepage());
    auto fin = CreateObjetDV<TDVFinSousQuestionnaireV2>(nullptr);
    EXPECT_EQ(Actions(fin->LstBoutonDVS()), liste);
    EXPECT_EQ(fin->Texte(), QStringLiteral("Fin sous questionnaire"));
    EXPECT_EQ(fin->State(), TChampsStringState::ssInvisible);
}

TEST_F(SousQuestionnaire, BlocksComeBackAndTheTemplateIsAlwaysUsed)
{
    TLDVNode doc;
    auto debut = CreateObjetDV<TDVSousQuestionnaireV2>(&doc, QStringLiteral("Début sous questionnaire"));
    debut->Repetition = 4;
    debut->SetFichierModele(QStringLiteral("C:\\m\\liste.htm"));
    debut->UseFichierModele = false;
    debut->ListeAfficheQuest().Add()->NoQuest = 3;
    debut->UseSupprimer = false;
    debut->ImageAjouter = QStringLiteral("plus.gif");
    debut->CaptionModifier = QStringLiteral("Changer");
    debut->DeleteAllData = true;
    const QByteArray ecrit = Enregistrement(*debut);
    TMemoryStream flux(ecrit);
    auto relu = TObjetDV::CreateODVFromStream(&doc, flux);
    auto* d = dynamic_cast<TDVSousQuestionnaireV2*>(relu.get());
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->UseFichierModele);
    EXPECT_TRUE(d->Texte().isEmpty()); // the type name was no label
    EXPECT_EQ(d->Repetition, 4);
    EXPECT_EQ(d->FichierModele(), QStringLiteral("C:\\m\\liste.htm"));
    EXPECT_EQ(d->ListeAfficheQuest().Count(), 1);
    EXPECT_FALSE(d->UseSupprimer);
    EXPECT_EQ(d->CaptionModifier, QStringLiteral("Changer"));
    EXPECT_TRUE(d->DeleteAllData);
    // Six, as in a new block: reading has to replace the buttons a new block already has, not add
    // to them.
    EXPECT_EQ(d->LstBoutonDVSPageAct().Count(), 6);

    // The end's bar is a sized block.
    auto fin = CreateObjetDV<TDVFinSousQuestionnaireV2>(&doc);
    fin->LstBoutonDVS().SetCaptionAction(tabSuivant, QStringLiteral("Valider"));
    TMemoryStream f(Enregistrement(*fin));
    auto finRelue = TObjetDV::CreateODVFromStream(&doc, f);
    ASSERT_TRUE(dynamic_cast<TDVFinSousQuestionnaireV2*>(finRelue.get()));
    EXPECT_TRUE(BytesEqual(Enregistrement(*fin), Enregistrement(*finRelue)));
    auto vide = CreateObjetDV<TDVFinSousQuestionnaireV2>(&doc);
    // A bar block of size zero holds no buttons to read, so the six that a new end is created with
    // must stay.
    Relit(*vide, AvecBlocPropre(*vide, Octets().i32(0).d));
    EXPECT_EQ(vide->LstBoutonDVS().Count(), 6);
}
