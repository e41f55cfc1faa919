#include "platform/newfile.h"
#include "platform/tfilestream.h"
#include "support/golden.h"

#include <csignal>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sys/resource.h>

namespace {

QByteArray Lit(const QString& chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList Fichiers(const QTemporaryDir& dir)
{
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

// A new file appears with all its bytes or not at all, never replaces a file
// of its name, and leaves no temporary file behind; a replacement does
// replace.
TEST(NewFile, CreatedWholeWithoutReplacing)
{
    QTemporaryDir dir;
    const QString chemin = dir.filePath(QStringLiteral("ENQ.S01"));
    int erreur = -1;
    EXPECT_EQ(CreerFichierNeuf(chemin, QByteArray("VULDATA") + Hex("01000000"), erreur),
              TCreationFichier::Cree);
    EXPECT_EQ(erreur, 0);
    EXPECT_TRUE(BytesEqual(QByteArray("VULDATA") + Hex("01000000"), Lit(chemin)));
    EXPECT_EQ(Fichiers(dir), QStringList{QStringLiteral("ENQ.S01")});

    EXPECT_EQ(CreerFichierNeuf(chemin, QByteArray("autre"), erreur), TCreationFichier::Existait);
    EXPECT_TRUE(BytesEqual(QByteArray("VULDATA") + Hex("01000000"), Lit(chemin)));
    EXPECT_EQ(Fichiers(dir), QStringList{QStringLiteral("ENQ.S01")});

    EXPECT_EQ(RemplacerFichier(chemin, QByteArray("autre"), erreur), TCreationFichier::Cree);
    EXPECT_EQ(Lit(chemin), QByteArray("autre"));
    EXPECT_EQ(Fichiers(dir), QStringList{QStringLiteral("ENQ.S01")});

    const QString absent = dir.filePath(QStringLiteral("absent/ENQ.S01"));
    EXPECT_EQ(CreerFichierNeuf(absent, QByteArray("x"), erreur), TCreationFichier::Echec);
    EXPECT_EQ(erreur, ENOENT);
    EXPECT_EQ(RemplacerFichier(absent, QByteArray("x"), erreur), TCreationFichier::Echec);
    EXPECT_EQ(erreur, ENOENT);
}

// A write the file system takes only in part reports the part, and the file
// holds exactly that part: nothing waits in a buffer to land later.
TEST(FileStream, AShortWriteReportsWhatReachedTheFile)
{
    QTemporaryDir dir;
    const QString chemin = dir.filePath(QStringLiteral("f.bin"));
    TFileStream flux(chemin, TFileStream::fmCreate);
    flux.WriteBuffer("0123456789", 10);
    const QByteArray record(100, 'r');
    qint64 ecrits = -1, taille = -1;
    {
        auto* signal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit avant{};
        getrlimit(RLIMIT_FSIZE, &avant);
        rlimit limite = avant;
        limite.rlim_cur = 50;
        const bool actif = setrlimit(RLIMIT_FSIZE, &limite) == 0;
        if (actif)
            ecrits = flux.Write(record.constData(), record.size());
        setrlimit(RLIMIT_FSIZE, &avant);
        std::signal(SIGXFSZ, signal);
        ASSERT_TRUE(actif);
    }
    EXPECT_EQ(ecrits, 40);
    EXPECT_EQ(flux.Position(), 50);
    flux.SetSize(10);
    taille = flux.Size();
    flux.FlushToDisk();
    EXPECT_EQ(taille, 10);
    EXPECT_EQ(Lit(chemin), QByteArray("0123456789"));
    // Written bytes are read back at once through the same stream.
    flux.SetPosition(2);
    flux.WriteBuffer("ab", 2);
    char lu[4] = {};
    flux.SetPosition(0);
    flux.ReadBuffer(lu, 4);
    EXPECT_EQ(QByteArray(lu, 4), QByteArray("01ab"));
}
