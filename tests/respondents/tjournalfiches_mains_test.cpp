// Hands on the file: what users do to a study folder behind the program's
// back, over drawn studies left by a power cut in the middle of a rewrite or
// of a store (the journal's entry in flight, the data file torn). Drawn:
// the questionnaire version (the old record layout and record streams), the
// record size (about 40 bytes to 12 KiB, a long text left blank in every
// third respondent so that records hold 512-byte parts of zeros of their
// own), the number of respondents, the one rewritten, how far the cut writes
// got. For each way a file is put back, copied or moved: every respondent
// reported stored is there and whole, none holds answers it never had, and
// every reader (an opening for entry, one for reading only, a recount, the
// in-memory copy of the old layout, a second reader) gives the same count.
// The file is judged by its bytes, decoded by the record layout.
// SAISIE_GRAINE and SAISIE_TOURS widen it.
#include "saisiefixture.h"
#include "support/tirage.h"

#include "platform/tfilestream.h"
#include "respondents/tjournalfiches.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <QProcess>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray LitTout(const QString& chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes over the file in place, as `cp` does onto an existing file (same
// inode).
bool EcritPar(const QString& chemin, const QByteArray& octets)
{
    QFile f(chemin);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(octets) == octets.size();
}

struct stat Stat(const QString& chemin)
{
    struct stat info
    {
    };
    ::stat(QFile::encodeName(chemin).constData(), &info);
    return info;
}

bool Commande(const QString& ligne)
{
    QProcess p;
    p.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), ligne});
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

QString Cite(const QString& chemin)
{
    return QLatin1Char('\'') + chemin + QLatin1Char('\'');
}

// A drawn study: the test questionnaire, a long text of drawn width, drawn
// answers; respondent n's name is unique to its answers.
struct EtudeMains
{
    EtudeMains(std::mt19937& aleas, const QString& dossier)
        : version(aleas() % 2 ? 23 : 21), largeur(std::array{0, 300, 700, 3000, 12000}[aleas() % 5])
    {
        chemin = QDir(dossier).filePath(QStringLiteral("ENQ"));
        ConstruitQuestionnaireTest(param, version, chemin);
        if (largeur > 0) {
            auto texte = New<TvultarTexte>();
            texte->NbrRep = 1;
            texte->Champ = largeur;
            texte->FTitre.Add(QStringLiteral("Notes"));
            param.AjouteVraiChamps(std::move(texte));
            param.CreerBuffer();
        }
    }
    // The answers named `nom` for respondent n, in the questionnaire.
    void Repond(std::mt19937& aleas, const QString& nom, int n)
    {
        RepondTest(param, nom, QString::number(aleas() % 150), QString::number(1 + aleas() % 2),
                   QStringLiteral("c%1").arg(aleas() % 1000));
        if (largeur > 0 && n % 3 != 0) {
            QString notes = QStringLiteral("%1 notes ").arg(nom).repeated(1 + int(aleas() % 40));
            notes.truncate(largeur);
            param.GetQuestion(5)->MetReponse(notes);
        }
    }
    QString Fichier() const { return chemin + QStringLiteral(".S01"); }

    quint8 version;
    int largeur;
    QString chemin;
    TvultarParam param;
};

// What a reader of the folder sees: the count and each respondent's name.
struct Vue
{
    int nombre = -1;
    QStringList noms;
};

Vue Lit(TvultarParam& param, bool lectureSeule, bool memoire = false)
{
    Vue v;
    TvultarSaisie s;
    s.SetParam(&param);
    if (memoire)
        s.SetChargementMemoire(true);
    else
        s.SetReadOnly(lectureSeule);
    s.SetOuvert(true);
    if (!s.Ouvert())
        return v;
    v.nombre = s.NbIndividus();
    try {
        for (int n = 1; n <= v.nombre; ++n) {
            s.SetIndividu(0);
            s.SetIndividu(n);
            v.noms << param.GetQuestion(1)->GetAsString().trimmed();
        }
        // A column read of the names gives the same.
        for (int n = 1; n <= v.nombre; ++n) {
            s.litVariable(n, {1}, nullptr, param.Version());
            if (param.GetQuestion(1)->GetAsString().trimmed() != v.noms[n - 1])
                v.noms[n - 1] +=
                    QStringLiteral(" (column: %1)").arg(param.GetQuestion(1)->GetAsString().trimmed());
        }
    } catch (const Exception& ex) {
        v.noms << QStringLiteral("exception ") + ex.Message();
    }
    return v;
}

int Recompte(TvultarParam& param)
{
    TvultarSaisie s;
    s.SetParam(&param);
    return s.NombreIndividu();
}

