/*
 * Follows the walk that a document makes over its elements after an edit, and what that walk
 * updates. The spy elements keep the notices they receive, and the fixture's handler keeps the
 * kinds announced by the document. Each test lays out elements from a short pattern, clears what
 * the construction itself recorded where that matters, makes one change and compares indexes,
 * question numbers and notices. The page tests read the page table that the walk leaves behind, or
 * the count worked out when no walk has run.
 */
#include "documentessai.h"
#include "support/golden.h"

namespace {

using enum TTMajQuestionnaire;

class Parcours : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterElementsEssai();
        // The handler is set before a test builds its document, so announcements made during
        // construction are recorded too; tests that count them clear the vector first.
        doc.OnMajElement = [this](TObject*, TObjetDV*, TTMajQuestionnaire kind) { annonces.push_back(kind); };
    }
    // The cast is unchecked: the index must be that of an E entry at the moment of the call, and
    // insertions and deletions before it shift that index.
    TDVEspion* Espion(int i) { return static_cast<TDVEspion*>(doc.GetObjetDV(i)); }

    TLDVNode doc;
    std::vector<TTMajQuestionnaire> annonces;
};

TEST_F(Parcours, QuestionNumbersAndStoredIndexesMoveAsTheNoticeSays)
{
    //              0 1 2 3 4 5
    Construit(doc, "Q E Q Q O Q");
    // Entries 0, 2, 3 and 5 carry questions 1 to 4. The resume lists below hold question numbers
    // while the group holds element indexes, so the two move by different amounts.
    doc.LstQuestReprise().Add()->NoQuest = 1;
    doc.LstQuestReprise().Add()->NoQuest = 3;
    doc.LstQuestRepriseOpt().Add()->NoQuest = 2;
    TControleRepItem* groupe = doc.LstControl().Add();
    for (qint32 index : {0, 1, 2, 4})
        groupe->ListObjetDV().Add(index);

    // Inserted at 2: the entry before it (index 1) keeps its index, the
    // entries from 2 move on, question numbers above 1 grow. The walk that
    // places the entries comes first; a second one renumbers.
    Espion(1)->FNotices.clear();
    doc.Insert(2, CreeMot(doc, QStringLiteral("Q")), 0);
    ASSERT_EQ(Espion(1)->FNotices.size(), 2u);
    // The first notice gives the spy's own place, which is still 1 because it stands before the
    // insertion.
    EXPECT_EQ(Espion(1)->FNotices[0].ModAbsoluteIndex, 1);
    EXPECT_EQ(groupe->ListObjetDV().GetEntier(1), 1);
    EXPECT_EQ(groupe->ListObjetDV().GetEntier(2), 3);
    EXPECT_EQ(groupe->ListObjetDV().GetEntier(3), 5);
    EXPECT_EQ(doc.LstQuestReprise().Items(0)->NoQuest, 1);
    // The new entry at 2 becomes question 2, so the stored 3 turns into 4 and the stored 2 into 3.
    EXPECT_EQ(doc.LstQuestReprise().Items(1)->NoQuest, 4);
    EXPECT_EQ(doc.LstQuestRepriseOpt().Items(0)->NoQuest, 3);

    // The first question deleted: what named it names nothing, the others
    // follow their questions.
    Espion(1)->FNotices.clear();
    doc.Delete(0);
    // The spy has moved from index 1 to 0, hence the different argument; it is the same element as
    // before the deletion.
    ASSERT_EQ(Espion(0)->FNotices.size(), 2u);
    // 0 stands for no question: the number that named the deleted question is reset while its line
    // stays in the list. The group below drops its entry instead.
    EXPECT_EQ(doc.LstQuestReprise().Items(0)->NoQuest, 0);
    EXPECT_EQ(doc.LstQuestReprise().Items(1)->NoQuest, 3);
    // The deleted element leaves its group; the others follow.
    ASSERT_EQ(groupe->ListObjetDV().Count(), 3);
    // The group held 0, 1, 3 and 5. The 0 goes and the 1 becomes 0, which is again the spy.
    EXPECT_EQ(groupe->ListObjetDV().GetEntier(0), 0);
    EXPECT_EQ(doc.GetObjetDV(groupe->ListObjetDV().GetEntier(0)), Espion(0));
}

