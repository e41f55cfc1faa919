#include "platform/exception.h"
#include "platform/sauvegardeatomique.h"
#include "platform/tfilestream.h"
#include "platform/tinifile.h"
#include "platform/tstringlist.h"
#include "platform/winpath.h"
#include "support/files.h"

#include <atomic>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <sys/file.h>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace {

QStringList Fichiers(const QTemporaryDir& dir)
{
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Runs `action` with files limited to `octets` bytes, as on a disk that has
// only that much room left for them (SIGXFSZ ignored: the write fails with
// EFBIG instead of killing the process).
void AvecLimite(qint64 octets, const std::function<void()>& action)
{
    auto* signal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit avant{};
    getrlimit(RLIMIT_FSIZE, &avant);
    rlimit limite = avant;
    limite.rlim_cur = rlim_t(octets);
    const bool actif = setrlimit(RLIMIT_FSIZE, &limite) == 0;
    if (actif)
        action();
    setrlimit(RLIMIT_FSIZE, &avant);
    std::signal(SIGXFSZ, signal);
    ASSERT_TRUE(actif);
}

} // namespace

// The whole-buffer form makes, replaces and backs up, and leaves nothing
// but the file (and its backup) in the folder.
TEST(SauvegardeAtomique, ReplacesWholeAndKeepsTheBackupAskedFor)
{
    QTemporaryDir dir;
    const QString cible = dir.filePath(QStringLiteral("ENQ.fge"));
    const QString copie = dir.filePath(QStringLiteral("ENQ.~fge"));

    QString raison;
    ASSERT_TRUE(SauveFichierAtomique(cible, QByteArray("premier"), &raison, copie)) << raison.toStdString();
    EXPECT_EQ(ReadAll(cible), QByteArray("premier"));
    EXPECT_EQ(Fichiers(dir), QStringList{QStringLiteral("ENQ.fge")}); // nothing to back up yet

    QFile::setPermissions(cible, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    ASSERT_TRUE(SauveFichierAtomique(cible, QByteArray("second"), &raison, copie));
    ASSERT_TRUE(SauveFichierAtomique(cible, QByteArray("troisième"), &raison, copie));
    EXPECT_EQ(ReadAll(cible), QByteArray("troisième"));
    EXPECT_EQ(ReadAll(copie), QByteArray("second"));
    EXPECT_FALSE(QFileInfo(cible).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther));
    EXPECT_EQ(Fichiers(dir), (QStringList{QStringLiteral("ENQ.fge"), QStringLiteral("ENQ.~fge")}));

    // A symbolic link keeps pointing at the file, which gets the new bytes.
    const QString lien = dir.filePath(QStringLiteral("lien.fge"));
    ASSERT_TRUE(QFile::link(cible, lien));
    ASSERT_TRUE(SauveFichierAtomique(lien, QByteArray("par le lien")));
    EXPECT_TRUE(QFileInfo(lien).isSymLink());
    EXPECT_EQ(ReadAll(cible), QByteArray("par le lien"));

    // A folder that does not exist: refused, with the reason.
    EXPECT_FALSE(SauveFichierAtomique(dir.filePath(QStringLiteral("absent/x.ini")), "x", &raison));
    EXPECT_TRUE(raison.contains(QStringLiteral("Aucun fichier ou dossier de ce type")))
        << raison.toStdString();
}

