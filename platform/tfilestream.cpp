#include "platform/tfilestream.h"
#include "platform/entreessorties.h"
#include "platform/exception.h"
#include "platform/fichiercompagnon.h"
#include "platform/sauvegardeatomique.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

TFileStream::TFileStream(const QString& fileName, Mode mode) : FFileName(fileName)
{
    // Temporary files of ours left beside the file by a killed save go at
    // its first open of the session.
    NettoieTemporairesUneFois(fileName);
    // Writable files go without Qt's buffers: a write reaches the descriptor
    // in the call that reports it (see Write), and reads never serve bytes
    // read ahead before a write changed them.
    const QIODevice::OpenMode direct = QIODevice::Unbuffered;
    int drapeaux = 0;
    QIODevice::OpenMode ouverture;
    switch (mode) {
    case fmCreate:
        drapeaux = O_RDWR | O_CREAT | O_TRUNC;
        ouverture = QIODevice::ReadWrite | direct;
        break;
    case fmOpenRead:
        drapeaux = O_RDONLY;
        ouverture = QIODevice::ReadOnly;
        break;
    case fmOpenWrite:
        drapeaux = O_WRONLY;
        ouverture = QIODevice::WriteOnly | direct;
        break;
    case fmOpenReadWrite:
        drapeaux = O_RDWR;
        ouverture = QIODevice::ReadWrite | direct;
        break;
    }
    const auto refus = [&](const QString& pourquoi) {
        const QString nom = fileName + (pourquoi.isEmpty() ? QString() : QStringLiteral(" : ") + pourquoi);
        if (mode == fmCreate)
            throw EFCreateError(QStringLiteral("Impossible de créer le fichier %1").arg(nom));
        throw EFOpenError(QStringLiteral("Impossible d'ouvrir le fichier %1").arg(nom));
    };
    // The opening waits on nothing, and only a regular file is kept: a
    // name that is a pipe would otherwise hold the program for good, for a
    // writer or a reader that never comes.
    TEtatCompagnon etat;
    const int fd = OuvreFichierOrdinaire(fileName, drapeaux, TLien::Suivi, &etat);
    if (fd < 0) {
        if (fileName.isEmpty())
            refus(QString());
        refus(etat.Nature == TNatureCompagnon::Absent
                  ? TexteErreurSysteme(etat.Erreur != 0 ? etat.Erreur : ENOENT)
                  : etat.Raison());
    }
    if (!FFile.open(fd, ouverture, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        refus(QString());
    }
}

TFileStream::~TFileStream() = default;

qint64 TFileStream::Read(void* buffer, qint64 count)
{
    if (count <= 0)
        return 0;
    const qint64 n = FFile.read(static_cast<char*>(buffer), count);
    if (n <= 0)
        return 0;
    FPosition += n;
    return n;
}

qint64 TFileStream::Write(const void* buffer, qint64 count)
{
    if (count <= 0)
        return 0;
    // Straight to the descriptor at the stream's position, never through
    // Qt's write buffer: the count returned is what the file holds, so a
    // caller that undoes a short write undoes all of it, and nothing queued
    // reaches the file later behind its back.
    if (!FFile.flush())
        return 0;
    const qint64 written = EntreesSorties::EcritA(FFile.handle(), buffer, count, FPosition);
    FPosition += written;
    // A writable file is opened unbuffered, so the device holds no bytes read
    // ahead that this write could have made stale; only its position follows.
    FFile.seek(FPosition);
    return written;
}

qint64 TFileStream::Seek(qint64 offset, TSeekOrigin origin)
{
    qint64 target = offset;
    if (origin == TSeekOrigin::soCurrent)
        target = FPosition + offset;
    else if (origin == TSeekOrigin::soEnd)
        target = FFile.size() + offset;
    if (target < 0)
        target = 0;
    // QFile refuses to seek past the end of a read-only file; the position is
    // still kept so that later reads simply find nothing there.
    FFile.seek(target);
    FPosition = target;
    return FPosition;
}

qint64 TFileStream::Size() const
{
    const qint64 taille = EntreesSorties::TailleOuverte(FFile.handle());
    return taille >= 0 ? taille : FFile.size();
}

void TFileStream::SetSize(qint64 newSize)
{
    if (!FFile.resize(newSize < 0 ? 0 : newSize))
        throw EWriteError(SWriteError);
    if (FPosition > FFile.size())
        Seek(FFile.size(), TSeekOrigin::soBeginning);
    else
        FFile.seek(FPosition);
}

void TFileStream::FlushToDisk()
{
    if (!FFile.flush() || ::fsync(FFile.handle()) != 0)
        throw EWriteError(SWriteError);
}

int TFileStream::Handle() const
{
    return FFile.handle();
}

void TFileStream::SaveBytesToFile(const QString& fileName, const QByteArray& bytes, TNomEcrit nom)
{
    TSauvegardeAtomique file(fileName);
    file.SetCompagnon(nom == NomTelQuel);
    // errno is left at the failure's number for callers that report it.
    if (!file.open()) {
        const QString message = file.errorString();
        errno = file.error();
        throw EFCreateError(message);
    }
    if (!file.write(bytes) || !file.commit()) {
        const QString message = file.errorString();
        errno = file.error();
        throw EWriteError(message);
    }
}
