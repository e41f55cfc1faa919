#pragma once
// The lists of the document whose items follow its edits: each change
// notice of the refresh walk goes to every item, in order.
#include "base/tobjectlistwithstream.h"

class TInfoObjetDV;

template <class T> class TListeActualisee : public TTypedListWithStream<T>
{
public:
    // Null when the index is outside the list.
    T* GetItem(int Index) const { return Index >= 0 && Index < this->Count() ? this->Items(Index) : nullptr; }

    void Actualise(const TInfoObjetDV& IODV)
    {
        for (int i = 0; i < this->Count(); ++i)
            this->Items(i)->Actualise(IODV);
    }
};
