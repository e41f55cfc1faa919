#include "platform/sauvegardeatomique.h"
#include "platform/tinifile.h"
#include "support/files.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The text of the symbolic link `chemin`, or empty when it is not one.
QByteArray TexteLien(const QString& chemin)
{
    char tampon[4096];
    const ssize_t n = ::readlink(QFile::encodeName(chemin).constData(), tampon, sizeof tampon);
    return n < 0 ? QByteArray() : QByteArray(tampon, int(n));
}

bool Lien(const QByteArray& texte, const QString& chemin)
{
    return ::symlink(texte.constData(), QFile::encodeName(chemin).constData()) == 0;
}

// Temporary files of the atomic save left anywhere under `dossier`.
QStringList Temporaires(const QString& dossier)
{
    QStringList restes;
    QDirIterator it(dossier, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString nom = it.next();
        if (nom.endsWith(QStringLiteral(".~new")))
            restes << nom;
    }
    return restes;
}

struct FormeLiens
{
    const char* nom;
    // The links made in the folder (name relative to it -> link text, where
    // "@" stands for the folder's absolute path), the real file (relative;
    // empty for a loop) and whether it exists before the save.
    std::vector<std::pair<const char*, const char*>> liens;
    const char* reel;
    bool existe = true;
};

const FormeLiens kFormes[] = {
    {"relative link", {{"o.x", "real.x"}}, "real.x"},
    {"absolute link", {{"o.x", "@/real.x"}}, "real.x"},
    {"chain of two relative links", {{"o.x", "mid.x"}, {"mid.x", "real.x"}}, "real.x"},
    {"absolute then relative, through folders",
     {{"o.x", "@/sub/mid.x"}, {"sub/mid.x", "../autre/real.x"}},
     "autre/real.x"},
    {"chain of three",
     {{"o.x", "sub/m1.x"}, {"sub/m1.x", "m2.x"}, {"sub/m2.x", "@/autre/real.x"}},
     "autre/real.x"},
    {"chain to a file not made yet", {{"o.x", "mid.x"}, {"mid.x", "sub/neuf.x"}}, "sub/neuf.x", false},
    {"loop of two", {{"o.x", "p.x"}, {"p.x", "o.x"}}, ""},
    {"link to itself", {{"o.x", "o.x"}}, ""},
};

} // namespace

// A save through any chain of symbolic links replaces the file at its end,
// keeps every link of the chain as it was, and keeps the backup beside that
// file; a loop is refused with the system's reason and changes nothing.
TEST(SauvegardeAtomiqueLiens, SavesFollowTheWholeChainAndKeepItsLinks)
{
    for (const FormeLiens& forme : kFormes) {
        SCOPED_TRACE(forme.nom);
        QTemporaryDir tmp;
        ASSERT_TRUE(tmp.isValid());
        const QString racine = tmp.path();
        ASSERT_TRUE(QDir(racine).mkpath(QStringLiteral("sub")));
        ASSERT_TRUE(QDir(racine).mkpath(QStringLiteral("autre")));
        QList<QPair<QString, QByteArray>> liens;
        for (const auto& [nom, texte] : forme.liens) {
            const QByteArray t = QByteArray(texte).replace("@", QFile::encodeName(racine));
            liens.append({QDir(racine).filePath(QString::fromUtf8(nom)), t});
            ASSERT_TRUE(Lien(t, liens.back().first));
        }
        const QString nom = QDir(racine).filePath(QStringLiteral("o.x"));
        const QString reel = QDir(racine).filePath(QString::fromUtf8(forme.reel));
        const bool boucle = QByteArray(forme.reel).isEmpty();
        if (!boucle && forme.existe)
            WriteAll(reel, "ancien");
        const auto liensIntacts = [&] {
            for (const auto& [chemin, texte] : liens)
                EXPECT_EQ(TexteLien(chemin), texte) << chemin.toStdString();
        };

        QString raison;
        const bool fait =
            SauveFichierAtomique(nom, "nouveau", &raison, QDir(racine).filePath(QStringLiteral("o.~x")));
        liensIntacts();
        EXPECT_TRUE(Temporaires(racine).isEmpty())
            << Temporaires(racine).join(QLatin1Char(' ')).toStdString();
        if (boucle) {
            EXPECT_FALSE(fait);
            EXPECT_TRUE(raison.contains(QStringLiteral("Trop de niveaux de liens symboliques")))
                << raison.toStdString();
            continue;
        }
        ASSERT_TRUE(fait) << raison.toStdString();
        EXPECT_EQ(ReadAll(reel), QByteArray("nouveau"));
        EXPECT_FALSE(QFileInfo(reel).isSymLink());
        // The backup goes beside the file it keeps.
        const QString sauvegarde = QFileInfo(reel).absoluteDir().filePath(QStringLiteral("o.~x"));
        if (forme.existe)
            EXPECT_EQ(ReadAll(sauvegarde), QByteArray("ancien"));
        else
            EXPECT_FALSE(QFileInfo::exists(sauvegarde));

        // An ini file saved through the same chain (options, touch-screen
        // settings): the same file gets the key, the links stay.
        TIniFile ini(nom);
        ini.WriteString(QStringLiteral("DEFAUT"), QStringLiteral("nom"), QStringLiteral("par la chaîne"));
        liensIntacts();
        EXPECT_EQ(TIniFile(reel).ReadString(QStringLiteral("DEFAUT"), QStringLiteral("nom"), QString()),
                  QStringLiteral("par la chaîne"));
        EXPECT_TRUE(Temporaires(racine).isEmpty());
    }
}

