/*
 * Checks the stored form of TOptionsOMR, byte for byte against hand-built blocks and through save
 * and load round trips. A stream holds one block, a length followed by the fields in a fixed
 * order; an options file puts a header and the size of that block in front of it. The expected
 * bytes come in two halves, split after TabTailleCol, so that a block ending there can be loaded
 * as well. What Clear keeps, the backup made by a second save and the errors raised on bad input
 * are checked too.
 */
#include "paper/layout/toptionsomr.h"
#include "platform/exception.h"
#include "platform/tmemorystream.h"
#include "support/golden.h"
#include "survey/model/octets.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Gives exactly what SaveToStream writes, the length of the block included, so the result compares
// with a whole expected block and can be loaded back.
QByteArray Ecrit(const TOptionsOMR& options)
{
    TMemoryStream flx;
    options.SaveToStream(flx);
    return flx.Data();
}

// The fields of a new options object, in stored order, up to and including
// TabTailleCol.
Octets DebutParDefaut()
{
    Octets o;
    o.court("0,Arial,10,1000").court("0,Arial,10,0000").court("0,Arial,7,0000");
    // The closing 3 is TabTailleCol.
    o.i32(0).i32(0).i32(0).i32(0).b(true).i32(400).i32(3);
    return o;
}

// The fields after TabTailleCol, from an empty language block to the box
// font.
Octets FinParDefaut()
{
    Octets o;
    o.bloc(Octets().i32(0).i32(0)); // no language
    // 21000 by 29700 is an upright A4 page in hundredths of a millimetre.
    o.court("0,Arial,8,0000").i32(0).i32(0).i32(40).i32(0).i32(0).b(false).i32(21000).i32(29700).b(true);
    o.i32(500).i32(0).ansi(QString()).b(false).b(true).ansi(QStringLiteral("J")).court("0,Wingdings,12,0000");
    return o;
}

} // namespace

TEST(OptionsOMR, NewOptionsWriteTheDefaultBlockEndingWithTheBoxFont)
{
    TOptionsOMR options;
    Octets contenu = DebutParDefaut();
    // The second half goes in raw, before the block is closed, so one length covers both halves.
    contenu.brut(FinParDefaut().d);
    EXPECT_TRUE(BytesEqual(Octets().bloc(contenu).d, Ecrit(options)));
}

TEST(OptionsOMR, RoundTripCarriesEveryField)
{
    TOptionsOMR options;
    options.PoliceQues = TFont(QStringLiteral("Times New Roman"), 12, TFontStyle::fsItalic, clRed);
    options.PoliceColonnes = TFont(QStringLiteral("Courier New"), 6);
    options.PoliceRubriques = TFont(QStringLiteral("Arial"), 9, TFontStyle::fsUnderline);
    options.FontCoche = TFont(QStringLiteral("Symbol"), 14);
    options.SetFormeCoches(TFormeCoches::fcTexte);
    options.Langues().AddLangueEtMessage(QStringLiteral("FRA"), QStringLiteral("Français"));
    options.IncX = 250;
    options.TabHautLgn = 600;
    // Width and height are the reverse of the default page, so a load that skipped them would
    // show.
    options.LargeurPage = 29700;
    options.HauteurPage = 21000;
    options.ImpPaysage = true;
    options.ImageCoche = QStringLiteral("coche.bmp");
    options.TexteCoche = QStringLiteral("o");
    options.ActiverTraduction = true;
    options.CouleurRectAUR = clBlue;

    TOptionsOMR relues;
    TMemoryStream flx(Ecrit(options));
    relues.LoadFromStream(flx);
    EXPECT_TRUE(relues.PoliceQues == options.PoliceQues);
    EXPECT_TRUE(relues.PoliceColonnes == options.PoliceColonnes);
    EXPECT_TRUE(relues.PoliceRubriques == options.PoliceRubriques);
    EXPECT_TRUE(relues.FontCoche == options.FontCoche);
    EXPECT_EQ(relues.FormeCoches(), TFormeCoches::fcTexte);
    EXPECT_EQ(relues.Langues().Count(), 1);
    EXPECT_EQ(relues.IncX, 250);
    EXPECT_EQ(relues.ImageCoche, QStringLiteral("coche.bmp"));
    // Writing both objects again also covers the stored fields without a check of their own, such
    // as HauteurPage and TexteCoche. A field that SaveToStream does not write would go unnoticed
    // here.
    EXPECT_TRUE(BytesEqual(Ecrit(options), Ecrit(relues)));
}

