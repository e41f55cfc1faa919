/*
 * Pins the saved byte layout and the update rules of survey links, which are grouped in one list
 * per page. Byte tests build the expected stream by hand, compare it with what SaveToStream writes
 * and load it back; others check searches and the formula texts a link writes and parses. The
 * LiensPage tests use a real document, because a link belongs to the page of its source question
 * and moving questions must regroup the links. Links filled with bare indexes are resolved to
 * nodes by MajObjetsFromObjLDV, which therefore runs before their objects are checked.
 */
#include "classesdocument.h"
#include "platform/tmemorystream.h"
#include "support/golden.h"
#include "survey/document/majpagesliaisons.h"
#include "survey/document/tlistpageliaison.h"
#include "survey/model/octets.h"

namespace {

QByteArray Enregistre(TListPageLiaison& liste)
{
    TMemoryStream flux;
    liste.SaveToStream(flux);
    return flux.Data();
}

void Relit(TListPageLiaison& liste, const QByteArray& octets)
{
    TMemoryStream flux(octets);
    liste.LoadFromStream(flux);
}

// Fills a link from bare indexes, with no document behind it. A non-zero reponse is a coded
// answer; callers that compare with a value pass 0 and set SrceRepTxt afterwards. dest is a
// question number when question is true and an element's absolute index when it is false.
TLiaisonQuestItem* Lien(TLLiaisonQuest& page, qint32 source, qint32 noPage, qint32 reponse,
                        TTypeLiaison action, qint32 dest, bool question = true)
{
    TLiaisonQuestItem* lien = page.Add();
    lien->SetIndexSrce(source);
    lien->SetNoPage(noPage);
    lien->SrceRepInt = reponse;
    lien->SetLiaison(action);
    lien->SetIndexDest(dest);
    lien->SetIsQuestDest(question);
    return lien;
}

// Links and their pages, on a document of three pages: questions 1 to 5
// (5 a choice) on page 1, 6 and 7 on page 2, 8 to 12 on page 3.
class LiensPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Counting from 1 makes FQ[i] question i and leaves FQ[0] null. The assertions below
        // confirm the numbers and pages once Termine has run; if one fails, the test body is not
        // run.
        for (int i = 1; i <= 12; ++i) {
            if (i == 5)
                FQ[i] = FEssai.AjouteQuali(QStringLiteral("Q5"), {QStringLiteral("a"), QStringLiteral("b")});
            else
                FQ[i] = FEssai.Ajoute<TDVTexte>(QStringLiteral("Q%1").arg(i));
            if (i == 5 || i == 7)
                FEssai.Saut();
        }
        FEssai.Termine();
        ASSERT_EQ(FQ[12]->NoVulQuestion(), 12);
        ASSERT_EQ(FQ[6]->NoPage(), 2);
        ASSERT_EQ(FQ[8]->NoPage(), 3);
    }

    // Binds the link to the nodes themselves, unlike Lien, so the page can be taken from the
    // source after a move. No page number is passed in: the update calls decide where the link
    // goes.
    TLiaisonQuestItem* LienSur(TLLiaisonQuest& page, int source, TTypeLiaison action, int dest)
    {
        TLiaisonQuestItem* lien = page.Add();
        lien->SetObjDVSource(FQ[source]);
        lien->SetObjDVDest(FQ[dest]);
        lien->SrceRepInt = 1;
        lien->SetLiaison(action);
        return lien;
    }

    DocumentEssai FEssai;
    // Must stay declared after FEssai: members are initialised in declaration order, and this
    // reference binds to a member of it.
    TLDVNode& FDocument = FEssai.FDocument;
    TObjetDV* FQ[13] = {};
};

} // namespace

TEST(TListPageLiaison, EmptyListBytes)
{
    TListPageLiaison liste;
    // A block length of 4, then a count of zero. The length covers the count but not itself.
    EXPECT_TRUE(BytesEqual(Hex("04000000 00000000"), Enregistre(liste)));
    liste.Add();
    // Loading replaces the content: the page list just added is gone afterwards.
    Relit(liste, Hex("04000000 00000000"));
    EXPECT_EQ(liste.Count(), 0);
}

