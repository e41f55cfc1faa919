// Keyboard editing of a design page: arrows move or resize the selection
// one step, Tab and Escape walk the selection; the automatic displacement
// pushes what stands in the way; the bookkeeping after a step.
#include "paper/layout/centiemes.h"
#include "paper/layout/tflottants.h"
#include "paper/layout/tgpagelistconception.h"
#include "paper/layout/tpageavecpbomr.h"
#include "paper/layout/tpanelptbx.h"
#include "platform/tclassregistry.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace {

// Direction is written only when the key is an arrow, so a caller must test the result before
// using it. KeyDown presets it to dHaut, which says nothing about the key by itself.
bool Fleche(int Key, TDirection& Direction)
{
    switch (Key) {
    case Qt::Key_Up:
        Direction = TDirection::dHaut;
        return true;
    case Qt::Key_Down:
        Direction = TDirection::dBas;
        return true;
    case Qt::Key_Left:
        Direction = TDirection::dGauche;
        return true;
    case Qt::Key_Right:
        Direction = TDirection::dDroite;
        return true;
    default:
        return false;
    }
}

// Keypad arrows carry the keypad flag; only Shift, Ctrl and Alt count.
Qt::KeyboardModifiers EtatTouches(Qt::KeyboardModifiers Shift)
{
    // KeyDown compares the result with ==, so a keypad flag left in would make Shift plus a keypad
    // arrow miss the resize branch.
    return Shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
}

// All four borders are inclusive: a point exactly on a margin line still counts as inside.
bool DansLesMarges(const TPageAvecPb& Page, qint32 X, qint32 Y)
{
    return Page.MargeGauche() <= X && X <= Page.TailleHorizontalReel() - Page.MargeDroite() &&
           Page.MargeHaut() <= Y && Y <= Page.TailleVerticalReel() - Page.MargeBas();
}

// One arrow step of a floating drawing: it moves, or with Redim it grows or
// shrinks by its bottom or right edge; up and left go back.
void PasFlottantFleche(TCustomOMR* d, TDirection Direction, qint32 Pas, bool Redim)
{
    // The sign carries the direction for both uses: with Pas 50, left gives -50, which moves the
    // drawing left or, with Redim, takes 50 off its width while its left edge stays put.
    const qint32 pas = Direction == TDirection::dHaut || Direction == TDirection::dGauche ? -Pas : Pas;
    if (Direction == TDirection::dHaut || Direction == TDirection::dBas)
        Redim ? d->SetHeight(d->Height() + pas) : d->SetHaut(d->Haut() + pas);
    else
        Redim ? d->SetWidth(d->Width() + pas) : d->SetGauche(d->Gauche() + pas);
}

} // namespace

// ---- mouse and key hooks ---------------------------------------------------------

void TPageAvecPbOMR::AccrocheClavier()
{
    if (Pb == nullptr)
        return;
    AccrochePanneau();
    // The handlers capture this as a bare pointer, so they may be called only while the page
    // exists. They pass the raw modifiers on; EtatTouches filters them later.
    Pb->OnKeyDown = [this](TPanelPtbx*, QKeyEvent* e) { KeyDown(e->key(), e->modifiers()); };
    Pb->OnKeyUp = [this](TPanelPtbx*, QKeyEvent* e) { KeyUp(e->key(), e->modifiers()); };
}

void TPageAvecPbOMR::MouseDown(QMouseEvent* Event)
{
    // The base class handles the event first, so the listener sees the page as it stands after the
    // click has been processed. MouseMove and MouseUp keep the same order.
    TPageAvecPb::MouseDown(Event);
    if (OnMouseDownOMRInterf)
        OnMouseDownOMRInterf(this, Event->button(), Event->modifiers(), Event->position().toPoint().x(),
                             Event->position().toPoint().y());
}

void TPageAvecPbOMR::MouseMove(QMouseEvent* Event)
{
    TPageAvecPb::MouseMove(Event);
    if (OnMouseMoveOMRInterf)
        OnMouseMoveOMRInterf(this, Event->modifiers(), Event->position().toPoint().x(),
                             Event->position().toPoint().y());
}

void TPageAvecPbOMR::MouseUp(QMouseEvent* Event)
{
    TPageAvecPb::MouseUp(Event);
    if (OnMouseUpOMRInterf)
        OnMouseUpOMRInterf(this, Event->button(), Event->modifiers(), Event->position().toPoint().x(),
                           Event->position().toPoint().y());
}

