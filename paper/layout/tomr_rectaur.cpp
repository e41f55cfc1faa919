/*
 * Keeps a box on the reader grid of its page, stores it and paints it. The two setters turn a
 * requested position into a whole number of grid steps from the page's first column or row, and
 * the two reader coordinates are found again by dividing the stored place by the same steps.
 * Loading reads the colour after the base block, where saving put it. Paint ends in one of three
 * ways: a black box, a plain rectangle on a printer canvas, or a dotted outline on screen.
 */
#include "paper/layout/tomr_rectaur.h"

#include "base/streamio.h"
#include "paper/layout/centiemes.h"
#include "paper/layout/tcustompage.h"
#include "paper/layout/tmarlcanvas.h"
#include "paper/layout/tomr_texte.h"

#include <cmath>

namespace {

// The result is used as a divisor, so a page step below 1 is raised to 1.
qint32 PasX(const TCustomPage* Page)
{
    return Page != nullptr ? qMax(1, Page->IncX()) : 508;
}

// A row step of zero or less falls back to 400, the same step as without a page.
qint32 PasY(const TCustomPage* Page)
{
    return Page != nullptr && Page->IncY() > 0 ? Page->IncY() : 400;
}

} // namespace

void TOMR_RectAUR::Init(TCustomPage* Page, const QStringList& Chaines)
{
    TCustomOMR_QOMB::Init(Page, Chaines);
    FPlace = TRect{0, 0, 500, 350};
    FTransparent = true;
    Couleur = 0;
    if (Page != nullptr) {
        SetGauche(Page->GaucheMini());
        SetHaut(Page->HautMini());
    }
    FGrilleH = true;
    FGrilleV = true;
    FRedim = false;
    Plein = false;
}

void TOMR_RectAUR::SetGauche(qint32 Value)
{
    // The column is counted from 1005, then placed from GaucheMini. Without a page, 2100 gives
    // 1095 / 508 = 2.16, so column 2 and a left edge of 1016.
    const qint32 pas = PasX(FParent);
    const qint32 mini = FParent != nullptr ? FParent->GaucheMini() : 0;
    const qint32 c = qint32(std::nearbyint(double(Value - 1005) / pas));
    TCustomOMR_QOMB::SetGauche(c * pas + mini);
}

void TOMR_RectAUR::SetHaut(qint32 Value)
{
    // Without a page, 2300 gives 1300 / 400 = 3.25, so row 3 and a top of 1200.
    const qint32 pas = PasY(FParent);
    const qint32 mini = FParent != nullptr ? FParent->HautMini() : 0;
    const qint32 r = qint32(std::nearbyint(double(Value - 1000) / pas));
    TCustomOMR_QOMB::SetHaut(mini + pas * r);
    CalculRect();
}

qint32 TOMR_RectAUR::DonneAURX() const
{
    // With 40 marks, column 3 is answered as 37 on a recto page and 54 on a verso one. Without a
    // page the box counts as recto.
    const qint32 mini = FParent != nullptr ? FParent->GaucheMini() : 0;
    const qint32 c = (FPlace.Left - mini) / PasX(FParent);
    const bool recto = FParent == nullptr || FParent->recto;
    const qint32 nb = FParent != nullptr ? FParent->NbMarque() : 40;
    return recto ? nb - c : c + 51;
}

qint32 TOMR_RectAUR::DonneAURY() const
{
    const qint32 mini = FParent != nullptr ? FParent->HautMini() : 0;
    return (FPlace.Top - mini) / PasY(FParent) + 1;
}

void TOMR_RectAUR::Sauvegarde(TStream& S)
{
    TCustomOMR_QOMB::Sauvegarde(S);
    StreamWriteInt32(S, qint32(Couleur));
}

void TOMR_RectAUR::Chargement(TStream& S)
{
    TCustomOMR_QOMB::Chargement(S);
    // A record that ends before the colour leaves Couleur as it was.
    qint32 c = 0;
    if (omr1::LitEntier(S, c))
        Couleur = TColor(c);
}

void TOMR_RectAUR::Paint(qint32 PPP, TMarlCanvas& Cv, qint32 PlusX, qint32 PlusY)
{
    TCustomOMR_QOMB::Paint(PPP, Cv, PlusX, PlusY);
    TPen* pen = Cv.GetPen();
    TBrush* brush = Cv.GetBrush();
    if (pen == nullptr || brush == nullptr)
        return;
    pen->Style = TPenStyle::psSolid;
    pen->Color = Couleur;
    pen->Width = 1;
    brush->Style = TBrushStyle::bsSolid;
    brush->Color = clWhite;
    TRect r{FPlace.Left + 100, FPlace.Top + 100, FPlace.Right - 100, FPlace.Bottom - 100};
    // A half turn of the page swaps the edges: the old right gives the new left, so the rectangle
    // stays ordered.
    if (FParent != nullptr && FParent->rotation == 2) {
        const qint32 w = FParent->TailleHorizontalReel();
        const qint32 h = FParent->TailleVerticalReel();
        r = TRect{w - r.Right, h - r.Bottom, w - r.Left, h - r.Top};
    }
    const qint32 L = CentiemeVersPixel(r.Left, PPP) + PlusX;
    const qint32 T = CentiemeVersPixel(r.Top, PPP) + PlusY;
    const qint32 R = CentiemeVersPixel(r.Right, PPP) + PlusX;
    const qint32 B = CentiemeVersPixel(r.Bottom, PPP) + PlusY;
    if (Plein) {
        brush->Color = clBlack;
        Cv.Rectangle(L, T, R, B);
        brush->Color = clWhite;
        return;
    }
    if (Cv.Canvas() != nullptr && Cv.Canvas()->IsPrinterCanvas()) {
        Cv.Rectangle(L, T, R, B);
        return;
    }
    // On screen a dotted outline: the left edge and a second edge 3 mm to
    // its right, dots every fifth pixel, the box starting 1 mm higher.
    const qint32 haut = CentiemeVersPixel(r.Top - 100, PPP) + PlusY;
    const qint32 bas = B - CentiemeVersPixel(100, PPP);
    const qint32 droite = L + CentiemeVersPixel(300, PPP);
    // The brush is copied because the dots and the white interior both change its colour; the copy
    // is put back at the end.
    const TBrush avant = *brush;
    brush->Color = Couleur;
    for (qint32 y = haut; y < haut + 33; y += 5) {
        Cv.FillRect(TRect{L, y, L + 1, y + 1});
        Cv.FillRect(TRect{droite, y, droite + 1, y + 1});
    }
    for (qint32 x = L; x <= droite; x += 5) {
        Cv.FillRect(TRect{x, haut, x + 1, haut + 1});
        Cv.FillRect(TRect{x, bas, x + 1, bas + 1});
    }
    brush->Color = clWhite;
    Cv.FillRect(TRect{L + 1, haut + 1, droite, bas});
    *brush = avant;
}
