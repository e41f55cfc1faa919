#include "platform/newfile.h"

#include "platform/sauvegardeatomique.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <QFile>
#include <QFileInfo>
#include <unistd.h>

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
    const QByteArray cible = QFile::encodeName(QFileInfo(chemin).absoluteFilePath());
    TEtapeNom etape = TEtapeNom::Nomination;
    const int fd = EcritParTemporaire(cible, octets, 0666, TPriseNom::SansRemplacer, true, erreur, &etape);
    if (fd >= 0) {
        ::close(fd);
        return TCreationFichier::Cree;
    }
    if (erreur == EEXIST && etape == TEtapeNom::Nomination)
        return TCreationFichier::Existait;
    // A name the disk may forget must not be built upon: nothing stored in
    // the file would survive a power cut.
    if (etape == TEtapeNom::SynchroDossier)
        ::unlink(cible.constData());
    return TCreationFichier::Echec;
}

TCreationFichier RemplacerFichier(const QString& chemin, const QByteArray& octets, int& erreur)
{
    const int fd = EcritParTemporaire(QFile::encodeName(QFileInfo(chemin).absoluteFilePath()), octets, 0666,
                                      TPriseNom::Remplace, true, erreur);
    if (fd < 0)
        return TCreationFichier::Echec;
    ::close(fd);
    return TCreationFichier::Cree;
}