void TPageAvecPbOMR::KeyDown(int Key, Qt::KeyboardModifiers Shift)
{
    // A key that arrives while another is still being handled, for instance from a callback that
    // runs events, is dropped rather than nested.
    if (DansKeyDown)
        return;
    DansKeyDown = true;
    // The owner may rebuild the pages while the key is handled.
    const std::weak_ptr<const char> vie = Vie();
    // Each exit taken after the flag is set must go through fin while the page is alive, otherwise
    // DansKeyDown stays true and later keys are ignored. Once the page is destroyed the flag must
    // not be touched.
    const auto fin = [&] {
        if (!vie.expired())
            DansKeyDown = false;
    };
    const Qt::KeyboardModifiers etat = EtatTouches(Shift);
    TDirection direction = TDirection::dHaut;
    const bool fleche = Fleche(Key, direction);
    if (Fsel != nullptr) {
        // A selection that cannot be displaced takes no arrow, Tab or Escape: the selection
        // rectangle is emptied, and the key goes straight to the listener without the class name
        // test made at the end.
        if (!Fsel->CanDeplace()) {
            Selrect = TRect{0, 0, 0, 0};
            if (OnKeyDownOMRInterf)
                OnKeyDownOMRInterf(this, Key, Shift);
            fin();
            return;
        }
        FNePasDeplacer = false;
        if (fleche) {
            // Equality means Shift alone resizes; Ctrl+Shift with an arrow falls through to the
            // displacement branches.
            if (etat == Qt::ShiftModifier) {
                RedimClavier(Fsel, direction);
            } else if (NouveauDeplacement) {
                DeplacementAuto(Fsel, direction, true, 1, nullptr);
            } else {
                // EtatShift outlives this call: RedimClavier passes it to AppliqueRedim, where
                // Ctrl decides between adjusting the next drawing and redoing the layout.
                EtatShift = etat;
                Deplacement2(Fsel, direction);
            }
            // The step can reach OnRefaitMEP, whose owner may destroy this page, so nothing of it
            // is used before this test.
            if (!vie.expired()) {
                CalculeSelRect();
                Repaint();
            }
        } else if (Key == Qt::Key_Tab || Key == Qt::Key_Backtab) {
            // Qt usually reports Shift+Tab as Key_Backtab, so Shift is added here to make
            // TabuleSelection walk backwards whatever modifiers came with the key.
            TabuleSelection(Key == Qt::Key_Backtab ? etat | Qt::ShiftModifier : etat);
        } else if (Key == Qt::Key_Escape) {
            EchappeSelection(etat);
        } else if (Key == Qt::Key_Control && etat == Qt::ControlModifier && !EstFlottant(Fsel)) {
            // The value 10 marks the mode opened by Ctrl; KeyUp looks for this same value before
            // it resets the mode and the cursor, so the two must change together.
            RedimEnCour = 10;
            if (Pb != nullptr)
                Pb->setCursor(Qt::SizeAllCursor);
        }
    } else if (!FTlMultiSelect.isEmpty() && !NouveauDeplacement && fleche) {
        // With no single selection, each drawing of the multiple selection takes the same step on
        // its own, without pushing its neighbours. This applies only when NouveauDeplacement is
        // off.
        const qint32 s = PasFlottant();
        const bool redim = etat == Qt::ShiftModifier;
        for (TCustomOMR* d : std::as_const(FTlMultiSelect))
            PasFlottantFleche(d, direction, s, redim);
        Repaint();
    }
    if (vie.expired())
        return;
    // A descendant page raises the event from its own handler.
    if (OnKeyDownOMRInterf &&
        (NouveauDeplacement ||
         QString(ClassName()).compare(QStringLiteral("TPageAvecPbOMR"), Qt::CaseInsensitive) == 0))
        OnKeyDownOMRInterf(this, Key, Shift);
    fin();
}

void TPageAvecPbOMR::KeyUp(int Key, Qt::KeyboardModifiers Shift)
{
    // The value test leaves alone a resize that was started by other means; only the mode opened
    // in KeyDown is closed here.
    if (Key == Qt::Key_Control && EtatTouches(Shift) == Qt::KeyboardModifiers() && RedimEnCour == 10) {
        RedimEnCour = 0;
        if (Pb != nullptr)
            Pb->unsetCursor();
        Repaint();
    }
    if (OnKeyUpOMRInterf)
        OnKeyUpOMRInterf(this, Key, Shift);
}

// ---- Tab and Escape --------------------------------------------------------------

