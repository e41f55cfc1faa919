// Selection on the design page: hit-testing, the selection frame, the
// multi-selection of floating drawings and the two gestures (placing a
// floating drawing, linking it) the owner's mouse logic drives.
#include "paper/layout/centiemes.h"
#include "paper/layout/tflottantimage.h"
#include "paper/layout/tflottantligne.h"
#include "paper/layout/tflottantrectangle.h"
#include "paper/layout/tflottants.h"
#include "paper/layout/tflottanttexte.h"
#include "paper/layout/tmarlcanvas.h"
#include "paper/layout/tpageavecpb.h"
#include "paper/layout/tpanelptbx.h"
#include "platform/tclassregistry.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {

// The left and top edges belong to the rectangle, the right and bottom ones do not, so a point on
// the border between two adjacent drawings hits only one of them. From 0 to 10, 0 is inside and 10
// is outside.
bool ContientPoint(const TRect& R, qint32 X, qint32 Y)
{
    return X >= R.Left && X < R.Right && Y >= R.Top && Y < R.Bottom;
}

// Strict comparisons: rectangles that merely touch, such as 0 to 10 and 10 to 20, do not overlap.
bool SeCoupent(const TRect& A, const TRect& B)
{
    return A.Left < B.Right && B.Left < A.Right && A.Top < B.Bottom && B.Top < A.Bottom;
}

// First-generation mark boxes are read, never selected.
bool EstRectAURAncien(const TCustomOMR* Dessin)
{
    return InheritsFrom(Dessin, QStringLiteral("TOMR_RectAUR"));
}

} // namespace

// Hits are split into the current selection and all others, so clicking where drawings overlap
// moves on to another one, and the current one is kept in play only when it is hit alone. Only
// Fsel and FSectionSelect change here; Selrect is not updated until CalculeSelRect is called.
bool TPageAvecPb::SelectionneEnXY(qint32 X, qint32 Y)
{
    TCustomOMR* selTouchee = nullptr;
    QList<TCustomOMR*> touches;
    for (TCustomOMR* d : std::as_const(FEnfants)) {
        // FDeFond must equal FModeMasque: mask mode reaches only the background drawings, normal
        // mode only the page's own.
        if (EstRectAURAncien(d) || d->FDeFond != FModeMasque || !d->FCanBeSelect)
            continue;
        // Children are tested too, because one of them may lie outside its parent's rectangle.
        if (!ContientPoint(d->VraiPlace(), X, Y) && !d->IsUnFilsAtXY(X, Y))
            continue;
        if (d == Fsel)
            selTouchee = d;
        else
            touches.append(d);
    }
    FSectionSelect = false;
    if (selTouchee != nullptr && touches.isEmpty()) {
        // A second click on a section's drawing takes the whole section: its
        // start when it is on this page, else its first drawing here, which
        // then stands for the section.
        if (Fsel->Pere != nullptr) {
            // A selected child hands the click back to its parent, which decides what comes next
            // given the current selection.
            Fsel = Fsel->Pere->Selectionne(X, Y, Fsel);
        } else if (Fsel->Section() == nullptr || FOldSectionSelect) {
            Fsel = selTouchee->Selectionne(X, Y, Fsel);
        } else if (Fsel->Section()->Parent() == this) {
            Fsel = Fsel->Section();
        } else {
            // The flag tells CalculeSelRect to frame the whole section although Fsel is only its
            // first drawing on this page. TeteDeSection can return null, in which case nothing is
            // selected.
            FSectionSelect = true;
            Fsel = TeteDeSection(Fsel->Section());
        }
    } else if (touches.isEmpty()) {
        Fsel = nullptr;
    } else {
        // The hit whose top edge is nearest the click wins, the later one on
        // ties; a section end never does.
        TCustomOMR* choix = nullptr;
        for (TCustomOMR* d : std::as_const(touches)) {
            if (EstFinSection(d))
                continue;
            // For a click at 5000, tops at 4000 and 5500 are 1000 and 500 away, so the second
            // drawing wins.
            if (choix == nullptr || std::abs(Y - d->Haut()) <= std::abs(Y - choix->Haut()))
                choix = d;
        }
        // If section ends were the only hits, choix is still null and the selection is cleared.
        Fsel = choix != nullptr ? choix->Selectionne(X, Y, Fsel) : nullptr;
    }
    if (FSelectionTypeBase)
        while (Fsel != nullptr && Fsel->Pere != nullptr)
            Fsel = Fsel->Pere;
    return Fsel != nullptr;
}

