// How the question elements follow the changes of their document: question
// numbers after inserts and deletes, references after a load, a deletion or
// a change of type, the module a walk is in, and which copies carry what.
#include "support/renumerotationessai.h"
#include "survey/model/fakedocumentdv.h"
#include "survey/model/tinfoobjetdv.h"
#include "survey/questions/tdvcalcul.h"
#include "survey/questions/tdvdate.h"
#include "survey/questions/tdvdebmodule.h"
#include "survey/questions/tdvfinmodule.h"
#include "survey/questions/tdvheure.h"
#include "survey/questions/tdvobjrefcible.h"
#include "survey/questions/tdvquanti.h"

#include "blocsquestions.h"

#include <gtest/gtest.h>

namespace {

// The notice of a walk after a change of `genre` from question `aPartirDe`,
// with the renumbering it made when it moved questions (`decalage`).
std::unique_ptr<TInfoObjetDV> Avis(IDocumentDV* document, TTMajQuestionnaire genre, qint32 aPartirDe = 0,
                                   qint32 decalage = 0, TObjetDV* sender = nullptr)
{
    // The notice does not own its renumbering: it outlives the notice.
    static TRenumerotationQuestions renumerotation;
    // One renumbering serves all notices, and each call overwrites it, even one with no shift. A
    // notice that carries a shift must therefore be used before the next call of Avis.
    renumerotation = RenumerotationDecalee(aPartirDe, decalage);
    auto avis = std::make_unique<TInfoObjetDV>(document);
    avis->SetTypeModif(genre);
    avis->SetTypeModifOriginal(genre);
    // Without a shift the notice carries no renumbering at all, as for a load or a change of type.
    if (decalage != 0)
        avis->SetRenumerotation(&renumerotation);
    avis->SetNbQuest(50);
    avis->SetSenderObjDV(sender);
    return avis;
}

} // namespace

// A computed question's formula is its own reference, translated by the
// document (ranges as sets): the walk, renumbering or not, never moves it a
// second time.
TEST(ActualisationQuestions, TheWalkLeavesAFormulaToTheDocument)
{
    // All rows expect the text unchanged. The shift starts at question 3, so a walk that
    // renumbered the formula would alter 5, 7 and 12 and leave only v2. The mixed letters and
    // their case must also come back as typed.
    const struct
    {
        TTMajQuestionnaire genre;
        qint32 decalage;
        const char* formule;
    } cas[] = {
        {TTMajQuestionnaire::ttmInsert, 1, "V5+s7*v2+S12/x5"},
        {TTMajQuestionnaire::ttmDelete, -1, "V5+s7*v2+S12/x5"},
        {TTMajQuestionnaire::ttmLoad, 0, "V5+s7*v2+S12/x5"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.formule);
        TFauxDocumentDV doc;
        auto calcul = CreateObjetDV<TDVCalcul>(&doc);
        calcul->SetFormule(QStringLiteral("V5+s7*v2+S12/x5"));
        // The notice is a temporary that lives until this call ends, long enough for the walk to
        // read it.
        calcul->Actualise(*Avis(&doc, c.genre, 3, c.decalage));
        EXPECT_EQ(calcul->Formule(), QString::fromLatin1(c.formule));
    }
}

TEST(ActualisationQuestions, DateQuestionNumbersMoveOnlyWhenInUse)
{
    TFauxDocumentDV doc;
    auto date = CreateObjetDV<TDVDate>(&doc);
    date->SetInitAutreDate(7);
    date->SetControlAutreDate(9);
    // Both numbers lie beyond 5, but neither option is switched on, so they stay at 7 and 9.
    date->Actualise(*Avis(&doc, TTMajQuestionnaire::ttmInsert, 5, 1));
    EXPECT_EQ(date->InitAutreDate(), 7);
    EXPECT_EQ(date->ControlAutreDate(), 9);
    date->SetIsInitAutreDate(true);
    date->SetIsControlAutreDate(true);
    // The same notice now moves 7 to 8 and 9 to 10, since both options are on.
    date->Actualise(*Avis(&doc, TTMajQuestionnaire::ttmInsert, 5, 1));
    EXPECT_EQ(date->InitAutreDate(), 8);
    EXPECT_EQ(date->ControlAutreDate(), 10);
    // A deletion at 8 leaves the reference to 8 as it is and brings 10 down to 9.
    date->Actualise(*Avis(&doc, TTMajQuestionnaire::ttmDelete, 8, -1));
    EXPECT_EQ(date->InitAutreDate(), 8);
    EXPECT_EQ(date->ControlAutreDate(), 9);
}

