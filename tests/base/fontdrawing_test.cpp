/*
 * Checks how fonts are stored as text, how palette and pattern codes are decoded, and where
 * wrapped or centred text lands. The drawing tests send text through a TCanvas to a
 * RecordingDevice, then compare the recorded lines, baselines and clips with positions worked out
 * from the canvas's own text measures, so no pixel size of a font is written in. A last test draws
 * on a real image and looks for ink. CalculeRectTexte is held to the same layout as the drawing:
 * its bottom must agree with the lines drawn.
 */
#include "base/fontfunctions.h"
#include "base/textdrawing.h"
#include "platform/tcanvas.h"
#include "support/golden.h"
#include "support/recordingdevice.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>

namespace {

TFont MakeFont(const QString& name, int size, TFontStyles style, TColor color)
{
    TFont font;
    font.SetName(name);
    font.SetSize(size);
    font.SetStyle(style);
    font.SetColor(color);
    return font;
}

} // namespace

// The form is colour, name, size and four flags in the order bold, italic, underline, strike-out,
// so italic with underline gives 0110. The colour is written as a signed 32-bit number: 0xFF00000F
// comes out as -16777201.
TEST(FontText, WritesAndReadsTheStoredForm)
{
    struct Case
    {
        TFont Font;
        const char* Text;
    };
    const Case cases[] = {
        {MakeFont(QStringLiteral("Times New Roman"), 12, TFontStyle::fsItalic | TFontStyle::fsUnderline,
                  clRed),
         "255,Times New Roman,12,0110"},
        {MakeFont(QStringLiteral("Arial"), 10, TFontStyle::fsBold, clBlack), "0,Arial,10,1000"},
        {MakeFont(QStringLiteral("Courier New"), 8, TFontStyle::fsStrikeOut, TColor(0xFF00000F)),
         "-16777201,Courier New,8,0001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(PoliceVersTexte(c.Font), QString::fromLatin1(c.Text));
        // The font read into starts with another name, size and colour than each case, so a field
        // that TexteVersPolice left alone would fail the comparison.
        TFont read = MakeFont(QStringLiteral("Wingdings"), 30, TFontStyle::fsBold, clBlue);
        TexteVersPolice(read, QString::fromLatin1(c.Text));
        EXPECT_EQ(read, c.Font);
    }
}

TEST(FontText, ReadsDefaultsAndFallsBackOnBadSizes)
{
    const TFont start = MakeFont(QStringLiteral("Wingdings"), 30, TFontStyle::fsBold, clBlue);
    const TFont blackArial10 = MakeFont(QStringLiteral("Arial"), 10, {}, clBlack);
    struct Case
    {
        const char* Text;
        TFont Expected;
    };
    // Empty fields take the defaults Arial, 10, no style and black. A $ starts a hexadecimal
    // colour, blanks inside a number are dropped ("12 34" is 1234), and missing flags count as off
    // ("01" is italic alone). A bad colour costs only the colour, whereas a bad size also discards
    // the valid name, colour and flags.
    const Case cases[] = {
        {",,,", blackArial10},
        {"   ", start}, // blank: unchanged
        {"", start},
        {"255,Arial,douze,1111", blackArial10}, // size not an integer: everything reset
        {"$FF,,14,01", MakeFont(QStringLiteral("Arial"), 14, TFontStyle::fsItalic, clRed)},
        {"12 34,Tahoma,,1", MakeFont(QStringLiteral("Tahoma"), 10, TFontStyle::fsBold, 1234)},
        {"abc,Tahoma,9,0000", MakeFont(QStringLiteral("Tahoma"), 9, {}, clBlack)}, // colour unreadable: 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        TFont font = start;
        TexteVersPolice(font, QString::fromLatin1(c.Text));
        EXPECT_EQ(font, c.Expected);
    }
}

TEST(FontText, PaletteAndPatternCodes)
{
    EXPECT_EQ(IndiceVersCouleur(0), RGBColor(0, 0, 0));
    EXPECT_EQ(IndiceVersCouleur(1), RGBColor(128, 0, 0));
    // A TColor holds red in its low byte, so 0x0000FF is red and 0xFF0000 below is blue.
    EXPECT_EQ(IndiceVersCouleur(9), 0x0000FF);
    EXPECT_EQ(IndiceVersCouleur(12), 0xFF0000);
    EXPECT_EQ(IndiceVersCouleur(14), RGBColor(0, 255, 255));
    EXPECT_EQ(IndiceVersCouleur(15), RGBColor(255, 255, 255));
    EXPECT_EQ(IndiceVersCouleur(16), RGBColor(192, 192, 192));
    EXPECT_EQ(IndiceVersCouleur(17), RGBColor(128, 128, 128));
    // Indices just outside 0 to 17 fall back to clSilver.
    EXPECT_EQ(IndiceVersCouleur(18), clSilver);
    EXPECT_EQ(IndiceVersCouleur(-1), clSilver);

    // Codes 0 to 7 each have their style; the last entry is code 8, which falls back to bsClear as
    // negative codes do.
    const TBrushStyle styles[] = {
        TBrushStyle::bsClear,     TBrushStyle::bsSolid,     TBrushStyle::bsHorizontal,
        TBrushStyle::bsVertical,  TBrushStyle::bsFDiagonal, TBrushStyle::bsBDiagonal,
        TBrushStyle::bsDiagCross, TBrushStyle::bsCross,     TBrushStyle::bsClear};
    for (int code = 0; code < 9; ++code)
        EXPECT_EQ(IndiceVersMotifBrosse(code), styles[code]) << code;
    EXPECT_EQ(IndiceVersMotifBrosse(-3), TBrushStyle::bsClear);
}

TEST(FontText, MetricCanvasGetsFontsInTenthsOfAMillimetre)
{
    RecordingDevice device(QSize(794, 1123));
    QPainter painter(&device);
    struct Case
    {
        QSize Extent;
        bool Printer;
        int PixelsPerInch;
    };
    // An A4 extent in tenths of a millimetre, upright or on its side, gets 254 pixels per inch,
    // since an inch is 254 tenths. Another extent, or none, leaves the font at 96.
    const Case cases[] = {
        {QSize(2100, 2970), false, 254}, {QSize(2970, 2100), false, 254},
        {QSize(2100, 2970), true, 96}, // the printer's canvas keeps its own
        {QSize(1000, 1000), false, 96},  {QSize(), false, 96},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Extent.width());
        TCanvas canvas(painter, c.Printer);
        canvas.SetWindowExtent(c.Extent);
        canvas.Font().SetSize(12);
        AjustePoliceMetrique(canvas);
        EXPECT_EQ(canvas.Font().PixelsPerInch(), c.PixelsPerInch);
        EXPECT_EQ(canvas.Font().Size(), 12);
        if (c.PixelsPerInch == 254) {
            // 12 * 254 / 72 = 42.33, rounded to 42; the sign is negative because the height is
            // that of the characters. The size in points must stay 12.
            EXPECT_EQ(canvas.Font().Height(), -42); // 12 pt = 4.23 mm
        }
    }
}