// The first drawing under the point settles the result, even when it offers no text; Fsel is then
// null. If no drawing is under the point, Fsel keeps its value.
bool TPageAvecPb::SelectionneTexteA(qint32 X, qint32 Y)
{
    for (TCustomOMR* d : std::as_const(FEnfants)) {
        if (EstRectAURAncien(d) || d->FDeFond != FModeMasque || !d->FCanBeSelect)
            continue;
        if (ContientPoint(d->VraiPlace(), X, Y)) {
            Fsel = d->SelectionneTexte(X, Y);
            return Fsel != nullptr;
        }
    }
    return false;
}

// A drawing from another page is refused and the selection stays as it was. Floating drawings are
// taken as they are, without going through QuestionMere.
bool TPageAvecPb::SelectionneDessin(TCustomOMR* Dessin, bool TracerSelRect)
{
    if (Dessin == nullptr || Dessin->NumPage() != FAbsoluteIndex)
        return false;
    FSectionSelect = false;
    if (EstFlottant(Dessin)) {
        Fsel = Dessin;
    } else if (FSelectionTypeBase) {
        Fsel = Dessin->QuestionMere();
        if (Fsel == nullptr)
            return true;
    } else {
        Fsel = Dessin;
    }
    CalculeSelRect();
    if (TracerSelRect)
        Repaint();
    return true;
}

// Null keeps the current selection. Unlike SelectionneDessin, this neither checks the page nor
// recomputes Selrect.
void TPageAvecPb::SelectionDuDessin(TCustomOMR* Dessin)
{
    if (Dessin != nullptr)
        Fsel = Dessin;
}

// The result is in page pixels without the verso offset, which DessineSurcouches adds when it
// draws. A section is framed either because FSectionSelect is set or because Fsel is itself a
// section start.
void TPageAvecPb::CalculeSelRect()
{
    const TCustomOMR* section = FSectionSelect && Fsel != nullptr ? Fsel->Section() : nullptr;
    if (section == nullptr && EstDebutSection(Fsel))
        section = Fsel;
    if (section == nullptr) {
        Selrect = Fsel != nullptr ? Fsel->Place(ppp()) : TRect{0, 0, 0, 0};
        return;
    }
    // A selected section is framed over its width and its extent on this page.
    qint32 haut = 0;
    if (section->Parent() == this) {
        haut = section->Haut();
    } else {
        // The section started on another page, so the frame begins at the first grid row not above
        // the top margin. With a margin of 1000, a pitch of 400 and a converted value of 900, it
        // starts at 1300. Testing FincY keeps the loop from running forever on a zero pitch.
        haut = HautPDGToHautAUR(FMargeHaut);
        while (FincY > 0 && haut < FMargeHaut)
            haut += FincY;
    }
    qint32 bas = 0;
    if (const TCustomOMR* fin = section->DessinFinSection(); fin != nullptr && fin->Parent() == this) {
        bas = fin->Bas();
    } else {
        // Without a section end on this page, the frame stops at the last row not below the bottom
        // margin. With a limit of 28200, a pitch of 400 and a converted value of 28300, it stops
        // at 27900.
        const qint32 limite = FTailleVerticalReel - FMargeBas;
        bas = HautPDGToHautAUR(limite);
        while (FincY > 0 && bas > limite)
            bas -= FincY;
    }
    const qint32 dpi = ppp();
    Selrect = TRect{CentiemeVersPixel(section->Gauche(), dpi), CentiemeVersPixel(haut, dpi),
                    CentiemeVersPixel(section->Droite(), dpi), CentiemeVersPixel(bas, dpi)};
}

