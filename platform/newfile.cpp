#include "platform/newfile.h"

#include "platform/sauvegardeatomique.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <QFile>
#include <QFileInfo>
#include <unistd.h>

namespace {

bool EcritTout(int fd, const QByteArray& octets)
{
    qint64 fait = 0;
    while (fait < octets.size()) {
        const ssize_t n = ::write(fd, octets.constData() + fait, size_t(octets.size() - fait));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        fait += n;
    }
    return true;
}

// A temporary file beside `chemin` holding `octets`, on the disk; its name,
// or empty with `erreur` set. `fd` stays open, holding the lock that keeps
// the clean-up of stale temporary files away, until the caller is done.
QByteArray Temporaire(const QString& chemin, const QByteArray& octets, int& erreur, int& fd)
{
    QByteArray nom;
    fd = CreeTemporaireVerrouille(QFile::encodeName(QFileInfo(chemin).absoluteFilePath()), 0666, nom, erreur);
    if (fd < 0)
        return {};
    errno = 0;
    const bool ok = EcritTout(fd, octets) && ::fsync(fd) == 0;
    const int cause = errno;
    if (!ok) {
        ::unlink(nom.constData());
        ::close(fd);
        fd = -1;
        erreur = cause == 0 ? EIO : cause;
        return {};
    }
    return nom;
}

} // namespace

bool SynchroniseDossier(const QString& dossier, int* erreur)
{
    const int cause = ErreurSynchroDossier(QFile::encodeName(dossier));
    if (erreur != nullptr)
        *erreur = cause;
    return cause == 0;
}

int ErreurSynchroDossier(const QByteArray& dossier)
{
    const int fd = ::open(dossier.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return 0; // a folder we may not open cannot be synced by anyone: nothing to report
    errno = 0;
    int cause = ::fsync(fd) == 0 ? 0 : (errno != 0 ? errno : EIO);
    // Some file systems cannot sync a folder at all; their names are as
    // durable as they will ever be.
    if (cause == EINVAL || cause == ENOTSUP || cause == EOPNOTSUPP)
        cause = 0;
    ::close(fd);
    return cause;
}

TCreationFichier CreerFichierNeuf(const QString& chemin, const QByteArray& octets, int& erreur)
{
    erreur = 0;
    const QByteArray cible = QFile::encodeName(chemin);
    int fd = -1;
    const QByteArray temporaire = Temporaire(chemin, octets, erreur, fd);
    if (temporaire.isEmpty())
        return TCreationFichier::Echec;
    // A hard link fails when the name exists: a file that appeared meanwhile
    // is never replaced.
    int resultat = ::link(temporaire.constData(), cible.constData());
    int cause = resultat == 0 ? 0 : errno;
    if (resultat != 0 && cause != EEXIST) {
        // File systems without hard links: a rename that refuses to replace.
        resultat =
            ::renameat2(AT_FDCWD, temporaire.constData(), AT_FDCWD, cible.constData(), RENAME_NOREPLACE);
        cause = resultat == 0 ? 0 : errno;
    }
    ::unlink(temporaire.constData());
    ::close(fd);
    if (cause == EEXIST)
        return TCreationFichier::Existait;
    if (resultat != 0) {
        erreur = cause;
        return TCreationFichier::Echec;
    }
    // A name the disk may forget must not be built upon: nothing stored in
    // the file would survive a power cut.
    if (!SynchroniseDossier(QFileInfo(chemin).absolutePath(), &erreur)) {
        ::unlink(cible.constData());
        return TCreationFichier::Echec;
    }
    return TCreationFichier::Cree;
}

TCreationFichier RemplacerFichier(const QString& chemin, const QByteArray& octets, int& erreur)
{
    erreur = 0;
    int fd = -1;
    const QByteArray temporaire = Temporaire(chemin, octets, erreur, fd);
    if (temporaire.isEmpty())
        return TCreationFichier::Echec;
    if (::rename(temporaire.constData(), QFile::encodeName(chemin).constData()) != 0) {
        erreur = errno;
        ::unlink(temporaire.constData());
        ::close(fd);
        return TCreationFichier::Echec;
    }
    ::close(fd);
    // The new bytes are under the name, but a power cut could still bring
    // the old file back: the caller must not take the file as made.
    if (!SynchroniseDossier(QFileInfo(chemin).absolutePath(), &erreur))
        return TCreationFichier::Echec;
    return TCreationFichier::Cree;
}
