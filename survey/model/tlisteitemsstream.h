#pragma once
// A stored list of small records of one class, each made with `New<T>()`:
// an item whose record cannot be read is left out and the others load;
// a copy copies every item with the item's own `Assign`.
#include "base/tobjectlistwithstream.h"
#include "platform/exception.h"

template <class T> class TListeItemsStream : public TTypedListWithStream<T>
{
public:
    using Base = TTypedListWithStream<T>;

    void LoadItem(TStream& flx) override
    {
        auto item = New<T>();
        try {
            item->LoadFromStream(flx);
        } catch (const Exception&) {
            return;
        }
        Base::Add(std::move(item));
    }
    void SaveItem(int index, TStream& flx) override { Base::Items(index)->SaveToStream(flx); }

    using Base::Add;
    // A new item with its defaults, appended.
    T* Add()
    {
        auto item = New<T>();
        T* p = item.get();
        Base::Add(std::move(item));
        return p;
    }
    void Assign(const TListeItemsStream& Source)
    {
        if (&Source == this)
            return;
        Base::Clear();
        for (int i = 0; i < Source.Count(); ++i)
            Add()->Assign(*Source.Items(i));
    }
};
