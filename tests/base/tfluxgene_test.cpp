/*
 * Checks the binary file stream: how a created file replaces the old one, how each type is laid
 * out in bytes, and what reading gives at the end of the file or on damaged data. A created stream
 * must be confirmed with Valide; until then the old file and its backup stay as they are, and a
 * stream destroyed without it leaves no trace. The bytes carry no type marks, so reads must follow
 * the order of the writes. The hidden-line list and the encoding without preamble are tested here
 * too.
 */
#include "base/tfluxgene.h"
#include "base/thidestring.h"
#include "base/tlist2int.h"
#include "base/tlistint.h"
#include "base/tlistreel.h"
#include "base/tstringlistint.h"
#include "base/tutf8encodingsansbom.h"
#include "platform/exception.h"
#include "support/ecrivains.h"
#include "support/files.h"
#include "support/golden.h"

#include <csignal>
#include <QDir>
#include <QTemporaryDir>
#include <sys/resource.h>

TEST(TFluxGene, CreationKeepsTheOldFileAsBackup)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("ENQ.DVS"));
    WriteAll(file, "nouveau");
    WriteAll(dir.filePath(QStringLiteral("ENQ.~DVS")), "ancien");
    {
        TFluxGene flux(file, true);
        EXPECT_EQ(flux.Size(), 0);
        EXPECT_EQ(flux.Fichier, file);
        flux.WriteInteger(7);
        EXPECT_EQ(ReadAll(file), QByteArray("nouveau")); // never written in place
        flux.Valide();
    }
    // Valide turns the former file into the backup, over the older backup that held "ancien", and
    // the new content takes the name.
    EXPECT_EQ(ReadAll(dir.filePath(QStringLiteral("ENQ.~DVS"))), QByteArray("nouveau"));
    EXPECT_TRUE(BytesEqual(Hex("07000000"), ReadAll(file)));

    // Opened without the create flag, the file is read from its start.
    {
        TFluxGene flux(file, false);
        EXPECT_EQ(flux.ReadInteger(), 7);
    }
    EXPECT_THROW(TFluxGene(dir.filePath(QStringLiteral("absent.dvs")), false), EFOpenError);

    // The tilde goes right after the dot of the extension; a name without an extension gets ".~"
    // at its end.
    EXPECT_EQ(TFluxGene::NomSauvegarde(QStringLiteral("C:\\ETUDES\\ENQ")),
              QStringLiteral("C:\\ETUDES\\ENQ.~"));
    EXPECT_EQ(TFluxGene::NomSauvegarde(QStringLiteral("ENQ.DVS")), QStringLiteral("ENQ.~DVS"));
}

// A created file that cannot be written whole (here the file-size limit
// stands in for a full disk), or whose writer gives up, leaves the file and
// its backup as they were, and nothing else in the folder.
TEST(TFluxGene, AFailedCreationLeavesTheFileAndItsBackup)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("pages.pgl"));
    WriteAll(file, QByteArray(3000, 'a'));
    WriteAll(dir.filePath(QStringLiteral("pages.~pgl")), "copie");
    const QByteArray big(10000, 'n');

    bool raised = false;
    {
        // Going over the size limit raises a signal that ends the process by default. Once it is
        // ignored, the write fails with an error that the stream can report.
        auto* handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit before{};
        getrlimit(RLIMIT_FSIZE, &before);
        rlimit limit = before;
        // Only the soft limit is lowered, as a process without privileges may raise that again up
        // to the hard one. The new file needs 4 + 10000 bytes and so cannot fit in 4096.
        limit.rlim_cur = 4096;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
        try {
            TFluxGene flux(file, true);
            flux.WriteInteger(qint32(big.size()));
            flux.WriteBuffer(big.constData(), big.size());
            // Stands inside the try block too, so the test holds whether the error comes while
            // writing or only on confirmation.
            flux.Valide();
        } catch (const EWriteError&) {
            raised = true;
        }
        // The limit is lifted before the signal handler returns; the other way round, a large
        // write in between could end the process.
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, handler);
    }
    EXPECT_TRUE(raised);
    {
        // Leaves the scope without Valide, as a writer that gives up would, and so must change
        // nothing.
        TFluxGene abandoned(file, true);
        abandoned.WriteInteger(1);
    }
    EXPECT_EQ(ReadAll(file), QByteArray(3000, 'a'));
    EXPECT_EQ(ReadAll(dir.filePath(QStringLiteral("pages.~pgl"))), QByteArray("copie"));
    // Hidden files are listed as well, so a leftover working file would be noticed under any name.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{QStringLiteral("pages.pgl"), QStringLiteral("pages.~pgl")}));
}

// A created stream writes a file kept beside a document (the paper form's
// options, its pages): whatever stands under the name (a link to a study's
// data file, a second name of it, a pipe, a folder) is refused, and so is a
// read-only or full disk, told naming the file; nothing is touched.
TEST(TFluxGene, ACreationIsRefusedWhateverStandsUnderItsName)
{
    const FormesHostiles formes(QStringLiteral("ENQ.omr"));
    // The function returns the error text for a refused path, or an empty string if the creation
    // went through, and the helper judges the answer.
    formes.Verifie([](const QString& chemin) {
        try {
            TFluxGene flux(chemin, true);
            flux.WriteInteger(7);
            flux.Valide();
        } catch (const Exception& e) {
            return e.Message();
        }
        return QString();
    });
}

