#pragma once
#include "base/listeentiers.h"

#include <QString>

// One item of a `TList2Int`.
struct TdeuxEntier
{
    qint32 entier1 = 0;
    qint32 Entier2 = 0;
};

// Integer pairs, with the rules of `TListeEntiers`.
class TList2Int : public TListeEntiers<TdeuxEntier>
{
public:
    TList2Int() = default;
    QString ClassName() const override { return QStringLiteral("TList2Int"); }

    qint32 GetEntier1(int I) const { return Items(I).entier1; }
    qint32 GetEntier2(int I) const { return Items(I).Entier2; }
    // Setters neither re-sort nor check the order.
    void SetEntier1(int I, qint32 Value) { SetMembre(I, &TdeuxEntier::entier1, Value); }
    void SetEntier2(int I, qint32 Value) { SetMembre(I, &TdeuxEntier::Entier2, Value); }

    int Add(qint32 Item1, qint32 item2) { return AjouteItem(TdeuxEntier{Item1, item2}); }
    // Refused with "Opération non autorisée dans une liste ordonnée" when sorted.
    void Insert(int Index, qint32 Item1, qint32 item2) { InsereItem(Index, TdeuxEntier{Item1, item2}); }

    // First item whose member equals I: halving on the sort member, a scan
    // otherwise; -1 when absent.
    int IndexOf1(qint32 I) const { return IndexSur(&TdeuxEntier::entier1, I); }
    int IndexOf2(qint32 I) const { return IndexSur(&TdeuxEntier::Entier2, I); }
    // First item equal on both members; -1 when absent.
    int IndexOfInt(qint32 Entier1, qint32 Entier2) const;

    // Sort on one member (fewer than two items: nothing), making it the sort member.
    void Tri1() { TriSur(&TdeuxEntier::entier1); }
    void Tri2() { TriSur(&TdeuxEntier::Entier2); }
    // Sort on member 1, ties on member 2; member 1 becomes the sort member.
    void TriUn();

    bool Sorted1() const { return TrieSur(&TdeuxEntier::entier1); }
    bool Sorted2() const { return TrieSur(&TdeuxEntier::Entier2); }
    void SetSorted1(bool Value) { SetSortedSur(&TdeuxEntier::entier1, Value); }
    void SetSorted2(bool Value) { SetSortedSur(&TdeuxEntier::Entier2, Value); }
};
