#include "platform/sauvegardeatomique.h"

#include "platform/entreessorties.h"
#include "platform/fichiercompagnon.h"
#include "platform/newfile.h"
#include "platform/winpath.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <QByteArrayView>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QRandomGenerator>
#include <QSet>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArrayView Suffixe()
{
    return QByteArrayView(kSuffixeTemporaire);
}

int ErrnoOu(int parDefaut)
{
    return errno != 0 ? errno : parDefaut;
}

QByteArray Dossier(const QByteArray& chemin)
{
    const qsizetype barre = chemin.lastIndexOf('/');
    if (barre < 0)
        return QByteArrayLiteral(".");
    return barre == 0 ? QByteArrayLiteral("/") : chemin.left(barre);
}

QByteArray NomSeul(const QByteArray& chemin)
{
    return chemin.mid(chemin.lastIndexOf('/') + 1);
}

// "<folder>/.<name>." : what every temporary file of `chemin` starts with.
QByteArray PrefixeTemporaire(const QByteArray& chemin)
{
    const QByteArray dossier = Dossier(chemin);
    return (dossier == "/" ? QByteArray() : dossier) + "/." + NomSeul(chemin) + '.';
}

// Copies the file `source` to a new temporary file of `cible`, on the
// disk; its name, or empty with `erreur`. `sortie` stays open, holding the
// lock that keeps the clean-up away, until the caller has renamed the file.
QByteArray CopieVersTemporaire(const QByteArray& source, const QByteArray& cible, int& erreur, int& sortie)
{
    // Never waiting on what may have come under the name since it was
    // looked at: only a regular file is copied.
    TEtatCompagnon etat;
    const int entree = OuvreFichierOrdinaire(QFile::decodeName(source), O_RDONLY, TLien::Suivi, &etat);
    if (entree < 0) {
        erreur = etat.Erreur != 0 ? etat.Erreur : EINVAL;
        return {};
    }
    struct stat info
    {
    };
    ::fstat(entree, &info);
    QByteArray nom;
    sortie = CreeTemporaireVerrouille(cible, info.st_mode & 07777, nom, erreur);
    bool ok = sortie >= 0;
    char tampon[65536];
    while (ok) {
        const ssize_t lus = ::read(entree, tampon, sizeof tampon);
        if (lus < 0 && errno == EINTR)
            continue;
        if (lus < 0) {
            erreur = ErrnoOu(EIO);
            ok = false;
        } else if (lus == 0) {
            break;
        } else {
            erreur = EcritToutDescripteur(sortie, tampon, lus);
            ok = erreur == 0;
        }
    }
    if (ok && ::fsync(sortie) != 0) {
        erreur = ErrnoOu(EIO);
        ok = false;
    }
    ::close(entree);
    if (sortie >= 0 && !ok) {
        ::unlink(nom.constData());
        ::close(sortie);
        sortie = -1;
    }
    return ok ? nom : QByteArray();
}

