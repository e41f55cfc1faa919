#include "base/tlist2int.h"

#include "base/listesordonnees.h"
#include "base/tlistint.h"

#include <algorithm>

void TList2Int::VerifieIndice(int I) const
{
    if (I < 0 || I >= Count())
        ErreurIndiceListe(I);
}

const TdeuxEntier& TList2Int::Items(int I) const
{
    VerifieIndice(I);
    return FItems[static_cast<size_t>(I)];
}

void TList2Int::SetEntier1(int I, qint32 Value)
{
    VerifieIndice(I);
    FItems[static_cast<size_t>(I)].entier1 = Value;
}

void TList2Int::SetEntier2(int I, qint32 Value)
{
    VerifieIndice(I);
    FItems[static_cast<size_t>(I)].Entier2 = Value;
}

qint32 TdeuxEntier::*TList2Int::MembreTrie() const
{
    if (FSorted1)
        return &TdeuxEntier::entier1;
    if (FSorted2)
        return &TdeuxEntier::Entier2;
    return nullptr;
}

bool TList2Int::Find(qint32 Value, int& Index) const
{
    const auto membre = MembreTrie();
    if (!membre)
        return false;
    return TrouvePremier(FItems, Value, Index, [membre](const TdeuxEntier& e) { return e.*membre; });
}

int TList2Int::Add(qint32 Item1, qint32 item2)
{
    const TdeuxEntier item{Item1, item2};
    const auto membre = MembreTrie();
    if (!membre) {
        FItems.push_back(item);
        return Count() - 1;
    }
    int index = 0;
    Find(item.*membre, index);
    FItems.insert(FItems.begin() + index, item);
    return index;
}

void TList2Int::Insert(int Index, qint32 Item1, qint32 item2)
{
    if (Sorted())
        throw EListError(SListeOrdonnee);
    if (Index < 0 || Index > Count())
        ErreurIndiceListe(Index);
    FItems.insert(FItems.begin() + Index, TdeuxEntier{Item1, item2});
}

void TList2Int::Delete(int Index)
{
    VerifieIndice(Index);
    FItems.erase(FItems.begin() + Index);
}

void TList2Int::Clear()
{
    FItems.clear();
}

void TList2Int::Exchange(int I, int J)
{
    VerifieIndice(I);
    VerifieIndice(J);
    std::swap(FItems[static_cast<size_t>(I)], FItems[static_cast<size_t>(J)]);
}

namespace {

template <class Item>
int Premier(const std::vector<Item>& items, qint32 Item::*membre, qint32 v, bool trie, int debut = 0)
{
    if (trie) {
        int index = 0;
        return TrouvePremier(items, v, index, [membre](const Item& e) { return e.*membre; }) ? index : -1;
    }
    for (size_t i = static_cast<size_t>(debut); i < items.size(); ++i)
        if (items[i].*membre == v)
            return static_cast<int>(i);
    return -1;
}

} // namespace

int TList2Int::IndexOf1(qint32 I) const
{
    return Premier(FItems, &TdeuxEntier::entier1, I, FSorted1);
}

int TList2Int::IndexOf2(qint32 I) const
{
    return Premier(FItems, &TdeuxEntier::Entier2, I, FSorted2);
}

int TList2Int::IndexOfInt(qint32 Entier1, qint32 Entier2) const
{
    const TdeuxEntier cherche{Entier1, Entier2};
    int debut = 0;
    if (const auto membre = MembreTrie()) {
        debut = Premier(FItems, membre, cherche.*membre, true);
        if (debut < 0)
            return -1;
    }
    for (int i = debut; i < Count(); ++i)
        if (FItems[static_cast<size_t>(i)].entier1 == Entier1 &&
            FItems[static_cast<size_t>(i)].Entier2 == Entier2)
            return i;
    return -1;
}

void TList2Int::Assign(const TList2Int& source)
{
    if (&source == this)
        return;
    Clear();
    for (const TdeuxEntier& e : source.FItems)
        Add(e.entier1, e.Entier2);
}

void TList2Int::TriSur(qint32 TdeuxEntier::*membre)
{
    if (Count() < 2)
        return;
    TriPartition(FItems, Fixe, [membre](const TdeuxEntier& e) { return e.*membre; });
    FSorted1 = membre == &TdeuxEntier::entier1;
    FSorted2 = membre == &TdeuxEntier::Entier2;
}

void TList2Int::Tri1()
{
    TriSur(&TdeuxEntier::entier1);
}

void TList2Int::Tri2()
{
    TriSur(&TdeuxEntier::Entier2);
}

void TList2Int::TriUn()
{
    std::sort(FItems.begin(), FItems.end(), [](const TdeuxEntier& a, const TdeuxEntier& b) {
        return a.entier1 != b.entier1 ? a.entier1 < b.entier1 : a.Entier2 < b.Entier2;
    });
    FSorted1 = true;
    FSorted2 = false;
}

void TList2Int::SetSorted1(bool Value)
{
    if (Value && !FSorted1)
        Tri1();
    FSorted1 = Value;
    if (Value)
        FSorted2 = false;
}

void TList2Int::SetSorted2(bool Value)
{
    if (Value && !FSorted2)
        Tri2();
    FSorted2 = Value;
    if (Value)
        FSorted1 = false;
}
