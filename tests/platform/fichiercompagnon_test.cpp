// A file kept beside a data file is read and written only as a regular file
// of one name: a symbolic link (to another file, to nothing), a second name
// of another file, a folder or a named pipe under its name is refused by
// every road, said with what it is, never waited on, and whatever it leads
// to is byte for byte as it was.
#include "platform/fichiercompagnon.h"
#include "platform/sauvegardeatomique.h"
#include "support/compagnons.h"
#include "support/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>
#include <unistd.h>

namespace {

struct FormeNom
{
    const char* nom;
    TNatureCompagnon nature;
    // Makes the name `chemin`; `autre` is another file of the folder.
    std::function<bool(const QString& chemin, const QString& autre)> fait;
    const char* raison; // a part of what the refusal says
};

const FormeNom kRefuses[] = {
    {"symbolic link to another file", TNatureCompagnon::Lien,
     [](const QString& c, const QString& a) { return FaitLienSymbolique(QFileInfo(a).fileName(), c); },
     "c'est un lien symbolique vers AUTRE.S01"},
    {"symbolic link by an absolute path", TNatureCompagnon::Lien,
     [](const QString& c, const QString& a) { return FaitLienSymbolique(a, c); }, "lien symbolique vers /"},
    {"dangling symbolic link", TNatureCompagnon::Lien,
     [](const QString& c, const QString&) { return FaitLienSymbolique(QStringLiteral("NEUF.S01"), c); },
     "lien symbolique vers NEUF.S01"},
    {"hard link to another file", TNatureCompagnon::LiensPhysiques,
     [](const QString& c, const QString& a) { return FaitLienPhysique(a, c); }, "1 autre(s) nom(s)"},
    {"folder", TNatureCompagnon::Dossier, [](const QString& c, const QString&) { return QDir().mkdir(c); },
     "c'est un dossier"},
    {"named pipe", TNatureCompagnon::Tube, [](const QString& c, const QString&) { return FaitTube(c); },
     "tube nommé"},
};

class FichierCompagnon : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        autre = dir.filePath(QStringLiteral("AUTRE.S01"));
        nom = dir.filePath(QStringLiteral("FOYERS.S01.cles"));
        WriteAll(autre, contenuAutre);
    }
    QTemporaryDir dir;
    QString autre;
    QString nom;
    const QByteArray contenuAutre = QByteArray("un autre fichier de la même étude, 438 octets ou presque");
};

} // namespace

TEST_F(FichierCompagnon, ARegularFileOrNothingIsReadAndWritten)
{
    TEtatCompagnon etat;
    QByteArray octets("reste");
    EXPECT_FALSE(LitCompagnon(nom, octets, 100, &etat));
    EXPECT_EQ(etat.Nature, TNatureCompagnon::Absent);
    EXPECT_TRUE(octets.isEmpty());
    EXPECT_EQ(OuvreCompagnon(nom, O_RDONLY, &etat), -1);
    EXPECT_EQ(etat.Nature, TNatureCompagnon::Absent);
    EXPECT_EQ(NatureNom(nom), QStringLiteral("absent"));

    QString raison;
    ASSERT_TRUE(RemplaceCompagnon(nom, "premier", &raison)) << raison.toStdString();
    EXPECT_EQ(ReadAll(nom), QByteArray("premier"));
    ASSERT_TRUE(RemplaceCompagnon(nom, "second", &raison)) << raison.toStdString();
    EXPECT_EQ(ReadAll(nom), QByteArray("second"));
    ASSERT_TRUE(LitCompagnon(nom, octets, 3, &etat));
    EXPECT_EQ(octets, QByteArray("sec"));
    EXPECT_EQ(etat.Taille, 6);
    EXPECT_EQ(etat.Nature, TNatureCompagnon::Ordinaire);

    const QString neuf = dir.filePath(QStringLiteral("FOYERS.S01.jnl"));
    const int fd = OuvreCompagnon(neuf, O_RDWR | O_CREAT, &etat);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(::write(fd, "abc", 3), 3);
    // Reads and writes of the descriptor are the usual, blocking ones.
    EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
    ::close(fd);
    EXPECT_EQ(ReadAll(neuf), QByteArray("abc"));
    EXPECT_EQ(ReadAll(autre), contenuAutre);
}