void TPageAvecPbOMR::TabuleSelection(Qt::KeyboardModifiers Shift)
{
    if (Fsel == nullptr)
        return;
    const bool monte = Shift.testFlag(Qt::ShiftModifier);
    // One pass finds both answers: cible is the nearest order beyond the current one, bout the far
    // end used to wrap. With orders 1, 3 and 5 and 5 selected, going forward finds nothing above
    // 5, so bout, the drawing of order 1, is taken. The selected drawing is skipped, so when it is
    // the only floating one nothing changes and no event is raised.
    if (const auto* flottant = dynamic_cast<const TCustomObjetFlottant*>(Fsel)) {
        // Floating drawings have their own order, wrapping at either end.
        const qint32 t = flottant->TabOrderFlott();
        TCustomObjetFlottant* cible = nullptr;
        TCustomObjetFlottant* bout = nullptr;
        for (TCustomOMR* d : std::as_const(FEnfants)) {
            auto* f = dynamic_cast<TCustomObjetFlottant*>(d);
            if (f == nullptr || f == flottant)
                continue;
            const qint32 o = f->TabOrderFlott();
            if (monte) {
                if (o < t && (cible == nullptr || o > cible->TabOrderFlott()))
                    cible = f;
                if (bout == nullptr || o > bout->TabOrderFlott())
                    bout = f;
            } else {
                if (o > t && (cible == nullptr || o < cible->TabOrderFlott()))
                    cible = f;
                if (bout == nullptr || o < bout->TabOrderFlott())
                    bout = f;
            }
        }
        if (cible == nullptr)
            cible = bout;
        if (cible != nullptr) {
            SelectionneDessin(cible);
            if (OnTabulation)
                OnTabulation(this, true, false);
        }
        return;
    }
    // A nested drawing tabs among the children of its parent. When Tabule gives nothing the
    // selection stays, yet the rectangle is recomputed and OnTabulation still raised.
    if (Fsel->Level() != 0 && Fsel->Pere != nullptr) {
        if (TCustomOMR* d = Fsel->Pere->Tabule(Fsel->TabOrder(), monte))
            SelectionDuDessin(d);
        CalculeSelRect();
        if (OnTabulation)
            OnTabulation(this, true, monte);
        return;
    }
    // cible is already one step on, and the two searches below expect it so. With orders 0 to 4,
    // going back from 0 gives -1, below mini, and wraps to order 4; going forward from 4 gives 5
    // and takes the last branch.
    const qint32 cible = Fsel->TabOrder() + (monte ? -1 : 1);
    const qint32 mini = TabOrderMin(), maxi = TabOrderMax();
    TCustomOMR* trouve = nullptr;
    const auto deTabOrder = [&](qint32 T) -> TCustomOMR* {
        for (TCustomOMR* d : std::as_const(FEnfants))
            if (d->TabOrder() == T)
                return d;
        return nullptr;
    };
    if (cible >= mini && cible <= maxi) {
        trouve = monte ? DessinTabOrderPrecedent(cible) : DessinTabOrderSuivant(cible);
    } else if (cible < mini) {
        trouve = deTabOrder(maxi);
        // When wrapping backwards lands in a section that starts on this page, the section start
        // is selected instead of the drawing inside it.
        if (trouve != nullptr && trouve->Section() != nullptr && trouve->Section()->Parent() == this)
            trouve = trouve->Section();
    } else {
        // Past the end a section starts over with its first drawing here.
        trouve = Fsel->Section() != nullptr ? PremierDessinDeSection(Fsel->Section()) : deTabOrder(mini);
    }
    // Without a target the current selection is kept, so Fsel never becomes null through Tab.
    if (trouve != nullptr) {
        Fsel = trouve;
        FSectionSelect = false;
    }
    CalculeSelRect();
    if (OnTabulation)
        OnTabulation(this, true, monte);
}

qint32 TPageAvecPbOMR::TabOrderMin() const
{
    // -1 serves as "nothing found yet", and is also the result for a page without children.
    qint32 r = -1;
    for (const TCustomOMR* d : FEnfants)
        if (r == -1 || d->TabOrder() < r)
            r = d->TabOrder();
    return r;
}

// Section starts tab among themselves; a section's drawing never tabs out
// of its section, wrapping round within it on this page.
TCustomOMR* TPageAvecPbOMR::DessinTabOrderSuivant(qint32 T) const
{
    if (Fsel == nullptr)
        return nullptr;
    TCustomOMR* r = nullptr;
    if (EstDebutSection(Fsel)) {
        for (TCustomOMR* d : FEnfants)
            if (EstDebutSection(d) && d->TabOrder() != -1 && d->TabOrder() > T &&
                (r == nullptr || d->TabOrder() < r->TabOrder()))
                r = d;
        // After the last section start the walk goes back to the first drawing in tab order, which
        // need not be a section start.
        return r != nullptr ? r : GetDessinFirstTabOrder();
    }
    // T is the wanted order itself, so an exact match is tried first, and only if that drawing
    // wants tabbing. Failing that, the nearest higher order is taken: with T 4 and orders 2, 3, 6
    // and 9, it is 6.
    for (TCustomOMR* d : FEnfants)
        if (d->TabOrder() == T && d->FWantTabOrder) {
            r = d;
            break;
        }
    if (r == nullptr)
        for (TCustomOMR* d : FEnfants)
            if (d->TabOrder() != -1 && d->TabOrder() > T && (r == nullptr || d->TabOrder() < r->TabOrder()))
                r = d;
    // A candidate outside the selection's section, or none at all, means the end of the section
    // was reached, hence the return to its first drawing.
    if (const TCustomOMR* section = Fsel->Section();
        section != nullptr && (r == nullptr || r->Section() != section))
        return PremierDessinDeSection(section);
    return r;
}

TCustomOMR* TPageAvecPbOMR::DessinTabOrderPrecedent(qint32 T) const
{
    TCustomOMR* r = nullptr;
    if (Fsel != nullptr && EstDebutSection(Fsel)) {
        for (TCustomOMR* d : FEnfants)
            if (EstDebutSection(d) && d->TabOrder() != -1 && d->TabOrder() < T &&
                (r == nullptr || d->TabOrder() > r->TabOrder()))
                r = d;
        // Without an earlier section start, the drawing just before the selection is accepted
        // whatever its kind. The result can still be null, and TabuleSelection then keeps the
        // selection.
        if (r == nullptr)
            for (TCustomOMR* d : FEnfants)
                if (d->TabOrder() == Fsel->TabOrder() - 1) {
                    r = d;
                    break;
                }
        return r;
    }
    for (TCustomOMR* d : FEnfants)
        if (d->TabOrder() == T && d->FWantTabOrder) {
            r = d;
            break;
        }
    if (r == nullptr)
        for (TCustomOMR* d : FEnfants)
            if (d->TabOrder() != -1 && d->TabOrder() < T && (r == nullptr || d->TabOrder() > r->TabOrder()))
                r = d;
    // Unlike the forward search, reaching the section start itself also counts as leaving the
    // section, so going back from its first drawing wraps to the last one.
    if (const TCustomOMR* section = Fsel != nullptr ? Fsel->Section() : nullptr;
        section != nullptr && (r == nullptr || r == section || r->Section() != section))
        return DernierDessinDeSection(section);
    return r;
}

