/*
 * Compares two fonts, reaching the case-insensitive name comparison only when colour, size and
 * style match.
 */
#include "base/policesegales.h"

#include "platform/tfont.h"

bool PolicesEgales(const TFont& a, const TFont& b)
{
    return a.Color() == b.Color() && a.Size() == b.Size() && a.Style() == b.Style() &&
           a.Name().compare(b.Name(), Qt::CaseInsensitive) == 0;
}
