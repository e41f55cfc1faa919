#include "base/textdrawing.h"

#include "platform/tcanvas.h"

#include <cmath>

namespace {

const QString CRLF = QStringLiteral("\r\n");

// Clears the brush for the time of a drawing routine.
class ClearBrush
{
public:
    explicit ClearBrush(TCanvas& canvas) : FCanvas(canvas), FSaved(canvas.Brush())
    {
        FCanvas.Brush().Style = TBrushStyle::bsClear;
    }
    ~ClearBrush() { FCanvas.SetBrush(FSaved); }

private:
    TCanvas& FCanvas;
    TBrush FSaved;
};

enum class Mode {
    Measure,  // CalculeRectTexte
    Left,     // AfficheTexteMulti
    CentredH, // AfficheTexteMultiCentreH
};

// Length of the longest prefix of `text` narrower than `limit`.
qsizetype FittingPrefix(const TCanvas& canvas, const QString& text, double limit)
{
    // Widths grow with length, so a binary search finds the boundary.
    qsizetype low = 0;
    qsizetype high = text.size();
    while (low < high) {
        const qsizetype mid = (low + high + 1) / 2;
        if (canvas.TextWidth(text.left(mid)) < limit)
            low = mid;
        else
            high = mid - 1;
    }
    return low;
}

// The shared line breaker; returns the y below the last line (canvas units).
int WrapText(TCanvas& canvas, QString text, const TRect& rect, double scale, Mode mode)
{
    int w = rect.Width() - canvas.TextWidth(QStringLiteral("l"));
    if (mode == Mode::CentredH)
        w -= 3;
    const double limit = mode == Mode::Measure ? std::ceil(w * scale) : w * scale;
    int y = mode == Mode::Measure ? int(std::ceil(scale * (rect.Top + 2))) : rect.Top + 2;
    auto advance = [&](int height) {
        return mode == Mode::Measure ? height : int(std::ceil(height / scale));
    };

    auto draw = [&](const QString& line) {
        if (mode == Mode::Measure)
            return;
        int x = rect.Left;
        if (mode == Mode::CentredH)
            x = rect.Left + (w - canvas.TextWidth(line)) / 2;
        canvas.TextRect(rect, x, y, line);
    };
    const QString bottomProbe = mode == Mode::CentredH ? QStringLiteral("j") : QStringLiteral("jl");

    if (mode != Mode::CentredH && text.startsWith(CRLF)) {
        y += advance(canvas.TextHeight(QStringLiteral("l")));
        text.remove(0, 2);
    }

    while (!text.isEmpty()) {
        const qsizetype lineBreak = text.indexOf(CRLF);
        if (lineBreak < 0 && canvas.TextWidth(text) < limit) {
            draw(text);
            y += advance(canvas.TextHeight(text));
            break;
        }

        QString line = lineBreak < 0 ? text : text.left(lineBreak);
        if (!line.isEmpty() && canvas.TextWidth(line) >= limit) {
            const QString fitting = line.left(FittingPrefix(canvas, line, limit));
            const qsizetype blank = fitting.lastIndexOf(QLatin1Char(' '));
            // Break after the last blank that fits; a word with no blank
            // before it is cut where it stops fitting.
            line = blank >= 0 ? fitting.left(blank + 1) : fitting;
            if (line.isEmpty())
                break; // not even one character fits: the rest is dropped
        }

        // An empty line (CR LF right after a cut) still takes its height, so
        // the text below keeps its place.
        const int height = canvas.TextHeight(line.isEmpty() ? QStringLiteral("l") : line);
        if (!line.isEmpty())
            draw(line);
        y += advance(height);
        text.remove(0, line.size());
        qsizetype drop = 0;
        while (drop < text.size() &&
               (text.at(drop) == QLatin1Char('\r') || text.at(drop) == QLatin1Char('\n')))
            ++drop;
        text.remove(0, drop);

        if (mode != Mode::Measure && rect.Bottom < y + canvas.TextHeight(bottomProbe))
            break;
    }
    return y;
}

} // namespace

void AfficheTexteCentreV(TCanvas& canvas, const QString& text, const TRect& rect, int offset)
{
    ClearBrush clear(canvas);
    const int y = rect.Top + (rect.Height() - canvas.TextHeight(text) + 1) / 2;
    canvas.TextRect(rect, rect.Left + offset, y, text);
}

void AfficheTexteCentre(TCanvas& canvas, const QString& text, const TRect& rect)
{
    ClearBrush clear(canvas);
    const int y = rect.Top + (rect.Height() - canvas.TextHeight(text) + 1) / 2;
    const int x = rect.Left + (rect.Width() - canvas.TextWidth(text) + 1) / 2;
    canvas.TextRect(rect, x, y, text);
}

TRect CalculeRectTexte(TCanvas& canvas, const QString& text, const TRect& rect, double scale)
{
    const int y = WrapText(canvas, text, rect, scale, Mode::Measure);
    return TRect{rect.Left, rect.Top, rect.Right, int(std::ceil(y / scale))};
}

void AfficheTexteMulti(TCanvas& canvas, const QString& text, const TRect& rect, double scale)
{
    ClearBrush clear(canvas);
    WrapText(canvas, text, rect, scale, Mode::Left);
}

void AfficheTexteMultiCentreH(TCanvas& canvas, const QString& text, const TRect& rect)
{
    ClearBrush clear(canvas);
    WrapText(canvas, text, rect, 1.0, Mode::CentredH);
}

namespace {

// Centres the measured block vertically, then lifts it by a sixth of the
// font height (the internal leading the drawing adds above the glyphs).
TRect CentredBlock(TCanvas& canvas, const QString& text, const TRect& rect, bool byBottom)
{
    TRect block = CalculeRectTexte(canvas, text, rect, 1.0);
    if (rect.Height() < block.Height()) {
        block = rect;
    } else {
        const int shift =
            byBottom ? (rect.Bottom - block.Bottom) / 2 : (rect.Height() - block.Height() + 2) / 2;
        block.Top += shift;
        block.Bottom += shift;
    }
    const int lift = std::abs(canvas.Font().Height()) / 6;
    block.Top -= lift;
    return block;
}

} // namespace

void AfficheTexteMultiCentreV(TCanvas& canvas, const QString& text, const TRect& rect)
{
    AfficheTexteMulti(canvas, text, CentredBlock(canvas, text, rect, false), 1.0);
}

void AfficheTexteMultiCentre(TCanvas& canvas, const QString& text, const TRect& rect)
{
    AfficheTexteMultiCentreH(canvas, text, CentredBlock(canvas, text, rect, true));
}
