/*
 * Checks the events that make one questionnaire element recalculate when another changes. The
 * fixture lays out a questionnaire over three pages, and the tests link its elements by source and
 * destination. Generation then writes script lines into the start-up list of the source's page,
 * while Actualise keeps the links in step with deletions, changes of type and loading. Events
 * refer to elements by pointer in memory but by absolute index in a record, so a list just read
 * needs the load walk before its links can be used.
 */
#include "classesdocument.h"
#include "platform/tmemorystream.h"
#include "support/golden.h"
#include "support/outilsexternes.h"
#include "survey/document/tdvcalleventcalcul.h"
#include "survey/model/octets.h"
#include "survey/model/tinfoobjetdv.h"
#include "survey/model/tldvpagehtml.h"

namespace {

// The order of the SetUp calls fixes the page, the question number and the absolute index of each
// element. Adding or moving one changes the script lines and the record indexes expected below.
class EvenementsCalcul : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FEssai.Ajoute<TDVTexte>();
        FEssai.Ajoute<TDVTexte>();
        FQ3 = FEssai.Ajoute<TDVQuanti>(QStringLiteral("Prix"));
        FQ4 = FEssai.Ajoute<TDVQuanti>(QStringLiteral("Quantité"));
        // A page break takes an absolute index as well: Q3 is at 2, Q4 at 3, the break at 4, Q7 at
        // 7 and the total at 9. The load test uses 2 and 9 as plain numbers.
        FEssai.Saut();
        FEssai.Ajoute<TDVTexte>();
        FEssai.Ajoute<TDVTexte>();
        FQ7 = FEssai.Ajoute<TDVQuanti>(QStringLiteral("Sous-total"));
        FEssai.Saut();
        FTotal = FEssai.Ajoute<TDVCalcul>(QStringLiteral("Total"));
        // The script names an element by its HTML name where one is set, hence TOTAL beside Q7 in
        // the expected lines.
        FTotal->SetNameHTML(QStringLiteral("TOTAL"));
        FQ9 = FEssai.Ajoute<TDVQuanti>(QStringLiteral("Remise"));
        FEssai.Termine();
        // These checks guard the layout itself, so that a shift in numbering fails here and not as
        // a puzzling difference in the script.
        ASSERT_EQ(FQ3->NoPage(), 1);
        ASSERT_EQ(FQ7->NoPage(), 2);
        ASSERT_EQ(FQ9->NoPage(), 3);
        ASSERT_EQ(FQ7->NoVulQuestion(), 7);
        // One page object for each page of the questionnaire; page n is item n - 1.
        for (int i = 0; i < 3; ++i)
            FPages.Add(std::make_unique<TDVPageHTML>());
    }

    // The list creates and keeps the event, and the pointer returned is only borrowed. Either end
    // may be null, which one test uses for an event that lost its destination.
    TDVCallEventCalculItem* Evenement(TObjetDV* source, TObjetDV* destination)
    {
        TDVCallEventCalculItem* e = FEvenements->Add();
        e->ObjetDVSource = source;
        e->ObjetDVDest = destination;
        return e;
    }

    QStringList Lignes(int page) const
    {
        return FPages.GetItem(page - 1)->ListeInit_CallRecalcul.ToQStringList();
    }

    DocumentEssai FEssai;
    // Members are initialised in the order of declaration, so FEssai must stay above this
    // reference to its document.
    TLDVNode& FDocument = FEssai.FDocument;
    TLDVPageHTML FPages;
    // The events point at elements of FEssai. Being declared after it, the list is destroyed
    // before them.
    std::unique_ptr<TDVCallEventCalcul> FEvenements = New<TDVCallEventCalcul>();
    TObjetDV* FQ3 = nullptr;
    TObjetDV* FQ4 = nullptr;
    TObjetDV* FQ7 = nullptr;
    TObjetDV* FTotal = nullptr;
    TObjetDV* FQ9 = nullptr;
};

} // namespace

