#pragma once
#include <QtGlobal>

// Layout lengths are hundredths of a millimetre (2540 to the inch). Device
// conversions round halves to the even neighbour so that a drawing placed,
// printed and read back lands on the same pixel as the original program put it.
// A resolution of 0 counts as 1 rather than dividing by zero.
qint32 CentiemeVersPixel(qint32 v, qint32 dpi);
double CentiemeVersPixelReel(qint32 v, qint32 dpi);
// Never 0: a drawing one pixel wide must keep a width in layout units.
qint32 PixelVersCentieme(qint32 px, qint32 dpi);
