/*
 * Searches for a triple by comparing all three members, so a match on one or two is not enough.
 */
#include "base/tlist3int.h"

int TList3Int::IndexOfTriple(qint32 I, qint32 J, qint32 K) const
{
    return IndexItem(TTroisEntier{I, J, K}, [](const TTroisEntier& a, const TTroisEntier& b) {
        return a.entier1 == b.entier1 && a.Entier2 == b.Entier2 && a.Entier3 == b.Entier3;
    });
}
