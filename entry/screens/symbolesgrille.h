#pragma once
#include "platform/tcolor.h"
#include "platform/trect.h"

#include <QtGlobal>

class TCanvas;

// The answer box and its tick in the cells of the table grids. The design
// wrote them as the letters "q" and "ü" of a symbol font that this system
// does not have, so they are drawn: a square with its shadow on the right and
// at the bottom, and a check mark. Sizes are the font's, in points.
namespace symbolesgrille {

// Width the box takes in a cell, in pixels.
qint32 LargeurBoite(TCanvas& Canvas, qint32 Points);
// The box centred in `Rect`.
void DessineBoite(TCanvas& Canvas, const TRect& Rect, qint32 Points, TColor Couleur);
// The tick centred in `Rect`.
void DessineCoche(TCanvas& Canvas, const TRect& Rect, qint32 Points, TColor Couleur);

} // namespace symbolesgrille
