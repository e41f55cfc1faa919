// The document options in the refresh walk: links and display conditions
// that name a deleted element go, stored references come back after a load,
// and the options follow the shifts of an insertion.
#include "classesdocument.h"
#include "platform/tmemorystream.h"
#include "support/golden.h"
#include "survey/document/tlaffconditem.h"
#include "survey/document/tlistpageliaison.h"
#include "survey/document/toptiondoc.h"
#include "survey/model/octets.h"
#include "survey/model/tinfoobjetdv.h"

namespace {

// Builds a small document with six elements and keeps pointers to the last five, so the tests can
// name a link or condition by its elements while their positions move. Links and conditions are
// added straight to the document's options, then the document is changed and the remaining pairs
// are compared.
class OptionsDansLeParcours : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The first element is not kept; it makes the named ones start at the second place, so FQ3
        // is question 3.
        FEssai.Ajoute<TDVTexte>();
        FQ2 = FEssai.Ajoute<TDVTexte>(QStringLiteral("Nom"));
        FQ3 = FEssai.AjouteQuali(QStringLiteral("Sexe"), {QStringLiteral("H"), QStringLiteral("F")});
        FQ4 = FEssai.Ajoute<TDVTexte>(QStringLiteral("Ville"));
        FQ5 = FEssai.Ajoute<TDVQuanti>(QStringLiteral("Age"));
        FQ6 = FEssai.Ajoute<TDVTexte>(QStringLiteral("Prénom"));
        FEssai.Termine();
    }

    TOptionDoc& Options() { return FDocument.OptionDoc(); }

    // Puts the links on one page: the first call creates it and later calls reuse it, so links
    // come back in the order they were added.
    void Lien(TObjetDV* source, TObjetDV* cible)
    {
        TListPageLiaison& liaisons = Options().ListPageLiaison();
        TLLiaisonQuest* page = liaisons.Count() ? liaisons.Items(0) : liaisons.Add();
        TLiaisonQuestItem* lien = page->Add();
        lien->SetObjDVSource(source);
        lien->SetObjDVDest(cible);
        lien->SrceRepInt = 1;
    }

    // The condition is created with the list it will belong to, filled, and then handed over; the
    // list owns it after the move.
    void Condition(TObjetDV* source, TObjetDV* cible)
    {
        auto condition = std::make_unique<TAffCondItem>(&Options().LstAffCond());
        condition->SetObjIndexSrce(source);
        condition->SetObjIndexDest(cible);
        Options().LstAffCond().Add(std::move(condition));
    }

    // Flattens the pages into source and destination pairs, page by page. Comparing with an
    // expected list therefore checks the order of the remaining links as well as their number.
    std::vector<std::pair<TObjetDV*, TObjetDV*>> Liens()
    {
        std::vector<std::pair<TObjetDV*, TObjetDV*>> liens;
        TListPageLiaison& liaisons = Options().ListPageLiaison();
        for (int p = 0; p < liaisons.Count(); ++p)
            for (int i = 0; i < liaisons.Items(p)->Count(); ++i)
                liens.emplace_back(liaisons.Items(p)->Items(i)->ObjDVSource(),
                                   liaisons.Items(p)->Items(i)->ObjDVDest());
        return liens;
    }

    std::vector<std::pair<TObjetDV*, TObjetDV*>> Conditions()
    {
        std::vector<std::pair<TObjetDV*, TObjetDV*>> conditions;
        for (int i = 0; i < Options().LstAffCond().Count(); ++i)
            conditions.emplace_back(Options().LstAffCond().Items(i)->ObjIndexSrce(),
                                    Options().LstAffCond().Items(i)->ObjIndexDest());
        return conditions;
    }

    using Paires = std::vector<std::pair<TObjetDV*, TObjetDV*>>;

    // Must stay declared before FDocument, which is a reference to a member of it; members are
    // initialised in declaration order.
    DocumentEssai FEssai;
    TLDVNode& FDocument = FEssai.FDocument;
    TObjetDV* FQ2 = nullptr;
    TObjetDV* FQ3 = nullptr;
    TObjetDV* FQ4 = nullptr;
    TObjetDV* FQ5 = nullptr;
    TObjetDV* FQ6 = nullptr;
};

// Covers an element named as a source, then as a destination. The links and conditions that do not
// name it must keep their order and their elements.
TEST_F(OptionsDansLeParcours, DeletingAnElementDropsTheLinksAndConditionsThatNameIt)
{
    Lien(FQ3, FQ6);
    Lien(FQ5, FQ6);
    Lien(FQ2, FQ4);
    Condition(FQ3, FQ6);
    Condition(FQ5, FQ4);

    // Q3 is the source of the first link and the first condition, so one of each goes: two links
    // and one condition remain.
    FDocument.Delete(FQ3->AbsoluteIndex());
    EXPECT_EQ(Liens(), (Paires{{FQ5, FQ6}, {FQ2, FQ4}}));
    EXPECT_EQ(Conditions(), (Paires{{FQ5, FQ4}}));

    // As a destination too.
    FDocument.Delete(FQ6->AbsoluteIndex());
    EXPECT_EQ(Liens(), (Paires{{FQ2, FQ4}}));
    EXPECT_EQ(Conditions(), (Paires{{FQ5, FQ4}}));

    // A walk with nothing deleted leaves them, including a link that lost
    // its elements.
    Lien(nullptr, nullptr);
    // The link without elements is kept next to Q2 to Q4, giving two. A null end alone is thus not
    // a reason to drop a link: removal has to come from a deletion.
    FDocument.Maj();
    EXPECT_EQ(Liens().size(), 2u);
}

