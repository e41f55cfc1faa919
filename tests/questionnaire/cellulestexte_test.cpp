#include "support/golden.h"

#include "platform/ansicodec.h"
#include "platform/tmemorystream.h"
#include "questionnaire/cellulestexte.h"
#include "questionnaire/tgrosarray.h"

TEST(CellulesTexte, OldLayoutCutsTheAnswerAndLeavesANotConcernedSlotAlone)
{
    TGrosArray buf;
    buf.Fill(0xAA);
    TSlotsTexte rep;
    rep[0] = QStringLiteral("abcdefghijkl"); // 12 characters in a field of 10
    quint8 statut = 1;
    qint64 pos = 1;
    MetCelluleTexte(pos, buf, statut, false, rep, 1, 10);
    EXPECT_EQ(pos, 12);
    EXPECT_EQ(statut, 10);
    EXPECT_TRUE(BytesEqual(Hex("0a 6162636465666768696a"), buf.Mid(1, 11)));

    statut = 255;
    pos = 20;
    MetCelluleTexte(pos, buf, statut, true, rep, 1, 10);
    EXPECT_EQ(pos, 31);
    EXPECT_TRUE(BytesEqual(Hex("ff aaaaaaaaaaaaaaaaaaaa"), buf.Mid(20, 11)));
}

TEST(CellulesTexte, FullWidthTextStaysAnAnswer)
{
    TGrosArray buf;
    TSlotsTexte rep;
    rep[0] = QString(255, u'x');
    // Setting a 255-character text leaves the status at its length, 255,
    // without marking the question not concerned.
    quint8 statut = 255;
    qint64 pos = 1;
    MetCelluleTexte(pos, buf, statut, false, rep, 1, 255);
    EXPECT_EQ(statut, 254);
    TSlotsTexte lu;
    quint8 statutLu = 0;
    pos = 1;
    RecupCelluleTexte(pos, buf, 21, statutLu, lu, 1, 255);
    EXPECT_EQ(statutLu, 254);
    EXPECT_EQ(lu[0], QString(254, u'x'));
}

TEST(CellulesTexte, OldLayoutSlotsAndOemTexts)
{
    TGrosArray buf;
    TSlotsTexte rep;
    rep[0] = QStringLiteral("un");
    rep[1] = QStringLiteral("deux");
    rep[2] = QString();
    quint8 statut = 1;
    qint64 pos = 1;
    MetCelluleTexte(pos, buf, statut, false, rep, 3, 5);
    EXPECT_EQ(pos, 19);
    TSlotsTexte lu;
    quint8 s = 0;
    pos = 1;
    RecupCelluleTexte(pos, buf, 21, s, lu, 3, 5);
    EXPECT_EQ(pos, 19);
    EXPECT_EQ(s, 2);
    EXPECT_EQ(lu[0], QStringLiteral("un"));
    EXPECT_EQ(lu[1], QStringLiteral("deux"));
    EXPECT_EQ(lu[2], QString());

    // Records below version 19 hold OEM texts.
    const QByteArray oem = ToOem(QStringLiteral("été"));
    buf.SetByte(1, quint8(oem.size()));
    buf.Write(2, oem.constData(), oem.size());
    pos = 1;
    RecupCelluleTexte(pos, buf, 18, s, lu, 1, 5);
    EXPECT_EQ(lu[0], QStringLiteral("été"));
    // A not-concerned slot of a field narrower than 255 reads empty.
    buf.SetByte(1, 255);
    pos = 1;
    RecupCelluleTexte(pos, buf, 21, s, lu, 1, 5);
    EXPECT_EQ(s, 255);
    EXPECT_EQ(lu[0], QString());
}

TEST(CellulesTexte, NewLayoutFixedFields)
{
    TSlotsTexte rep;
    rep[0] = QStringLiteral("abc");
    TMemoryStream s;
    SaveCelluleTexte(s, 3, rep, 1, 5);
    EXPECT_TRUE(BytesEqual(Hex("03 03000000 616263 0000"), s.Data()));
    s.SetPosition(0);
    TSlotsTexte lu;
    quint8 statut = 0;
    LoadCelluleTexte(s, statut, lu, 1, 5);
    EXPECT_EQ(statut, 3);
    EXPECT_EQ(lu[0], QStringLiteral("abc"));
    EXPECT_EQ(s.Position(), s.Size());
}