void TPageAvecPbOMR::EchappeSelection(Qt::KeyboardModifiers Shift)
{
    if (Fsel == nullptr)
        return;
    // Shift+Escape goes one level down, into the section or the container; Escape alone goes one
    // level up.
    if (Shift.testFlag(Qt::ShiftModifier)) {
        FSectionSelect = false;
        if (EstDebutSection(Fsel)) {
            if (TCustomOMR* tete = DessinDeSectionLePlusHaut(Fsel, 1))
                Fsel = tete;
        } else {
            Fsel = Fsel->SelectNivInf(Fsel->Level());
        }
    } else if (Fsel->Pere != nullptr) {
        FSectionSelect = false;
        // The test against Fsel stops a section start that is its own section from being chosen
        // again as its own superior.
        Fsel = Fsel->SelectNivSup();
    } else if (TCustomOMR* section = Fsel->Section(); section != nullptr && section != Fsel) {
        // Up from a section's drawing is the section: its start, or, when
        // it began on an earlier page, its first drawing here standing for it.
        if (section->Parent() == this) {
            FSectionSelect = false;
            Fsel = section;
        } else if (TCustomOMR* tete = DessinDeSectionLePlusHaut(section, 1)) {
            FSectionSelect = true;
            Fsel = tete;
        }
    }
    CalculeSelRect();
    Repaint();
}

// ---- resizing ----------------------------------------------------------------------

bool TPageAvecPbOMR::PeutRedimClavier(const TCustomOMR* Dessin, TDirection Direction) const
{
    if (Dessin == nullptr)
        return false;
    // Shrinking is judged on what would remain after the step: at least 50 for a floating drawing,
    // at least one more step for the others. With FincY 40, a height of 80 may go down to 40, but
    // a floating drawing of 80 may not, since 40 is under 50.
    const bool flottant = EstFlottant(Dessin);
    switch (Direction) {
    case TDirection::dHaut:
        return Dessin->Height() - FincY >= (flottant ? 50 : FincY);
    case TDirection::dBas:
        // The corner tested includes the left edge, so a drawing already outside the side margins
        // is refused too, even if there is room below.
        return DansLesMarges(*this, Dessin->Gauche(), Dessin->Bas() + FincY);
    case TDirection::dGauche:
        return Dessin->Width() - IncX() >= (flottant ? 50 : IncX());
    case TDirection::dDroite:
        return DansLesMarges(*this, Dessin->Droite() + IncX(), Dessin->Haut());
    }
    return false;
}

bool TPageAvecPbOMR::RedimClavier(TCustomOMR* Dessin, TDirection Direction)
{
    if (Dessin == nullptr || (OnCanResize && !OnCanResize(Dessin)))
        return false;
    // The destructor restores the flags on each way out, so a later return added here cannot leave
    // repainting off. FCanRepaint gets its earlier value back, because the caller may have turned
    // it off itself.
    struct Garde
    {
        TPageAvecPbOMR& page;
        bool repeindre;
        ~Garde()
        {
            page.FEnTrainDeRedim = false;
            page.FCanRepaint = repeindre;
        }
    } garde{*this, FCanRepaint};
    // While this is set, DeplacementAuto does not raise OnFinDeplacement for drawings moved as a
    // consequence of the resize; OnFinResize reports the operation instead.
    FEnTrainDeRedim = true;
    FCanRepaint = false;
    bool reussi = false;
    if (EstFlottant(Dessin)) {
        PasFlottantFleche(Dessin, Direction, PasFlottant(), true);
        CalculeSelRect();
        reussi = true;
    } else {
        // This rectangle is in screen pixels, so the steps of 10 below are pixels too, and
        // AppliqueRedim converts the edges back to page units.
        TRect r = Dessin->Place(ppp());
        switch (Direction) {
        case TDirection::dHaut:
            r.Bottom -= 10;
            break;
        case TDirection::dBas:
            r.Bottom += 10;
            break;
        case TDirection::dGauche:
            // Never narrower than two steps.
            if (r.Width() > 20)
                r.Right -= 10;
            break;
        case TDirection::dDroite:
            r.Right += 10;
            BorneDansMarges(r.Right, r.Bottom, true);
            break;
        }
        if (Direction == TDirection::dHaut || Direction == TDirection::dBas) {
            // A container's inner bottom margin follows its bottom edge.
            QList<TCustomOMR*> fils;
            Dessin->DonneFils(fils);
            // This must come before AppliqueRedim, while Bas() is still the old edge. With an old
            // bottom of 5000 and a margin of 200, a new bottom of 5265 gives 465; a new bottom of
            // 4735 would give -65 and is held at 0.
            if (!fils.isEmpty())
                Dessin->FMargeIntBas =
                    qMax(0, PixelCoordToPbCoord(r.Bottom) + Dessin->FMargeIntBas - Dessin->Bas());
        }
        reussi = AppliqueRedim(Dessin, r, EtatShift);
    }
    if (OnFinResize)
        OnFinResize(this, Dessin);
    return reussi;
}