TEST(ActualisationQuestions, ATargetReferenceFollowsItsTarget)
{
    TFauxDocumentDV doc;
    // The three elements take the indexes 0 to 2, which the stored bytes below refer to.
    for (int i = 0; i < 3; ++i)
        doc.Ajoute(CreateObjetDV<TDVCalcul>(&doc));
    auto ref = CreateObjetDV<TDVObjRefCible>(&doc);

    // The load resolves the stored index; one outside the document gives none.
    ChargeQueue<TObjetDV>(*ref, Hex("02000000"));
    // Loading brings in only a number, here the little-endian 2. The pointer is found in this
    // walk, when the elements of the document are there to be looked up.
    ref->Actualise(*Avis(&doc, TTMajQuestionnaire::ttmLoad));
    EXPECT_EQ(ref->RefObjetDV(), doc.GetObjetDV(2));
    auto perdue = CreateObjetDV<TDVObjRefCible>(&doc);
    ChargeQueue<TObjetDV>(*perdue, Hex("07000000"));
    perdue->Actualise(*Avis(&doc, TTMajQuestionnaire::ttmLoad));
    EXPECT_EQ(perdue->RefObjetDV(), nullptr);
    // The lost index 7 is not kept: the reference saves -1, written FFFFFFFF, so a later load
    // cannot attach it to an unrelated element.
    EXPECT_TRUE(BytesEqual(Hex("FFFFFFFF"), QueueBloc<TObjetDV>(*perdue)));

    // A change of type follows the element that replaced the target.
    std::unique_ptr<TObjetDV> ancien = doc.Remplace(2, CreateObjetDV<TDVQuanti>(&doc));
    // The reference still points to the replaced element, which is how it recognises the sender.
    // `ancien` keeps that element alive until the walk is over.
    ref->Actualise(*Avis(&doc, TTMajQuestionnaire::ttmChangeType, 0, 0, ancien.get()));
    EXPECT_EQ(ref->RefObjetDV(), doc.GetObjetDV(2));

    // Another element deleted leaves it; the target deleted drops it.
    ref->Actualise(*Avis(&doc, TTMajQuestionnaire::ttmDelete, 0, 0, doc.GetObjetDV(1)));
    EXPECT_EQ(ref->RefObjetDV(), doc.GetObjetDV(2));
    // The target is still in the document during the notice, so the reference lets go because of
    // the sender, not because the lookup fails.
    ref->Actualise(*Avis(&doc, TTMajQuestionnaire::ttmDelete, 0, 0, doc.GetObjetDV(2)));
    EXPECT_EQ(ref->RefObjetDV(), nullptr);
    EXPECT_EQ(ref->IdxRefObjetDV(), -1);
}

TEST(ActualisationQuestions, ACopiedTargetReferenceStoresTheIndexOfItsTargetNow)
{
    TFauxDocumentDV doc;
    doc.Ajoute(CreateObjetDV<TDVCalcul>(&doc));
    TObjetDV* cible = doc.Ajoute(CreateObjetDV<TDVCalcul>(&doc));
    auto ref = CreateObjetDV<TDVObjRefCible>(&doc);
    ref->SetRefObjetDV(cible);
    EXPECT_EQ(ref->IdxRefObjetDV(), 1);
    for (const TSetTypeCopie genre :
         {TSetTypeCopie(TTypeCopie::tcAttrNotes), TSetTypeCopie(TTypeCopie::tcAll)}) {
        auto copie = CreateObjetDV<TDVObjRefCible>(&doc);
        // The copy starts with a stored index of 0, which points to the wrong element. CopySource
        // must clear it to -1 and take the pointer, for both kinds of copy.
        ChargeQueue<TObjetDV>(*copie, Hex("00000000"));
        copie->CopySource(*ref, genre);
        EXPECT_EQ(copie->IdxRefObjetDVLu(), -1);
        EXPECT_EQ(copie->RefObjetDV(), cible);
        cible->SetAbsoluteIndex(4); // the target moved meanwhile
        // The index is worked out from the target at the time of writing: it was 1 when the copy
        // was made and is saved as 4.
        EXPECT_TRUE(BytesEqual(Hex("04000000"), QueueBloc<TObjetDV>(*copie)));
        // Puts the target back for the second kind of copy.
        cible->SetAbsoluteIndex(1);
    }
}

TEST(ActualisationQuestions, CollapsingATargetReferenceHidesItsChildren)
{
    auto ref = CreateObjetDV<TDVObjRefCible>(nullptr);
    ref->AddChild(CreateObjetDV<TDVCalcul>(nullptr));
    ref->AddChild(CreateObjetDV<TDVCalcul>(nullptr));
    // The reference applies its state to its children at once, with no document and no walk.
    ref->SetExpanded(false);
    EXPECT_EQ(ref->CaptionEtat(), QStringLiteral("+"));
    EXPECT_FALSE(ref->Fils(0)->Visible());
    EXPECT_FALSE(ref->Fils(1)->Visible());
    ref->SetExpanded(true);
    EXPECT_EQ(ref->CaptionEtat(), QStringLiteral("-"));
    EXPECT_TRUE(ref->Fils(1)->Visible());
}

