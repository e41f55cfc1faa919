// Every file of ours written under a name goes through one recipe: an
// exclusive temporary file beside the name, locked, written whole, synced,
// checked to be still the file of its name, then named. Whatever lies under
// the name (a link to a study's data file, a second name of it, a pipe, a
// folder) is never written through nor waited on; a read-only disk or a
// full one fails with its reason; the file it leads to, the previous file
// and the folder are then as they were, no temporary file left.
#include "platform/fichiercompagnon.h"
#include "platform/newfile.h"
#include "platform/sauvegardeatomique.h"
#include "support/compagnons.h"
#include "support/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <sys/file.h>
#include <unistd.h>

namespace {

// The roads that take a name and the bytes it is to hold.
enum class Route { Remplace, Neuf, Compagnon };

const char* NomRoute(Route r)
{
    switch (r) {
    case Route::Remplace:
        return "replacing (leases, intents)";
    case Route::Neuf:
        return "new file (data files)";
    case Route::Compagnon:
        return "companion";
    }
    return "";
}

// What a road did: empty when it wrote, else its reason.
QString Ecrit(Route r, const QString& chemin, const QByteArray& octets)
{
    const QByteArray nom = QFile::encodeName(QFileInfo(chemin).absoluteFilePath());
    switch (r) {
    case Route::Remplace: {
        int erreur = 0;
        const int fd = EcritParTemporaire(nom, octets, 0666, TPriseNom::Remplace, true, erreur);
        if (fd < 0)
            return TexteErreurSysteme(erreur);
        // The lock of a live lease stays with the file under its name.
        const int autre = ::open(nom.constData(), O_RDONLY | O_CLOEXEC);
        const bool verrouille = autre >= 0 && ::flock(autre, LOCK_EX | LOCK_NB) != 0;
        if (autre >= 0)
            ::close(autre);
        ::close(fd);
        return verrouille ? QString() : QStringLiteral("written but not locked");
    }
    case Route::Neuf: {
        int erreur = 0;
        switch (CreerFichierNeuf(chemin, octets, erreur)) {
        case TCreationFichier::Cree:
            return {};
        case TCreationFichier::Existait:
            return QStringLiteral("existait");
        case TCreationFichier::Echec:
            return TexteErreurSysteme(erreur);
        }
        return {};
    }
    case Route::Compagnon: {
        QString raison;
        return RemplaceCompagnon(chemin, octets, &raison) ? QString() : raison;
    }
    }
    return {};
}

// The bytes of a regular file; empty for anything else (a pipe is not
// opened).
QByteArray Contenu(const QString& nom)
{
    return NatureNom(nom).startsWith(QStringLiteral("fichier")) ? ReadAll(nom) : QByteArray();
}

QStringList Temporaires(const QString& dossier)
{
    return QDir(dossier).entryList({QStringLiteral("*.~new")},
                                   QDir::AllEntries | QDir::Hidden | QDir::System);
}

} // namespace

TEST(RecetteTemporaire, NoRoadWritesThroughWhatLiesUnderTheNameNorLeavesHalfAFile)
{
    PetitDisque plein;
    PetitDisque lectureSeule(64, true);
    const QByteArray donnees = QByteArrayLiteral("deux individus enregistrés, 2 x 19 octets\n");
    const QByteArray ancien = QByteArrayLiteral("la version d'avant\n");
    const QByteArray neuf(6000, 'n');

    struct Forme
    {
        const char* nom;
        // Makes the name `chemin`, beside the data file `etude`; false
        // where the case cannot be made here.
        std::function<bool(const QString& chemin, const QString& etude)> fait;
        // What each road ends with: "" written, else a part of the reason.
        const char* remplace;
        const char* neuf;
        const char* compagnon;
    };
    const Forme formes[] = {
        {"symbolic link to the data file",
         [](const QString& c, const QString&) { return FaitLienSymbolique(QStringLiteral("ID.S001"), c); },
         "", "existait", "lien symbolique vers ID.S001"},
        {"second name of the data file",
         [](const QString& c, const QString& e) { return FaitLienPhysique(e, c); }, "", "existait",
         "lien physique"},
        {"named pipe", [](const QString& c, const QString&) { return FaitTube(c); }, "", "existait",
         "tube nommé"},
        {"folder", [](const QString& c, const QString&) { return QDir().mkdir(c); }, "Est un dossier",
         "existait", "c'est un dossier"},
        {"read-only disk", [&](const QString&, const QString&) { return lectureSeule.Pret(); },
         "lecture seulement", "lecture seulement", "lecture seulement"},
        {"full disk",
         [&](const QString& c, const QString&) {
             if (!plein.Pret())
                 return false;
             WriteAll(c, ancien);
             plein.Remplit();
             return true;
         },
         "Aucun espace disponible", "Aucun espace disponible", "Aucun espace disponible"},
    };
    int cas = 0;
    for (const Forme& f : formes) {
        for (const Route r : {Route::Remplace, Route::Neuf, Route::Compagnon}) {
            SCOPED_TRACE(std::string(f.nom) + ", " + NomRoute(r));
            QTemporaryDir local;
            QString dossier = local.path();
            if (QByteArray(f.nom) == "read-only disk")
                dossier = QFileInfo(lectureSeule.Chemin(QStringLiteral("x"))).path();
            if (QByteArray(f.nom) == "full disk") {
                dossier = QFileInfo(plein.Chemin(QStringLiteral("x"))).path();
                if (plein.Pret())
                    for (const QString& n : QDir(dossier).entryList(QDir::Files | QDir::Hidden))
                        QFile::remove(QDir(dossier).filePath(n));
            }
            const QString etude = dossier + QStringLiteral("/ID.S001");
            const QString chemin = dossier + QStringLiteral("/NOM.S001.cles");
            if (QByteArray(f.nom) != "read-only disk")
                WriteAll(etude, donnees);
            if (!f.fait(chemin, etude)) {
                // Only a disk of its own may be missing (no right to mount one).
                ASSERT_FALSE(plein.Pret() && lectureSeule.Pret()) << "cannot make the case";
                continue;
            }
            ++cas;
            const QString avant = NatureNom(chemin);
            const QByteArray contenuAvant = Contenu(chemin);
            const std::optional<QByteArray> issue =
                DansUnProcessus([&] { return Ecrit(r, chemin, neuf).toUtf8(); }, 10);
            ASSERT_TRUE(issue.has_value()) << "the write waited past its bound";
            const QString raison = QString::fromUtf8(*issue);
            const QString attendu = QString::fromUtf8(r == Route::Remplace ? f.remplace
                                                      : r == Route::Neuf   ? f.neuf
                                                                           : f.compagnon);
            if (attendu.isEmpty()) {
                EXPECT_EQ(raison, QString());
                // The name itself now holds the new bytes, alone.
                EXPECT_EQ(NatureNom(chemin), QStringLiteral("fichier %1/1").arg(neuf.size()));
                EXPECT_EQ(ReadAll(chemin), neuf);
            } else {
                EXPECT_TRUE(raison.contains(attendu)) << qPrintable(raison);
                EXPECT_EQ(NatureNom(chemin), avant);
                EXPECT_EQ(Contenu(chemin), contenuAvant);
            }
            if (QByteArray(f.nom) != "read-only disk") {
                EXPECT_EQ(ReadAll(etude), donnees);
            }
            EXPECT_EQ(Temporaires(dossier), QStringList());
        }
    }
    EXPECT_GE(cas, 12);
    if (!plein.Pret() || !lectureSeule.Pret())
        GTEST_SKIP() << qPrintable(plein.Raison());
}

