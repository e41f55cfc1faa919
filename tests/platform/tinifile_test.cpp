/*
 * Runs TIniFile against real files in temporary folders, then checks the case-blind path lookup
 * against plain directory readings. The ini tests mostly write exact bytes with WriteAll, go
 * through the public calls, and compare either the values read back or the whole file from
 * ReadAll, which pins encoding, line ends and key order. The last two tests concern folder
 * listings that are kept between lookups: they set the folder's modification time by hand through
 * DateDossier, so that changes made by the test carry distinct instants.
 */
#include "platform/tinifile.h"

#include "platform/winpath.h"
#include "support/files.h"
#include "support/golden.h"
#include "support/tirage.h"

#include <ctime>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <sys/stat.h>

TEST(TIniFile, ReadsWindowsIniFiles)
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("Etude.pre"));
    // One fixture gathers the awkward lines: a key before any section, blanks around a name and
    // value, a comment, an empty value, a line without an equals sign, a repeated key and a
    // repeated section. The bytes are ANSI, so \xEA stands for ê.
    WriteAll(path, "orphan=1\r\n[General]\r\n  Nom = Enqu\xEAte 2014 \r\n; Nom=comment\r\nNombre=$1F\r\n"
                   "Vide=\r\nActif=2\r\nHex=0x10\r\nquoted=\"a;b\"\r\nsansegal\r\nNom=second\r\n"
                   "\r\n[general]\r\nAutre=x\r\n[MEP]\r\nTITRE=3\r\n");
    // The name differs in case from the file just written, so on a case-sensitive file system the
    // reads below also depend on the folder being searched for a match.
    TIniFile ini(tmp.filePath(QStringLiteral("ETUDE.PRE")));
    // Nom occurs twice in the section and the first one counts, with its surrounding blanks
    // removed. The later "second" and the commented-out line must not be returned.
    EXPECT_EQ(ini.ReadString(QStringLiteral("GENERAL"), QStringLiteral("nom"), QString()),
              QStringLiteral("Enquête 2014"));
    // Quotes are part of the value, and a semicolon inside a value does not start a comment.
    EXPECT_EQ(ini.ReadString(QStringLiteral("General"), QStringLiteral("quoted"), QString()),
              QStringLiteral("\"a;b\""));
    EXPECT_EQ(ini.ReadString(QStringLiteral("General"), QStringLiteral("Autre"), QStringLiteral("def")),
              QStringLiteral("def")); // only the first of duplicate sections counts
    // A key that is present but empty gives an empty string; the default is for absent keys.
    EXPECT_EQ(ini.ReadString(QStringLiteral("General"), QStringLiteral("Vide"), QStringLiteral("def")),
              QString());
    EXPECT_EQ(ini.ReadString(QStringLiteral("none"), QStringLiteral("orphan"), QStringLiteral("def")),
              QStringLiteral("def"));
    // A dollar sign marks hexadecimal as 0x does: $1F is 1*16 + 15 = 31. Text that is not a number
    // gives the default, 7 for Nom below.
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("General"), QStringLiteral("Nombre"), 0), 31);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("General"), QStringLiteral("Hex"), 0), 16);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("General"), QStringLiteral("Nom"), 7), 7);
    // The stored value is 2, so true is not limited to 1.
    EXPECT_TRUE(ini.ReadBool(QStringLiteral("General"), QStringLiteral("Actif"), false));
    EXPECT_TRUE(ini.ReadBool(QStringLiteral("General"), QStringLiteral("Absent"), true));

    TStringList keys;
    ini.ReadSection(QStringLiteral("general"), keys);
    // Keys come in file order with their repeats: Nom is listed twice, and sansegal counts as a
    // key although it has no equals sign. The comment line is left out.
    EXPECT_EQ(keys.ToQStringList(),
              QStringList({QStringLiteral("Nom"), QStringLiteral("Nombre"), QStringLiteral("Vide"),
                           QStringLiteral("Actif"), QStringLiteral("Hex"), QStringLiteral("quoted"),
                           QStringLiteral("sansegal"), QStringLiteral("Nom")}));
    TStringList values;
    ini.ReadSectionValues(QStringLiteral("MEP"), values);
    EXPECT_EQ(values.ToQStringList(), QStringList({QStringLiteral("TITRE=3")}));
    // keys still holds the eight names from above; the result has three entries, so the call
    // replaces the list's content instead of adding to it. Both spellings of the repeated section
    // are listed.
    ini.ReadSections(keys);
    EXPECT_EQ(keys.ToQStringList(),
              QStringList({QStringLiteral("General"), QStringLiteral("general"), QStringLiteral("MEP")}));
    EXPECT_TRUE(ini.SectionExists(QStringLiteral("mep")));
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("absent")));
    EXPECT_TRUE(ini.ValueExists(QStringLiteral("MEP"), QStringLiteral("titre")));
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("MEP"), QStringLiteral("intro")));
}

