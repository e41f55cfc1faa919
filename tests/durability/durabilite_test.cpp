// Every kind of whole-file save under faults, the way the most trusted
// stores test themselves: the save runs in a program of its own with a
// preloaded library that makes its Nth file-changing system call fail
// (EIO, ENOSPC, a short write on a disk that then stays full) or kills it
// there, for N = 1, 2, ... until a run meets no fault; then under a file-size
// limit (a full disk). After each run the folder must hold, for every file,
// its bytes from before the save or from a clean save; a save that reported
// success must have left exactly the clean save's folder; a reported failure
// must carry a message and leave the saved file as it was; and a killed save
// must leave no temporary file of ours once the file is opened again.
#include "durability/jetables.h"

#include <gtest/gtest.h>
#include <map>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <string>
#include <tuple>

namespace {

using Instantane = std::map<QString, QByteArray>; // file name -> bytes

struct Genre
{
    const char* nom;
    const char* cible;
};

const Genre kGenres[] = {
    {"donnees", "ENQ.S01"},       {"document", "ENQ.fge"}, {"questionnaire", "ENQ.P"},
    {"options", "ENQ.opv"},       {"ini", "ENQ.pre"},      {"modele", "Bulle.pcg"},
    {"pages", "ENQ.pgl"},         {"actions", "ENQ.act"},  {"export", "ENQ.txt"},
    {"optionspapier", "ENQ.omr"}, {"copie", "photo.png"},  {"ressources", "photo.png"},
    {"titresriches", "ENQ.QME"},
};

// Far above the calls any of these saves makes: a run that still meets a
// fault there is a save that never ends.
constexpr int kAppelsMax = 400;

bool EstTemporaire(const QString& nom)
{
    static const QRegularExpression motif(QStringLiteral("^\\..+\\.[0-9a-f]+\\.~new$"));
    return motif.match(nom).hasMatch();
}

Instantane Photographie(const QString& dossier)
{
    Instantane photo;
    const QDir d(dossier);
    for (const QString& nom : d.entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        QFile f(d.filePath(nom));
        photo[nom] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<illisible>");
    }
    return photo;
}

// Files are rewritten in place, as the same files: a data file's journal
// knows its file by device and inode.
void Restaure(const QString& dossier, const Instantane& photo)
{
    QDir d(dossier);
    for (const QString& nom : d.entryList(QDir::Files | QDir::Hidden))
        if (!photo.count(nom))
            d.remove(nom);
    for (const auto& [nom, octets] : photo) {
        QFile f(d.filePath(nom));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_TRUE(EcritCreux(f, octets)) << qPrintable(f.fileName());
    }
}

struct Resultat
{
    bool tue = false;
    int code = -1;
    QString erreur;
    QString appel; // the call hit; empty when no fault was met
    QByteArray sortie;
};

Resultat Lance(const QString& genre, const QString& mode, const QString& dossier,
               const QProcessEnvironment& ajouts = {},
               const QString& programme = QStringLiteral(SAISIE_ENFANT))
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (const QString& cle : ajouts.keys())
        env.insert(cle, ajouts.value(cle));
    env.insert(QStringLiteral("LD_PRELOAD"),
               PrechargeSansSynchro(ajouts.value(QStringLiteral("LD_PRELOAD"))));
    // Under the sanitizers the preloaded libraries come before their runtime,
    // which they refuse unless told it is wanted.
    env.insert(QStringLiteral("ASAN_OPTIONS"),
               env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":verify_asan_link_order=0"));
    p.setProcessEnvironment(env);
    p.start(programme, {genre, mode, dossier});
    Resultat r;
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        r.erreur = QStringLiteral("délai dépassé");
        return r;
    }
    r.tue = p.exitStatus() == QProcess::CrashExit;
    r.code = p.exitCode();
    r.erreur = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
    r.sortie = p.readAllStandardOutput().trimmed();
    const QString rapport = ajouts.value(QStringLiteral("SAISIE_INJ_RAPPORT"));
    if (!rapport.isEmpty()) {
        QFile f(rapport);
        if (f.open(QIODevice::ReadOnly))
            r.appel = QString::fromLatin1(f.readAll()).trimmed();
        QFile::remove(rapport);
    }
    return r;
}