// What takes the name is what was written: a temporary file removed, or
// replaced by another file or a link between its writing and its naming,
// is not named; the name and the file put there are left as they are.
TEST(RecetteTemporaire, ATemporaryFileReplacedBeforeItsNamingIsNotNamed)
{
    QTemporaryDir dir;
    const QString cible = dir.filePath(QStringLiteral("ID.S001.cles"));
    const QString autre = dir.filePath(QStringLiteral("ID.S001"));
    WriteAll(cible, "avant");
    WriteAll(autre, "les données");
    struct Cas
    {
        const char* nom;
        std::function<void(const QByteArray& temporaire)> remplace;
        const char* reste; // what the temporary name is afterwards
    };
    const Cas cas[] = {
        {"removed", [](const QByteArray& t) { ::unlink(t.constData()); }, "absent"},
        {"another file renamed over it",
         [&](const QByteArray& t) {
             WriteAll(dir.filePath(QStringLiteral("etranger")), "étranger");
             ::rename(QFile::encodeName(dir.filePath(QStringLiteral("etranger"))).constData(), t.constData());
         },
         "fichier 9/1"},
        {"a link to the data file put there",
         [&](const QByteArray& t) {
             ::unlink(t.constData());
             FaitLienSymbolique(QStringLiteral("ID.S001"), QFile::decodeName(t));
         },
         "lien -> ID.S001"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        QByteArray temporaire;
        int erreur = 0;
        const int fd = CreeTemporaireVerrouille(QFile::encodeName(cible), 0666, temporaire, erreur);
        ASSERT_GE(fd, 0) << erreur;
        ASSERT_EQ(EcritToutDescripteur(fd, "nouveau", 7), 0);
        c.remplace(temporaire);
        TEtapeNom etape = TEtapeNom::Creation;
        EXPECT_EQ(
            DonneNomTemporaire(fd, temporaire, QFile::encodeName(cible), TPriseNom::Remplace, true, &etape),
            ESTALE);
        ::close(fd);
        EXPECT_EQ(etape, TEtapeNom::Verification);
        EXPECT_EQ(ReadAll(cible), QByteArray("avant"));
        EXPECT_EQ(ReadAll(autre), QByteArray("les données"));
        EXPECT_EQ(NatureNom(QFile::decodeName(temporaire)), QString::fromUtf8(c.reste));
        ::unlink(temporaire.constData());
    }
}

// The streamed save names its temporary file by the same routine: one
// replaced before the commit fails it, saying so, and the target keeps its
// bytes.
TEST(RecetteTemporaire, AStreamedSaveWhoseTemporaryWasReplacedFails)
{
    QTemporaryDir dir;
    const QString cible = dir.filePath(QStringLiteral("ENQ.pre"));
    WriteAll(cible, "avant");
    for (const bool compagnon : {false, true}) {
        SCOPED_TRACE(compagnon ? "companion" : "whole-file save");
        TSauvegardeAtomique f(cible);
        f.SetCompagnon(compagnon);
        ASSERT_TRUE(f.open()) << f.errorString().toStdString();
        ASSERT_TRUE(f.write("nouveau", 7));
        const QString temporaire = f.NomTemporaire();
        WriteAll(dir.filePath(QStringLiteral("etranger")), "étranger");
        ASSERT_EQ(::rename(QFile::encodeName(dir.filePath(QStringLiteral("etranger"))).constData(),
                           QFile::encodeName(temporaire).constData()),
                  0);
        EXPECT_FALSE(f.commit());
        EXPECT_TRUE(f.errorString().contains(QStringLiteral("vérification du fichier provisoire")))
            << f.errorString().toStdString();
        EXPECT_EQ(ReadAll(cible), QByteArray("avant"));
        // Not ours: left where it was put.
        EXPECT_EQ(ReadAll(temporaire), QByteArray("étranger"));
        QFile::remove(temporaire);
    }
}
