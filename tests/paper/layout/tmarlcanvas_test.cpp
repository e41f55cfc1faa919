/*
 * Tests the canvas wrapper and the drawing procedures built on it in two ways. Geometry is checked
 * through a recording subclass that has no device and notes the lines, polygons and ellipses it is
 * sent. Pixel rules are checked by painting on a white QImage and then looking for ink. The
 * painter lives in an inner block where pixels are read afterwards, so that painting has ended by
 * then. Coordinates grow downwards, and the right and bottom edges of a shape are exclusive.
 */
#include "paper/layout/tmarlcanvas.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>

namespace {

// Records the lines and polygons the drawing procedures send, without a
// device.
class TCanvasEnregistreur : public TMarlCanvas
{
public:
    // With a null canvas the base class draws nothing, so only the overrides below leave a trace.
    TCanvasEnregistreur() : TMarlCanvas(nullptr) {}

    struct Segment
    {
        QPoint De, A;
        bool operator==(const Segment&) const = default;
    };
    QList<Segment> Segments;
    QList<QList<QPoint>> Polygones;
    QList<TRect> Ellipses;

    // The pen position is kept here because LineTo receives only the end point; a segment's start
    // comes from the previous MoveTo or LineTo.
    void MoveTo(int X, int Y) override { FPos = QPoint(X, Y); }
    void LineTo(int X, int Y) override
    {
        Segments.append({FPos, QPoint(X, Y)});
        FPos = QPoint(X, Y);
    }
    void Polygon(const QList<QPoint>& Points) override { Polygones.append(Points); }
    void Ellipse(int X1, int Y1, int X2, int Y2) override { Ellipses.append(TRect{X1, Y1, X2, Y2}); }

private:
    QPoint FPos;
};

QImage ImageBlanche(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

bool Encre(const QImage& image, int x, int y)
{
    // The images are opaque RGB32 filled with white, so a pixel that differs from opaque white has
    // been painted.
    return image.pixel(x, y) != qRgb(255, 255, 255);
}

} // namespace

TEST(TMarlCanvas, SansCanvasNeDessineRienEtRepondZero)
{
    TMarlCanvas cv(nullptr);
    cv.Rectangle(0, 0, 10, 10);
    cv.MoveTo(1, 1);
    cv.LineTo(5, 5);
    cv.TextOut(0, 0, QStringLiteral("x"));
    cv.DrawLineInRect(TRect{0, 0, 10, 10}, 30);
    // The procedures that take the wrapper must also get through with no canvas behind it.
    DessineFleche(cv, TRect{0, 0, 100, 20}, 180, 30, 10, true, 2);
    MetGrasCanvasPDF(cv, true);
    EXPECT_EQ(cv.TextWidth(QStringLiteral("abc")), 0);
    EXPECT_EQ(cv.TextHeight(QStringLiteral("abc")), 0);
    EXPECT_EQ(cv.TextExtent(QStringLiteral("abc")), QSize(0, 0));
    EXPECT_EQ(cv.GetPixelPerInch(), 0);
    EXPECT_FALSE(cv.IsSameCanvas(nullptr));
    EXPECT_EQ(cv.GetBrush(), nullptr);
    EXPECT_EQ(cv.GetPen(), nullptr);
    EXPECT_EQ(cv.GetFont(), nullptr);
}

TEST(TMarlCanvas, ResolutionEcranInjecteeEtCanvasReconnu)
{
    QImage image = ImageBlanche(10, 10);
    QPainter painter(&image);
    TCanvas canvas(painter);
    TMarlCanvas cv(&canvas);
    // The resolution is set through the class, not the instance, so it is not undone when cv goes
    // away.
    TMarlCanvas::SetResolutionEcran(96);
    EXPECT_EQ(cv.GetPixelPerInch(), 96);
    EXPECT_EQ(cv.PPP, 96);
    EXPECT_TRUE(cv.IsSameCanvas(&canvas));
    // Both canvases share one painter, yet they are not the same: the comparison is about the
    // TCanvas object.
    TCanvas autre(painter);
    EXPECT_FALSE(cv.IsSameCanvas(&autre));
}

TEST(TMarlCanvas, DrawLineInRect)
{
    struct Cas
    {
        double Angle;
        QPoint De, A;
    };
    // The line passes through the centre (50, 5). At 45 degrees it meets top and bottom 5 units
    // either side of x = 50. At 5 degrees it reaches the sides instead, 50 * tan(5) = 4.37 above
    // and below the centre, which rounds to y = 1 and y = 9.
    const Cas cas[] = {
        {45, {55, 10}, {45, 0}}, // leaves through top and bottom
        {5, {0, 1}, {100, 9}},   {0, {0, 5}, {100, 5}},   {180, {0, 5}, {100, 5}},
        {90, {50, 0}, {50, 10}}, {360, {0, 5}, {100, 5}}, // the tangent branch, still horizontal
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Angle);
        TCanvasEnregistreur cv;
        cv.DrawLineInRect(TRect{0, 0, 100, 10}, c.Angle);
        ASSERT_EQ(cv.Segments.size(), 1);
        EXPECT_EQ(cv.Segments[0].De, c.De);
        EXPECT_EQ(cv.Segments[0].A, c.A);
    }
}