TEST(TFluxGene, TypedValuesAndTheirEndOfFileAnswers)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("t.bin"));
    {
        TFluxGene flux(file, true);
        flux.WriteSmallInt(-2);
        flux.WriteDouble(1.5);
        flux.WriteChar(QChar(0x0141)); // low byte 0x41
        flux.WriteBoolean(false);
        flux.WriteRect(TRect{1, 2, 3, 4});
        flux.WriteString(QStringLiteral("Été"));
        flux.WriteString(QString(300, QLatin1Char('x')));
        flux.WriteLongString(QStringLiteral("long"));
        flux.Valide();
    }
    QByteArray expected = Hex("FEFF 000000000000F83F 41 00 01000000 02000000 03000000 04000000 03C974E9 FF") +
                          QByteArray(255, 'x') + Hex("04000000") + QByteArray("long");
    // A short string has one length byte, so 300 characters are cut to 255 and marked FF; a long
    // string has a four-byte length. Text is stored with one byte per character, as C9 74 E9 for
    // "Été".
    EXPECT_TRUE(BytesEqual(expected, ReadAll(file)));

    TFluxGene flux(file, false);
    EXPECT_EQ(flux.ReadSmallInt(), -2);
    EXPECT_EQ(flux.ReadDouble(), 1.5);
    // Starts with a high byte of 22 to show that ReadChar replaces only the low byte: 2200 with 41
    // read gives 2241.
    QChar c(0x2200);
    flux.ReadChar(c);
    EXPECT_EQ(c.unicode(), 0x2241);
    EXPECT_FALSE(flux.ReadBoolean());
    TRect r;
    flux.ReadRect(r);
    EXPECT_EQ(r, (TRect{1, 2, 3, 4}));
    EXPECT_EQ(flux.ReadStringFromShortString(), QStringLiteral("Été"));
    EXPECT_EQ(flux.ReadString().size(), 255);
    EXPECT_EQ(flux.ReadStringFromAnsiString(), QStringLiteral("long"));

    // From here the file is used up. Numbers of these types read as zero and strings as empty, so
    // a caller cannot tell the end from a stored zero.
    EXPECT_EQ(flux.ReadInteger(), 0);
    EXPECT_EQ(flux.ReadLongint(), 0);
    EXPECT_EQ(flux.ReadDouble(), 0.0);
    EXPECT_EQ(flux.ReadByte(), 0);
    // Unlike the numbers, a missing boolean reads as true.
    EXPECT_TRUE(flux.ReadBoolean());
    EXPECT_EQ(flux.ReadString(), QByteArray());
    EXPECT_EQ(flux.ReadLongString(), QByteArray());
    // These three have no default at the end of the file and raise instead.
    EXPECT_THROW(flux.ReadSmallInt(), EReadError);
    EXPECT_THROW(flux.ReadChar(c), EReadError);
    EXPECT_THROW(flux.ReadRect(r), EReadError);
}

TEST(TFluxGene, Lists)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("l.bin"));
    {
        TFluxGene flux(file, true);
        TList2Int pairs;
        pairs.Add(300, 2);
        pairs.Add(200, -1);
        flux.WriteTL2int(pairs);
        TStringList lines;
        lines.Add(QString(300, QLatin1Char('y')));
        lines.Add(QStringLiteral("b"));
        flux.WriteTString(lines);
        TStringListInt withInts;
        withInts.Add(QStringLiteral("q1"), 5);
        flux.WriteTSetLi(withInts);
        TStringList attached(true);
        attached.AddObject(QStringLiteral("a"), new TunEntier(9));
        attached.Add(QStringLiteral("sans"));
        flux.WriteTSetLi2(attached);
        TListInt ints;
        ints.Add(-3);
        ints.Add(4);
        flux.WriteTLi(ints);
        flux.WriteTLi2({8});
        TListReel reals;
        reals.Add(0.25);
        flux.WriteTLR(reals);
        flux.Valide();
    }
    TFluxGene flux(file, false);
    TList2Int pairs;
    flux.ReadTl2int(pairs);
    ASSERT_EQ(pairs.Count(), 2);
    // The first number of a pair is kept in one signed byte: 300 - 256 = 44 and 200 - 256 = -56.
    // Only values from -128 to 127 come back unchanged.
    EXPECT_EQ(pairs.GetEntier1(0), 44);
    EXPECT_EQ(pairs.GetEntier2(0), 2);
    EXPECT_EQ(pairs.GetEntier1(1), -56);
    EXPECT_EQ(pairs.GetEntier2(1), -1);
    TStringList lines;
    flux.ReadTString(lines);
    ASSERT_EQ(lines.Count(), 2);
    // Lines are stored as short strings, hence cut to 255 characters.
    EXPECT_EQ(lines.Strings(0).size(), 255);
    TStringListInt withInts;
    flux.ReadTSetli(withInts);
    EXPECT_EQ(withInts.GetEntier(0), 5);
    TStringList attached;
    flux.ReadTSetli2(attached);
    ASSERT_EQ(attached.Count(), 2);
    EXPECT_EQ(dynamic_cast<TunEntier*>(attached.Objects(0))->entier, 9);
    // "sans" was written without an object, yet it comes back with one that holds 0.
    EXPECT_EQ(dynamic_cast<TunEntier*>(attached.Objects(1))->entier, 0);
    TListReel asReals;
    // Reads a list written as integers straight into a list of reals, so the layout is that of
    // WriteTLi and not of WriteTLR.
    flux.ReadTliDsTlr(asReals);
    EXPECT_EQ(asReals.GetReel(0), -3.0);
    std::vector<qint32> plain;
    flux.ReadTli2(plain);
    EXPECT_EQ(plain, std::vector<qint32>{8});
    TListReel reals;
    flux.ReadTlR(reals);
    EXPECT_EQ(reals.GetReel(0), 0.25);
    // At the end every list reader gives an empty list.
    TListInt none;
    // The item put in beforehand shows that a reader empties the list even when there is nothing
    // left to read.
    none.Add(1);
    flux.ReadTli(none);
    EXPECT_EQ(none.Count(), 0);
}

