#include "platform/tcanvas.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>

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
    if (extent.isEmpty() || device == nullptr) {
        FPainter.setWindow(FPainter.viewport());
        FWindowExtent = QSize(1, 1);
        return;
    }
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
    FPainter.drawText(x, y + metrics.ascent(), text);
}

void TCanvas::TextOut(int x, int y, const QString& text)
{
    DrawText(x, y, text);
}

void TCanvas::TextRect(const TRect& clip, int x, int y, const QString& text)
{
    FPainter.save();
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
