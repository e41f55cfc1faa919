// The timed blocks of mobile surveys: their record, the elements that show
// the times, and how the document's walk opens and closes them.
#include "platform/tmemorystream.h"
#include "survey/document/tldvnode.h"
#include "survey/model/tobjinfostructuredv.h"
#include "survey/questions/registrequestionsdv.h"
#include "survey/questions/tdvchrono.h"
#include "survey/questions/tdvquali.h"
#include "survey/questions/tdvtexte.h"

#include "questionsessai.h"

#include <gtest/gtest.h>

namespace {

QByteArray HexChrono(const char* hex)
{
    return QByteArray::fromHex(QByteArray(hex).replace(' ', ""));
}

// The result holds the inherited blocks as well as the chrono's own fields, which is why the tests
// compare its end or cut it to length.
QByteArray RecordChrono(TObjetDV& element)
{
    TMemoryStream flux;
    element.SaveStream(flux);
    return flux.Data();
}

// Nineteen bytes. The cases below show the order: the column count as a little-endian 32-bit
// integer (3), the navigation type, then the navigation. The three FFFFFFFF are the display
// references for start, end and duration, with no element set.
const char* const ChronoNeuf = "03000000 02 01 00 FFFFFFFF FFFFFFFF FFFFFFFF 00";

} // namespace

TEST(ChronoMobile, ANewBlockEndsItsRecordWithTheHandWrittenFields)
{
    auto chrono = CreateObjetDV<TDVChrono>(nullptr);
    EXPECT_TRUE(chrono->IsContainer());
    EXPECT_TRUE(RecordChrono(*chrono).endsWith(HexChrono(ChronoNeuf)));
    auto saut = CreateObjetDV<TDVSautChrono>(nullptr);
    auto fin = CreateObjetDV<TDVFinChrono>(nullptr);
    EXPECT_TRUE(saut->IsSautContainer());
    EXPECT_EQ(saut->State(), TChampsStringState::ssInvisible);
    EXPECT_EQ(fin->State(), TChampsStringState::ssInvisible);
}

TEST(ChronoMobile, StoredFieldsReadBackAndUnknownValuesAreNamedByNumber)
{
    auto chrono = CreateObjetDV<TDVChrono>(nullptr);
    const QByteArray complet = RecordChrono(*chrono);
    // The inherited part is obtained by cutting a new block's own bytes off its record, so this
    // holds only while ChronoNeuf matches what a new block writes.
    const QByteArray herite = complet.left(complet.size() - HexChrono(ChronoNeuf).size());
    // The type byte comes before the navigation byte, although the columns here list them the
    // other way round: "09 07" reads as navigation "7" and type "9". The second and third records
    // stop after six bytes, and the empty one leaves the values of a new block.
    const struct
    {
        const char* propre;
        const char* navigation;
        const char* typeNavigation;
        qint32 colonnes;
    } cas[] = {
        {"05000000 00 00 01 FFFFFFFF FFFFFFFF FFFFFFFF 01", "tcnDesactive", "tncNone", 5},
        {"02000000 01 02", "tcnActive", "tncScrollBarH", 2},
        {"02000000 09 07", "7", "9", 2},
        {"", "tcnActiveRetour", "tncArrow", 3},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.propre);
        auto lu = CreateObjetDV<TDVChrono>(nullptr);
        TMemoryStream flux(herite + HexChrono(c.propre));
        lu->LoadStream(flux);
        EXPECT_EQ(lu->NbColonnesAffichage, c.colonnes);
        EXPECT_EQ(lu->StringNavigation(), QString::fromLatin1(c.navigation));
        EXPECT_EQ(lu->StringTypeNavigation(), QString::fromLatin1(c.typeNavigation));
    }
}

class ChronoDocument : public ::testing::Test
{
protected:
    void SetUp() override { RegistreClassesQuestionsDV(); }
    // The raw pointer is taken before the move, since the document then owns the element. It stays
    // usable while the element remains in FDoc.
    template <class T> T* Ajoute()
    {
        auto element = CreateObjetDV<T>(&FDoc);
        T* brut = element.get();
        FDoc.AddObjetDV(std::move(element));
        return brut;
    }
    TLDVNode FDoc;
};

TEST_F(ChronoDocument, TheWalkRecordsTheEndAndAnswersTheBlockAsContainer)
{
    auto* chrono = Ajoute<TDVChrono>();
    Ajoute<TDVTexte>();
    auto* saut = Ajoute<TDVSautChrono>();
    auto* fin = Ajoute<TDVFinChrono>();
    auto* apres = Ajoute<TDVSautChrono>();
    // An end with no block open closes nothing and leaves none open.
    auto* finSeule = Ajoute<TDVFinChrono>();
    auto* dernier = Ajoute<TDVSautChrono>();
    Ajoute<TDVQuali>();
    // The containers checked below are read after this walk, which runs once all the elements are
    // in place. The closing element still answers the block it closes; the jump after it answers
    // none.
    FDoc.Maj();
    EXPECT_EQ(chrono->GetObjInfoStructure()->FinContainer(), fin);
    EXPECT_EQ(saut->GetContainer(), chrono);
    EXPECT_EQ(fin->GetContainer(), chrono);
    EXPECT_EQ(apres->GetContainer(), nullptr);
    EXPECT_EQ(finSeule->GetContainer(), nullptr);
    EXPECT_EQ(dernier->GetContainer(), nullptr);
}

TEST_F(ChronoDocument, DisplayReferencesAreResolvedOnLoadAndDroppedWithTheirElement)
{
    auto* chrono = Ajoute<TDVChrono>();
    auto* debut = Ajoute<TDVTexte>();
    auto* duree = Ajoute<TDVTexte>();
    Ajoute<TDVFinChrono>();
    Ajoute<TDVQuali>();
    FDoc.Maj();
    chrono->AffichageDebutHeure = debut;
    chrono->AffichageDuree = duree;
    // References are written as document positions: 1 for the start text, FFFFFFFF for the unset
    // end, 2 for the duration text.
    EXPECT_TRUE(RecordChrono(*chrono).endsWith(HexChrono("01000000 FFFFFFFF 02000000 00")));

    TMemoryStream flux;
    ASSERT_TRUE(FDoc.SaveToStream(flux));
    TLDVNode relu;
    flux.SetPosition(0);
    ASSERT_TRUE(relu.LoadFromStream(flux, nullptr));
    auto* chronoLu = dynamic_cast<TDVChrono*>(relu.GetObjetDV(0));
    ASSERT_NE(chronoLu, nullptr);
    EXPECT_EQ(chronoLu->AffichageDebutHeure, relu.GetObjetDV(1));
    EXPECT_EQ(chronoLu->AffichageDuree, relu.GetObjetDV(2));
    EXPECT_EQ(chronoLu->AffichageFinHeure, nullptr);

    // Removing the start text clears the reference to it and moves the duration text from position
    // 2 to 1. The pointer must follow the element, and the index computed from it must give the
    // new position.
    relu.Delete(1);
    EXPECT_EQ(chronoLu->AffichageDebutHeure, nullptr);
    EXPECT_EQ(chronoLu->AffichageDuree, relu.GetObjetDV(1));
    EXPECT_EQ(chronoLu->AffichageDureeIdx(), 1);
}
