/*
 * Stores and paints a straight line, and an arrow built on top of it, from a rectangle and an
 * angle. Painting prepares the pen and brush for the current print mode, then draws inside the
 * rectangle; the arrow lets the line paint itself first and adds its head. The older text format
 * gives two end points, which loading turns into an ordered rectangle and an angle that keeps the
 * direction from the first point to the second. The binary fields carry no tags, so writing and
 * reading must follow the same order.
 */
#include "paper/layout/tflottantligne.h"

#include "base/streamio.h"
#include "paper/layout/centiemes.h"
#include "paper/layout/champsblocomr.h"
#include "paper/layout/tmarlcanvas.h"
#include "platform/tstream.h"

#include <cmath>
#include <utility>

namespace {

// Degrees of arctan(Num / Den), halves to the even neighbour.
qint32 LigneAngle(qint32 Num, qint32 Den)
{
    // A zero denominator means a vertical direction. Taking 0 over 0 apart avoids a NaN, which has
    // no valid integer conversion.
    if (Den == 0)
        return Num == 0 ? 0 : (Num > 0 ? 90 : -90);
    return qint32(std::nearbyint(std::atan(double(Num) / double(Den)) * 180.0 / M_PI));
}

} // namespace

void TFlottantLigne::Init(TCustomPage* Page, const QStringList& Chaines)
{
    TCustomObjetFlottant::Init(Page, Chaines);
    FCouleur = 0;
    FPlace.Right = FPlace.Left + 1000;
    FPlace.Bottom = FPlace.Top + 1000;
    FOrientation = 180;
    FEpaisseur = 1;
}

void TFlottantLigne::CopySource(const TCustomOMR& Source)
{
    TCustomObjetFlottant::CopySource(Source);
    if (const auto* l = dynamic_cast<const TFlottantLigne*>(&Source)) {
        SetCouleur(l->FCouleur);
        SetOrientation(l->FOrientation);
        SetEpaisseur(l->FEpaisseur);
    }
}

void TFlottantLigne::SetCouleur(TColor Value)
{
    if (Value == FCouleur)
        return;
    FCouleur = Value;
    SetMustRefresh(true);
}

void TFlottantLigne::SetOrientation(qint32 Value)
{
    if (Value == FOrientation)
        return;
    FOrientation = Value;
    // The rectangle is resized only when the angle really changes to 0 or 90. LoadLeOMR1 assigns
    // FOrientation directly, so the rectangle it computes does not pass through here.
    if (Value == 0)
        FPlace.Bottom = FPlace.Top + 500;
    else if (Value == 90)
        FPlace.Right = FPlace.Left + 500;
    SetMustRefresh(true);
}

void TFlottantLigne::SetEpaisseur(qint32 Value)
{
    if (Value == FEpaisseur)
        return;
    FEpaisseur = Value;
    SetMustRefresh(true);
}

void TFlottantLigne::SaveChampsFlottant(TStream& S)
{
    // LoadChampsFlottant reads these in the same order. The arrow's fields follow them, so a field
    // added here would shift those too.
    StreamWriteInt32(S, qint32(FCouleur));
    StreamWriteInt32(S, FOrientation);
    StreamWriteInt32(S, FEpaisseur);
}

void TFlottantLigne::LoadChampsFlottant(TStream& S)
{
    qint32 i = 0;
    // The colour is replaced only when the read reports success; otherwise the present one stays.
    if (LitChampEntierOMR(S, i))
        FCouleur = TColor(i);
    LitChampEntierOMR(S, FOrientation);
    LitChampEntierOMR(S, FEpaisseur);
}

void TFlottantLigne::PrepareTrait(TMarlCanvas& Cv, qint32 PPP, bool FiltreBrosse) const
{
    TPen* pen = Cv.GetPen();
    TBrush* brush = Cv.GetBrush();
    if (pen == nullptr || brush == nullptr)
        return;
    pen->Style = TPenStyle::psSolid;
    pen->Color = FCouleur;
    // Thickness is in tenths of a millimetre and the conversion takes hundredths, hence the factor
    // 10: a thickness of 1 is passed as 10.
    pen->Width = CentiemeVersPixel(FEpaisseur * 10, PPP);
    brush->Color = FCouleur;
    brush->Style = TBrushStyle::bsSolid;
    // Must come last: the filter hides a stroke by clearing its style, which the solid styles set
    // above would undo.
    FiltreModeImpression(Cv, true, FiltreBrosse);
}

void TFlottantLigne::Paint(qint32 PPP, TMarlCanvas& Cv, qint32 PlusX, qint32 PlusY)
{
    TCustomObjetFlottant::Paint(PPP, Cv, PlusX, PlusY);
    if (Cv.GetPen() == nullptr)
        return;
    PrepareTrait(Cv, PPP, false);
    Cv.DrawLineInRect(RectPeinture(PPP, PlusX, PlusY), FOrientation);
}

