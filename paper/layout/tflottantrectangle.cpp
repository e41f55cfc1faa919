/*
 * Paints and stores a rectangle with its own contour and fill, and an ellipse that reuses the same
 * fields and stream layout. Painting runs the base drawing first, then sets up the pen and brush,
 * filters them by print mode and draws the shape. The ellipse goes through the rectangle's
 * painting too, which steps aside for it by testing the drawing type.
 */
#include "paper/layout/tflottantrectangle.h"

#include "base/streamio.h"
#include "paper/layout/centiemes.h"
#include "paper/layout/champsblocomr.h"
#include "paper/layout/tmarlcanvas.h"
#include "platform/tstream.h"

void TFlottantRectangle::Init(TCustomPage* Page, const QStringList& Chaines)
{
    TCustomObjetFlottant::Init(Page, Chaines);
    FCouleurFond = 0xFFFFFF;
    FCouleurContour = 0;
    FMotifFond = TBrushStyle::bsSolid;
    FTypeContour = TPenStyle::psSolid;
    FEpaisseurContour = 1;
    FPlace.Right = FPlace.Left + 1000;
    FPlace.Bottom = FPlace.Top + 1000;
}

void TFlottantRectangle::CopySource(const TCustomOMR& Source)
{
    TCustomObjetFlottant::CopySource(Source);
    if (const auto* r = dynamic_cast<const TFlottantRectangle*>(&Source)) {
        CopieContour(*r);
    }
}

void TFlottantRectangle::SaveChampsFlottant(TStream& S)
{
    StreamWriteInt32(S, qint32(FCouleurFond));
    StreamWriteInt32(S, qint32(FCouleurContour));
    StreamWriteByte(S, quint8(FMotifFond));
    StreamWriteInt32(S, FEpaisseurContour);
    StreamWriteByte(S, quint8(FTypeContour));
}

void TFlottantRectangle::LoadChampsFlottant(TStream& S)
{
    qint32 i = 0;
    quint8 o = 0;
    if (LitChampEntierOMR(S, i))
        FCouleurFond = TColor(i);
    if (LitChampEntierOMR(S, i))
        FCouleurContour = TColor(i);
    // The byte is consumed even when its value is out of range, so the following fields stay
    // aligned; the present pattern is then kept.
    if (LitChampOctetOMR(S, o) && o <= quint8(TBrushStyle::bsDiagCross))
        FMotifFond = TBrushStyle(o);
    LitChampEntierOMR(S, FEpaisseurContour);
    if (LitChampOctetOMR(S, o) && o <= quint8(TPenStyle::psClear))
        FTypeContour = TPenStyle(o);
}

void TFlottantRectangle::PrepareContour(TMarlCanvas& Cv, qint32 PPP, TPenStyle Style) const
{
    TPen* pen = Cv.GetPen();
    TBrush* brush = Cv.GetBrush();
    if (pen == nullptr || brush == nullptr)
        return;
    pen->Style = Style;
    pen->Color = FCouleurContour;
    // Tenths of a millimetre become hundredths for the conversion.
    pen->Width = CentiemeVersPixel(FEpaisseurContour * 10, PPP);
    brush->Color = FCouleurFond;
    brush->Style = FMotifFond;
    // Runs after the styles are set, since it may replace them with clear ones.
    FiltreModeImpression(Cv, true, true);
}

void TFlottantRectangle::Paint(qint32 PPP, TMarlCanvas& Cv, qint32 PlusX, qint32 PlusY)
{
    TCustomObjetFlottant::Paint(PPP, Cv, PlusX, PlusY);
    // The ellipse calls this method for the base drawing, and must not get a rectangle as well.
    if (TypeDessin() != TTypeDessinFlottant::ttfRectangle || Cv.GetPen() == nullptr)
        return;
    PrepareContour(Cv, PPP, FTypeContour);
    // The width is read after PrepareContour has set it. Right and bottom move out by it: with a
    // 3-pixel pen, 10 to 110 is drawn as 10 to 113.
    const qint32 e = Cv.GetPen()->Width;
    const TRect r = RectPeinture(PPP, PlusX, PlusY);
    Cv.Rectangle(r.Left, r.Top, r.Right + e, r.Bottom + e);
}

void TFlottantCercle::Init(TCustomPage* Page, const QStringList& Chaines)
{
    TFlottantRectangle::Init(Page, Chaines);
    SetShowCadre(false);
}

void TFlottantCercle::LoadChampsFlottant(TStream& S)
{
    TFlottantRectangle::LoadChampsFlottant(S);
    // Switched off again after loading, whatever the stream held.
    SetShowCadre(false);
}

void TFlottantCercle::Paint(qint32 PPP, TMarlCanvas& Cv, qint32 PlusX, qint32 PlusY)
{
    TFlottantRectangle::Paint(PPP, Cv, PlusX, PlusY);
    if (Cv.GetPen() == nullptr)
        return;
    // The ellipse's contour is painted solid and does not follow FTypeContour.
    PrepareContour(Cv, PPP, TPenStyle::psSolid);
    Cv.Ellipse(RectPeinture(PPP, PlusX, PlusY));
}