// The streaming form: chunks, then commit; an object left without commit
// abandons the save.
TEST(SauvegardeAtomique, StreamsChunksAndAbandonsWithoutCommit)
{
    QTemporaryDir dir;
    const QString cible = dir.filePath(QStringLiteral("export.txt"));
    WriteAll(cible, "ancien");
    {
        TSauvegardeAtomique f(cible);
        ASSERT_TRUE(f.open());
        EXPECT_TRUE(QFileInfo(f.NomTemporaire()).fileName().startsWith(QStringLiteral(".export.txt.")));
        EXPECT_TRUE(f.write(QByteArray("a;b\r\n")));
        EXPECT_TRUE(f.write(QByteArray("c;d\r\n")));
        EXPECT_EQ(ReadAll(cible), QByteArray("ancien")); // nothing shows before commit
    }
    EXPECT_EQ(ReadAll(cible), QByteArray("ancien"));
    EXPECT_EQ(Fichiers(dir), QStringList{QStringLiteral("export.txt")});

    TSauvegardeAtomique f(cible);
    ASSERT_TRUE(f.open());
    for (int i = 0; i < 1000; ++i)
        ASSERT_TRUE(f.write(QByteArray("0123456789")));
    ASSERT_TRUE(f.commit());
    EXPECT_EQ(ReadAll(cible), QByteArray("0123456789").repeated(1000));
    EXPECT_FALSE(f.commit()); // nothing more to commit
    EXPECT_EQ(Fichiers(dir), QStringList{QStringLiteral("export.txt")});
}