// The drawing that would be pushed when Dessin grows at its bottom.
static TCustomOMR* DessinQuiSuit(const TPageAvecPbOMR& Page, const TCustomOMR* Dessin)
{
    // Inside a section the follower is the nearest drawing lower down in the same column; section
    // ends are left out. A blocked section has no follower. Outside sections, a nested drawing
    // asks the page what lies below it, and a top-level one relies on its own link to the next.
    if (const TCustomOMR* section = Dessin->Section(); section != nullptr) {
        if (section->Bloque())
            return nullptr;
        TCustomOMR* res = nullptr;
        for (qint32 i = 0; i < Page.EnfantCount(); ++i) {
            TCustomOMR* d = Page.GetEnfant(i);
            if (d == Dessin || d == section || d->Section() != section || d->NumCol() != Dessin->NumCol() ||
                EstFinSection(d) || d->Haut() <= Dessin->Haut())
                continue;
            if (res == nullptr || d->Haut() < res->Haut())
                res = d;
        }
        return res;
    }
    if (Dessin->Pere != nullptr)
        return Page.DessinEnDessous(Dessin);
    return Dessin->DessinQuestSaisieNext();
}

bool TPageAvecPbOMR::RedimClavierBas(TCustomOMR* Dessin)
{
    if (Dessin == nullptr || (OnCanResize && !OnCanResize(Dessin)))
        return false;
    const qint32 pas = DessinQuiSuit(*this, Dessin) != nullptr ? 100 : FincY;
    const qint32 avant = Dessin->Height();
    Dessin->Resize(Dessin->Width(), avant + pas, nullptr);
    // Success is judged on the height actually obtained, since Resize may settle on another value
    // than the one asked for: only a growth of exactly FincY returns true.
    return Dessin->Height() - avant == FincY;
}

bool TPageAvecPbOMR::DeplaceFlottant(TCustomOMR* Dessin, TDirection Direction)
{
    // Having nothing to move counts as success.
    if (Dessin == nullptr)
        return true;
    PasFlottantFleche(Dessin, Direction, PasFlottant(), false);
    return true;
}

qint32 TPageAvecPbOMR::GetLgMaxDuDessin(const TCustomOMR* Dessin) const
{
    if (Dessin == nullptr)
        return 0;
    qint32 droite = FTailleHorizontalReel - FMargeDroite;
    // In a free section the limit is the right edge of the drawing's column, with a column number
    // of -1 read as column 1. In a blocked section the page limit is first converted by
    // GauchePDGToGaucheAUR, so that it can be compared with the drawing's left edge.
    if (const TCustomOMR* section = Dessin->Section(); section != nullptr) {
        if (section->Bloque())
            droite = GauchePDGToGaucheAUR(droite);
        else
            droite = section->GetDroiteUneCol(Dessin->NumCol() == -1 ? 1 : Dessin->NumCol());
    }
    // With a limit of 20000, a left edge at 3000 leaves 17000; a drawing that starts beyond the
    // limit gets 0, not a negative width.
    return qMax(0, droite - Dessin->Gauche());
}

qint32 TPageAvecPbOMR::GetHtMaxDuDessin(const TCustomOMR* Dessin) const
{
    if (Dessin == nullptr)
        return 0;
    qint32 bas = FTailleVerticalReel - FMargeBas;
    // A section end on another page says nothing about the room here, so the bottom margin stays
    // the limit in that case.
    if (const TCustomOMR* section = Dessin->Section(); section != nullptr)
        if (const TCustomOMR* fin = section->DessinFinSection(); fin != nullptr && fin->Parent() == this)
            bas = fin->Bas();
    return qMax(0, bas - Dessin->Haut());
}

TCustomOMR* TPageAvecPbOMR::EnfantLePlusHaut() const
{
    TCustomOMR* res = nullptr;
    for (TCustomOMR* d : FEnfants) {
        if (EstFlottant(d))
            continue;
        // At equal height a section start wins over what it shares its top with. Without one, the
        // last such drawing in the list is kept, because each tie replaces the previous choice.
        if (res == nullptr || d->Haut() < res->Haut() ||
            (d->Haut() == res->Haut() && !EstDebutSection(res)))
            res = d;
    }
    return res;
}

