/*
 * Keeps the log entries, which the list owns, and loads, saves and copies them one at a time.
 */
#include "survey/document/trd_tracinglist.h"

#include "platform/exception.h"

void TRD_TracingList::LoadItem(TStream& flx)
{
    // A count beyond the entries present is damage, not a run of empty
    // entries.
    if (flx.AtEnd())
        throw EReadError(SReadError);
    // The entry joins the list before it is read, so a read that throws leaves it there.
    Add()->LoadFromStream(flx);
}

void TRD_TracingList::SaveItem(int index, TStream& flx)
{
    Items(index)->SaveToStream(flx);
}

TRD_TracingItem* TRD_TracingList::Add()
{
    auto item = New<TRD_TracingItem>();
    // Taken before the move, which leaves item null.
    TRD_TracingItem* p = item.get();
    Add(std::move(item));
    return p;
}

int TRD_TracingList::Add(std::unique_ptr<TRD_TracingItem> Item)
{
    return TTypedListWithStream::Add(std::move(Item));
}

int TRD_TracingList::Add(std::unique_ptr<TObject> AObject)
{
    // A null pointer fails the cast too, so it is refused like another type.
    if (!dynamic_cast<TRD_TracingItem*>(AObject.get()))
        throw Exception(QStringLiteral("TRD_TracingItem attendu"));
    return TObjectListWithStream::Add(std::move(AObject));
}

void TRD_TracingList::Assign(const TRD_TracingList& Source)
{
    // Without this test, Clear would empty the source before the copy.
    if (&Source == this)
        return;
    Clear();
    for (int i = 0; i < Source.Count(); ++i)
        Add()->Assign(Source.Items(i));
}
