/*
 * Draws a shadowed box and a tick with the painter, both centred in a cell and scaled from the
 * same text measurement, so that they match at a given point size. Each drawing function saves the
 * painter state and restores it, leaving pen, brush and render hints as the caller had them.
 */
#include "entry/screens/symbolesgrille.h"

#include "platform/tcanvas.h"
#include "platform/tfont.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

namespace symbolesgrille {

namespace {

// The side of the symbol font's square: about two thirds of a capital's
// height at the same size.
qint32 CoteSymbole(TCanvas& Canvas, qint32 Points)
{
    const TFont avant = Canvas.Font();
    Canvas.SetFont(TFont(QStringLiteral("Arial"), Points));
    // A text height of 20 gives 12.4, rounded to 12; the side never drops below 6. The canvas font
    // is changed for measuring, hence put back afterwards.
    const qint32 cote = qMax(6, qRound(Canvas.TextHeight(QStringLiteral("M")) * 0.62));
    Canvas.SetFont(avant);
    return cote;
}

QRect Centre(const TRect& Rect, qint32 cote)
{
    const qint32 x = Rect.Left + (Rect.Right - Rect.Left - cote) / 2;
    const qint32 y = Rect.Top + (Rect.Bottom - Rect.Top - cote) / 2;
    return QRect(x, y, cote, cote);
}

} // namespace

qint32 LargeurBoite(TCanvas& Canvas, qint32 Points)
{
    return CoteSymbole(Canvas, Points) + 2; // the shadow
}

void DessineBoite(TCanvas& Canvas, const TRect& Rect, qint32 Points, TColor Couleur)
{
    const qint32 cote = CoteSymbole(Canvas, Points);
    const QRect boite = Centre(Rect, cote);
    QPainter& p = Canvas.Painter();
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ToQColor(Couleur), 1));
    // A one-pixel pen draws an outline one pixel larger than its rectangle, so the reduction keeps
    // the box exactly `cote` wide.
    p.drawRect(boite.adjusted(0, 0, -1, -1));
    // QRect's right() is the last column inside the box, so the shadow starts just after it.
    p.fillRect(QRect(boite.right() + 1, boite.top() + 2, 2, cote), ToQColor(Couleur));
    p.fillRect(QRect(boite.left() + 2, boite.bottom() + 1, cote, 2), ToQColor(Couleur));
    p.restore();
}

void DessineCoche(TCanvas& Canvas, const TRect& Rect, qint32 Points, TColor Couleur)
{
    const qint32 cote = CoteSymbole(Canvas, Points);
    const QRectF r = Centre(Rect, cote);
    QPainterPath trait;
    trait.moveTo(r.left() + r.width() * 0.15, r.top() + r.height() * 0.55);
    trait.lineTo(r.left() + r.width() * 0.42, r.top() + r.height() * 0.82);
    trait.lineTo(r.left() + r.width() * 0.88, r.top() + r.height() * 0.18);
    QPainter& p = Canvas.Painter();
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setBrush(Qt::NoBrush);
    // The stroke stays at 2 up to a side of 14, then grows: 21 gives 3.
    p.setPen(QPen(ToQColor(Couleur), qMax(2.0, cote / 7.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(trait);
    p.restore();
}

} // namespace symbolesgrille
