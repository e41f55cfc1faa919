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