// Gives each test a fresh recording device with a canvas set to Arial 10. h is the step from one
// line to the next, and ascent turns the top of a line into the baseline the device records.
class TextDrawing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterFontSubstitutes();
        painter = std::make_unique<QPainter>(&device);
        canvas = std::make_unique<TCanvas>(*painter);
        canvas->Font().SetName(QStringLiteral("Arial"));
        canvas->Font().SetSize(10);
        // Measured only once the name and size are set; a test that changed the font would have to
        // measure again.
        h = canvas->TextHeight(QStringLiteral("l"));
        ascent = QFontMetrics(canvas->Font().ToQFont()).ascent();
    }

    int Width(const QString& text) const { return canvas->TextWidth(text); }

    // Declared before the painter and canvas so that it is destroyed after them: a QPainter must
    // not outlive its device.
    RecordingDevice device{QSize(600, 600)};
    std::unique_ptr<QPainter> painter;
    std::unique_ptr<TCanvas> canvas;
    int h = 0;
    int ascent = 0;
};

TEST_F(TextDrawing, OverlongWordIsCutWhereItStopsFittingAndGoesOn)
{
    const TRect rect{10, 20, 110, 400};
    // The usable width is the rectangle's less one "l", and a line must be strictly narrower than
    // that. The tests below use the same limit.
    const int w = rect.Width() - Width(QStringLiteral("l"));
    const QString text = QStringLiteral("Anticonstitutionnellement fin");
    ASSERT_GE(Width(QStringLiteral("Anticonstitutionnellement")), w) << "the word must not fit";

    AfficheTexteMulti(*canvas, text, rect);
    const QList<RecordedText>& lines = device.Texts();
    ASSERT_GE(lines.size(), 2);
    // Joining the lines gives the text back exactly, so the cut neither loses a character nor adds
    // a hyphen.
    EXPECT_EQ(device.Lines().join(QString()), text);
    // The first line is the longest part of the word that fits.
    const QString first = lines.at(0).Text;
    EXPECT_FALSE(first.contains(QLatin1Char(' ')));
    EXPECT_LT(Width(first), w);
    // One more character would have reached the limit, so the cut is not made too early.
    EXPECT_GE(Width(text.left(first.size() + 1)), w);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_LT(Width(lines.at(i).Text), w);
        // Line i has its top at 20 + 2 + i * h: the text starts two pixels below the rectangle's
        // top.
        EXPECT_EQ(lines.at(i).Baseline, QPointF(rect.Left, rect.Top + 2 + i * h + ascent));
        EXPECT_EQ(lines.at(i).Clip, QRectF(10, 20, 100, 380));
        EXPECT_EQ(lines.at(i).Family, QStringLiteral("Arial"));
    }

    // The measure gives the bottom just below the last of those lines.
    const TRect needed = CalculeRectTexte(*canvas, text, rect);
    // Only the bottom changes; the left, top and right sides come back as given.
    EXPECT_EQ(needed, (TRect{10, 20, 110, int(20 + 2 + lines.size() * h)}));
}