// Makes `sauvegarde` hold the file `cible` as it is now, never showing a
// half-made copy under that name. False with `erreur`.
bool GardeSauvegarde(const QByteArray& cible, const QByteArray& sauvegarde, int& erreur)
{
    // A hard link costs no copy and shares the old bytes; it is made under a
    // temporary name first so that the older backup stays until replaced.
    // That name is one of the target's, so that the clean-up at the target's
    // next open finds it should the process be killed before the rename.
    //
    // The link shares the target's lock: a shared lock on the target, held
    // until the link has its backup name, keeps the clean-up of another
    // process (which must lock a file before it removes it) from taking it.
    const int verrou = OuvreFichierOrdinaire(QFile::decodeName(cible), O_RDONLY, TLien::Suivi);
    if (verrou >= 0)
        ::flock(verrou, LOCK_SH | LOCK_NB);
    int copie = -1;
    const auto libere = [&] {
        if (copie >= 0)
            ::close(copie);
        if (verrou >= 0)
            ::close(verrou);
    };
    QByteArray lien;
    const QByteArray prefixe = PrefixeTemporaire(cible);
    for (int essai = 0; essai < 100 && lien.isEmpty(); ++essai) {
        const QByteArray nom =
            prefixe + QByteArray::number(QRandomGenerator::global()->generate64(), 16) + kSuffixeTemporaire;
        if (::link(cible.constData(), nom.constData()) == 0) {
            lien = nom;
            break;
        }
        if (errno == EEXIST)
            continue;
        const int cause = errno;
        if (cause != EPERM && cause != EXDEV && cause != EOPNOTSUPP && cause != EMLINK && cause != ENOSYS) {
            erreur = cause;
            libere();
            return false;
        }
        // No hard links here: a copy, pushed to the disk.
        lien = CopieVersTemporaire(cible, cible, erreur, copie);
        if (lien.isEmpty()) {
            libere();
            return false;
        }
    }
    if (lien.isEmpty()) {
        erreur = EEXIST;
        libere();
        return false;
    }
    if (::rename(lien.constData(), sauvegarde.constData()) != 0) {
        erreur = ErrnoOu(EIO);
        ::unlink(lien.constData());
        if (erreur != EXDEV) {
            libere();
            return false;
        }
        // A backup asked for on another file system than its file: a copy
        // made beside the backup, pushed to the disk, then renamed.
        if (copie >= 0)
            ::close(copie);
        copie = -1;
        const QByteArray copieLoin = CopieVersTemporaire(cible, sauvegarde, erreur, copie);
        if (copieLoin.isEmpty() || ::rename(copieLoin.constData(), sauvegarde.constData()) != 0) {
            if (!copieLoin.isEmpty()) {
                erreur = ErrnoOu(EIO);
                ::unlink(copieLoin.constData());
            }
            libere();
            return false;
        }
    }
    libere();
    return true;
}

// Most links a chain may hold, as the system counts them.
constexpr int kMaxLiensChaine = 40;

