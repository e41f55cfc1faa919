// The element record is self-delimiting: whatever its levels read, the
// stream ends up after it; records of unknown classes come back unchanged.
#include "blocsobjetdv.h"
#include "platform/tmemorystream.h"
#include "support/golden.h"
#include "survey/model/registersurveymodel.h"
#include "survey/model/ressourcesobjetsdv.h"
#include "survey/model/tdvinconnu.h"

namespace {

// Identifiers as they lie in the stream: the first three numbers are little-endian, so 01000000
// 0100 0100 reads as 1, 1, 1, followed by eight plain bytes.
const char* const GuidOui = "01000000 0100 0100 0101010101010101";
const char* const GuidNon = "02000000 0200 0200 0202020202020202";
const char* const GuidParent = "03000000 0300 0300 0303030303030303";

QByteArray Ecrit(TCstmObjetDV& element)
{
    TMemoryStream flux;
    element.SaveToStream(flux);
    return flux.Data();
}

// Reading a record looks up its class by the name in the stream, so the classes are registered
// before each test. The call is therefore repeated within one run and has to tolerate that.
class Cadrage : public ::testing::Test
{
protected:
    void SetUp() override { RegisterSurveyModelClasses(); }
};

} // namespace

TEST_F(Cadrage, TheStreamEndsAfterTheRecordWhateverTheLevelsRead)
{
    struct Cas
    {
        const char* nom;
        QByteArray octets;
        qint64 finAttendue; // position after reading; the rest is a trailing marker
        // Whether an element is expected back from the read.
        bool element;
    };
    const QByteArray complet = ObjetDVNeuf(QStringLiteral("Age"), GuidOui).d;
    // The same payload with four bytes that no level reads at its end.
    QByteArray allonge = complet;
    // The explicit length adds exactly four bytes, without a terminating zero.
    allonge.append("\xDE\xAD\xBE\xEF", 4);
    // The header is one length byte, the eight letters of "TObjetDV" and a four-byte size, so the
    // size field lies at offset 9 and the payload starts at 13. The size is rewritten to cover the
    // four added bytes too.
    const qint32 taille = static_cast<qint32>(allonge.size() - 9 - 4);
    allonge.replace(9, 4, Octets().i32(taille).d);
    const Cas cas[] = {
        {"size 0 consumes four bytes", Octets().court("TObjetDV").i32(0).hex("FF").d, 13, true},
        {"negative size consumes four bytes", Octets().court("TObjetDV").i32(-7).hex("FF").d, 13, true},
        {"payload longer than the levels read", QByteArray(allonge).append('\xFF'), allonge.size(), true},
        {"empty class name", Octets().u8(0).i32(4).d, 1, false},
        {"nothing left", QByteArray(), 0, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        TMemoryStream flux(c.octets);
        auto e = TObjetDV::CreateODVFromStream(nullptr, flux);
        EXPECT_EQ(e != nullptr, c.element);
        // For the first two cases this is 9 + 4 = 13, with the FF marker still unread. An empty
        // class name costs its length byte alone, because the size after it is not read.
        EXPECT_EQ(flux.Position(), c.finAttendue);
    }

    TMemoryStream flux(allonge);
    // The surplus bytes are skipped without disturbing the fields read before them.
    auto e = TObjetDV::CreateODVFromStream(nullptr, flux);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->Texte(), QStringLiteral("Age"));
    // A size-0 record gives the defaults of a new element.
    TMemoryStream vide(Octets().court("TObjetDV").i32(0).d);
    auto defaut = TObjetDV::CreateODVFromStream(nullptr, vide);
    ASSERT_TRUE(defaut);
    EXPECT_EQ(defaut->TailleCase(), -1);
    EXPECT_EQ(defaut->NumeroUniqueDeQuestion(), -1);
}

