/*
 * Supplies the pair operations that look at both members: an exact search and a two-level sort.
 */
#include "base/tlist2int.h"

#include <algorithm>

int TList2Int::IndexOfInt(qint32 Entier1, qint32 Entier2) const
{
    return IndexItem(TdeuxEntier{Entier1, Entier2}, [](const TdeuxEntier& a, const TdeuxEntier& b) {
        return a.entier1 == b.entier1 && a.Entier2 == b.Entier2;
    });
}

void TList2Int::TriUn()
{
    // For example (2,1), (1,5), (1,3) becomes (1,3), (1,5), (2,1).
    std::sort(FItems.begin(), FItems.end(), [](const TdeuxEntier& a, const TdeuxEntier& b) {
        return a.entier1 != b.entier1 ? a.entier1 < b.entier1 : a.Entier2 < b.Entier2;
    });
    Marque(&TdeuxEntier::entier1);
}