// Follows the chain of symbolic links from `depart` (absolute) to the first
// name that is not a link, existing or not. Each link is read as the system
// reads it: a relative text from the link's own folder. The folder of every
// name reached is taken as the system finds it, so that the names built
// from it (temporary file, backup) are beside the file. 0, or the system's
// error: ELOOP for a loop or a chain longer than the system follows.
int SuitChaineLiens(const QByteArray& depart, QByteArray& fin, bool& parLien)
{
    QByteArray chemin = depart;
    parLien = false;
    for (int niveau = 0;; ++niveau) {
        struct stat info
        {
        };
        if (::lstat(chemin.constData(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            fin = chemin;
            return 0;
        }
        if (niveau >= kMaxLiensChaine)
            return ELOOP;
        QByteArray texte(PATH_MAX, Qt::Uninitialized);
        const ssize_t n = ::readlink(chemin.constData(), texte.data(), size_t(texte.size()));
        if (n < 0)
            return ErrnoOu(EIO);
        if (n >= texte.size())
            return ENAMETOOLONG;
        texte.truncate(n);
        parLien = true;
        QByteArray suivant = texte.startsWith('/') ? texte : Dossier(chemin) + '/' + texte;
        char reel[PATH_MAX];
        if (::realpath(Dossier(suivant).constData(), reel) != nullptr) {
            const QByteArray dossier(reel);
            suivant = (dossier == "/" ? QByteArray() : dossier) + '/' + NomSeul(suivant);
        }
        chemin = suivant;
    }
}

bool EstHexadecimal(const QByteArray& texte)
{
    if (texte.isEmpty())
        return false;
    for (const char c : texte)
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

} // namespace

bool DescripteurEstLeFichier(int fd, const QByteArray& nom)
{
    struct stat parFd
    {
    }, parNom{};
    return ::fstat(fd, &parFd) == 0 && ::lstat(nom.constData(), &parNom) == 0 && S_ISREG(parNom.st_mode) &&
           parFd.st_ino == parNom.st_ino && parFd.st_dev == parNom.st_dev;
}

QByteArrayView FichierDuTemporaire(QByteArrayView nom)
{
    if (nom.size() < 4 + Suffixe().size() || !nom.startsWith('.') || !nom.endsWith(Suffixe()))
        return {};
    const QByteArrayView coeur = nom.sliced(1, nom.size() - 1 - Suffixe().size());
    const qsizetype point = coeur.lastIndexOf('.');
    if (point <= 0 || !EstHexadecimal(coeur.sliced(point + 1).toByteArray()))
        return {};
    return coeur.first(point);
}

void SupprimeTemporaireAbandonne(const QByteArray& complet)
{
    if (FichierDuTemporaire(NomSeul(complet)).isEmpty())
        return;
    // A pipe under such a name is not waited on (nor removed below).
    const int fd = ::open(complet.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    // A live writer holds its lock until its file is renamed or removed.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && DescripteurEstLeFichier(fd, complet))
        ::unlink(complet.constData());
    ::close(fd);
}

int CreeTemporaireVerrouille(const QByteArray& chemin, unsigned mode, QByteArray& nom, int& erreur)
{
    const QByteArray prefixe = PrefixeTemporaire(chemin);
    for (int essai = 0; essai < 100; ++essai) {
        nom = prefixe + QByteArray::number(QRandomGenerator::system()->generate64(), 16) + kSuffixeTemporaire;
        errno = 0;
        const int fd =
            ::open(nom.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode_t(mode));
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            erreur = ErrnoOu(EIO);
            nom.clear();
            return -1;
        }
        // Held until the file is renamed or removed: the clean-up of stale
        // temporary files leaves locked ones alone. A clean-up of another
        // process may have taken the file between its creation and the lock
        // (it locks, then removes): then the lock or the name is not ours,
        // and another name is tried. A file system without locks counts as
        // locked: no clean-up can lock there either.
        const bool pris = ::flock(fd, LOCK_EX | LOCK_NB) == 0 || EntreesSorties::SansVerrous(errno);
        if (!pris || !DescripteurEstLeFichier(fd, nom)) {
            ::close(fd);
            continue;
        }
        return fd;
    }
    erreur = EEXIST;
    nom.clear();
    return -1;
}

int EcritToutDescripteur(int fd, const char* donnees, qint64 taille)
{
    qint64 fait = 0;
    while (fait < taille) {
        errno = 0;
        const ssize_t n = ::write(fd, donnees + fait, size_t(taille - fait));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return ErrnoOu(ENOSPC); // a write of nothing: no room left
        fait += n;
    }
    return 0;
}

int DonneNomTemporaire(int fd, const QByteArray& temporaire, const QByteArray& cible, TPriseNom prise,
                       bool durable, TEtapeNom* etape)
{
    const auto echec = [&](TEtapeNom e, int erreur) {
        ::unlink(temporaire.constData());
        if (etape != nullptr)
            *etape = e;
        return erreur;
    };
    errno = 0;
    if (durable && ::fsync(fd) != 0)
        return echec(TEtapeNom::Synchronisation, ErrnoOu(EIO));
    // Whoever may write in the folder may have put something else under the
    // temporary name: what takes the name must be what was written. (Not
    // removed then: it is not ours.)
    if (!DescripteurEstLeFichier(fd, temporaire)) {
        if (etape != nullptr)
            *etape = TEtapeNom::Verification;
        return ESTALE;
    }
    errno = 0;
    if (prise == TPriseNom::Remplace) {
        if (::rename(temporaire.constData(), cible.constData()) != 0)
            return echec(TEtapeNom::Nomination, ErrnoOu(EIO));
    } else {
        // A hard link fails when the name exists: a file that appeared
        // meanwhile is never replaced. File systems without hard links: a
        // rename that refuses to replace.
        int cause = ::link(temporaire.constData(), cible.constData()) == 0 ? 0 : ErrnoOu(EIO);
        if (cause == 0) {
            ::unlink(temporaire.constData());
        } else if (cause != EEXIST) {
            errno = 0;
            cause = ::renameat2(AT_FDCWD, temporaire.constData(), AT_FDCWD, cible.constData(),
                                RENAME_NOREPLACE) == 0
                        ? 0
                        : ErrnoOu(EIO);
        }
        if (cause != 0)
            return echec(TEtapeNom::Nomination, cause);
    }
    // Until the folder is on the disk a power cut may bring the old name
    // back.
    if (durable) {
        if (const int erreur = ErreurSynchroDossier(Dossier(cible)); erreur != 0) {
            if (etape != nullptr)
                *etape = TEtapeNom::SynchroDossier;
            return erreur;
        }
    }
    return 0;
}

int EcritParTemporaire(const QByteArray& chemin, const QByteArray& octets, unsigned mode, TPriseNom prise,
                       bool durable, int& erreur, TEtapeNom* etape)
{
    erreur = 0;
    if (etape != nullptr)
        *etape = TEtapeNom::Creation;
    QByteArray temporaire;
    const int fd = CreeTemporaireVerrouille(chemin, mode, temporaire, erreur);
    if (fd < 0)
        return -1;
    erreur = EcritToutDescripteur(fd, octets.constData(), octets.size());
    if (erreur != 0) {
        if (etape != nullptr)
            *etape = TEtapeNom::Ecriture;
        ::unlink(temporaire.constData());
    } else {
        erreur = DonneNomTemporaire(fd, temporaire, chemin, prise, durable, etape);
    }
    if (erreur != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

QString TexteErreurSysteme(int erreur)
{
    switch (erreur) {
    case 0:
        return QStringLiteral("Erreur inconnue");
    case ENOSPC:
        return QStringLiteral("Aucun espace disponible sur le périphérique");
    case EDQUOT:
        return QStringLiteral("Quota de disque dépassé");
    case EFBIG:
        return QStringLiteral("Fichier trop volumineux");
    case EIO:
        return QStringLiteral("Erreur d'entrée/sortie");
    case EACCES:
        return QStringLiteral("Permission non accordée");
    case EPERM:
        return QStringLiteral("Opération non permise");
    case EROFS:
        return QStringLiteral("Système de fichiers accessible en lecture seulement");
    case ENOENT:
        return QStringLiteral("Aucun fichier ou dossier de ce type");
    case ENOTDIR:
        return QStringLiteral("N'est pas un dossier");
    case EISDIR:
        return QStringLiteral("Est un dossier");
    case EEXIST:
        return QStringLiteral("Le fichier existe");
    case EXDEV:
        return QStringLiteral("Lien croisé de périphériques invalide");
    case ENAMETOOLONG:
        return QStringLiteral("Nom de fichier trop long");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("Trop de fichiers ouverts");
    case EBUSY:
        return QStringLiteral("Périphérique ou ressource occupé");
    case EINVAL:
        return QStringLiteral("Argument invalide");
    case ELOOP:
        return QStringLiteral("Trop de niveaux de liens symboliques");
    case ESTALE:
        // What DonneNomTemporaire says when its temporary file was replaced.
        return QStringLiteral("Fichier provisoire remplacé pendant l'écriture");
    default:
        return QString::fromLocal8Bit(std::strerror(erreur));
    }
}

namespace {

// The temporary files of our naming a folder held when last listed, by the
// file each belongs to; kept while the folder's modification time stays the
// same, since making or removing one changes it.
struct TemporairesDossier
{
    qint64 Date = 0;
    // A listing read in the same clock tick as the folder's last change could
    // miss an entry made later in that tick, which would not move the date.
    bool Sur = false;
    QHash<QByteArray, QList<QByteArray>> ParFichier;
};

} // namespace

void NettoieTemporairesObsoletes(const QString& fichier)
{
    if (fichier.isEmpty())
        return;
    const QByteArray chemin = QFile::encodeName(fichier);
    const QByteArray dossier = Dossier(chemin);
    const QByteArray seul = NomSeul(chemin);
    DIR* d = ::opendir(dossier.constData());
    if (d == nullptr)
        return;
    while (const dirent* e = ::readdir(d)) {
        const QByteArrayView nom(static_cast<const char*>(e->d_name));
        if (FichierDuTemporaire(nom) == seul)
            SupprimeTemporaireAbandonne((dossier == "/" ? QByteArray() : dossier) + '/' + nom.toByteArray());
    }
    ::closedir(d);
}

void NettoieTemporairesUneFois(const QString& fichier)
{
    if (fichier.isEmpty())
        return;
    static QMutex verrou;
    static QSet<QString> vus;
    static QHash<QByteArray, TemporairesDossier> dossiers;
    QMutexLocker garde(&verrou);
    const QString cle = QFileInfo(fichier).absoluteFilePath();
    if (vus.contains(cle))
        return;
    vus.insert(cle);
    // A study's files share a folder: its first look serves the others
    // while the folder stays as it was.
    const QByteArray chemin = QFile::encodeName(cle);
    const QByteArray dossier = Dossier(chemin);
    struct stat etat
    {
    };
    if (::stat(dossier.constData(), &etat) != 0 || !S_ISDIR(etat.st_mode))
        return;
    const qint64 date = qint64(etat.st_mtim.tv_sec) * 1000000000 + etat.st_mtim.tv_nsec;
    TemporairesDossier& connus = dossiers[dossier];
    if (!connus.Sur || connus.Date != date) {
        timespec maintenant{};
        ::clock_gettime(CLOCK_REALTIME, &maintenant);
        connus.ParFichier.clear();
        connus.Date = date;
        // Clock ticks of file systems are 10 ms at most.
        connus.Sur = qint64(maintenant.tv_sec) * 1000000000 + maintenant.tv_nsec - date > 50 * 1000000LL;
        DIR* d = ::opendir(dossier.constData());
        if (d == nullptr) {
            connus.Sur = false;
            return;
        }
        CountFolderListing();
        while (const dirent* e = ::readdir(d)) {
            const QByteArrayView nom(static_cast<const char*>(e->d_name));
            const QByteArrayView proprietaire = FichierDuTemporaire(nom);
            if (!proprietaire.isEmpty())
                connus.ParFichier[proprietaire.toByteArray()].append(nom.toByteArray());
        }
        ::closedir(d);
    }
    const QList<QByteArray> temporaires = connus.ParFichier.take(NomSeul(chemin));
    for (const QByteArray& nom : temporaires)
        SupprimeTemporaireAbandonne((dossier == "/" ? QByteArray() : dossier) + '/' + nom);
}

TSauvegardeAtomique::TSauvegardeAtomique(const QString& cible) : FCible(cible) {}

TSauvegardeAtomique::~TSauvegardeAtomique()
{
    Abandonne();
}

void TSauvegardeAtomique::SetSauvegarde(const QString& nomSauvegarde)
{
    FSauvegarde = nomSauvegarde;
}

bool TSauvegardeAtomique::Echec(int erreur, const QString& etape)
{
    if (FErreur == 0) {
        FErreur = erreur != 0 ? erreur : EIO;
        FEtape = etape;
    }
    return false;
}

void TSauvegardeAtomique::Abandonne()
{
    if (FFd < 0)
        return;
    ::unlink(QFile::encodeName(FTemporaire).constData());
    ::close(FFd);
    FFd = -1;
    FTemporaire.clear();
}

bool TSauvegardeAtomique::open()
{
    Abandonne();
    FErreur = 0;
    FEtape.clear();
    FRaison.clear();
    if (FCible.isEmpty())
        return Echec(ENOENT, QStringLiteral("création"));
    const QFileInfo donne(FCible);
    FDossierDonne = donne.absolutePath();
    QByteArray cible;
    if (FCompagnon) {
        // The name itself is replaced: whatever a link there leads to is
        // never touched, and the link is refused rather than replaced.
        cible = QFile::encodeName(donne.absoluteFilePath());
        FParLien = false;
        const TEtatCompagnon etat = ExamineCompagnon(QFile::decodeName(cible));
        if (etat.Nature == TNatureCompagnon::Inaccessible)
            return Echec(etat.Erreur, QStringLiteral("création"));
        if (etat.Refuse()) {
            FRaison = etat.Raison();
            if (etat.Nature == TNatureCompagnon::Lien || etat.Nature == TNatureCompagnon::LiensPhysiques)
                FRaison += QStringLiteral(" (ce vers quoi il mène n'est pas touché)");
            return Echec(EPERM, QStringLiteral("création"));
        }
    } else if (const int erreur =
                   SuitChaineLiens(QFile::encodeName(donne.absoluteFilePath()), cible, FParLien);
               erreur != 0) {
        // The file at the end of a chain of symbolic links is the one
        // replaced; every link of the chain stays a link.
        return Echec(erreur, QStringLiteral("création"));
    }
    FCible = QFile::decodeName(cible);
    NettoieTemporairesObsoletes(QFile::decodeName(cible));
    struct stat existant
    {
    };
    const bool existe = ::stat(cible.constData(), &existant) == 0;
    if (existe && S_ISDIR(existant.st_mode))
        return Echec(EISDIR, QStringLiteral("création"));
    // The rename needs only the folder's rights; a file its owner may not
    // write would be replaced all the same. It is refused as writing it in
    // place would be: a read-only mark protects a study's file from every
    // user, as the system's read-only attribute did.
    if (existe && ::access(cible.constData(), W_OK) != 0)
        return Echec(errno == EROFS ? EROFS : EACCES, QStringLiteral("création"));
    if (existe && (existant.st_mode & 0222) == 0)
        return Echec(EACCES, QStringLiteral("création"));
    int erreur = 0;
    QByteArray nom;
    // A replaced file keeps its permissions; a new one gets the usual ones.
    FFd = CreeTemporaireVerrouille(cible, existe ? (existant.st_mode & 07777) : 0666, nom, erreur);
    if (FFd < 0)
        return Echec(erreur, QStringLiteral("création"));
    if (existe)
        ::fchmod(FFd, existant.st_mode & 07777);
    FTemporaire = QFile::decodeName(nom);
    return true;
}

bool TSauvegardeAtomique::write(const char* donnees, qint64 taille)
{
    if (FFd < 0)
        return Echec(EBADF, QStringLiteral("écriture"));
    if (FErreur != 0)
        return false;
    if (taille > 0)
        if (const int erreur = EcritToutDescripteur(FFd, donnees, taille); erreur != 0)
            return Echec(erreur, QStringLiteral("écriture"));
    return true;
}

bool TSauvegardeAtomique::commit()
{
    if (FFd < 0)
        return Echec(EBADF, QStringLiteral("écriture"));
    if (FErreur != 0) {
        Abandonne();
        return false;
    }
    const QByteArray temporaire = QFile::encodeName(FTemporaire);
    const QByteArray cible = QFile::encodeName(QFileInfo(FCible).absoluteFilePath());
    errno = 0;
    // On the disk before the backup takes the old file's place in the
    // story: a save that cannot be made durable leaves even the backup.
    if (::fsync(FFd) != 0) {
        Echec(ErrnoOu(EIO), QStringLiteral("synchronisation"));
        Abandonne();
        return false;
    }
    if (!FSauvegarde.isEmpty() && ::access(cible.constData(), F_OK) == 0) {
        int erreur = 0;
        QFileInfo nomSauvegarde(FSauvegarde);
        // A backup named beside the link the caller knows goes beside the
        // file it keeps, on that file's own file system.
        if (FParLien && nomSauvegarde.absolutePath() == FDossierDonne)
            nomSauvegarde.setFile(QDir(QFile::decodeName(Dossier(cible))), nomSauvegarde.fileName());
        const QByteArray sauvegarde = QFile::encodeName(nomSauvegarde.absoluteFilePath());
        if (sauvegarde != cible && !GardeSauvegarde(cible, sauvegarde, erreur)) {
            Echec(erreur, QStringLiteral("copie de sauvegarde"));
            Abandonne();
            return false;
        }
    }
    TEtapeNom etape = TEtapeNom::Nomination;
    // Synced already: the naming checks the file and syncs the folder.
    const int erreur =
        DonneNomTemporaire(FFd, temporaire, cible,
                           FSansRemplacer ? TPriseNom::SansRemplacer : TPriseNom::Remplace, false, &etape);
    // The lock goes with the descriptor, once the name is no longer ours.
    ::close(FFd);
    FFd = -1;
    FTemporaire.clear();
    if (erreur != 0)
        return Echec(erreur, etape == TEtapeNom::Verification
                                 ? QStringLiteral("vérification du fichier provisoire")
                                 : QStringLiteral("remplacement"));
    // Until the folder is on the disk a power cut may bring the old file
    // back: a save the disk refuses to make durable is not reported done.
    if (const int synchro = ErreurSynchroDossier(Dossier(cible)); synchro != 0)
        return Echec(synchro, QStringLiteral("synchronisation du dossier"));
    return true;
}

void TSauvegardeAtomique::cancelWriting()
{
    Abandonne();
}

QString TSauvegardeAtomique::errorString() const
{
    if (FErreur == 0)
        return QString();
    if (!FRaison.isEmpty())
        return QStringLiteral("Impossible d'enregistrer le fichier %1 : %2").arg(FCible, FRaison);
    return QStringLiteral("Impossible d'enregistrer le fichier %1 (%2 : %3)")
        .arg(FCible, FEtape, TexteErreurSysteme(FErreur));
}

bool SauveFichierAtomique(const QString& cible, const QByteArray& octets, QString* raison,
                          const QString& nomSauvegarde)
{
    TSauvegardeAtomique f(cible);
    f.SetSauvegarde(nomSauvegarde);
    if (f.open() && f.write(octets) && f.commit())
        return true;
    if (raison != nullptr)
        *raison = f.errorString();
    return false;
}
