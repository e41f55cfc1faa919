// The automatic layout of a survey document's closed questions on the
// design pages, the rebuild of a stored layout and the erasing of a layout.
#include "dessinsessai.h"
#include "entry/options/toptiondocvultar.h"
#include "paper/drawings/tomr_ggroupereponse.h"
#include "paper/drawings/tomr_gquestion.h"
#include "paper/drawings/tomr_grectaur.h"
#include "paper/drawings/tomr_greponse.h"
#include "paper/drawings/tomr_gsection2.h"
#include "paper/drawings/tomr_gtexte.h"
#include "paper/layout/fichierslecteur.h"
#include "paper/layout/tflottantrectangle.h"
#include "paper/layout/tgpagelistconception.h"
#include "paper/layout/toptiondocomr.h"
#include "paper/layout/tpageavecpb.h"
#include "paper/layout/tpanelptbx.h"
#include "paper/layout/tpropappliomr.h"
#include "platform/clock.h"
#include "platform/exception.h"
#include "platform/messagebox.h"
#include "support/golden.h"
#include "survey/document/registersurveydocument.h"
#include "survey/document/tldvnode.h"
#include "survey/elements/registreclassesdv.h"
#include "survey/elements/tdvdebsection.h"
#include "survey/elements/tdvdebtableau.h"
#include "survey/elements/tdvfintableau.h"
#include "survey/elements/tdvimage.h"
#include "survey/elements/tdvinserttexte.h"
#include "survey/model/registersurveymodel.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

namespace {

// Fixture for the layout tests: one document, one list of design pages drawing on a panel, and the
// document's OMR options joined to that list. A test usually adds items, ends the document with
// Ferme(), runs Genere() and reads the result through Dessin(). The tests that save and reopen a
// study build further documents and page lists of their own beside these.
class MiseEnPage : public ::testing::Test
{
protected:
    // Runs before each test, so the registrations are repeated many times in one process and have
    // to bear it. The fatal assertion on omr ends SetUp and makes GoogleTest skip the test body,
    // so the bodies use omr without checking it again.
    void SetUp() override
    {
        RegisterSurveyModelClasses();
        RegisterSurveyDocumentClasses();
        RegistreClassesObjetsDV();
        EnregistreDessins();
        panneau.resize(794, 1123);
        pages.SetWhereToDraw(&panneau);
        omr = dynamic_cast<TOptionDocOMR*>(document.ParametresOMR());
        ASSERT_NE(omr, nullptr);
        omr->ConteneurDesPages = &pages;
        // Adds the index of each page announced during a layout. The list keeps growing from one
        // run to the next, so a test that compares it whole must clear it just before the run it
        // checks.
        omr->OnNouvellePage = [this](qint32 p) { nouvelles << p; };
    }