TEST(TFluxGene, DamagedCountsRaise)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("d.bin"));
    WriteAll(file, Hex("FFFFFF7F 01000000"));
    TFluxGene flux(file, false);
    TListInt ints;
    // The count claims 2147483647 items with only four bytes behind it, so reading must stop with
    // an error and not go on or reserve that much memory.
    EXPECT_THROW(flux.ReadTli(ints), EReadError);
    // Goes back to the start so that the second reader meets the same count.
    flux.SetPosition(0);
    TStringList lines;
    EXPECT_THROW(flux.ReadTString(lines), EReadError);
}

TEST(THideString, VisibleLines)
{
    THideString h;
    h.AddEtGroupes(QStringLiteral("a"), QStringLiteral("G1"));
    h.Add(QStringLiteral("b"));
    h.Add(QStringLiteral("c"));
    // An entry of 0 in TLI hides the line at that index and 1 shows it; the line itself stays in
    // the list.
    h.TLI.SetEntier(0, 0);
    EXPECT_EQ(h.VraiNombre(), 3);
    EXPECT_EQ(h.Count(), 2);
    EXPECT_EQ(h.LeVraiX(0), 1);
    EXPECT_EQ(h.LeVraiX(1), 2);
    EXPECT_EQ(h.LeVraiX(2), -1);
    // IndexOf works on real indexes and finds hidden lines too.
    EXPECT_EQ(h.IndexOf(QStringLiteral("a")), 0);

    h.Insert(1, QStringLiteral("x"));
    EXPECT_EQ(h.tslGroupes.Strings(0), QStringLiteral("G1"));
    // An inserted line starts visible, and the groups and flags shift along with the lines to stay
    // level with them.
    EXPECT_EQ(h.TLI.GetEntier(1), 1);
    h.Exchange(0, 3);
    EXPECT_EQ(h.Strings(0), QStringLiteral("c"));
    // The hidden flag and the group of "a" travel with it to index 3; if they stayed behind, "c"
    // would be hidden in its place.
    EXPECT_EQ(h.TLI.GetEntier(3), 0);
    EXPECT_EQ(h.tslGroupes.Strings(3), QStringLiteral("G1"));
    h.Delete(3);
    EXPECT_EQ(h.TLI.Count(), 3);
    // The deleted line was the hidden one, so all three that remain are visible.
    EXPECT_EQ(h.Count(), 3);

    THideString copy;
    copy.Assign(h);
    EXPECT_EQ(copy.TLI.Count(), 3);
    TStringList plain;
    plain.Add(QStringLiteral("p"));
    // A plain list has no flags to give, so the side lists are rebuilt to its length and the
    // earlier three lines are gone.
    copy.Assign(plain);
    EXPECT_EQ(copy.VraiNombre(), 1);
    EXPECT_EQ(copy.TLIIsForm.GetEntier(0), 0);

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("h.bin"));
    {
        TFluxGene flux(file, true);
        h.TLI.SetEntier(2, 0);
        flux.WriteHideString(h);
        flux.WriteHidenString(h);
        flux.Valide();
    }
    TFluxGene flux(file, false);
    THideString back;
    flux.ReadHideString(back);
    // The first format does not keep the hidden flag, so all three lines come back visible; the
    // second keeps it and gives two.
    EXPECT_EQ(back.Count(), 3);
    flux.ReadHidenString(back);
    EXPECT_EQ(back.Count(), 2);
}

TEST(TUTF8EncodingSansBOM, HasNoPreamble)
{
    EXPECT_TRUE(GetUTF8SansBOM()->GetPreamble().isEmpty());
    // Both calls give the same object, so the encoding is shared and not made anew for each use.
    EXPECT_EQ(GetUTF8SansBOM(), GetUTF8SansBOM());
    EXPECT_EQ(GetUTF8SansBOM()->GetBytes(QStringLiteral("é")), QByteArray("\xC3\xA9"));
}
