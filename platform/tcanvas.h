#pragma once
#include "platform/tcolor.h"
#include "platform/tfont.h"
#include "platform/trect.h"

#include <QSize>
#include <QString>

class QPainter;
class QPaintDevice;

enum class TBrushStyle {
    bsSolid,
    bsClear,
    bsHorizontal,
    bsVertical,
    bsFDiagonal,
    bsBDiagonal,
    bsCross,
    bsDiagCross,
};

struct TBrush
{
    TColor Color = clWhite;
    TBrushStyle Style = TBrushStyle::bsSolid;

    bool operator==(const TBrush&) const = default;
};

Qt::BrushStyle ToQtBrushStyle(TBrushStyle style);

// The drawing surface the layout and entry code draws on: a font, a brush and
// text output with top-left positioning, over a QPainter the caller owns.
// Coordinates are canvas units: device pixels, or the logical units set by
// SetWindowExtent (an A4 page mapped in tenths of a millimetre is 2100 x 2970).
class TCanvas
{
public:
    // The painter must be active. A printer canvas never remaps its fonts.
    explicit TCanvas(QPainter& painter, bool isPrinter = false);

    QPainter& Painter() { return FPainter; }
    bool IsPrinterCanvas() const { return FIsPrinter; }

    // The canvas font starts at the device's resolution; SetFont keeps it
    // (TFont::Assign).
    TFont& Font() { return FFont; }
    const TFont& Font() const { return FFont; }
    void SetFont(const TFont& font) { FFont.Assign(font); }
    TBrush& Brush() { return FBrush; }
    void SetBrush(const TBrush& brush) { FBrush = brush; }

    // Maps the whole device onto `extent` logical units; an empty extent
    // goes back to device pixels. WindowExtent is (1, 1) without a mapping.
    void SetWindowExtent(const QSize& extent);
    QSize WindowExtent() const { return FWindowExtent; }

    int TextWidth(const QString& text) const;
    int TextHeight(const QString& text) const;
    QSize TextExtent(const QString& text) const;

    // Text whose cell starts at (x, y); a brush that is not clear fills the
    // cell behind it first.
    void TextOut(int x, int y, const QString& text);
    // The same, clipped to `clip`.
    void TextRect(const TRect& clip, int x, int y, const QString& text);
    void FillRect(const TRect& rect);

private:
    void DrawText(int x, int y, const QString& text);

    QPainter& FPainter;
    bool FIsPrinter;
    TFont FFont;
    TBrush FBrush;
    QSize FWindowExtent{1, 1};
};
