/*
 * Keeps the whole stream in one byte array, and reads, writes and seeks share the position
 * inherited from TStream. A write that passes the end goes through SetSize, which zero-fills new
 * bytes before the data is copied in. The file transfers hand the bytes to TFileStream.
 */
#include "platform/tmemorystream.h"
#include "platform/exception.h"
#include "platform/tfilestream.h"

#include <cstring>

qint64 TMemoryStream::Read(void* buffer, qint64 count)
{
    if (count <= 0 || FPosition >= FData.size())
        return 0;
    // Cut to what is left: with 10 bytes and position 8, asking for 5 returns 2.
    const qint64 n = qMin<qint64>(count, FData.size() - FPosition);
    std::memcpy(buffer, FData.constData() + FPosition, static_cast<size_t>(n));
    FPosition += n;
    return n;
}

qint64 TMemoryStream::Write(const void* buffer, qint64 count)
{
    if (count <= 0)
        return 0;
    const qint64 end = FPosition + count;
    // After a seek past the end, this growth also zero-fills the gap before the written bytes.
    if (end > FData.size())
        SetSize(end);
    std::memcpy(FData.data() + FPosition, buffer, static_cast<size_t>(count));
    FPosition = end;
    return count;
}

qint64 TMemoryStream::Seek(qint64 offset, TSeekOrigin origin)
{
    switch (origin) {
    case TSeekOrigin::soBeginning:
        FPosition = offset;
        break;
    case TSeekOrigin::soCurrent:
        FPosition += offset;
        break;
    case TSeekOrigin::soEnd:
        FPosition = FData.size() + offset;
        break;
    }
    // Only the lower bound is clamped; a position past the end is kept, and Read then returns 0.
    if (FPosition < 0)
        FPosition = 0;
    return FPosition;
}

void TMemoryStream::SetSize(qint64 newSize)
{
    if (newSize < 0)
        newSize = 0;
    const qint64 old = FData.size();
    FData.resize(newSize);
    // QByteArray::resize leaves added bytes uninitialized, hence the explicit zeros.
    if (newSize > old)
        std::memset(FData.data() + old, 0, static_cast<size_t>(newSize - old));
    if (FPosition > newSize)
        FPosition = newSize;
}

void TMemoryStream::Clear()
{
    FData.clear();
    FPosition = 0;
}

void TMemoryStream::LoadFromStream(TStream& source)
{
    source.SetPosition(0);
    const qint64 n = source.Size();
    SetSize(n);
    FPosition = 0;
    if (n > 0)
        source.ReadBuffer(FData.data(), n);
}

void TMemoryStream::SaveToStream(TStream& dest) const
{
    if (!FData.isEmpty())
        dest.WriteBuffer(FData.constData(), FData.size());
}

void TMemoryStream::LoadFromFile(const QString& fileName)
{
    TFileStream file(fileName, TFileStream::fmOpenRead);
    LoadFromStream(file);
}

void TMemoryStream::SaveToFile(const QString& fileName) const
{
    TFileStream::SaveBytesToFile(fileName, FData);
}