TEST(TIniFile, WritesInPlaceInAnsiWithCrLf)
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("a.ini"));
    WriteAll(path, "[S1]\r\nA=1\r\nB=2\r\n\r\n[S2]\r\nC=3\r\n");
    TIniFile ini(path);
    // Section and key are matched without case, and the line keeps the spelling already in the
    // file: A, not a. The accented letters are stored as single ANSI bytes.
    ini.WriteString(QStringLiteral("s1"), QStringLiteral("a"), QStringLiteral("été"));
    // A new key goes after the last filled line of its section, so D lands before the blank line
    // that separates S1 from S2.
    ini.WriteInteger(QStringLiteral("S1"), QStringLiteral("D"), -4);
    ini.WriteBool(QStringLiteral("S3"), QStringLiteral("E"), true);
    // A line break inside a value would otherwise start a new line, here a forged section header
    // and key. Each break becomes one space, the CR LF pair counting as one, which gives "x [S1]
    // A=pirate".
    ini.WriteString(QStringLiteral("S2"), QStringLiteral("Multi"), QStringLiteral("x\r\n[S1]\nA=pirate"));
    EXPECT_TRUE(BytesEqual(QByteArray("[S1]\r\nA=\xE9t\xE9\r\nB=2\r\nD=-4\r\n\r\n[S2]\r\nC=3\r\n"
                                      "Multi=x [S1] A=pirate\r\n[S3]\r\nE=1\r\n"),
                           ReadAll(path)));
    EXPECT_EQ(ini.ReadString(QStringLiteral("S1"), QStringLiteral("A"), QString()), QStringLiteral("été"));

    ini.DeleteKey(QStringLiteral("s1"), QStringLiteral("b"));
    // Erasing takes the header and its keys. The blank line above the header belongs to S1, so it
    // stays.
    ini.EraseSection(QStringLiteral("s2"));
    ini.UpdateFile();
    EXPECT_TRUE(BytesEqual(QByteArray("[S1]\r\nA=\xE9t\xE9\r\nD=-4\r\n\r\n[S3]\r\nE=1\r\n"), ReadAll(path)));
}

TEST(TIniFile, SeesChangesMadeByOthersAndCreatesMissingFiles)
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("new.ini"));
    TIniFile first(path);
    TIniFile second(path);
    // Reading a file that does not exist gives the default and raises nothing.
    EXPECT_EQ(first.ReadString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("none")),
              QStringLiteral("none"));
    // The write creates the file through the other object. first has already looked and found
    // nothing, so it must look again to see the new value.
    second.WriteString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("1"));
    EXPECT_EQ(first.ReadString(QStringLiteral("S"), QStringLiteral("K"), QString()), QStringLiteral("1"));
    second.WriteString(QStringLiteral("S"), QStringLiteral("K"),
                       QStringLiteral("2")); // same size, same instant
    // The new content has the same length and may carry the same timestamp, so a change check
    // based on size and a coarse time would still answer 1 here.
    EXPECT_EQ(first.ReadString(QStringLiteral("S"), QStringLiteral("K"), QString()), QStringLiteral("2"));

    // The parent folders do not exist. The write reports that with an exception instead of
    // dropping the value silently.
    TIniFile unwritable(tmp.filePath(QStringLiteral("missing/dir/x.ini")));
    EXPECT_THROW(unwritable.WriteString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("v")),
                 EIniFileException);
}

