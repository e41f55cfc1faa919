#include "documentessai.h"
#include "platform/exception.h"
#include "support/golden.h"

namespace {

using enum TTMajQuestionnaire;

class Deplacements : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterElementsEssai();
        doc.OnMajElement = [this](TObject*, TObjetDV*, TTMajQuestionnaire kind) { annonces.push_back(kind); };
    }

    // The element of each entry, by its position before the change.
    std::vector<TObjetDV*> Ordre(std::initializer_list<int> positions, const std::vector<TObjetDV*>& avant)
    {
        std::vector<TObjetDV*> ordre;
        for (int p : positions)
            ordre.push_back(avant[static_cast<size_t>(p)]);
        return ordre;
    }

    TLDVNode doc;
    std::vector<TTMajQuestionnaire> annonces;
};

TEST_F(Deplacements, MoveByIndexTakesTheEntries)
{
    //              0 1  2(3 4) 5 6
    Construit(doc, "Q O C2 Q O");
    const std::vector<TObjetDV*> avant = Elements(doc);
    const TGUID id = doc.GetObjetDV(2)->ObjetID();
    annonces.clear();

    // Forward: past the element at Dest, the question with its answers.
    doc.MoveNode(2, 5);
    EXPECT_EQ(Elements(doc), Ordre({0, 1, 5, 2, 3, 4, 6, 7}, avant));
    EXPECT_EQ(doc.GetObjetDV(3)->ObjetID(), id);
    EXPECT_EQ(doc.GetNode(4)->Pere(), 3);
    EXPECT_EQ(annonces, std::vector<TTMajQuestionnaire>{ttmMove});

    // Backward: before the element at Dest.
    doc.MoveNode(6, 0);
    EXPECT_EQ(Elements(doc), Ordre({6, 0, 1, 5, 2, 3, 4, 7}, avant));

    // Answers move among their question's answers, in the list and in the
    // question (by index an answer never reaches the last place).
    TObjetDV* question = doc.GetObjetDV(4);
    doc.MoveNode(5, 6);
    EXPECT_EQ(question->Fils(0), avant[3]);
    doc.MoveNode(6, 5);
    EXPECT_EQ(question->Fils(0), avant[4]);
    EXPECT_EQ(doc.GetObjetDV(5), avant[4]);
    EXPECT_EQ(doc.GetObjetDV(6), avant[3]);

    // Nothing: different parents, the same place, beyond the end.
    const std::vector<TObjetDV*> stable = Elements(doc);
    doc.MoveNode(5, 1);
    doc.MoveNode(2, 2);
    doc.MoveNode(0, doc.Count() - 1);
    EXPECT_EQ(Elements(doc), stable);
}

TEST_F(Deplacements, MoveByIndexWaitsForAPendingCut)
{
    Construit(doc, "Q O Q O");
    doc.CutNode(3);
    const std::vector<TObjetDV*> avant = Elements(doc);
    doc.MoveNode(0, 2);
    EXPECT_EQ(Elements(doc), avant);
}

TEST_F(Deplacements, MoveByElement)
{
    //              0 1 2 3 4  5(6 7 8) 9
    Construit(doc, "Q O P Q T( C3 )T");
    const std::vector<TObjetDV*> avant = Elements(doc);
    // Onto a plain element: just before it.
    EXPECT_TRUE(doc.MoveNode(avant[3], avant[1]));
    EXPECT_EQ(Elements(doc), Ordre({0, 3, 1, 2, 4, 5, 6, 7, 8, 9, 10}, avant));
    // A choice question goes with its answers.
    EXPECT_TRUE(doc.MoveNode(avant[5], avant[0]));
    EXPECT_EQ(Elements(doc), Ordre({5, 6, 7, 8, 0, 3, 1, 2, 4, 9, 10}, avant));
    // Onto a page break: at the end of its page.
    EXPECT_TRUE(doc.MoveNode(avant[5], avant[2]));
    EXPECT_EQ(Elements(doc), Ordre({0, 3, 1, 5, 6, 7, 8, 2, 4, 9, 10}, avant));
    // A page break onto a plain element does not move; nor onto itself.
    EXPECT_FALSE(doc.MoveNode(avant[2], avant[4]));
    EXPECT_FALSE(doc.MoveNode(avant[2], avant[2]));

    // Answers: onto another answer, onto their question.
    TObjetDV* question = avant[5];
    EXPECT_TRUE(doc.MoveNode(avant[6], avant[8]));
    EXPECT_EQ(question->Fils(2), avant[6]);
    EXPECT_EQ(doc.GetObjetDV(6), avant[6]);
    EXPECT_TRUE(doc.MoveNode(avant[6], question));
    EXPECT_EQ(question->Fils(1), avant[6]);
    EXPECT_EQ(doc.GetObjetDV(5), avant[6]);
    // An answer does not leave its question.
    EXPECT_FALSE(doc.MoveNode(avant[6], avant[0]));
    EXPECT_FALSE(doc.MoveNode(avant[0], avant[6]));
}

