/*
 * Turns canvas calls into QPainter calls. Font, brush, pen and pen position are held in the canvas
 * and reach the painter only when something is drawn: text goes through DrawText, lines and shapes
 * through PreparePen, and plain fills pass their own brush. Changing a pen or brush therefore
 * costs nothing until the next drawing call. The painter keeps the pen, brush and font of the last
 * call, except after TextRect, which restores them. Text is measured with the same font it is
 * drawn with, so the filled cell fits it.
 */
#include "platform/tcanvas.h"

#include <algorithm>
#include <cmath>
#include <QFontMetrics>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

Qt::BrushStyle ToQtBrushStyle(TBrushStyle style)
{
    switch (style) {
    case TBrushStyle::bsSolid:
        return Qt::SolidPattern;
    case TBrushStyle::bsClear:
        return Qt::NoBrush;
    case TBrushStyle::bsHorizontal:
        return Qt::HorPattern;
    case TBrushStyle::bsVertical:
        return Qt::VerPattern;
    case TBrushStyle::bsFDiagonal:
        return Qt::FDiagPattern;
    case TBrushStyle::bsBDiagonal:
        return Qt::BDiagPattern;
    case TBrushStyle::bsCross:
        return Qt::CrossPattern;
    case TBrushStyle::bsDiagCross:
        return Qt::DiagCrossPattern;
    }
    // Reached only by a value outside the enumeration: without a default case, the compiler can
    // warn when a new style is not handled.
    return Qt::NoBrush;
}

TCanvas::TCanvas(QPainter& painter, bool isPrinter) : FPainter(painter), FIsPrinter(isPrinter)
{
    if (QPaintDevice* device = painter.device())
        FFont.SetPixelsPerInch(device->logicalDpiY());
    FFont.SetSize(10);
}

void TCanvas::SetWindowExtent(const QSize& extent)
{
    QPaintDevice* device = FPainter.device();
    // An extent with either side zero or negative counts as empty, which keeps a zero-sized window
    // out of the painter's scaling.
    if (extent.isEmpty() || device == nullptr) {
        FPainter.setWindow(FPainter.viewport());
        FWindowExtent = QSize(1, 1);
        return;
    }
    // With an extent of 2100 x 2970 on an image of 1050 x 1485 pixels, one canvas unit covers half
    // a pixel each way. The two axes scale separately, so other proportions stretch the drawing.
    FPainter.setViewport(0, 0, device->width(), device->height());
    FPainter.setWindow(0, 0, extent.width(), extent.height());
    FWindowExtent = extent;
}

// Measures are taken with the font sized in canvas units, independent of the
// device, so that a mapped canvas measures in its logical units.
int TCanvas::TextWidth(const QString& text) const
{
    return QFontMetrics(FFont.ToQFont()).horizontalAdvance(text);
}

int TCanvas::TextHeight(const QString&) const
{
    // The height of one line of the font, whatever the text: empty text still has a full height,
    // and line breaks add nothing.
    return QFontMetrics(FFont.ToQFont()).height();
}

QSize TCanvas::TextExtent(const QString& text) const
{
    return QSize(TextWidth(text), TextHeight(text));
}

void TCanvas::DrawText(int x, int y, const QString& text)
{
    const QFont font = FFont.ToQFont();
    const QFontMetrics metrics(font);
    if (FBrush.Style != TBrushStyle::bsClear)
        FPainter.fillRect(x, y, metrics.horizontalAdvance(text), metrics.height(),
                          QBrush(ToQColor(FBrush.Color), ToQtBrushStyle(FBrush.Style)));
    FPainter.setFont(font);
    FPainter.setPen(ToQColor(FFont.Color()));
    // Qt places text by its baseline, so the ascent is added to make y the top of the cell.
    FPainter.drawText(x, y + metrics.ascent(), text);
}

void TCanvas::TextOut(int x, int y, const QString& text)
{
    DrawText(x, y, text);
}

void TCanvas::TextRect(const TRect& clip, int x, int y, const QString& text)
{
    FPainter.save();
    // Intersecting keeps a clip the caller has already set; replacing it would let text escape
    // that area. The save and restore around it bring the caller's clip back.
    FPainter.setClipRect(clip.Left, clip.Top, clip.Width(), clip.Height(), Qt::IntersectClip);
    DrawText(x, y, text);
    FPainter.restore();
}

void TCanvas::FillRect(const TRect& rect)
{
    if (FBrush.Style == TBrushStyle::bsClear)
        return;
    FPainter.fillRect(rect.Left, rect.Top, rect.Width(), rect.Height(),
                      QBrush(ToQColor(FBrush.Color), ToQtBrushStyle(FBrush.Style)));
}

namespace {

Qt::PenStyle CanvasQtPenStyle(TPenStyle style)
{
    switch (style) {
    case TPenStyle::psSolid:
        return Qt::SolidLine;
    case TPenStyle::psDash:
        return Qt::DashLine;
    case TPenStyle::psDot:
        return Qt::DotLine;
    case TPenStyle::psDashDot:
        return Qt::DashDotLine;
    case TPenStyle::psDashDotDot:
        return Qt::DashDotDotLine;
    case TPenStyle::psClear:
        return Qt::NoPen;
    }
    return Qt::SolidLine;
}

// Degrees, counter-clockwise on screen, of the ray from the centre towards p.
double CanvasRayAngle(const QPointF& centre, const QPoint& p)
{
    // Screen y grows downwards, so the vertical difference is taken as centre minus point: a point
    // straight above the centre gives 90, one to the right gives 0.
    return qRadiansToDegrees(std::atan2(centre.y() - p.y(), p.x() - centre.x()));
}

// The outline of (x1, y1, x2, y2) without its right and bottom edges: Qt
// strokes a rectangle over its width plus one pixel.
QRect CanvasOutline(int x1, int y1, int x2, int y2)
{
    // Corners may come in either order. (10, 10, 20, 20) becomes a 9 x 9 rectangle at (10, 10),
    // whose one-pixel stroke covers 10 to 19.
    const int left = std::min(x1, x2), top = std::min(y1, y2);
    return QRect(left, top, std::max(x1, x2) - left - 1, std::max(y1, y2) - top - 1);
}

} // namespace

