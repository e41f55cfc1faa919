/*
 * Saves and reloads the answer zones of a page as nested sub-blocks: the list's block holds a
 * count, then one block per zone. Loading copies each block into memory first, so a zone with
 * fewer fields than expected ends early without eating into the next one. Zones are then appended
 * to the list, which owns them.
 */
#include "paper/layout/tlistrepdecodescan.h"

#include "base/streamframing.h"
#include "base/streamio.h"
#include "platform/exception.h"
#include "platform/tmemorystream.h"

namespace {

qint64 RepDecodeReste(const TStream& block)
{
    return block.Size() - block.Position();
}

} // namespace

void TUneRepDecodeScan::SaveToStream(TStream& Flx) const
{
    // The text makes the length variable, so the fields are gathered here before WriteSubBlock
    // sends them out.
    TMemoryStream block;
    StreamWriteInt32(block, AbsIndex);
    StreamWriteInt32(block, LeRect.Left);
    StreamWriteInt32(block, LeRect.Top);
    StreamWriteInt32(block, LeRect.Right);
    StreamWriteInt32(block, LeRect.Bottom);
    StreamWriteAnsiStr(block, LaRep);
    StreamWriteBool(block, Repondu);
    WriteSubBlock(Flx, block);
}

void TUneRepDecodeScan::LoadFromStream(TStream& Flx)
{
    TMemoryStream block;
    ReadSubBlock(Flx, block);
    block.SetPosition(0);
    // The order is Left, Top, Right, Bottom, unlike TUnTRect. The first missing field ends the
    // load, and the later ones keep their values.
    for (qint32* champ : {&AbsIndex, &LeRect.Left, &LeRect.Top, &LeRect.Right, &LeRect.Bottom}) {
        if (RepDecodeReste(block) < 4)
            return;
        *champ = StreamReadInt32(block);
    }
    if (RepDecodeReste(block) < 4)
        return;
    // The text's length is checked against the block by the reader.
    StreamReadAnsiStr(block, LaRep);
    if (RepDecodeReste(block) >= 1)
        Repondu = StreamReadBool(block);
}

int TListRepDecodeScan::Add(const QString& UneRep, const TRect& UnRect)
{
    return FItems.Add(std::make_unique<TUneRepDecodeScan>(UneRep, UnRect));
}

int TListRepDecodeScan::Add(std::unique_ptr<TUneRepDecodeScan> zone)
{
    return FItems.Add(std::move(zone));
}

void TListRepDecodeScan::SaveToStream(TStream& Flx) const
{
    TMemoryStream block;
    StreamWriteInt32(block, Count());
    for (int i = 0; i < Count(); ++i)
        GetItem(i)->SaveToStream(block);
    WriteSubBlock(Flx, block);
}

void TListRepDecodeScan::LoadFromStream(TStream& Flx)
{
    TMemoryStream block;
    ReadSubBlock(Flx, block);
    block.SetPosition(0);
    if (RepDecodeReste(block) < 4)
        return;
    const qint32 count = StreamReadInt32(block);
    // Each zone needs at least its four-byte length, so 8 remaining bytes allow no more than 2
    // zones.
    if (count > RepDecodeReste(block) / 4)
        throw EReadError(SReadError);
    for (qint32 i = 0; i < count; ++i) {
        auto zone = std::make_unique<TUneRepDecodeScan>();
        zone->LoadFromStream(block);
        Add(std::move(zone));
    }
}
