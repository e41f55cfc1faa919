#pragma once
// Shared steps of the typed lists: the halving search and the partition sort
// on one member of the items.
#include "base/ttribulleopt.h"
#include "platform/exception.h"

#include <QString>
#include <vector>

[[noreturn]] inline void ErreurIndiceListe(int index)
{
    throw EListError(QStringLiteral("Indice de liste hors limites (%1)").arg(index));
}

// Halving over a list in ascending order of `valeur(item)`. Index gets the
// first of equal values, or the insertion index when none is equal.
template <class Item, class T, class Valeur>
bool TrouvePremier(const std::vector<Item>& items, T v, int& Index, Valeur valeur)
{
    int lo = 0;
    int hi = static_cast<int>(items.size()) - 1;
    bool found = false;
    if (!items.empty() && valeur(items.back()) < v)
        lo = static_cast<int>(items.size());
    while (lo <= hi) {
        const int mid = static_cast<int>((static_cast<unsigned>(lo) + static_cast<unsigned>(hi)) >> 1);
        const T m = valeur(items[static_cast<size_t>(mid)]);
        if (m < v) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
            if (m == v)
                found = true;
        }
    }
    Index = lo;
    return found;
}

// Ascending partition sort of the items on `valeur(item)`, through the sort
// component; `fixe` holds the pivot's value while the sort runs.
template <class Item, class T, class Valeur>
void TriPartition(std::vector<Item>& items, T& fixe, Valeur valeur)
{
    TTriBulleOpt tri;
    tri.OnFixe = [&](TTriGenerique*, qint32 X) { fixe = valeur(items[static_cast<size_t>(X)]); };
    tri.OnInf = [&](TTriGenerique*, qint32 X) { return valeur(items[static_cast<size_t>(X)]) < fixe; };
    tri.OnSup = [&](TTriGenerique*, qint32 X) { return valeur(items[static_cast<size_t>(X)]) > fixe; };
    tri.OnExchange = [&](TTriGenerique*, qint32 X, qint32 Y) {
        std::swap(items[static_cast<size_t>(X)], items[static_cast<size_t>(Y)]);
    };
    tri.Tri2(static_cast<qint32>(items.size()));
}