void TFlottantLigne::LoadLeOMR1(const QString& s, const QStringList& LesPolicesOMR1)
{
    TCustomObjetFlottant::LoadLeOMR1(s, LesPolicesOMR1);
    TRect& p = FPlace;
    // A vertical line has no width, so it gets a rectangle 500 wide centred on it: x = 3000 gives
    // 2750 to 3250. The angle keeps the direction, 90 when the second point is higher and 270
    // otherwise.
    if (p.Right - p.Left == 0) {
        p.Left -= 250;
        p.Right = p.Left + 500;
        if (p.Bottom < p.Top) {
            std::swap(p.Top, p.Bottom);
            FOrientation = 90;
        } else {
            FOrientation = 270;
        }
    } else if (p.Bottom - p.Top == 0) {
        // A horizontal line gets a rectangle 1000 high centred on it: y = 4000 gives 3500 to 4500.
        // Pointing left gives 360, pointing right 180.
        p.Top -= 500;
        p.Bottom = p.Top + 1000;
        if (p.Right < p.Left) {
            std::swap(p.Left, p.Right);
            FOrientation = 360;
        } else {
            FOrientation = 180;
        }
    } else if (p.Top < p.Bottom) {
        // Slanted lines follow the same convention. For a width of 2000 and a height of 1000 the
        // arctangent rounds to 27, giving 207 down to the right, 333 down to the left, 153 up to
        // the right and 27 up to the left. The swaps must come before the angle, so that both
        // differences are positive.
        if (p.Left < p.Right) {
            FOrientation = LigneAngle((p.Bottom - p.Top) / 2, (p.Right - p.Left) / 2) + 180;
        } else {
            std::swap(p.Left, p.Right);
            FOrientation = LigneAngle(-((p.Bottom - p.Top) / 2), (p.Right - p.Left) / 2) + 360;
        }
    } else {
        std::swap(p.Top, p.Bottom);
        if (p.Left < p.Right) {
            FOrientation = LigneAngle(-((p.Bottom - p.Top) / 2), (p.Right - p.Left) / 2) + 180;
        } else {
            std::swap(p.Left, p.Right);
            FOrientation = LigneAngle((p.Bottom - p.Top) / 2, (p.Right - p.Left) / 2);
        }
    }
    // Narrow rectangles are widened to 500 around their centre: 3000 to 3200 becomes 2850 to 3350.
    // The angle was computed before this and is not affected.
    if (p.Right - p.Left < 500) {
        p.Left -= (500 - (p.Right - p.Left)) / 2;
        p.Right = p.Left + 500;
    }
}

void TFlottantFleche::Init(TCustomPage* Page, const QStringList& Chaines)
{
    TFlottantLigne::Init(Page, Chaines);
    FDoubleSens = false;
    FTypeFleche = 0;
}

void TFlottantFleche::CopySource(const TCustomOMR& Source)
{
    TFlottantLigne::CopySource(Source);
    if (const auto* f = dynamic_cast<const TFlottantFleche*>(&Source)) {
        FDoubleSens = f->FDoubleSens;
        FTypeFleche = f->FTypeFleche;
    }
}

void TFlottantFleche::SaveChampsFlottant(TStream& S)
{
    TFlottantLigne::SaveChampsFlottant(S);
    StreamWriteBool(S, FDoubleSens);
    StreamWriteByte(S, FTypeFleche);
}

void TFlottantFleche::LoadChampsFlottant(TStream& S)
{
    TFlottantLigne::LoadChampsFlottant(S);
    // A record that ends early leaves the present values in place.
    if (S.Remaining() >= 1)
        FDoubleSens = StreamReadBool(S);
    if (S.Remaining() >= 1)
        FTypeFleche = StreamReadByte(S);
}

void TFlottantFleche::Paint(qint32 PPP, TMarlCanvas& Cv, qint32 PlusX, qint32 PlusY)
{
    TFlottantLigne::Paint(PPP, Cv, PlusX, PlusY);
    if (Cv.GetPen() == nullptr)
        return;
    // The head is filled with the brush: a red head must go with a red line.
    PrepareTrait(Cv, PPP, true);
    // The head's length is converted from page units at PPP, so it keeps its size on paper
    // whatever the resolution.
    DessineFleche(Cv, RectPeinture(PPP, PlusX, PlusY), FOrientation, 30, CentiemeVersPixel(300, PPP),
                  FDoubleSens, FTypeFleche);
}

void TFlottantFleche::LoadLeOMR1(const QString& s, const QStringList& LesPolicesOMR1)
{
    TFlottantLigne::LoadLeOMR1(s, LesPolicesOMR1);
    // Arrows loaded from the older format get head kind 2 in place of the 0 set by Init.
    FTypeFleche = 2;
}