    // Adds a closed question with the three answers A, B and C. The document takes ownership; the
    // returned pointer is a plain view of the item and is good only until that item is deleted
    // from the document.
    TDVQuali* Quali(const QString& Titre)
    {
        auto q =
            QualiEssai(&document, Titre, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        TDVQuali* p = q.get();
        document.AddObjetDV(std::move(q));
        return p;
    }

    // The document's closing empty item.
    void Ferme() { document.AddObjetDV(CreateObjetDV<TDVReponse>(&document)); }

    // The drawing is reached through the item's OMR property and is read afresh at each call.
    // After a new layout, call this again rather than rely on a pointer taken before it.
    TOMR_GCustom* Dessin(TObjetDV* e)
    {
        return dynamic_cast<TPropAppliOMR*>(e->PropAppliOMR())->ObjetDessin();
    }

    // Both output arguments start at values opposite to the expected ones, true against false and
    // 0 against -1. The two checks therefore pass only if GenereDessin really writes them. The
    // layout's own result is handed back, and many tests ignore it.
    bool Genere()
    {
        bool modif = true;
        qint32 section = 0;
        const bool r = omr->GenereDessin(modif, section);
        EXPECT_FALSE(modif);
        EXPECT_EQ(section, -1);
        return r;
    }

    // Members are destroyed in reverse order of declaration: the document goes first, while the
    // pages it was laid out on still exist, and the panel outlives the page list that draws on it.
    // Keep this order when adding members.
    TPanelPtbx panneau;
    TGPageListConception pages{QDir::tempPath()};
    TLDVNode document;
    TOptionDocOMR* omr = nullptr;
    // Zero-based indexes of the announced pages, in the order of the announcements.
    QList<qint32> nouvelles;
};

} // namespace

TEST_F(MiseEnPage, EmptyDocumentGivesOnePage)
{
    Ferme();
    EXPECT_FALSE(Genere());
    EXPECT_EQ(pages.Count(), 1);
    EXPECT_EQ(pages.DonnePageIdx(0)->EnfantCount(), 0);
    // NbPages() holds the index of the last page, not a count: one filled page gives 0 and three
    // give 2. With nothing laid out it is -1, even though the list still has its one blank page.
    EXPECT_EQ(omr->NbPages(), -1);
    EXPECT_TRUE(omr->UneMiseEnPage());
}

TEST_F(MiseEnPage, QuestionsOneBelowTheOtherThenOnANewPage)
{
    // Sets the row height that the page takes over as its own IncY. It enters the expected gap
    // between two questions: 500 - 400 = 100 between the bottom of one and the top of the next.
    omr->OptionsOMR().IncY = 400;
    TDVQuali* q1 = Quali(QStringLiteral("Sexe"));
    TDVQuali* q2 = Quali(QStringLiteral("Age"));
    Ferme();
    Genere();
    TOMR_GCustom* d1 = Dessin(q1);
    TOMR_GCustom* d2 = Dessin(q2);
    ASSERT_NE(d1, nullptr);
    ASSERT_NE(d2, nullptr);
    EXPECT_EQ(d1->Haut(), pages.DonnePageIdx(0)->MargeHaut());
    // 500 between items, less the row every drawing already leaves.
    EXPECT_EQ(d2->Haut(), d1->Bas() + 100);
    EXPECT_EQ(d1->TabOrder(), 0);
    EXPECT_EQ(d2->TabOrder(), 1);
    EXPECT_EQ(omr->NbPages(), 0);
    EXPECT_EQ(pages.DonnePageIdx(0)->IncY(), 400);

    // Enough questions to pass the page's usable bottom open a second page,
    // the first drawing there at the top margin.
    document.Delete(document.Count() - 1);
    QList<TDVQuali*> qs;
    for (int i = 0; i < 20; ++i)
        qs << Quali(QStringLiteral("Q%1").arg(i));
    Ferme();
    Genere();
    ASSERT_GE(pages.Count(), 2);
    // The list was not cleared after the first run. Finding 1 at its head thus also shows that
    // neither run announced page 0, which an automatic layout uses without reporting it as new.
    EXPECT_EQ(nouvelles.first(), 1);
    EXPECT_EQ(omr->NbPages(), pages.Count() - 1);
    TPageAvecPb* deuxieme = pages.DonnePageIdx(1);
    ASSERT_GT(deuxieme->EnfantCount(), 0);
    EXPECT_EQ(deuxieme->EnfantLePlusHaut()->Haut(), deuxieme->MargeHaut());
    // The lowest allowed bottom is the page height less the bottom margin. Each drawing is
    // measured against the height of the page it landed on, found through NumPage(), with the
    // margin read from page 0.
    for (TDVQuali* q : qs)
        EXPECT_LE(Dessin(q)->Bas(), pages.DonnePageIdx(Dessin(q)->NumPage())->TailleVerticalReel() -
                                        pages.DonnePageIdx(0)->MargeBas());
}

// Shows that the page count alone, kept in the option record, is enough to rebuild the pages. The
// options go through a memory stream, the pages are cleared in between, and the next run works
// with automatic layout off.
TEST_F(MiseEnPage, StoredLayoutRebuildsItsPages)
{
    // Enough questions to reach a third page, stored with automatic layout
    // off: the record keeps the last page index, 2.
    for (int i = 0; i < 25; ++i)
        Quali(QStringLiteral("Q%1").arg(i));
    Ferme();
    Genere();
    // Exactly three pages are needed, because the indexes announced later are compared as a full
    // list. If a change in drawing heights makes 25 questions fill another number of pages, adjust
    // the count of questions.
    ASSERT_EQ(omr->NbPages(), 2);
    omr->SetMiseEnPageAuto(false);
    TMemoryStream enregistrement;
    omr->SaveStream(enregistrement);
    pages.Clear();
    // Saving leaves the stream positioned after the record, so it has to be rewound or the load
    // would start reading at the end.
    enregistrement.SetPosition(0);
    omr->LoadStream(enregistrement);
    ASSERT_EQ(omr->NbPagesLu(), 2);
    ASSERT_FALSE(omr->MiseEnPageAuto());

    // The drawings kept no record to be placed from: the pages come back
    // all the same.
    nouvelles.clear();
    Genere();
    EXPECT_EQ(pages.Count(), 3);
    // Unlike an automatic layout, this rebuild announces page 0 as well. The stored last index 2
    // gives the pages 0, 1 and 2, hence three announcements and a count of 3.
    EXPECT_EQ(nouvelles, (QList<qint32>{0, 1, 2}));
    EXPECT_EQ(pages.DonnePageIdx(2)->EnfantCount(), 0);
}

TEST_F(MiseEnPage, ErasingALayoutKeepsTheFloatsTheOptionsSay)
{
    Quali(QStringLiteral("Sexe"));
    Ferme();
    Genere();
    TPageAvecPb* page = pages.DonnePageIdx(0);
    // The three settings run one after the other on the same page and the same list of floats. The
    // pass with cgAucun leaves its rectangle in the list, so the pass with cgNonLies starts with
    // one more float than it added itself and must still bring the count down to 0.
    for (const TOMR_CasserGraph casser :
         {TOMR_CasserGraph::cgAucun, TOMR_CasserGraph::cgNonLies, TOMR_CasserGraph::cgTous}) {
        SCOPED_TRACE(int(casser));
        auto libre = CreeOMR<TFlottantRectangle>(page);
        // The list of floats takes ownership just below, and the page receives the bare pointer as
        // a child. The object is therefore known in two places, and erasing has to deal with both.
        TFlottantRectangle* f = libre.get();
        omr->ListeObjFlottants().Add(std::move(libre));
        page->AjouteEnfant(f);
        omr->OptionGeneration().CasserGraph = casser;
        const qint32 avant = omr->ListeObjFlottants().Count();
        omr->EffacerMiseEnPage(&pages);
        // None of them is tied to a drawing: only "none" keeps them.
        EXPECT_EQ(omr->ListeObjFlottants().Count(), casser == TOMR_CasserGraph::cgAucun ? avant : 0);
        // Holds for all three settings: a float that stays in the options' list still leaves the
        // page. Where the list has been emptied, f serves here merely as a value to look up and
        // must not be dereferenced.
        EXPECT_EQ(page->IndexOf(f), -1);
    }
}

// MajDessinV2 completes a layout without starting again. The test goes through three cases in
// turn: nothing new, a new question with room below the last one, and a new question with no room
// left on the page.
TEST_F(MiseEnPage, NewItemsFitIntoTheExistingLayout)
{
    TDVQuali* q1 = Quali(QStringLiteral("Sexe"));
    Ferme();
    Genere();
    TOMR_GCustom* d1 = Dessin(q1);
    ASSERT_NE(d1, nullptr);
    pages.SetItemIndex(0);
    pages.Page()->SetSel(d1);

    // Nothing new: nothing moves, page and selection stay.
    const TRect avant = d1->VraiPlace();
    omr->MajDessinV2();
    EXPECT_EQ(d1->VraiPlace(), avant);
    EXPECT_EQ(pages.ItemIndex(), 0);
    EXPECT_EQ(pages.Page()->Sel(), d1);

    // A new question goes just below the last one of its kind.
    document.Delete(document.Count() - 1);
    TDVQuali* q2 = Quali(QStringLiteral("Age"));
    Ferme();
    omr->MajDessinV2();
    ASSERT_NE(Dessin(q2), nullptr);
    EXPECT_EQ(Dessin(q2)->Parent(), pages.DonnePageIdx(0));
    // The new drawing touches the one above it. The gap of 100 that a full layout leaves between
    // two questions is not added here.
    EXPECT_EQ(Dessin(q2)->Haut(), d1->Bas());
    EXPECT_EQ(Dessin(q2)->TabOrder(), 1);
    EXPECT_EQ(pages.Page()->Sel(), d1);

    // Below a drawing that ends low on the last page: a new page, at its top.
    TOMR_GCustom* d2 = Dessin(q2);
    TPageAvecPb* page = pages.DonnePageIdx(0);
    // Pushes the second question down until its bottom is 100 units above the usable limit: top =
    // page height - margin - own height - 100. Another question cannot fit into those 100 units,
    // so the update has to open a page.
    d2->SetHaut(page->TailleVerticalReel() - page->MargeBas() - d2->Height() - 100);
    document.Delete(document.Count() - 1);
    TDVQuali* q3 = Quali(QStringLiteral("Ville"));
    Ferme();
    nouvelles.clear();
    omr->MajDessinV2();
    ASSERT_EQ(pages.Count(), 2);
    EXPECT_EQ(nouvelles, QList<qint32>{1});
    EXPECT_EQ(Dessin(q3)->Parent(), pages.DonnePageIdx(1));
    EXPECT_EQ(Dessin(q3)->Haut(), pages.DonnePageIdx(1)->MargeHaut());
}

// Two kinds of copy are covered, and both work on the selected drawing of the current page: the
// whole formatting of a question, then the font of a single text. The selection must be changed
// between copying and pasting, or the source would be pasted onto itself.
TEST_F(MiseEnPage, FormattingCopiedFromOneDrawingToAnother)
{
    TDVQuali* q1 = Quali(QStringLiteral("Sexe"));
    TDVQuali* q2 = Quali(QStringLiteral("Age"));
    Ferme();
    Genere();
    pages.SetItemIndex(0);
    TPageAvecPb* page = pages.Page();
    // The fonts are changed in the question's own formatting set, and the pasted values are read
    // back from the other question's set. The check thus concerns what the questions keep, not how
    // the drawings look.
    JeuQuali(*q1)->PoliceReponses().SetName(QStringLiteral("Courier New"));
    JeuQuali(*q1)->PoliceColonnes().SetSize(14);
    page->SetSel(Dessin(q1));
    pages.CopierMiseEnPage();
    EXPECT_TRUE(pages.Clipboard_MiseEnPage().IsTypeDeBase);
    page->SetSel(Dessin(q2));
    pages.CollerMiseEnPage();
    EXPECT_EQ(JeuQuali(*q2)->PoliceReponses().Name(), QStringLiteral("Courier New"));
    EXPECT_EQ(JeuQuali(*q2)->PoliceColonnes().Size(), 14);

    // A plain text takes the copied current font only.
    auto* titre = dynamic_cast<TOMR_GQuestion*>(Dessin(q1))->Titre();
    ASSERT_NE(titre, nullptr);
    titre->Police.SetSize(17);
    page->SetSel(titre);
    // The copied font is held by the page list, not by the page or the text, which is why
    // PoliceCopieAttr() can be read before anything is pasted.
    pages.CopierPoliceElemEnCours(page);
    EXPECT_EQ(pages.PoliceCopieAttr().Size(), 17);
    auto* autre = dynamic_cast<TOMR_GQuestion*>(Dessin(q2))->Titre();
    page->SetSel(autre);
    pages.CollerPoliceSurElemEnCours(page);
    EXPECT_EQ(autre->Police.Size(), 17);
}

// Field names and values are two parallel lists. The default "@sexe" finds [SEXE], whatever the
// case, in second place and becomes the second value, "1". The default "2" names no field and
// stays as it is.
TEST_F(MiseEnPage, MergeFieldsReplaceDefaultsAndComeBack)
{
    TDVQuali* q1 = Quali(QStringLiteral("Sexe"));
    TDVQuali* q2 = Quali(QStringLiteral("Age"));
    Ferme();
    Genere();
    auto* d1 = dynamic_cast<TOMR_GQuestion*>(Dessin(q1));
    auto* d2 = dynamic_cast<TOMR_GQuestion*>(Dessin(q2));
    d1->MajValeurDefaut(QStringLiteral("@sexe"));
    d2->MajValeurDefaut(QStringLiteral("2"));
    // Starts with an entry that does not belong there. Since a single entry is expected
    // afterwards, the merge must empty the list before it records anything.
    QList<std::pair<QString, qint32>> references{{QStringLiteral("x"), 9}};
    omr->LoadFusionPanel({QStringLiteral("[NOM]"), QStringLiteral("[SEXE]")},
                         {QStringLiteral("Dupont"), QStringLiteral("1")}, references);
    EXPECT_EQ(d1->ValeurDefautDessin(), QStringLiteral("1"));
    EXPECT_EQ(d2->ValeurDefautDessin(), QStringLiteral("2"));
    ASSERT_EQ(references.size(), 1);
    // An entry pairs the old default with the index of its item in the document. That is all the
    // restoring call receives to find the question again, so items must not be added, removed or
    // moved between the two calls.
    EXPECT_EQ(references.first(), (std::pair{QStringLiteral("@sexe"), qint32(document.IndexOfDVObjet(q1))}));
    omr->LoadFusionPanel_RemetAncienneValeurs(references);
    EXPECT_EQ(d1->ValeurDefautDessin(), QStringLiteral("@sexe"));
}

// MajDessin is another way of adding drawings to an existing layout, and it takes the page list as
// an argument. The test asks less of it than of MajDessinV2: the new drawing is on the same page,
// at the same left edge and not above the bottom of the first.
TEST_F(MiseEnPage, OlderPlacementBelowTheLastPagesContent)
{
    TDVQuali* q1 = Quali(QStringLiteral("Sexe"));
    Ferme();
    Genere();
    document.Delete(document.Count() - 1);
    TDVQuali* q2 = Quali(QStringLiteral("Age"));
    Ferme();
    QList<int> dessines;
    omr->OnDessin = [&](int a) { dessines << a; };
    omr->MajDessin(&pages);
    ASSERT_NE(Dessin(q2), nullptr);
    // Only the item that had no drawing yet is reported, by its document index; the first question
    // is left alone.
    EXPECT_EQ(dessines, QList<int>{document.IndexOfDVObjet(q2)});
    EXPECT_EQ(Dessin(q2)->Parent(), pages.DonnePageIdx(0));
    EXPECT_GE(Dessin(q2)->Haut(), Dessin(q1)->Bas());
    EXPECT_EQ(Dessin(q2)->Gauche(), Dessin(q1)->Gauche());
    EXPECT_EQ(Dessin(q2)->TabOrder(), 1);
}

// Compares the same layout without and with AugDessinBase. The text is followed by an image and
// then a question, so the distance measured runs from the text to the question, across an item
// that gets no drawing.
TEST_F(MiseEnPage, InsertedTextLeavesOneMoreRowWithTheOption)
{
    auto texte = CreateObjetDV<TDVInsertTexte>(&document);
    texte->SetLibelle(QStringLiteral("Bienvenue"));
    TDVInsertTexte* t = texte.get();
    document.AddObjetDV(std::move(texte));
    // An image element has no paper-form drawing: it takes no place.
    document.AddObjetDV(CreateObjetDV<TDVImage>(&document));
    TDVQuali* q = Quali(QStringLiteral("Sexe"));
    Ferme();
    // Indexed by the option itself: false writes to element 0 and true to element 1.
    qint32 ecart[2] = {0, 0};
    for (const bool aug : {false, true}) {
        SCOPED_TRACE(aug);
        omr->OptionsOMR().AugDessinBase = aug;
        Genere();
        ASSERT_NE(Dessin(t), nullptr);
        ASSERT_NE(Dessin(q), nullptr);
        // Three items come before the closing one, but just the text and the question are drawn,
        // which leaves two children on the page.
        EXPECT_EQ(pages.DonnePageIdx(0)->EnfantCount(), 2);
        ecart[aug] = Dessin(q)->Haut() - Dessin(t)->Bas();
    }
    EXPECT_EQ(ecart[0], 100);
    // The option adds one row of 400 below the text, so the gap grows from 100 to 500.
    EXPECT_EQ(ecart[1], 100 + 400);
}

// The expected description is put together by hand from what each page gives: the @NUMEROTE line,
// the lines of page 0, @PAGE, then the lines of page 1. The separator belongs to the list, stands
// between pages, and neither opens nor closes the description.
TEST_F(MiseEnPage, ScanDescriptionSeparatesThePagesOnly)
{
    for (int i = 0; i < 20; ++i)
        Quali(QStringLiteral("Q%1").arg(i));
    Ferme();
    Genere();
    // The loop below runs over exactly two pages, so any other count has to stop the test here.
    ASSERT_EQ(pages.Count(), 2);
    QStringList attendu{QStringLiteral("@NUMEROTE")};
    for (qint32 p = 0; p < 2; ++p) {
        QStringList page;
        pages.DonnePageIdx(p)->DonneSCA(page, 0, 0, false);
        ASSERT_FALSE(page.isEmpty());
        EXPECT_FALSE(page.contains(QStringLiteral("@PAGE")));
        if (p > 0)
            attendu << QStringLiteral("@PAGE");
        attendu << page;
    }
    QStringList sca;
    pages.DonneSCA(sca, true);
    EXPECT_EQ(sca, attendu);
}

// A column break sends the rest of its section to the next column at the
// section's top, and the section keeps the columns as placed; in a section
// of one column it is ignored.
TEST_F(MiseEnPage, ColumnBreakStartsTheNextColumn)
{
    omr->OptionsOMR().IncY = 400;
    for (const int colonnes : {2, 1}) {
        SCOPED_TRACE(colonnes);
        // The fixture's document is used again for the next pass, so it is emptied from the end,
        // closing item included. The next Genere() then lays out the new items alone.
        while (document.Count() > 0)
            document.Delete(document.Count() - 1);
        auto debut = CreateObjetDV<TDVDebSection>(&document);
        debut->NbCol = colonnes;
        TDVDebSection* e = debut.get();
        document.AddObjetDV(std::move(debut));
        TDVQuali* q1 = Quali(QStringLiteral("Q1"));
        TDVQuali* q2 = Quali(QStringLiteral("Q2"));
        // The break sits between the second and the third question, so Q3 is the one drawing whose
        // column depends on the number of columns of the section.
        document.AddObjetDV(CreateObjetDV<TDVSautCol>(&document));
        TDVQuali* q3 = Quali(QStringLiteral("Q3"));
        Ferme();
        Genere();

        auto* section = dynamic_cast<TOMR_GSection2*>(Dessin(e));
        ASSERT_NE(section, nullptr);
        EXPECT_EQ(Dessin(q1)->NumCol(), 1);
        EXPECT_EQ(Dessin(q2)->NumCol(), 1);
        EXPECT_GT(Dessin(q2)->Haut(), Dessin(q1)->Haut());
        if (colonnes == 2) {
            EXPECT_EQ(Dessin(q3)->NumCol(), 2);
            // Back up at the section's top, the usual gap after it.
            EXPECT_GE(Dessin(q3)->Haut(), section->Haut());
            // Higher on the page than Q2, although it comes after it in the document: this is what
            // tells a change of column from a mere continuation downwards.
            EXPECT_LT(Dessin(q3)->Haut(), Dessin(q2)->Haut());
            EXPECT_EQ(Dessin(q3)->Gauche(), section->GetGaucheUneCol(2));
        } else {
            EXPECT_EQ(Dessin(q3)->NumCol(), 1);
            EXPECT_GT(Dessin(q3)->Haut(), Dessin(q2)->Haut());
        }
        // The document holds no item that ends the section. The layout closes it by itself when
        // the items run out, with one column as with two.
        ASSERT_NE(section->DessinFinSection(), nullptr);
    }
}

// A two-column section: the layout fills its first column, goes on in the
// second at the section's top, then on a new page; the section is closed
// with an end drawing and its drawings shared out over the columns.
TEST_F(MiseEnPage, TwoColumnSectionFlowsThroughItsColumns)
{
    omr->OptionsOMR().IncY = 400;
    // Six questions fit into the two columns of a single page. Forty overflow both columns and
    // force the section onto further pages, which the last checks of the loop need.
    for (const int nombre : {6, 40}) {
        SCOPED_TRACE(nombre);
        while (document.Count() > 0)
            document.Delete(document.Count() - 1);
        auto debut = CreateObjetDV<TDVDebSection>(&document);
        debut->NbCol = 2;
        TDVDebSection* e = debut.get();
        document.AddObjetDV(std::move(debut));
        QList<TDVQuali*> qs;
        for (int i = 0; i < nombre; ++i)
            qs << Quali(QStringLiteral("Q%1").arg(i));
        Ferme();
        Genere();

        auto* section = dynamic_cast<TOMR_GSection2*>(Dessin(e));
        ASSERT_NE(section, nullptr);
        EXPECT_EQ(section->NbCol(), 2);
        TOMR_GCustom* premier = Dessin(qs.first());
        EXPECT_EQ(premier->Section(), section);
        EXPECT_EQ(premier->NumCol(), 1);
        // Drawings narrow enough for a column.
        EXPECT_LE(premier->Width(), section->GelLgUneCol());
        const TCustomOMR* fin = section->DessinFinSection();
        ASSERT_NE(fin, nullptr);
        EXPECT_EQ(fin->Section(), section);

        // Looks for the lowest bottom among the questions on the page where the section ends, over
        // both columns. If column 1 stopped at 9000 and column 2 at 7000, the end would have to be
        // at 9000. Questions on earlier pages are left out because their heights have no bearing
        // on this page.
        qint32 basMax = 0;
        for (TDVQuali* q : qs) {
            const TOMR_GCustom* d = Dessin(q);
            EXPECT_EQ(d->Section(), section);
            EXPECT_EQ(d->Gauche(), section->GetGaucheUneCol(d->NumCol()));
            if (d->Parent() == fin->Parent())
                basMax = qMax(basMax, d->Bas());
        }
        EXPECT_EQ(fin->Bas(), basMax);
        // Column 2 begins at the section's top on the start's page.
        const TOMR_GCustom* tete2 = nullptr;
        // Searches for the highest drawing of column 2 on the page where the section starts.
        // Taking the first one in item order would assume the very order the layout is supposed to
        // produce.
        for (TDVQuali* q : qs)
            if (const TOMR_GCustom* d = Dessin(q); d->NumCol() == 2 && d->Parent() == section->Parent())
                if (tete2 == nullptr || d->Haut() < tete2->Haut())
                    tete2 = d;
        ASSERT_NE(tete2, nullptr);
        EXPECT_EQ(tete2->Haut(), section->Haut());
        if (nombre == 6) {
            EXPECT_EQ(pages.Count(), 1);
            continue;
        }
        // Past both columns the section goes on at the next page's top.
        ASSERT_GE(pages.Count(), 2);
        // The section runs to the end of the document, so its end drawing belongs on the last
        // page, however many there are.
        EXPECT_EQ(fin->Parent(), pages.DonnePageIdx(pages.Count() - 1));
        const TPageAvecPb* deuxieme = pages.DonnePageIdx(1);
        const TCustomOMR* haut2 = nullptr;
        for (qint32 i = 0; i < deuxieme->EnfantCount(); ++i)
            if (const TCustomOMR* d = deuxieme->GetEnfant(i); d->NumCol() == 1)
                if (haut2 == nullptr || d->Haut() < haut2->Haut())
                    haut2 = d;
        ASSERT_NE(haut2, nullptr);
        EXPECT_EQ(haut2->Haut(), deuxieme->MargeHaut());
    }
}

// A two-column section start that would stay alone at the foot of a page
// goes to the next page, and what it keeps as its placed position is where
// it now stands.
TEST_F(MiseEnPage, SectionStartMovedToTheNextPageKeepsItsNewPlace)
{
    omr->OptionsOMR().IncY = 400;
    // How many questions fill a page up to the critical point depends on the drawing heights, so
    // the count is searched for between 8 and 24. The flag stops the search at the first count
    // that works and records that one was found.
    bool vu = false;
    for (int avant = 8; avant <= 24 && !vu; ++avant) {
        while (document.Count() > 0)
            document.Delete(document.Count() - 1);
        QList<TDVQuali*> qs;
        for (int i = 0; i < avant; ++i)
            qs << Quali(QStringLiteral("A%1").arg(i));
        auto debut = CreateObjetDV<TDVDebSection>(&document);
        debut->NbCol = 2;
        TDVDebSection* e = debut.get();
        document.AddObjetDV(std::move(debut));
        for (int i = 0; i < 4; ++i)
            Quali(QStringLiteral("S%1").arg(i));
        Ferme();
        Genere();
        const TOMR_GCustom* section = Dessin(e);
        ASSERT_NE(section, nullptr);
        // While the start stands on the same page as the question just before it, nothing was
        // moved and this count proves nothing. The case is reached once the two are on different
        // pages.
        if (section->NumPage() == Dessin(qs.last())->NumPage())
            continue;
        vu = true;
        SCOPED_TRACE(avant);
        EXPECT_EQ(section->Haut(), pages.DonnePageIdx(section->NumPage())->MargeHaut());
        // The start was first placed at the foot of the previous page. If the move changed the
        // position but not the remembered one, HautInit() would still give the old height.
        EXPECT_EQ(section->HautInit(), section->Haut());
        EXPECT_EQ(section->GaucheInit(), section->Gauche());
    }
    // Without this check the test would pass without having tested anything if no count led to the
    // case.
    EXPECT_TRUE(vu) << "no count of questions left a section start alone at a page foot";
}

// A one-column section given a second column is laid out again: its
// drawings keep their item order, fill column 1, go on at the section's top
// in column 2, and its end follows the lowest of them.
TEST_F(MiseEnPage, SectionReflowedIntoItsNewColumns)
{
    omr->OptionsOMR().IncY = 400;
    auto debut = CreateObjetDV<TDVDebSection>(&document);
    TDVDebSection* e = debut.get();
    document.AddObjetDV(std::move(debut));
    QList<TDVQuali*> qs;
    for (int i = 0; i < 30; ++i)
        qs << Quali(QStringLiteral("Q%1").arg(i));
    Ferme();
    Genere();
    auto* section = dynamic_cast<TOMR_GSection2*>(Dessin(e));
    ASSERT_NE(section, nullptr);
    // The section start is created without setting NbCol, so this confirms that the default is one
    // column, the state from which the change below must begin.
    ASSERT_EQ(section->NbCol(), 1);
    const qint32 pagesAvant = pages.Count();
    ASSERT_GE(pagesAvant, 2);

    e->NbCol = 2;
    // Works on the drawings already there: the section pointer taken before the call is still used
    // after it. Setting NbCol on the item changes the data; the drawing takes the new number of
    // columns through this call.
    omr->RemiseEnFormeAutoSection(0);
    EXPECT_EQ(section->NbCol(), 2);
    // Two columns need less height than one for the same questions, yet the page count is expected
    // to stay as it was.
    EXPECT_EQ(pages.Count(), pagesAvant);
    const TCustomOMR* fin = section->DessinFinSection();
    ASSERT_NE(fin, nullptr);
    ASSERT_NE(fin->Parent(), nullptr);
    bool colonne2 = false;
    qint32 basFin = 0;
    for (TDVQuali* q : qs) {
        const TOMR_GCustom* d = Dessin(q);
        ASSERT_NE(d->Parent(), nullptr);
        EXPECT_EQ(d->Section(), section);
        EXPECT_EQ(d->Gauche(), section->GetGaucheUneCol(d->NumCol()));
        // Looks for a drawing exactly level with the section's top in column 2 on the starting
        // page. Comparing the column alone would accept a second column that begins too low.
        if (d->NumCol() == 2 && d->Parent() == section->Parent() && d->Haut() == section->Haut())
            colonne2 = true;
        if (d->Parent() == fin->Parent())
            basFin = qMax(basFin, d->Bas());
    }
    EXPECT_TRUE(colonne2);
    EXPECT_EQ(fin->Bas(), basFin);
    // Item order holds within column 1 of the start's page.
    qint32 precedent = -1;
    for (TDVQuali* q : qs)
        if (const TOMR_GCustom* d = Dessin(q); d->Parent() == section->Parent() && d->NumCol() == 1) {
            EXPECT_GT(d->Haut(), precedent);
            precedent = d->Haut();
        }
}

// A two-column section over two pages, saved with automatic layout off and
// opened again: every drawing comes back on its page, in its column, at its
// place, and the section's ends are on their own pages, tied to the section.
TEST_F(MiseEnPage, StoredSectionComesBackWithItsEnds)
{
    omr->OptionsOMR().IncY = 400;
    // Item indexes, the same in the document opened again.
    QList<int> items{document.IndexOfDVObjet(Quali(QStringLiteral("Avant")))};
    auto debut = CreateObjetDV<TDVDebSection>(&document);
    debut->NbCol = 2;
    TDVDebSection* e = debut.get();
    document.AddObjetDV(std::move(debut));
    items << document.IndexOfDVObjet(e);
    for (int i = 0; i < 40; ++i)
        items << document.IndexOfDVObjet(Quali(QStringLiteral("Q%1").arg(i)));
    Ferme();
    Genere();
    ASSERT_GE(pages.Count(), 2);

    struct Place
    {
        qint32 page, gauche, haut, colonne;
        // The defaulted comparison covers all four members, so two lists of places are equal only
        // when page, position and column agree for every drawing, in the same order.
        bool operator==(const Place&) const = default;
    };
    const auto placeDe = [](const TCustomOMR* d) {
        return Place{d->NumPage(), d->Gauche(), d->Haut(), d->NumCol()};
    };
    const auto dessinDe = [](TLDVNode& Document, int Index) {
        return dynamic_cast<TPropAppliOMR*>(Document.GetObjetDV(Index)->PropAppliOMR())->ObjetDessin();
    };
    // An item without a drawing is reported and left out, which makes the list shorter, so the
    // later comparison fails as well. The check is a non-fatal one because a fatal assertion
    // cannot be used in a function that returns a value.
    const auto places = [&](TLDVNode& Document) {
        QList<Place> res;
        for (const int i : items) {
            const TOMR_GCustom* d = dessinDe(Document, i);
            EXPECT_NE(d, nullptr) << i;
            if (d != nullptr)
                res << placeDe(d);
        }
        return res;
    };
    const auto sectionDe = [&](TLDVNode& Document) {
        return dynamic_cast<TOMR_GSection2*>(dessinDe(Document, items.at(1)));
    };
    const QList<Place> avant = places(document);
    TOMR_GSection2* section = sectionDe(document);
    ASSERT_NE(section, nullptr);
    QList<Place> finsAvant;
    for (const TCustomOMR* f : section->FinsSection())
        finsAvant << placeDe(f);
    ASSERT_FALSE(finsAvant.isEmpty());
    const qint32 nbPages = pages.Count();

    // Turned off before saving, and the setting goes into the file. The reopened document then
    // puts its drawings back from their stored places; with automatic layout on, it could arrive
    // at the same places by calculating them afresh and the test would prove little.
    omr->SetMiseEnPageAuto(false);
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QString fichier = dossier.filePath(QStringLiteral("SECTION.dvs"));
    ASSERT_TRUE(document.SaveToFile(fichier, false, false, dossier.path()));
    TLDVNode relu;
    ASSERT_TRUE(relu.LoadFromFile(fichier, false, false));
    auto* omrRelu = dynamic_cast<TOptionDocOMR*>(relu.ParametresOMR());
    ASSERT_NE(omrRelu, nullptr);
    TPanelPtbx panneauRelu;
    panneauRelu.resize(794, 1123);
    TGPageListConception pagesRelues{QDir::tempPath()};
    pagesRelues.SetWhereToDraw(&panneauRelu);
    omrRelu->ConteneurDesPages = &pagesRelues;
    bool modif = true;
    qint32 idx = 0;
    EXPECT_FALSE(omrRelu->GenereDessin(modif, idx));

    EXPECT_EQ(pagesRelues.Count(), nbPages);
    EXPECT_EQ(places(relu), avant);
    TOMR_GSection2* sectionRelue = sectionDe(relu);
    ASSERT_NE(sectionRelue, nullptr);
    QList<Place> finsApres;
    for (const TCustomOMR* f : sectionRelue->FinsSection()) {
        finsApres << placeDe(f);
        ASSERT_NE(f->Parent(), nullptr);
        EXPECT_EQ(f->Parent(), pagesRelues.DonnePageIdx(f->NumPage()));
        // The link is checked both ways: the end drawing names its page as parent, and that page
        // has it among its children. With one half alone, the end would know its page without
        // being found there, or the reverse.
        EXPECT_GE(f->Parent()->IndexOf(f), 0);
        EXPECT_EQ(f->Section(), sectionRelue);
    }
    EXPECT_EQ(finsApres, finsAvant);
    // Begins at 1, so the section start itself is included: it counts as a member of its own
    // section, while the question before it belongs to none.
    for (int i = 1; i < items.size(); ++i)
        EXPECT_EQ(dessinDe(relu, items.at(i))->Section(), sectionRelue);
    EXPECT_EQ(dessinDe(relu, items.at(0))->Section(), nullptr);

    // A second rebuild over the same pages adds no drawing twice.
    qint32 enfants = 0;
    for (qint32 p = 0; p < pagesRelues.Count(); ++p)
        enfants += pagesRelues.DonnePageIdx(p)->EnfantCount();
    // The drawings are already on their pages at this point. The number of children summed over
    // the pages must be the same before and after, or some drawing was attached a second time.
    omrRelu->GenereDessin(modif, idx);
    qint32 enfantsApres = 0;
    for (qint32 p = 0; p < pagesRelues.Count(); ++p)
        enfantsApres += pagesRelues.DonnePageIdx(p)->EnfantCount();
    EXPECT_EQ(enfantsApres, enfants);
}

// A closed question or a table taller than a page: it stays on the first
// page rather than leaving it blank, the layout says so, and the reader
// files are refused rather than written with rows below the clock tracks.
TEST_F(MiseEnPage, DessinPlusHautQuUnePage)
{
    struct Cas
    {
        const char* nom;
        bool tableau;
    };
    for (const Cas& c :
         {Cas{"question de 40 réponses sur deux lignes", false}, Cas{"tableau de 80 lignes", true}}) {
        SCOPED_TRACE(c.nom);
        while (document.Count() > 0)
            document.Delete(document.Count() - 1);
        TObjetDV* grand = nullptr;
        // Two ways to outgrow a page. The table is one drawing held by its opening item, with the
        // 80 questions up to the closing item as its rows. The question is one drawing whose 40
        // answers, of two lines each, stand in a single column.
        if (c.tableau) {
            auto debut = CreateObjetDV<TDVDebTableau>(&document);
            debut->SetTitreTab(QStringLiteral("Satisfaction"));
            grand = debut.get();
            document.AddObjetDV(std::move(debut));
            for (int i = 0; i < 80; ++i)
                document.AddObjetDV(QualiEssai(&document, QStringLiteral("Ligne %1").arg(i + 1),
                                               {QStringLiteral("Bien"), QStringLiteral("Mal")}));
            document.AddObjetDV(CreateObjetDV<TDVFinTableau>(&document));
        } else {
            QStringList reponses;
            for (int i = 0; i < 40; ++i)
                reponses << QStringLiteral("Réponse %1\rsur deux lignes").arg(i + 1);
            auto q = QualiEssai(&document, QStringLiteral("Grande question"), reponses);
            // One column, as the designer set it.
            JeuQuali(*q)->SetNombreDeColonnes(1);
            grand = q.get();
            document.AddObjetDV(std::move(q));
        }
        // A normal question after the oversized one, so that the layout also has something to
        // place once the page is overfull.
        Quali(QStringLiteral("Suivante"));
        Ferme();
        QList<std::pair<qint32, bool>> tropGrands;
        // Records the page index and the last flag, and leaves the arguments passed by reference
        // untouched, so the layout goes on with its own choices.
        omr->OnDessinTropGrand = [&](qint32 n, TDecoupSection&, bool&, bool pourPage) {
            tropGrands.append({n, pourPage});
        };
        Genere();
        // The handler refers to a list that lives for one pass of the loop, so it is taken off
        // before that list disappears.
        omr->OnDessinTropGrand = nullptr;
        TOMR_GCustom* d = Dessin(grand);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->NumPage(), 0);
        EXPECT_EQ(d->Haut(), pages.DonnePageIdx(0)->MargeHaut());
        // Makes sure the case is real: 29700 - 1500 - 1700 = 26500, and a drawing no taller than
        // that could fit on a page and would test nothing.
        ASSERT_GT(d->Height(), 29700 - 1500 - 1700);
        EXPECT_EQ(tropGrands, (QList<std::pair<qint32, bool>>{{0, true}}));
        for (const char* quoi : {"AUR", "MAX", "SCA"}) {
            SCOPED_TRACE(quoi);
            try {
                if (QByteArray(quoi) == "AUR")
                    omr->GenereAUR(&pages, false);
                else if (QByteArray(quoi) == "MAX")
                    omr->GenereMAX(&pages, false);
                else
                    omr->GenereSCA(false);
                // Reached only when no exception was thrown, which means the file was produced
                // despite the overflow.
                ADD_FAILURE() << "no error";
            } catch (const Exception& e) {
                // The message counts pages from 1, so page index 0 appears as "page 1".
                EXPECT_TRUE(e.Message().contains(QStringLiteral("ne tient pas sur la page 1")))
                    << e.Message().toStdString();
            }
        }
    }
}

