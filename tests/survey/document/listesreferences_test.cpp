/*
 * Checks the lists and parameters that refer to questions, such as pairs, calculation lists,
 * identification fields and dates, through saving, loading and changes to the document. A
 * reference is saved as an absolute index and, after loading, remains an index until an
 * announcement of type ttmLoad turns it into a pointer. The same announcement path reports
 * deletions and changes of type, and each class decides whether to clear the reference or drop the
 * item. The tests therefore load first, then call Actualiser or Actualise, and only then look at
 * pointers.
 */
#include "base/streamframing.h"
#include "base/streamio.h"
#include "classesdocument.h"
#include "platform/tmemorystream.h"
#include "survey/document/tdateparamavance.h"
#include "survey/document/tdvobjident.h"
#include "survey/document/tdvpagequestcalcul.h"
#include "survey/document/tlpaireitems.h"
#include "survey/model/tinfoobjetdv.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

class ListesReferences : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FQ1 = FEssai.Ajoute<TDVTexte>(QStringLiteral("Nom"));
        FQ2 = FEssai.Ajoute<TDVTexte>(QStringLiteral("Ville"));
        FQ3 = FEssai.Ajoute<TDVQuanti>(QStringLiteral("Age"));
        FQ4 = FEssai.Ajoute<TDVTexte>(QStringLiteral("Prénom"));
        FEssai.Termine();
        // The four questions have no children, so their absolute indexes are 0 to 3 in the order
        // they were added. The index constants in the tests rest on this.
        ASSERT_EQ(FQ3->AbsoluteIndex(), 2);
    }

    // Builds the announcement a document sends when it changes. Used as *Annonce(...) inside a
    // call, the temporary lives until the end of that statement, long enough for the receiver.
    std::unique_ptr<TInfoObjetDV> Annonce(TTMajQuestionnaire type, TObjetDV* sender = nullptr)
    {
        auto info = std::make_unique<TInfoObjetDV>(&FDocument);
        info->SetTypeModifOriginal(type);
        info->SetSenderObjDV(sender);
        return info;
    }

    // Copies source to cible through a stream. The final check requires loading to consume exactly
    // what saving wrote, so a field handled on one side only is noticed.
    template <class T> static void Recharge(T& source, T& cible)
    {
        TMemoryStream flux;
        source.SaveToStream(flux);
        flux.SetPosition(0);
        cible.LoadFromStream(flux);
        EXPECT_TRUE(flux.AtEnd());
    }

    DocumentEssai FEssai;
    TLDVNode& FDocument = FEssai.FDocument;
    TObjetDV* FQ1 = nullptr;
    TObjetDV* FQ2 = nullptr;
    TObjetDV* FQ3 = nullptr;
    TObjetDV* FQ4 = nullptr;
};

} // namespace

