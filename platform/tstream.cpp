/*
 * Builds all-or-nothing transfers and chunked copying on the Read and Write that descendants
 * supply.
 */
#include "platform/tstream.h"
#include "platform/exception.h"

#include <vector>

qint64 TStream::Remaining() const
{
    const qint64 left = Size() - FPosition;
    // A seek may leave the position past the end, making the difference negative.
    return left > 0 ? left : 0;
}

void TStream::ReadBuffer(void* buffer, qint64 count)
{
    if (count != 0 && Read(buffer, count) != count)
        throw EReadError(SReadError);
}

void TStream::WriteBuffer(const void* buffer, qint64 count)
{
    if (count != 0 && Write(buffer, count) != count)
        throw EWriteError(SWriteError);
}

qint64 TStream::CopyFrom(TStream& source, qint64 count)
{
    if (count == 0) {
        source.SetPosition(0);
        count = source.Size();
    }
    const qint64 total = count;
    // At most 64 KiB is held at once: 150000 bytes go as 65536, 65536 and 18928.
    std::vector<char> chunk(static_cast<size_t>(qMin<qint64>(count, 64 * 1024)));
    while (count > 0) {
        const qint64 n = qMin<qint64>(count, static_cast<qint64>(chunk.size()));
        source.ReadBuffer(chunk.data(), n);
        WriteBuffer(chunk.data(), n);
        count -= n;
    }
    return total;
}
