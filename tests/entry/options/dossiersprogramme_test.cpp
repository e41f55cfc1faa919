/*
 * Checks how the program's folders, its ini files, its layout models and the files named by a
 * study are found on disk. The fixture builds a throwaway tree and points StandardFolders into it,
 * so the lookups resolve there and not in the real home folder. The searches depend on what exists
 * at the moment of the call: a test asks, creates a file that ranks higher, then asks again, so
 * the order of creations and calls is part of what is tested. NormaliseChemin is pure text work
 * and runs without the fixture.
 */
#include "entry/options/dossiersprogramme.h"
#include "entry/options/fichiersassocies.h"
#include "platform/standardfolders.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sys/stat.h>

namespace {

// The program lives in <tmp>/prog/bin/Saisie; the user's folders under
// <tmp>/home.
class DossiersProgramme : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        StandardFolders::SetRoot(tmp.filePath(QStringLiteral("home")));
        ASSERT_TRUE(QDir().mkpath(Chemin("prog/bin")));
        // Only the bin folder is created. No test here makes a file called Saisie, so the lookups
        // have to work from the path's text.
        StandardFolders::SetModulePath(Chemin("prog/bin/Saisie"));
    }
    // The root and the module path are set through static calls and would outlive the test;
    // without the reset the next one would resolve into a deleted folder.
    void TearDown() override { StandardFolders::Reset(); }

    QString Chemin(const char* relatif) const { return tmp.filePath(QString::fromUtf8(relatif)); }
    // Creates the missing parent folders too. A failed ASSERT leaves this helper only; the calling
    // test goes on.
    void Cree(const char* relatif) const
    {
        const QString path = Chemin(relatif);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }

    QTemporaryDir tmp;
};

} // namespace

TEST(NormaliseChemin, EachDotDotFromTheThirdSegmentClimbsOneFolder)
{
    // For "C:\A\..\..\B" the first ".." stands third and removes A; the next then stands second
    // and stays, giving "C:\..\B". A leading slash makes an empty first segment, which is why
    // "/a/../b" climbs and "/../b" does not.
    const struct
    {
        const char* chemin;
        const char* attendu;
    } cas[] = {
        {"C:\\A\\B\\..\\C", "C:\\A\\C"},
        {"C:\\A\\B\\..\\..\\C", "C:\\C"},        // two in a row climb two folders
        {"C:\\A\\B\\C\\..\\..\\..\\D", "C:\\D"}, // the examination steps back each time
        {"C:\\..\\B", "C:\\..\\B"},              // second position stays
        {"C:\\A\\..\\..\\B", "C:\\..\\B"},       // never before the third segment
        {"/opt/saisie/bin/../../share/", "/opt/share/"},
        {"/a/../b", "/b"},
        {"/../b", "/../b"},
        {"\\\\serveur\\partage\\x\\..\\y", "\\\\serveur\\partage\\y"},
        {"C:\\A\\B\\", "C:\\A\\B\\"},
        {"", ""},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.chemin);
        EXPECT_EQ(NormaliseChemin(QString::fromUtf8(c.chemin)), QString::fromUtf8(c.attendu));
    }
}

TEST_F(DossiersProgramme, ProgramFolderAndItsFiles)
{
    const QString exe = Chemin("prog/bin/");
    EXPECT_EQ(GetRepertoireExe(), exe);
    for (const QString& dossier :
         {GetDossierProgramme(), GetDossierCorrecteur(), GetDossierEtudes(), GetDossierModelesBase()})
        EXPECT_EQ(dossier, exe);
    // The folder comes back with its ".." resolved, and ".exe" gives way to the extension asked
    // for: Saisie.exe yields Saisie.Histo.
    StandardFolders::SetModulePath(Chemin("prog/bin/../bin/Saisie.exe"));
    EXPECT_EQ(GetRepertoireExe(), exe);
    EXPECT_EQ(GetFichierIniAppli(QStringLiteral(".Histo")), exe + QStringLiteral("Saisie.Histo"));
    EXPECT_EQ(GetFichierIniProgramme(), exe + QStringLiteral("Saisie.ini"));
    EXPECT_EQ(GetNumeroProduit(), 43);
}

TEST_F(DossiersProgramme, ProgramIniBesideTheProgramElseInTheApplicationData)
{
    // Asked before Saisie.ini exists beside the program, which is what sends the answer to the
    // application data.
    const QString appData = GetFichierIniAppliCree();
    EXPECT_TRUE(appData.startsWith(Chemin("home/AppData/"))) << qPrintable(appData);
    EXPECT_TRUE(appData.endsWith(QStringLiteral("/Saisie.ini")));
    EXPECT_TRUE(QFileInfo(QFileInfo(appData).absolutePath()).isDir()); // folder created

    Cree("prog/bin/Saisie.ini");
    EXPECT_EQ(GetFichierIniAppliCree(), Chemin("prog/bin/Saisie.ini"));
}