TEST(ActualisationQuestions, TheWalkKnowsTheModuleItIsIn)
{
    TFauxDocumentDV doc;
    // The line break is spelled out as the characters #13#10 in the caption. The field text
    // expected at the end has a single space in its place.
    auto debut = CreateObjetDV<TDVDebModule>(&doc, QStringLiteral("Santé#13#10du foyer"));
    auto fin = CreateObjetDV<TDVFinModule>(&doc);
    // One notice serves both calls, because it is what carries the module from its start element
    // to its end element.
    auto avis = Avis(&doc, TTMajQuestionnaire::ttmNone);
    debut->Actualise(*avis);
    EXPECT_EQ(avis->ObjInfoStructureDV().Module(), debut.get());
    fin->Actualise(*avis);
    EXPECT_EQ(avis->ObjInfoStructureDV().Module(), nullptr);

    EXPECT_FALSE(debut->LibelleATraduire());
    EXPECT_EQ(fin->State(), TChampsStringState::ssInvisible);
    debut->setFieldInfo();
    EXPECT_EQ(debut->FieldInfo, QStringLiteral("Début de module : Santé du foyer"));
}

TEST(ActualisationQuestions, CopiesOfNotesOrTagsAloneCarryWhatEachClassAllows)
{
    const TSetTypeCopie notes(TTypeCopie::tcAttrNotes);
    const TSetTypeCopie tags(TTypeCopie::tcAllTags);
    const TSetTypeCopie tout(TTypeCopie::tcAll);

    auto calcul = CreateObjetDV<TDVCalcul>(nullptr);
    // The values are chosen to differ from those of a new element, otherwise the rows that expect
    // no copy could not tell the two apart.
    calcul->SetFormule(QStringLiteral("V1"));
    calcul->SetDecimal(3);
    calcul->SetIsShowImage(true);
    auto heure = CreateObjetDV<TDVHeure>(nullptr);
    heure->SetFormatHeure(3);
    auto quanti = CreateObjetDV<TDVQuanti>(nullptr);
    quanti->SetDecimal(2);

    // Notes alone carry none of these fields. Tags alone carry those of the computed and the
    // number question but not the time format, and a full copy carries all of them.
    const struct
    {
        TSetTypeCopie genre;
        bool calculCopie;
        bool heureCopiee;
        bool quantiCopie;
    } cas[] = {{notes, false, false, false}, {tags, true, false, true}, {tout, true, true, true}};
    for (const auto& c : cas) {
        SCOPED_TRACE(static_cast<int>(c.genre.toInt()));
        auto calculCopie = CreateObjetDV<TDVCalcul>(nullptr);
        calculCopie->CopySource(*calcul, c.genre);
        EXPECT_EQ(calculCopie->Formule() == QStringLiteral("V1"), c.calculCopie);
        EXPECT_EQ(calculCopie->Decimal() == 3, c.calculCopie);
        // The source has this option on, yet no kind of copy passes it on, not even the full one.
        EXPECT_FALSE(calculCopie->IsShowImage());

        auto heureCopiee = CreateObjetDV<TDVHeure>(nullptr);
        heureCopiee->CopySource(*heure, c.genre);
        EXPECT_EQ(heureCopiee->FormatHeure() == 3, c.heureCopiee);

        auto quantiCopie = CreateObjetDV<TDVQuanti>(nullptr);
        quantiCopie->CopySource(*quanti, c.genre);
        EXPECT_EQ(quantiCopie->Decimal() == 2, c.quantiCopie);
    }
}

TEST(ActualisationQuestions, ATargetReferenceDescribesItsTarget)
{
    TFauxDocumentDV doc;
    TObjetDV* question = doc.Ajoute(CreateObjetDV<TDVCalcul>(&doc, QStringLiteral("Age")));
    TObjetDV* sansNumero = doc.Ajoute(CreateObjetDV<TDVDebModule>(&doc, QStringLiteral("Santé")));
    TObjetDV* sansTexte = doc.Ajoute(CreateObjetDV<TDVFinModule>(&doc));
    // Only the first element gets a number, which separates the row with "Q3 - " from the one with
    // the text alone.
    question->SetNoVulQuestion(3);
    // The last two rows give the same text: a target with neither number nor caption reads like no
    // target, with no colon left hanging.
    const struct
    {
        TObjetDV* cible;
        const char* info;
    } cas[] = {
        {question, "Référence : Q3 - Age"},
        {sansNumero, "Référence : Santé"},
        {sansTexte, "Référence"},
        {nullptr, "Référence"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.info);
        auto ref = CreateObjetDV<TDVObjRefCible>(&doc);
        ref->SetRefObjetDV(c.cible);
        ref->setFieldInfo();
        EXPECT_EQ(ref->FieldInfo, QString::fromUtf8(c.info));
    }
}
