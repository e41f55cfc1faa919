// Elements of classes this program does not know survive a load and a save
// byte for byte; the two registered families never mix.
#include "platform/exception.h"
#include "platform/tclassregistry.h"
#include "platform/tmemorystream.h"
#include "support/golden.h"
#include "survey/elements/classesactionsdv.h"
#include "survey/elements/registreclassesdv.h"
#include "survey/elements/tdv_actioninconnu.h"
#include "survey/model/classesobjetsdv.h"
#include "survey/model/ressourcesobjetsdv.h"
#include "survey/model/tdvinconnu.h"

namespace {

QByteArray Ecrit(TCstmObjetDV& element)
{
    TMemoryStream flux;
    element.SaveToStream(flux);
    return flux.Data();
}

// A short string of Latin-1 text.
QByteArray Court(const QByteArray& nom)
{
    return QByteArray(1, static_cast<char>(nom.size())) + nom;
}

class ObjetsInconnus : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegistreClassesObjetsDV();
        RegistreClassesActionsDV();
    }
};

} // namespace

TEST_F(ObjetsInconnus, AnUnknownClassKeepsItsNameAndPayload)
{
    const QByteArray octets = Court("TDVFutur") + Hex("0C000000 0102030405060708090A0B0C");
    TMemoryStream flux(octets);
    auto e = TObjetDV::CreateODVFromStream(nullptr, flux);
    auto* inconnu = dynamic_cast<TDVInconnu*>(e.get());
    ASSERT_TRUE(inconnu);
    EXPECT_EQ(inconnu->TypeInconnu(), QStringLiteral("TDVFutur"));
    EXPECT_EQ(inconnu->Libelle(), SObjetInconnu);
    EXPECT_EQ(inconnu->GetTypeObjet(), SObjetInconnu);
    EXPECT_EQ(inconnu->State(), TChampsStringState::ssInvisible);
    const QByteArray ecrit = Ecrit(*e);
    EXPECT_TRUE(BytesEqual(Hex("08") + "TDVFutur" + Hex("0C000000 0102030405060708090A0B0C"), ecrit));

    // The saved record loads as the same placeholder again.
    TMemoryStream relu(ecrit);
    auto encore = TObjetDV::CreateODVFromStream(nullptr, relu);
    ASSERT_TRUE(dynamic_cast<TDVInconnu*>(encore.get()));
    EXPECT_TRUE(BytesEqual(ecrit, Ecrit(*encore)));
}

TEST_F(ObjetsInconnus, SizesOfNothingAreWrittenAsZero)
{
    for (const char* taille : {"00000000", "FFFFFFFF"}) {
        SCOPED_TRACE(taille);
        TMemoryStream flux(Court("TDVFutur") + Hex(taille) + Hex("AABB"));
        auto e = TObjetDV::CreateODVFromStream(nullptr, flux);
        ASSERT_TRUE(dynamic_cast<TDVInconnu*>(e.get()));
        EXPECT_EQ(flux.Position(), 13); // the two bytes after belong to the next record
        EXPECT_TRUE(BytesEqual(Court("TDVFutur") + Hex("00000000"), Ecrit(*e)));
    }
}

TEST_F(ObjetsInconnus, ASizeBeyondTheStreamIsAReadErrorWithoutAllocation)
{
    auto inconnu = CreateObjetDV<TDVInconnu>(nullptr);
    TMemoryStream flux(Hex("F0FFFF7F 010203"));
    try {
        inconnu->LoadFromStream(flux);
        FAIL() << "no read error";
    } catch (const EReadError& e) {
        EXPECT_EQ(e.Message(), SReadError);
    }
    EXPECT_EQ(inconnu->FluxInconnu().Size(), 0);
    // Through the element factory the placeholder is dropped.
    TMemoryStream document(Court("TDVFutur") + Hex("F0FFFF7F 010203"));
    EXPECT_FALSE(TObjetDV::CreateODVFromStream(nullptr, document));
}

TEST_F(ObjetsInconnus, AListedClassNotBuiltYetSurvivesByteForByte)
{
    // A theme-choice question as a later library writes it: the element
    // library does not register that class, so the record is kept whole.
    QByteArray charge;
    for (int i = 0; i < 40; ++i)
        charge.append(static_cast<char>(i * 37));
    const QByteArray octets = Court("TDVQualiTheme") + Hex("28000000") + charge;
    TMemoryStream flux(octets);
    auto e = TObjetDV::CreateODVFromStream(nullptr, flux);
    auto* inconnu = dynamic_cast<TDVInconnu*>(e.get());
    ASSERT_TRUE(inconnu);
    EXPECT_EQ(inconnu->TypeInconnu(), QStringLiteral("TDVQualiTheme"));
    EXPECT_TRUE(BytesEqual(octets, Ecrit(*e)));
}