// A stored layout comes back as it was through whichever option document
// laid it out, the data-entry one beside it or not; saving the reopened
// document gives the same bytes.
TEST_F(MiseEnPage, MiseEnPageEnregistreeRevientParChaqueDocumentDOptions)
{
    RegisterEntryOptionsClasses();
    // Documents carry the time they were saved at.
    FixedClock horloge(QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
    const Clock* horlogeAvant = Clock::SetCurrent(&horloge);
    QList<MessageBoxRequest> messages;
    // Replaces the message boxes by a list, so that nothing waits for a click and the test can
    // state whether the user would have been told something. The previous handler is kept and put
    // back at the end.
    const MessageBoxHandler avant = SetMessageBoxHandler([&](const MessageBoxRequest& r) {
        messages << r;
        return IDOK;
    });
    const auto optionsDe = [](TLDVNode& Document, bool ParOMR) {
        // Both option documents exist, as in a study's document.
        auto* vultar = dynamic_cast<TOptionDocOMR*>(Document.ParametresVultar());
        // Hides the fixture's omr inside this function, which works on the document it receives
        // and not on the fixture's one.
        auto* omr = dynamic_cast<TOptionDocOMR*>(Document.ParametresOMR());
        EXPECT_NE(vultar, nullptr);
        EXPECT_NE(omr, nullptr);
        return ParOMR ? omr : vultar;
    };
    struct Place
    {
        qint32 page, gauche, haut, largeur, hauteur;
        bool operator==(const Place&) const = default;
    };
    // The last item is left out because it closes the document. A question without a drawing gets
    // an entry with page -1, so the list keeps one entry per question and position i stands for
    // question i + 1.
    const auto places = [](TLDVNode& Document) {
        QList<Place> res;
        for (int i = 0; i < Document.Count() - 1; ++i)
            if (auto* q = dynamic_cast<TDVQuali*>(Document.GetObjetDV(i))) {
                const TOMR_GCustom* d = dynamic_cast<TPropAppliOMR*>(q->PropAppliOMR())->ObjetDessin();
                res << (d != nullptr ? Place{d->NumPage(), d->Gauche(), d->Haut(), d->Width(), d->Height()}
                                     : Place{-1, 0, 0, 0, 0});
            }
        return res;
    };
    const auto lit = [](const QString& Fichier) {
        QFile f(Fichier);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    };
    for (const bool parOMR : {true, false}) {
        SCOPED_TRACE(parOMR ? "OMR" : "VULTAR");
        TLDVNode doc;
        for (int i = 0; i < 300; ++i)
            doc.AddObjetDV(QualiEssai(&doc, QStringLiteral("Question %1").arg(i + 1),
                                      {QStringLiteral("Oui"), QStringLiteral("Non"), QStringLiteral("NSP")}));
        doc.AddObjetDV(CreateObjetDV<TDVReponse>(&doc));
        TOptionDocOMR* options = optionsDe(doc, parOMR);
        ASSERT_NE(options, nullptr);
        TGPageListConception liste{QDir::tempPath()};
        liste.SetWhereToDraw(&panneau);
        options->ConteneurDesPages = &liste;
        bool modif = false;
        qint32 idx = 0;
        options->GenereDessin(modif, idx);
        // Inside the loop this name hides the saved message handler, which is the one meant again
        // after the loop.
        const QList<Place> avant = places(doc);
        ASSERT_EQ(avant.size(), 300);
        ASSERT_GT(liste.Count(), 10);
        const qint32 nbPages = liste.Count();
        // Moved by hand, then kept as laid out.
        TOMR_GCustom* deplace =
            dynamic_cast<TPropAppliOMR*>(doc.GetObjetDV(0)->PropAppliOMR())->ObjetDessin();
        ASSERT_NE(deplace, nullptr);
        // Shifts one drawing away from where the automatic layout had put it. If reopening were to
        // lay the questions out afresh, this drawing would return to its old left edge and the
        // comparison would show it.
        deplace->SetGauche(deplace->Gauche() + 508);
        // Taken after the shift; this is the reference for both reopened documents.
        const QList<Place> deplaces = places(doc);
        options->SetMiseEnPageAuto(false);

        QTemporaryDir dossier;
        ASSERT_TRUE(dossier.isValid());
        const QString premier = dossier.filePath(QStringLiteral("ETUDE.dvs"));
        ASSERT_TRUE(doc.SaveToFile(premier, false, false, dossier.path()));
        // The page list is declared after the document and so is destroyed before it. Cutting the
        // link first keeps the options from pointing to a list that no longer exists.
        options->ConteneurDesPages = nullptr;

        TLDVNode relu;
        ASSERT_TRUE(relu.LoadFromFile(premier, false, false));
        TOptionDocOMR* optionsRelues = optionsDe(relu, parOMR);
        ASSERT_NE(optionsRelues, nullptr);
        ASSERT_FALSE(optionsRelues->MiseEnPageAuto());
        TGPageListConception listeRelue{QDir::tempPath()};
        listeRelue.SetWhereToDraw(&panneau);
        optionsRelues->ConteneurDesPages = &listeRelue;
        optionsRelues->GenereDessin(modif, idx);
        EXPECT_EQ(listeRelue.Count(), nbPages);
        const QList<Place> relues = places(relu);
        ASSERT_EQ(relues.size(), deplaces.size());
        // Stops at the first question that differs and prints both places. One displaced drawing
        // tends to shift the following ones, and up to 300 similar messages would hide the cause.
        for (qsizetype i = 0; i < relues.size(); ++i)
            if (!(relues.at(i) == deplaces.at(i))) {
                const Place& a = deplaces.at(i);
                const Place& b = relues.at(i);
                ADD_FAILURE() << "question " << i + 1 << ": page " << a.page << " (" << a.gauche << ", "
                              << a.haut << ", " << a.largeur << " x " << a.hauteur << ") comes back as page "
                              << b.page << " (" << b.gauche << ", " << b.haut << ", " << b.largeur << " x "
                              << b.hauteur << ")";
                break;
            }
        EXPECT_TRUE(messages.isEmpty());

        // Saved, opened and laid out again: the same bytes.
        // The document keeps its own path: the second save goes to the same.
        const QString second = dossier.filePath(QStringLiteral("ETUDE2.dvs"));
        ASSERT_TRUE(relu.SaveToFile(second, false, false, dossier.path()));
        // Read now, because the third document is saved under the same name further down and
        // overwrites this file. The comparison starts from this second save, not from the first
        // one, since the path is part of what the document keeps.
        const QByteArray octetsSecond = lit(second);
        optionsRelues->ConteneurDesPages = nullptr;
        TLDVNode encore;
        ASSERT_TRUE(encore.LoadFromFile(second, false, false));
        TOptionDocOMR* optionsEncore = optionsDe(encore, parOMR);
        ASSERT_NE(optionsEncore, nullptr);
        TGPageListConception listeEncore{QDir::tempPath()};
        listeEncore.SetWhereToDraw(&panneau);
        optionsEncore->ConteneurDesPages = &listeEncore;
        optionsEncore->GenereDessin(modif, idx);
        EXPECT_EQ(places(encore), deplaces);
        ASSERT_TRUE(encore.SaveToFile(second, false, false, dossier.path()));
        EXPECT_TRUE(BytesEqual(octetsSecond, lit(second)));
        optionsEncore->ConteneurDesPages = nullptr;
        EXPECT_TRUE(messages.isEmpty());

        // Drawings whose stored place does not come back are said lost:
        // both option documents on one list, the data-entry one deciding.
        TLDVNode perdu;
        ASSERT_TRUE(perdu.LoadFromFile(second, false, false));
        TGPageListConception listePerdue{QDir::tempPath()};
        listePerdue.SetWhereToDraw(&panneau);
        TOptionDocOMR* vultarPerdu = optionsDe(perdu, false);
        TOptionDocOMR* omrPerdu = optionsDe(perdu, true);
        // Turned on for the data-entry options first. The next setting turns it off for the pair
        // member under test: with parOMR the two then disagree, otherwise it simply undoes this
        // line.
        vultarPerdu->SetMiseEnPageAuto(true);
        vultarPerdu->ConteneurDesPages = &listePerdue;
        omrPerdu->ConteneurDesPages = &listePerdue;
        (parOMR ? omrPerdu : vultarPerdu)->SetMiseEnPageAuto(false);
        // Only this pass has the two option documents disagreeing, so only here is a layout run.
        // One message is expected for the 300 drawings together, and it is removed afterwards
        // because the next pass requires the list to be empty.
        if (parOMR) {
            omrPerdu->GenereDessin(modif, idx);
            ASSERT_EQ(messages.size(), 1);
            EXPECT_EQ(messages.at(0).Text,
                      QStringLiteral("300 dessin(s) de la mise en page enregistrée n'ont pas pu être "
                                     "replacés sur leur page."));
            messages.clear();
        }
        vultarPerdu->ConteneurDesPages = nullptr;
        omrPerdu->ConteneurDesPages = nullptr;
    }
    // The handler fills a local list and the clock is a local object. Both must be replaced before
    // the function ends, or later tests would call into objects that are gone.
    SetMessageBoxHandler(avant);
    Clock::SetCurrent(horlogeAvant);
}

namespace {

// The ink of one drawing painted alone on a white A4 page at 300 dpi.
QRect EncreSeule(TCustomOMR& Dessin)
{
    QImage image = ImageBlancheEssai(2480, 3508);
    {
        // The inner block ends the painting: the painter is destroyed, and so has finished with
        // the image, before the pixels are read.
        QPainter painter(&image);
        TCanvas canvas(painter);
        TMarlCanvas cv(&canvas);
        Dessin.Paint(300, cv, 0, 0);
    }
    // Starts empty and grows by one pixel at a time. Ink at (10, 20) and (12, 25) gives left 10,
    // top 20, width 3 and height 6, and bottom() returns 25, the last inked row. Without ink the
    // rectangle stays empty, which the callers check.
    QRect encre;
    // Scans the top 1200 rows of the 3508, which is enough for a short question at the head of the
    // page and saves time. Ink further down would not be counted.
    for (int y = 0; y < 1200; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (EncreEssai(image, x, y))
                encre |= QRect(x, y, 1, 1);
    return encre;
}

} // namespace

// Whichever option document lays the form out and whatever the box shape,
// each answer's label stands beside its own box.
TEST_F(MiseEnPage, LibellesAcoteDeLeursCases)
{
    RegisterEntryOptionsClasses();
    // Four runs, one for each pairing of option document and box shape. Each has a new document
    // and page list, so no setting carries over.
    for (const bool parOMR : {true, false})
        for (const TFormeCoches forme : {TFormeCoches::fcRect, TFormeCoches::fcImage}) {
            SCOPED_TRACE(::testing::Message() << (parOMR ? "OMR " : "VULTAR ") << qint32(forme));
            TLDVNode doc;
            auto q = QualiEssai(&doc, QStringLiteral("Sexe"),
                                {QStringLiteral("Homme"), QStringLiteral("Femme"), QStringLiteral("Autre")});
            TDVQuali* quali = q.get();
            doc.AddObjetDV(std::move(q));
            doc.AddObjetDV(CreateObjetDV<TDVReponse>(&doc));
            auto* options =
                dynamic_cast<TOptionDocOMR*>(parOMR ? doc.ParametresOMR() : doc.ParametresVultar());
            ASSERT_NE(options, nullptr);
            options->OptionsOMR().SetFormeCoches(forme);
            TGPageListConception liste{QDir::tempPath()};
            liste.SetWhereToDraw(&panneau);
            options->ConteneurDesPages = &liste;
            // The page keeps the reader's distances, as the printed forms do.
            options->OnInitConteneurDePage = [&liste](TObject*) {
                liste.DonnePageIdx(0)->SetRespectDistanceOMR(true);
            };
            bool modif = false;
            qint32 idx = 0;
            options->GenereDessin(modif, idx);
            // The handler captures the page list of this run, so it is removed as soon as the
            // layout is done.
            options->OnInitConteneurDePage = nullptr;
            auto* d = dynamic_cast<TOMR_GQuestion*>(Dessin(quali));
            ASSERT_NE(d, nullptr);
            // Label and box are painted on separate images. On a common one their ink would merge,
            // and the height of each could not be measured.
            for (TOMR_GReponse* r : d->Groupe()->Reponses()) {
                const QRect libelle = EncreSeule(*r->LeTexte());
                const QRect boite = EncreSeule(*r->LeRectAUR());
                ASSERT_FALSE(libelle.isEmpty());
                ASSERT_FALSE(boite.isEmpty());
                // Tests the height only: the middle row of the label's ink must lie within the
                // box's ink. A label on rows 100 to 130 has its middle at 115 and suits a box on
                // rows 95 to 135, but not one on rows 145 to 185.
                const int milieu = (libelle.top() + libelle.bottom()) / 2;
                EXPECT_GE(milieu, boite.top()) << r->LeTexte()->Texte().toStdString();
                EXPECT_LE(milieu, boite.bottom()) << r->LeTexte()->Texte().toStdString();
            }
            options->ConteneurDesPages = nullptr;
        }
}

// The reader's trailer names the first and the last question of each page:
// a table stands for its first row on the one side and for its last row on
// the other, so a page that holds only a table ends on that row.
TEST_F(MiseEnPage, PremiereEtDerniereQuestionDUnePageATableau)
{
    TDVQuali* avant = Quali(QStringLiteral("Avant"));
    QList<TDVQuali*> lignes;
    auto debut = CreateObjetDV<TDVDebTableau>(&document);
    debut->SetTitreTab(QStringLiteral("Satisfaction"));
    document.AddObjetDV(std::move(debut));
    for (int i = 0; i < 3; ++i) {
        auto q = QualiEssai(&document, QStringLiteral("Ligne %1").arg(i + 1),
                            {QStringLiteral("Bien"), QStringLiteral("Mal")});
        lignes << q.get();
        document.AddObjetDV(std::move(q));
    }
    document.AddObjetDV(CreateObjetDV<TDVFinTableau>(&document));
    Ferme();
    Genere();
    ASSERT_EQ(pages.Count(), 1);
    TPageAvecPb* page = pages.DonnePageIdx(0);
    // The document numbers its questions in order.
    ASSERT_LT(avant->NoVulQuestion(), lignes.first()->NoVulQuestion());
    EXPECT_EQ(NumVultarFirst(*page), avant->NoVulQuestion());
    // The table is the last drawing on the page. Its opening item carries the drawing, but the
    // number wanted is that of the last row.
    EXPECT_EQ(NumVultarLast(*page), lignes.last()->NoVulQuestion());
    // The table alone on its page.
    page->DeleteCetEnfant(Dessin(avant));
    EXPECT_EQ(NumVultarFirst(*page), lignes.first()->NoVulQuestion());
    EXPECT_EQ(NumVultarLast(*page), lignes.last()->NoVulQuestion());
    // Taking the drawing off the page did not destroy it, since the item still gives it. It is put
    // back so that the page and the document agree again when the fixture is taken down.
    page->AjouteEnfant(Dessin(avant));
}