TEST(TListPageLiaison, TwoPageListsRoundTrip)
{
    TListPageLiaison liste;
    TLLiaisonQuest* page1 = liste.Add();
    page1->Nopage = 1;
    Lien(*page1, 5, 1, 2, TTypeLiaison::tlCacher, 7);
    TLLiaisonQuest* page2 = liste.Add();
    page2->Nopage = 2;
    TLiaisonQuestItem* valeur = Lien(*page2, 6, 2, 0, TTypeLiaison::tlObligatoire, 14, false);
    valeur->SrceRepTxt = QStringLiteral("oui");
    valeur->SetTypeOperation(TTypeOperateur::toDifferent);

    // Field order of a link: coded answer, answer text, source, destination, action, page,
    // comparison. In lien1 that gives answer 2, no text, 5 to 7, action 4, page 1, comparison 0.
    const Octets lien1 = Octets().i32(2).ansi(QString()).i32(5).i32(7).i32(4).i32(1).i32(0);
    const Octets lien2 = Octets().i32(0).ansi(QStringLiteral("oui")).i32(6).i32(14).i32(2).i32(2).i32(5);
    // The destination kind is not among the fields above; it goes to a second part, in a block of
    // its own for each link, after a version number.
    const Octets partie2Lien = Octets().bloc(Octets().i32(1).b(true));
    const Octets partie2Valeur = Octets().bloc(Octets().i32(1).b(false));
    // The outer block holds the number of lists, then one block per page ending with its page
    // number, then the second part, which repeats the number of lists and gives a block for each.
    // Nothing in the second part names a link, so both parts must keep the same order.
    const QByteArray attendu = Octets()
                                   .bloc(Octets()
                                             .i32(2)
                                             .bloc(Octets().i32(1).brut(lien1.d).i32(1))
                                             .bloc(Octets().i32(1).brut(lien2.d).i32(2))
                                             .i32(2)
                                             .bloc(Octets().i32(1).i32(1).brut(partie2Lien.d))
                                             .bloc(Octets().i32(1).i32(1).brut(partie2Valeur.d)))
                                   .d;
    EXPECT_TRUE(BytesEqual(attendu, Enregistre(liste)));

    TListPageLiaison relue;
    Relit(relue, attendu);
    ASSERT_EQ(relue.Count(), 2);
    EXPECT_EQ(relue.Items(1)->Nopage, 2);
    EXPECT_EQ(relue.Items(0)->VersionLu(), 1);
    TLiaisonQuestItem* l1 = relue.Items(0)->Items(0);
    TLiaisonQuestItem* l2 = relue.Items(1)->Items(0);
    EXPECT_TRUE(l1->IsQuestDest());
    EXPECT_FALSE(l2->IsQuestDest());
    EXPECT_EQ(l2->VersionLu(), 1);
    EXPECT_EQ(l2->TypeOperation(), TTypeOperateur::toDifferent);
    EXPECT_TRUE(l1->IsEqual(*page1->Items(0)));
    EXPECT_TRUE(BytesEqual(attendu, Enregistre(relue)));

    // Without part 2 the links keep their default destination kind.
    TListPageLiaison ancienne;
    // lien2 was saved above as leading to an element, but these bytes stop before the second part,
    // so the link comes back with a question as destination and a version of 0.
    Relit(ancienne, Octets().bloc(Octets().i32(1).bloc(Octets().i32(1).brut(lien2.d).i32(2))).d);
    ASSERT_EQ(ancienne.Count(), 1);
    EXPECT_TRUE(ancienne.Items(0)->Items(0)->IsQuestDest());
    EXPECT_EQ(ancienne.Items(0)->Items(0)->VersionLu(), 0);
    // A part-2 length beyond the bytes left is the stream's read error.
    EXPECT_THROW(
        Relit(ancienne, Octets().bloc(Octets().i32(1).bloc(Octets().i32(0).i32(1)).i32(1).i32(50)).d),
        EReadError);
}

