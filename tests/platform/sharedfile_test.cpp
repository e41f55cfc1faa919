#include "platform/sharedfile.h"

#include "support/files.h"

#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

TEST(SharedFile, WritersExcludeEachOtherWhileReadersGoOn)
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("Enq.e2"));
    WriteAll(path, "abc");
    auto premier = OuvrirFichierPartage(path, TFileStream::fmOpenReadWrite, TFilePartage::RefusEcriture);
    ASSERT_TRUE(premier);

    QElapsedTimer chrono;
    chrono.start();
    EXPECT_FALSE(OuvrirFichierPartage(path, TFileStream::fmOpenReadWrite, TFilePartage::RefusEcriture, 200));
    EXPECT_GE(chrono.elapsed(), 200);
    // A locked creation does not empty the holder's file.
    EXPECT_FALSE(OuvrirFichierPartage(path, TFileStream::fmCreate, TFilePartage::RefusEcriture, 0));
    EXPECT_EQ(premier->Size(), 3);

    auto lecteur = OuvrirFichierPartage(path, TFileStream::fmOpenRead, TFilePartage::Autorise, 0);
    ASSERT_TRUE(lecteur);
    EXPECT_EQ(lecteur->Size(), 3);

    premier.reset();
    auto second = OuvrirFichierPartage(path, TFileStream::fmCreate, TFilePartage::RefusEcriture, 0);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->Size(), 0);
}

TEST(SharedFile, AMissingFileIsRetriedThenGivenUp)
{
    QTemporaryDir tmp;
    EXPECT_FALSE(OuvrirFichierPartage(tmp.filePath(QStringLiteral("absent")), TFileStream::fmOpenRead,
                                      TFilePartage::Autorise, 50));
}

TEST(SharedFile, ALockHeldByAnotherProcessIsWaitedFor)
{
    const QString flock = QStandardPaths::findExecutable(QStringLiteral("flock"));
    if (flock.isEmpty())
        GTEST_SKIP() << "no flock utility";
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("Enq.e2"));
    WriteAll(path, "abc");
    QProcess autre;
    autre.start(flock,
                {QStringLiteral("-x"), path, QStringLiteral("-c"), QStringLiteral("echo pret; sleep 0.6")});
    ASSERT_TRUE(autre.waitForReadyRead(5000));
    // Held for 0.6 s: a writer that waits up to a second gets it.
    QElapsedTimer chrono;
    chrono.start();
    auto flux = OuvrirFichierPartage(path, TFileStream::fmOpenReadWrite, TFilePartage::RefusEcriture);
    EXPECT_TRUE(flux);
    EXPECT_GE(chrono.elapsed(), 200);
    autre.waitForFinished(5000);
}

// Another station (a process of its own) keeps the file for writing. The
// refusal names what the note beside it says only while the note's writer
// lives: a note a crash left, or none, gives the plain refusal.
TEST(SharedFile, TheRefusalNamesTheHolderOnlyWhileItsNoteLives)
{
    const QString flock = QStandardPaths::findExecutable(QStringLiteral("flock"));
    if (flock.isEmpty())
        GTEST_SKIP() << "no flock utility";
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("FOYERS.S001"));
    WriteAll(path, "abc");
    QProcess autre;
    autre.start(flock,
                {QStringLiteral("-x"), path, QStringLiteral("-c"), QStringLiteral("echo pret; sleep 30")});
    ASSERT_TRUE(autre.waitForReadyRead(5000));

    const QString plain = QStringLiteral("le fichier est en cours d'écriture sur un autre poste");
    const auto raison = [&] {
        TIssuePartage issue;
        EXPECT_FALSE(
            OuvrirFichierPartage(path, TFileStream::fmOpenReadWrite, TFilePartage::RefusEcriture, 0, &issue));
        return issue.Raison();
    };
    EXPECT_EQ(raison(), plain);
    {
        const TTenueAnnoncee tenue(path, QStringLiteral("en correction en mode tableur"));
        const QString dit = raison();
        EXPECT_TRUE(
            dit.startsWith(QStringLiteral("le fichier est en correction en mode tableur sur le poste « ") +
                           NomPoste() + QStringLiteral(" » depuis ")))
            << dit.toStdString();
        EXPECT_EQ(dit.size(), QStringLiteral("le fichier est en correction en mode tableur sur le poste «  » "
                                             "depuis 00:00")
                                      .size() +
                                  NomPoste().size());
    }
    EXPECT_FALSE(QFile::exists(TTenueAnnoncee::Chemin(path)));
    // Left by a crash: nobody holds it.
    WriteAll(TTenueAnnoncee::Chemin(path),
             "VULTENU1\nen correction en mode tableur\nPC-PERDU\n2026-01-01T10:00:00\n");
    EXPECT_EQ(raison(), plain);
    autre.kill();
    autre.waitForFinished(5000);
}

// Whose is the writers' lock that stands in the way: this program's own
// opening is known without asking the system (whose list of locks makes
// every processor wait), another process's is not taken for ours, and an
// opening gone holds nothing.
TEST(SharedFile, ThisProgramsOwnLockIsKnownWithoutAskingTheSystem)
{
    const QString flock = QStandardPaths::findExecutable(QStringLiteral("flock"));
    if (flock.isEmpty())
        GTEST_SKIP() << "no flock utility";
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("FOYERS.S001"));
    WriteAll(path, "abc");
    QFile regard(path);
    ASSERT_TRUE(regard.open(QIODevice::ReadOnly));
    {
        auto ecrivain =
            OuvrirFichierPartage(path, TFileStream::fmOpenReadWrite, TFilePartage::RefusEcriture, 0);
        ASSERT_TRUE(ecrivain);
        const qint64 lectures = LecturesListeVerrous();
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(TenuParCeProgramme(regard.handle()));
        EXPECT_EQ(LecturesListeVerrous() - lectures, 0);
        // Its refusal of a second writer of this program says so.
        TIssuePartage issue;
        EXPECT_FALSE(
            OuvrirFichierPartage(path, TFileStream::fmOpenReadWrite, TFilePartage::RefusEcriture, 0, &issue));
        EXPECT_TRUE(issue.parCeProgramme);
    }
    EXPECT_FALSE(TenuParCeProgramme(regard.handle()));
    QProcess autre;
    autre.start(flock,
                {QStringLiteral("-x"), path, QStringLiteral("-c"), QStringLiteral("echo pret; sleep 30")});
    ASSERT_TRUE(autre.waitForReadyRead(5000));
    EXPECT_FALSE(TenuParCeProgramme(regard.handle()));
    TIssuePartage issue;
    EXPECT_FALSE(
        OuvrirFichierPartage(path, TFileStream::fmOpenReadWrite, TFilePartage::RefusEcriture, 0, &issue));
    EXPECT_TRUE(issue.ecritAilleurs);
    EXPECT_FALSE(issue.parCeProgramme);
    autre.kill();
    autre.waitForFinished(5000);
}