// Returns the highest drawing of the section on this page, looking only at column 1 and skipping
// the section start. The section end is skipped only if it shares a page with the start. On equal
// tops the first in the list is kept; null means there is none.
TCustomOMR* TPageAvecPb::TeteDeSection(const TCustomOMR* Section) const
{
    if (Section == nullptr)
        return nullptr;
    const TCustomOMR* fin = Section->DessinFinSection();
    const bool finExclue = fin != nullptr && fin->Parent() == Section->Parent();
    TCustomOMR* res = nullptr;
    for (TCustomOMR* d : FEnfants)
        if (d != Section && d->Section() == Section && d->NumCol() == 1 && !(finExclue && d == fin) &&
            (res == nullptr || d->Haut() < res->Haut()))
            res = d;
    return res;
}

// X and Y are corrected in place, and left untouched when the move is refused.
bool TPageAvecPb::DeplacementAutorise(qint32& X, qint32& Y, TCustomOMR* Dessin)
{
    if (Dessin == nullptr || !Dessin->CanDeplace())
        return false;
    if (const TCustomOMR* pere = Dessin->Pere) {
        // A child stays inside its parent. With a parent at 1000, 5000 wide, and a child 2000
        // wide, X is held between 1000 and 4000.
        X = qMax(X, pere->Gauche());
        X = qMin(X, pere->Gauche() + pere->Width() - Dessin->Width());
        Y = qMax(Y, pere->Haut());
        Y = qMin(Y, pere->Haut() + pere->Height() - Dessin->Height());
        return true;
    }
    // Both horizontal limits pass through the drawing's own grid conversion. Vertically, only a
    // position outside the margins is converted; one inside them is left as requested.
    X = qMax(X, Dessin->GauchePDGToGaucheAUR(FMargeGauche));
    X = qMin(X, Dessin->GauchePDGToGaucheAUR(FTailleHorizontalReel - FMargeDroite - Dessin->Width()));
    if (Y < FMargeHaut)
        Y = Dessin->HautPDGToHautAUR(FMargeHaut);
    const qint32 basMax = FTailleVerticalReel - FMargeBas - Dessin->Height();
    if (Y > basMax)
        Y = Dessin->HautPDGToHautAUR(basMax);
    return true;
}

// Returns the drawing in the way, so null means the place is free. Floating drawings never block.
// The comparison is made in pixels, so an overlap too small to show on screen can disappear in the
// conversion.
TCustomOMR* TPageAvecPb::EmplacementLibrePourPere(const TRect& Emplacement,
                                                  const TCustomOMR* DessinAIgnorer) const
{
    const TRect cible = PbCoordToPixelCoordRect(Emplacement);
    for (TCustomOMR* d : FEnfants) {
        if (d == DessinAIgnorer || EstFlottant(d))
            continue;
        if (SeCoupent(cible, PbCoordToPixelCoordRect(d->VraiPlace())))
            return d;
    }
    return nullptr;
}

TCustomOMR* TPageAvecPb::EmplacementLibrePourFils(const TRect& Emplacement, TCustomOMR* Pere,
                                                  const TCustomOMR* DessinAIgnorer) const
{
    if (Pere == nullptr)
        return nullptr;
    QList<TCustomOMR*> fils;
    Pere->DonneFils(fils);
    if (fils.isEmpty())
        return nullptr;
    const TRect cible = PbCoordToPixelCoordRect(Emplacement);
    for (TCustomOMR* f : std::as_const(fils)) {
        if (f == DessinAIgnorer)
            continue;
        const TRect r = PbCoordToPixelCoordRect(f->VraiPlace());
        // A negative extent means the two are apart. Overlaps of up to 5 pixels are tolerated in
        // either direction: 20 by 5 counts as free, 6 by 6 returns the child.
        const qint32 larg = qMin(cible.Right, r.Right) - qMax(cible.Left, r.Left);
        const qint32 haut = qMin(cible.Bottom, r.Bottom) - qMax(cible.Top, r.Top);
        if (larg > 5 && haut > 5)
            return f;
    }
    return nullptr;
}

// ---- gestures -------------------------------------------------------------------