TEST_F(TextDrawing, LinesBreakAfterTheLastBlankThatFits)
{
    const QString text = QStringLiteral("Le chat dort sur le tapis rouge du salon");
    // The extra "l" cancels the one taken off below, so w is exactly the width of "Le chat do".
    // "Le chat " fits and "dort" does not, which forces the break after the blank.
    const TRect rect{0, 0, Width(QStringLiteral("Le chat do")) + Width(QStringLiteral("l")), 500};
    const int w = rect.Width() - Width(QStringLiteral("l"));

    AfficheTexteMulti(*canvas, text, rect);
    const QStringList lines = device.Lines();
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines.at(0), QStringLiteral("Le chat "));
    EXPECT_EQ(lines.join(QString()), text);
    // Stops before the last line, which has no following word to test and need not end with a
    // blank.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        SCOPED_TRACE(lines.at(i));
        EXPECT_TRUE(lines.at(i).endsWith(QLatin1Char(' '))); // the blank stays on its line
        EXPECT_LT(Width(lines.at(i)), w);
        // The next word with its blank would not have fitted on this line.
        const QString next = lines.at(i + 1).section(QLatin1Char(' '), 0, 0);
        EXPECT_GE(Width(lines.at(i) + next + QLatin1Char(' ')), w);
    }
}

