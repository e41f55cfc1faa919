// Records of property objects whose classes come later are kept as read.
#include "platform/exception.h"
#include "platform/tmemorystream.h"
#include "support/golden.h"
#include "survey/model/tenregistrementconserve.h"

// The constructor's block is what a record without usable data falls back to, and what Init
// restores after any load.
TEST(TEnregistrementConserve, KeepsWhatItReadsAndResetsLikeANewObject)
{
    const QByteArray defaut = Hex("00000000 04000000 00000000");
    struct Cas
    {
        const char* nom;
        const char* lu;
        const char* garde;
        qint64 consomme;
    };
    // Both leading words are little-endian 32-bit. In the first case version 7 and size 3 take 8
    // bytes and the block 3 more, so 11 are consumed and FF is left. FEFFFFFF is -2 and is handled
    // like size 0.
    const Cas cas[] = {
        {"whole record, trailing byte left", "07000000 03000000 AABBCC FF", "07000000 03000000 AABBCC", 11},
        {"size 0: version kept, default block", "03000000 00000000 FF", "03000000 04000000 00000000", 8},
        {"negative size", "03000000 FEFFFFFF", "03000000 04000000 00000000", 8},
        {"stream ends after the version", "03000000", "03000000 04000000 00000000", 4},
        {"nothing left", "", "00000000 04000000 00000000", 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        TEnregistrementConserve kept(defaut);
        TMemoryStream flux(Hex(c.lu));
        kept.LoadFromStream(flux);
        EXPECT_TRUE(BytesEqual(Hex(c.garde), kept.Octets()));
        EXPECT_EQ(flux.Position(), c.consomme);
        TMemoryStream sortie;
        kept.SaveToStream(sortie);
        EXPECT_TRUE(BytesEqual(Hex(c.garde), sortie.Data()));
        kept.Init();
        EXPECT_TRUE(BytesEqual(defaut, kept.Octets()));
    }

    TEnregistrementConserve kept(defaut);
    // F0FFFF7F is 2147483632, a positive size with only two bytes behind it. That must throw,
    // whereas a size that is absent keeps the default block.
    TMemoryStream tropLong(Hex("01000000 F0FFFF7F 0102"));
    EXPECT_THROW(kept.LoadFromStream(tropLong), EReadError);
}
