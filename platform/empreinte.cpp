/*
 * Folds a run of bytes into one 64-bit number.
 */
#include "platform/empreinte.h"

quint64 EmpreinteFnv1a(const char* octets, qsizetype taille)
{
    quint64 h = 14695981039346656037ull;
    for (qsizetype i = 0; i < taille; ++i) {
        // The cast keeps bytes above 127 from being sign-extended where char is signed.
        h ^= quint8(octets[i]);
        h *= 1099511628211ull;
    }
    return h;
}
