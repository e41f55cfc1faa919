/*
 * Wraps a TCanvas for the form drawings: simple calls are passed on, and without a canvas they do
 * nothing or answer null, zero or empty values. On top of that it adds rotated text, text laid out
 * in a rectangle, and lines and arrows fitted to a rectangle. The rotation is state of the
 * wrapper, set by CreerFontRotScv, applied by TextOut and put back by RemetFontStdScv. Arrows are
 * computed as points first, then drawn through the wrapper's own methods, so they follow the same
 * rule about a missing canvas.
 */
#include "paper/layout/tmarlcanvas.h"

#include <cmath>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QScreen>
#include <QtMath>

#include "platform/exception.h"
#include "platform/imagefichier.h"

namespace {

// Shared by all the wrappers; 0 or less means that GetPixelPerInch asks the screen instead.
qint32 gMarlResolutionEcran = 0;

// Halves go to the even neighbour, as the arithmetic the drawings were
// designed with does.
int MarlArrondi(double v)
{
    // In the default rounding mode 2.5 gives 2 and 3.5 gives 4, where qRound would give 3 and 4.
    return static_cast<int>(std::lrint(v));
}

Qt::Alignment MarlAlignement(quint32 style)
{
    Qt::Alignment a;
    // When both flags are given, DT_CENTER wins over DT_RIGHT.
    if (style & DT_CENTER)
        a |= Qt::AlignHCenter;
    else if (style & DT_RIGHT)
        a |= Qt::AlignRight;
    else
        a |= Qt::AlignLeft;
    // The system centres or bottoms only single lines.
    if ((style & DT_SINGLELINE) && (style & DT_VCENTER))
        a |= Qt::AlignVCenter;
    else if ((style & DT_SINGLELINE) && (style & DT_BOTTOM))
        a |= Qt::AlignBottom;
    else
        a |= Qt::AlignTop;
    return a;
}

} // namespace

TMarlCanvas::TMarlCanvas(TCanvas* C) : MarlCv(C) {}

void TMarlCanvas::SetResolutionEcran(qint32 ppp)
{
    gMarlResolutionEcran = ppp;
}

TBrush* TMarlCanvas::GetBrush()
{
    return MarlCv ? &MarlCv->Brush() : nullptr;
}

TPen* TMarlCanvas::GetPen()
{
    return MarlCv ? &MarlCv->Pen() : nullptr;
}

TFont* TMarlCanvas::GetFont()
{
    return MarlCv ? &MarlCv->Font() : nullptr;
}

QPoint TMarlCanvas::GetPenPos()
{
    return MarlCv ? MarlCv->PenPos() : QPoint();
}

void TMarlCanvas::SetPenPos(const QPoint& pos)
{
    if (MarlCv)
        MarlCv->SetPenPos(pos);
}

void TMarlCanvas::Rectangle(int X1, int Y1, int X2, int Y2)
{
    if (MarlCv)
        MarlCv->Rectangle(X1, Y1, X2, Y2);
}