// Every file holds its bytes from before or from the clean save (or is
// absent where one of them lacks it); the messages name the offenders.
// A data file's side journal holds the entry of the store in flight, and a
// store whose journal could not be written or synced goes on without it (the
// data file's own sync makes it durable): what the journal then holds is no
// part of what the save promised. The next opening must still read the data
// file as the clean save left it, which the test checks on its own.
Instantane SansJournaux(Instantane instantane)
{
    std::erase_if(instantane,
                  [](const auto& fichier) { return fichier.first.endsWith(QStringLiteral(".jnl")); });
    return instantane;
}

QStringList Melanges(const Instantane& apres, const Instantane& avant, const Instantane& propre,
                     bool temporairesPermis)
{
    QStringList fautes;
    std::map<QString, bool> noms;
    for (const auto* photo : {&apres, &avant, &propre})
        for (const auto& [nom, octets] : *photo)
            noms[nom] = true;
    for (const auto& [nom, vu] : noms) {
        if (EstTemporaire(nom)) {
            if (!temporairesPermis)
                fautes << nom + QStringLiteral(" (temporary file left)");
            continue;
        }
        const auto a = apres.find(nom), v = avant.find(nom), p = propre.find(nom);
        const bool commeAvant =
            a == apres.end() ? v == avant.end() : v != avant.end() && v->second == a->second;
        const bool commePropre =
            a == apres.end() ? p == propre.end() : p != propre.end() && p->second == a->second;
        if (!commeAvant && !commePropre)
            fautes << nom + (a == apres.end()
                                 ? QStringLiteral(" (missing)")
                                 : QStringLiteral(" (%1 bytes, neither old nor new)").arg(a->second.size()));
    }
    return fautes;
}

Instantane SansTemporaires(Instantane photo)
{
    for (auto it = photo.begin(); it != photo.end();)
        it = EstTemporaire(it->first) ? photo.erase(it) : std::next(it);
    return photo;
}

class Durabilite : public ::testing::TestWithParam<Genre>
{
protected:
    static void TearDownTestSuite()
    {
        std::printf("[durability] %d (kind, N, fault) cases tried over all kinds\n", sTotal);
    }
    static int sTotal;
};

int Durabilite::sTotal = 0;

} // namespace