// Called before each line or shape, since DrawText leaves the font's colour in the painter's pen.
// Open figures pass false, which also clears a brush left by an earlier shape.
void TCanvas::PreparePen(bool withBrush)
{
    FPainter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(ToQColor(FPen.Color));
    pen.setWidth(FPen.Width <= 1 ? 1 : FPen.Width);
    pen.setStyle(CanvasQtPenStyle(FPen.Style));
    // A flat cap ends an aliased line just before its end point.
    pen.setCapStyle(Qt::FlatCap);
    // Keeps the corners of wide outlines square; Qt's default join would bevel them.
    pen.setJoinStyle(Qt::MiterJoin);
    FPainter.setPen(pen);
    if (withBrush && FBrush.Style != TBrushStyle::bsClear)
        FPainter.setBrush(QBrush(ToQColor(FBrush.Color), ToQtBrushStyle(FBrush.Style)));
    else
        FPainter.setBrush(Qt::NoBrush);
}

void TCanvas::MoveTo(int x, int y)
{
    FPenPos = QPoint(x, y);
}

void TCanvas::LineTo(int x, int y)
{
    PreparePen(false);
    if (FPenPos != QPoint(x, y))
        FPainter.drawLine(FPenPos, QPoint(x, y));
    FPenPos = QPoint(x, y);
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    PreparePen(true);
    FPainter.drawRect(CanvasOutline(x1, y1, x2, y2));
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    PreparePen(true);
    FPainter.drawEllipse(CanvasOutline(x1, y1, x2, y2));
}

void TCanvas::RoundRect(int x1, int y1, int x2, int y2, int x3, int y3)
{
    PreparePen(true);
    // x3 and y3 are the corner ellipse's full width and height.
    FPainter.drawRoundedRect(CanvasOutline(x1, y1, x2, y2), x3 / 2.0, y3 / 2.0);
}

void TCanvas::Polygon(const QList<QPoint>& points)
{
    if (points.isEmpty())
        return;
    PreparePen(true);
    FPainter.drawPolygon(points.constData(), int(points.size()));
}

void TCanvas::Polyline(const QList<QPoint>& points)
{
    if (points.isEmpty())
        return;
    PreparePen(false);
    FPainter.drawPolyline(points.constData(), int(points.size()));
}

void TCanvas::PolyBezier(const QList<QPoint>& points)
{
    if (points.size() < 4)
        return;
    PreparePen(false);
    QPainterPath path(points.first());
    // Each curve starts where the previous one ended, so 7 points give two curves. Points left
    // over after the last full group of three are ignored: 6 points give one curve.
    for (qsizetype i = 1; i + 2 < points.size(); i += 3)
        path.cubicTo(points[i], points[i + 1], points[i + 2]);
    // Qt fills a path with the current brush, so the curve stays open only because
    // PreparePen(false) removed it.
    FPainter.drawPath(path);
}

void TCanvas::ArcPath(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, bool pie)
{
    const QRectF box = CanvasOutline(x1, y1, x2, y2);
    const double start = CanvasRayAngle(box.center(), QPoint(x3, y3));
    // The span must be positive to run counter-clockwise. From a ray straight up (90) to one to
    // the right (0) the difference is -90, which becomes 270.
    double span = CanvasRayAngle(box.center(), QPoint(x4, y4)) - start;
    // Equal rays give the whole ellipse, as the system's arcs do.
    while (span <= 0)
        span += 360;
    PreparePen(pie);
    // Qt counts arc angles in sixteenths of a degree: a span of 270 is passed as 4320.
    const int start16 = qRound(start * 16), span16 = qRound(span * 16);
    if (pie)
        FPainter.drawPie(box, start16, span16);
    else
        FPainter.drawArc(box, start16, span16);
}

void TCanvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    ArcPath(x1, y1, x2, y2, x3, y3, x4, y4, false);
}

void TCanvas::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    ArcPath(x1, y1, x2, y2, x3, y3, x4, y4, true);
}

void TCanvas::Draw(int x, int y, const QImage& image)
{
    if (!image.isNull())
        FPainter.drawImage(QPoint(x, y), image);
}

void TCanvas::StretchDraw(const TRect& rect, const QImage& image)
{
    if (image.isNull())
        return;
    FPainter.drawImage(QRect(rect.Left, rect.Top, rect.Width(), rect.Height()), image);
}

void TCanvas::CopyRect(const TRect& dest, TCanvas& source, const TRect& sourceRect)
{
    QPaintDevice* device = source.FPainter.device();
    // This test is what makes the cast to QImage below valid.
    if (device == nullptr || device->devType() != QInternal::Image)
        return;
    const QImage& image = *static_cast<QImage*>(device);
    FPainter.drawImage(QRect(dest.Left, dest.Top, dest.Width(), dest.Height()), image,
                       QRect(sourceRect.Left, sourceRect.Top, sourceRect.Width(), sourceRect.Height()));
}

TRect TCanvas::ClipRect() const
{
    QRect r;
    if (FPainter.hasClipping())
        r = FPainter.clipBoundingRect().toAlignedRect();
    else
        r = FPainter.window();
    // QRect::right() is left + width - 1, while TRect edges are exclusive, so they are computed
    // from the size: a window 100 wide at 0 gives Right = 100.
    return TRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}