TEST(TIniFile, KeepsAByteOrderMark)
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("u.ini"));
    // The length is given because the bytes contain zeros, which would end a plain C string: 2
    // bytes of mark plus 5 characters of 2 bytes make 12.
    WriteAll(path, QByteArray("\xFF\xFE[\0S\0]\0\r\0\n\0", 12));
    TIniFile ini(path);
    ini.WriteString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("\u0416"));
    // The mark selects UTF-16 little-endian for the added line as well: U+0416 is stored as 16 04,
    // and five more characters bring 12 bytes to 22. The letter has no ANSI code, so writing the
    // line as ANSI would lose it.
    EXPECT_TRUE(BytesEqual(QByteArray("\xFF\xFE[\0S\0]\0\r\0\n\0K\0=\0\x16\x04\r\0\n\0", 22), ReadAll(path)));
    EXPECT_EQ(ini.ReadString(QStringLiteral("s"), QStringLiteral("k"), QString()), QStringLiteral("\u0416"));
}

TEST(TIniFile, WritesOfAnUpdateGoToTheFileOnceAtItsEnd)
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("Etude.PRE"));
    WriteAll(path, "[Pause]\r\nIndividu=4\r\n");
    TIniFile ini(path);
    // From here until EndUpdate, writes stay in memory. Outside such a pair, a write reaches the
    // disk at once, as the earlier tests show.
    ini.BeginUpdate();
    ini.WriteString(QStringLiteral("Q1"), QStringLiteral("Titre"), QStringLiteral("Age"));
    ini.WriteString(QStringLiteral("Q1"), QStringLiteral("Rep1"), QStringLiteral("Oui"));
    // Pending changes are seen by reads, not yet by the disk.
    EXPECT_EQ(ini.ReadString(QStringLiteral("Q1"), QStringLiteral("Rep1"), QString()), QStringLiteral("Oui"));
    EXPECT_EQ(ReadAll(path), QByteArray("[Pause]\r\nIndividu=4\r\n"));
    ini.EndUpdate();
    EXPECT_EQ(ReadAll(path), QByteArray("[Pause]\r\nIndividu=4\r\n[Q1]\r\nTitre=Age\r\nRep1=Oui\r\n"));
}

namespace {

// Sets a folder's modification time to `secondes` after the epoch: a folder
// last changed long ago, each change at its own instant.
void DateDossier(const QString& dossier, qint64 secondes)
{
    // utimensat takes the access time first and the modification time second; both are set to the
    // same whole second.
    const timespec t[2] = {{time_t(secondes), 0}, {time_t(secondes), 0}};
    // A failed ASSERT leaves this helper but not the test that called it, and it compiles here
    // because the helper returns void.
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(dossier).constData(), t, 0), 0);
}

} // namespace

// Keys read from files named in another case, or missing, in a folder of
// many files: the folder is read once, not at every key.
TEST(TIniFile, KeysReadInACrowdedFolderListItOnce)
{
    QTemporaryDir tmp;
    for (int i = 0; i < 300; ++i)
        WriteAll(tmp.filePath(QStringLiteral("autre%1.txt").arg(i)), "x");
    WriteAll(tmp.filePath(QStringLiteral("Etude.pre")), "[SAI]\r\nINDIV=4\r\n");
    // Must come after the files are written, since creating them changes the folder's time. The
    // old date also makes the file added later stand out as a change.
    DateDossier(tmp.path(), 1000000000);
    TIniFile pre(tmp.filePath(QStringLiteral("ETUDE.PRE")));
    TIniFile notes(tmp.filePath(QStringLiteral("Etude.notes")));
    // The counter is shared by the program, so the test compares a difference, not an absolute
    // value.
    const quint64 avant = FolderListings();
    // Fifty rounds make a hundred reads, half of them for a file that is absent. Failing to find a
    // name must be answered from the kept listing too, or each of those reads would list the
    // folder again.
    for (int k = 0; k < 50; ++k) {
        EXPECT_EQ(pre.ReadInteger(QStringLiteral("SAI"), QStringLiteral("INDIV"), -1), 4);
        EXPECT_EQ(
            notes.ReadString(QStringLiteral("N"), QStringLiteral("K%1").arg(k), QStringLiteral("aucune")),
            QStringLiteral("aucune"));
    }
    // One reading to match the names, one look for stale temporary files.
    EXPECT_LE(FolderListings() - avant, 2u);

    // A file someone else makes, in another case, shows at the next read.
    WriteAll(tmp.filePath(QStringLiteral("etude.NOTES")), "[N]\r\nK1=oui\r\n");
    // Creating the file moved the folder's time away from the old date, so the earlier "not found"
    // must not be reused.
    EXPECT_EQ(notes.ReadString(QStringLiteral("N"), QStringLiteral("K1"), QString()), QStringLiteral("oui"));
}