// Every road refuses each shape, says what it is, and leaves the name and
// the file it leads to as they were; none waits on a pipe.
TEST_F(FichierCompagnon, AnythingElseIsRefusedByEveryRoadAndWhatItLeadsToIsUntouched)
{
    for (const FormeNom& forme : kRefuses) {
        SCOPED_TRACE(forme.nom);
        QDir(dir.path()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(dir.path()));
        WriteAll(autre, contenuAutre);
        ASSERT_TRUE(forme.fait(nom, autre));
        const QString avant = NatureNom(nom);

        // Every road, in a copy of this process given a deadline (one that
        // waited on the pipe is killed there); what went otherwise than
        // expected comes back as lines.
        const std::optional<QByteArray> ecarts = DansUnProcessus([&] {
            QStringList e;
            const auto verifie = [&](bool ok, const QString& quoi) {
                if (!ok)
                    e << quoi;
            };
            const TEtatCompagnon vu = ExamineCompagnon(nom);
            verifie(vu.Nature == forme.nature, QStringLiteral("nature %1").arg(int(vu.Nature)));
            verifie(vu.Refuse(), QStringLiteral("accepted"));
            verifie(vu.Raison().contains(QString::fromUtf8(forme.raison)), vu.Raison());
            const QString texte = TexteRefusCompagnon(nom, vu);
            verifie(texte.startsWith(QStringLiteral("FOYERS.S01.cles n'est ni lu ni écrit : ")), texte);
            TEtatCompagnon etat;
            QByteArray octets;
            verifie(!LitCompagnon(nom, octets, 100, &etat) && etat.Nature == forme.nature && octets.isEmpty(),
                    QStringLiteral("read"));
            for (const int drapeaux : {O_RDONLY, O_RDWR, O_RDWR | O_CREAT, O_WRONLY | O_CREAT})
                verifie(OuvreCompagnon(nom, drapeaux, &etat) == -1 && etat.Nature == forme.nature,
                        QStringLiteral("opened with %1").arg(drapeaux));
            QString raison;
            verifie(!RemplaceCompagnon(nom, "16 octets neufs", &raison), QStringLiteral("replaced"));
            verifie(raison.contains(nom) && raison.contains(vu.Raison()), raison);
            TSauvegardeAtomique sauve(nom);
            sauve.SetCompagnon(true);
            verifie(!sauve.open(), QStringLiteral("atomic save opened"));
            return e.join(QLatin1Char('\n')).toUtf8();
        });
        ASSERT_TRUE(ecarts.has_value()) << "a road waited on the pipe";
        EXPECT_EQ(ecarts->toStdString(), "");

        EXPECT_EQ(NatureNom(nom), avant);
        EXPECT_EQ(ReadAll(autre), contenuAutre);
        // No temporary file left behind, nothing made where a link leads.
        EXPECT_EQ(
            QDir(dir.path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name),
            (QStringList{QStringLiteral("AUTRE.S01"), QStringLiteral("FOYERS.S01.cles")}));
    }
}

// The data file's own saves still follow a link to the file it leads to:
// only the companions' road refuses it.
TEST_F(FichierCompagnon, OnlyTheCompanionsRoadRefusesALink)
{
    ASSERT_TRUE(FaitLienSymbolique(QStringLiteral("AUTRE.S01"), nom));
    QString raison;
    ASSERT_TRUE(SauveFichierAtomique(nom, "suivi", &raison)) << raison.toStdString();
    EXPECT_EQ(ReadAll(autre), QByteArray("suivi"));
    EXPECT_EQ(NatureNom(nom), QStringLiteral("lien -> AUTRE.S01"));
}
