/*
 * Gives a list of integer triples its per-member operations by passing a pointer to the wanted
 * member to the shared TListeEntiers code. Reads, writes, searches and sorts thus exist once per
 * member, while adding and inserting work on a whole triple. Sorting decides which member can be
 * searched by halving.
 */
#pragma once
#include "base/listeentiers.h"

#include <QString>

// One item of a `TList3Int`.
struct TTroisEntier
{
    qint32 entier1 = 0;
    qint32 Entier2 = 0;
    qint32 Entier3 = 0;
};

// Integer triples; the pair list's rules with three members.
class TList3Int : public TListeEntiers<TTroisEntier>
{
public:
    TList3Int() = default;
    QString ClassName() const override { return QStringLiteral("TList3Int"); }

    qint32 GetEntier1(int I) const { return Items(I).entier1; }
    qint32 GetEntier2(int I) const { return Items(I).Entier2; }
    qint32 GetEntier3(int I) const { return Items(I).Entier3; }
    // Setters neither re-sort nor check the order.
    void SetEntier1(int I, qint32 Value) { SetMembre(I, &TTroisEntier::entier1, Value); }
    // Changing the sort member of a sorted list can put it out of order, and a halving search on
    // that member may then miss items.
    void SetEntier2(int I, qint32 Value) { SetMembre(I, &TTroisEntier::Entier2, Value); }
    void SetEntier3(int I, qint32 Value) { SetMembre(I, &TTroisEntier::Entier3, Value); }

    int Add(qint32 Item1, qint32 item2, qint32 item3)
    {
        return AjouteItem(TTroisEntier{Item1, item2, item3});
    }
    // Refused with "Opération non autorisée dans une liste ordonnée" when sorted.
    void Insert(int Index, qint32 Item1, qint32 item2, qint32 item3)
    {
        InsereItem(Index, TTroisEntier{Item1, item2, item3});
    }

    // With (3,1,9) and (1,2,9), IndexOf1(1) gives 1; an absent value gives -1.
    int IndexOf1(qint32 I) const { return IndexSur(&TTroisEntier::entier1, I); }
    int IndexOf2(qint32 I) const { return IndexSur(&TTroisEntier::Entier2, I); }
    int IndexOf3(qint32 I) const { return IndexSur(&TTroisEntier::Entier3, I); }
    int IndexOfTriple(qint32 I, qint32 J, qint32 K) const;

    // Whole triples move, not single members: Tri1 turns (3,1,9), (1,2,9) into (1,2,9), (3,1,9).
    void Tri1() { TriSur(&TTroisEntier::entier1); }
    void Tri2() { TriSur(&TTroisEntier::Entier2); }
    void Tri3() { TriSur(&TTroisEntier::Entier3); }

    // These tell whether the list is sorted on that particular member, not whether it is sorted at
    // all.
    bool Sorted1() const { return TrieSur(&TTroisEntier::entier1); }
    bool Sorted2() const { return TrieSur(&TTroisEntier::Entier2); }
    bool Sorted3() const { return TrieSur(&TTroisEntier::Entier3); }
    void SetSorted1(bool Value) { SetSortedSur(&TTroisEntier::entier1, Value); }
    void SetSorted2(bool Value) { SetSortedSur(&TTroisEntier::Entier2, Value); }
    void SetSorted3(bool Value) { SetSortedSur(&TTroisEntier::Entier3, Value); }
};
