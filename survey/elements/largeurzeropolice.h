#pragma once
// The width of the digit "0" in a font, in screen pixels: the running total
// of a constant-sum table is sized by it. A seam, so that tests measure with
// fixed widths and a program without a screen still writes pages.
#include <functional>

class TFont;

// Answers 0 or less when nothing can measure.
using TMesureLargeurZero = std::function<double(const TFont& Police)>;

// An empty function puts the screen measure back.
void SetMesureLargeurZero(TMesureLargeurZero Mesure);
double LargeurZeroPolice(const TFont& Police);
