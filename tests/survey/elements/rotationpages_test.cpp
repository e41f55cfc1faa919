// Page rotation blocks: the nested sequence lists, the page breaks of the
// block, and page references kept valid across edits.
#include "blocspage.h"
#include "support/golden.h"
#include "survey/elements/tdvdebrotation.h"

namespace {

// Checks the rotation block, whose sequences are lists of entries that each designate a page
// break. An entry can be given a bare index or the break itself: the index is what is saved, and
// the object is found again once the whole document is loaded. Edits of the document must
// therefore keep both in step, or clear both when the break goes. Most tests share
// DocumentRotation, and their expected page numbers and indexes follow from its layout.
class RotationPages : public ::testing::Test
{
protected:
    void SetUp() override { RegisterBlocsPage(); }
};

// Page breaks at 1, 3 and 5; the rotation encloses the last two.
void DocumentRotation(TLDVNode& doc)
{
    // By element index the breaks are 1, 4 and 6, and they end pages 1, 2 and 3. The rotation
    // opens at 2 and closes at 7, so the breaks at 4 and 6 are its two pages.
    ConstruitBlocs(doc, {"TQuestionPage", "TDVSautDePage", "TDVDebRotation", "TQuestionPage", "TDVSautDePage",
                         "TQuestionPage", "TDVSautDePage", "TDVFinRotation", "TQuestionPage"});
}

} // namespace

TEST_F(RotationPages, NewBlockAndNestedLists)
{
    TLDVNode doc;
    auto nouvelle = CreeElementPage(doc, QStringLiteral("TDVDebRotation"));
    EXPECT_TRUE(BytesEqual(Hex("00 00000000 00000000 04000000 00000000 00000000 00000000 04000000 00000000"),
                           BlocPropre(*nouvelle)));
    auto* r = dynamic_cast<TDVDebRotation*>(nouvelle.get());
    r->UseAfficherTousLes = true;
    r->AfficherTousLes = 7;
    r->SequencesScript = QStringLiteral("aléa(1)");
    // The document is empty here: entries accept an index with no element behind it, which is
    // enough to test how the lists are written and read.
    r->Sequences().Add()->Add()->SetPageIdx(4);
    r->Sequences().Items(0)->Add()->SetPageIdx(6);
    r->SequencesExclu().Add()->Add()->SetPageIdx(1);
    const QByteArray bloc = BlocPropre(*r);
    // One sequence record holding two entry records of one index each.
    EXPECT_TRUE(
        bloc.contains(Hex("00000000 28000000 01000000 00000000 1C000000 02000000 00000000 04000000 04000000 "
                          "00000000 04000000 06000000")));
    auto relu = CreeElementPage(doc, QStringLiteral("TDVDebRotation"));
    Relit(*relu, AvecBlocPropre(*relu, bloc));
    EXPECT_TRUE(BytesEqual(bloc, BlocPropre(*relu)));
    auto* l = dynamic_cast<TDVDebRotation*>(relu.get());
    // The script text set above has come back with the block, which is what makes this true.
    EXPECT_TRUE(l->IsSequencesScript());
    ASSERT_EQ(l->Sequences().Items(0)->Count(), 2);
    EXPECT_EQ(l->Sequences().Items(0)->Items(1)->PageIdx(), 6);

    // A block ending after the show-all count keeps empty lists.
    relu = CreeElementPage(doc, QStringLiteral("TDVDebRotation"));
    l = dynamic_cast<TDVDebRotation*>(relu.get());
    Relit(*relu, AvecBlocPropre(*relu, Hex("01 03000000")));
    EXPECT_EQ(l->AfficherTousLes, 3);
    EXPECT_EQ(l->Sequences().Count(), 0);
    EXPECT_EQ(l->SequencesExclu().Count(), 0);
    EXPECT_TRUE(l->SequencesScript.isEmpty());

    // A copy takes the settings; a copy of notes only does not; the end
    // marker copies nothing at all.
    auto copie = CreeElementPage(doc, QStringLiteral("TDVDebRotation"));
    copie->CopySource(*r, TTypeCopie::tcAttrNotes);
    EXPECT_EQ(dynamic_cast<TDVDebRotation*>(copie.get())->Sequences().Count(), 0);
    // With an empty set of copy types everything is taken, down to an identical block; the
    // notes-only copy just before left the same element without sequences.
    copie->CopySource(*r, TSetTypeCopie{});
    EXPECT_TRUE(BytesEqual(bloc, BlocPropre(*copie)));
    auto fin = CreeElementPage(doc, QStringLiteral("TDVFinRotation"));
    EXPECT_TRUE(BlocPropre(*fin).isEmpty());
    EXPECT_EQ(fin->State(), TChampsStringState::ssInvisible);
}

TEST_F(RotationPages, DamagedCountsStopAtTheRecord)
{
    TLDVNode doc;
    auto e = CreeElementPage(doc, QStringLiteral("TDVDebRotation"));
    // Sequences claiming two billion items in an eight-byte record.
    EXPECT_NO_FATAL_FAILURE({
        try {
            // The read may throw or return, and both are accepted. What counts is the state left
            // behind: a list that stopped growing early instead of following the announced count.
            Relit(*e, AvecBlocPropre(*e, Hex("00 00000000 00000000 08000000 FFFFFF7F 00000000")));
        } catch (const std::exception&) {
        }
    });
    EXPECT_LE(dynamic_cast<TDVDebRotation*>(e.get())->Sequences().Count(), 1025);
}