TEST_F(ObjetsInconnus, NamesAreFoundWithoutCaseAndFamiliesNeverMix)
{
    EXPECT_EQ(ClassesObjetsDV().FindClass(QStringLiteral("tobjetdv")), QStringLiteral("TObjetDV"));
    EXPECT_EQ(ClassesObjetsDV().FindClass(QStringLiteral("tdvinconnu")), QStringLiteral("TDVInconnu"));
    EXPECT_EQ(ClassesActionsDV().FindClass(QStringLiteral("tdv_actioninconnu")),
              QStringLiteral("TDV_ActionInconnu"));

    // An action's name read as an element.
    TMemoryStream flux(Court("TDV_Action") + Hex("02000000 0102"));
    auto e = TObjetDV::CreateODVFromStream(nullptr, flux);
    auto* inconnu = dynamic_cast<TDVInconnu*>(e.get());
    ASSERT_TRUE(inconnu);
    EXPECT_EQ(inconnu->TypeInconnu(), QStringLiteral("TDV_Action"));

    // An element's name read as an action.
    auto action = TDV_Action::CreateODVFromChaine(nullptr, QStringLiteral("TObjetDV"));
    auto* actionInconnue = dynamic_cast<TDV_ActionInconnu*>(action.get());
    ASSERT_TRUE(actionInconnue);
    EXPECT_EQ(actionInconnue->TypeAction(), QStringLiteral("TObjetDV"));
    EXPECT_FALSE(TDV_Action::CreateODVFromChaine(nullptr, QString()));

    // A second registration changes nothing.
    RegistreClassesObjetsDV();
    RegistreClassesActionsDV();
    EXPECT_TRUE(
        TClassRegistry::InheritsFrom(QStringLiteral("TDV_ActionInconnu"), QStringLiteral("TDV_Action")));
    EXPECT_EQ(TClassRegistry::ClassParent(QStringLiteral("TDVInconnu")), QStringLiteral("TObjetDV"));
}

TEST_F(ObjetsInconnus, ARecordNamedAfterThePlaceholderKeepsItsName)
{
    // Made by its own registered name, the placeholder has no name read; it
    // must not write an empty name, which would end the document's list.
    const QByteArray octets = Court("TDVInconnu") + Hex("02000000 0102");
    TMemoryStream flux(octets);
    auto e = TObjetDV::CreateODVFromStream(nullptr, flux);
    ASSERT_TRUE(dynamic_cast<TDVInconnu*>(e.get()));
    EXPECT_TRUE(BytesEqual(octets, Ecrit(*e)));
}

TEST_F(ObjetsInconnus, ACopyOfNotesOnlyKeepsNameAndPayload)
{
    auto charge = [](const char* nom, const char* hex) {
        TMemoryStream flux(Court(nom) + Hex(hex));
        auto e = TObjetDV::CreateODVFromStream(nullptr, flux);
        return std::unique_ptr<TDVInconnu>(static_cast<TDVInconnu*>(e.release()));
    };
    auto source = charge("TDVAutre", "03000000 AABBCC");
    source->SetScore(7);
    auto cible = charge("TDVFutur", "01000000 01");

    cible->CopySource(*source, TTypeCopie::tcAttrNotes);
    EXPECT_EQ(cible->Score(), 7);
    EXPECT_EQ(cible->TypeInconnu(), QStringLiteral("TDVFutur"));
    EXPECT_TRUE(BytesEqual(Hex("01"), cible->FluxInconnu().Data()));

    for (TSetTypeCopie copie : {TSetTypeCopie(TTypeCopie::tcAll), TSetTypeCopie(TTypeCopie::tcAttribut),
                                TTypeCopie::tcAttribut | TTypeCopie::tcAttrNotes}) {
        auto autre = charge("TDVFutur", "01000000 01");
        autre->CopySource(*source, copie);
        EXPECT_EQ(autre->TypeInconnu(), QStringLiteral("TDVAutre"));
        EXPECT_TRUE(BytesEqual(Court("TDVAutre") + Hex("03000000 AABBCC"), Ecrit(*autre)));
    }
    // From itself nothing is lost.
    source->CopySource(*source, TTypeCopie::tcAll);
    EXPECT_TRUE(BytesEqual(Hex("AABBCC"), source->FluxInconnu().Data()));
}