TEST(OptionsOMR, BlockEndingAfterTabTailleColKeepsTheLaterFields)
{
    TOptionsOMR options;
    options.PoliceRubriques = TFont(QStringLiteral("Verdana"), 11);
    options.SetFormeCoches(TFormeCoches::fcRond);
    options.LargeurPage = 12345;
    options.FontCoche = TFont(QStringLiteral("Symbol"), 9);

    Octets court = DebutParDefaut();
    // The length of the block covers the first half only, so the loader has to stop there and
    // leave the later fields as set above.
    TMemoryStream flx(Octets().bloc(court).d);
    options.LoadFromStream(flx);
    EXPECT_EQ(options.PoliceRubriques.Name(), QStringLiteral("Verdana"));
    EXPECT_EQ(options.FormeCoches(), TFormeCoches::fcRond);
    EXPECT_EQ(options.LargeurPage, 12345);
    EXPECT_EQ(options.FontCoche.Name(), QStringLiteral("Symbol"));
    EXPECT_EQ(options.PoliceColonnes.Size(), 7); // third field read
    EXPECT_EQ(options.TabTailleCol, 3);
}

TEST(OptionsOMR, ClearKeepsTheHostValues)
{
    TOptionsOMR options;
    options.IncX = 317;
    options.TabHautLgn = 42;
    options.Fichier = QStringLiteral("x.omr");
    options.IncY = 1;
    options.PoliceQues.SetName(QStringLiteral("Verdana"));
    options.Clear();
    EXPECT_EQ(options.IncX, 317);
    EXPECT_EQ(options.TabHautLgn, 42);
    EXPECT_EQ(options.Fichier, QStringLiteral("x.omr"));
    // Unlike the three values above, IncY and the question font go back to their defaults.
    EXPECT_EQ(options.IncY, 400);
    EXPECT_EQ(options.PoliceQues.Name(), QStringLiteral("Arial"));
}

TEST(OptionsOMR, OptionsFileHasItsHeaderAndKeepsThePreviousFile)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QString nom = dossier.filePath(QStringLiteral("mise.omr"));

    TOptionsOMR options;
    options.SaveToFile(nom);
    EXPECT_EQ(options.Fichier, nom);
    QFile f(nom);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray contenu = f.readAll();
    f.close();
    const QByteArray bloc = Ecrit(options);
    // The header is 210 (D2 in hexadecimal, low byte first) and 0. The size after it counts the
    // block with its own length prefix.
    EXPECT_TRUE(BytesEqual(
        Octets().hex("D2000000 00000000").i32(static_cast<qint32>(bloc.size())).brut(bloc).d, contenu));

    // A changed field makes the second file differ from the first, so the backup can only match
    // the earlier contents if it was kept before the new save.
    options.IncY = 800;
    options.SaveToFile(nom);
    EXPECT_TRUE(QFile::exists(dossier.filePath(QStringLiteral("mise.~omr"))));
    QFile ancien(dossier.filePath(QStringLiteral("mise.~omr")));
    ASSERT_TRUE(ancien.open(QIODevice::ReadOnly));
    EXPECT_TRUE(BytesEqual(contenu, ancien.readAll()));

    TOptionsOMR relues;
    relues.LoadFromFile(nom);
    EXPECT_EQ(relues.IncY, 800);
    EXPECT_EQ(relues.Fichier, nom);
}

TEST(OptionsOMR, DamagedOrMissingInputsRaise)
{
    TOptionsOMR options;
    EXPECT_THROW(options.LoadFromFile(QStringLiteral("/nonexistent/folder/none.omr")), EFOpenError);

    // The block announces 5000 bytes and only 4 follow.
    TMemoryStream bloc(Octets().i32(5000).i32(1).d);
    EXPECT_THROW(options.LoadFromStream(bloc), EReadError);

    QTemporaryDir dossier;
    const QString nom = dossier.filePath(QStringLiteral("abime.omr"));
    QFile f(nom);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The header is the valid one, but the size is close to the largest qint32 with 4 bytes behind
    // it. As it is positive, a test for negative sizes would not catch it.
    f.write(Octets().i32(210).i32(0).i32(0x7FFFFFF0).i32(4).d);
    f.close();
    EXPECT_THROW(options.LoadFromFile(nom), EReadError);

    // A block of length 0 reads nothing.
    options.IncY = 9;
    TMemoryStream vide(Octets().i32(0).d);
    options.LoadFromStream(vide);
    // IncY stays at 9 and does not fall back to its default of 400.
    EXPECT_EQ(options.IncY, 9);
}