TEST_F(Deplacements, OnlyAnswerOntoItsQuestionIsABoundsError)
{
    Construit(doc, "Q C1");
    const std::vector<TObjetDV*> avant = Elements(doc);
    EXPECT_THROW(doc.MoveNode(avant[2], avant[1]), EListError);
    EXPECT_EQ(Elements(doc), avant);
}

TEST_F(Deplacements, CutAndPaste)
{
    //              0 1(2 3) 4 5
    Construit(doc, "Q C2 O Q");
    TObjetDV* question = doc.GetObjetDV(1);
    const qint32 unique = question->NumeroUniqueDeQuestion();
    const int nombre = doc.Count();

    doc.CutNode(1);
    EXPECT_TRUE(doc.Couper());
    EXPECT_EQ(doc.Count(), nombre - 3);
    ASSERT_EQ(doc.LCopyNode().size(), 1u);
    // Pasted elsewhere as a copy that keeps the unique number of a cut.
    doc.PasteNode(2);
    TObjetDV* copie = doc.GetObjetDV(2);
    EXPECT_NE(copie, question);
    EXPECT_EQ(copie->ClassName(), QStringLiteral("TDVQuali"));
    EXPECT_EQ(copie->Count(), 2);
    EXPECT_EQ(copie->NumeroUniqueDeQuestion(), unique);
    EXPECT_EQ(doc.GetNode(4)->Pere(), 2);
    EXPECT_FALSE(doc.Couper());
    EXPECT_TRUE(doc.LCopyNode().empty());

    // A copy takes a new number and leaves the source in place.
    doc.CopyNode(0);
    doc.CopyNode(0);
    ASSERT_EQ(doc.LCopyNode().size(), 1u);
    doc.PasteNode(1);
    EXPECT_EQ(doc.Count(), nombre + 1);
    EXPECT_NE(doc.GetObjetDV(1)->NumeroUniqueDeQuestion(), doc.GetObjetDV(0)->NumeroUniqueDeQuestion());
    EXPECT_EQ(doc.LCopyNode().size(), 1u);

    // An element does not go among answers: the paste stops, the copy list
    // stays.
    const std::vector<TObjetDV*> avant = Elements(doc);
    doc.PasteNode(4);
    EXPECT_EQ(Elements(doc), avant);
    EXPECT_EQ(doc.LCopyNode().size(), 1u);

    // An answer goes among answers and nowhere else.
    doc.ClearCopyNode();
    doc.CopyNode(4);
    doc.PasteNode(0);
    EXPECT_EQ(Elements(doc), avant);
    doc.PasteNode(4);
    EXPECT_EQ(doc.GetObjetDV(3)->Count(), 3);
    EXPECT_FALSE(doc.PasteNode(0, CreeElement(doc, QStringLiteral("TDVReponse"))));
    EXPECT_TRUE(doc.PasteNode(4, CreeElement(doc, QStringLiteral("TDVReponse"))));
    EXPECT_EQ(doc.GetObjetDV(3)->Count(), 4);
}

TEST_F(Deplacements, ACutNotPastedIsFreedOnce)
{
    Construit(doc, "Q C2 E O");
    bool libere = false;
    static_cast<TDVEspion*>(doc.GetObjetDV(4))->FLibere = &libere;
    TListInt liste;
    liste.Add(4);
    liste.Add(1);
    liste.Add(4);
    doc.CutNode(liste);
    EXPECT_EQ(doc.LCopyNode().size(), 2u);
    EXPECT_EQ(doc.Count(), 3);
    EXPECT_FALSE(libere);
    // A new copy first ends the pending cut.
    doc.CopyNode(0);
    EXPECT_TRUE(libere);
    EXPECT_FALSE(doc.Couper());
    EXPECT_EQ(doc.LCopyNode().size(), 1u);
}

TEST_F(Deplacements, ACopiedEntryThatIsDeletedLeavesTheCopyList)
{
    Construit(doc, "Q C2 O");
    doc.CopyNode(1);
    doc.CopyNode(2);
    doc.CopyNode(4);
    doc.Delete(1);
    ASSERT_EQ(doc.LCopyNode().size(), 1u);
    EXPECT_EQ(doc.LCopyNode()[0]->LeObjetDV(), doc.GetObjetDV(1));
    doc.PasteNode(0);
    EXPECT_EQ(doc.Count(), 4);
}

TEST_F(Deplacements, ClearingAnswersSendsOneDeletionPerAnswer)
{
    Construit(doc, "C3 E");
    auto* espion = static_cast<TDVEspion*>(doc.GetObjetDV(4));
    espion->FNotices.clear();
    annonces.clear();
    doc.ClearObjetDVChild(doc.GetObjetDV(0));
    EXPECT_EQ(doc.GetObjetDV(0)->Count(), 0);
    EXPECT_EQ(doc.Count(), 3);
    ASSERT_EQ(espion->FNotices.size(), 3u);
    for (const TDVEspion::Notice& notice : espion->FNotices) {
        EXPECT_EQ(notice.TypeModifOriginal, ttmDelete);
        EXPECT_EQ(notice.ModifNbDecAbsoluteIndex, -1);
    }
    EXPECT_EQ(espion->AbsoluteIndex(), 1);
    EXPECT_EQ(annonces.size(), 3u);
}

} // namespace