TEST_F(EvenementsCalcul, OneLinePerSourceOnTheSourcesPage)
{
    // The two events of Q3 are kept apart on purpose. They must still end in one line, with the
    // destinations in event order: Q7 then TOTAL.
    Evenement(FQ3, FQ7);
    Evenement(FQ9, FQ7);
    Evenement(FQ4, FTotal);
    Evenement(FQ3, FTotal);
    // A line already in the list must stay, ahead of the generated ones.
    FPages.GetItem(0)->ListeInit_CallRecalcul.Add(QStringLiteral("deja();"));
    FEvenements->GenereJavascriptTo(FPages);
    EXPECT_EQ(
        Lignes(1),
        (QStringList{QStringLiteral("deja();"),
                     QStringLiteral("AddEventTo(LaForm.Q3,\"onchange\", function(){ CallRecalcul(LaForm.Q3, "
                                    "\"Q7;TOTAL\")})"),
                     QStringLiteral("AddEventTo(LaForm.Q4,\"onchange\", function(){ CallRecalcul(LaForm.Q4, "
                                    "\"TOTAL\")})")}));
    EXPECT_TRUE(FPages.GetItem(0)->UseCallRecalcul);
    // Page 2 holds Q7, which is only a destination. The flag and the lines go to the page of the
    // source, so this page gets neither.
    EXPECT_FALSE(FPages.GetItem(1)->UseCallRecalcul);
    EXPECT_TRUE(Lignes(2).isEmpty());
    EXPECT_EQ(Lignes(3).size(), 1);
    EXPECT_TRUE(FPages.GetItem(2)->UseCallRecalcul);
    // The text checks stand above this line so that they still run where node is not installed.
    SKIP_SANS_OUTIL("node");
    // The prefix defines LaForm and AddEventTo but not deja, so it is the syntax that is checked
    // here, not a run of the script.
    EXPECT_EQ(ErreurNodeCheck(QStringLiteral("var LaForm = {};\nfunction AddEventTo(o,e,f){}\n") +
                              FPages.GetItem(0)->ListeInit_CallRecalcul.Text()),
              QString());
}

TEST_F(EvenementsCalcul, SourcesOutsideTheGeneratedPagesAddNothing)
{
    // Pages 0 and 4 lie just on either side of the valid range 1 to 3.
    FQ3->SetNoPage(0);
    FQ9->SetNoPage(4);
    Evenement(FQ3, FQ7);
    Evenement(FQ9, FQ7);
    // An event that lost an element before the walk writes no line.
    Evenement(FQ4, nullptr);
    FEvenements->GenereJavascriptTo(FPages);
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        EXPECT_TRUE(Lignes(page).isEmpty());
        EXPECT_FALSE(FPages.GetItem(page - 1)->UseCallRecalcul);
    }
    // Even the event without a destination is still counted: dropping events is left to Actualise.
    EXPECT_EQ(FEvenements->Count(), 3) << "generation does not change the events";
}

TEST_F(EvenementsCalcul, TheWalkDropsEventsWhoseElementWent)
{
    Evenement(FQ3, FQ7);
    Evenement(FQ4, FTotal);
    TInfoObjetDV suppression(&FDocument);
    suppression.SetTypeModifOriginal(TTMajQuestionnaire::ttmDelete);
    // Q7 is the destination of the first event, so losing that end is enough to drop it.
    suppression.SetSenderObjDV(FQ7);
    FEvenements->Actualise(suppression);
    ASSERT_EQ(FEvenements->Count(), 1);
    EXPECT_EQ(FEvenements->Items(0)->ObjetDVSource, FQ4);

    // A change of type of the source keeps the event on the new element.
    const int index = FQ4->AbsoluteIndex();
    auto remplacant = CreateObjetDV<TDVQuali>(&FDocument);
    // The replacement gets the index of the old element before it takes its place, since the event
    // is carried over to the element found there.
    remplacant->SetAbsoluteIndex(index);
    TObjetDV* nouveau = remplacant.get();
    // SetObjetDV hands back the element it replaced. Holding it in ancien keeps it alive while the
    // notice names it as sender and the event still points to it.
    auto ancien = FDocument.SetObjetDV(index, std::move(remplacant));
    TInfoObjetDV changement(&FDocument);
    changement.SetTypeModifOriginal(TTMajQuestionnaire::ttmChangeType);
    changement.SetSenderObjDV(ancien.get());
    FEvenements->Actualise(changement);
    ASSERT_EQ(FEvenements->Count(), 1);
    EXPECT_EQ(FEvenements->Items(0)->ObjetDVSource, nouveau);
    EXPECT_EQ(FEvenements->Items(0)->ObjetDVDest, FTotal);

    // Other kinds of change leave the events alone.
    TInfoObjetDV insertion(&FDocument);
    insertion.SetTypeModifOriginal(TTMajQuestionnaire::ttmInsert);
    // The sender is the destination of the remaining event, so an insertion wrongly treated as a
    // deletion would show.
    insertion.SetSenderObjDV(FTotal);
    FEvenements->Actualise(insertion);
    EXPECT_EQ(FEvenements->Count(), 1);
}