void TPageAvecPbOMR::FormeInitialeUnDessin(TCustomOMR* Dessin, const QStringList& Chaines)
{
    if (Dessin == nullptr)
        return;
    // The blocked state, the height and the follower are all read before Reinit, which can change
    // them; the difference in height then tells how far the follower has to move.
    const bool bloque = Dessin->Bloque();
    const qint32 avant = Dessin->Height();
    const TCustomOMR* section = Dessin->Section();
    TCustomOMR* dessous = nullptr;
    if (section == nullptr) {
        dessous = DessinEnDessous(Dessin);
    } else if (!section->Bloque()) {
        const TCustomOMR* premiereFin = section->DessinFinSection();
        for (TCustomOMR* d : std::as_const(FEnfants)) {
            if (d == Dessin || d == section || d == premiereFin || d->Section() != section ||
                d->NumCol() != Dessin->NumCol() || d->Haut() < Dessin->Bas())
                continue;
            if (dessous == nullptr || d->Haut() < dessous->Haut())
                dessous = d;
        }
        // When nothing stands below in the column, the section end acts as the follower, provided
        // it is on this page.
        if (dessous == nullptr && premiereFin != nullptr && premiereFin->Parent() == this)
            dessous = const_cast<TCustomOMR*>(premiereFin);
    }
    Dessin->Reinit(Chaines);
    const qint32 apres = Dessin->Height();
    // A blocked page is not reflowed, and a step of zero or less would make the divisions below
    // fail or lose their meaning. The blocked state is still put back before leaving.
    if (FBloquee || FincY <= 0) {
        if (bloque)
            Dessin->SetBloque(true);
        return;
    }
    if (section != nullptr && (dessous == nullptr || dessous->Bloque())) {
        // Nothing below follows: the section flow itself has to settle the
        // drawing, or the end closes up on what the section now holds.
        TCustomOMR* fin = section->DessinFinSection();
        const bool finIci = fin != nullptr && fin->Parent() == this;
        const qint32 basSection = finIci ? fin->Bas() : FTailleVerticalReel - FMargeBas;
        // The drawing now overflows its section: it is sent down through the section flow and, if
        // it is still in the same column of this page, moved up again as far as the flow allows.
        if (Dessin->Bas() > basSection) {
            const qint32 col = Dessin->NumCol();
            if (DeplaceBasInSectionV3(Dessin) && Dessin->Parent() == this && Dessin->NumCol() == col)
                SectionV3_DeplaceHaut(Dessin);
        } else if (finIci) {
            // The section end climbs by whole steps toward the lowest drawing. A gap of 1230 with
            // FincY 250 gives 4 steps and leaves 230; the first refusal stops the climb.
            if (const TCustomOMR* plusBas = SectionV3LePlusBas(section))
                for (qint32 n = (fin->Bas() - plusBas->Bas()) / FincY; n > 0; --n)
                    if (!SectionV3_Deplacement(fin, TDirection::dHaut))
                        break;
        }
    } else if (dessous != nullptr && !dessous->Bloque()) {
        if (apres > avant) {
            // Growth is passed on in whole steps: 900 with FincY 250 moves the follower 3 times,
            // and the remaining 150 is not passed on.
            for (qint32 n = (apres - avant) / FincY; n > 0; --n) {
                if (section == nullptr) {
                    if (!DescendDUnPas(dessous))
                        break;
                    continue;
                }
                // Once the follower has changed column or page, the remaining steps no longer
                // relate to the space it left, so the loop ends.
                const qint32 col = dessous->NumCol();
                if (!DeplaceBasInSectionV3(dessous) || dessous->Parent() != this || dessous->NumCol() != col)
                    break;
            }
        } else {
            // An unchanged height also arrives here, gives 0 steps and moves nothing.
            for (qint32 n = (avant - apres) / FincY; n > 0; --n)
                if (section == nullptr ? !MonteDUnPas(dessous)
                                       : !SectionV3_Deplacement(dessous, TDirection::dHaut))
                    break;
        }
    }
    if (bloque)
        Dessin->SetBloque(true);
}

bool TPageAvecPbOMR::AppliqueRedim(TCustomOMR* Dessin, const TRect& Rect, Qt::KeyboardModifiers Shift)
{
    if (Dessin == nullptr || (OnCanResize && !OnCanResize(Dessin)))
        return false;
    // The entry object is kept because redoing the layout may replace the drawings; it is the key
    // used afterwards to find the drawing that now represents it.
    TObject* element = Dessin->ObjSaisie();
    const qint32 PPP = ppp();
    // Pixels become page units at 2540 per inch: 10 pixels at 96 ppp give 264.58, rounded to 265.
    const auto page = [PPP](qint32 v) { return qint32(std::nearbyint(v * 2.54 * 1000 / PPP)); };
    const QPoint rel = Dessin->PosRelative();
    // Computed before the edges change, this shifts the relative position by as much as the top
    // left corner moves: a left edge going from 3000 to 3265 turns a relative x of 500 into 765.
    const QPoint garde(page(Rect.Left) + rel.x() - Dessin->Gauche(),
                       page(Rect.Top) + rel.y() - Dessin->Haut());
    Dessin->SetDroite(page(Rect.Right));
    Dessin->SetBas(page(Rect.Bottom));
    Fsel = Dessin;
    Dessin->SetUseEtPosRelative(Dessin->UsePosRelative(), garde.x(), garde.y());
    CalculeSelRect();
    if (Shift.testFlag(Qt::ControlModifier)) {
        MAJPosRelativeNextDessin(Dessin);
    } else {
        const std::weak_ptr<const char> vie = Vie();
        if (OnRefaitMEP)
            OnRefaitMEP(this, false);
        // The resize was applied even though the page has since gone, so the answer is still true,
        // but no member may be read any more.
        if (vie.expired())
            return true;
        if (TCustomOMR* d = DessinDeObjSaisie(element))
            SelectionneDessin(d, false);
    }
    return true;
}

