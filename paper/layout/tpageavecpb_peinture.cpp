// The page on its panel: the layers painted off screen in a fixed order,
// then the selection overlays drawn over the copy. A Qt panel repaints
// whole, so the overlays are drawn from the selection state on every paint
// rather than toggled on and off.
#include "paper/layout/centiemes.h"
#include "paper/layout/tflottantrectangle.h"
#include "paper/layout/tflottants.h"
#include "paper/layout/tflottanttexte.h"
#include "paper/layout/tleadtools.h"
#include "paper/layout/tmarlcanvas.h"
#include "paper/layout/tpageavecpb.h"
#include "paper/layout/tpanelptbx.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

namespace {

// A null canvas counts as not being a printer. The second test catches a surface that does not
// report itself as a printer canvas but is the one CanvasImprimanteCourante() returns.
bool SurImprimante(TMarlCanvas& Cv)
{
    const TCanvas* c = Cv.Canvas();
    return c != nullptr && (c->IsPrinterCanvas() || Cv.IsSameCanvas(CanvasImprimanteCourante()));
}

void Ligne(TMarlCanvas& Cv, int X1, int Y1, int X2, int Y2)
{
    Cv.MoveTo(X1, Y1);
    Cv.LineTo(X2, Y2);
}

// Marks one corner of a grid box by filling a one-pixel rectangle. The brush is copied first and
// put back afterwards because DessineGrille sets it once, clear, for the whole grid.
void PointGrille(TMarlCanvas& Cv, int X, int Y, TColor Couleur)
{
    TBrush* b = Cv.GetBrush();
    if (b == nullptr)
        return;
    const TBrush avant = *b;
    *b = TBrush{Couleur, TBrushStyle::bsSolid};
    Cv.FillRect(TRect{X, Y, X + 1, Y + 1});
    *b = avant;
}

// Outline thickness that enlarges the frame of a rectangle or circle.
qint32 EpaisseurCadre(const TCustomOMR* Dessin)
{
    // The cast yields null both for a null pointer and for any other kind of drawing, and each
    // then gives 0, so callers can add the result without testing it.
    if (const auto* r = dynamic_cast<const TFlottantRectangle*>(Dessin))
        return r->EpaisseurContour();
    return 0;
}

} // namespace

// The lambdas hold the page as a bare pointer, so the handlers must not fire once the page is
// gone. A second call overwrites the handlers of the panel now in Pb.
void TPageAvecPb::AccrochePanneau()
{
    if (Pb == nullptr)
        return;
    FPanneauAccroche = Pb;
    Pb->Proprietaire = this;
    Pb->OnPaint = [this](TPanelPtbx*, TCanvas& Canvas) { Paint(Canvas); };
    Pb->OnMouseDown = [this](TPanelPtbx*, QMouseEvent* e) { MouseDown(e); };
    Pb->OnMouseMove = [this](TPanelPtbx*, QMouseEvent* e) { MouseMove(e); };
    Pb->OnMouseUp = [this](TPanelPtbx*, QMouseEvent* e) { MouseUp(e); };
}

// Whatever was drawn before the exception stays in the image, and Paint carries on with its next
// layer.
void TPageAvecPb::FondSansEchec(TMarlCanvas& Cv, qint32 PPP, qint32 PlusX, qint32 PlusY)
{
    try {
        DessineObjetsFond(Cv, PPP, PlusX, PlusY);
    } catch (...) {
        // As for the page's drawings: the rest of the page is still shown.
    }
}

// Paint tests the same two conditions again, because the panel can also be asked to paint by the
// window system without passing through here.
void TPageAvecPb::Repaint()
{
    if (FCanRepaint && Pb != nullptr)
        Pb->repaint();
}

