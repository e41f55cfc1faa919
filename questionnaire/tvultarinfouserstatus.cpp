/*
 * Stores status flags in two forms. LoadStream and SaveStream handle an item's number together
 * with its flag, for the definition, while the record methods handle the flag byte alone. Flags in
 * a record are matched to items by position, so the list must have the same order when a record is
 * read as when it was written. RecordSize adds up the sizes the items claim, not the bytes they
 * write.
 */
#include "questionnaire/tvultarinfouserstatus.h"

#include "base/streamio.h"

// -------------------------------------------------- TVultarInfoUserStatusItem

void TVultarInfoUserStatusItem::Init()
{
    TObjectWithStream::Init();
    FSize = 1;
}

void TVultarInfoUserStatusItem::Assign(const TVultarInfoUserStatusItem* source)
{
    // A null source changes nothing. The claimed size is not copied either: the item keeps its
    // own.
    if (!source)
        return;
    FStatut = source->FStatut;
    FChecked = source->FChecked;
}

void TVultarInfoUserStatusItem::LoadStream(TStream& block)
{
    // A block that ends early leaves the remaining fields at their current values.
    if (!block.AtEnd())
        FStatut = StreamReadInt32(block);
    if (!block.AtEnd())
        FChecked = StreamReadBool(block);
}

void TVultarInfoUserStatusItem::SaveStream(TStream& block)
{
    StreamWriteInt32(block, FStatut);
    StreamWriteBool(block, FChecked);
}

void TVultarInfoUserStatusItem::SaveRecordStream(TStream& flx) const
{
    StreamWriteBool(flx, FChecked);
}

void TVultarInfoUserStatusItem::LoadRecordStream(TStream& flx)
{
    FChecked = !flx.AtEnd() && StreamReadBool(flx);
}

// ------------------------------------------------------ TVultarInfoUserStatus

TVultarInfoUserStatusItem* TVultarInfoUserStatus::Add()
{
    auto item = New<TVultarInfoUserStatusItem>();
    // The pointer is taken before the move, after which the list owns the item and `item` can no
    // longer be used.
    TVultarInfoUserStatusItem* raw = item.get();
    Add(std::move(item));
    return raw;
}

TVultarInfoUserStatusItem* TVultarInfoUserStatus::Add(qint32 statut)
{
    TVultarInfoUserStatusItem* item = Add();
    item->SetStatut(statut);
    return item;
}

void TVultarInfoUserStatus::Assign(const TVultarInfoUserStatus& source)
{
    // Clearing first would otherwise empty the very list being copied.
    if (&source == this)
        return;
    Clear();
    for (int i = 0; i < source.Count(); ++i)
        Add()->Assign(source.Items(i));
}

void TVultarInfoUserStatus::LoadItem(TStream& flx)
{
    Add()->LoadFromStream(flx);
}

void TVultarInfoUserStatus::SaveItem(int index, TStream& flx)
{
    Items(index)->SaveToStream(flx);
}

qint32 TVultarInfoUserStatus::RecordSize() const
{
    qint32 size = 0;
    for (int i = 0; i < Count(); ++i)
        size += Items(i)->Size();
    return size;
}

void TVultarInfoUserStatus::RazData()
{
    for (int i = 0; i < Count(); ++i)
        Items(i)->RazData();
}

void TVultarInfoUserStatus::SaveRecordStream(TStream& flx) const
{
    for (int i = 0; i < Count(); ++i)
        Items(i)->SaveRecordStream(flx);
}

void TVultarInfoUserStatus::LoadRecordStream(TStream& flx, qint32 length)
{
    // A negative length counts as 0, which clears the flag of each item. With four items and a
    // length of 2, the first two are read and the last two cleared.
    const qint64 end = flx.Position() + qMax(length, 0);
    for (int i = 0; i < Count(); ++i) {
        if (flx.Position() < end) {
            Items(i)->LoadRecordStream(flx);
        } else {
            // A flag the record does not hold must not stay from the
            // respondent read before.
            Items(i)->Init();
            Items(i)->RazData();
        }
    }
    // Skips bytes that no item has read, but stops at the stream's end if the length claims more.
    flx.SetPosition(qMin(end, flx.Size()));
}