void TPageAvecPb::DemarrerPoseFlottant(TCustomOMR* Dessin)
{
    // Must come first, since it clears the very fields set next. In the chain below, a derived
    // type has to be tested before its base, or its own number would never be reached.
    FinPoseFlottant();
    FEnTrainDePoser = true;
    FObjetAPoser = Dessin;
    // The application registers its own placing cursors under these numbers.
    if (dynamic_cast<TFlottantCercle*>(Dessin))
        CurseurPose = 100;
    else if (dynamic_cast<TFlottantImage*>(Dessin))
        CurseurPose = 101;
    else if (dynamic_cast<TFlottantTexte*>(Dessin))
        CurseurPose = 103;
    else if (dynamic_cast<TFlottantRectangle*>(Dessin))
        CurseurPose = 102;
    else if (dynamic_cast<TFlottantLigne*>(Dessin))
        CurseurPose = 104;
    else
        CurseurPose = -1;
    // A null or unrecognised drawing leaves CurseurPose at -1 and gets the move cursor; the
    // recognised kinds share the cross on the panel.
    if (Pb != nullptr)
        Pb->setCursor(CurseurPose == -1 ? Qt::SizeAllCursor : Qt::CrossCursor);
}

// The drawing is only forgotten, not deleted. FRectPos is also the zone ArreterMultiselection
// reads, so calling this first would lose that zone.
void TPageAvecPb::FinPoseFlottant()
{
    FRectPos = TRect{0, 0, 0, 0};
    FEnTrainDePoser = false;
    FObjetAPoser = nullptr;
    CurseurPose = 0;
    if (Pb != nullptr)
        Pb->unsetCursor();
}

// A null drawing is accepted: DessineSurcouches then shows the link of the first drawing in the
// multi-selection.
void TPageAvecPb::DemarrerLiaison(TCustomOMR* Dessin)
{
    FEnTrainDeLier = true;
    FDessinALier = Dessin;
    if (Pb != nullptr)
        Pb->setCursor(Qt::PointingHandCursor);
}

void TPageAvecPb::FinLiaison()
{
    // Has to run while FDessinALier still holds the drawing, so that it becomes the selection
    // again. Null is ignored and the selection stays.
    SelectionneDessin(FDessinALier, false);
    FEnTrainDeLier = false;
    FDessinALier = nullptr;
    FDessinPourLiaison = nullptr;
    if (Pb != nullptr)
        Pb->unsetCursor();
    Repaint();
    // Called last, so the handler finds the page already out of linking mode.
    if (OnFinLiaison)
        OnFinLiaison(this, nullptr);
}

void TPageAvecPb::ArreterMultiselection()
{
    FEnTrainDeMultiSelectionner = false;
    Fsel = nullptr;
    const qint32 PPP = ppp();
    // FRectPos is in pixels while the drawings are placed in hundredths of a millimetre, hence the
    // conversion. The corners must be in order, left before right and top before bottom, for the
    // overlap test to hold.
    const TRect zone{PixelsVersCentiemesMm(FRectPos.Left, PPP), PixelsVersCentiemesMm(FRectPos.Top, PPP),
                     PixelsVersCentiemesMm(FRectPos.Right, PPP), PixelsVersCentiemesMm(FRectPos.Bottom, PPP)};
    FTlMultiSelect.clear();
    // Touching the zone is not enough, but a partial overlap is: a drawing need not lie wholly
    // inside it. Repainting is left to the caller.
    for (TCustomOMR* d : std::as_const(FEnfants))
        if (EstFlottant(d) && SeCoupent(d->VraiPlace(), zone))
            FTlMultiSelect.append(d);
    FRectPos = TRect{0, 0, 0, 0};
}

