// The summary of the records entered on a mobile device: its record with
// three translated texts, and the elements it lists, filters and shows.
#include "base/tlobjlangue.h"
#include "platform/exception.h"
#include "platform/tmemorystream.h"
#include "survey/document/tldvnode.h"
#include "survey/questions/registrequestionsdv.h"
#include "survey/questions/tdvquali.h"
#include "survey/questions/tdvrecapdata.h"
#include "survey/questions/tdvtexte.h"

#include <gtest/gtest.h>

namespace {

// The language under which the tests add and look up the English texts. It is also the one that
// AddLangue with "ENG" brings to a translation.
constexpr qint32 LcidAnglaisRecap = 2057;

// The whole saved record of an element, inherited blocks included, for comparing or searching by
// bytes.
QByteArray RecordRecap(TObjetDV& element)
{
    TMemoryStream flux;
    element.SaveStream(flux);
    return flux.Data();
}

// A document with the summary at index 0, two text questions at 1 and 2 and a closed question at
// 3. The tests refer to the elements by these indexes, so the order of the additions matters.
class RecapMobile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Comes first, since reading a document back makes its elements by class name.
        RegistreClassesQuestionsDV();
        auto recap = CreateObjetDV<TDVRecapData>(&FDoc);
        // The plain pointer is taken before the move empties recap. The document owns the summary
        // from then on, so FRecap is valid only as long as FDoc keeps it.
        FRecap = recap.get();
        FDoc.AddObjetDV(std::move(recap));
        FDoc.AddObjetDV(CreateObjetDV<TDVTexte>(&FDoc));
        FDoc.AddObjetDV(CreateObjetDV<TDVTexte>(&FDoc));
        FDoc.AddObjetDV(CreateObjetDV<TDVQuali>(&FDoc));
        FDoc.Maj();
    }
    TLDVNode FDoc;
    TDVRecapData* FRecap = nullptr;
};

} // namespace

// A full round trip through a document's stream. The links to other elements must lead to the
// elements of the document read, and the filter, left unset, must read back as null.
TEST_F(RecapMobile, FieldsAndTheThreeTranslationsReadBack)
{
    FRecap->DataQuestion = FDoc.GetObjetDV(1);
    FRecap->Image = FDoc.GetObjetDV(2);
    FRecap->DataReponse = QStringLiteral("rép");
    FRecap->SetLabel1(QStringLiteral("Un"));
    FRecap->SetLabel2(QStringLiteral("Deux"));
    FRecap->SetCaptionBtnDataEntry(QStringLiteral("Nouveau"));
    FRecap->Label1Trad().AddLangueEtMessage(LcidAnglaisRecap, QStringLiteral("One"));
    FRecap->Label2Trad().AddLangueEtMessage(LcidAnglaisRecap, QStringLiteral("Two"));
    FRecap->CaptionBtnDataEntryTrad().AddLangueEtMessage(LcidAnglaisRecap, QStringLiteral("New"));
    FRecap->Modifier = false;
    FRecap->PositionBtnDataEntry = TPositionBtn::tpbMiddle;
    FRecap->OrdreAffichage = TOrdreAffichage::toaDecroissant;

    TMemoryStream flux;
    ASSERT_TRUE(FDoc.SaveToStream(flux));
    TLDVNode relu;
    // Writing leaves the position at the end of the stream, so it goes back to the start before
    // reading.
    flux.SetPosition(0);
    ASSERT_TRUE(relu.LoadFromStream(flux, nullptr));
    auto* lu = dynamic_cast<TDVRecapData*>(relu.GetObjetDV(0));
    ASSERT_NE(lu, nullptr);
    // Compared with the new document's own element: a link still aimed at FDoc would fail here.
    EXPECT_EQ(lu->DataQuestion, relu.GetObjetDV(1));
    EXPECT_EQ(lu->Image, relu.GetObjetDV(2));
    EXPECT_EQ(lu->Filtre, nullptr);
    EXPECT_EQ(lu->DataReponse, QStringLiteral("rép"));
    EXPECT_EQ(lu->Label1(), QStringLiteral("Un"));
    EXPECT_EQ(lu->Label2(), QStringLiteral("Deux"));
    EXPECT_EQ(lu->CaptionBtnDataEntry(), QStringLiteral("Nouveau"));
    EXPECT_EQ(lu->Label2Trad().GetChaine(lu->Label2Trad().IndexOfLangueID(LcidAnglaisRecap)),
              QStringLiteral("Two"));
    EXPECT_EQ(lu->CaptionBtnDataEntryTrad().GetChaine(
                  lu->CaptionBtnDataEntryTrad().IndexOfLangueID(LcidAnglaisRecap)),
              QStringLiteral("New"));
    EXPECT_FALSE(lu->Modifier);
    EXPECT_EQ(lu->PositionBtnDataEntry, TPositionBtn::tpbMiddle);
    EXPECT_EQ(lu->OrdreAffichage, TOrdreAffichage::toaDecroissant);
    // The byte comparison covers what is not checked by name above, such as the translation of the
    // first label.
    EXPECT_EQ(RecordRecap(*lu), RecordRecap(*FRecap));
}

