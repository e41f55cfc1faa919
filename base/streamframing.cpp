/*
 * Reads and writes the sized blocks that stored objects are made of. A reader compares the stored
 * size with the bytes left before it sizes the memory block, and rewinds a filled block for the
 * caller. Bytes that were not understood can wait in a tail stream as tagged entries and be copied
 * out later; saving leaves the tail at its end, so it must be rewound before entries are taken
 * from it.
 */
#include "base/streamframing.h"

#include "base/streamio.h"
#include "platform/exception.h"
#include "platform/tmemorystream.h"

bool ReadObjectFrame(TStream& flx, qint32& version, TMemoryStream& block)
{
    block.Clear();
    if (flx.Position() >= flx.Size())
        return false;
    version = StreamReadInt32(flx);
    if (flx.Position() >= flx.Size())
        return false;
    const qint32 size = StreamReadInt32(flx);
    if (size <= 0 || flx.Position() >= flx.Size())
        return false;
    // Checked before the block is sized: a damaged size of 2000000000 with 100 bytes left raises
    // an error instead of allocating that much.
    if (size > flx.Remaining())
        throw EReadError(SReadError);
    block.SetSize(size);
    flx.ReadBuffer(const_cast<char*>(block.Memory()), size);
    block.SetPosition(0);
    return true;
}

void WriteObjectFrame(TStream& flx, qint32 version, const TMemoryStream& block)
{
    StreamWriteInt32(flx, version);
    StreamWriteInt32(flx, static_cast<qint32>(block.Size()));
    block.SaveToStream(flx);
}

void ReadSubBlock(TStream& flx, TMemoryStream& block)
{
    block.Clear();
    const qint32 size = StreamReadInt32(flx);
    if (size <= 0)
        return;
    if (size > flx.Remaining())
        throw EReadError(SReadError);
    block.SetSize(size);
    flx.ReadBuffer(const_cast<char*>(block.Memory()), size);
    block.SetPosition(0);
}

void ReadSubBlockMaybeCut(TStream& flx, TMemoryStream& block)
{
    block.Clear();
    const qint64 sizePosition = flx.Position();
    const qint32 size = StreamReadInt32(flx);
    // A positive size with nothing behind it ends here, the size consumed. Otherwise the position
    // goes back so that ReadSubBlock reads the same size itself.
    if (size > 0 && flx.AtEnd())
        return;
    flx.SetPosition(sizePosition);
    ReadSubBlock(flx, block);
}

void WriteSubBlock(TStream& flx, const TMemoryStream& block)
{
    StreamWriteInt32(flx, static_cast<qint32>(block.Size()));
    block.SaveToStream(flx);
}

void AppendRest(TStream& source, TStream& dest)
{
    const qint64 left = source.Remaining();
    if (left <= 0)
        return;
    dest.Seek(0, TSeekOrigin::soEnd);
    dest.CopyFrom(source, left);
}

void SaveFluxFrom(TStream& source, TMemoryStream& tail, const QString& tag)
{
    if (tag.isEmpty())
        throw Exception(QStringLiteral("SaveFluxFrom : Chaine non initialisée"));
    const qint64 left = source.Remaining();
    if (left <= 0)
        return;
    // Entries are appended one after another: the tag "AB" with 10 bytes left adds 1 + 2 + 4 + 10
    // = 17 bytes.
    tail.Seek(0, TSeekOrigin::soEnd);
    StreamWriteShortStr(tail, tag);
    StreamWriteInt32(tail, static_cast<qint32>(left));
    tail.CopyFrom(source, left);
}

void SaveFluxTo(TMemoryStream& tail, TStream& dest, const QString& tag)
{
    if (tag.isEmpty())
        throw Exception(QStringLiteral("SaveFluxTo : Chaine non initialisée"));
    if (tail.Position() >= tail.Size())
        return;
    const qint64 start = tail.Position();
    QString found;
    StreamReadShortStr(tail, found);
    if (found.compare(tag, Qt::CaseInsensitive) != 0) {
        // An entry with another tag stays unread, so a later call with the matching tag can still
        // take it.
        tail.SetPosition(start);
        return;
    }
    const qint32 n = StreamReadInt32(tail);
    if (n > 0) {
        dest.Seek(0, TSeekOrigin::soEnd);
        dest.CopyFrom(tail, qMin<qint64>(n, tail.Remaining()));
    }
}