// A file reached through a link from another file system keeps its backup:
// the backup and the temporary file are made beside the file itself, where a
// hard link and a rename can reach.
TEST(SauvegardeAtomiqueLiens, ATargetOnAnotherFileSystemKeepsItsBackup)
{
    QTemporaryDir ici;
    QTemporaryDir ailleurs(QStringLiteral("/dev/shm/saisie-XXXXXX"));
    if (!ailleurs.isValid())
        GTEST_SKIP() << "no /dev/shm here";
    struct stat a
    {
    }, b{};
    ASSERT_EQ(::stat(QFile::encodeName(ici.path()).constData(), &a), 0);
    ASSERT_EQ(::stat(QFile::encodeName(ailleurs.path()).constData(), &b), 0);
    if (a.st_dev == b.st_dev)
        GTEST_SKIP() << "/dev/shm is on the same file system as the temporary folder";

    const QString reel = ailleurs.filePath(QStringLiteral("ENQ.fge"));
    const QString lien = ici.filePath(QStringLiteral("ENQ.fge"));
    WriteAll(reel, "ancien");
    ASSERT_TRUE(QFile::link(reel, lien));
    QString raison;
    ASSERT_TRUE(SauveFichierAtomique(lien, "nouveau", &raison, ici.filePath(QStringLiteral("ENQ.~fge"))))
        << raison.toStdString();
    EXPECT_EQ(TexteLien(lien), QFile::encodeName(reel));
    EXPECT_EQ(ReadAll(reel), QByteArray("nouveau"));
    EXPECT_EQ(ReadAll(ailleurs.filePath(QStringLiteral("ENQ.~fge"))), QByteArray("ancien"));
    ASSERT_TRUE(SauveFichierAtomique(lien, "troisième", &raison, ici.filePath(QStringLiteral("ENQ.~fge"))))
        << raison.toStdString();
    EXPECT_EQ(ReadAll(ailleurs.filePath(QStringLiteral("ENQ.~fge"))), QByteArray("nouveau"));

    // A backup asked for on another file system than its file (no link):
    // a copy made there.
    const QString pre = ici.filePath(QStringLiteral("ETUDE.pre"));
    WriteAll(pre, "un");
    ASSERT_TRUE(SauveFichierAtomique(pre, "deux", &raison, ailleurs.filePath(QStringLiteral("ETUDE.~pre"))))
        << raison.toStdString();
    EXPECT_EQ(ReadAll(pre), QByteArray("deux"));
    EXPECT_EQ(ReadAll(ailleurs.filePath(QStringLiteral("ETUDE.~pre"))), QByteArray("un"));
    EXPECT_TRUE(Temporaires(ici.path()).isEmpty());
    EXPECT_TRUE(Temporaires(ailleurs.path()).isEmpty());
}
