#pragma once
// The shape shared by the lists of action sub-objects (formulas, regrouping
// rules, identification fields): each item is an object record; an item
// that fails to load or to copy is left out, while a count that runs past
// the end of the block is damage and raises EReadError.
#include "base/tobjectlistwithstream.h"
#include "platform/exception.h"

template <class T> class TLActObjets : public TTypedListWithStream<T>
{
    using Base = TTypedListWithStream<T>;

public:
    void LoadItem(TStream& flx) override
    {
        if (flx.AtEnd())
            throw EReadError(SReadError);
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

    // Replaces the items by copies of the source's.
    void Assign(const TLActObjets& Source)
    {
        if (&Source == this)
            return;
        Base::Clear();
        for (int i = 0; i < Source.Count(); ++i) {
            auto item = New<T>();
            try {
                item->Assign(*Source.Items(i));
            } catch (const Exception&) {
                continue;
            }
            Base::Add(std::move(item));
        }
    }
};
