#include "platform/tfilestream.h"
#include "platform/exception.h"

#include <QSaveFile>
#include <unistd.h>

TFileStream::TFileStream(const QString& fileName, Mode mode) : FFileName(fileName), FFile(fileName)
{
    bool ok = false;
    switch (mode) {
    case fmCreate:
        ok = FFile.open(QIODevice::ReadWrite | QIODevice::Truncate);
        break;
    case fmOpenRead:
        ok = FFile.open(QIODevice::ReadOnly);
        break;
    case fmOpenWrite:
        ok = FFile.exists() && FFile.open(QIODevice::WriteOnly);
        break;
    case fmOpenReadWrite:
        ok = FFile.exists() && FFile.open(QIODevice::ReadWrite);
        break;
    }
    if (!ok) {
        if (mode == fmCreate)
            throw EFCreateError(QStringLiteral("Impossible de créer le fichier %1").arg(fileName));
        throw EFOpenError(QStringLiteral("Impossible d'ouvrir le fichier %1").arg(fileName));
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
    const qint64 n = FFile.write(static_cast<const char*>(buffer), count);
    if (n <= 0)
        return 0;
    FPosition += n;
    return n;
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
    return FFile.size();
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

void TFileStream::SaveBytesToFile(const QString& fileName, const QByteArray& bytes)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw EFCreateError(QStringLiteral("Impossible de créer le fichier %1").arg(fileName));
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw EWriteError(SWriteError);
}
