/*
 * Keeps an ordered list of owned items and moves it to and from a stream as one framed record, a
 * count followed by the items. Copying and loading both build fresh items and pass them through
 * Add, which ties each one to the list's description handler. An item that throws while being
 * copied or read is dropped and the rest go on, so a list can end up shorter than its source.
 */
#include "survey/document/tlinfo2base.h"

#include "base/streamframing.h"
#include "base/streamio.h"
#include "platform/exception.h"
#include "platform/tmemorystream.h"
#include "survey/document/blocstailles.h"

namespace {

// An item record holds at least its version and its block length.
constexpr qint64 kTailleMinItem = 8;

} // namespace

void TLInfo2Base::Init()
{
    Clear();
    FVersion = 0;
}

int TLInfo2Base::Add(std::unique_ptr<TInfo2BaseItem> Item)
{
    // The handler is looked up when an item asks, not when it is added, so one set later also
    // serves the items already present. The lambda keeps the list's address, so items must not ask
    // after the list is gone.
    Item->SetOnInformation([this](TObject*, TInfo2BaseItem* item, QString& info) {
        if (FOnInformationItem)
            FOnInformationItem(this, item, info);
        else
            info.clear();
    });
    return TObjectList::Add(std::move(Item));
}

void TLInfo2Base::Assign(const TLInfo2Base& Source)
{
    // Clearing first would empty the source too if both were the same list.
    if (&Source == this)
        return;
    Clear();
    for (int i = 0; i < Source.Count(); ++i) {
        auto item = New<TInfo2BaseItem>();
        try {
            item->Assign(*Source.Items(i));
        } catch (const Exception&) {
            // The failed item is freed here, so later items take lower indexes than in the source.
            continue;
        }
        Add(std::move(item));
    }
}

int TLInfo2Base::IndexOfFieldName(const QString& Value) const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->FieldName().compare(Value, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void TLInfo2Base::SaveToStream(TStream& Flx) const
{
    TMemoryStream bloc;
    StreamWriteInt32(bloc, Count());
    for (int i = 0; i < Count(); ++i)
        Items(i)->SaveToStream(bloc);
    WriteObjectFrame(Flx, FVersion, bloc);
}

void TLInfo2Base::LoadFromStream(TStream& Flx)
{
    qint32 versionLue = 0;
    TMemoryStream bloc;
    // Without a frame to read, the list stays as it was.
    if (!ReadObjectFrame(Flx, versionLue, bloc))
        return;
    const qint32 n = StreamReadInt32(bloc);
    // The count comes from the stream, so it is passed with the smallest item size before the loop
    // relies on it.
    VerifieNombre(bloc, n, kTailleMinItem);
    for (qint32 i = 0; i < n; ++i) {
        auto item = New<TInfo2BaseItem>();
        try {
            item->LoadFromStream(bloc);
        } catch (const Exception&) {
            continue;
        }
        Add(std::move(item));
    }
}