// ---- after a step -----------------------------------------------------------------

bool TPageAvecPbOMR::ApresDeplaOuRedimClavier(Qt::KeyboardModifiers Shift, const TRect& OldPos,
                                              qint32 OldPage, TCustomOMR* Dessin)
{
    if (Dessin == nullptr)
        return false;
    TObject* element = Dessin->ObjSaisie();
    const QPoint rel = Dessin->PosRelative();
    // On the same page the relative position takes the distance travelled: from 2000 to 2250, a
    // relative x of 100 becomes 350. On a later page the vertical part counts from the old top
    // down to the bottom margin of the page, as the two tops belong to different pages. After a
    // move to an earlier page it is left as it was.
    if (Dessin->NumPage() == OldPage)
        Dessin->SetUseEtPosRelative(Dessin->UsePosRelative(), rel.x() + Dessin->Gauche() - OldPos.Left,
                                    rel.y() + Dessin->Haut() - OldPos.Top);
    else if (Dessin->NumPage() > OldPage)
        Dessin->SetUseEtPosRelative(Dessin->UsePosRelative(), rel.x() + Dessin->Gauche() - OldPos.Left,
                                    rel.y() + FTailleVerticalReel - FMargeBas - OldPos.Top);
    // With Ctrl the next drawing's relative position is adjusted and the layout is not redone;
    // otherwise the owner redoes it and the drawing must be looked up again.
    if (Shift.testFlag(Qt::ControlModifier)) {
        MAJPosRelativeNextDessin(Dessin);
        SelectionneDessin(Dessin);
    } else if (element != nullptr) {
        const std::weak_ptr<const char> vie = Vie();
        if (OnRefaitMEP)
            OnRefaitMEP(this, false);
        // The owner may have rebuilt the pages, this one included.
        if (vie.expired())
            return false;
        TCustomOMR* nouveau = DessinDeObjSaisie(element);
        // A drawing that went to another page is not selected from here.
        if (nouveau != nullptr && nouveau->NumPage() == OldPage)
            SelectionneDessin(nouveau, false);
    }
    return false;
}

// ---- automatic displacement ---------------------------------------------------------

bool TPageAvecPbOMR::DeplacementAuto(TCustomOMR* Sender, TDirection Direction, bool PrevenirInterface,
                                     qint32 PasDecal, const QList<TCustomOMR*>* ItemsAnePasDeplacer)
{
    // Only the outermost call clears the flag and raises OnFinDeplacement, so displacements
    // started from within another one stay silent.
    const bool proprietaire = !FEnCoursDeDeplacement;
    FEnCoursDeDeplacement = true;
    bool res = false;
    const qint32 i = qint32(FEnfants.indexOf(Sender));
    if (i >= 0) {
        QList<TCustomOMR*> versAutrePage;
        const qint32 dernier = qint32(FEnfants.size()) - 1;
        switch (Direction) {
        case TDirection::dHaut:
            // Up moves at once, from Sender to the end of the list, with the preceding child as
            // first obstacle. Down starts from the last child and only calculates at first.
            // Sideways concerns Sender alone.
            res = CalculEtDeplaceAuto(Sender, Direction, PasDecal, i, dernier, i,
                                      i > 0 ? FEnfants.at(i - 1) : nullptr, false, versAutrePage,
                                      ItemsAnePasDeplacer);
            break;
        case TDirection::dBas:
            res = CalculEtDeplaceAuto(Sender, Direction, PasDecal, i, dernier, dernier, nullptr, true,
                                      versAutrePage, ItemsAnePasDeplacer);
            break;
        case TDirection::dGauche:
        case TDirection::dDroite:
            res = CalculEtDeplaceAuto(Sender, Direction, PasDecal, i, i, i, nullptr, false, versAutrePage,
                                      ItemsAnePasDeplacer);
            break;
        }
        // Up can send drawings to another page only if there is a page before this one.
        if (!versAutrePage.isEmpty() &&
            (Direction == TDirection::dBas || (Direction == TDirection::dHaut && FAbsoluteIndex > 0)))
            DeplacementAutoObjetDansPageDifferente(Sender, Direction == TDirection::dBas, versAutrePage);
    }
    if (proprietaire) {
        FEnCoursDeDeplacement = false;
        if (PrevenirInterface && !FEnTrainDeRedim && OnFinDeplacement)
            OnFinDeplacement(this, Sender, Direction, res);
    }
    return res;
}

