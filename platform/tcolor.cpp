/*
 * Unpacks red from the low byte upward, and drops alpha when packing.
 */
#include "platform/tcolor.h"

#include <QColor>

QColor ToQColor(TColor color)
{
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

TColor FromQColor(const QColor& color)
{
    return RGBColor(color.red(), color.green(), color.blue());
}
