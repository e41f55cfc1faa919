#pragma once
// The lists of the document's rotations and quotas. The numbers they hold
// follow an edit by the document's renumbering (or stay, in the numbering of
// the classic file the document goes with), never by a walk of their own.
#include "base/tobjectlistwithstream.h"

template <class T> class TListeActualisee : public TTypedListWithStream<T>
{
public:
    // Null when the index is outside the list.
    T* GetItem(int Index) const { return Index >= 0 && Index < this->Count() ? this->Items(Index) : nullptr; }
};