// Removing an element from the document also clears the summary's link to it, so no dangling
// pointer is left to save.
TEST_F(RecapMobile, DeletingTheListedElementStoresNone)
{
    FRecap->DataQuestion = FDoc.GetObjetDV(1);
    FDoc.Delete(1);
    EXPECT_EQ(FRecap->DataQuestion, nullptr);
    // UseAllData, the listed element, the empty answer text, no filter, no
    // image.
    const QByteArray ownStart = QByteArray::fromHex("01FFFFFFFF00000000FFFFFFFFFFFFFFFF");
    // A null link is stored as FFFFFFFF. Had the link survived, the four bytes after the leading
    // 01 would differ and the sequence would not be found.
    EXPECT_NE(RecordRecap(*FRecap).indexOf(ownStart), -1);
}

// A size read from the record must be checked against what is left in the stream, and a size that
// is too large must end in a read error.
TEST_F(RecapMobile, ATranslationLongerThanTheRecordIsAReadError)
{
    auto vierge = CreateObjetDV<TDVRecapData>(nullptr);
    const QByteArray neuf = RecordRecap(*vierge);
    // Finds where the summary's own fields begin, so that the inherited blocks before them stay
    // intact and the error can only come from the translation.
    const qsizetype debut = neuf.indexOf(QByteArray::fromHex("01FFFFFFFF00000000FFFFFFFFFFFFFFFF"));
    ASSERT_NE(debut, -1);
    // Label1 empty, then a translation record claiming far more than is left.
    const QByteArray coupe =
        neuf.left(debut) + QByteArray::fromHex("01FFFFFFFF00000000FFFFFFFFFFFFFFFF00000000FFFFFF7F00");
    // The claimed size, FFFFFF7F in little-endian order, is 2147483647 bytes, while a single byte
    // follows it.
    auto lu = CreateObjetDV<TDVRecapData>(nullptr);
    TMemoryStream flux(coupe);
    EXPECT_THROW(lu->LoadStream(flux), EReadError);
}

// Only the second label has a text. Its translation must be in the list, and those of the empty
// first label and empty button caption must not.
TEST_F(RecapMobile, OnlyTheTextsThatAreSetAreOfferedForTranslation)
{
    FDoc.AddLangue(QStringLiteral("ENG"));
    FRecap->SetLabel2(QStringLiteral("Deux"));
    TLObjLangue* liste = FRecap->GetListeObjLangue();
    ASSERT_NE(liste, nullptr);
    bool label2 = false;
    for (int i = 0; i < liste->Count(); ++i) {
        // Compared by address: the list holds the summary's own translation objects, not copies.
        EXPECT_NE(liste->GetItem(i), &FRecap->Label1Trad());
        EXPECT_NE(liste->GetItem(i), &FRecap->CaptionBtnDataEntryTrad());
        label2 = label2 || liste->GetItem(i) == &FRecap->Label2Trad();
    }
    EXPECT_TRUE(label2);
    // The second label now has an English entry, although the test added only the language to the
    // document and no translated text.
    EXPECT_GE(FRecap->Label2Trad().IndexOfLangueID(LcidAnglaisRecap), 0);
}

// Pins the byte layout of a summary nobody has filled in. Only the end of the record is compared,
// because the inherited blocks come before it.
TEST(RecapMobileNeuf, ANewSummaryEndsItsRecordWithTheHandWrittenFields)
{
    auto recap = CreateObjetDV<TDVRecapData>(nullptr);
    // Each empty translation record: its size 8, no text, no options.
    const QByteArray propre = QByteArray::fromHex("01 FFFFFFFF 00000000 FFFFFFFF FFFFFFFF"
                                                  "00000000 08000000 00000000 00000000"
                                                  "00000000 08000000 00000000 00000000"
                                                  "01 01 01"
                                                  "00000000 08000000 00000000 00000000"
                                                  "01 00");
    EXPECT_TRUE(RecordRecap(*recap).endsWith(propre)) << RecordRecap(*recap).toHex().constData();
    EXPECT_TRUE(recap->LibelleATraduire());
}
