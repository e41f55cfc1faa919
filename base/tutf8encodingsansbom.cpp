/*
 * Hands out one static encoder; callers must not delete it.
 */
#include "base/tutf8encodingsansbom.h"

const TUTF8EncodingSansBOM* GetUTF8SansBOM()
{
    static const TUTF8EncodingSansBOM instance;
    return &instance;
}