TEST_P(Durabilite, NoSaveLeavesACutFileOrCallsAFailureASuccess)
{
    const Genre& g = GetParam();
    const QString genre = QString::fromLatin1(g.nom);
    const QString cible = QString::fromLatin1(g.cible);
    QTemporaryDir racine;
    ASSERT_TRUE(QDir(racine.path()).mkpath(QStringLiteral("etude")));
    const QString dossier = QDir(racine.path()).filePath(QStringLiteral("etude"));
    const QString rapport = QDir(racine.path()).filePath(QStringLiteral("rapport"));

    const Resultat prep = Lance(genre, QStringLiteral("prepare"), dossier);
    ASSERT_EQ(prep.code, 0) << prep.erreur.toStdString();
    const Instantane avant = Photographie(dossier);
    ASSERT_TRUE(avant.count(cible)) << "the kind's file was not made";
    const Resultat net = Lance(genre, QStringLiteral("sauve"), dossier);
    ASSERT_EQ(net.code, 0) << net.erreur.toStdString();
    const Instantane propre = Photographie(dossier);
    ASSERT_NE(propre.at(cible), avant.at(cible)) << "the save under test must change its file";

    int cas = 0;
    const auto verifie = [&](const Resultat& r, const QString& quoi, bool tue) {
        SCOPED_TRACE(
            QString(genre + QLatin1Char(' ') + quoi + QStringLiteral(" at ") + r.appel).toStdString());
        const Instantane apres = Photographie(dossier);
        if (tue) {
            EXPECT_TRUE(r.tue) << "not killed";
            const QStringList fautes =
                Melanges(SansJournaux(apres), SansJournaux(avant), SansJournaux(propre), true);
            EXPECT_TRUE(fautes.isEmpty()) << fautes.join(QStringLiteral(", ")).toStdString();
            // The next open of the file clears what the killed save left,
            // and its journal leaves the file old or new.
            Lance(genre, QStringLiteral("ouvre"), dossier);
            const Instantane rouvert = Photographie(dossier);
            const auto c = rouvert.find(cible);
            EXPECT_TRUE(c != rouvert.end() && (c->second == avant.at(cible) || c->second == propre.at(cible)))
                << g.cible << " is neither old nor new after the next opening";
            for (const auto& [nom, octets] : rouvert)
                EXPECT_FALSE(EstTemporaire(nom)) << nom.toStdString() << " survived the next open";
            return;
        }
        ASSERT_FALSE(r.tue) << "the save crashed: " << r.erreur.toStdString();
        if (r.code == 0) {
            EXPECT_EQ(SansJournaux(apres), SansJournaux(propre))
                << "reported saved, but the folder differs from a clean save: "
                << Melanges(apres, avant, propre, false).join(QStringLiteral(", ")).toStdString();
            if (apres != propre) {
                // Whatever the journal was left holding, the next opening
                // reads the file as saved and leaves it so.
                Lance(genre, QStringLiteral("ouvre"), dossier);
                EXPECT_EQ(Photographie(dossier).at(cible), propre.at(cible))
                    << "the next opening changed the saved " << g.cible;
            }
            return;
        }
        EXPECT_EQ(r.code, 3) << "a failure reported without a message";
        const auto a = apres.find(cible);
        // A folder that refuses its sync comes after the rename: the new
        // bytes are under the name, only not known to be durable.
        const bool apresRenommage = r.appel == QStringLiteral("fsync-dossier");
        EXPECT_TRUE(a != apres.end() &&
                    (a->second == avant.at(cible) || (apresRenommage && a->second == propre.at(cible))))
            << "reported failed, but " << g.cible << " is not as it was";
        const QStringList fautes =
            Melanges(SansJournaux(apres), SansJournaux(avant), SansJournaux(propre), false);
        EXPECT_TRUE(fautes.isEmpty()) << fautes.join(QStringLiteral(", ")).toStdString();
        if (SansJournaux(apres) != apres && a != apres.end() && a->second == avant.at(cible)) {
            // A store reported failed is not made by the next opening
            // either, whatever its journal entry holds.
            Lance(genre, QStringLiteral("ouvre"), dossier);
            EXPECT_EQ(Photographie(dossier).at(cible), avant.at(cible))
                << "the next opening made the store reported failed";
        }
    };

    const QStringList fautes = {QStringLiteral("eio"), QStringLiteral("enospc"), QStringLiteral("court"),
                                QStringLiteral("tue")};
    for (const QString& faute : fautes) {
        int n = 1;
        for (; n <= kAppelsMax; ++n) {
            Restaure(dossier, avant);
            QProcessEnvironment env;
            env.insert(QStringLiteral("SAISIE_INJ_DOSSIER"), dossier);
            env.insert(QStringLiteral("SAISIE_INJ_N"), QString::number(n));
            env.insert(QStringLiteral("SAISIE_INJ_FAUTE"), faute);
            env.insert(QStringLiteral("SAISIE_INJ_RAPPORT"), rapport);
            env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(SAISIE_INJECTION));
            const Resultat r = Lance(genre, QStringLiteral("sauve"), dossier, env);
            ++cas;
            if (r.appel.isEmpty()) {
                // N is past the save's last call: a clean save.
                EXPECT_EQ(r.code, 0) << faute.toStdString() << ": " << r.erreur.toStdString();
                EXPECT_EQ(SansTemporaires(Photographie(dossier)), propre) << faute.toStdString();
                break;
            }
            verifie(r, faute + QStringLiteral(" N=%1").arg(n), faute == QStringLiteral("tue"));
            if (HasFatalFailure())
                return;
        }
        EXPECT_LE(n, kAppelsMax) << faute.toStdString() << ": faults met up to the last N tried";
        std::printf("[durability] %s: %s at each of %d calls\n", g.nom, qPrintable(faute), n - 1);
    }

    // A full disk: files may not grow past a limit (SIGXFSZ ignored).
    const qint64 taille = propre.at(cible).size();
    for (const qint64 limite : {qint64(0), taille / 2, taille - 1}) {
        Restaure(dossier, avant);
        QProcessEnvironment env;
        env.insert(QStringLiteral("SAISIE_LIMITE_TAILLE"), QString::number(limite));
        const Resultat r = Lance(genre, QStringLiteral("sauve"), dossier, env);
        ++cas;
        verifie(r, QStringLiteral("file-size limit %1").arg(limite), false);
    }
    std::printf("[durability] %s: %d cases\n", g.nom, cas);
    sTotal += cas;
}

