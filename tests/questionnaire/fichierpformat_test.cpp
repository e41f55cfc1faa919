/*
 * Checks the byte layout of a questionnaire file: the 255-byte header with its password, the block
 * and entries of the directory, the password cipher and the label lines. Builders and readers are
 * run against each other, and literal bytes pin the result, so a change made alike on both sides
 * still shows. The last test goes through real files, saving with one object and opening with
 * another in each layout.
 */
#include "questionnaire/fichierpformat.h"

#include "platform/tmemorystream.h"
#include "platform/tobject.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquali.h"
#include "support/golden.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

using namespace FichierP;

TEST(FichierPFormat, HeaderWithoutPasswordIsTheProgramTextAndZeros)
{
    // The program text takes 39 bytes, its final SUB included, and 216 zeros bring the header to
    // 255.
    const QByteArray h = ConstruireEnteteAncien(TMotPasse{});
    ASSERT_EQ(h.size(), 255);
    EXPECT_TRUE(BytesEqual(QByteArray("VULTAR Version 4.0\n\rModule Param\xE8trage\x1A"), h.left(39)));
    EXPECT_EQ(h.mid(39), QByteArray(216, '\0'));
    EXPECT_EQ(LireEnteteAncien(h), TMotPasse{});
}

TEST(FichierPFormat, HeaderCarriesPasswordAndRightsInOrder)
{
    // The flags stand in the order T, S, P, U, as do the letters written: first and last set give
    // "TU". The field takes 3 + 3 + 1 + 2 + 2 = 11 bytes, hence zeros from 39 + 11 = 50.
    const QByteArray h = ConstruireEnteteAncien(TMotPasse{QStringLiteral("ABC"), true, false, false, true});
    EXPECT_TRUE(BytesEqual(QByteArray("PXLABC/TU\r\n"), h.mid(39, 11)));
    EXPECT_EQ(h.mid(50), QByteArray(205, '\0'));
    const TMotPasse tous{QStringLiteral("Mot"), true, true, true, true};
    EXPECT_TRUE(BytesEqual(QByteArray("PXLMot/TSPU\r\n"), ConstruireEnteteAncien(tous).mid(39, 13)));
    // 39 + 3 + 220 is already 262 bytes, so the password is refused rather than cut to fit 255.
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
        // Fills the short cases up to 255 bytes. The unterminated one is already 262 long, and
        // qMax keeps its fill at zero.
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
    // Numbers are little endian: d007 is the capacity 2000, and the count 2 lies ten bytes into
    // the block.
    EXPECT_TRUE(BytesEqual(Hex("d007 11000000 00000000 0200 0000000000000000"), image.mid(255, 20)));
    EXPECT_TRUE(BytesEqual(Hex("1e0000 3412 000000"), image.mid(283, 8)));
    {
        TMemoryStream s(image);
        const TRepertoireAncien r = LireRepertoireAncien(s);
        EXPECT_EQ(r.Capacite, 2000);
        EXPECT_EQ(r.NoVersionMax, 17);
        ASSERT_EQ(r.Entrees.size(), 2u);
        // Offsets count from 8 bytes before the end of the full directory: 255 + 20 + 8 * 2000 - 8
        // = 16267, and the second entry adds its 30.
        EXPECT_EQ(r.Position(0), 16267);
        EXPECT_EQ(r.Position(1), 16297);
        EXPECT_EQ(r.Entrees[1].Longueur, 0x1234);
    }
    struct Cas
    {
        const char* nom;
        QByteArray bytes;
    };
    // With capacity 10, offsets start at 255 + 20 + 80 - 8 = 347, but ten entries would end at
    // 355: a count equal to the capacity is refused.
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

// The labels of a question read back from a file of each layout are those
// `LignesRelues` gives for what was written: the old layout keeps 255 bytes
// of each in the ANSI code page, the stream layout each whole, trimmed.
TEST(FichierPFormat, LinesReadBackAsTheLayoutKeepsThem)
{
    const QStringList libelles{QStringLiteral("  Oui "), QString(300, u'é'), QStringLiteral("Ω ou €"),
                               QStringLiteral("R2 Oui"), QString()};
    for (const quint8 version : {quint8(21), quint8(23)}) {
        SCOPED_TRACE(int(version));
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString nom = dir.filePath(QStringLiteral("LIGNES"));
        {
            TvultarParam p;
            p.SetNom(nom);
            auto q = New<TvultarQuali>();
            q->FTitre.Add(QStringLiteral("Question"));
            for (const QString& l : libelles)
                q->FReponses.Add(l);
            q->NbrRep = 1;
            p.AjouteVraiChamps(std::move(q));
            p.sauvegarde(version);
        }
        TvultarParam relu;
        relu.SetNom(nom);
        // Opening is what reads the file, so the name has to be set first.
        relu.SetEstOuvert(true);
        ASSERT_EQ(relu.NbQuestionsFichier(), 1);
        EXPECT_EQ(relu.QuestionFichierLue(0)->FReponses.ToQStringList(), LignesRelues(libelles, version));
    }
    // An 'é' is one byte in the ANSI code page, so 255 of the 300 remain; 'Ω' has no byte there
    // and becomes '?'.
    EXPECT_EQ(LignesRelues(libelles, 21).at(1), QString(255, u'é'));
    EXPECT_EQ(LignesRelues(libelles, 21).at(2), QStringLiteral("? ou €"));
    EXPECT_EQ(LignesRelues(libelles, 23).at(0), QStringLiteral("Oui"));
}