// No room for the whole file: every form reports the failure with the
// system's reason, and the file and its backup are as they were. (A small
// payload written through a buffered QSaveFile used to be cut here and the
// save reported as done.)
TEST(SauvegardeAtomique, AFullDiskLeavesTheOldFileAndSaysWhy)
{
    QTemporaryDir dir;
    const QString cible = dir.filePath(QStringLiteral("ENQ.pre"));
    const QString copie = dir.filePath(QStringLiteral("ENQ.~pre"));
    const QByteArray ancien(3000, 'a');
    WriteAll(cible, ancien);
    WriteAll(copie, "copie");
    const QByteArray nouveau(10000, 'n');

    struct Cas
    {
        const char* nom;
        std::function<QString()> sauve; // the failure's text; empty for success
    };
    const Cas cas[] = {
        {"whole buffer",
         [&] {
             QString raison;
             return SauveFichierAtomique(cible, nouveau, &raison, copie) ? QString() : raison;
         }},
        {"streamed",
         [&] {
             TSauvegardeAtomique f(cible);
             f.SetSauvegarde(copie);
             if (!f.open())
                 return f.errorString();
             for (int i = 0; i < 10; ++i)
                 f.write(nouveau.constData() + i * 1000, 1000);
             return f.commit() ? QString() : f.errorString();
         }},
        {"SaveBytesToFile",
         [&] {
             try {
                 TFileStream::SaveBytesToFile(cible, nouveau);
             } catch (const EWriteError& e) {
                 return e.Message();
             }
             return QString();
         }},
        {"string list",
         [&] {
             TStringList l;
             l.SetText(QString::fromLatin1(nouveau));
             try {
                 l.SaveToFile(cible);
             } catch (const Exception& e) {
                 return e.Message();
             }
             return QString();
         }},
        {"ini file",
         [&] {
             TIniFile ini(cible);
             try {
                 ini.WriteString(QStringLiteral("S"), QStringLiteral("k"), QString::fromLatin1(nouveau));
             } catch (const Exception& e) {
                 return e.Message();
             }
             return QString();
         }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        QString raison;
        AvecLimite(4096, [&] { raison = c.sauve(); });
        EXPECT_FALSE(raison.isEmpty());
        EXPECT_EQ(ReadAll(cible), ancien);
        EXPECT_EQ(ReadAll(copie), QByteArray("copie"));
        EXPECT_EQ(Fichiers(dir), (QStringList{QStringLiteral("ENQ.pre"), QStringLiteral("ENQ.~pre")}));
    }
    QString raison;
    AvecLimite(4096, [&] { SauveFichierAtomique(cible, nouveau, &raison); });
    EXPECT_TRUE(raison.contains(QStringLiteral("Fichier trop volumineux"))) << raison.toStdString();
    EXPECT_TRUE(raison.contains(cible)) << raison.toStdString();
}

// Temporary files of ours that a killed save left go at the next open or
// save of their file; a save still running (its lock held), other files and
// names only like ours stay.
TEST(SauvegardeAtomique, StaleTemporaryFilesGoAtTheNextOpenOrSave)
{
    QTemporaryDir dir;
    const QString cible = dir.filePath(QStringLiteral("ENQ.S01"));
    WriteAll(cible, "donnees");
    const QString mort = dir.filePath(QStringLiteral(".ENQ.S01.3f9a0c.~new"));
    const QString vivant = dir.filePath(QStringLiteral(".ENQ.S01.77aa.~new"));
    const QStringList autres = {QStringLiteral(".ENQ.S01.notes.~new"), QStringLiteral(".AUTRE.S01.3f9a.~new"),
                                QStringLiteral("ENQ.S01.3f9a.~new")};
    for (const QString& n : autres)
        WriteAll(dir.filePath(n), "x");

    WriteAll(mort, "coupé");
    WriteAll(vivant, "en cours");
    const int verrou = ::open(QFile::encodeName(vivant).constData(), O_RDONLY);
    ASSERT_GE(verrou, 0);
    ASSERT_EQ(::flock(verrou, LOCK_EX | LOCK_NB), 0);
    {
        TFileStream lecture(cible, TFileStream::fmOpenRead);
    }
    EXPECT_FALSE(QFileInfo::exists(mort));
    EXPECT_TRUE(QFileInfo::exists(vivant));
    for (const QString& n : autres)
        EXPECT_TRUE(QFileInfo::exists(dir.filePath(n))) << n.toStdString();
    ::close(verrou);

    ASSERT_TRUE(SauveFichierAtomique(cible, "nouveau"));
    EXPECT_FALSE(QFileInfo::exists(vivant));
    EXPECT_EQ(ReadAll(cible), QByteArray("nouveau"));
}

// Opening a study reads several of its files from one folder, of thousands
// of entries in some: the folder is listed once for all of them while it
// stays as it was, each file still losing only its own stale temporary
// files at its first open; a folder that changed is listed again.
TEST(SauvegardeAtomique, TheFirstOpensOfAFoldersFilesListItOnce)
{
    QTemporaryDir dir;
    const QStringList fichiers = {QStringLiteral("ENQ.P"), QStringLiteral("ENQ.pre"), QStringLiteral("ENQ.S01")};
    for (const QString& f : fichiers) {
        WriteAll(dir.filePath(f), "x");
        WriteAll(dir.filePath(QLatin1Char('.') + f + QStringLiteral(".3f9a.~new")), "coupé");
    }
    for (int i = 0; i < 50; ++i)
        WriteAll(dir.filePath(QStringLiteral("AUTRE%1.txt").arg(i)), "x");
    const auto reste = [&](const QString& f) {
        return QFileInfo::exists(dir.filePath(QLatin1Char('.') + f + QStringLiteral(".3f9a.~new")));
    };
    // Last changed long ago: a listing of it stays good.
    const auto vieillit = [&](qint64 secondes) {
        const timespec t[2] = {{time_t(secondes), 0}, {time_t(secondes), 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(dir.path()).constData(), t, 0), 0);
    };
    vieillit(1000000000);

    const quint64 avant = FolderListings();
    {
        TFileStream lecture(dir.filePath(fichiers[0]), TFileStream::fmOpenRead);
    }
    EXPECT_FALSE(reste(fichiers[0]));
    EXPECT_TRUE(reste(fichiers[1]));
    EXPECT_TRUE(reste(fichiers[2]));
    // Removing the leftover changed the folder; as it was before, the
    // listing serves the next files.
    vieillit(1000000000);
    {
        TFileStream lecture(dir.filePath(fichiers[1]), TFileStream::fmOpenRead);
        TFileStream autre(dir.filePath(fichiers[1]), TFileStream::fmOpenRead);
    }
    EXPECT_FALSE(reste(fichiers[1]));
    EXPECT_TRUE(reste(fichiers[2]));
    EXPECT_EQ(FolderListings() - avant, 1u);

    // A leftover made since is found: the folder changed.
    vieillit(1000000000);
    const QString nouveau = QStringLiteral("ENQ.S02");
    WriteAll(dir.filePath(nouveau), "x");
    WriteAll(dir.filePath(QLatin1Char('.') + nouveau + QStringLiteral(".77aa.~new")), "coupé");
    vieillit(1000000001);
    {
        TFileStream lecture(dir.filePath(nouveau), TFileStream::fmOpenRead);
    }
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QLatin1Char('.') + nouveau + QStringLiteral(".77aa.~new"))));
    EXPECT_TRUE(reste(fichiers[2]));
    EXPECT_EQ(FolderListings() - avant, 2u);
}

