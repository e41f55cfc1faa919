#include "base/tlist3int.h"

#include "base/listesordonnees.h"
#include "base/tlistint.h"

void TList3Int::VerifieIndice(int I) const
{
    if (I < 0 || I >= Count())
        ErreurIndiceListe(I);
}

const TTroisEntier& TList3Int::Items(int I) const
{
    VerifieIndice(I);
    return FItems[static_cast<size_t>(I)];
}

void TList3Int::SetEntier1(int I, qint32 Value)
{
    VerifieIndice(I);
    FItems[static_cast<size_t>(I)].entier1 = Value;
}

void TList3Int::SetEntier2(int I, qint32 Value)
{
    VerifieIndice(I);
    FItems[static_cast<size_t>(I)].Entier2 = Value;
}

void TList3Int::SetEntier3(int I, qint32 Value)
{
    VerifieIndice(I);
    FItems[static_cast<size_t>(I)].Entier3 = Value;
}

qint32 TTroisEntier::*TList3Int::MembreTrie() const
{
    if (FSorted1)
        return &TTroisEntier::entier1;
    if (FSorted2)
        return &TTroisEntier::Entier2;
    if (FSorted3)
        return &TTroisEntier::Entier3;
    return nullptr;
}

bool TList3Int::Find(qint32 Value, int& Index) const
{
    const auto membre = MembreTrie();
    if (!membre)
        return false;
    return TrouvePremier(FItems, Value, Index, [membre](const TTroisEntier& e) { return e.*membre; });
}

int TList3Int::Add(qint32 Item1, qint32 item2, qint32 item3)
{
    const TTroisEntier item{Item1, item2, item3};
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

void TList3Int::Insert(int Index, qint32 Item1, qint32 item2, qint32 item3)
{
    if (Sorted())
        throw EListError(SListeOrdonnee);
    if (Index < 0 || Index > Count())
        ErreurIndiceListe(Index);
    FItems.insert(FItems.begin() + Index, TTroisEntier{Item1, item2, item3});
}

void TList3Int::Delete(int Index)
{
    VerifieIndice(Index);
    FItems.erase(FItems.begin() + Index);
}

void TList3Int::Clear()
{
    FItems.clear();
}

void TList3Int::Exchange(int I, int J)
{
    VerifieIndice(I);
    VerifieIndice(J);
    std::swap(FItems[static_cast<size_t>(I)], FItems[static_cast<size_t>(J)]);
}

int TList3Int::IndexSur(qint32 TTroisEntier::*membre, qint32 I) const
{
    if (membre == MembreTrie()) {
        int index = 0;
        return Find(I, index) ? index : -1;
    }
    for (int i = 0; i < Count(); ++i)
        if (FItems[static_cast<size_t>(i)].*membre == I)
            return i;
    return -1;
}

int TList3Int::IndexOf1(qint32 I) const
{
    return IndexSur(&TTroisEntier::entier1, I);
}

int TList3Int::IndexOf2(qint32 I) const
{
    return IndexSur(&TTroisEntier::Entier2, I);
}

int TList3Int::IndexOf3(qint32 I) const
{
    return IndexSur(&TTroisEntier::Entier3, I);
}

int TList3Int::IndexOfTriple(qint32 I, qint32 J, qint32 K) const
{
    const TTroisEntier cherche{I, J, K};
    int debut = 0;
    if (const auto membre = MembreTrie()) {
        debut = IndexSur(membre, cherche.*membre);
        if (debut < 0)
            return -1;
    }
    for (int i = debut; i < Count(); ++i) {
        const TTroisEntier& e = FItems[static_cast<size_t>(i)];
        if (e.entier1 == I && e.Entier2 == J && e.Entier3 == K)
            return i;
    }
    return -1;
}

void TList3Int::Assign(const TList3Int& source)
{
    if (&source == this)
        return;
    Clear();
    for (const TTroisEntier& e : source.FItems)
        Add(e.entier1, e.Entier2, e.Entier3);
}

void TList3Int::Marque(qint32 TTroisEntier::*membre)
{
    FSorted1 = membre == &TTroisEntier::entier1;
    FSorted2 = membre == &TTroisEntier::Entier2;
    FSorted3 = membre == &TTroisEntier::Entier3;
}

void TList3Int::TriSur(qint32 TTroisEntier::*membre)
{
    if (Count() < 2)
        return;
    TriPartition(FItems, Fixe, [membre](const TTroisEntier& e) { return e.*membre; });
    Marque(membre);
}

void TList3Int::Tri1()
{
    TriSur(&TTroisEntier::entier1);
}

void TList3Int::Tri2()
{
    TriSur(&TTroisEntier::Entier2);
}

void TList3Int::Tri3()
{
    TriSur(&TTroisEntier::Entier3);
}

void TList3Int::SetSorted1(bool Value)
{
    if (Value && !FSorted1)
        Tri1();
    if (Value)
        Marque(&TTroisEntier::entier1);
    else
        FSorted1 = false;
}

void TList3Int::SetSorted2(bool Value)
{
    if (Value && !FSorted2)
        Tri2();
    if (Value)
        Marque(&TTroisEntier::Entier2);
    else
        FSorted2 = false;
}

void TList3Int::SetSorted3(bool Value)
{
    if (Value && !FSorted3)
        Tri3();
    if (Value)
        Marque(&TTroisEntier::Entier3);
    else
        FSorted3 = false;
}
