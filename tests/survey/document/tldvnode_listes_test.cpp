/*
 * Checks that the lists a document keeps beside its elements stay in step with them: quotas and
 * their cells, rotation bounds, the resume list, target items and the log. For the list tests,
 * Construit lays out the elements first, then Remplit stores question numbers that name them. An
 * edit through Insert, Delete or Clear follows, and small readers flatten the lists so they can be
 * compared with plain vectors. The target tests put a counting item in the document's target list
 * and look at which notices get through to it.
 */
#include "documentessai.h"
#include "survey/document/tdvcibleinconnu.h"
#include "survey/document/tdvcibles.h"
#include "survey/document/trd_tracinglist.h"

#include <gtest/gtest.h>

namespace {

using enum TTMajQuestionnaire;

// Counts what reaches a target item.
class TCibleCompteur : public TDVCibleItem
{
public:
    DECLARE_CLASS_NAME(TCibleCompteur, TDVCibleItem)
    using TDVCibleItem::TDVCibleItem;
    // Keeps the original kind of each notice in order of arrival, so a test can check both how
    // many came and what they were.
    void Actualise(const TInfoObjetDV& IODV) override { Genres.push_back(IODV.TypeModifOriginal()); }
    // Counted apart from the notices, because a load is expected to arrive here and not through
    // Actualise.
    void UpdateAfterLoad() override { ++Chargements; }
    std::vector<TTMajQuestionnaire> Genres;
    int Chargements = 0;
};

class ListesDocument : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterElementsEssai();
        RegisterCible<TCibleCompteur>();
    }

    // One quota on the given questions with one cell naming each of them,
    // one rotation block between the first and the last, and the same
    // numbers in the resume list, which the walk already renumbers.
    void Remplit(std::initializer_list<qint32> questions)
    {
        auto groupe = New<TGroupeQuota>();
        auto combinaison = New<TCombinaison>();
        for (qint32 q : questions) {
            groupe->LesQuestions().Add(q);
            auto couple = New<TLesCouples>();
            couple->Question = q;
            couple->Reponse = 1;
            combinaison->Add(std::move(couple));
            doc.LstQuestReprise().Add()->NoQuest = q;
        }
        // The group and the combination are filled while the local pointers still own them; once
        // moved into their lists they must not be used again.
        groupe->LesCombinaisons().Add(std::move(combinaison));
        doc.ListeQuota().Add(std::move(groupe));
        auto rotations = New<TGroupeRotation>();
        auto bloc = New<TRotation>();
        // The first and last values are read without a check, so the list must not be empty. For
        // {2, 3, 5} the block runs from 2 to 5.
        bloc->Question_Debut = *questions.begin();
        bloc->Question_Fin = *(questions.end() - 1);
        rotations->Add(std::move(bloc));
        doc.ListeRotation().Add(std::move(rotations));
    }

    // Reads quota 0 without checking that there is one, so Remplit must have run first. Couples
    // and Bornes rest on the same condition.
    std::vector<qint32> Quotas() const
    {
        std::vector<qint32> v;
        for (qint32 q : doc.ListeQuota().Items(0)->LesQuestions())
            v.push_back(q);
        return v;
    }
    std::vector<qint32> Couples() const
    {
        std::vector<qint32> v;
        const TCombinaison* c = doc.ListeQuota().Items(0)->LesCombinaisons().Items(0);
        for (int i = 0; i < c->Count(); ++i)
            v.push_back(c->Items(i)->Question);
        return v;
    }
    std::vector<qint32> Reprise()
    {
        std::vector<qint32> v;
        for (int i = 0; i < doc.LstQuestReprise().Count(); ++i)
            v.push_back(doc.LstQuestReprise().Items(i)->NoQuest);
        return v;
    }
    std::pair<qint32, qint32> Bornes() const
    {
        const TRotation* r = doc.ListeRotation().Items(0)->Items(0);
        return {r->Question_Debut, r->Question_Fin};
    }

    TLDVNode doc;
};

} // namespace