TEST(DessineFleche, TriangleAuBoutSelonLAngle)
{
    TCanvasEnregistreur cv;
    DessineFleche(cv, TRect{0, 0, 100, 20}, 180, 30, 10, false, 2);
    ASSERT_EQ(cv.Segments.size(), 1);
    EXPECT_EQ(cv.Segments[0].De, QPoint(0, 10));
    EXPECT_EQ(cv.Segments[0].A, QPoint(100, 10));
    ASSERT_EQ(cv.Polygones.size(), 1);
    // The tip is the shaft's end. The two back corners lie 10 units from it at 30 degrees on
    // either side: 100 - 10 * cos(30) = 91.34 gives x = 91, and 10 * sin(30) = 5 gives y = 5 and
    // 15.
    EXPECT_EQ(cv.Polygones[0], (QList<QPoint>{{100, 10}, {91, 5}, {91, 15}}));

    // 0 and 360 must act alike and put the head at the left end, opposite to 180.
    for (int angle : {0, 360}) {
        SCOPED_TRACE(angle);
        TCanvasEnregistreur gauche;
        DessineFleche(gauche, TRect{0, 0, 100, 20}, angle, 30, 10, false, 2);
        ASSERT_EQ(gauche.Polygones.size(), 1);
        EXPECT_EQ(gauche.Polygones[0].first(), QPoint(0, 10));
    }
}

TEST(DessineFleche, TetesSelonLeType)
{
    // Strokes for 0 and 1 (1 wider), a disc for 3, the notched head at both
    // ends for a double arrow of type 4, nothing for an unknown type.
    TCanvasEnregistreur traits;
    DessineFleche(traits, TRect{0, 0, 100, 20}, 180, 30, 10, false, 0);
    // The shaft comes first, then the two strokes of the head.
    ASSERT_EQ(traits.Segments.size(), 3);
    EXPECT_EQ(traits.Segments[1], (TCanvasEnregistreur::Segment{{100, 10}, {91, 5}}));
    TCanvasEnregistreur larges;
    DessineFleche(larges, TRect{0, 0, 100, 20}, 180, 30, 10, false, 1);
    ASSERT_EQ(larges.Segments.size(), 3);
    // 100 - 10 * cos(50) = 93.57 rounds to 94, and 10 - 10 * sin(50) = 2.34 rounds to 2.
    EXPECT_EQ(larges.Segments[1].A, QPoint(94, 2)); // 50 degrees
    TCanvasEnregistreur disque;
    DessineFleche(disque, TRect{0, 0, 100, 20}, 180, 30, 10, false, 3);
    // The disc is centred on the tip (100, 10), and the head length 10 is its diameter.
    EXPECT_EQ(disque.Ellipses, (QList<TRect>{{95, 5, 105, 15}}));
    TCanvasEnregistreur double4;
    DessineFleche(double4, TRect{0, 0, 100, 20}, 180, 30, 10, true, 4);
    ASSERT_EQ(double4.Polygones.size(), 2);
    // The third point is the notch, on the shaft 4 units behind the tip.
    EXPECT_EQ(double4.Polygones[0], (QList<QPoint>{{100, 10}, {91, 5}, {96, 10}, {91, 15}}));
    // The other head is the first one turned half a turn about the middle (50, 10): (91, 5)
    // becomes (9, 15), which is why the corners swap.
    EXPECT_EQ(double4.Polygones[1], (QList<QPoint>{{0, 10}, {9, 15}, {4, 10}, {9, 5}}));
    TCanvasEnregistreur aucune;
    DessineFleche(aucune, TRect{0, 0, 100, 20}, 180, 30, 10, true, 9);
    // Only the shaft is left, even with the double-arrow flag set.
    EXPECT_EQ(aucune.Segments.size(), 1);
    EXPECT_TRUE(aucune.Polygones.isEmpty());
}

TEST(TMarlCanvas, BordsDroitEtBasExclusSansLissage)
{
    QImage image = ImageBlanche(40, 40);
    {
        QPainter painter(&image);
        TCanvas canvas(painter);
        // A clear brush leaves the inside white, so the check at (15, 15) can tell outline from
        // fill.
        canvas.Brush().Style = TBrushStyle::bsClear;
        TMarlCanvas cv(&canvas);
        cv.Rectangle(10, 10, 20, 20);
    }
    for (int y : {10, 15, 19}) {
        SCOPED_TRACE(y);
        EXPECT_TRUE(Encre(image, 10, y));
        EXPECT_TRUE(Encre(image, 19, y));
        EXPECT_FALSE(Encre(image, 20, y));
        EXPECT_FALSE(Encre(image, 9, y));
    }
    EXPECT_TRUE(Encre(image, 15, 19));
    EXPECT_FALSE(Encre(image, 15, 20));
    EXPECT_FALSE(Encre(image, 15, 15));
    // Only black and white: nothing antialiased.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_TRUE(image.pixel(x, y) == qRgb(0, 0, 0) || image.pixel(x, y) == qRgb(255, 255, 255));
}