TEST_F(Cadrage, ASizeBeyondTheStreamGivesNoElement)
{
    // Neither the announced size nor a child's is allocated before it is
    // checked against what the stream holds.
    const Octets enfantTropLong = Octets().enregistrement(
        "TObjetDV",
        Octets().brut(BlocBaseNeuf().d).bloc(Octets().i32(1).court("TObjetDV").i32(0x7FFFFFF0).hex("0102")));
    // Only a few bytes follow each announced size of nearly 2 GB. The rule holds for a known
    // class, for an unknown one, and for a child whose parent states its own size correctly: the
    // whole record is then refused.
    const QByteArray cas[] = {
        Octets().court("TObjetDV").i32(0x7FFFFFF0).hex("010203").d,
        Octets().court("TDVFutur").i32(0x7FFFFFF0).hex("010203").d,
        enfantTropLong.d,
    };
    for (const QByteArray& octets : cas) {
        // The temporary byte array lives until the end of this statement, by which time the trace
        // has copied its text.
        SCOPED_TRACE(octets.left(16).toHex(' ').constData());
        TMemoryStream flux(octets);
        EXPECT_FALSE(TObjetDV::CreateODVFromStream(nullptr, flux));
    }
}

TEST_F(Cadrage, ADamagedChildCountStopsAtTheEndOfTheBlock)
{
    const Octets enregistrement =
        Octets().enregistrement("TObjetDV", Octets().brut(BlocBaseNeuf().d).bloc(Octets().i32(0x7FFFFFFF)));
    TMemoryStream flux(enregistrement.d);
    auto e = TObjetDV::CreateODVFromStream(nullptr, flux);
    ASSERT_TRUE(e);
    // The announced count is kept in VerifCount, while Count gives the children really loaded. The
    // block ends right after the count, so the loop has to stop there and not try 0x7FFFFFFF
    // times.
    EXPECT_EQ(e->VerifCount, 0x7FFFFFFF);
    EXPECT_EQ(e->Count(), 0);
}

TEST_F(Cadrage, AnUnknownClassAtTheTopIsWrittenBackByteForByte)
{
    const QByteArray octets = Octets().court("TDVFutur").i32(12).hex("0102030405060708090A0B0C").d;
    TMemoryStream flux(octets);
    auto e = TObjetDV::CreateODVFromStream(nullptr, flux);
    ASSERT_TRUE(e);
    // A class name that is not registered yields a placeholder, which keeps the name and the raw
    // payload so that it can write both back.
    auto* inconnu = dynamic_cast<TDVInconnu*>(e.get());
    ASSERT_TRUE(inconnu);
    EXPECT_EQ(inconnu->TypeInconnu(), QStringLiteral("TDVFutur"));
    EXPECT_EQ(inconnu->GetTypeObjet(), SObjetInconnu);
    EXPECT_EQ(flux.Position(), octets.size());
    EXPECT_TRUE(BytesEqual(octets, Ecrit(*e)));
}

TEST_F(Cadrage, AnUnknownChildBetweenTwoKnownOnesLoadsAndComesBackUnchanged)
{
    const Octets enfants = Octets()
                               .brut(ObjetDVNeuf(QStringLiteral("Oui"), GuidOui).d)
                               .court("TDVFutur")
                               .i32(5)
                               .hex("AABBCCDDEE")
                               .brut(ObjetDVNeuf(QStringLiteral("Non"), GuidNon).d);
    // The parent announces three children, the unknown one included. Skipping that one would shift
    // the index of "Non" from 2 to 1 and lose its bytes on the next save.
    const QByteArray octets =
        Octets()
            .enregistrement("TObjetDV", Octets()
                                            .brut(BlocBaseNeuf(QStringLiteral("Q")).d)
                                            .brut(BlocElementNeuf(GuidParent, 3, enfants).d))
            .d;
    TMemoryStream flux(octets);
    auto e = TObjetDV::CreateODVFromStream(nullptr, flux);
    ASSERT_TRUE(e);
    ASSERT_EQ(e->Count(), 3);
    EXPECT_EQ(e->Fils(0)->Texte(), QStringLiteral("Oui"));
    EXPECT_TRUE(dynamic_cast<TDVInconnu*>(e->Fils(1)));
    EXPECT_EQ(e->Fils(1)->Parent(), e.get());
    EXPECT_EQ(e->Fils(2)->Texte(), QStringLiteral("Non"));
    EXPECT_EQ(e->Fils(2)->IdxChild(), 2);
    EXPECT_EQ(e->ObjetID().D1, 3u); // the rows after the children line up
    // A byte comparison of the whole also covers the order of the children and the sizes of the
    // enclosing blocks, which are worked out again on writing.
    EXPECT_TRUE(BytesEqual(octets, Ecrit(*e)));
}
