#pragma once
#include "platform/trect.h"

#include <QString>

class TCanvas;

// Text drawing on a canvas for entry screens and printed forms. Every routine
// draws with the canvas font, clipped to the rectangle, with the brush set to
// no fill while it draws (the caller's brush comes back afterwards).
//
// Word-wrapped routines break lines at CR LF and at the last blank that still
// fits; a word wider than the rectangle is cut where it stops fitting and
// continues on the next line. Lines start 2 units below the rectangle top.
// `scale` converts rectangle units into canvas units; callers pass 1.

// One line at the rectangle's left + `offset`, centred vertically.
void AfficheTexteCentreV(TCanvas& canvas, const QString& text, const TRect& rect, int offset);
// One line centred both ways.
void AfficheTexteCentre(TCanvas& canvas, const QString& text, const TRect& rect);

// The rectangle the word-wrapped text needs: the given left, top and right,
// and the bottom just below the last line.
TRect CalculeRectTexte(TCanvas& canvas, const QString& text, const TRect& rect, double scale = 1.0);

// Word-wrapped, left-aligned lines from the top; stops before a line that
// would pass the bottom.
void AfficheTexteMulti(TCanvas& canvas, const QString& text, const TRect& rect, double scale = 1.0);
// Word-wrapped, each line centred, from the top.
void AfficheTexteMultiCentreH(TCanvas& canvas, const QString& text, const TRect& rect);
// Word-wrapped left-aligned block, centred vertically.
void AfficheTexteMultiCentreV(TCanvas& canvas, const QString& text, const TRect& rect);
// Word-wrapped centred lines, the block centred vertically.
void AfficheTexteMultiCentre(TCanvas& canvas, const QString& text, const TRect& rect);