void TPageAvecPb::Paint(TCanvas& Canvas)
{
    if (!FCanRepaint || Pb == nullptr)
        return;
    // Only the clip area is rebuilt. An empty one is refused here because a QImage without width
    // or height is null and a QPainter cannot draw on it.
    const TRect clip = Canvas.ClipRect();
    if (clip.Width() <= 0 || clip.Height() <= 0)
        return;
    const qint32 PPP = ppp();
    QImage image(clip.Width(), clip.Height(), QImage::Format_RGB32);
    {
        // This block must close before the image is copied to the panel: leaving it destroys the
        // painter, which ends the drawing on the image.
        QPainter painter(&image);
        TCanvas surface(painter);
        TMarlCanvas cv(&surface);
        // The image's origin is the clip's corner, so page pixels are shifted by the opposite
        // amount. With clip.Left at 200, a drawing at page pixel 250 lands at 50 in the image.
        const qint32 plusX = -clip.Left;
        qint32 plusY = -clip.Top;
        // A new QImage holds undefined pixels, so the whole surface is filled with the panel's
        // colour before the first layer.
        surface.SetBrush(TBrush{FromQColor(Pb->Color()), TBrushStyle::bsSolid});
        surface.SetPen(TPen{FromQColor(Pb->Color()), 1, TPenStyle::psSolid});
        surface.FillRect(TRect{0, 0, clip.Width(), clip.Height()});
        if (FAffGrille)
            DessineGrille(cv, PPP, plusY, plusX);
        if (FAffMarge)
            DessineMarges(cv, PPP, clip, clip.Width(), clip.Height());
        // The back-of-sheet offset goes into dx only, which the background and the page's drawings
        // use. The grid, the clocks, the page number marks and the margin bars keep plusX.
        qint32 dx = plusX;
        if (!recto && rotation == 0)
            dx += PbCoordToPixelCoord(DecalageVerso());
        // The grid is already drawn at this point, so this shift reaches only the layers that take
        // dy. With a bottom margin of 1500 and a top one of 1000, they move down by the pixel
        // equivalent of 500.
        if (rotation == 2)
            plusY += CentiemeVersPixel(FMargeBas - FMargeHaut, PPP);
        const qint32 dy = plusY;
        // Background drawings lie under the page's own, except while they
        // are being edited (mask mode), when they come on top.
        if (!FModeMasque)
            FondSansEchec(cv, PPP, dx, dy);
        DessineDessins(cv, PPP, dx, dy, clip);
        if (FAffHorloges)
            DessineHorloges(cv, PPP, dy, plusX);
        // The margins are drawn a second time because the drawings painted since the first pass
        // may have covered the lines.
        if (FAffMarge)
            DessineMarges(cv, PPP, clip, clip.Width(), clip.Height());
        if (FAffNumPage)
            DessineMarquesNumPage(cv, PPP, dy, plusX);
        if (FModeMasque)
            FondSansEchec(cv, PPP, dx, dy);
        // While one of the four margin bars is the selected bar, none of them is painted into the
        // image.
        if (!BarreIsUneMarge(BarreSelect))
            DessineBarreMarge(cv, PPP, plusX, dy);
    }
    // The image goes back to the clip's corner, which cancels the shift. The overlays then go
    // straight onto the panel canvas, so they use page pixels without plusX or plusY.
    Canvas.Draw(clip.Left, clip.Top, image);
    TMarlCanvas panneau(&Canvas);
    DessineSurcouches(panneau);
}