void TPageAvecPb::MultiSelection_Aligner(TAlignement Type)
{
    if (FTlMultiSelect.isEmpty())
        return;
    // The group's bounds and total sizes are measured before anything moves, so every drawing is
    // aligned on the same starting layout.
    qint32 gauche = INT_MAX, droite = INT_MIN, haut = INT_MAX, bas = INT_MIN, largeurs = 0, hauteurs = 0;
    for (const TCustomOMR* d : std::as_const(FTlMultiSelect)) {
        gauche = qMin(gauche, d->Gauche());
        droite = qMax(droite, d->Droite());
        haut = qMin(haut, d->Haut());
        bas = qMax(bas, d->Bas());
        largeurs += d->Width();
        hauteurs += d->Height();
    }
    const auto repartit = [&](bool Horizontal) {
        // With fewer than two drawings there is no gap to share.
        if (FTlMultiSelect.size() < 2)
            return;
        // A sorted copy is used so that the order of the multi-selection itself survives; drawings
        // with equal positions keep their selection order.
        QList<TCustomOMR*> ordre = FTlMultiSelect;
        std::stable_sort(ordre.begin(), ordre.end(), [Horizontal](const TCustomOMR* a, const TCustomOMR* b) {
            return Horizontal ? a->Gauche() < b->Gauche() : a->Haut() < b->Haut();
        });
        const qint32 n = qint32(ordre.size()) - 1;
        // The gap is what remains once the sizes are taken off, shared between n intervals. From 0
        // to 10000 with widths of 1000, 2000 and 1000, it is 3000, and the drawings start at 0,
        // 4000 and 9000. It is negative when they overlap, and the division drops any remainder.
        const qint32 ecart = Horizontal ? (droite - gauche - largeurs) / n : (bas - haut - hauteurs) / n;
        qint32 pos = Horizontal ? gauche : haut;
        for (TCustomOMR* d : std::as_const(ordre)) {
            if (Horizontal) {
                d->SetGauche(pos);
                pos += d->Width() + ecart;
            } else {
                d->SetHaut(pos);
                pos += d->Height() + ecart;
            }
        }
    };
    switch (Type) {
    case TAlignement::msaRepartirHoriz:
        repartit(true);
        break;
    case TAlignement::msaRepartirVerti:
        repartit(false);
        break;
    default:
        for (TCustomOMR* d : std::as_const(FTlMultiSelect)) {
            switch (Type) {
            case TAlignement::msaLeft:
                d->SetGauche(gauche);
                break;
            case TAlignement::msaRight:
                d->SetGauche(droite - d->Width());
                break;
            case TAlignement::msaTop:
                d->SetHaut(haut);
                break;
            case TAlignement::msaBottom:
                d->SetHaut(bas - d->Height());
                break;
            case TAlignement::msaCenterVert:
                // Centres on a shared vertical axis, so it is the left edge that moves. With
                // bounds of 1000 and 5000, a drawing 1000 wide goes to 2500.
                d->SetGauche(gauche + (droite - gauche - d->Width()) / 2);
                break;
            case TAlignement::msaCenterHoriz:
                d->SetHaut(haut + (bas - haut - d->Height()) / 2);
                break;
            default:
                break;
            }
        }
    }
    Repaint();
}

void TPageAvecPb::MultiSelection_AjusterTaille(TAjustement Type)
{
    if (FTlMultiSelect.isEmpty())
        return;
    // Both extremes are gathered before the first resize, so the target does not shift along the
    // way. For widths of 1200, 3000 and 2000, mstLgMax sets 3000 and mstLgMin sets 1200.
    qint32 lgMax = INT_MIN, lgMin = INT_MAX, htMax = INT_MIN, htMin = INT_MAX;
    for (const TCustomOMR* d : std::as_const(FTlMultiSelect)) {
        lgMax = qMax(lgMax, d->Width());
        lgMin = qMin(lgMin, d->Width());
        htMax = qMax(htMax, d->Height());
        htMin = qMin(htMin, d->Height());
    }
    for (TCustomOMR* d : std::as_const(FTlMultiSelect)) {
        switch (Type) {
        case TAjustement::mstLgMax:
            d->SetWidth(lgMax);
            break;
        case TAjustement::mstLgMin:
            d->SetWidth(lgMin);
            break;
        case TAjustement::mstHtMin:
            d->SetHeight(htMin);
            break;
        case TAjustement::mstHtMax:
            d->SetHeight(htMax);
            break;
        }
    }
    Repaint();
}