// Two operators on one study folder: while one saves (with its backup kept),
// the other opens the same file, which clears stale temporary files. The
// clean-up must never take a file the live save still uses (its temporary
// file just made, the link that becomes the backup), or the save fails.
// Threads stand for the processes: each opens its own descriptors, and the
// locks the two sides rely on belong to descriptors, not to processes.
TEST(SauvegardeAtomique, TheCleanUpOfAnotherOpenNeverTakesALiveSavesFiles)
{
    QTemporaryDir dir;
    const QString cible = dir.filePath(QStringLiteral("ENQ.fge"));
    const QString copie = dir.filePath(QStringLiteral("ENQ.~fge"));
    WriteAll(cible, "depart");
    const int sauvegardes = qEnvironmentVariableIntValue("SAISIE_SAUVEGARDES_CONCURRENTES") > 0
                                ? qEnvironmentVariableIntValue("SAISIE_SAUVEGARDES_CONCURRENTES")
                                : 100;
    std::atomic<bool> fini{false};
    std::atomic<int> nettoyages{0};
    std::thread autre([&] {
        while (!fini.load()) {
            NettoieTemporairesObsoletes(cible);
            ++nettoyages;
        }
    });
    QStringList echecs;
    for (int i = 0; i < sauvegardes; ++i) {
        QString raison;
        if (!SauveFichierAtomique(cible, QByteArray::number(i), &raison, copie))
            echecs << QStringLiteral("save %1: %2").arg(i).arg(raison);
    }
    fini = true;
    autre.join();
    std::printf("[concurrent clean-up] %d saves, %d clean-ups, %lld failed\n", sauvegardes, nettoyages.load(),
                static_cast<long long>(echecs.size()));
    EXPECT_TRUE(echecs.isEmpty()) << echecs.mid(0, 5).join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(ReadAll(cible), QByteArray::number(sauvegardes - 1));
    EXPECT_EQ(ReadAll(copie), QByteArray::number(sauvegardes - 2));
    EXPECT_EQ(Fichiers(dir), (QStringList{QStringLiteral("ENQ.fge"), QStringLiteral("ENQ.~fge")}));
}

// A file its owner may not write is refused, as writing it in place would
// be, with the system's reason; the file and its backup stay as they were.
TEST(SauvegardeAtomique, AReadOnlyFileIsRefusedAndKept)
{
    QTemporaryDir dir;
    const QString cible = dir.filePath(QStringLiteral("Bulle.pcg"));
    const QString copie = dir.filePath(QStringLiteral("Bulle.~pcg"));
    WriteAll(cible, "protégé");
    WriteAll(copie, "copie");
    QFile::setPermissions(cible, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    QString raison;
    EXPECT_FALSE(SauveFichierAtomique(cible, "remplacé", &raison, copie));
    EXPECT_TRUE(raison.contains(QStringLiteral("Permission non accordée"))) << raison.toStdString();
    EXPECT_TRUE(raison.contains(cible)) << raison.toStdString();
    EXPECT_EQ(ReadAll(cible), QByteArray("protégé"));
    EXPECT_EQ(ReadAll(copie), QByteArray("copie"));
    EXPECT_THROW(TFileStream::SaveBytesToFile(cible, "remplacé"), Exception);
    EXPECT_EQ(Fichiers(dir), (QStringList{QStringLiteral("Bulle.pcg"), QStringLiteral("Bulle.~pcg")}));

    // Once writable again, saved as usual.
    QFile::setPermissions(cible, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_TRUE(SauveFichierAtomique(cible, "remplacé", &raison, copie)) << raison.toStdString();
    EXPECT_EQ(ReadAll(cible), QByteArray("remplacé"));
}