// A pitch of zero or less is refused because FincY divides the page length below. Each box edge is
// computed in page units from its row or column and only then converted to pixels, so rounding
// errors do not add up across the page.
void TPageAvecPb::DessineGrille(TMarlCanvas& Cv, qint32 Dpi, qint32 PlusY, qint32 PlusX)
{
    const TGardeStyloBrosse garde(Cv);
    if (!garde.Valide() || FincY <= 0)
        return;
    TPen* pen = garde.Pen;
    TBrush* brosse = garde.Brosse;
    const bool imprimante = SurImprimante(Cv);
    *pen = imprimante ? TPen{clBlack, 1, TPenStyle::psSolid} : TPen{clGray, 1, TPenStyle::psDot};
    brosse->Style = TBrushStyle::bsClear;
    const qint32 e = EcartHautRectAUR();
    // The row count is rounded, not truncated. Under the default rounding mode, halves go to the
    // even number: a length of 1000 with a pitch of 400 gives 2.5, hence 2 rows.
    const qint32 rangees = qint32(std::nearbyint(double(LongueurEffective()) / FincY));
    // Columns start from the right edge on a recto page and run left; on a verso they start from
    // the left and run right. With a page width of 21000, a margin of 500, boxes 300 wide and a
    // step of 500, the recto boxes span 20200 to 20500, then 19700 to 20000. The first verso box
    // spans 550 to 850.
    const qint32 premiereColonne = recto ? FTailleHorizontalReel - FMargeDroiteIMP : FMargeDroiteIMP + 50;
    const auto px = [Dpi](qint32 v) { return CentiemeVersPixel(v, Dpi); };
    for (qint32 r = 0; r < rangees; ++r) {
        const qint32 haut = FMargeHaut + e + r * FincY;
        const qint32 y1 = px(haut) + PlusY, y2 = px(haut + FHeightRectAUR) + PlusY;
        qint32 x = premiereColonne;
        for (qint32 c = 0; c < NbMarque(); ++c) {
            const qint32 gauche = recto ? x - FWidthRectAUR : x;
            const qint32 x1 = px(gauche) + PlusX, x2 = px(gauche + FWidthRectAUR) + PlusX;
            if (FRectGrille || imprimante) {
                Cv.Rectangle(x1, y1, x2, y2);
            } else {
                PointGrille(Cv, x1, y1, pen->Color);
                PointGrille(Cv, x2, y1, pen->Color);
                PointGrille(Cv, x1, y2, pen->Color);
                PointGrille(Cv, x2, y2, pen->Color);
            }
            x += recto ? -IncX() : IncX();
        }
    }
}

void TPageAvecPb::DessineMarges(TMarlCanvas& Cv, qint32 PPP, const TRect& Clip, qint32 Largeur,
                                qint32 Hauteur)
{
    const TGardeStyloBrosse garde(Cv);
    if (!garde.Valide())
        return;
    TPen* pen = garde.Pen;
    TBrush* brosse = garde.Brosse;
    *pen = TPen{clBlue, 1, TPenStyle::psDot};
    brosse->Style = TBrushStyle::bsClear;
    const qint32 W = FTailleHorizontalReel, H = FTailleVerticalReel;
    // A rotation of 2 measures the margins from the opposite edges. For a height of 29700, a top
    // margin of 1000 and a bottom one of 1500, the lines move from 1000 and 28200 to 28700 and
    // 1500. The left and right margins swap on a verso page instead.
    const qint32 haut = rotation == 2 ? H - FMargeHaut : FMargeHaut;
    const qint32 bas = rotation == 2 ? FMargeBas : H - FMargeBas;
    const qint32 gauche = recto ? FMargeGauche : FMargeDroite;
    const qint32 droite = recto ? W - FMargeDroite : W - FMargeGauche;
    for (qint32 y : {haut, bas}) {
        // The clip's corner is subtracted here, so the lines are already in image coordinates and
        // simply run from 0 to the image's width or height.
        const qint32 p = PageCoordToAffCoord(y, PPP) - Clip.Top;
        Ligne(Cv, 0, p, Largeur, p);
    }
    for (qint32 x : {gauche, droite}) {
        const qint32 p = PageCoordToAffCoord(x, PPP) - Clip.Left;
        Ligne(Cv, p, 0, p, Hauteur);
    }
}

