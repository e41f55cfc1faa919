#pragma once
#include "platform/tcolor.h"
#include "platform/tfont.h"
#include "platform/trect.h"

#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>

class QImage;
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

enum class TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear };

// Width in canvas units; 0 and 1 both draw one device pixel.
struct TPen
{
    TColor Color = clBlack;
    qint32 Width = 1;
    TPenStyle Style = TPenStyle::psSolid;

    bool operator==(const TPen&) const = default;
};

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

    // Shapes, lines and pictures. They follow the rules the drawings were
    // designed against: right and bottom edges are exclusive (Rectangle
    // (10, 10, 20, 20) inks columns 10 to 19), LineTo stops one pixel short
    // of its end point and moves the pen there, nothing is antialiased.
    // Outlines use the pen, insides the brush.
    TPen& Pen() { return FPen; }
    const TPen& Pen() const { return FPen; }
    void SetPen(const TPen& pen) { FPen = pen; }
    QPoint PenPos() const { return FPenPos; }
    void SetPenPos(const QPoint& pos) { FPenPos = pos; }
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void Rectangle(int x1, int y1, int x2, int y2);
    void Rectangle(const TRect& rect) { Rectangle(rect.Left, rect.Top, rect.Right, rect.Bottom); }
    void Ellipse(int x1, int y1, int x2, int y2);
    void RoundRect(int x1, int y1, int x2, int y2, int x3, int y3);
    void Polygon(const QList<QPoint>& points);
    void Polyline(const QList<QPoint>& points);
    // The first point, then three points (two controls and an end) per curve.
    void PolyBezier(const QList<QPoint>& points);
    // The part of the ellipse bounded by (x1, y1, x2, y2) running
    // counter-clockwise from the ray towards (x3, y3) to the ray towards
    // (x4, y4); Pie closes it to the centre and fills it.
    void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    void Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    void Draw(int x, int y, const QImage& image);
    void StretchDraw(const TRect& rect, const QImage& image);
    // Copies `sourceRect` of a canvas painting on an image; nothing when the
    // source paints on another kind of device.
    void CopyRect(const TRect& dest, TCanvas& source, const TRect& sourceRect);
    // The painter's clip in canvas units, or the whole device without one.
    TRect ClipRect() const;

private:
    void PreparePen(bool withBrush);
    void ArcPath(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, bool pie);

    TPen FPen;
    QPoint FPenPos;

    void DrawText(int x, int y, const QString& text);

    QPainter& FPainter;
    bool FIsPrinter;
    TFont FFont;
    TBrush FBrush;
    QSize FWindowExtent{1, 1};
};
