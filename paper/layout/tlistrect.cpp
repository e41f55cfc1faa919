/*
 * Keeps a list of rectangles and stores it as nested records, each led by its length. The list
 * builds its count and items in a memory block so that the whole goes out as one sub-block, and
 * loading takes that sub-block out of the stream before parsing it. Whatever a record holds, the
 * parsing therefore stays inside its own block.
 */
#include "paper/layout/tlistrect.h"

#include "base/streamframing.h"
#include "base/streamio.h"
#include "platform/exception.h"
#include "platform/tmemorystream.h"

namespace {

constexpr qint32 kTUnTRectLongueur = 16;

// Reads one Int32 when the block still holds one.
void ListRectLitSiPresent(TStream& block, qint32& value)
{
    // A short block leaves the value as it was instead of failing the read.
    if (block.Size() - block.Position() >= 4)
        value = StreamReadInt32(block);
}

} // namespace

void TUnTRect::SaveToStream(TStream& Flx) const
{
    // The length can be written straight away because four Int32 fields take 16 bytes;
    // LoadFromStream gets it back through ReadSubBlock.
    StreamWriteInt32(Flx, kTUnTRectLongueur);
    StreamWriteInt32(Flx, LeRect.Left);
    StreamWriteInt32(Flx, LeRect.Right);
    StreamWriteInt32(Flx, LeRect.Top);
    StreamWriteInt32(Flx, LeRect.Bottom);
}

void TUnTRect::LoadFromStream(TStream& Flx)
{
    TMemoryStream block;
    ReadSubBlock(Flx, block);
    block.SetPosition(0);
    ListRectLitSiPresent(block, LeRect.Left);
    ListRectLitSiPresent(block, LeRect.Right);
    ListRectLitSiPresent(block, LeRect.Top);
    ListRectLitSiPresent(block, LeRect.Bottom);
}

int TListRect::Add(const TRect& rect)
{
    return FItems.Add(std::make_unique<TUnTRect>(rect));
}

int TListRect::Add(std::unique_ptr<TUnTRect> item)
{
    return FItems.Add(std::move(item));
}

void TListRect::Insert(int Index, const TRect& rect)
{
    FItems.Insert(Index, std::make_unique<TUnTRect>(rect));
}

void TListRect::Assign(const TListRect& source)
{
    // Clearing first would empty the source when a list is assigned to itself.
    if (&source == this)
        return;
    Clear();
    for (int i = 0; i < source.Count(); ++i)
        Add(source.GetRect(i));
}

TRect TListRect::LePlusHaut() const
{
    TRect result;
    qint32 haut = 9999;
    for (int i = 0; i < Count(); ++i) {
        const TRect r = GetRect(i);
        // The strict comparison keeps the earlier of two equal tops: 50, 20, 20 gives the second
        // rectangle.
        if (r.Top < haut) {
            haut = r.Top;
            result = r;
        }
    }
    return result;
}

void TListRect::SaveToStream(TStream& Flx) const
{
    TMemoryStream block;
    StreamWriteInt32(block, Count());
    for (int i = 0; i < Count(); ++i)
        FItems.Items(i)->SaveToStream(block);
    WriteSubBlock(Flx, block);
}

void TListRect::LoadFromStream(TStream& Flx)
{
    TMemoryStream block;
    ReadSubBlock(Flx, block);
    block.SetPosition(0);
    if (block.Size() < 4)
        return;
    // With 20 bytes left after the count, at most 5 items are accepted.
    const qint32 count = StreamReadInt32(block);
    // Every item takes at least its length field: a count the block cannot
    // hold is a damaged record.
    if (count > (block.Size() - block.Position()) / 4)
        throw EReadError(SReadError);
    for (qint32 i = 0; i < count; ++i) {
        auto item = std::make_unique<TUnTRect>();
        item->LoadFromStream(block);
        Add(std::move(item));
    }
}
