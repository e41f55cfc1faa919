#include "platform/entreessorties.h"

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

namespace {

bool Pose(int fd, short genre, qint64 debut, qint64 taille, bool attend)
{
    struct flock verrou
    {
    };
    verrou.l_type = genre;
    verrou.l_whence = SEEK_SET;
    verrou.l_start = off_t(debut);
    verrou.l_len = off_t(taille);
    verrou.l_pid = 0;
    for (;;) {
        if (::fcntl(fd, attend ? F_OFD_SETLKW : F_OFD_SETLK, &verrou) == 0)
            return true;
        if (errno != EINTR)
            return false;
    }
}

} // namespace

VerrouPlage::VerrouPlage(int fd, bool exclusif, qint64 debut, qint64 taille)
{
    if (fd < 0 || debut < 0 || taille < 0)
        return;
    if (Pose(fd, exclusif ? F_WRLCK : F_RDLCK, debut, taille, true)) {
        FFd = fd;
        FDebut = debut;
        FTaille = taille;
    }
}

VerrouPlage::~VerrouPlage()
{
    if (FFd >= 0)
        Pose(FFd, F_UNLCK, FDebut, FTaille, false);
}

} // namespace EntreesSorties