TEST_F(ListesReferences, PairsResolveAtLoadAndDropThoseOutsideTheDocument)
{
    TLPaireItems paires;
    TPaireItem* bonne = paires.Add();
    bonne->PartieGauche = FQ1;
    bonne->PartieDroite = FQ2;
    TPaireItem* hors = paires.Add();
    hors->PartieGauche = FQ3;
    hors->PartieDroite = FQ4;
    paires.Condition().ODVSource = FQ2;
    paires.Condition().TypeOperation = TTypeOperateur::toSuperieur;
    // The blanks are deliberate: the value comes back as "Paris". As saving it again gives the
    // same bytes, they are already gone from the first stream.
    paires.Condition().ValSource = QStringLiteral(" Paris ");

    TMemoryStream flux;
    paires.SaveToStream(flux);
    flux.SetPosition(0);
    TLPaireItems lues;
    lues.LoadFromStream(flux);
    ASSERT_EQ(lues.Count(), 2);
    // The pair was built on FQ3, whose absolute index is 2; the index can be read before any
    // pointer has been resolved.
    EXPECT_EQ(lues.GetItem(1)->PartieGaucheIdx(), 2);
    EXPECT_EQ(lues.Condition().ValSource, QStringLiteral("Paris"));
    EXPECT_EQ(lues.Condition().TypeOperation, TTypeOperateur::toSuperieur);
    TMemoryStream apres;
    // Saving at this stage must keep the loaded indexes. If it relied on the pointers, which are
    // not resolved yet, the references would be lost.
    lues.SaveToStream(apres);
    EXPECT_EQ(apres.Data(), flux.Data()); // written back identical before the walk

    TLPaireItems abimees;
    {
        // Left index of the second pair replaced by one past the list.
        TMemoryStream bloc;
        // The block is built by hand: the number of pairs, one frame for each pair with its left
        // and right index, then the frame of the condition, all inside an outer frame.
        StreamWriteInt32(bloc, 2);
        for (auto [g, d] : {std::pair{0, 1}, std::pair{500, 3}}) {
            TMemoryStream item;
            StreamWriteInt32(item, g);
            StreamWriteInt32(item, d);
            WriteObjectFrame(bloc, 0, item);
        }
        TMemoryStream condition;
        // The condition holds its source index and nothing else, so loading also has to cope with
        // a frame that stops before the operator and the value.
        StreamWriteInt32(condition, 1);
        WriteObjectFrame(bloc, 0, condition);
        TMemoryStream enveloppe;
        WriteObjectFrame(enveloppe, 0, bloc);
        enveloppe.SetPosition(0);
        abimees.LoadFromStream(enveloppe);
    }
    // Loading keeps both pairs, even the one pointing to 500, because the document is not
    // consulted yet. The following call resolves the indexes and drops the pair whose left side is
    // not found.
    ASSERT_EQ(abimees.Count(), 2);
    abimees.Actualiser(*Annonce(TTMajQuestionnaire::ttmLoad));
    ASSERT_EQ(abimees.Count(), 1);
    EXPECT_EQ(abimees.GetItem(0)->PartieGauche, FQ1);
    EXPECT_EQ(abimees.GetItem(0)->PartieDroite, FQ2);
    EXPECT_EQ(abimees.Condition().ODVSource, FQ2);
}

TEST_F(ListesReferences, DeletingTheConditionSourceKeepsThePairs)
{
    TLPaireItems paires;
    TPaireItem* paire = paires.Add();
    paire->PartieGauche = FQ1;
    paire->PartieDroite = FQ2;
    paires.Condition().ODVSource = FQ3;

    // The condition's source is not part of a pair, so deleting it clears that reference and its
    // index only. Deleting FQ2, one side of the pair, removes the whole pair.
    paires.Actualiser(*Annonce(TTMajQuestionnaire::ttmDelete, FQ3));
    EXPECT_EQ(paires.Condition().ODVSource, nullptr);
    EXPECT_EQ(paires.Condition().ODVSourceIdx(), -1);
    EXPECT_EQ(paires.Count(), 1);

    paires.Actualiser(*Annonce(TTMajQuestionnaire::ttmDelete, FQ2));
    EXPECT_EQ(paires.Count(), 0);
}

TEST_F(ListesReferences, QuestionListDropsDeletedAndEmptyItems)
{
    auto calcul = New<TDVPageQuestCalcul>();
    calcul->IsDefault = false;
    calcul->ListQuest().Add()->Quest = FQ2;
    calcul->ListQuest().Add(); // without question
    calcul->ListQuest().Add()->Quest = FQ4;
    // The item without a question still counts as a position, which puts FQ4 at 2 and not 1.
    EXPECT_EQ(calcul->ListQuest().IndexOfQuest(FQ4), 2);

    auto lu = New<TDVPageQuestCalcul>();
    Recharge(*calcul, *lu);
    EXPECT_FALSE(lu->IsDefault);
    // The empty item is saved and loaded like the others; it is dropped only when the load
    // announcement is processed, which brings the count from 3 to 2.
    ASSERT_EQ(lu->ListQuest().Count(), 3);
    // Before the walk no item has its question: the indexes wait in the items.
    EXPECT_EQ(lu->ListQuest().GetItem(1)->QuestIdx(), -1);
    lu->Actualise(*Annonce(TTMajQuestionnaire::ttmLoad));
    ASSERT_EQ(lu->ListQuest().Count(), 2);
    EXPECT_EQ(lu->ListQuest().GetItem(0)->Quest, FQ2);
    EXPECT_EQ(lu->ListQuest().GetItem(1)->Quest, FQ4);

    lu->Actualise(*Annonce(TTMajQuestionnaire::ttmDelete, FQ2));
    ASSERT_EQ(lu->ListQuest().Count(), 1);
    EXPECT_EQ(lu->ListQuest().GetItem(0)->Quest, FQ4);

    auto copie = New<TDVPageQuestCalcul>();
    copie->Assign(lu.get());
    EXPECT_FALSE(copie->IsDefault);
    EXPECT_EQ(copie->ListQuest().GetItem(0)->Quest, FQ4);
    // Assigning null is allowed and resets the object: back to default, with an empty list.
    copie->Assign(nullptr);
    EXPECT_TRUE(copie->IsDefault);
    EXPECT_EQ(copie->ListQuest().Count(), 0);
}

