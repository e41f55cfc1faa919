#pragma once
#include "platform/tobject.h"

#include <QString>
#include <vector>

// One item of a `TList2Int`.
struct TdeuxEntier
{
    qint32 entier1 = 0;
    qint32 Entier2 = 0;
};

// Integer pairs in insertion order until sorted on one member; a list sorted
// on a member inserts new pairs at their place on it (before equal values)
// and searches it by halving. At most one member is the sort member.
// Duplicates are always accepted. Indexes are 0-based.
class TList2Int : public TObject
{
public:
    TList2Int() = default;
    QString ClassName() const override { return QStringLiteral("TList2Int"); }

    int Count() const { return static_cast<int>(FItems.size()); }
    const TdeuxEntier& Items(int I) const;
    qint32 GetEntier1(int I) const { return Items(I).entier1; }
    qint32 GetEntier2(int I) const { return Items(I).Entier2; }
    // Setters neither re-sort nor check the order.
    void SetEntier1(int I, qint32 Value);
    void SetEntier2(int I, qint32 Value);

    int Add(qint32 Item1, qint32 item2);
    // Refused with "Opération non autorisée dans une liste ordonnée" when sorted.
    void Insert(int Index, qint32 Item1, qint32 item2);
    void Delete(int Index);
    virtual void Clear();
    void Exchange(int I, int J);

    // First item whose member equals I: halving on the sort member, a scan
    // otherwise; -1 when absent.
    int IndexOf1(qint32 I) const;
    int IndexOf2(qint32 I) const;
    // First item equal on both members; -1 when absent.
    int IndexOfInt(qint32 Entier1, qint32 Entier2) const;
    // Halving on the sort member; false at once (Index untouched) when the
    // list is sorted on no member. Index gets the first of equal values or
    // the insertion index.
    virtual bool Find(qint32 Value, int& Index) const;
    void Assign(const TList2Int& source);

    // Sort on one member (fewer than two items: nothing), making it the sort member.
    void Tri1();
    void Tri2();
    // Sort on member 1, ties on member 2; member 1 becomes the sort member.
    void TriUn();

    bool Sorted() const { return FSorted1 || FSorted2; }
    bool Sorted1() const { return FSorted1; }
    bool Sorted2() const { return FSorted2; }
    void SetSorted1(bool Value);
    void SetSorted2(bool Value);

    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }

private:
    void VerifieIndice(int I) const;
    void TriSur(qint32 TdeuxEntier::*membre);
    qint32 TdeuxEntier::*MembreTrie() const;

    std::vector<TdeuxEntier> FItems;
    bool FSorted2 = false;
    bool FSorted1 = false;
    qint32 Fixe = 0; // pivot while a sort runs
};
