/*
 * Keeps a real beside each line, boxed in a TunReel stored as the line's object. Access goes
 * through GetReel, which gives 0.0 for a line without a box, and Tri sorts through callbacks on
 * line indexes.
 */
#include "base/tstringlistreel.h"

#include "base/tlistreel.h"
#include "base/ttribulleopt.h"

#include <memory>

int TStringListReel::Add(const QString& S, double Item)
{
    return AddObject(S, new TunReel(Item));
}

int TStringListReel::AddDec(const QString& S, double Item, int Dec)
{
    // With Dec 2, 2.789 is stored as 2.78.
    return Add(S, TListReel::Tronque(Item, Dec));
}

void TStringListReel::Insert(int Index, const QString& S, double Item)
{
    auto item = std::make_unique<TunReel>(Item);
    InsertObject(Index, S, item.get());
    // Released only after the insertion succeeded; until then a throw frees the box here.
    item.release();
}

double TStringListReel::GetReel(int I) const
{
    const auto* r = dynamic_cast<const TunReel*>(Objects(I));
    return r ? r->Reel : 0.0;
}

void TStringListReel::SetReel(int I, double Value)
{
    if (auto* r = dynamic_cast<TunReel*>(Objects(I)))
        r->Reel = Value;
    else
        PutObject(I, new TunReel(Value));
}

int TStringListReel::IndexOfReel(double dd) const
{
    for (int i = 0; i < Count(); ++i)
        if (GetReel(i) == dd)
            return i;
    return -1;
}

int TStringListReel::IndexOfDec(double dd, int dec) const
{
    // The sought value is cut the same way as in AddDec, so looking for 2.789 with 2 decimals
    // finds a line added from 2.781.
    return IndexOfReel(TListReel::Tronque(dd, dec));
}

void TStringListReel::Assign(const TStringList& Source)
{
    if (&Source == this)
        return;
    const auto* reels = dynamic_cast<const TStringListReel*>(&Source);
    BeginUpdate();
    Clear();
    // Each value gets a new box, as both lists free their own.
    for (int i = 0; i < Source.Count(); ++i)
        Add(Source.Strings(i), reels ? reels->GetReel(i) : 0.0);
    EndUpdate();
}

void TStringListReel::TBFixe(TTriGenerique*, qint32 X)
{
    // Copied as a value, so it holds while lines change places.
    Fixe = GetReel(X);
}

bool TStringListReel::TBCompInf(TTriGenerique*, qint32 X) const
{
    return GetReel(X) < Fixe;
}

bool TStringListReel::TBCompSup(TTriGenerique*, qint32 X) const
{
    return GetReel(X) > Fixe;
}

void TStringListReel::Echange(TTriGenerique*, qint32 X, qint32 Y)
{
    Exchange(X, Y);
}

void TStringListReel::Tri()
{
    if (Count() < 2)
        return;
    using namespace std::placeholders;
    TTriBulleOpt tri;
    tri.OnFixe = std::bind(&TStringListReel::TBFixe, this, _1, _2);
    tri.OnInf = std::bind(&TStringListReel::TBCompInf, this, _1, _2);
    tri.OnSup = std::bind(&TStringListReel::TBCompSup, this, _1, _2);
    tri.OnExchange = std::bind(&TStringListReel::Echange, this, _1, _2, _3);
    tri.Tri2(Count());
}