TEST_F(ListesReferences, EmptyQuestionItemIsAnEmptyRecord)
{
    TDVListQuest liste;
    liste.Add();
    TMemoryStream flux;
    liste.SaveToStream(flux);
    // Count 1, then version 0 and length 0 of the item.
    TMemoryStream bloc;
    StreamWriteInt32(bloc, 1);
    // An item without a question writes no index, not even -1, so its frame has an empty body.
    WriteObjectFrame(bloc, 0, TMemoryStream());
    TMemoryStream attendu;
    WriteObjectFrame(attendu, 0, bloc);
    EXPECT_EQ(flux.Data(), attendu.Data());
}

TEST_F(ListesReferences, SavingAfterAnInsertionWritesShiftedIndexes)
{
    TLPaireItems paires;
    TPaireItem* paire = paires.Add();
    paire->PartieGauche = FQ2;
    paire->PartieDroite = FQ4;
    TDVObjIdent champs;
    TDVObjIdentItem* champ = champs.Add();
    champ->SetIdentificateur(FQ3);
    champ->Value = QStringLiteral("id");
    auto date = New<TDateParamAvance>(FQ1);
    date->JourQuestObj = FQ2;

    // The references were set before this insertion. It moves FQ2 from 1 to 2 and FQ4 from 3 to 4,
    // so saving has to take the indexes from the objects and not from values kept earlier.
    ASSERT_TRUE(FDocument.Insert(0, CreateObjetDV<TDVTexte>(&FDocument, QStringLiteral("Nouveau")), 0));
    ASSERT_EQ(FQ2->AbsoluteIndex(), 2);

    TLPaireItems paires2;
    Recharge(paires, paires2);
    EXPECT_EQ(paires2.GetItem(0)->PartieGaucheIdx(), 2);
    EXPECT_EQ(paires2.GetItem(0)->PartieDroiteIdx(), 4);
    TDVObjIdent champs2;
    Recharge(champs, champs2);
    champs2.Actualise(*Annonce(TTMajQuestionnaire::ttmLoad));
    EXPECT_EQ(champs2.GetItem(0)->Identificateur(), FQ3);
    EXPECT_EQ(champs2.GetItem(0)->Value, QStringLiteral("id"));
    // The new parameters start without references; the day's index is loaded first and becomes FQ2
    // again after the announcement, while the month, never set, stays null.
    auto date2 = New<TDateParamAvance>(FQ1);
    Recharge(*date, *date2);
    EXPECT_EQ(date2->JourQuestIdx(), 2);
    date2->Actualiser(*Annonce(TTMajQuestionnaire::ttmLoad));
    EXPECT_EQ(date2->JourQuestObj, FQ2);
    EXPECT_EQ(date2->MoisQuestObj, nullptr);
}

TEST_F(ListesReferences, ReferencesFollowAChangeOfType)
{
    TLPaireItems paires;
    TPaireItem* paire = paires.Add();
    paire->PartieGauche = FQ2;
    paire->PartieDroite = FQ4;
    TDVObjIdent champs;
    champs.Add()->SetIdentificateur(FQ2);

    auto remplacant = CreateObjetDV<TDVQuanti>(&FDocument, QStringLiteral("Ville"));
    TObjetDV* nouveau = remplacant.get();
    // The document hands back the replaced object and ancien keeps it alive. It must outlive both
    // updates, because the announcement carries it as sender to identify the references to change.
    auto ancien = FDocument.SetObjetDV(FQ2->AbsoluteIndex(), std::move(remplacant));
    const auto changement = Annonce(TTMajQuestionnaire::ttmChangeType, ancien.get());
    paires.Actualiser(*changement);
    champs.Actualise(*changement);
    EXPECT_EQ(paires.GetItem(0)->PartieGauche, nouveau);
    EXPECT_EQ(champs.GetItem(0)->Identificateur(), nouveau);

    // Other kinds leave the references alone.
    paires.Actualiser(*Annonce(TTMajQuestionnaire::ttmInsert, nouveau));
    EXPECT_EQ(paires.GetItem(0)->PartieGauche, nouveau);
}