TEST_F(Parcours, WithoutAutoActualiseAnInsertMovesNothing)
{
    Construit(doc, "Q E Q O");
    doc.LstQuestReprise().Add()->NoQuest = 2;
    TControleRepItem* groupe = doc.LstControl().Add();
    groupe->ListObjetDV().Add(3);
    doc.AutoActualise = false;
    annonces.clear();

    doc.Insert(1, CreeMot(doc, QStringLiteral("Q")), 0);
    // Question 2 is now question 3 and the plain element has moved from 3 to 4, yet both stored
    // values stay as they were.
    EXPECT_EQ(doc.LstQuestReprise().Items(0)->NoQuest, 2);
    EXPECT_EQ(groupe->ListObjetDV().GetEntier(0), 3);
    const TDVEspion::Notice& notice = Espion(2)->FNotices.back();
    // With automatic updating off, the insertion is passed on as a plain refresh, both to the
    // elements and to the document's handler.
    EXPECT_EQ(notice.TypeModifOriginal, ttmNone);
    EXPECT_EQ(notice.TypeModif, ttmNone);
    EXPECT_EQ(notice.ModifNbDecAbsoluteIndex, 0);
    ASSERT_EQ(annonces.size(), 1u);
    EXPECT_EQ(annonces[0], ttmNone);

    // A deletion still drops what names the element, and moves nothing.
    auto* refs = static_cast<TDVRefEssai*>(CreeMot(doc, QStringLiteral("R")).release());
    // Ownership goes back into a unique_ptr for the insertion, while refs stays as a plain pointer
    // for reading the references afterwards.
    doc.Insert(0, std::unique_ptr<TObjetDV>(refs), 0);
    // The list is now R Q Q E Q O, so index 4 is a question and the spy is at 3. After the
    // deletion cible must not be read.
    TObjetDV* cible = doc.GetObjetDV(4);
    refs->Designe(cible);
    doc.Delete(4);
    EXPECT_EQ(refs->FReferences[0].Element, nullptr);
    EXPECT_EQ(Espion(3)->FNotices.back().TypeModifOriginal, ttmDelete);
    EXPECT_EQ(Espion(3)->FNotices.back().ModifNbDecAbsoluteIndex, 0);
}

TEST_F(Parcours, ItemBeyondTheEndDoesNothing)
{
    Construit(doc, "E Q");
    Espion(0)->FNotices.clear();
    annonces.clear();
    // Count() is one past the closing element, so no entry can be the inserted one and the walk
    // sends nothing.
    doc.MajPereLNode(nullptr, doc.Count(), ttmInsert, true, 0);
    EXPECT_TRUE(Espion(0)->FNotices.empty());
    EXPECT_TRUE(annonces.empty());
    // A general refresh goes everywhere and moves nothing.
    doc.Maj();
    ASSERT_EQ(Espion(0)->FNotices.size(), 1u);
    EXPECT_EQ(Espion(0)->FNotices[0].TypeModifOriginal, ttmNone);
    EXPECT_EQ(Espion(0)->FNotices[0].ModAbsoluteIndex, 0);
    EXPECT_EQ(annonces, std::vector<TTMajQuestionnaire>{ttmNone});
    // From IndexMaj on only.
    doc.MajPereLNode(nullptr, 0, ttmNone, false, 1);
    // The walk starts at 1, past the spy at 0, whose count therefore stays at the one notice from
    // Maj.
    EXPECT_EQ(Espion(0)->FNotices.size(), 1u);
}

