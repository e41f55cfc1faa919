#pragma once
#include "base/listesordonnees.h"
#include "base/tlistint.h"
#include "platform/tobject.h"

#include <cstddef>
#include <utility>
#include <vector>

// What the integer pair and triple lists share: items of qint32 members in
// insertion order until sorted on one member; a list sorted on a member
// inserts new items at their place on it (before equal values) and searches
// it by halving. At most one member is the sort member. Duplicates are
// always accepted. Indexes are 0-based.
template <class Item> class TListeEntiers : public TObject
{
public:
    using Membre = qint32 Item::*;

    int Count() const { return static_cast<int>(FItems.size()); }
    const Item& Items(int I) const
    {
        VerifieIndice(I);
        return FItems[static_cast<size_t>(I)];
    }

    void Delete(int Index)
    {
        VerifieIndice(Index);
        FItems.erase(FItems.begin() + Index);
    }
    virtual void Clear() { FItems.clear(); }
    void Exchange(int I, int J)
    {
        VerifieIndice(I);
        VerifieIndice(J);
        std::swap(FItems[static_cast<size_t>(I)], FItems[static_cast<size_t>(J)]);
    }

    // Halving on the sort member; false at once (Index untouched) when the
    // list is sorted on no member. Index gets the first of equal values or
    // the insertion index.
    virtual bool Find(qint32 Value, int& Index) const
    {
        if (!FMembreTrie)
            return false;
        const Membre membre = FMembreTrie;
        return TrouvePremier(FItems, Value, Index, [membre](const Item& e) { return e.*membre; });
    }
    // The source's items added one by one under this list's own order.
    void Assign(const TListeEntiers& source)
    {
        if (&source == this)
            return;
        Clear();
        for (const Item& e : source.FItems)
            AjouteItem(e);
    }

    bool Sorted() const { return FMembreTrie != nullptr; }

    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }

protected:
    TListeEntiers() = default;

    void VerifieIndice(int I) const
    {
        if (I < 0 || I >= Count())
            ErreurIndiceListe(I);
    }
    // Setters neither re-sort nor check the order.
    void SetMembre(int I, Membre membre, qint32 Value)
    {
        VerifieIndice(I);
        FItems[static_cast<size_t>(I)].*membre = Value;
    }
    int AjouteItem(const Item& item)
    {
        if (!FMembreTrie) {
            FItems.push_back(item);
            return Count() - 1;
        }
        int index = 0;
        Find(item.*FMembreTrie, index);
        FItems.insert(FItems.begin() + index, item);
        return index;
    }
    // Refused with "Opération non autorisée dans une liste ordonnée" when sorted.
    void InsereItem(int Index, const Item& item)
    {
        if (Sorted())
            throw EListError(SListeOrdonnee);
        if (Index < 0 || Index > Count())
            ErreurIndiceListe(Index);
        FItems.insert(FItems.begin() + Index, item);
    }
    // First item whose member equals v: halving on the sort member, a scan
    // otherwise; -1 when absent.
    int IndexSur(Membre membre, qint32 v) const
    {
        if (membre == FMembreTrie) {
            int index = 0;
            return Find(v, index) ? index : -1;
        }
        for (int i = 0; i < Count(); ++i)
            if (FItems[static_cast<size_t>(i)].*membre == v)
                return i;
        return -1;
    }
    // First item `egal` to `cherche`, from the first equal on the sort
    // member when there is one; -1 when absent.
    template <class Egal> int IndexItem(const Item& cherche, Egal egal) const
    {
        int debut = 0;
        if (FMembreTrie) {
            debut = IndexSur(FMembreTrie, cherche.*FMembreTrie);
            if (debut < 0)
                return -1;
        }
        for (int i = debut; i < Count(); ++i)
            if (egal(FItems[static_cast<size_t>(i)], cherche))
                return i;
        return -1;
    }

    bool TrieSur(Membre membre) const { return FMembreTrie == membre; }
    void Marque(Membre membre) { FMembreTrie = membre; }
    // Sort on one member (fewer than two items: nothing), making it the sort member.
    void TriSur(Membre membre)
    {
        if (Count() < 2)
            return;
        TriPartition(FItems, Fixe, [membre](const Item& e) { return e.*membre; });
        Marque(membre);
    }
    // Turning a member's order on sorts on it when needed and makes it the
    // sort member, even with fewer than two items; turning it off leaves
    // another member's order alone.
    void SetSortedSur(Membre membre, bool Value)
    {
        if (Value) {
            if (!TrieSur(membre))
                TriSur(membre);
            Marque(membre);
        } else if (TrieSur(membre)) {
            FMembreTrie = nullptr;
        }
    }

    std::vector<Item> FItems;

private:
    Membre FMembreTrie = nullptr;
    qint32 Fixe = 0; // pivot while a sort runs
};