TEST_F(EvenementsCalcul, RecordsAndTheLoadWalk)
{
    Evenement(FQ3, FTotal);
    // The outer block holds the count, then for each event an Int32 zero and a block of two
    // indexes. For one event that is 4 + 4 + 4 + 8 = 20 bytes, 28 with the leading zero and the
    // length.
    const QByteArray attendu = Octets()
                                   .i32(0)
                                   .bloc(Octets().i32(1).i32(0).bloc(
                                       Octets().i32(FQ3->AbsoluteIndex()).i32(FTotal->AbsoluteIndex())))
                                   .d;
    TMemoryStream flux;
    FEvenements->SaveToStream(flux);
    EXPECT_TRUE(BytesEqual(attendu, flux.Data()));

    // The second event lacks its destination index.
    const QByteArray lu = Octets()
                              .i32(0)
                              .bloc(Octets()
                                        .i32(3)
                                        .i32(0)
                                        .bloc(Octets().i32(2).i32(9))
                                        .i32(0)
                                        .bloc(Octets().i32(1))
                                        .i32(0)
                                        .bloc(Octets().i32(2).i32(99)))
                              .d;
    auto relus = New<TDVCallEventCalcul>();
    TMemoryStream lecture(lu);
    relus->LoadFromStream(lecture);
    // Reading keeps all three events and does not judge their indexes; the walk below drops the
    // two that cannot be resolved.
    ASSERT_EQ(relus->Count(), 3);
    TInfoObjetDV chargement(&FDocument);
    chargement.SetTypeModifOriginal(TTMajQuestionnaire::ttmLoad);
    relus->Actualise(chargement);
    ASSERT_EQ(relus->Count(), 1);
    EXPECT_EQ(relus->Items(0)->ObjetDVSource, FQ3);
    EXPECT_EQ(relus->Items(0)->ObjetDVDest, FTotal);
}

TEST_F(EvenementsCalcul, SearchesAndCopies)
{
    Evenement(FQ3, FTotal);
    Evenement(FQ4, FQ7);
    Evenement(FQ9, FTotal);
    EXPECT_EQ(FEvenements->GetListWithDest(nullptr), nullptr);
    // The list returned belongs to FEvenements and is filled again by the next search. Here it
    // shrinks from 2 events to 1 under the same pointer, so a caller that needs both results must
    // copy the first.
    const QList<TDVCallEventCalculItem*>* trouves = FEvenements->GetListWithDest(FTotal);
    ASSERT_EQ(trouves->size(), 2);
    EXPECT_EQ(trouves->at(1)->ObjetDVSource, FQ9);
    EXPECT_EQ(FEvenements->GetListWithDest(FQ7), trouves) << "the same list, refilled";
    EXPECT_EQ(trouves->size(), 1);

    auto copie = New<TDVCallEventCalcul>();
    copie->Assign(*FEvenements);
    ASSERT_EQ(copie->Count(), 3);
    // The copy has events of its own that point to the same elements. Deleting from it therefore
    // leaves the source at 3.
    EXPECT_NE(copie->Items(0), FEvenements->Items(0));
    EXPECT_EQ(copie->Items(0)->ObjetDVDest, FTotal);
    copie->DeleteAllDest(FTotal);
    EXPECT_EQ(copie->Count(), 1);
    EXPECT_EQ(FEvenements->Count(), 3);
}