INSTANTIATE_TEST_SUITE_P(ChaqueGenre, Durabilite, ::testing::ValuesIn(kGenres),
                         [](const ::testing::TestParamInfo<Genre>& info) {
                             return std::string(info.param.nom);
                         });

// A file marked read-only is refused by every save, with the system's
// reason, and stays as it was: a read-only mark protects a study's document,
// options, model and data file, whoever runs the program.
TEST_P(Durabilite, AReadOnlyFileIsRefusedWithTheSystemsReasonAndKept)
{
    const Genre& g = GetParam();
    const QString genre = QString::fromLatin1(g.nom);
    QTemporaryDir racine;
    ASSERT_TRUE(QDir(racine.path()).mkpath(QStringLiteral("etude")));
    const QString dossier = QDir(racine.path()).filePath(QStringLiteral("etude"));
    const Resultat prep = Lance(genre, QStringLiteral("prepare"), dossier);
    ASSERT_EQ(prep.code, 0) << prep.erreur.toStdString();
    const QString cible = QDir(dossier).filePath(QString::fromLatin1(g.cible));
    ASSERT_TRUE(QFile::setPermissions(cible, QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                                 QFileDevice::ReadOther));
    const Instantane avant = Photographie(dossier);

    const Resultat r = Lance(genre, QStringLiteral("sauve"), dossier);
    EXPECT_EQ(r.code, 3) << "the save of a read-only file was not refused with a message: "
                         << r.erreur.toStdString();
    EXPECT_TRUE(r.erreur.contains(QStringLiteral("Permission non accordée"))) << r.erreur.toStdString();
    const QStringList fautes = Melanges(Photographie(dossier), avant, avant, false);
    EXPECT_TRUE(fautes.isEmpty()) << fautes.join(QStringLiteral(", ")).toStdString();
    EXPECT_EQ(Photographie(dossier).at(QString::fromLatin1(g.cible)), avant.at(QString::fromLatin1(g.cible)));
}

// A data file whose folder refuses its sync is not made: a power cut could
// forget its name, and every respondent stored in it with it. The opening
// fails with the system's reason and leaves no file under the name.
TEST(DurabiliteDossier, ADataFileIsNotMadeWhenItsFolderRefusesToSync)
{
    QTemporaryDir racine;
    ASSERT_TRUE(QDir(racine.path()).mkpath(QStringLiteral("etude")));
    const QString dossier = QDir(racine.path()).filePath(QStringLiteral("etude"));
    const QString rapport = QDir(racine.path()).filePath(QStringLiteral("rapport"));
    bool vu = false;
    for (int n = 1; n <= kAppelsMax && !vu; ++n) {
        Restaure(dossier, {});
        QProcessEnvironment env;
        env.insert(QStringLiteral("SAISIE_INJ_DOSSIER"), dossier);
        env.insert(QStringLiteral("SAISIE_INJ_N"), QString::number(n));
        env.insert(QStringLiteral("SAISIE_INJ_FAUTE"), QStringLiteral("eio"));
        env.insert(QStringLiteral("SAISIE_INJ_RAPPORT"), rapport);
        env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(SAISIE_INJECTION));
        // The data file's operations have a child of their own.
        const Resultat r = Lance(QStringLiteral("creation"), QStringLiteral("sauve"), dossier, env,
                                 QStringLiteral(SAISIE_DONNEES_ENFANT));
        ASSERT_FALSE(r.appel.isEmpty()) << "the creation ended without syncing its folder";
        if (r.appel != QStringLiteral("fsync-dossier"))
            continue;
        vu = true;
        EXPECT_EQ(r.code, 3) << r.erreur.toStdString();
        EXPECT_TRUE(r.erreur.contains(QStringLiteral(": 5"))) << r.erreur.toStdString(); // EIO
        EXPECT_FALSE(QFile::exists(QDir(dossier).filePath(QStringLiteral("ENQ.S01"))));
    }
    EXPECT_TRUE(vu);
}