TEST_F(ListesReferences, IdentificationItemWithoutIndexResolvesToNothing)
{
    TDVObjIdent champs;
    // The item has a text but no question. Unlike pairs and question lists, this list keeps such
    // an item after the load announcement.
    champs.Add()->Value = QStringLiteral("libre");
    TDVObjIdent lus;
    Recharge(champs, lus);
    ASSERT_EQ(lus.Count(), 1);
    lus.Actualise(*Annonce(TTMajQuestionnaire::ttmLoad));
    EXPECT_EQ(lus.GetItem(0)->Identificateur(), nullptr);
    EXPECT_EQ(lus.Count(), 1); // never dropped
}

TEST_F(ListesReferences, DateParametersRoundTripAndShortBlocks)
{
    auto date = New<TDateParamAvance>(FQ1);
    // By default the three parts of a date are fixed values; the test then changes two of them and
    // leaves the year fixed.
    EXPECT_TRUE(date->UseJourFixe && date->UseMoisFixe && date->UseAnneeFixe);
    date->UseJourFixe = false;
    date->JourFixe = 12;
    date->MoisQuestObj = FQ3;
    date->UseMoisFixe = false;
    date->MoisFixe = 7;
    date->AnneeFixe = 2024;
    date->DefaultStr = QStringLiteral("jj/mm/aaaa");
    date->UseParamEtendu = true;
    date->UseDefaultStr = true;
    date->HideEditZone = true;
    date->HideCalendar = true;
    auto lue = New<TDateParamAvance>(FQ1);
    Recharge(*date, *lue);
    EXPECT_FALSE(lue->UseJourFixe);
    EXPECT_EQ(lue->JourFixe, 12);
    EXPECT_EQ(lue->MoisQuestIdx(), 2);
    EXPECT_EQ(lue->AnneeFixe, 2024);
    EXPECT_EQ(lue->DefaultStr, QStringLiteral("jj/mm/aaaa"));
    EXPECT_TRUE(lue->UseParamEtendu && lue->UseDefaultStr && lue->HideEditZone && lue->HideCalendar);

    auto copie = New<TDateParamAvance>(FQ4);
    copie->Assign(*date);
    EXPECT_EQ(copie->MoisQuestObj, FQ3);
    // Assign copies the references and settings but not the owner: the copy made for FQ4 still
    // belongs to FQ4.
    EXPECT_EQ(copie->Owner(), FQ4);

    // A block ending after the default text.
    TMemoryStream bloc;
    // The layout is a fixed-value flag, the value and a question index for day, month and year in
    // turn. The day and month have -1, meaning no question, and the year has 3, the index of FQ4.
    StreamWriteBool(bloc, true);
    StreamWriteByte(bloc, 1);
    StreamWriteInt32(bloc, -1);
    StreamWriteBool(bloc, true);
    StreamWriteByte(bloc, 2);
    StreamWriteInt32(bloc, -1);
    StreamWriteBool(bloc, true);
    StreamWriteInt32(bloc, 2000);
    StreamWriteInt32(bloc, 3);
    StreamWriteUnicodeStr(bloc, QStringLiteral("défaut"));
    TMemoryStream flux;
    WriteObjectFrame(flux, 0, bloc);
    flux.SetPosition(0);
    lue->LoadFromStream(flux);
    EXPECT_EQ(lue->DefaultStr, QStringLiteral("défaut"));
    EXPECT_EQ(lue->AnneeFixe, 2000);
    // lue had all four flags set by the earlier load. A block without them must reset them to
    // false and not leave the old values in place.
    EXPECT_FALSE(lue->UseParamEtendu || lue->UseDefaultStr || lue->HideEditZone || lue->HideCalendar);

    // Clears the month reference by hand, then lets the announcement turn index 3 into FQ4.
    // Deleting FQ4 afterwards clears both the pointer and the index, so a later save cannot refer
    // to it.
    lue->MoisQuestObj = nullptr;
    lue->Actualiser(*Annonce(TTMajQuestionnaire::ttmLoad));
    EXPECT_EQ(lue->AnneeQuestObj, FQ4);
    lue->Actualiser(*Annonce(TTMajQuestionnaire::ttmDelete, FQ4));
    EXPECT_EQ(lue->AnneeQuestObj, nullptr);
    EXPECT_EQ(lue->AnneeQuestIdx(), -1);
}