TEST(TMarlCanvas, LineToSArreteUnPixelAvant)
{
    QImage image = ImageBlanche(40, 40);
    {
        QPainter painter(&image);
        TCanvas canvas(painter);
        TMarlCanvas cv(&canvas);
        cv.MoveTo(5, 5);
        cv.LineTo(30, 5);
        cv.LineTo(30, 20);
        // The pen still moves to the full end point although that pixel is not painted, so joined
        // lines leave no gap.
        EXPECT_EQ(cv.GetPenPos(), QPoint(30, 20));
    }
    EXPECT_TRUE(Encre(image, 5, 5));
    EXPECT_TRUE(Encre(image, 29, 5));
    EXPECT_TRUE(Encre(image, 30, 5)); // first pixel of the second line
    EXPECT_TRUE(Encre(image, 30, 19));
    EXPECT_FALSE(Encre(image, 30, 20));
}

TEST(TMarlCanvas, DrawTexteGardeLEsperluette)
{
    QImage image = ImageBlanche(200, 40);
    QPainter painter(&image);
    TCanvas canvas(painter);
    canvas.SetFont(TFont(QStringLiteral("Liberation Sans"), 10));
    TMarlCanvas cv(&canvas);
    const TRect zone{0, 0, 200, 40};
    // DT_CALCRECT asks for the measured rectangle. An ampersand taken as a mnemonic prefix would
    // not be counted, and the width would equal that of "AB".
    const TRect avec = cv.DrawTexte(QStringLiteral("A&B"), zone, DT_SINGLELINE | DT_CALCRECT);
    const TRect sans = cv.DrawTexte(QStringLiteral("AB"), zone, DT_SINGLELINE | DT_CALCRECT);
    EXPECT_EQ(avec.Width(), cv.TextWidth(QStringLiteral("A&B")));
    EXPECT_GT(avec.Width(), sans.Width());
    const TRect dessine = cv.DrawTexte(QStringLiteral("A&B"), zone, DT_SINGLELINE);
    EXPECT_EQ(dessine.Width(), avec.Width());
}

TEST(TMarlCanvas, TexteTourneEtGras)
{
    QImage image = ImageBlanche(100, 100);
    {
        QPainter painter(&image);
        TCanvas canvas(painter);
        canvas.SetFont(TFont(QStringLiteral("Liberation Sans"), 12));
        TMarlCanvas cv(&canvas);
        TLesFont lesFont;
        // The angle is in tenths of a degree, so 900 is a quarter turn. The former angle is kept
        // in lesFont for RemetFontStdScv to put back.
        cv.CreerFontRotScv(900, lesFont);
        EXPECT_EQ(lesFont.New, 900);
        EXPECT_EQ(lesFont.Sauve, 0);
        cv.TextOut(50, 90, QStringLiteral("MMMMM"));
        cv.RemetFontStdScv(lesFont);
        MetGrasCanvasPDF(cv, true);
        EXPECT_TRUE(cv.GetFont()->Style().testFlag(TFontStyle::fsBold));
        MetGrasCanvasPDF(cv, false);
        EXPECT_FALSE(cv.GetFont()->Style().testFlag(TFontStyle::fsBold));
    }
    // Turned a quarter counter-clockwise, the text runs upwards from
    // (50, 90): ink above the start, none to its right.
    int hautEncre = 100, droiteEncre = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            if (Encre(image, x, y)) {
                hautEncre = std::min(hautEncre, y);
                droiteEncre = std::max(droiteEncre, x);
            }
    EXPECT_LT(hautEncre, 60);
    EXPECT_LE(droiteEncre, 70);
}

TEST(DessinsCanvas, PoigneeEtConversion)
{
    QImage image = ImageBlanche(40, 40);
    {
        QPainter painter(&image);
        TCanvas canvas(painter);
        canvas.Brush().Color = clBlack;
        // The handle is centred on the point: 6 pixels around 20 run from 17 to 22, and 23 is
        // already outside.
        DessinePoignee(canvas, 20, 20, 6, 6);
    }
    EXPECT_TRUE(Encre(image, 17, 17));
    EXPECT_TRUE(Encre(image, 22, 22));
    EXPECT_FALSE(Encre(image, 23, 23));
    EXPECT_FALSE(Encre(image, 16, 16));
    EXPECT_EQ(PixelsVersCentiemesMm(96, 96), 2540);
    // Pixels * 2540 / dpi, an inch being 2540 hundredths of a millimetre: 600 * 2540 / 300 = 5080.
    // One pixel at 600 dpi gives 4.23, hence 4.
    EXPECT_EQ(PixelsVersCentiemesMm(600, 300), 5080);
    EXPECT_EQ(PixelsVersCentiemesMm(1, 600), 4);
}
