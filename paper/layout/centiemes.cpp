/*
 * Converts lengths between layout units and device pixels at a given resolution.
 */
#include "paper/layout/centiemes.h"

#include <cmath>

namespace {

qint32 CentiemesDpiUtile(qint32 dpi)
{
    return dpi == 0 ? 1 : dpi;
}

} // namespace

qint32 CentiemeVersPixel(qint32 v, qint32 dpi)
{
    return qint32(std::nearbyint(double(v) / 2540.0 * CentiemesDpiUtile(dpi)));
}

double CentiemeVersPixelReel(qint32 v, qint32 dpi)
{
    return double(v) / 2540.0 * CentiemesDpiUtile(dpi);
}

qint32 PixelVersCentieme(qint32 px, qint32 dpi)
{
    const auto r = qint32(std::nearbyint(double(px) * 2540.0 / CentiemesDpiUtile(dpi)));
    // 0 pixels also gives 1, as does 1 pixel at 6000 dpi, where 0.42 rounds to 0.
    return r == 0 ? 1 : r;
}
