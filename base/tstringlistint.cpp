/*
 * Keeps an integer beside each line by boxing it in a TunEntier stored as the line's object.
 * Reads, searches and sorts go through GetEntier, so a line without a box counts as 0 everywhere.
 * The sorts hand this list's callbacks to TTriBulleOpt, which works on line indexes.
 */
#include "base/tstringlistint.h"

#include "base/ttribulleopt.h"

#include <memory>

int TStringListInt::Add(const QString& S, qint32 Item)
{
    // An owning list frees the item itself when it refuses or ignores the line.
    return AddObject(S, new TunEntier(Item));
}

void TStringListInt::Insert(int Index, const QString& S, qint32 Item)
{
    // The local pointer frees the box if InsertObject throws; it lets go once the list has taken
    // it.
    auto item = std::make_unique<TunEntier>(Item);
    InsertObject(Index, S, item.get());
    item.release();
}

qint32 TStringListInt::GetEntier(int I) const
{
    const auto* e = dynamic_cast<const TunEntier*>(Objects(I));
    return e ? e->entier : 0;
}

void TStringListInt::SetEntier(int I, qint32 Value)
{
    // An existing box is changed in place; a new one is made where there is none.
    if (auto* e = dynamic_cast<TunEntier*>(Objects(I)))
        e->entier = Value;
    else
        PutObject(I, new TunEntier(Value));
}

int TStringListInt::IndexOfInt(qint32 I) const
{
    for (int i = 0; i < Count(); ++i)
        if (GetEntier(i) == I)
            return i;
    return -1;
}

void TStringListInt::Assign(const TStringList& Source)
{
    if (&Source == this)
        return;
    const auto* entiers = dynamic_cast<const TStringListInt*>(&Source);
    BeginUpdate();
    Clear();
    // Values are boxed anew, so the two lists never share an object that both would free.
    for (int i = 0; i < Source.Count(); ++i)
        Add(Source.Strings(i), entiers ? entiers->GetEntier(i) : 0);
    EndUpdate();
}

void TStringListInt::TBFixe(TTriGenerique*, qint32 X)
{
    // The pivot is kept as a value, not an index, so exchanging lines during the partition cannot
    // alter it.
    Fixe = GetEntier(X);
}

bool TStringListInt::TBCompInf(TTriGenerique*, qint32 X) const
{
    return GetEntier(X) < Fixe;
}

bool TStringListInt::TBCompSup(TTriGenerique*, qint32 X) const
{
    return GetEntier(X) > Fixe;
}

void TStringListInt::Echange(TTriGenerique*, qint32 X, qint32 Y)
{
    Exchange(X, Y);
}

qint32 TStringListInt::Compare(TTriGenerique*, qint32 X, qint32 Y) const
{
    const qint32 x = GetEntier(X);
    const qint32 y = GetEntier(Y);
    // Comparing instead of subtracting avoids overflow, as with -2147483648 and 1.
    return x > y ? 1 : x < y ? -1 : 0;
}

void TStringListInt::Tri2()
{
    if (Count() < 2)
        return;
    using namespace std::placeholders;
    TTriBulleOpt tri;
    tri.OnFixe = std::bind(&TStringListInt::TBFixe, this, _1, _2);
    tri.OnInf = std::bind(&TStringListInt::TBCompInf, this, _1, _2);
    tri.OnSup = std::bind(&TStringListInt::TBCompSup, this, _1, _2);
    tri.OnExchange = std::bind(&TStringListInt::Echange, this, _1, _2, _3);
    tri.Tri2(Count());
}

void TStringListInt::Tri()
{
    if (Count() < 2)
        return;
    using namespace std::placeholders;
    TTriBulleOpt tri;
    tri.OnCompare = std::bind(&TStringListInt::Compare, this, _1, _2, _3);
    tri.OnExchange = std::bind(&TStringListInt::Echange, this, _1, _2, _3);
    tri.Tri(Count());
}
