/*
 * Checks the stored bytes, the reading and the editing of two rectangle lists against hand-written
 * little-endian hex. A record opens with the length of what follows; a list's block holds a count,
 * then items that carry lengths of their own. Reading adds to the items already present, and a
 * short item block leaves the fields it does not reach as they were. Lengths or counts that the
 * bytes cannot satisfy raise EReadError.
 */
#include "paper/layout/tlistrect.h"
#include "paper/layout/tlistrepdecodescan.h"
#include "platform/exception.h"
#include "platform/tmemorystream.h"
#include "support/golden.h"

#include <gtest/gtest.h>

TEST(TListRect, OctetsDUnRectangleEtDUneListe)
{
    TMemoryStream un;
    TUnTRect(TRect{1, 2, 3, 4}).SaveToStream(un);
    // The fields are stored as left, right, top, bottom, so {1, 2, 3, 4} comes out as 1, 3, 2, 4.
    EXPECT_TRUE(BytesEqual(Hex("10000000 01000000 03000000 02000000 04000000"), un.Data()));

    TListRect liste;
    liste.Add(TRect{1, 2, 3, 4});
    TMemoryStream flx;
    liste.SaveToStream(flx);
    // 0x18 is 24 bytes: 4 for the count, 4 for the item's own length and 16 for its fields.
    const QByteArray attendu = Hex("18000000 01000000 10000000 01000000 03000000 02000000 04000000");
    EXPECT_TRUE(BytesEqual(attendu, flx.Data()));

    // Loading appends.
    flx.SetPosition(0);
    liste.LoadFromStream(flx);
    ASSERT_EQ(liste.Count(), 2);
    EXPECT_EQ(liste.GetRect(1), (TRect{1, 2, 3, 4}));
}

TEST(TListRect, BlocCourtGardeLesChampsManquants)
{
    // Eight bytes cover left (5) and right (7) only, so top and bottom keep 2 and 4.
    TMemoryStream flx(Hex("08000000 05000000 07000000"));
    TUnTRect r(TRect{1, 2, 3, 4});
    r.LoadFromStream(flx);
    EXPECT_EQ(r.LeRect, (TRect{5, 2, 7, 4}));
}

TEST(TListRect, BlocsEndommages)
{
    const char* cas[] = {
        "10000000 01000000",                            // length beyond the bytes
        "08000000 05000000 00000000",                   // count with no item
        "0C000000 FFFFFF7F 10000000 01000000",          // huge count
        "14000000 02000000 04000000 01000000 10000000", // second item's block cut
    };
    for (const char* octets : cas) {
        SCOPED_TRACE(octets);
        TMemoryStream flx(Hex(octets));
        TListRect liste;
        EXPECT_THROW(liste.LoadFromStream(flx), EReadError);
    }
}

TEST(TListRect, LePlusHautEtAssign)
{
    TListRect liste;
    EXPECT_EQ(liste.LePlusHaut(), TRect{});
    liste.Add(TRect{0, 50, 1, 1});
    liste.Add(TRect{1, 20, 2, 2});
    liste.Add(TRect{2, 20, 3, 3});
    // The smallest top wins, and on a tie the earlier item does: two items have top 20 and the
    // first is returned.
    EXPECT_EQ(liste.LePlusHaut(), (TRect{1, 20, 2, 2}));
    TListRect bas;
    bas.Add(TRect{0, 9999, 1, 1});
    // A top of 9999 is not picked up, so the answer is the same empty rectangle as for an empty
    // list.
    EXPECT_EQ(bas.LePlusHaut(), TRect{});

    TListRect copie;
    copie.Add(TRect{9, 9, 9, 9});
    copie.Assign(liste);
    ASSERT_EQ(copie.Count(), 3);
    EXPECT_EQ(copie.GetRect(0), (TRect{0, 50, 1, 1}));
    copie.Insert(0, TRect{7, 7, 7, 7});
    // The insert pushed {0, 50, 1, 1} to index 1, so that is the one removed.
    copie.Delete(1);
    EXPECT_EQ(copie.GetRect(0), (TRect{7, 7, 7, 7}));
    EXPECT_EQ(copie.GetRect(1), (TRect{1, 20, 2, 2}));
}

TEST(TListRepDecodeScan, OctetsDUneZoneEtRelecture)
{
    TListRepDecodeScan liste;
    EXPECT_EQ(liste.Add(QStringLiteral("A"), TRect{100, 200, 400, 350}), 0);
    TMemoryStream zone;
    liste.GetItem(0)->SaveToStream(zone);
    // Here the rectangle is stored left, top, right, bottom, unlike in TUnTRect. 0x1A is 26 bytes:
    // index 4, rectangle 16, text length 4, one character, one flag.
    EXPECT_TRUE(
        BytesEqual(Hex("1A000000 FFFFFFFF 64000000 C8000000 90010000 5E010000 01000000 41 00"), zone.Data()));

    TMemoryStream flx;
    liste.GetItem(0)->Repondu = true;
    liste.SaveToStream(flx);
    flx.SetPosition(0);
    liste.LoadFromStream(flx);
    ASSERT_EQ(liste.Count(), 2);
    const TUneRepDecodeScan* lue = liste.GetItem(1);
    EXPECT_EQ(lue->AbsIndex, -1);
    EXPECT_EQ(lue->LeRect, (TRect{100, 200, 400, 350}));
    EXPECT_EQ(lue->LaRep, QStringLiteral("A"));
    EXPECT_TRUE(lue->Repondu);
}

TEST(TListRepDecodeScan, ZoneCourteEtListeEndommagee)
{
    // The block ends after the index and left: 0x0A replaces 1, and the other three sides and the
    // text stay.
    TMemoryStream court(Hex("08000000 07000000 0A000000"));
    TUneRepDecodeScan zone(QStringLiteral("X"), TRect{1, 2, 3, 4});
    zone.LoadFromStream(court);
    EXPECT_EQ(zone.AbsIndex, 7);
    EXPECT_EQ(zone.LeRect, (TRect{10, 2, 3, 4}));
    EXPECT_EQ(zone.LaRep, QStringLiteral("X"));

    // The count promises three items, but the block ends after the first item's length.
    TMemoryStream abime(Hex("08000000 03000000 04000000"));
    TListRepDecodeScan liste;
    EXPECT_THROW(liste.LoadFromStream(abime), EReadError);
}