// Reads the dragged frame back from Selrect, so it must run before StopDeplacement clears it. Only
// the top left corner is applied here, not the size. Returns true when the drawing was moved.
bool TPageAvecPb::ApresDeplaOuRedim(Qt::KeyboardModifiers Shift)
{
    if (Fsel == nullptr)
        return false;
    const qint32 x = PixelCoordToPbCoord(Selrect.Left);
    const qint32 y = PixelCoordToPbCoord(Selrect.Top);
    // Less than a millimetre both ways is a click, not a move.
    if (std::abs(x - Fsel->Gauche()) < 100 && std::abs(y - Fsel->Haut()) < 100) {
        // Puts the frame back on the drawing, since it may have slid a few pixels.
        CalculeSelRect();
        Repaint();
        return false;
    }
    // The relative position grows by the distance moved, so it has to be computed before SetHaut
    // and SetGauche overwrite the old place. Moving from 3000 to 3500 with an offset of 200 gives
    // 700.
    const QPoint rel = Fsel->PosRelative();
    Fsel->SetUseEtPosRelative(Fsel->UsePosRelative(), x + rel.x() - Fsel->Gauche(),
                              y + rel.y() - Fsel->Haut());
    Fsel->SetHaut(y);
    Fsel->SetGauche(x);
    // With Ctrl held, no new layout is requested; only the next drawing's stored offset is brought
    // up to date.
    if (Shift.testFlag(Qt::ControlModifier))
        MAJPosRelativeNextDessin(Fsel);
    else if (OnRefaitMEP)
        OnRefaitMEP(this, false);
    return true;
}

// Returns the following drawing even if its offset was not changed, and null when there is none.
TCustomOMR* TPageAvecPb::MAJPosRelativeNextDessin(TCustomOMR* Dessin)
{
    if (Dessin == nullptr)
        return nullptr;
    TCustomOMR* suivant = Dessin->DessinQuestSaisieNextToutType();
    if (suivant == nullptr)
        return nullptr;
    const bool theme = InheritsFrom(Dessin, QStringLiteral("TOMR_GDebTheme"));
    // The offset only makes sense within one page and column, except after a theme header, where
    // it is always updated.
    if (theme || (suivant->NumPage() == FAbsoluteIndex && suivant->NumCol() == Dessin->NumCol())) {
        const QPoint rel = suivant->PosRelative();
        // The gap runs from this drawing's bottom to the next one's top: 7500 and 8000 store 500.
        // The horizontal offset is kept.
        suivant->SetUseEtPosRelative(suivant->UsePosRelative(), rel.x(), suivant->Haut() - Dessin->Bas());
    }
    return suivant;
}

// Fsel survives, but its Selrect is now empty and must be recomputed with CalculeSelRect before a
// non-floating selection is framed again.
void TPageAvecPb::StopDeplacement()
{
    Selrect = TRect{0, 0, 0, 0};
    RedimEnCour = 0;
    if (Pb != nullptr)
        Pb->unsetCursor();
    DernX = -1;
    DernY = -1;
    FSourisPressee = false;
    Repaint();
}

// Returns true when the point was already within the margins. For a width of 21000 and a right
// margin of 1500, an X of 20000 becomes 19500 and the result is false. The margins must leave some
// room, as qBound expects its lower bound not to exceed the upper one.
bool TPageAvecPb::BorneDansMarges(qint32& X, qint32& Y, bool EnPixels) const
{
    qint32 x = EnPixels ? PixelCoordToPbCoord(X) : X;
    qint32 y = EnPixels ? PixelCoordToPbCoord(Y) : Y;
    const qint32 x0 = x, y0 = y;
    x = qBound(FMargeGauche, x, FTailleHorizontalReel - FMargeDroite);
    y = qBound(FMargeHaut, y, FTailleVerticalReel - FMargeBas);
    const bool inchange = x == x0 && y == y0;
    // An accepted point is not written back, which spares pixel values a rounding trip through
    // page units. If either axis was corrected, both are rewritten.
    if (!inchange) {
        X = EnPixels ? PbCoordToPixelCoord(x) : x;
        Y = EnPixels ? PbCoordToPixelCoord(y) : y;
    }
    return inchange;
}
