#include "platform/entreessorties.h"

#include "platform/attenteverrou.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace EntreesSorties {

qint64 LitA(int fd, void* p, qint64 taille, qint64 position)
{
    char* octets = static_cast<char*>(p);
    qint64 lus = 0;
    while (lus < taille) {
        const ssize_t n = ::pread(fd, octets + lus, size_t(taille - lus), off_t(position + lus));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        lus += n;
    }
    return lus;
}

qint64 EcritA(int fd, const void* p, qint64 taille, qint64 position, int* erreur)
{
    const char* octets = static_cast<const char*>(p);
    qint64 fait = 0;
    while (fait < taille) {
        errno = 0;
        const ssize_t n = ::pwrite(fd, octets + fait, size_t(taille - fait), off_t(position + fait));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // Full disk, file-size limit, I/O error: the caller learns how
            // much got there and why the rest did not.
            if (erreur != nullptr)
                *erreur = errno != 0 ? errno : ENOSPC;
            break;
        }
        fait += n;
    }
    return fait;
}

bool SynchroniseDonnees(int fd, int* erreur)
{
    errno = 0;
    if (::fdatasync(fd) == 0)
        return true;
    if (erreur != nullptr)
        *erreur = errno != 0 ? errno : EIO;
    return false;
}

qint64 TailleOuverte(int fd, int* erreur)
{
    struct statx info
    {
    };
    if (::statx(fd, "", AT_EMPTY_PATH, STATX_SIZE, &info) == 0 && (info.stx_mask & STATX_SIZE))
        return qint64(info.stx_size);
    // A file system that cannot give the size alone answers a full stat.
    struct stat complet
    {
    };
    if (::fstat(fd, &complet) == 0)
        return qint64(complet.st_size);
    if (erreur != nullptr)
        *erreur = errno;
    return -1;
}

bool SansVerrous(int erreur)
{
    return erreur == EINVAL || erreur == ENOLCK || erreur == ENOSYS || erreur == EOPNOTSUPP ||
           erreur == ENOTSUP;
}

namespace {

struct flock Plage(short genre, qint64 debut, qint64 taille)
{
    struct flock verrou
    {
    };
    verrou.l_type = genre;
    verrou.l_whence = SEEK_SET;
    verrou.l_start = off_t(debut);
    verrou.l_len = off_t(taille);
    verrou.l_pid = 0;
    return verrou;
}

// One try, never waiting: 0 when set, else the system's reason (EAGAIN or
// EACCES when another opening holds a conflicting lock).
int Pose(int fd, short genre, qint64 debut, qint64 taille)
{
    struct flock verrou = Plage(genre, debut, taille);
    for (;;) {
        if (::fcntl(fd, F_OFD_SETLK, &verrou) == 0)
            return 0;
        if (errno != EINTR)
            return errno;
    }
}

// The lock that conflicts with `genre` over the range, when one does.
bool Cherche(int fd, short genre, qint64 debut, qint64 taille, TConflitVerrou& conflit)
{
    struct flock verrou = Plage(genre, debut, taille);
    if (::fcntl(fd, F_OFD_GETLK, &verrou) != 0 || verrou.l_type == F_UNLCK)
        return false;
    conflit.exclusif = verrou.l_type == F_WRLCK;
    conflit.debut = qint64(verrou.l_start);
    conflit.taille = qint64(verrou.l_len);
    return true;
}

} // namespace

VerrouPlage::VerrouPlage(int fd, bool exclusif, qint64 debut, qint64 taille, const TRaison& raison,
                         int attenteMs)
{
    if (fd < 0 || debut < 0 || taille < 0)
        return;
    const short genre = exclusif ? F_WRLCK : F_RDLCK;
    // Nobody in the way, the usual case (every read of a respondent comes
    // here): one call, and none of the wait's clock and witness.
    const int premier = Pose(fd, genre, debut, taille);
    if (premier == 0) {
        FEtat = TEtatVerrou::Tenu;
        FFd = fd;
        FDebut = debut;
        FTaille = taille;
        return;
    }
    // Any refusal but another opening's lock means this file system keeps
    // none: nothing to hold, the caller goes on.
    if (premier != EAGAIN && premier != EACCES)
        return;
    Cherche(fd, genre, debut, taille, FConflit);
    // Another opening's conflicting lock is waited for, within the bound.
    bool sans = false;
    const auto essai = [&] {
        const int erreur = Pose(fd, genre, debut, taille);
        if (erreur == 0)
            return true;
        if (erreur == EAGAIN || erreur == EACCES) {
            Cherche(fd, genre, debut, taille, FConflit);
            return false;
        }
        sans = true;
        return true;
    };
    const auto texte = [&] { return raison ? raison(FConflit) : TexteConflit(FConflit); };
    const bool pris =
        AttenteVerrou::Attend(essai, attenteMs < 0 ? AttenteVerrou::Limite() : attenteMs, 2, texte);
    if (!pris) {
        FEtat = TEtatVerrou::Occupe;
        return;
    }
    if (sans)
        return;
    FEtat = TEtatVerrou::Tenu;
    FFd = fd;
    FDebut = debut;
    FTaille = taille;
}

VerrouPlage::~VerrouPlage()
{
    Libere();
}

void VerrouPlage::Libere()
{
    if (FFd < 0)
        return;
    const struct flock verrou = Plage(F_UNLCK, FDebut, FTaille);
    while (::fcntl(FFd, F_OFD_SETLK, &verrou) != 0 && errno == EINTR) {
    }
    FFd = -1;
}

QString TexteConflit(const TConflitVerrou& conflit)
{
    return conflit.exclusif ? QStringLiteral("le fichier est en cours d'écriture sur un autre poste")
                            : QStringLiteral("le fichier est lu sur un autre poste");
}

} // namespace EntreesSorties