TEST_F(TextDrawing, LineBreaksAndTheBottomOfTheRectangle)
{
    const TRect wide{0, 10, 500, 500};
    struct Case
    {
        QString Text;
        QStringList Lines;
        int LineCount; // lines the measure counts
    };
    // Lines holds what is drawn, LineCount the rows measured. They differ for "\r\nun": one text
    // is drawn, on the second row, and two rows are counted. An empty text counts none, so its
    // bottom is just 10 + 2.
    const Case cases[] = {
        {QStringLiteral("un\r\ndeux"), {QStringLiteral("un"), QStringLiteral("deux")}, 2},
        // Empty lines inside the text collapse; a leading CR LF keeps its line.
        {QStringLiteral("un\r\n\r\n\r\ndeux"), {QStringLiteral("un"), QStringLiteral("deux")}, 2},
        {QStringLiteral("\r\nun"), {QStringLiteral("un")}, 2},
        {QStringLiteral("seul"), {QStringLiteral("seul")}, 1},
        {QString(), {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        // The device keeps recording from one case to the next, so it is emptied first.
        device.Clear();
        AfficheTexteMulti(*canvas, c.Text, wide);
        EXPECT_EQ(device.Lines(), c.Lines);
        EXPECT_EQ(CalculeRectTexte(*canvas, c.Text, wide).Bottom, 10 + 2 + c.LineCount * h);
        // With nothing drawn there is no last text to look at.
        if (!c.Lines.isEmpty()) {
            EXPECT_EQ(device.Texts().constLast().Baseline.y(), 10 + 2 + (c.LineCount - 1) * h + ascent);
        }
    }

    // A rectangle two lines tall stops before a line that would pass its
    // bottom (the probe "jl" must fit below the current line).
    device.Clear();
    const int jl = canvas->TextHeight(QStringLiteral("jl"));
    // One pixel too short for a third line: it would start at 2 + 2 * h and the probe would end at
    // 2 + 2 * h + jl, just past the bottom. So "c" and "d" are not drawn.
    const TRect shortRect{0, 0, 500, 2 + 2 * h + jl - 1};
    AfficheTexteMulti(*canvas, QStringLiteral("a\r\nb\r\nc\r\nd"), shortRect);
    EXPECT_EQ(device.Lines(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
}

TEST_F(TextDrawing, CentredRoutinesPlaceTheirLines)
{
    const TRect rect{20, 30, 220, 130};

    AfficheTexteCentre(*canvas, QStringLiteral("Titre"), rect);
    AfficheTexteCentreV(*canvas, QStringLiteral("Titre"), rect, 7);
    // The + 1 rounds an odd remainder up: with h at 15, the 85 spare pixels put 43 above the line.
    const int y = 30 + (100 - h + 1) / 2 + ascent;
    ASSERT_EQ(device.Texts().size(), 2);
    EXPECT_EQ(device.Texts().at(0).Baseline, QPointF(20 + (200 - Width(QStringLiteral("Titre")) + 1) / 2, y));
    // AfficheTexteCentreV centres vertically only; its last argument is the offset from the left
    // side, 20 + 7 = 27.
    EXPECT_EQ(device.Texts().at(1).Baseline, QPointF(27, y));
    EXPECT_EQ(device.Texts().at(0).Clip, QRectF(20, 30, 200, 100));

    device.Clear();
    AfficheTexteMultiCentreH(*canvas, QStringLiteral("court\r\nun peu plus long"), rect);
    // The wrapped routine centres each line in a width reduced by one "l" and three more pixels,
    // and rounds halves down, unlike AfficheTexteCentre above.
    const int w = 200 - Width(QStringLiteral("l")) - 3;
    ASSERT_EQ(device.Lines(), (QStringList{QStringLiteral("court"), QStringLiteral("un peu plus long")}));
    EXPECT_EQ(device.Texts().at(0).Baseline,
              QPointF(20 + (w - Width(QStringLiteral("court"))) / 2, 32 + ascent));
    EXPECT_EQ(device.Texts().at(1).Baseline.x(), 20 + (w - Width(QStringLiteral("un peu plus long"))) / 2);

    // Vertically centred block: measured at 2 lines, moved down to the middle
    // and lifted by a sixth of the font height.
    device.Clear();
    AfficheTexteMultiCentreV(*canvas, QStringLiteral("a\r\nb"), rect);
    const int blockHeight = 2 + 2 * h;
    // For example, with h at 15 and a font height of -13, the block is 32 tall and the top is 30 +
    // 70 / 2 - 13 / 6 = 63. The drawing then adds its usual two pixels.
    const int top = 30 + (100 - blockHeight + 2) / 2 - std::abs(canvas->Font().Height()) / 6;
    ASSERT_EQ(device.Lines(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(device.Texts().at(0).Baseline, QPointF(20, top + 2 + ascent));

    device.Clear();
    AfficheTexteMultiCentre(*canvas, QStringLiteral("a"), rect);
    // The measured bottom is 30 + 2 + h and half of what remains below it goes above. There is no
    // + 2 here, so the block sits one pixel higher than the formula for AfficheTexteMultiCentreV
    // would put it.
    const int topCentre = 30 + (130 - (30 + 2 + h)) / 2 - std::abs(canvas->Font().Height()) / 6;
    ASSERT_EQ(device.Lines(), QStringList{QStringLiteral("a")});
    EXPECT_EQ(device.Texts().at(0).Baseline.y(), topCentre + 2 + ascent);
}

TEST_F(TextDrawing, BrushIsClearWhileDrawingAndComesBack)
{
    // A brush that is neither clear nor solid, so that a routine leaving its own brush behind
    // shows in the comparison after the three calls.
    canvas->SetBrush(TBrush{clRed, TBrushStyle::bsCross});
    AfficheTexteMulti(*canvas, QStringLiteral("texte"), TRect{0, 0, 100, 100});
    AfficheTexteMultiCentre(*canvas, QStringLiteral("texte"), TRect{0, 0, 100, 100});
    AfficheTexteCentreV(*canvas, QStringLiteral("texte"), TRect{0, 0, 100, 100}, 0);
    EXPECT_EQ(canvas->Brush(), (TBrush{clRed, TBrushStyle::bsCross}));
}

TEST(TextDrawingOnImage, WrappedWordIsDrawnOnTwoLinesInsideTheRectangle)
{
    RegisterFontSubstitutes();
    QImage image(300, 200, QImage::Format_RGB32);
    // 3780 dots per metre is 96 per inch, which fixes the pixel size of a 10 point font whatever
    // the screen.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    // A new QImage has undefined pixels; the white ground is what lets any other colour count as
    // ink.
    image.fill(Qt::white);
    QPainter painter(&image);
    TCanvas canvas(painter);
    canvas.Font().SetName(QStringLiteral("Arial"));
    canvas.Font().SetSize(10);
    const TRect rect{20, 20, 120, 180};
    const int h = canvas.TextHeight(QStringLiteral("l"));
    AfficheTexteMulti(canvas, QStringLiteral("Anticonstitutionnellement"), rect);
    painter.end();

    // Ink per text row, and nothing outside the rectangle.
    QList<int> inkRows;
    int rightmost = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == qRgb(255, 255, 255))
                continue;
            EXPECT_TRUE(x >= rect.Left && x < rect.Right && y >= rect.Top && y < rect.Bottom)
                << x << "," << y;
            rightmost = std::max(rightmost, x);
            // Row 0 starts two pixels below the top, as in the recorded tests. Ink in those two
            // pixels would still count as row 0, because integer division rounds towards zero.
            const int row = (y - rect.Top - 2) / h;
            if (!inkRows.contains(row))
                inkRows.append(row);
        }
    }
    // Rows are met from top to bottom, so the list is in order; a third line or a missing one
    // would change it.
    EXPECT_EQ(inkRows, (QList<int>{0, 1}));
    // The first line runs close to the right margin before the cut.
    EXPECT_GT(rightmost, rect.Right - 25);
    // The measure must find the same two lines as the ink.
    EXPECT_EQ(CalculeRectTexte(canvas, QStringLiteral("Anticonstitutionnellement"), rect).Bottom,
              20 + 2 + 2 * h);
}