TEST_F(Parcours, PagesOfTheWalk)
{
    //              0 1 2 3 4 5 6
    Construit(doc, "Q O P Q P Q O");
    EXPECT_EQ(doc.GetPageCount(), 3);
    const TList3Int& pages = doc.ListPage();
    ASSERT_EQ(pages.Count(), 3);
    // Each row holds a page number, its first index and its last. A page break belongs to the page
    // it ends, and the last page stops before the closing element: with 8 entries, at 6.
    const int attendues[3][3] = {{1, 0, 2}, {2, 3, 4}, {3, 5, doc.Count() - 2}};
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(pages.GetEntier1(p), attendues[p][0]);
        EXPECT_EQ(pages.GetEntier2(p), attendues[p][1]);
        EXPECT_EQ(pages.GetEntier3(p), attendues[p][2]);
    }
    EXPECT_EQ(doc.GetFirstODVPage(2), doc.GetObjetDV(3));
    EXPECT_EQ(doc.GetLastODVPage(2), doc.GetObjetDV(4));
    EXPECT_EQ(doc.GetLastODVPage(3), doc.GetObjetDV(6));
    // A page number beyond the last gives the last element of the document, not null.
    EXPECT_EQ(doc.GetLastODVPage(9), doc.GetObjetDV(doc.Count() - 2));
    // The last page's elements, the closing element left out.
    ASSERT_EQ(doc.GetElementsDernierePage().size(), 2);
    EXPECT_EQ(doc.GetElementsDernierePage().last(), doc.GetObjetDV(6));
    EXPECT_EQ(doc.GetInterfacePage(1), dynamic_cast<IElementsPage*>(doc.GetObjetDV(2)));
    // No page break ends the last page, so the document itself plays that part.
    EXPECT_EQ(doc.GetInterfacePage(3), static_cast<IElementsPage*>(&doc));
    // Question 2 stands at index 3 on page 2. Question 1 is on page 1, so the pair 2 and 1 matches
    // nothing whichever way it is read.
    EXPECT_EQ(doc.SearchNoVulQuestionPage(2, 2), 3);
    EXPECT_EQ(doc.SearchNoVulQuestionPage(2, 1), -1);
}

TEST_F(Parcours, PageCountOfADocumentNeverWalked)
{
    // Built without a walk: the count comes from the page breaks.
    for (const char* mot : {"Q", "P", "Q", "P", "Q"})
        doc.Add(CreeMot(doc, QString::fromLatin1(mot)));
    doc.GetObjetDV(3)->SetNBPage(2);
    // The first break counts for one page, the second for the two just set, and the page after the
    // last break for one more.
    EXPECT_EQ(doc.GetPageCount(), 4);
    doc.GetObjetDV(1)->SetNBPage(5);
    EXPECT_EQ(doc.GetPageCount(), 4); // kept until the next walk

    class TDocumentMail : public TLDVNode
    {
    public:
        TTypeExploitation ParamExploit() const override { return TTypeExploitation::teEMail; }
    } mail;
    for (const char* mot : {"Q", "P", "Q"})
        mail.Add(CreeMot(mail, QString::fromLatin1(mot)));
    // A document used by e-mail has a single page, whatever page breaks it holds.
    EXPECT_EQ(mail.GetPageCount(), 1);
    EXPECT_FALSE(mail.GenJavaExterieur());
}

TEST_F(Parcours, PageBreaksAreSwitchedTogether)
{
    Construit(doc, "Q P Q P");
    doc.SetStateSautdePage(false);
    EXPECT_FALSE(static_cast<TDVSautDePage*>(doc.GetObjetDV(1))->FEnabled);
    EXPECT_FALSE(static_cast<TDVSautDePage*>(doc.GetObjetDV(3))->FEnabled);
    doc.SetStateSautdePage(true);
    EXPECT_TRUE(static_cast<TDVSautDePage*>(doc.GetObjetDV(3))->FEnabled);
}

TEST_F(Parcours, ClearEmptiesTheDocument)
{
    Construit(doc, "Q C2 P Q");
    doc.LstControl().Add();
    doc.LstQuestReprise().Add();
    doc.SetTitlePage(QStringLiteral("Titre"));
    bool modifie = false;
    // Set after the construction and the other changes, so the flag can only come from Clear.
    doc.OnModified = [&](TObject*, bool value) { modifie = value; };
    doc.Clear();
    EXPECT_TRUE(modifie);
    // The closing element goes as well, so the list is really empty, yet the page count below is
    // still 1.
    EXPECT_EQ(doc.Count(), 0);
    EXPECT_EQ(doc.LstControl().Count(), 0);
    EXPECT_EQ(doc.LstQuestReprise().Count(), 0);
    EXPECT_EQ(doc.GetPageCount(), 1);
    EXPECT_EQ(doc.ListPage().Count(), 0);
    EXPECT_EQ(doc.Version(), 2.38);
    EXPECT_EQ(doc.VersionMineur(), 119u);
}

} // namespace