TEST_F(OptionsDansLeParcours, LoadResolvesConditionsByTheRuleOfTheMinorVersion)
{
    // A condition on question 3 whose stored source index names Age (Q5):
    // before 115 the question number holds, from 115 the stored index.
    const qint32 indexAge = FQ5->AbsoluteIndex();
    // The list as stored: a block with a count of 1, one condition in its own inner block, then a
    // byte and a flag. In the condition, the leading 3 is the source's question number, the next
    // value is the index of the destination, and the final one is the stored source index. The two
    // sources disagree on purpose, so the result shows which one was used.
    const QByteArray record = Octets()
                                  .bloc(Octets()
                                            .i32(1)
                                            .brut(Octets()
                                                      .bloc(Octets()
                                                                .i32(3)
                                                                .i32(FQ6->AbsoluteIndex())
                                                                .i32(1)
                                                                .ansi(QStringLiteral("1"))
                                                                .i32(2)
                                                                .b(true)
                                                                .i32(indexAge))
                                                      .d)
                                            .u8(0)
                                            .b(true))
                                  .d;
    // Neighbouring minor versions on either side of the change of rule: 114 must give Q3, and 115
    // must give Q5.
    const std::pair<quint32, TObjetDV*> cas[] = {{114, FQ3}, {115, FQ5}};
    for (const auto& [mineure, source] : cas) {
        SCOPED_TRACE(mineure);
        // Reading uses up the stream, so each pass needs a new one on the same bytes.
        TMemoryStream flux(record);
        Options().LstAffCond().Clear();
        Options().LstAffCond().LoadFromStream(flux);
        ASSERT_EQ(Options().LstAffCond().Count(), 1);
        // Set after the list is read but before the walk, since the source is resolved during the
        // ttmLoad walk and not while reading the stream.
        FDocument.SetVersionMineur(mineure);
        FDocument.MajPereLNode(nullptr, 0, TTMajQuestionnaire::ttmLoad, false, 0);
        EXPECT_EQ(Conditions(), (Paires{{source, FQ6}}));
    }
}

// The options hold one reference by absolute index and one by question number; both must still
// designate Age after a question is inserted before it.
TEST_F(OptionsDansLeParcours, OptionsFollowAnInsertion)
{
    Options().IdxQuesValidationQuota = FQ5->AbsoluteIndex();
    Options().NoQuestValid = FQ5->NoVulQuestion();
    // Taken before the insertion, because FQ5 reports its new place afterwards.
    const qint32 index = FQ5->AbsoluteIndex();
    const qint32 numero = FQ5->NoVulQuestion();
    // The new element is itself a question placed ahead of Q5, so both the index and the question
    // number grow by one.
    FDocument.Insert(FQ2->AbsoluteIndex(), CreateObjetDV<TDVTexte>(&FDocument, QStringLiteral("Nouvelle")),
                     0);
    EXPECT_EQ(FQ5->AbsoluteIndex(), index + 1);
    EXPECT_EQ(Options().IdxQuesValidationQuota, index + 1);
    EXPECT_EQ(Options().NoQuestValid, numero + 1);
    EXPECT_EQ(Options().NoQuestValid, FQ5->NoVulQuestion());
}

// Reads options through the document's interface instead of the options object, to check that the
// document passes the values on.
TEST_F(OptionsDansLeParcours, OptionLookUpsOfTheDocument)
{
    Options().NbSautDeLigne = 3;
    Options().ModDravenhol = TTypeModUtilisation::tmuApercuWeb;
    Options().UseAideObligatoireHTML = true;
    Options().setAllOptChanges(true);
    const IDocumentDV& document = FDocument;
    EXPECT_EQ(document.NbSautDeLigne(), 3);
    EXPECT_EQ(document.ModDravenhol(), TTypeModUtilisation::tmuApercuWeb);
    EXPECT_TRUE(document.UseAideObligatoireHTML());
    // 8190 is 8192 - 2, that is bits 1 to 12 set and bit 0 clear.
    EXPECT_EQ(document.OptChanges().toInt(), 8190);
    EXPECT_TRUE(Options().IsModApercuHTML());
    Condition(FQ3, FQ6);
    // The look-up takes the absolute index of the element; Q6 is a destination of the condition
    // just added, and Q4 is in none.
    EXPECT_TRUE(document.IsDestinationAffCond(FQ6->AbsoluteIndex()));
    EXPECT_FALSE(document.IsDestinationAffCond(FQ4->AbsoluteIndex()));

    // Clearing the document clears its options.
    FDocument.Clear();
    // The 3 set above is back to 1, and the usage mode and the conditions are reset with it.
    // `document` still refers to the same object, so no new look-up is needed.
    EXPECT_EQ(document.NbSautDeLigne(), 1);
    EXPECT_EQ(document.ModDravenhol(), TTypeModUtilisation::tmuDeploiement);
    EXPECT_EQ(Options().LstAffCond().Count(), 0);
}

} // namespace