bool TPageAvecPbOMR::CalculEtDeplaceAuto(TCustomOMR* Sender, TDirection Direction, qint32 PasDecal,
                                         qint32 BorneInf, qint32 BorneSup, qint32 Cmpt, TCustomOMR* ObjSrce,
                                         bool IsCalcul, QList<TCustomOMR*>& LstItemVersPageDiff,
                                         const QList<TCustomOMR*>* ItemsAnePasDeplacer)
{
    struct Plan
    {
        qint32 index;
        TCustomOMR* dessin;
        TCustomOMR* pousseur;
    };
    QList<Plan> plan;
    bool res = false;
    bool dernierAccepte = true;
    const bool recule = Direction == TDirection::dBas || Direction == TDirection::dGauche;
    while (Cmpt >= BorneInf && Cmpt <= BorneSup && Cmpt < FEnfants.size()) {
        TCustomOMR* d = FEnfants.at(Cmpt);
        const bool exclu = ItemsAnePasDeplacer != nullptr && ItemsAnePasDeplacer->contains(d);
        // Going up, a drawing that refuses to move blocks all those after it: dernierAccepte stays
        // false because skipped drawings do not update it. Excluded drawings are passed over
        // without changing it.
        if (!exclu && (Direction != TDirection::dHaut || dernierAccepte || d == Sender)) {
            bool deplacer = false, versPage = false;
            const qint32 suivant = d->Deplacement(Sender, ObjSrce, Direction, PasDecal, deplacer, versPage,
                                                  IsCalcul, &LstItemVersPageDiff);
            dernierAccepte = deplacer;
            if (IsCalcul) {
                // Recording starts at the first drawing that would move or change page, or at
                // Sender, and then keeps each drawing visited, together with the pusher it was
                // tested against, so the replay meets the same situation.
                if (deplacer || versPage || !plan.isEmpty() || d == Sender)
                    plan.append({suivant, d, ObjSrce});
            } else if (deplacer) {
                res = true;
            }
            if (suivant < 0 || suivant >= FEnfants.size())
                break;
            // The returned index is the last one dealt with: that child becomes the next pusher
            // and the walk goes on from its neighbour. Going down, a result of 6 makes child 6 the
            // pusher and child 5 the next visited. An index outside the list ends the walk.
            ObjSrce = FEnfants.at(suivant);
            Cmpt = suivant;
        }
        Cmpt += recule ? -1 : 1;
    }
    if (Direction == TDirection::dHaut && !LstItemVersPageDiff.isEmpty() &&
        !InheritsFrom(Sender, QStringLiteral("TOMR_GDebSection2")) &&
        LstItemVersPageDiff.first()->Section() != nullptr) {
        // A section row leaves the page together.
        const qint32 haut = LstItemVersPageDiff.first()->Haut();
        for (qint32 k = BorneInf; k <= BorneSup && k < FEnfants.size(); ++k)
            if (FEnfants.at(k)->Haut() == haut && !LstItemVersPageDiff.contains(FEnfants.at(k)))
                LstItemVersPageDiff.append(FEnfants.at(k));
    }
    if (IsCalcul && !plan.isEmpty()) {
        const qsizetype n = plan.size();
        for (qsizetype k = 0; k < n; ++k) {
            // Going down, the plan was filled from the end of the list toward Sender, so it is
            // replayed backwards: entries 7, 6, 4 are moved as 4, 6, 7, with Sender ahead of what
            // it pushes.
            const Plan& p = plan.at(Direction == TDirection::dBas ? n - 1 - k : k);
            // A blocked drawing stops the replay for itself and those after it, but Sender may be
            // blocked and still move, and a section start carries its own blocked drawings along.
            if (p.dessin != Sender && p.dessin->Bloque() &&
                !(p.dessin->Section() != nullptr && p.dessin->Section() == Sender))
                break;
            bool deplacer = false, versPage = false;
            p.dessin->Deplacement(Sender, p.pousseur, Direction, PasDecal, deplacer, versPage, false,
                                  &LstItemVersPageDiff);
            res = res || deplacer;
        }
    }
    return res;
}

bool TPageAvecPbOMR::DeplacementAutoObjetDansPageDifferente(TCustomOMR*, bool, const QList<TCustomOMR*>&)
{
    // Nothing changes page at this level, and DeplacementAuto does not use the result.
    return false;
}

void TPageAvecPbOMR::MajApresChangementPage(TCustomOMR* Dessin)
{
    if (Dessin == nullptr)
        return;
    const qint32 h = Dessin->Height();
    const qint32 limite = FTailleVerticalReel - FMargeBas;
    QList<TCustomOMR*> aRendre;
    // The loop works on a copy, so a change to the list of children while drawings are being moved
    // cannot disturb it.
    const QList<TCustomOMR*> dessins = FEnfants;
    for (TCustomOMR* d : dessins) {
        if (d == Dessin)
            continue;
        // The others make room for the arriving drawing by its height plus one step. With a height
        // of 1000, FincY 250 and a limit of 28700, a bottom at 27000 goes to 28250; one at 27450
        // would reach exactly 28700 and is handed over instead.
        if (d->Bas() + h + FincY < limite)
            d->SetHaut(d->Haut() + h + FincY);
        else
            aRendre.append(d);
    }
    // Handing over waits until the remaining drawings are in place, since the owner's handler may
    // take children away from this page.
    for (TCustomOMR* d : std::as_const(aRendre))
        if (OwnerOnChangePage)
            OwnerOnChangePage(this, d, 2);
}

TPageAvecPb* TPageAvecPbOMR::DemandeAjoutPage()
{
    // Only a design list can add a page; with any other owner the caller gets null and must be
    // ready for it.
    auto* liste = dynamic_cast<TGPageListConception*>(FOwner);
    if (liste == nullptr)
        return nullptr;
    return liste->DonnePageIdx(liste->AddPage(false, false, false));
}