TEST_F(ListesDocument, EditsRenumberQuotasCouplesAndRotationBoundsLikeTheQuestions)
{
    //                - 1 2 3 4 5   (question numbers)
    Construit(doc, "O Q Q Q Q Q");
    Remplit({2, 3, 5});

    doc.Delete(1); // question 1 goes: every number above it moves down
    // The stored 2, 3 and 5 all lie above the deleted question 1, so each drops by one, and the
    // bounds go from 2 and 5 to 1 and 4.
    EXPECT_EQ(Quotas(), (std::vector<qint32>{1, 2, 4}));
    EXPECT_EQ(Couples(), Quotas());
    EXPECT_EQ(Reprise(), Quotas());
    EXPECT_EQ(Bornes(), std::make_pair(1, 4));

    doc.Insert(2, CreeMot(doc, QStringLiteral("Q")), 0); // a new question 2
    // The new element takes number 2, so 1 stays while 2 becomes 3 and 4 becomes 5. The lower
    // bound lies before the insertion and holds.
    EXPECT_EQ(Quotas(), (std::vector<qint32>{1, 3, 5}));
    EXPECT_EQ(Couples(), Quotas());
    EXPECT_EQ(Reprise(), Quotas());
    EXPECT_EQ(Bornes(), std::make_pair(1, 5));

    // Answers never move.
    EXPECT_EQ(doc.ListeQuota().Items(0)->LesCombinaisons().Items(0)->Items(2)->Reponse, 1);
}

TEST_F(ListesDocument, ClearEmptiesTheListsAndFreesTargetsAndLog)
{
    Construit(doc, "Q Q");
    Remplit({1, 2});
    // Called only for its effect: the target list does not exist until it is asked for, and Clear
    // needs one to free.
    doc.Cibles();
    doc.TracingObj()->Add();
    ASSERT_TRUE(doc.HasCibles());
    ASSERT_TRUE(doc.HasTracingObj());
    doc.Clear();
    EXPECT_EQ(doc.ListeQuota().Count(), 0);
    EXPECT_EQ(doc.ListeRotation().Count(), 0);
    // Asked through HasCibles because Cibles() would make a new list and hide the result.
    EXPECT_FALSE(doc.HasCibles());
    EXPECT_FALSE(doc.HasTracingObj());
}

TEST_F(ListesDocument, TargetsAreMadeOnRequestAndFollowEveryNoticeButALoad)
{
    Construit(doc, "Q O Q");
    EXPECT_FALSE(doc.HasCibles());
    TDVCibles* cibles = doc.Cibles();
    EXPECT_EQ(doc.Cibles(), cibles);
    EXPECT_EQ(cibles->Owner(), &doc);
    auto item = New<TCibleCompteur>(cibles);
    // The raw pointer is taken before ownership passes to the list, and can be read for as long as
    // the list keeps the item.
    TCibleCompteur* compteur = item.get();
    cibles->Add(std::move(item));

    doc.Insert(1, CreeMot(doc, QStringLiteral("Q")), 0); // a question: reaches the item
    // After the insertion the order is Q Q O Q, so index 2 is the plain element.
    doc.Delete(2);                                       // the plain element: stops at the list
    ASSERT_EQ(compteur->Genres.size(), 1u);
    EXPECT_EQ(compteur->Genres[0], ttmInsert);

    // The load's walk refreshes the items instead.
    doc.MajPereLNode(nullptr, 0, ttmLoad, false, 0);
    EXPECT_EQ(compteur->Genres.size(), 1u);
    EXPECT_EQ(compteur->Chargements, 1);
}

TEST_F(ListesDocument, TargetsGivenToTheDocumentAreCopied)
{
    auto source = New<TDVCibles>(nullptr);
    auto inconnu = New<TDVCibleInconnu>(source.get());
    inconnu->SetTypeInconnu(QStringLiteral("TCibleX"));
    source->Add(std::move(inconnu));

    // The source list stays owned by the test and keeps its own item, which lets the two be
    // compared below.
    doc.SetCibles(source.get());
    ASSERT_EQ(doc.Cibles()->Count(), 1);
    EXPECT_NE(doc.Cibles()->Items(0), source->Items(0));
    EXPECT_EQ(doc.Cibles()->Items(0)->Owner(), doc.Cibles());
    // The cast is unchecked and relies on the copy having the class of the source item. The type
    // name shows that the content came along too.
    EXPECT_EQ(static_cast<TDVCibleInconnu*>(doc.Cibles()->Items(0))->TypeInconnu(),
              QStringLiteral("TCibleX"));
}
