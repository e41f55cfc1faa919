#pragma once
#include "platform/tobject.h"

#include <QString>
#include <vector>

// One item of a `TList3Int`.
struct TTroisEntier
{
    qint32 entier1 = 0;
    qint32 Entier2 = 0;
    qint32 Entier3 = 0;
};

// Integer triples; the pair list's rules with three members.
class TList3Int : public TObject
{
public:
    TList3Int() = default;
    QString ClassName() const override { return QStringLiteral("TList3Int"); }

    int Count() const { return static_cast<int>(FItems.size()); }
    const TTroisEntier& Items(int I) const;
    qint32 GetEntier1(int I) const { return Items(I).entier1; }
    qint32 GetEntier2(int I) const { return Items(I).Entier2; }
    qint32 GetEntier3(int I) const { return Items(I).Entier3; }
    // Setters neither re-sort nor check the order.
    void SetEntier1(int I, qint32 Value);
    void SetEntier2(int I, qint32 Value);
    void SetEntier3(int I, qint32 Value);

    int Add(qint32 Item1, qint32 item2, qint32 item3);
    // Refused with "Opération non autorisée dans une liste ordonnée" when sorted.
    void Insert(int Index, qint32 Item1, qint32 item2, qint32 item3);
    void Delete(int Index);
    virtual void Clear();
    void Exchange(int I, int J);

    int IndexOf1(qint32 I) const;
    int IndexOf2(qint32 I) const;
    int IndexOf3(qint32 I) const;
    int IndexOfTriple(qint32 I, qint32 J, qint32 K) const;
    virtual bool Find(qint32 Value, int& Index) const;
    void Assign(const TList3Int& source);

    void Tri1();
    void Tri2();
    void Tri3();

    bool Sorted() const { return FSorted1 || FSorted2 || FSorted3; }
    bool Sorted1() const { return FSorted1; }
    bool Sorted2() const { return FSorted2; }
    bool Sorted3() const { return FSorted3; }
    void SetSorted1(bool Value);
    void SetSorted2(bool Value);
    void SetSorted3(bool Value);

    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }

private:
    void VerifieIndice(int I) const;
    void TriSur(qint32 TTroisEntier::*membre);
    void Marque(qint32 TTroisEntier::*membre);
    qint32 TTroisEntier::*MembreTrie() const;
    int IndexSur(qint32 TTroisEntier::*membre, qint32 I) const;

    std::vector<TTroisEntier> FItems;
    bool FSorted2 = false;
    bool FSorted3 = false;
    bool FSorted1 = false;
    qint32 Fixe = 0; // pivot while a sort runs
};