TEST(TLLiaisonQuest, SearchesByCriteria)
{
    TListPageLiaison liste;
    TLLiaisonQuest* page = liste.Add();
    Lien(*page, 5, 1, 2, TTypeLiaison::tlCacher, 7);
    Lien(*page, 5, 1, 3, TTypeLiaison::tlMontrer, 8);
    Lien(*page, 6, 1, 0, TTypeLiaison::tlObligatoire, 12, false)->SrceRepTxt = QStringLiteral("Oui");
    Lien(*page, 6, 1, 0, TTypeLiaison::tlAutoriser, 8)->SetTypeOperation(TTypeOperateur::toSuperieur);
    // One search and the positions it must return, in page order. Source 0, an empty variant,
    // destination -1 and empty sets each leave their criterion out; tdAll accepts both kinds of
    // destination, while tdNone finds nothing even with the rest open.
    struct Cas
    {
        const char* nom;
        qint32 source;
        TVariant reponse;
        TTypeOperateurs operations;
        qint32 dest;
        TTypeDestinaire genre;
        TTypeLiaisons actions;
        QList<int> attendus;
    };
    using enum TTypeLiaison;
    // An integer answer is compared with SrceRepInt and a string with SrceRepTxt, ignoring case:
    // "oui" finds the "Oui" at position 2. Criteria add up: that same link leads to 12, yet asking
    // for 12 as a question finds nothing, since its destination is an element.
    const Cas cas[] = {
        {"all", 0, TVariant(), {}, -1, TTypeDestinaire::tdAll, {}, {0, 1, 2, 3}},
        {"none", 0, TVariant(), {}, -1, TTypeDestinaire::tdNone, {}, {}},
        {"hide and show", 0, TVariant(), {}, -1, TTypeDestinaire::tdAll, {tlCacher, tlMontrer}, {0, 1}},
        {"source 6", 6, TVariant(), {}, -1, TTypeDestinaire::tdAll, {}, {2, 3}},
        {"answer 3", 0, TVariant::FromInt(3), {}, -1, TTypeDestinaire::tdAll, {}, {1}},
        {"value oui",
         0,
         TVariant::FromString(QStringLiteral("oui")),
         {},
         -1,
         TTypeDestinaire::tdAll,
         {},
         {2}},
        {"comparison", 0, TVariant(), {TTypeOperateur::toSuperieur}, -1, TTypeDestinaire::tdAll, {}, {3}},
        {"destination 8", 0, TVariant(), {}, 8, TTypeDestinaire::tdAll, {}, {1, 3}},
        {"destination elements", 0, TVariant(), {}, -1, TTypeDestinaire::tdNoQuestion, {}, {2}},
        {"destination 12 question", 0, TVariant(), {}, 12, TTypeDestinaire::tdQuestion, {}, {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const QList<TLiaisonQuestItem*>& trouves =
            page->GetItemsCriteria(c.source, c.reponse, c.operations, c.dest, c.genre, c.actions);
        QList<int> positions;
        for (TLiaisonQuestItem* lien : trouves)
            positions.append(page->IndexOf(lien));
        EXPECT_EQ(positions, c.attendus);
    }
    // Compared by address: a link reaches the criteria object of the whole list, not a copy of it.
    EXPECT_EQ(page->Items(0)->Critere(), &liste.Critere());
    EXPECT_FALSE(liste.GetIsPageObligatoire(3));
    EXPECT_TRUE(liste.GetIsPageObligatoire(0));
    EXPECT_TRUE(liste.IsQuestObligatoire());
}

TEST(TLiaisonQuestItem, TextsOfALink)
{
    TLLiaisonQuest page;
    TLiaisonQuestItem* reponse = Lien(page, 5, 2, 2, TTypeLiaison::tlCacher, 7);
    // A coded answer is written R2 and a text answer in quotes after its comparison sign. The
    // destination takes a Q only when it is a question, so the second link below ends in a bare
    // 14. Both texts come from the indexes alone, as this page has no document.
    EXPECT_EQ(reponse->TextFormule(), QStringLiteral("Q5=R2;HIDDEN=Q7"));
    EXPECT_EQ(reponse->Text(), QStringLiteral("Page 2 - Q5=R2 Alors Cacher Q7"));
    TLiaisonQuestItem* valeur = Lien(page, 6, 1, 0, TTypeLiaison::tlNoReponse, 14, false);
    valeur->SrceRepTxt = QStringLiteral("10");
    valeur->SetTypeOperation(TTypeOperateur::toInferieurEgal);
    EXPECT_EQ(valeur->TextFormule(), QStringLiteral("Q6<=\"10\";DESACTIVE=14"));
    EXPECT_EQ(valeur->Text(), QStringLiteral("Page 1 - Q6<=\"10\" Alors interdire la réponse élément 14"));
}

TEST_F(LiensPage, FormulaTextsReadBack)
{
    TLLiaisonQuest page;
    TLiaisonQuestItem* lien = page.Add();
    // Case does not matter and the value may come without quotes. Question 30 does not exist in
    // this document of 12, yet the formula is accepted and its number kept.
    EXPECT_TRUE(lien->Assign(QStringLiteral("q12>=10;show=q30"), &FDocument));
    EXPECT_EQ(lien->ObjDVSource(), FQ[12]);
    EXPECT_EQ(lien->IndexSrce(), 12);
    EXPECT_EQ(lien->TypeOperation(), TTypeOperateur::toSuperieurEgal);
    EXPECT_EQ(lien->SrceRepTxt, QStringLiteral("10"));
    EXPECT_EQ(lien->SrceRepInt, 0);
    EXPECT_EQ(lien->Liaison(), TTypeLiaison::tlMontrer);
    EXPECT_TRUE(lien->IsQuestDest());
    EXPECT_EQ(lien->IndexDest(), 30);

    TLiaisonQuestItem* autre = page.Add();
    // The answer part is unreadable, so the result is false, but the destination part is still
    // applied. A caller can't take false to mean that the link is unchanged.
    EXPECT_FALSE(autre->Assign(QStringLiteral("Q3=Rx;HIDDEN=Q4"), &FDocument));
    EXPECT_EQ(autre->Liaison(), TTypeLiaison::tlCacher);
    EXPECT_EQ(autre->ObjDVDest(), FQ[4]);
    EXPECT_FALSE(autre->Assign(QString(), &FDocument));
    EXPECT_FALSE(autre->Assign(QStringLiteral("X5=R1;Q99=R1;Q5;Q5=;Q5R1"), &FDocument));

    // A link read back from its own formula is the same link.
    for (const char* formule : {"Q5=R2;HIDDEN=Q7", "Q6<>\"non\";COMPULSORY=Q8", "Q7>\"3\";ACTIVE=11"}) {
        SCOPED_TRACE(formule);
        TLiaisonQuestItem* lu = page.Add();
        ASSERT_TRUE(lu->Assign(QString::fromUtf8(formule), &FDocument));
        EXPECT_EQ(lu->TextFormule(), QString::fromUtf8(formule));
        // Parsing the text written by the first link must lose nothing. Kind and destination node
        // are checked apart from IsEqual.
        TLiaisonQuestItem* relu = page.Add();
        ASSERT_TRUE(relu->Assign(lu->TextFormule(), &FDocument));
        EXPECT_TRUE(relu->IsEqual(*lu));
        EXPECT_EQ(relu->IsQuestDest(), lu->IsQuestDest());
        EXPECT_EQ(relu->ObjDVDest(), lu->ObjDVDest());
    }
    // The last link added comes from "ACTIVE=11": without a Q, the number is looked up through
    // GetObjetDV.
    EXPECT_EQ(page.Items(page.Count() - 1)->ObjDVDest(), FDocument.GetObjetDV(11));
}

TEST_F(LiensPage, LinksWhoseSourcesLeftTheirPageAreSplit)
{
    TListPageLiaison liste(&FDocument);
    TLLiaisonQuest* page = liste.Add();
    page->Nopage = 1;
    LienSur(*page, 2, TTypeLiaison::tlCacher, 3);
    // The only misplaced link: question 6 is on page 2, while the sources 2 and 4 really are on
    // page 1.
    LienSur(*page, 6, TTypeLiaison::tlMontrer, 7);
    LienSur(*page, 4, TTypeLiaison::tlMontrer, 1);
    liste.MajLiaisonFromObjets();
    EXPECT_TRUE(liste.Modified());
    ASSERT_EQ(liste.Count(), 2);
    EXPECT_EQ(liste.Items(0)->Nopage, 1);
    EXPECT_EQ(liste.Items(0)->Count(), 2);
    EXPECT_EQ(liste.Items(1)->Nopage, 2);
    EXPECT_EQ(liste.Items(1)->Items(0)->ObjDVSource(), FQ[6]);
    EXPECT_EQ(liste.Items(1)->Items(0)->ObjDVDest(), FQ[7]);

    // Modified() speaks of the latest update only. Every link is now on its source's page, so a
    // second run changes nothing and resets it to false.
    liste.MajLiaisonFromObjets();
    EXPECT_FALSE(liste.Modified());
    EXPECT_EQ(liste.Count(), 2);
}

TEST_F(LiensPage, LinksFollowTheirSourceToAnotherPage)
{
    TListPageLiaison liste(&FDocument);
    TLLiaisonQuest* page1 = liste.Add();
    page1->Nopage = 1;
    LienSur(*page1, 2, TTypeLiaison::tlCacher, 3);
    TLLiaisonQuest* page2 = liste.Add();
    page2->Nopage = 2;
    LienSur(*page2, 6, TTypeLiaison::tlMontrer, 7);
    LienSur(*page2, 7, TTypeLiaison::tlMontrer, 7);

    // Question 6 goes after question 9, onto page 3.
    FDocument.MoveNode(FQ[6]->AbsoluteIndex(), FQ[9]->AbsoluteIndex());
    ASSERT_EQ(FQ[6]->NoPage(), 3);
    MajPagesLiaisons(liste);
    ASSERT_EQ(liste.Count(), 3);
    EXPECT_EQ(liste.Items(0)->Nopage, 1);
    EXPECT_EQ(liste.Items(1)->Nopage, 2);
    EXPECT_EQ(liste.Items(2)->Nopage, 3);
    ASSERT_EQ(liste.Items(2)->Count(), 1);
    EXPECT_EQ(liste.Items(2)->Items(0)->ObjDVSource(), FQ[6]);
    // This link was second on page 2 and becomes first once the one from question 6 has left.
    EXPECT_EQ(liste.Items(1)->Items(0)->ObjDVSource(), FQ[7]);

    // A whole group moving onto a page that has one joins it.
    FDocument.MoveNode(FQ[7]->AbsoluteIndex(), FQ[10]->AbsoluteIndex());
    ASSERT_EQ(FQ[7]->NoPage(), 3);
    MajPagesLiaisons(liste);
    // Page 2 has no link left, so its list is dropped and the count falls from 3 to 2.
    ASSERT_EQ(liste.Count(), 2);
    EXPECT_EQ(liste.Items(1)->Nopage, 3);
    EXPECT_EQ(liste.Items(1)->Count(), 2);
}

TEST_F(LiensPage, IndexesAndElementsFoundAgain)
{
    TListPageLiaison liste(&FDocument);
    TLLiaisonQuest* page = liste.Add();
    page->Nopage = 2;
    Lien(*page, 6, 2, 1, TTypeLiaison::tlCacher, 7);
    // An element is designated by its absolute index, so question 3 is reached here as a node and
    // not by its number.
    Lien(*page, 6, 2, 2, TTypeLiaison::tlCacher, FQ[3]->AbsoluteIndex(), false);
    Lien(*page, 7, 2, 1, TTypeLiaison::tlMontrer, 6);
    liste.MajObjetsFromObjLDV();
    EXPECT_EQ(page->Items(0)->ObjDVSource(), FQ[6]);
    EXPECT_EQ(page->Items(0)->ObjDVDest(), FQ[7]);
    EXPECT_EQ(page->Items(1)->ObjDVDest(), FQ[3]);
    // The result is the position of the page list, here 0; within that page the link stands at
    // position 1.
    EXPECT_EQ(liste.IndexOfDest(FQ[3]), 0);

    liste.Analyse();
    // Links are grouped by source: question 6 has two destinations and question 7 has one, hence
    // two groups for three links.
    ASSERT_EQ(liste.TSLSrceDest.Count(), 2);
    EXPECT_EQ(liste.TSLSrceDest.Items(0)->IndexSrce, 6);
    EXPECT_EQ(liste.TSLSrceDest.Items(0)->Count(), 2);
    EXPECT_EQ(liste.TSLSrceDest.Items(0)->IndexOfIndexDest(FQ[3]->AbsoluteIndex()), 1);
    // The groups are rebuilt, not added to, and their keys are now absolute indexes instead of
    // question numbers. Without a document no index can be found, and the next call leaves the
    // groups empty.
    liste.AnalyseWithAbsoluteIndex(&FDocument);
    ASSERT_EQ(liste.TSLSrceDest.Count(), 2);
    EXPECT_EQ(liste.TSLSrceDest.Items(1)->IndexSrce, FQ[7]->AbsoluteIndex());
    liste.AnalyseWithAbsoluteIndex(nullptr);
    EXPECT_EQ(liste.TSLSrceDest.Count(), 0);

    // A source question not on the link's page is not found.
    Lien(*page, 2, 2, 1, TTypeLiaison::tlCacher, 7);
    liste.MajObjetsFromObjLDV();
    EXPECT_EQ(page->Items(3)->ObjDVSource(), nullptr);
}