void TMarlCanvas::Rectangle(const TRect& Rect)
{
    Rectangle(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
}

int TMarlCanvas::TextWidth(const QString& Text)
{
    return MarlCv ? MarlCv->TextWidth(Text) : 0;
}

int TMarlCanvas::TextHeight(const QString& Text)
{
    return MarlCv ? MarlCv->TextHeight(Text) : 0;
}

QSize TMarlCanvas::TextExtent(const QString& Text)
{
    return MarlCv ? MarlCv->TextExtent(Text) : QSize(0, 0);
}

qint32 TMarlCanvas::GetPixelPerInch()
{
    if (!MarlCv)
        return 0;
    // PPP is worked out again on each call, so a change of the imposed resolution takes effect at
    // once. The imposed value comes first, then the primary screen, then 96.
    if (gMarlResolutionEcran > 0)
        PPP = gMarlResolutionEcran;
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        PPP = qRound(screen->logicalDotsPerInch());
    else
        PPP = 96;
    return PPP;
}

void TMarlCanvas::FillRect(const TRect& Rect)
{
    if (MarlCv)
        MarlCv->FillRect(Rect);
}

void TMarlCanvas::TextOut(int X, int Y, const QString& Text)
{
    if (!MarlCv)
        return;
    if (FRotation == 0) {
        MarlCv->TextOut(X, Y, Text);
        return;
    }
    QPainter& painter = MarlCv->Painter();
    painter.save();
    // Moving the origin to (X, Y) makes the text turn around its own starting point. FRotation is
    // in tenths of a degree counter-clockwise while Qt turns clockwise, hence the sign: 900
    // becomes rotate(-90) and the text runs upwards. The save and restore keep this from affecting
    // later drawing.
    painter.translate(X, Y);
    painter.rotate(-FRotation / 10.0);
    MarlCv->TextOut(0, 0, Text);
    painter.restore();
}

void TMarlCanvas::MoveTo(int X, int Y)
{
    if (MarlCv)
        MarlCv->MoveTo(X, Y);
}

void TMarlCanvas::LineTo(int X, int Y)
{
    if (MarlCv)
        MarlCv->LineTo(X, Y);
}

void TMarlCanvas::Dessine()
{
    if (MarlCv)
        MarlCv->SetWindowExtent(QSize());
}

TRect TMarlCanvas::DrawTexte(const QString& Text, const TRect& Rect, quint32 DrawStyle)
{
    // Without a canvas the caller gets its own rectangle back, unmeasured.
    if (!MarlCv)
        return Rect;
    const QFont font = MarlCv->Font().ToQFont();
    int flags = int(MarlAlignement(DrawStyle));
    if (DrawStyle & DT_WORDBREAK)
        flags |= Qt::TextWordWrap;
    if (DrawStyle & DT_SINGLELINE)
        flags |= Qt::TextSingleLine;
    const QRect zone(Rect.Left, Rect.Top, Rect.Width(), Rect.Height());
    // Qt shows "&" as itself unless asked for mnemonics, which is what the
    // drawings want.
    if (DrawStyle & DT_CALCRECT) {
        const QFontMetrics metrics(font);
        // Only measures, painting nothing. Word wrapping needs the real width; otherwise 100000
        // leaves the line room to run on. Alignment is dropped because only the size is used, set
        // at the corner of Rect: a text of 80 by 15 at (10, 20) gives (10, 20, 90, 35).
        const QRect needed = metrics.boundingRect(
            QRect(Rect.Left, Rect.Top, (DrawStyle & DT_WORDBREAK) ? Rect.Width() : 100000, 100000),
            flags & ~int(Qt::AlignVCenter | Qt::AlignBottom | Qt::AlignHCenter | Qt::AlignRight), Text);
        return TRect{Rect.Left, Rect.Top, Rect.Left + needed.width(), Rect.Top + needed.height()};
    }
    QPainter& painter = MarlCv->Painter();
    painter.save();
    painter.setFont(font);
    painter.setPen(ToQColor(MarlCv->Font().Color()));
    // Intersecting keeps a clip already set on the painter, while DT_NOCLIP lets the text run out
    // of its zone.
    if (!(DrawStyle & DT_NOCLIP))
        painter.setClipRect(zone, Qt::IntersectClip);
    QRect used;
    painter.drawText(zone, flags, Text, &used);
    painter.restore();
    // QRect::right() is left + width - 1, so the edges are added up by hand to give a right and
    // bottom that lie just past the text.
    return TRect{used.left(), used.top(), used.left() + used.width(), used.top() + used.height()};
}

bool TMarlCanvas::IsSameCanvas(const TCanvas* C) const
{
    // Two missing canvases do not count as the same one.
    return MarlCv != nullptr && MarlCv == C;
}

void TMarlCanvas::TextRect(const TRect& Rect, int X, int Y, const QString& Text)
{
    if (MarlCv)
        MarlCv->TextRect(Rect, X, Y, Text);
}

void TMarlCanvas::Polygon(const QList<QPoint>& Points)
{
    if (MarlCv)
        MarlCv->Polygon(Points);
}

void TMarlCanvas::Draw(int X, int Y, const QImage& Image)
{
    if (MarlCv)
        MarlCv->Draw(X, Y, Image);
}

void TMarlCanvas::Ellipse(int X1, int Y1, int X2, int Y2)
{
    if (MarlCv)
        MarlCv->Ellipse(X1, Y1, X2, Y2);
}

void TMarlCanvas::Ellipse(const TRect& Rect)
{
    Ellipse(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
}

TRect TMarlCanvas::GetClipRect()
{
    return MarlCv ? MarlCv->ClipRect() : TRect{};
}

void TMarlCanvas::SetClipRect(const TRect&) {}

void TMarlCanvas::ClearClipRect() {}

void TMarlCanvas::CopyRect(const TRect& Dest, TCanvas* Source, const TRect& SourceRect)
{
    if (MarlCv && Source)
        MarlCv->CopyRect(Dest, *Source, SourceRect);
}

void TMarlCanvas::RoundRect(int X1, int Y1, int X2, int Y2, int X3, int Y3)
{
    if (MarlCv)
        MarlCv->RoundRect(X1, Y1, X2, Y2, X3, Y3);
}

void TMarlCanvas::StretchDraw(const TRect& Rect, const QImage& Image)
{
    if (MarlCv)
        MarlCv->StretchDraw(Rect, Image);
}

void TMarlCanvas::Arc(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4)
{
    if (MarlCv)
        MarlCv->Arc(X1, Y1, X2, Y2, X3, Y3, X4, Y4);
}

void TMarlCanvas::Pie(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4)
{
    if (MarlCv)
        MarlCv->Pie(X1, Y1, X2, Y2, X3, Y3, X4, Y4);
}

void TMarlCanvas::PolyBezier(const QList<QPoint>& Points)
{
    if (MarlCv)
        MarlCv->PolyBezier(Points);
}

void TMarlCanvas::Polyline(const QList<QPoint>& Points)
{
    if (MarlCv)
        MarlCv->Polyline(Points);
}

void TMarlCanvas::CreerFontRotScv(qint32 rot, TLesFont& LesFont)
{
    if (!MarlCv)
        return;
    // The font itself is not touched: only the angle read by TextOut changes, and DrawTexte and
    // TextRect ignore it. The former angle is kept in LesFont, so RemetFontStdScv must receive the
    // same object, and nested changes must be undone in reverse order.
    LesFont.Sauve = FRotation;
    LesFont.New = rot;
    FRotation = rot;
}

void TMarlCanvas::RemetFontStdScv(TLesFont& LesFont)
{
    if (!MarlCv)
        return;
    FRotation = LesFont.Sauve;
}

// Finds where a line through the centre of R, at the given angle, meets its edges. As y grows
// downwards, a positive tangent descends to the right.
void SegmentDansRect(const TRect& R, double angdeg, QPoint& Debut, QPoint& Fin)
{
    const int cx = R.Left + (R.Right - R.Left) / 2;
    const int hh = (R.Bottom - R.Top) / 2;
    const int cy = R.Top + hh;
    const double theta = angdeg * 2 * M_PI / 360;
    if (std::fabs(theta) < 0.001 || std::fabs(theta - M_PI) < 0.001) {
        Debut = QPoint(R.Left, cy);
        Fin = QPoint(R.Right, cy);
        return;
    }
    // The tangent grows without limit near the vertical and its products would no longer fit an
    // int, so these angles are handled apart, within 0.001 radian.
    if (std::fabs(theta - M_PI / 2) < 0.001 || std::fabs(theta - 3 * M_PI / 2) < 0.001) {
        Debut = QPoint(cx, R.Top);
        Fin = QPoint(cx, R.Bottom);
        return;
    }
    const double t = std::tan(theta);
    const int y1 = cy + MarlArrondi((R.Left - cx) * t);
    const int y2 = cy + MarlArrondi((R.Right - cx) * t);
    // The line passes the top or bottom before reaching the sides, so x is derived from the half
    // height. In (0, 0, 100, 50) at 45 degrees, y1 is 50 above the centre, more than the 25
    // available; x is 25 and the line joins (75, 50) to (25, 0).
    if (std::abs(y1 - cy) > hh) {
        const int x = MarlArrondi(hh / t);
        Debut = QPoint(cx + x, R.Bottom);
        Fin = QPoint(cx - x, R.Top);
    } else {
        Debut = QPoint(R.Left, y1);
        Fin = QPoint(R.Right, y2);
    }
}

void TMarlCanvas::DrawLineInRect(const TRect& AR, double angdeg)
{
    QPoint debut, fin;
    SegmentDansRect(AR, angdeg, debut, fin);
    MoveTo(debut.x(), debut.y());
    LineTo(fin.x(), fin.y());
}

void TMarlCanvas::StretchImage(const QString& fichier, const TRect& destRect)
{
    if (!MarlCv)
        return;
    QString raison;
    const QImage image = LitImage(fichier, &raison);
    // A file that cannot be read raises an exception carrying the reader's reason; without a
    // canvas the file is not even opened.
    if (image.isNull())
        throw Exception(raison);
    MarlCv->StretchDraw(destRect, image);
}

void TMarlCanvas::StretchImageGraphic(const QImage& graphique, const TRect& destRect)
{
    if (MarlCv)
        MarlCv->StretchDraw(destRect, graphique);
}

namespace {

// Same geometry as SegmentDansRect, but the order of the ends matters: S is the tail and E the
// tip. Angle 0 points left, 90 up, 180 right and 270 down.
void FlecheDirection(const TRect& R, qint32 Angle, QPoint& S, QPoint& E)
{
    const int cx = R.Left + (R.Right - R.Left) / 2;
    const int hh = (R.Bottom - R.Top) / 2;
    const int cy = R.Top + hh;
    const double theta = Angle * 2 * M_PI / 360;
    if (std::fabs(theta) < 0.001 || std::fabs(theta - M_PI) < 0.001) {
        if (Angle > 179) {
            S = QPoint(R.Left, cy);
            E = QPoint(R.Right, cy);
        } else {
            S = QPoint(R.Right, cy);
            E = QPoint(R.Left, cy);
        }
        return;
    }
    if (std::fabs(theta - M_PI / 2) < 0.001 || std::fabs(theta - 3 * M_PI / 2) < 0.001) {
        if (Angle > 269) {
            S = QPoint(cx, R.Top);
            E = QPoint(cx, R.Bottom);
        } else {
            S = QPoint(cx, R.Bottom);
            E = QPoint(cx, R.Top);
        }
        return;
    }
    const double t = std::tan(theta);
    const int m = MarlArrondi((R.Right - cx) * t);
    // A steep line ends on the top and bottom edges: in (0, 0, 100, 50) at 45 degrees, S is (75,
    // 50) and E is (25, 0).
    if (hh < std::abs(m)) {
        const int x = MarlArrondi(hh / t);
        if (Angle > 179) {
            S = QPoint(cx - x, R.Top);
            E = QPoint(cx + x, R.Bottom);
        } else {
            S = QPoint(cx + x, R.Bottom);
            E = QPoint(cx - x, R.Top);
        }
        return;
    }
    // Here the line ends on the left and right sides: in (0, 0, 100, 50) at 20 degrees, m is 18
    // and the arrow goes from (100, 43) to (0, 7).
    const QPoint gauche(R.Left, cy + MarlArrondi((R.Left - cx) * t));
    const QPoint droite(R.Right, cy + m);
    if (Angle < 135 || Angle > 269) {
        S = droite;
        E = gauche;
    } else {
        S = gauche;
        E = droite;
    }
}

// Draws one head at `pointe`. The angles are in radians: beta is the direction the arrow points
// to, phi half the opening. Both barbs lie Longueur back from the tip: for tip (100, 50), beta 0,
// phi 30 degrees and length 10, they are (91, 45) and (91, 55).
void FlecheTete(TMarlCanvas& CV, const QPoint& pointe, double beta, double phi, qint32 Longueur,
                quint8 TypeFleche)
{
    const QPoint p1(pointe.x() - MarlArrondi(Longueur * std::cos(beta + phi)),
                    pointe.y() - MarlArrondi(Longueur * std::sin(beta + phi)));
    const QPoint p2(pointe.x() - MarlArrondi(Longueur * std::cos(beta - phi)),
                    pointe.y() - MarlArrondi(Longueur * std::sin(beta - phi)));
    switch (TypeFleche) {
    // Both open heads are two strokes from the tip; type 1 differs by the wider phi it gets from
    // DessineFleche. A type above 4 draws no head, leaving the plain line.
    case 0:
    case 1:
        CV.MoveTo(pointe.x(), pointe.y());
        CV.LineTo(p1.x(), p1.y());
        CV.MoveTo(pointe.x(), pointe.y());
        CV.LineTo(p2.x(), p2.y());
        return;
    case 2:
    case 3:
    case 4:
        break;
    default:
        return;
    }
    // Filled heads take the pen's colour, and stay unseen with a clear pen
    // (a red arrow printed without red); the caller's brush comes back.
    TBrush* brush = CV.GetBrush();
    const TBrush sauve = brush ? *brush : TBrush();
    if (brush) {
        const TPen* pen = CV.GetPen();
        if (pen)
            brush->Color = pen->Color;
        brush->Style = pen && pen->Style == TPenStyle::psClear ? TBrushStyle::bsClear : TBrushStyle::bsSolid;
    }
    if (TypeFleche == 2) {
        CV.Polygon({pointe, p1, p2});
    } else if (TypeFleche == 3) {
        // The disc is centred on the tip, so it reaches half of Longueur beyond the end of the
        // line.
        const int r = MarlArrondi(Longueur / 2.0);
        CV.Ellipse(pointe.x() - r, pointe.y() - r, pointe.x() + r, pointe.y() + r);
    } else {
        // The notch lies halfway between the tip and the middle of the barbs, which hollows the
        // back of the head: tip (100, 50) with barbs (91, 45) and (91, 55) puts it at (96, 50).
        const QPoint milieu((p1.x() + p2.x()) / 2, (p1.y() + p2.y()) / 2);
        const QPoint encoche(MarlArrondi((milieu.x() + pointe.x()) / 2.0),
                             MarlArrondi((milieu.y() + pointe.y()) / 2.0));
        CV.Polygon({pointe, p1, encoche, p2});
    }
    if (brush)
        *brush = sauve;
}

} // namespace

void DessineFleche(TMarlCanvas& CV, const TRect& R, qint32 Angle, qint32 DemiAngle, qint32 Longueur,
                   bool DoubleSens, quint8 TypeFleche)
{
    QPoint S, E;
    FlecheDirection(R, Angle, S, E);
    CV.MoveTo(S.x(), S.y());
    CV.LineTo(E.x(), E.y());
    // DemiAngle is in degrees; type 1 opens by 20 more, so 25 becomes 45.
    const double phi = qDegreesToRadians(double(TypeFleche == 1 ? DemiAngle + 20 : DemiAngle));
    // The direction is taken from the rounded end points, not from Angle, so the head lines up
    // with the line really drawn.
    const double beta = std::atan2(double(E.y() - S.y()), double(E.x() - S.x()));
    FlecheTete(CV, E, beta, phi, Longueur, TypeFleche);
    // Half a turn makes the second head point outwards at the tail.
    if (DoubleSens)
        FlecheTete(CV, S, beta - M_PI, phi, Longueur, TypeFleche);
}

void DessinePoignee(TCanvas& Canvas, int X, int Y, int Largeur, int Hauteur)
{
    // The halves are whole numbers, so a handle 5 wide at X = 10 runs from 8 to 12, as one 4 wide
    // does.
    Canvas.Rectangle(X - Largeur / 2, Y - Hauteur / 2, X + Largeur / 2, Y + Hauteur / 2);
}

void MetGrasCanvasPDF(TMarlCanvas& CV, bool Gras)
{
    TFont* font = CV.GetFont();
    if (!font)
        return;
    // Only the bold flag changes; italic and the other styles stay. The font keeps the change
    // until the next call, so the caller has to switch bold off again.
    TFontStyles style = font->Style();
    style.setFlag(TFontStyle::fsBold, Gras);
    font->SetStyle(style);
}

qint32 PixelsVersCentiemesMm(qint32 v, qint32 dpi)
{
    // An inch is 2540 hundredths of a millimetre: 150 pixels at 300 dpi give 1270. The product is
    // computed as a double, so a large v does not overflow; dpi must be above zero.
    return MarlArrondi(v * 2540.0 / dpi);
}
