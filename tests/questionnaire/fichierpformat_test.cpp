#include "questionnaire/fichierpformat.h"

#include "platform/tmemorystream.h"
#include "support/golden.h"

#include <gtest/gtest.h>

using namespace FichierP;

TEST(FichierPFormat, HeaderWithoutPasswordIsTheProgramTextAndZeros)
{
    const QByteArray h = ConstruireEnteteAncien(TMotPasse{});
    ASSERT_EQ(h.size(), 255);
    EXPECT_TRUE(BytesEqual(QByteArray("VULTAR Version 4.0\n\rModule Param\xE8trage\x1A"), h.left(39)));
    EXPECT_EQ(h.mid(39), QByteArray(216, '\0'));
    EXPECT_EQ(LireEnteteAncien(h), TMotPasse{});
}

TEST(FichierPFormat, HeaderCarriesPasswordAndRightsInOrder)
{
    const QByteArray h = ConstruireEnteteAncien(TMotPasse{QStringLiteral("ABC"), true, false, false, true});
    EXPECT_TRUE(BytesEqual(QByteArray("PXLABC/TU\r\n"), h.mid(39, 11)));
    EXPECT_EQ(h.mid(50), QByteArray(205, '\0'));
    const TMotPasse tous{QStringLiteral("Mot"), true, true, true, true};
    EXPECT_TRUE(BytesEqual(QByteArray("PXLMot/TSPU\r\n"), ConstruireEnteteAncien(tous).mid(39, 13)));
    EXPECT_THROW(ConstruireEnteteAncien(TMotPasse{QString(220, QLatin1Char('x'))}), EFichierVultar);
}

TEST(FichierPFormat, HeaderReadingRules)
{
    const QByteArray debut = ConstruireEnteteAncien(TMotPasse{}).left(39);
    struct Cas
    {
        const char* nom;
        QByteArray suite;
        TMotPasse attendu;
    };
    const Cas cas[] = {
        {"rights T and U", "PXLABC/TU\r\n", {QStringLiteral("ABC"), true, false, false, true}},
        {"other letters ignored", "PXLABC/xPSz\x1A", {QStringLiteral("ABC"), false, true, true, false}},
        {"CR before the slash: no password", "PXLABC\r\n/TU", {}},
        {"SUB before the slash: no password", "PXLABC\x1A/T", {}},
        {"no terminator within 255 bytes", "PXL" + QByteArray(220, 'a'), {}},
        {"accented password", "PXLd\xE9j\xE0/S\r\n", {QStringLiteral("déjà"), false, true, false, false}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        QByteArray h = debut + c.suite;
        h.append(QByteArray(qMax<qsizetype>(0, 255 - h.size()), '\0'));
        EXPECT_EQ(LireEnteteAncien(h), c.attendu);
    }
}

TEST(FichierPFormat, DirectoryRoundTripAndDamagedBlocks)
{
    QByteArray image(255, '\0');
    image += ConstruireBlocAncien(2000, 17, 2);
    image += ConstruireEntree({0, 30});
    image += ConstruireEntree({30, 0x1234});
    EXPECT_TRUE(BytesEqual(Hex("d007 11000000 00000000 0200 0000000000000000"), image.mid(255, 20)));
    EXPECT_TRUE(BytesEqual(Hex("1e0000 3412 000000"), image.mid(283, 8)));
    {
        TMemoryStream s(image);
        const TRepertoireAncien r = LireRepertoireAncien(s);
        EXPECT_EQ(r.Capacite, 2000);
        EXPECT_EQ(r.NoVersionMax, 17);
        ASSERT_EQ(r.Entrees.size(), 2u);
        EXPECT_EQ(r.Position(0), 16267);
        EXPECT_EQ(r.Position(1), 16297);
        EXPECT_EQ(r.Entrees[1].Longueur, 0x1234);
    }
    struct Cas
    {
        const char* nom;
        QByteArray bytes;
    };
    const Cas abimes[] = {
        {"too short for the block", QByteArray(100, '\0')},
        {"count beyond the file", QByteArray(255, '\0') + ConstruireBlocAncien(2000, 0, 500)},
        {"count reaching the record area",
         QByteArray(255, '\0') + ConstruireBlocAncien(10, 0, 10) + QByteArray(80, '\0')},
        {"negative count", QByteArray(255, '\0') + ConstruireBlocAncien(2000, 0, -3)},
        {"zero capacity", QByteArray(255, '\0') + ConstruireBlocAncien(0, 0, 0)},
    };
    for (const Cas& c : abimes) {
        SCOPED_TRACE(c.nom);
        TMemoryStream s(c.bytes);
        EXPECT_THROW(LireRepertoireAncien(s), EFichierVultar);
    }
}

TEST(FichierPFormat, PasswordIsEncipheredAndComesBack)
{
    EXPECT_TRUE(ChiffrerMotPasse(QString()).isEmpty());
    EXPECT_TRUE(DechiffrerMotPasse(QString()).isEmpty());
    const QString chiffre = ChiffrerMotPasse(QStringLiteral("Sésame"));
    EXPECT_NE(chiffre, QStringLiteral("Sésame"));
    EXPECT_EQ(DechiffrerMotPasse(chiffre), QStringLiteral("Sésame"));
}
