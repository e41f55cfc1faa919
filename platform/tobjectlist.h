/*
 * Holds items through unique_ptr in a vector, so erasing a slot destroys its item and Extract
 * hands ownership back to the caller. Indexed access passes through a range check that throws
 * before the vector is touched. Remove and Move are built from the other operations and follow
 * their index rules.
 */
#pragma once
#include "platform/exception.h"

#include <algorithm>
#include <memory>
#include <QString>
#include <vector>

// An owning list: removing or clearing an item frees it. Indexes are 0-based;
// an index out of range raises EListError with the platform's text.
template <class T> class TObjectList
{
public:
    TObjectList() = default;
    TObjectList(const TObjectList&) = delete;
    TObjectList& operator=(const TObjectList&) = delete;
    virtual ~TObjectList() = default;

    int Count() const { return static_cast<int>(FItems.size()); }
    T* Items(int index) const
    {
        CheckIndex(index);
        return FItems[static_cast<size_t>(index)].get();
    }
    T* First() const { return Items(0); }
    // On an empty list this asks for index -1, so it raises EListError.
    T* Last() const { return Items(Count() - 1); }

    int Add(std::unique_ptr<T> item)
    {
        FItems.push_back(std::move(item));
        return Count() - 1;
    }
    void Insert(int index, std::unique_ptr<T> item)
    {
        // An index equal to Count() is accepted and appends.
        if (index < 0 || index > Count())
            ThrowIndex(index);
        FItems.insert(FItems.begin() + index, std::move(item));
    }
    void Delete(int index)
    {
        CheckIndex(index);
        FItems.erase(FItems.begin() + index);
    }
    // Takes the item out of the list without freeing it.
    std::unique_ptr<T> Extract(int index)
    {
        CheckIndex(index);
        auto item = std::move(FItems[static_cast<size_t>(index)]);
        // The slot holds null after the move, so erasing it frees nothing.
        FItems.erase(FItems.begin() + index);
        return item;
    }
    int IndexOf(const T* item) const
    {
        // Compares addresses, not contents; -1 means absent.
        for (size_t i = 0; i < FItems.size(); ++i)
            if (FItems[i].get() == item)
                return static_cast<int>(i);
        return -1;
    }
    int Remove(const T* item)
    {
        // Returns the index the item had, or -1 when absent; a removed item is destroyed, so the
        // caller's pointer no longer refers to it.
        const int i = IndexOf(item);
        if (i >= 0)
            Delete(i);
        return i;
    }
    void Move(int from, int to)
    {
        if (from == to)
            return;
        auto item = Extract(from);
        // `to` counts in the list without the item: moving 0 to 2 in A, B, C gives B, C, A.
        Insert(to, std::move(item));
    }
    void Exchange(int a, int b)
    {
        CheckIndex(a);
        CheckIndex(b);
        std::swap(FItems[static_cast<size_t>(a)], FItems[static_cast<size_t>(b)]);
    }
    virtual void Clear() { FItems.clear(); }

    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }

protected:
    std::vector<std::unique_ptr<T>> FItems;

    void CheckIndex(int index) const
    {
        if (index < 0 || index >= Count())
            ThrowIndex(index);
    }
    [[noreturn]] static void ThrowIndex(int index)
    {
        throw EListError(QStringLiteral("Indice de liste hors limites (%1)").arg(index));
    }
};