TEST_F(DossiersProgramme, LayoutModelsFolderFirstThatHoldsAModel)
{
    EXPECT_EQ(GetRepertoireModelesPCG(), QString());
    Cree("prog/Models/FRA/bureau.pcg"); // any case
    // The answer keeps its "..": the comparison is on text, so a normalised path would fail here.
    EXPECT_EQ(GetRepertoireModelesPCG(), Chemin("prog/bin/../Models/FRA/"));
    EXPECT_TRUE(ContientModelesPCG(Chemin("prog/Models/FRA")));
    Cree("prog/bin/FRA/cadre.PCG");
    // The model under ../Models/FRA is still there, so this shows that the program's own FRA
    // folder ranks first.
    EXPECT_EQ(GetRepertoireModelesPCG(), Chemin("prog/bin/FRA/"));
    EXPECT_FALSE(ContientModelesPCG(Chemin("absent")));
}

TEST_F(DossiersProgramme, GraphicFrameSearch)
{
    // Without a base folder: the frames folder under the program's models.
    Cree("prog/Models/GraphRes/Frames/cadre.bmp");
    // The folder named does not exist here and the case differs from the file on disk, so the
    // match can only come from the last name.
    QString chemin = QStringLiteral("C:\\Vultar\\Models\\GraphRes\\Frames\\CADRE.BMP");
    EXPECT_TRUE(ChercheCadreGraphique(chemin, QString()));
    EXPECT_EQ(QFileInfo(chemin).canonicalFilePath(),
              QFileInfo(Chemin("prog/Models/GraphRes/Frames/cadre.bmp")).canonicalFilePath());

    // With a base folder: the file in it, then its "../GraphRes/Frames/".
    ASSERT_TRUE(QDir().mkpath(Chemin("etudes/enq")));
    Cree("etudes/GraphRes/Frames/bord.png");
    chemin = QStringLiteral("bord.png");
    EXPECT_TRUE(ChercheCadreGraphique(chemin, Chemin("etudes/enq")));
    EXPECT_EQ(QDir::cleanPath(chemin), Chemin("etudes/GraphRes/Frames/bord.png"));
    // The same name now exists in both places, and the base folder's copy must win over the one in
    // GraphRes/Frames.
    Cree("etudes/enq/bord.png");
    chemin = QStringLiteral("X:\\ailleurs\\bord.png");
    EXPECT_TRUE(ChercheCadreGraphique(chemin, Chemin("etudes/enq/")));
    EXPECT_EQ(chemin, Chemin("etudes/enq/bord.png"));

    // An existing absolute path is its own answer.
    chemin = Chemin("etudes/GraphRes/Frames/bord.png");
    EXPECT_TRUE(ChercheCadreGraphique(chemin, QString()));
    EXPECT_EQ(chemin, Chemin("etudes/GraphRes/Frames/bord.png"));

    chemin = QStringLiteral("absent.bmp");
    EXPECT_FALSE(ChercheCadreGraphique(chemin, Chemin("etudes/enq/")));
    // The path is both input and result: a failed search empties it, so a caller that needs the
    // name must keep a copy.
    EXPECT_EQ(chemin, QString());
}

TEST_F(DossiersProgramme, AssociatedFileBesideTheReferenceThenTheProgram)
{
    Cree("etudes/enq/logo.bmp");
    Cree("prog/bin/son.wav");
    const QString reference = Chemin("etudes/enq/ENQ.P");
    EXPECT_EQ(ChercheFichierAssocie(QStringLiteral("C:\\images\\LOGO.bmp"), reference),
              Chemin("etudes/enq/logo.bmp")); // found without regard to case
    EXPECT_EQ(ChercheFichierAssocie(QStringLiteral("son.wav"), reference), Chemin("prog/bin/son.wav"));
    EXPECT_EQ(ChercheFichierAssocie(Chemin("prog/bin/son.wav"), QString()), Chemin("prog/bin/son.wav"));
    EXPECT_EQ(ChercheFichierAssocie(QStringLiteral("absent.wav"), reference), QString());
    EXPECT_EQ(ChercheFichierAssocie(QString(), reference), QString());
    // Whatever stands under the name is found, a file or not: its reader says
    // what it is rather than the study going on without a word.
    ASSERT_EQ(::mkfifo(QFile::encodeName(Chemin("etudes/enq/tube.txt")).constData(), 0600), 0);
    EXPECT_EQ(ChercheFichierAssocie(QStringLiteral("tube.txt"), reference), Chemin("etudes/enq/tube.txt"));
    // The three folders are tried for a bare name; only the second holds son.wav, so a miss in the
    // first must not end the search.
    EXPECT_EQ(ChercheFichierDossiers(QStringLiteral("son.wav"), Chemin("etudes/"), Chemin("prog/bin/"),
                                     Chemin("etudes/enq/")),
              Chemin("prog/bin/son.wav"));
}