// A store the disk refuses, and then refuses to let be marked refused: the
// record's write (or its sync) fails, then every call on the side journal
// fails too (EIO, or ENOSPC), or the disk fills up halfway through the
// record. For every call N of one rewrite and one append, in both layouts: a
// store reported failed never appears later, neither to a reader, nor to the
// next opening for entry, nor in the data file's bytes once that opening is
// done; a store reported done is there. Each kind of store and fault is a
// test case of its own: the sharded runs spread them.
namespace {

class DurabiliteRefus : public ::testing::TestWithParam<std::tuple<const char*, const char*>>
{
};

} // namespace

TEST_P(DurabiliteRefus, AStoreReportedFailedNeverAppearsLater)
{
    const QString programme = QStringLiteral(SAISIE_DONNEES_ENFANT);
    int refuses = 0, stockes = 0;
    const auto [genre, faute] = GetParam();
    QTemporaryDir racine;
    const QString dossier = QDir(racine.path()).filePath(QStringLiteral("etude"));
    const QString rapport = QDir(racine.path()).filePath(QStringLiteral("rapport"));
    const QString g = QString::fromLatin1(genre);
    ASSERT_TRUE(QDir().mkpath(dossier));
    ASSERT_EQ(Lance(g, QStringLiteral("prepare"), dossier, {}, programme).code, 0);
    const Instantane avant = Photographie(dossier);
    const QByteArray texteAvant = Lance(g, QStringLiteral("seul"), dossier, {}, programme).sortie;
    // The store made without a fault, for what it leaves.
    ASSERT_EQ(Lance(g, QStringLiteral("sauve"), dossier, {}, programme).sortie, QByteArray("stocke"));
    const QByteArray textePropre = Lance(g, QStringLiteral("seul"), dossier, {}, programme).sortie;
    ASSERT_NE(texteAvant, textePropre);
    bool atteint = true;
    for (int n = 1; n <= kAppelsMax && atteint; ++n) {
        SCOPED_TRACE(n);
        Restaure(dossier, avant);
        QProcessEnvironment env;
        env.insert(QStringLiteral("SAISIE_INJ_DOSSIER"), dossier);
        env.insert(QStringLiteral("SAISIE_INJ_N"), QString::number(n));
        env.insert(QStringLiteral("SAISIE_INJ_FAUTE"), QString::fromLatin1(faute));
        env.insert(QStringLiteral("SAISIE_INJ_PUIS"), QStringLiteral(".jnl"));
        env.insert(QStringLiteral("SAISIE_INJ_RAPPORT"), rapport);
        env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(SAISIE_INJECTION));
        const Resultat r = Lance(g, QStringLiteral("sauve"), dossier, env, programme);
        atteint = !r.appel.isEmpty();
        // An opening the disk refuses stores nothing.
        ASSERT_TRUE(r.code == 0 || (r.code == 3 && r.erreur.startsWith(QStringLiteral("ouverture"))))
            << r.erreur.toStdString();
        ASSERT_TRUE(r.code == 3 || r.sortie == "stocke" || r.sortie == "refuse") << r.sortie.constData();
        const bool refuse = r.code == 3 || r.sortie == "refuse";
        (refuse ? refuses : stockes) += 1;
        const QByteArray& attendu = refuse ? texteAvant : textePropre;
        EXPECT_EQ(Lance(g, QStringLiteral("seul"), dossier, {}, programme).sortie, attendu)
            << "read-only opening after " << r.appel.toStdString() << " failed";
        EXPECT_EQ(Lance(g, QStringLiteral("repare"), dossier, {}, programme).sortie, attendu)
            << "opening for entry after " << r.appel.toStdString() << " failed";
        EXPECT_EQ(Lance(g, QStringLiteral("seul"), dossier, {}, programme).sortie, attendu)
            << "read-only opening after the opening for entry";
        if (refuse) {
            EXPECT_EQ(Photographie(dossier).at(QStringLiteral("ENQ.S01")),
                      avant.at(QStringLiteral("ENQ.S01")))
                << "the data file's bytes after " << r.appel.toStdString() << " failed";
        }
        if (HasFailure())
            return;
    }
    std::printf("[durability] refused stores checked: %d refused, %d done\n", refuses, stockes);
    EXPECT_GT(refuses, 0);
}