struct Cas
{
    const char* nom;
    // What the data file must hold once opened: the backup put back, the
    // study as the cut writes meant it, or the file as it was copied.
    enum Attendu { Sauvegarde, Repare, TelQuel, Etranger } attendu;
};

} // namespace

TEST(TJournalFichesMains, EveryWayOfPuttingBackCopyingOrMovingAStudyKeepsEveryStoredRespondent)
{
    const Cas cas[] = {
        {"backup put back with cp over the file", Cas::Sauvegarde},
        {"backup put back with rm then cp (the inode comes back)", Cas::Sauvegarde},
        {"backup put back with mv", Cas::Sauvegarde},
        {"study copied with its journal by cp -a", Cas::Repare},
        {"study copied with its journal by cp -r", Cas::Repare},
        {"study copied with its journal by tar", Cas::Repare},
        {"study copied with its journal to another file system", Cas::Repare},
        {"study copied without its journal", Cas::TelQuel},
        {"a respondent appended by a writer without the journal", Cas::Etranger},
        {"the data file read-only", Cas::Repare},
        {"the journal read-only", Cas::Repare},
        {"the folder read-only", Cas::Repare},
    };
    int inodesRevenus = 0;
    const quint64 premiere = tirage::Graine(9501);
    const int tours = tirage::Tours(2);
    tirage::Annonce(premiere, tours);
    for (int tour = 0; tour < tours; ++tour) {
        const unsigned graine = tirage::Germe32(premiere + quint64(tour));
        for (size_t c = 0; c < std::size(cas); ++c) {
            std::mt19937 aleas(graine * 31 + unsigned(c));
            QTemporaryDir racine;
            const QString dossier = QDir(racine.path()).filePath(QStringLiteral("etude"));
            ASSERT_TRUE(QDir().mkpath(dossier));
            EtudeMains e(aleas, dossier);
            const int nombre = 3 + int(aleas() % 10);
            const int k = 1 + int(aleas() % unsigned(nombre));
            SCOPED_TRACE(
                QStringLiteral("%1: version %2, long text %3, %4 respondents, rewrite %5; replay with "
                               "SAISIE_GRAINE=%6 SAISIE_TOURS=1")
                    .arg(QLatin1String(cas[c].nom))
                    .arg(e.version)
                    .arg(e.largeur)
                    .arg(nombre)
                    .arg(k)
                    .arg(premiere + quint64(tour))
                    .toStdString());
            // The respondents stored, a backup taken two stores before the end.
            QByteArray sauvegarde;
            {
                TvultarSaisie s;
                s.SetParam(&e.param);
                s.SetReadOnly(false);
                s.SetOuvert(true);
                ASSERT_TRUE(s.Ouvert()) << s.ErreurOpen;
                for (int n = 1; n <= nombre; ++n) {
                    if (n == nombre - 1)
                        sauvegarde = LitTout(e.Fichier());
                    e.Repond(aleas, QStringLiteral("nom%1").arg(n), n);
                    s.Enregistrer(-1);
                }
            }
            const QByteArray stockes = LitTout(e.Fichier());
            const qint64 t = e.param.TailleIndividu;
            const qint64 position = TvultarSaisie::TailleEntete + (k - 1) * t;
            // The records the cut writes carry, made in a scratch data file.
            QByteArray corrige, ajoute;
            {
                TvultarSaisie brouillon;
                brouillon.SetParam(&e.param);
                brouillon.SetExtension(QStringLiteral("BRO"));
                brouillon.SetReadOnly(false);
                brouillon.SetOuvert(true);
                ASSERT_TRUE(brouillon.Ouvert());
                e.Repond(aleas, QStringLiteral("corrige%1").arg(k), k);
                brouillon.Enregistrer(-1);
                e.Repond(aleas, QStringLiteral("ajout%1").arg(nombre + 1), nombre + 1);
                brouillon.Enregistrer(-1);
                const QByteArray b = LitTout(e.chemin + QStringLiteral(".BRO"));
                corrige = b.mid(TvultarSaisie::TailleEntete, t);
                ajoute = b.mid(TvultarSaisie::TailleEntete + t, t);
            }
            ASSERT_TRUE(QFile::remove(e.chemin + QStringLiteral(".BRO")));
            QFile::remove(TJournalFiches::NomJournal(e.chemin + QStringLiteral(".BRO")));

            QByteArray torn = stockes;
            if (cas[c].attendu != Cas::Etranger) {
                // The power cut: one store in flight, its entry synced, its
                // record written up to a drawn byte (an append's rest never
                // written: zeros): the rewrite of k, or the next store.
                const int fd = ::open(QFile::encodeName(e.Fichier()).constData(), O_RDWR);
                ASSERT_GE(fd, 0);
                TJournalFiches j(e.Fichier(), fd);
                int erreur = 0;
                ASSERT_TRUE(j.Reprend(t, true, erreur)) << erreur;
                const qint64 ecrits = 1 + qint64(aleas() % quint64(t));
                if (aleas() % 2 == 0) {
                    ASSERT_TRUE(j.Prepare(position, k, corrige, stockes.size(), erreur)) << erreur;
                    torn.replace(position, ecrits, corrige.left(ecrits));
                } else {
                    ASSERT_TRUE(j.Prepare(stockes.size(), nombre + 1, ajoute, stockes.size(), erreur))
                        << erreur;
                    torn += ajoute.left(ecrits) + QByteArray(int(t - ecrits), '\0');
                }
                ::close(fd);
                ASSERT_TRUE(EcritPar(e.Fichier(), torn));
            }
            // What the opening makes of it: the store in flight was never
            // acknowledged; its record found whole (new bytes throughout) is
            // kept, a torn one is put back as it was.
            const bool entier = torn.size() == stockes.size() + t ? torn.mid(stockes.size()) == ajoute
                                                                  : torn.mid(position, t) == corrige;
            const QByteArray repare = entier ? torn : stockes;

            // The hand on the file.
            QString lu = e.Fichier();
            QByteArray attendu;
            EtudeMains* cible = &e;
            std::unique_ptr<EtudeMains> copie;
            const QString journal = TJournalFiches::NomJournal(e.Fichier());
            bool lectureSeule = false;
            const auto ailleurs = [&](const QString& ligne, const QString& vers) {
                ASSERT_TRUE(Commande(ligne)) << ligne.toStdString();
                std::mt19937 memes(graine * 31 + unsigned(c));
                copie = std::make_unique<EtudeMains>(memes, vers);
                cible = copie.get();
                lu = copie->Fichier();
            };
            const QString autre = QDir(racine.path()).filePath(QStringLiteral("copie"));
            switch (c) {
            case 0:
                ASSERT_TRUE(EcritPar(e.Fichier(), sauvegarde));
                attendu = sauvegarde;
                break;
            case 1: {
                // The removal committed, the file made again at once: the
                // file system hands the freed inode back, mostly to the
                // first file made, sometimes to a later one (moved to the
                // name then, as cp's file would be there).
                const ino_t avant = Stat(e.Fichier()).st_ino;
                ASSERT_EQ(::unlink(QFile::encodeName(e.Fichier()).constData()), 0);
                const int fdDossier = ::open(QFile::encodeName(dossier).constData(), O_RDONLY | O_DIRECTORY);
                ASSERT_GE(fdDossier, 0);
                ::fsync(fdDossier);
                ::close(fdDossier);
                QStringList autres;
                bool revenu = false;
                for (int i = 0; i < 300 && !revenu; ++i) {
                    const QString nom =
                        i == 0 ? e.Fichier() : QDir(dossier).filePath(QStringLiteral("cp%1").arg(i));
                    ASSERT_TRUE(EcritPar(nom, sauvegarde));
                    revenu = Stat(nom).st_ino == avant;
                    if (revenu && i > 0)
                        ASSERT_EQ(::rename(QFile::encodeName(nom).constData(),
                                           QFile::encodeName(e.Fichier()).constData()),
                                  0);
                    else if (!revenu && i > 0)
                        autres << nom;
                }
                for (const QString& nom : std::as_const(autres))
                    QFile::remove(nom);
                // Another process may take the freed inode first (tests run
                // side by side): the backup is then put back under a new
                // inode, still a case to judge, and the run says so.
                if (revenu)
                    ++inodesRevenus;
                else
                    std::printf("[ note     ] the file system did not hand the inode back: judged as a "
                                "backup put back under a new inode\n");
                ASSERT_EQ(Stat(e.Fichier()).st_ino == avant, revenu);
                ASSERT_TRUE(BytesEqual(LitTout(e.Fichier()), sauvegarde));
                attendu = sauvegarde;
                break;
            }
            case 2: {
                const QString tmp = QDir(dossier).filePath(QStringLiteral("sauve.tmp"));
                ASSERT_TRUE(EcritPar(tmp, sauvegarde));
                ASSERT_EQ(
                    ::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(e.Fichier()).constData()),
                    0);
                attendu = sauvegarde;
                break;
            }
            case 3:
                ailleurs(QStringLiteral("cp -a %1 %2").arg(Cite(dossier), Cite(autre)), autre);
                attendu = repare;
                break;
            case 4:
                ailleurs(QStringLiteral("cp -r %1 %2").arg(Cite(dossier), Cite(autre)), autre);
                attendu = repare;
                break;
            case 5:
                ASSERT_TRUE(QDir().mkpath(autre));
                ailleurs(
                    QStringLiteral("tar -C %1 -cf - . | tar -C %2 -xf -").arg(Cite(dossier), Cite(autre)),
                    autre);
                attendu = repare;
                break;
            case 6: {
                // /dev/shm is a file system of its own on every Linux system.
                QTemporaryDir shm(QStringLiteral("/dev/shm/saisie-mains-XXXXXX"));
                ASSERT_TRUE(shm.isValid());
                ASSERT_NE(Stat(shm.path()).st_dev, Stat(dossier).st_dev)
                    << "/dev/shm is on the same file system";
                const QString vers = QDir(shm.path()).filePath(QStringLiteral("etude"));
                ailleurs(QStringLiteral("cp -a %1 %2").arg(Cite(dossier), Cite(vers)), vers);
                attendu = repare;
                // Judged before the temporary folder goes.
                Vue v = Lit(cible->param, false);
                EXPECT_EQ(v.nombre, int((attendu.size() - TvultarSaisie::TailleEntete) / t));
                EXPECT_TRUE(BytesEqual(attendu, LitTout(lu)));
                continue;
            }
            case 7:
                ASSERT_TRUE(QDir().mkpath(autre));
                ailleurs(QStringLiteral("cp %1 %2/").arg(Cite(e.Fichier()), Cite(autre)), autre);
                attendu = torn;
                break;
            case 8: {
                // Another station's program, without the journal, appends a
                // record (the drawn one, zero parts and all).
                QFile f(e.Fichier());
                ASSERT_TRUE(f.open(QIODevice::Append));
                ASSERT_EQ(f.write(ajoute), ajoute.size());
                f.close();
                attendu = stockes + ajoute;
                break;
            }
            case 9:
                ASSERT_EQ(::chmod(QFile::encodeName(e.Fichier()).constData(), 0444), 0);
                lectureSeule = true;
                attendu = repare;
                break;
            case 10:
                ASSERT_EQ(::chmod(QFile::encodeName(journal).constData(), 0444), 0);
                lectureSeule = true;
                attendu = repare;
                break;
            case 11:
                ASSERT_EQ(::chmod(QFile::encodeName(dossier).constData(), 0555), 0);
                lectureSeule = true;
                attendu = repare;
                break;
            default:
                break;
            }
            const int attenduNombre = int((attendu.size() - TvultarSaisie::TailleEntete) / t);
            QStringList attendusNoms;
            for (int n = 1; n <= attenduNombre; ++n)
                attendusNoms << (n > nombre ? QStringLiteral("ajout%1").arg(n)
                                 : attendu.mid(TvultarSaisie::TailleEntete + (n - 1) * t, t) == corrige
                                     ? QStringLiteral("corrige%1").arg(n)
                                     : QStringLiteral("nom%1").arg(n));
            // Readers first (they must not need a writer), then a writer.
            // (A file copied without its journal is judged by its count and
            // bytes alone: its torn records decode as they may.)
            const bool noms = cas[c].attendu != Cas::TelQuel;
            const Vue seul = Lit(cible->param, true);
            EXPECT_EQ(seul.nombre, attenduNombre) << "read-only opening";
            if (noms) {
                EXPECT_EQ(seul.noms, attendusNoms) << "read-only opening";
            }
            EXPECT_EQ(Recompte(cible->param), attenduNombre) << "recount";
            EXPECT_EQ(Lit(cible->param, true).nombre, attenduNombre) << "second reader";
            if (cible->version < 23) {
                const Vue memoire = Lit(cible->param, true, true);
                EXPECT_EQ(memoire.nombre, attenduNombre) << "in-memory copy";
                if (noms) {
                    EXPECT_EQ(memoire.noms, attendusNoms) << "in-memory copy";
                }
            }
            if (c == 9) {
                // A file without write bits is not opened for entry, whoever
                // asks, and says why.
                TvultarSaisie s;
                s.SetParam(&cible->param);
                s.SetReadOnly(false);
                s.SetOuvert(true);
                EXPECT_FALSE(s.Ouvert());
                EXPECT_EQ(s.ErreurOpen, EACCES);
            } else if (!lectureSeule || ::geteuid() == 0) {
                const Vue ecrivain = Lit(cible->param, false);
                EXPECT_EQ(ecrivain.nombre, attenduNombre) << "opening for entry";
                if (noms) {
                    EXPECT_EQ(ecrivain.noms, attendusNoms) << "opening for entry";
                }
                EXPECT_TRUE(BytesEqual(attendu, LitTout(lu))) << "the data file's bytes";
            }
            ::chmod(QFile::encodeName(dossier).constData(), 0755);
            if (HasFailure())
                return;
        }
    }
    std::printf("[ tirage   ] the freed inode came back in %d of %d rounds\n", inodesRevenus, tours);
}
