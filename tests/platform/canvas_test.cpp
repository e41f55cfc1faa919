/*
 * Checks fonts and drawing against exact numbers and pixels. The font tests cover the faces that
 * stand in for the Windows ones and the link between point size, pixel height and resolution. The
 * canvas tests paint on a small image through a QPainter and read back pixels on both sides of
 * each edge, which shows what is filled, where a shape stops and which way an arc turns.
 */
#include "platform/tcanvas.h"
#include "platform/tfont.h"

#include <gtest/gtest.h>
#include <QFontInfo>
#include <QImage>
#include <QPainter>

TEST(Font, WindowsFacesAreServedByTheLiberationFaces)
{
    RegisterFontSubstitutes();
    // QFontInfo tells which face is really used, where QFont would only repeat the name asked for.
    EXPECT_EQ(QFontInfo(QFont(QStringLiteral("Arial"))).family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(QFontInfo(QFont(QStringLiteral("Times New Roman"))).family(),
              QStringLiteral("Liberation Serif"));
    EXPECT_EQ(QFontInfo(QFont(QStringLiteral("Courier New"))).family(), QStringLiteral("Liberation Mono"));
}

TEST(Font, SizeAndHeightFollowTheResolution)
{
    struct Case
    {
        int PixelsPerInch;
        int Size;
        int Height;
    };
    // Height is minus Size * PixelsPerInch / 72, rounded: 8 * 96 / 72 = 10.67 gives -11, and 10 *
    // 254 / 72 = 35.3 gives -35.
    const Case cases[] = {{96, 10, -13}, {96, 12, -16}, {96, 8, -11}, {254, 10, -35}, {600, 10, -83}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.PixelsPerInch * 100 + c.Size);
        TFont font;
        font.SetPixelsPerInch(c.PixelsPerInch);
        font.SetSize(c.Size);
        EXPECT_EQ(font.Height(), c.Height);
        EXPECT_EQ(font.Size(), c.Size);
        EXPECT_EQ(font.ToQFont().pixelSize(), -c.Height);
    }

    // Assigning keeps the receiver's resolution and carries the point size.
    TFont printer;
    printer.SetPixelsPerInch(600);
    printer.Assign(TFont(QStringLiteral("Arial"), 12, TFontStyle::fsBold, clRed));
    EXPECT_EQ(printer.PixelsPerInch(), 600);
    EXPECT_EQ(printer.Size(), 12);
    // 12 * 600 / 72 = 100: the height is worked out again for the receiver's 600 per inch.
    EXPECT_EQ(printer.Height(), -100);
    EXPECT_EQ(printer.Style(), TFontStyles(TFontStyle::fsBold));
    EXPECT_EQ(printer.Color(), clRed);
}

TEST(Canvas, TextOutFillsWithTheBrushUnlessClearAndMapsLogicalUnits)
{
    QImage image(210, 297, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    TCanvas canvas(painter);
    canvas.SetBrush(TBrush{clBlue, TBrushStyle::bsSolid});
    canvas.TextOut(0, 0, QStringLiteral("x"));
    EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 255)); // the cell behind the text is filled
    canvas.Brush().Style = TBrushStyle::bsClear;
    canvas.TextOut(100, 0, QStringLiteral("x"));
    EXPECT_EQ(image.pixel(100, 0), qRgb(255, 255, 255));

    // An A4 page in tenths of a millimetre on a 210 x 297 image: 10 units
    // per pixel.
    canvas.SetWindowExtent(QSize(2100, 2970));
    EXPECT_EQ(canvas.WindowExtent(), QSize(2100, 2970));
    canvas.SetBrush(TBrush{clRed, TBrushStyle::bsSolid});
    // Covers pixels 100 to 109 each way, so 105 is inside while 99 and 111 are outside.
    canvas.FillRect(TRect{1000, 1000, 1100, 1100});
    painter.end();
    EXPECT_EQ(image.pixel(105, 105), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(111, 111), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(99, 99), qRgb(255, 255, 255));
}

TEST(Canvas, ShapesFillInsideAndArcsRunCounterClockwise)
{
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    TCanvas canvas(painter);
    canvas.SetBrush(TBrush{clRed, TBrushStyle::bsSolid});
    // From the ray to the right round to the ray upwards: the top-right
    // quarter of the disc.
    canvas.Pie(0, 0, 41, 41, 40, 20, 20, 0);
    // The slanted side follows x + y = 140, so (55, 55) is inside and (85, 85) outside.
    canvas.Polygon({{50, 50}, {90, 50}, {50, 90}});
    canvas.SetPen(TPen{clBlue, 1, TPenStyle::psSolid});
    canvas.Ellipse(60, 0, 100, 40);
    // The pen keeps moving with LineTo only.
    canvas.MoveTo(0, 95);
    canvas.LineTo(10, 95);
    EXPECT_EQ(canvas.PenPos(), QPoint(10, 95));
    TCanvas copy(painter);
    // The source starts at (25, 5) and lands at (0, 60), so the red pixel (30, 10) arrives at (5,
    // 65).
    copy.CopyRect(TRect{0, 60, 20, 80}, canvas, TRect{25, 5, 45, 25});
    painter.end();

    EXPECT_EQ(image.pixel(30, 10), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(10, 10), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(30, 30), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(55, 55), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(85, 85), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(80, 20), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(60, 20), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(99, 20), qRgb(0, 0, 255)); // last column inside the right edge
    // The copied top-right quarter.
    EXPECT_EQ(image.pixel(5, 65), qRgb(255, 0, 0));
}