INSTANTIATE_TEST_SUITE_P(ChaqueStockage, DurabiliteRefus,
                         ::testing::Combine(::testing::Values("refus:21:r", "refus:21:s", "refus:23:r",
                                                              "refus:23:s"),
                                            ::testing::Values("eio", "enospc", "court")),
                         [](const ::testing::TestParamInfo<std::tuple<const char*, const char*>>& info) {
                             QString nom = QString::fromLatin1(std::get<0>(info.param)) + QLatin1Char('_') +
                                           QString::fromLatin1(std::get<1>(info.param));
                             return nom.replace(QLatin1Char(':'), QLatin1Char('_')).toStdString();
                         });

// The backup of the command line (SAUVE) takes memory that does not grow
// with the data file: a file of 4 MiB and one of 160 MiB (sparse, but read
// like any other) are copied by a program of their own, whose peak memory
// must grow by far less than the file did; each copy must hold the file's
// bytes.
TEST(DurabiliteSauve, TheBackupTakesMemoryThatDoesNotGrowWithTheFile)
{
    QTemporaryDir racine;
    const auto copie = [&](qint64 taille, const char* nom) -> qint64 {
        const QString donnees = QDir(racine.path()).filePath(QString::fromLatin1(nom));
        {
            QFile f(donnees);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QByteArray("VULDATA\x01\0\0\0", 11));
            // A respondent's bytes here and there, the rest holes.
            for (qint64 p = 255; p < taille; p += 7 * 1024 * 1024 + 13) {
                f.seek(p);
                f.write(QByteArray("individu ") + QByteArray::number(p));
            }
            f.resize(taille);
        }
        const QString cible = donnees + QStringLiteral(".SAV1");
        QProcess p;
        p.start(QStringLiteral(SAISIE_DONNEES_ENFANT), {QStringLiteral("copie"), donnees, cible});
        EXPECT_TRUE(p.waitForFinished(120000));
        const QList<QByteArray> champs = p.readAllStandardOutput().trimmed().split('\t');
        EXPECT_GE(champs.size(), 3);
        EXPECT_EQ(champs.value(1), QByteArray("1")) << champs.value(3).constData();
        // Compared a piece at a time: this test must not hold the file whole
        // either.
        QFile a(donnees), b(cible);
        EXPECT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        EXPECT_EQ(a.size(), b.size());
        bool memes = true;
        while (memes && !a.atEnd())
            memes = a.read(1 << 20) == b.read(1 << 20);
        EXPECT_TRUE(memes) << nom;
        QFile::remove(cible);
        QFile::remove(donnees);
        return champs.value(2).toLongLong();
    };
    const qint64 petit = copie(4 * 1024 * 1024, "PETIT.S01");
    const qint64 grand = copie(160 * 1024 * 1024, "GRAND.S01");
    std::printf("[durability] backup peak memory: %lld KiB for 4 MiB, %lld KiB for 160 MiB\n",
                static_cast<long long>(petit), static_cast<long long>(grand));
    EXPECT_LT(grand - petit, 32 * 1024);
}