// Unlike DessineMarges, this takes the positions from the bars themselves, so it shows a bar where
// it now stands even if the margin values differ.
void TPageAvecPb::DessineBarreMarge(TMarlCanvas& Cv, qint32 PPP, qint32 PlusX, qint32 PlusY)
{
    const TGardeStyloBrosse garde(Cv);
    if (!garde.Valide())
        return;
    TPen* pen = garde.Pen;
    TBrush* brosse = garde.Brosse;
    *pen = TPen{clBlue, 1, TPenStyle::psDot};
    brosse->Style = TBrushStyle::bsClear;
    const auto px = [PPP](qint32 v) { return CentiemeVersPixel(v, PPP); };
    for (const TBarreMobile* b : {&BarreMargeH, &BarreMargeB, &BarreMargeG, &BarreMargeD})
        if (b->Visible())
            Ligne(Cv, px(b->Left()) + PlusX, px(b->Top()) + PlusY, px(b->Right()) + PlusX,
                  px(b->Bottom()) + PlusY);
}

// Each bar spans the full page, width for the horizontal ones and height for the vertical ones.
// MetCoordDepart comes last, once the bar has its position and length.
void TPageAvecPb::InitBarresMarges()
{
    const qint32 W = FTailleHorizontalReel, H = FTailleVerticalReel;
    const auto place = [](TBarreMobile& b, qint32 Left, qint32 Top, qint32 Taille) {
        b.SetLeft(Left);
        b.SetTop(Top);
        b.SetTaille(Taille);
        b.SetVisible(true);
        b.MetCoordDepart();
    };
    place(BarreMargeH, 0, FMargeHaut, W);
    place(BarreMargeB, 0, H - FMargeBas, W);
    place(BarreMargeG, FMargeGauche, 0, H);
    place(BarreMargeD, W - FMargeDroite, 0, H);
}

void TPageAvecPb::MargesBarresVisible(bool Visible)
{
    for (TBarreMobile* b : {&BarreMargeH, &BarreMargeB, &BarreMargeG, &BarreMargeD})
        b->SetVisible(Visible);
}

// Compares addresses, not positions: a bar belonging to a drawing is not a margin even if it lies
// exactly on one. Null gives false.
bool TPageAvecPb::BarreIsUneMarge(const TBarreMobile* BarreM) const
{
    return BarreM != nullptr && (BarreM == &BarreMargeG || BarreM == &BarreMargeD || BarreM == &BarreMargeH ||
                                 BarreM == &BarreMargeB);
}

// ---- overlays -------------------------------------------------------------------

