/*
 * Implements the list of doubles, with exact searches and variants that work to a number of
 * decimals. With FSorted set, Add places items through Find and Insert is refused. IndexOfOrder
 * and FindDec halve without looking at the flag, so the caller must ensure ascending order. The
 * Dec methods cut the value with Tronque and then call their plain counterpart, except FindDec,
 * which cuts differences.
 */
#include "base/tlistreel.h"

#include "base/listesordonnees.h"
#include "base/tlistint.h"

#include <cmath>

void TListReel::VerifieIndice(int I) const
{
    if (I < 0 || I >= Count())
        ErreurIndiceListe(I);
}

double TListReel::GetReel(int I) const
{
    VerifieIndice(I);
    return FItems[static_cast<size_t>(I)];
}

void TListReel::SetReel(int I, double Value)
{
    VerifieIndice(I);
    FItems[static_cast<size_t>(I)] = Value;
}

bool TListReel::Find(double Value, int& Index) const
{
    return TrouvePremier(FItems, Value, Index, [](double d) { return d; });
}

int TListReel::Add(double Item)
{
    // An unsorted list keeps this index and appends; a sorted one has it replaced by Find.
    int index = Count();
    if (FSorted)
        Find(Item, index);
    FItems.insert(FItems.begin() + index, Item);
    return index;
}

void TListReel::Insert(int Index, double Item)
{
    if (FSorted)
        throw EListError(SListeOrdonnee);
    if (Index < 0 || Index > Count())
        ErreurIndiceListe(Index);
    FItems.insert(FItems.begin() + Index, Item);
}

void TListReel::Delete(int Index)
{
    VerifieIndice(Index);
    FItems.erase(FItems.begin() + Index);
}

void TListReel::Clear()
{
    FItems.clear();
}

void TListReel::Exchange(int I, int J)
{
    VerifieIndice(I);
    VerifieIndice(J);
    std::swap(FItems[static_cast<size_t>(I)], FItems[static_cast<size_t>(J)]);
}

int TListReel::IndexOf(double I) const
{
    if (FSorted) {
        int index = 0;
        return Find(I, index) ? index : -1;
    }
    for (int i = 0; i < Count(); ++i)
        if (FItems[static_cast<size_t>(i)] == I)
            return i;
    return -1;
}

int TListReel::IndexOfOrder(double x) const
{
    if (FItems.empty())
        return -1;
    double probe = FItems[0];
    int index = 0;
    int low = 0;
    int high = Count() - 1;
    int d = 0;
    // Narrows low and high until they are neighbours or the probe hits x. Among equal values, the
    // index returned is the one probed, not necessarily the first.
    for (;;) {
        d = high - low;
        if (std::abs(d) <= 1 || probe == x)
            break;
        index = low + d / 2;
        probe = FItems[static_cast<size_t>(index)];
        if (x < probe)
            high = index;
        else
            low = index;
    }
    if (probe == x)
        return index;
    // The upper end may never have been probed. Looking for 4 in 1, 2, 3, 4 probes 2 and 3, stops
    // with low = 2 and high = 3, and finds it only here.
    if (d > 0 && FItems[static_cast<size_t>(high)] == x)
        return high;
    return -1;
}

void TListReel::Assign(const TListReel& Tlr)
{
    if (&Tlr == this)
        return;
    Clear();
    for (const double d : Tlr.FItems)
        Add(d);
}

void TListReel::Tri()
{
    if (Count() < 2)
        return;
    TTriBulleOpt tri;
    tri.SetAvecListe(true);
    tri.OnCompare = [this](TTriGenerique*, qint32 X, qint32 Y) {
        const double x = FItems[static_cast<size_t>(X)];
        const double y = FItems[static_cast<size_t>(Y)];
        // A NaN compares as equal to everything here, so it has no defined place in the order.
        return x > y ? 1 : x < y ? -1 : 0;
    };
    tri.OnExchange = [this](TTriGenerique*, qint32 X, qint32 Y) { Exchange(X, Y); };
    tri.Tri(Count());
    FSorted = true;
}

void TListReel::SetSorted(bool Value)
{
    if (Value && !FSorted)
        Tri();
    FSorted = Value;
}

double TListReel::Tronque(double x, int Dec)
{
    // Cuts toward zero without rounding: with Dec = 2, 2.789 gives 2.78 and -2.789 gives -2.78.
    const double p = std::pow(10.0, Dec);
    return std::trunc(x * p) / p;
}

int TListReel::AddDec(double Item, int Dec)
{
    return Add(Tronque(Item, Dec));
}

void TListReel::InsertDec(int Index, double Item, int Dec)
{
    Insert(Index, Tronque(Item, Dec));
}

int TListReel::IndexOfDec(double I, int dec) const
{
    // Only the searched value is cut; stored items are compared as they are, so this suits lists
    // filled through AddDec or InsertDec.
    return IndexOf(Tronque(I, dec));
}

int TListReel::IndexOfDecOrder(double I, int Dec) const
{
    return IndexOfOrder(Tronque(I, Dec));
}

bool TListReel::FindDec(double v, int Dec, int& Index) const
{
    int lo = 0;
    int hi = Count() - 1;
    bool found = false;
    while (lo <= hi) {
        const int mid = static_cast<int>((static_cast<unsigned>(lo) + static_cast<unsigned>(hi)) >> 1);
        // The difference is cut, not the two values, so items closer than one unit of the last
        // decimal count as equal: with Dec = 1, 1.95 matches 2.04.
        const double s = Tronque(FItems[static_cast<size_t>(mid)] - v, Dec);
        if (s < 0) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
            if (s == 0) {
                // Ends the loop at the first match met, which need not be the leftmost.
                lo = mid;
                found = true;
            }
        }
    }
    Index = lo;
    return found;
}

int TListReel::AddOrderedDecNonDup(double v, int Dec)
{
    int index = 0;
    // A close enough value already there is kept and its index returned: with Dec = 2, 1.239 is
    // stored as 1.23, and 1.235 then adds nothing. FSorted must be off, because Insert raises on a
    // sorted list; the order comes from FindDec's index alone.
    if (!FindDec(v, Dec, index))
        InsertDec(index, v, Dec);
    return index;
}
