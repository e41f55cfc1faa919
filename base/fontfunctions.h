#pragma once
#include "platform/tcanvas.h"
#include "platform/tcolor.h"
#include "platform/tfont.h"

#include <QString>

// Text form of a font kept in settings: "colour,name,size," then four "1"/"0"
// flags for bold, italic, underline and strike-out (black Arial 10 bold is
// "0,Arial,10,1000"). The colour is the signed 32-bit colour value.
QString PoliceVersTexte(const TFont& font);

// Reads the text form back into `font`. A blank text leaves the font as it
// is; empty parts take their defaults (colour 0, "Arial", 10); a size that is
// not an integer resets the font to black Arial 10 without style.
void TexteVersPolice(TFont& font, const QString& text);

// A canvas mapped onto an A4 page in tenths of a millimetre (window extent
// 2100 or 2970 wide) gets fonts at 254 units per inch, so point sizes keep
// their printed height. Printer canvases are left alone.
void AjustePoliceMetrique(TCanvas& canvas);

// Palette index 0..17 of older layouts; any other index gives silver.
TColor IndiceVersCouleur(int index);

// Pattern code of older layouts: 1 solid, 2 horizontal, 3 vertical,
// 4 forward diagonal, 5 backward diagonal, 6 diagonal cross, 7 cross, any
// other value no fill.
TBrushStyle IndiceVersMotifBrosse(int code);