// Names resolved without case through the kept listings agree with a fresh
// reading of the folder, whatever files come and go in between. The seed
// and the number of steps can be set with SAISIE_GRAINE and SAISIE_TOURS.
TEST(WinPath, KeptListingsAgreeWithTheFolder)
{
    const quint64 graine = tirage::Graine(88);
    const int pas = tirage::Tours(300);
    tirage::Annonce(graine, pas);
    // All the choices below come from this generator, so the same seed and step count give the
    // same sequence of files and lookups.
    QRandomGenerator hasard(tirage::Germe32(graine));
    QTemporaryDir tmp;
    const QStringList bases = {QStringLiteral("enq.p"), QStringLiteral("Enq.S01"),
                               QStringLiteral("notes.ini"), QStringLiteral("x"), QStringLiteral("Etude.PRE")};
    auto casse = [&](const QString& nom) {
        QString s = nom;
        for (QChar& c : s)
            c = hasard.bounded(2) != 0 ? c.toUpper() : c.toLower();
        return s;
    };
    qint64 date = 1000000000;
    for (int k = 0; k < pas; ++k) {
        SCOPED_TRACE(QStringLiteral("pas %1, replay: ").arg(k).toStdString() + tirage::Rejoue(graine, pas));
        const QString nom = casse(bases[hasard.bounded(int(bases.size()))]);
        // One draw in three changes the folder; the other two look a name up, so a listing is
        // often used several times between changes.
        switch (hasard.bounded(3)) {
        case 0: {
            // A file in some case comes or goes; the folder's date moves.
            QDir dir(tmp.path());
            const QStringList presents = dir.entryList(QDir::Files);
            bool retire = false;
            // Any spelling of the name that is present is removed, and the file is created when
            // none was. A name therefore switches between present and absent, in a fresh mix of
            // cases each time it returns.
            for (const QString& p : presents)
                if (p.compare(nom, Qt::CaseInsensitive) == 0)
                    retire = QFile::remove(dir.filePath(p));
            if (!retire)
                WriteAll(dir.filePath(nom), "x");
            // One second later at each change: two changes never share a folder time, even when
            // they happen within the same clock tick.
            DateDossier(tmp.path(), ++date);
            break;
        }
        default: {
            QString attendu;
            // The reference answer comes from a direct reading of the folder and owes nothing to
            // the kept listings. Among spellings equal without case, the smallest in code order is
            // expected.
            for (const QString& p : QDir(tmp.path()).entryList(QDir::Files, QDir::Name))
                if (p.compare(nom, Qt::CaseInsensitive) == 0 && (attendu.isEmpty() || p < attendu))
                    attendu = p;
            const QString trouve = ResolveExistingPath(tmp.filePath(nom));
            if (attendu.isEmpty())
                EXPECT_TRUE(trouve.isEmpty()) << trouve.toStdString();
            else
                EXPECT_EQ(trouve.compare(tmp.filePath(attendu), Qt::CaseInsensitive), 0)
                    << trouve.toStdString();
        }
        }
    }
}