void TPageAvecPb::DessineSurcouches(TMarlCanvas& Cv)
{
    const TGardeStyloBrosse garde(Cv);
    if (!garde.Valide())
        return;
    TPen* pen = garde.Pen;
    TBrush* brosse = garde.Brosse;
    const qint32 PPP = ppp();
    // Same condition as in Paint, so that the frames follow the drawings when these are shifted on
    // a verso page.
    const qint32 decalVerso = !recto && rotation == 0 ? PbCoordToPixelCoord(DecalageVerso()) : 0;
    const auto rectPixels = [&](const TCustomOMR* d) {
        const qint32 ep = EpaisseurCadre(d);
        return TRect{CentiemeVersPixel(d->Gauche(), PPP) + decalVerso, CentiemeVersPixel(d->Haut(), PPP),
                     CentiemeVersPixel(d->Droite(), PPP) + decalVerso + ep,
                     CentiemeVersPixel(d->Bas(), PPP) + ep};
    };
    const auto cadre = [&](const TRect& r, TColor Couleur, TPenStyle Style) {
        *pen = TPen{Couleur, 1, Style};
        brosse->Style = TBrushStyle::bsClear;
        Cv.Rectangle(r);
    };
    const auto poignees = [&](const TRect& r, TSetRedimension Quelles) {
        *pen = TPen{clBlack, 1, TPenStyle::psSolid};
        *brosse = TBrush{clWhite, TBrushStyle::bsSolid};
        TracePoigneeRect(Cv, r, Quelles);
    };

    // The branches exclude one another: question selection first, then multi-selection, then the
    // single selection. A stale Fsel is therefore not framed while either list has entries.
    if (!LiQuestSelect.isEmpty()) {
        for (const TCustomOMR* d : std::as_const(LiQuestSelect))
            poignees(rectPixels(d), kToutesPoignees);
    } else if (!FTlMultiSelect.isEmpty()) {
        for (const TCustomOMR* d : std::as_const(FTlMultiSelect))
            cadre(rectPixels(d), clBlue, TPenStyle::psSolid);
    } else if (Fsel != nullptr && EstFlottant(Fsel)) {
        // Selrect leaves out the outline thickness, so it is added on the right and bottom only,
        // as rectPixels does.
        const qint32 ep = EpaisseurCadre(Fsel);
        TRect r = Selrect;
        r.Left += decalVerso;
        r.Right += decalVerso + ep;
        r.Bottom += ep;
        cadre(r, clBlue, TPenStyle::psSolid);
        if (RedimEnCour == 0)
            poignees(r, Fsel->FCanRedim);
    } else if (Fsel != nullptr && Selrect.Width() != 0 && Selrect.Height() != 0) {
        // An empty Selrect, as left by StopDeplacement, draws nothing. Handles and bars are
        // reserved for drawings that have no Pere.
        TRect r = Selrect;
        r.Left += decalVerso;
        r.Right += decalVerso;
        cadre(r, clBlack, TPenStyle::psDot);
        if (Fsel->Pere == nullptr) {
            poignees(r, Fsel->FCanRedim);
            *pen = TPen{clBlack, 1, TPenStyle::psDashDotDot};
            for (const TBarreMobile* b : Fsel->GetListeBarre())
                if (b != nullptr && b->Visible()) {
                    Cv.MoveTo(CentiemeVersPixel(b->Left(), PPP) + decalVerso,
                              CentiemeVersPixel(b->Top(), PPP));
                    Cv.LineTo(CentiemeVersPixel(b->Right(), PPP) + decalVerso,
                              CentiemeVersPixel(b->Bottom(), PPP));
                }
        }
    }
    if (FDessinPourLiaison != nullptr)
        cadre(rectPixels(FDessinPourLiaison), clBlue, TPenStyle::psDot);
    if (FEnTrainDeLier) {
        // The drawing being linked takes precedence; without one, the first of the multi-selection
        // is used. The red frame shows what it is already linked to.
        const TCustomOMR* lien = FDessinALier != nullptr    ? FDessinALier
                                 : FTlMultiSelect.isEmpty() ? nullptr
                                                            : FTlMultiSelect.first();
        if (const auto* f = dynamic_cast<const TCustomObjetFlottant*>(lien))
            if (f->DessinLie != nullptr)
                cadre(rectPixels(f->DessinLie), clRed, TPenStyle::psDot);
    }
}

void TPageAvecPb::TracePoigneeRect(TMarlCanvas& Cv, const TRect& Tr, TSetRedimension ADessiner)
{
    TCanvas* c = Cv.Canvas();
    if (c == nullptr)
        return;
    // The points run clockwise from the top left corner, and bit i of ADessiner enables point i,
    // so this order must match the bits of TSetRedimension. Bits 0 and 4 give the top left and
    // bottom right corners. For a rectangle from (10, 20) to (110, 60), the middles are at 60 and
    // 40.
    const qint32 mx = Tr.Left + Tr.Width() / 2, my = Tr.Top + Tr.Height() / 2;
    const QPoint points[8] = {{Tr.Left, Tr.Top},     {mx, Tr.Top},    {Tr.Right, Tr.Top},   {Tr.Right, my},
                              {Tr.Right, Tr.Bottom}, {mx, Tr.Bottom}, {Tr.Left, Tr.Bottom}, {Tr.Left, my}};
    for (int i = 0; i < 8; ++i)
        if (ADessiner & (1u << i))
            DessinePoignee(*c, points[i].x(), points[i].y(), 6, 6);
}