TEST_F(RotationPages, BlockListsItsPagesAndNamesThem)
{
    TLDVNode doc;
    DocumentRotation(doc);
    auto* rotation = ElementA<TDVDebRotation>(doc, 2);
    ASSERT_EQ(rotation->PageCount(), 2);
    // Given an element, the result is its rank among the pages of the block: the break at index 6
    // is the second, hence 1.
    EXPECT_EQ(rotation->IndexOfPage(doc.GetObjetDV(6)), 1);
    // Given an integer, the lookup goes by page number: page 3 ends at the break of index 6, again
    // rank 1. A page the block does not hold gives -1.
    EXPECT_EQ(rotation->IndexOfPage(3), 1);
    EXPECT_EQ(rotation->IndexOfPage(9), -1);
    EXPECT_EQ(doc.GetObjetDV(7)->GetContainer(), rotation);

    TDVRotationSequencesItem* sequence = rotation->Sequences().Add();
    // The break at index 1 lies outside the rotation and is still accepted in a sequence. The text
    // shows page numbers, not indexes, so 1, 4 and 6 read as 1, 2, 3, and the empty entry added
    // next leaves no trace in it.
    for (int i : {1, 4, 6})
        sequence->Add()->SetPage(doc.GetObjetDV(i));
    sequence->Add();
    EXPECT_EQ(sequence->Texte(), QStringLiteral("Page 1, 2, 3"));
    EXPECT_EQ(sequence->IndeOfPage(doc.GetObjetDV(4)), 1);

    // Neither element writes anything.
    auto pages = PagesBlocs();
    GenereBloc(*rotation, *pages);
    GenereBloc(*doc.GetObjetDV(7), *pages);
    EXPECT_EQ(pages->GetItem(0)->CorpsHTML.Count(), 0);
}

TEST_F(RotationPages, DeletedPageBreakLeavesTheEntryWithoutPage)
{
    TLDVNode doc;
    DocumentRotation(doc);
    auto* rotation = ElementA<TDVDebRotation>(doc, 2);
    TDVRotationSequencesItem* sequence = rotation->Sequences().Add();
    sequence->Add()->SetPage(doc.GetObjetDV(4));
    sequence->Add()->SetPage(doc.GetObjetDV(6));
    doc.Delete(4);
    // The entry is emptied but not removed, so the ranks of the others in the sequence do not
    // shift.
    ASSERT_EQ(sequence->Count(), 2);
    EXPECT_EQ(sequence->Items(0)->Page(), nullptr);
    EXPECT_EQ(sequence->Items(0)->PageIdx(), -1);
    // The other entry follows its page to its new index.
    EXPECT_EQ(sequence->Items(1)->Page(), doc.GetObjetDV(5));
    EXPECT_EQ(sequence->Items(1)->PageIdx(), 5);
    // With the break at 4 gone, the one now at index 5 ends page 2, and the empty entry is skipped
    // in the text.
    EXPECT_EQ(sequence->Texte(), QStringLiteral("Page 2"));
    sequence->Items(1)->SetPage(nullptr);
    // With no page left in any entry the text is empty, without even the word "Page".
    EXPECT_EQ(sequence->Texte(), QString());
}

TEST_F(RotationPages, PageDeletedWithoutRenumberingIsForgottenToo)
{
    // Without the document's own refresh the deletion reaches the entries
    // as a plain deletion: the entry must not keep the freed page.
    TLDVNode doc;
    DocumentRotation(doc);
    TDVRotationSequencesItem* sequence = ElementA<TDVDebRotation>(doc, 2)->Sequences().Add();
    sequence->Add()->SetPage(doc.GetObjetDV(4));
    doc.AutoActualise = false;
    doc.Delete(4);
    // Object and index must both be cleared: a leftover index would designate whichever element
    // has since moved to that place.
    EXPECT_EQ(sequence->Items(0)->Page(), nullptr);
    EXPECT_EQ(sequence->Items(0)->PageIdx(), -1);
}

TEST_F(RotationPages, LoadFindsThePagesByIndex)
{
    TLDVNode source;
    DocumentRotation(source);
    auto* rotation = ElementA<TDVDebRotation>(source, 2);
    TDVRotationSequencesItem* sequence = rotation->Sequences().Add();
    sequence->Add()->SetPage(source.GetObjetDV(6));
    sequence->Add()->SetPage(source.GetObjetDV(5)); // not a page break
    const QByteArray enregistrement = Enregistrement(*rotation);

    TLDVNode doc;
    // The document is rebuilt piece by piece in the order of DocumentRotation, so that the saved
    // indexes mean the same places. The rotation is read at index 2, before the breaks it refers
    // to exist.
    doc.SetQuickAddODV(true);
    for (const char* classe : {"TQuestionPage", "TDVSautDePage"})
        doc.AddObjetDV(CreeElementPage(doc, QLatin1String(classe)));
    TMemoryStream flux(enregistrement);
    doc.AddObjetDV(TObjetDV::CreateODVFromStream(&doc, flux));
    for (const char* classe : {"TQuestionPage", "TDVSautDePage", "TQuestionPage", "TDVSautDePage",
                               "TDVFinRotation", "TQuestionEssai"})
        doc.AddObjetDV(CreeElementPage(doc, QLatin1String(classe)));
    // The links can be made only now that all the elements are there: this load refresh turns the
    // saved indexes into pages.
    doc.MajFrom(nullptr, TTMajQuestionnaire::ttmLoad);
    const TDVRotationSequencesItem* relue = ElementA<TDVDebRotation>(doc, 2)->Sequences().Items(0);
    EXPECT_EQ(relue->Items(0)->Page(), doc.GetObjetDV(6));
    // Index 5 holds a question, so the entry stays without page instead of pointing at an element
    // of the wrong kind.
    EXPECT_EQ(relue->Items(1)->Page(), nullptr);
}
