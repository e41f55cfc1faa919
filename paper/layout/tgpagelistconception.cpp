/*
 * Holds the ordered pages of a paper form, the layout settings they share, and the moves of
 * drawings from one page to another. AddPage copies the stored settings into a new page and hooks
 * its events; when a page cannot settle a move alone, such an event comes back here, where the
 * neighbouring page is found by its index in ListPage. A drawing changes page by DeleteCetEnfant,
 * which detaches it without deleting it, then AjouteEnfant on the other page. The setters store a
 * value and pass it to the pages already listed. Saving writes the drawing records of the pages
 * one after another behind a length, and loading sorts them back by page number.
 */
#include "paper/layout/tgpagelistconception.h"

#include "base/streamio.h"
#include "base/tfluxgene.h"
#include "paper/layout/tflottants.h"
#include "paper/layout/tpageavecpbomr.h"
#include "paper/layout/tpropappliomr.h"
#include "platform/exception.h"
#include "platform/fichiercompagnon.h"
#include "platform/sauvegardeatomique.h"
#include "platform/tclassregistry.h"
#include "platform/tmemorystream.h"
#include "survey/document/tldvnode.h"
#include "survey/model/tobjetdv.h"

#include <map>

namespace {
// The two refusals Coller can put in ErrMess. OnAskColler receives the text and may have the
// drawing pasted all the same.
const QString kCollerDeborde =
    QStringLiteral("Impossible de coller le dessin à cet emplacement : il déborderait de la page.");
const QString kCollerSuperpose = QStringLiteral(
    "Impossible de coller le dessin à cet emplacement : il se superposerait à un autre dessin.");
} // namespace

TGPageListConception::TGPageListConception(const QString& DossierProgramme)
    : FDossierProgramme(DossierProgramme)
{
    // Init adds no page, so Page() answers null until AddPage has run.
    Init();
}

TGPageListConception::~TGPageListConception()
{
    // ListPage holds plain pointers and owns the pages, so they have to be deleted here.
    Clear();
}

// Sets the values of this object only: pages already listed are neither deleted nor told, so this
// is not a way to reset a list in use.
void TGPageListConception::Init()
{
    // As long as this stays null, AddPage makes plain TPageAvecPb pages, which have no events to
    // hook and receive no keys.
    FWhereToDraw = nullptr;
    FClipBoard = nullptr;
    FPageSelected = nullptr;
    FNouveauDeplacement = true;
    FIncY = 400;
    FRectoVerso = true;
    FDecalPrinterRecto = 0;
    FDecalPrinterVerso = 0;
    FFormeCoches = TFormeCoches::fcRect;
    FImpPaysage = false;
    FLargeurPage = 21000;
    FHauteurPage = 29700;
    FBloque = false;
    FEditerTraitsCoupe = false;
    FModeImpression = TModeImpression::tmiNormal;
}

void TGPageListConception::Clear()
{
    for (TPageAvecPb* p : std::as_const(ListPage)) {
        try {
            delete p;
        } catch (...) {
        }
    }
    // The selection goes with the pages, since it would point to a deleted one. The shared
    // settings stay, so pages added afterwards, as LoadFromFile does, still receive them.
    ListPage.clear();
    FClipBoard = nullptr;
    FPageSelected = nullptr;
}

// ---- pages ------------------------------------------------------------------

void TGPageListConception::AppliqueReglages(TPageAvecPb& Page, qint32 Index)
{
    // The setters reach only the pages already in the list, so a new page must receive every
    // stored value here. A setting added to the class needs its line here as well as its setter,
    // or pages would differ according to when they were created.
    Page.FOwner = this;
    Page.SetAbsoluteIndex(Index);
    Page.FPasDeGrilleFlottant = FPasDeGrilleFlottant;
    Page.SetDecalageQuestions(FDecalageQuestions);
    Page.SetDecalageReponses(FDecalageReponses);
    Page.SetDecalageColonnes(FDecalageColonnes);
    Page.SetDecalageRubriques(FDecalageRubriques);
    Page.SetIncY(FIncY);
    Page.SetColorRectAUR(FColorRectAUR);
    Page.FDecalPrinterRecto = FDecalPrinterRecto;
    Page.FDecalPrinterVerso = FDecalPrinterVerso;
    Page.SetFormeCoches(FFormeCoches);
    Page.SetLoadingFromOMR1(FLoadingFromOMR1);
    Page.SetImpPaysage(FImpPaysage);
    Page.FPrintPistesHUtiles = FPrintPistesHUtiles;
    Page.SetTailleHorizontalReel(FLargeurPage);
    Page.SetTailleVerticalReel(FHauteurPage);
    Page.FAugDessinDeBase = FAugDessinBase;
    Page.FBloquee = FBloque;
    Page.SetModeImpression(FModeImpression);
    Page.FModeMasque = FModeMasque;
    Page.SetListeFlottants(FListeFlottants);
    // These two settings exist only on TPageAvecPbOMR; a plain page goes without them.
    if (auto* omr = dynamic_cast<TPageAvecPbOMR*>(&Page)) {
        omr->FEditerTraitsCoupe = FEditerTraitsCoupe;
        omr->NouveauDeplacement = FNouveauDeplacement;
    }
    // With FRectoVerso on, indexes 0, 2, 4 are recto and 1, 3, 5 are not; with it off, every page
    // is recto. SetRectoVerso applies the same rule to existing pages and has to stay in step with
    // this line.
    Page.recto = !(FRectoVerso && Index % 2 == 1);
}

// Going from one page to two changes the flag of the first page too, and going back to one clears
// it, so all pages are gone through after each addition or removal.
void TGPageListConception::MajAffNumPage()
{
    const bool affiche = ListPage.size() > 1;
    for (TPageAvecPb* p : std::as_const(ListPage))
        p->FAffNumPage = affiche;
}

// Appends a page and answers its index, which is the count before the addition. OnNouvellePage is
// not called from here; AjoutePageEtSignale does that.
qint32 TGPageListConception::AddPage(bool Rectangle, bool Marge, bool Grille)
{
    Q_UNUSED(Rectangle);
    const qint32 index = Count();
    TPageAvecPb* page = nullptr;
    if (FWhereToDraw != nullptr) {
        page = new TPageAvecPbOMR(FWhereToDraw, FDossierProgramme);
        page->FAffGrille = Grille;
        page->FAffMarge = Marge;
    } else
        page = new TPageAvecPb(nullptr, FDossierProgramme);
    // Settings and events are in place before the page joins the list, so no page found in
    // ListPage is half prepared.
    AppliqueReglages(*page, index);
    RelieEvenements(*page);
    ListPage.append(page);
    MajAffNumPage();
    // A new page is not selected: Page() still answers the selected page or, with none, the first,
    // and that one is hooked to the panel again.
    AccrochePageCourante();
    // The callers use the answer as the new page's index, panel or not.
    return index;
}

// The handlers capture this, so a page must not outlive the list that made it. They pass the
// sending page along, and the methods called look it up with IndexOf to find its neighbours.
void TGPageListConception::RelieEvenements(TPageAvecPb& Page)
{
    auto* omr = dynamic_cast<TPageAvecPbOMR*>(&Page);
    if (omr == nullptr)
        return;
    omr->OwnerOnChangePage = [this](TPageAvecPbOMR* Sender, TCustomOMR* Dessin, qint32 Direction) {
        ChangeDePage(Sender, Dessin, Direction);
    };
    omr->OnOwnerMonteDessins = [this](TPageAvecPbOMR* Sender) { RemonteApresSuppression(Sender); };
    omr->OnOwnerDescendDessins = [this](TPageAvecPbOMR* Sender, const QList<TCustomOMR*>& Dessins) {
        RefouleVersPageSuivante(Sender, Dessins);
    };
    omr->OnTabulation = [this](TPageAvecPbOMR* Sender, bool HasBeenSelected, bool Monte) {
        Tabulation(Sender, HasBeenSelected, Monte);
    };
    omr->OnMovePreviousPage = [this](TPageAvecPbOMR* Sender, TCustomOMR* Dessin) {
        DeplaceVersPagePrecedente(Sender, Dessin);
    };
    // OnFinResize is tested when the event fires, not when the page is made, so it can be set or
    // removed at any time after the pages exist.
    omr->OnFinResize = [this](TPageAvecPbOMR* Sender, TCustomOMR* Dessin) {
        if (OnFinResize)
            OnFinResize(Sender, Dessin);
    };
    omr->OnOwnerRequestDessinsAtTopSection = [this](TPageAvecPbOMR* Sender, TCustomOMR* LaSection,
                                                    qint32 PlaceDispo, QList<TCustomOMR*>& tlDessins) {
        RameneDessinsEnHautDeSection(Sender, LaSection, PlaceDispo, tlDessins);
    };
    omr->OnExportDessinInSectionToNextPage = [this](TPageAvecPbOMR* Sender, TCustomOMR* Dessin) {
        ExporteDessinSectionPageSuivante(Sender, Dessin);
    };
    omr->OnExportDessinInSectionToPreviousPage = [this](TPageAvecPbOMR* Sender, TCustomOMR* Dessin) {
        ExporteDessinSectionPagePrecedente(Sender, Dessin);
    };
    omr->OnMustCreerNewSectionOnPageNext = [this](TPageAvecPbOMR* Sender, const QList<TCustomOMR*>& Dessins) {
        NouvelleSectionPageSuivante(Sender, Dessins);
    };
}

// For pages that appear while drawings are being moved: the rest of the program hears of them
// through OnNouvellePage. Loading a file uses AddPage directly and stays silent.
qint32 TGPageListConception::AjoutePageEtSignale()
{
    const qint32 i = AddPage(false, false, false);
    if (OnNouvellePage)
        OnNouvellePage(i);
    return i;
}

void TGPageListConception::AjouterPageDemandeParPage()
{
    AjoutePageEtSignale();
}

void TGPageListConception::DeletePage(qint32 Idx)
{
    if (Idx < 0 || Idx >= Count())
        return;
    // The page leaves the list before it is deleted, so IndexOf no longer finds it while its
    // destructor runs.
    TPageAvecPb* p = ListPage.takeAt(Idx);
    // With the selection cleared, Page() falls back to the first remaining page, and
    // AccrochePageCourante below hooks that one to the panel.
    if (p == FPageSelected)
        FPageSelected = nullptr;
    delete p;
    MajAffNumPage();
    AccrochePageCourante();
}

// An index out of range gives null rather than an error. Tabulation relies on it to look beyond
// the first or last page, and SetItemIndex to clear the selection with -1.
TPageAvecPb* TGPageListConception::DonnePageIdx(qint32 Index) const
{
    return Index >= 0 && Index < Count() ? ListPage.at(Index) : nullptr;
}

// Compares addresses without reading the page, so null or a page of another list simply gives -1.
// The other methods use this as their test that a sender belongs here.
qint32 TGPageListConception::IndexOf(const TCustomPage* Page) const
{
    for (qint32 i = 0; i < Count(); ++i)
        if (ListPage.at(i) == Page)
            return i;
    return -1;
}

// A drawing that is on no page, such as one waiting in the clipboard after Couper, gives -1.
qint32 TGPageListConception::IndexOfPageFromDessin(const TCustomOMR* Dessin) const
{
    for (qint32 i = 0; i < Count(); ++i)
        if (ListPage.at(i)->IndexOf(Dessin) >= 0)
            return i;
    return -1;
}

// Selects the drawing within its page but leaves the current page as it is; the index returned
// lets the caller switch to that page.
qint32 TGPageListConception::SelectionneDessin(TCustomOMR* Dessin)
{
    const qint32 i = IndexOfPageFromDessin(Dessin);
    if (i >= 0)
        ListPage.at(i)->SetSel(Dessin);
    return i;
}

// Swaps places in the list only. The absolute index held by each page does not follow until
// MajAbsoluteIndex is called; the selection is a pointer and stays on the same page.
void TGPageListConception::PermuttPages(qint32 First, qint32 Second)
{
    if (First < 0 || Second < 0 || First >= Count() || Second >= Count())
        return;
    ListPage.swapItemsAt(First, Second);
}

void TGPageListConception::MajAbsoluteIndex()
{
    for (qint32 i = 0; i < Count(); ++i)
        ListPage.at(i)->SetAbsoluteIndex(i);
}

// With no explicit selection the first page stands in. Couper and Coller read FPageSelected
// instead and do nothing in that case, and ItemIndex then answers -1.
TPageAvecPb* TGPageListConception::Page() const
{
    if (FPageSelected == nullptr && !ListPage.isEmpty())
        return ListPage.first();
    return FPageSelected;
}

void TGPageListConception::SetPage(TPageAvecPb* Value)
{
    // Null or a page that is not in the list clears the selection, so FPageSelected points only to
    // a listed page.
    FPageSelected = IndexOf(Value) >= 0 ? Value : nullptr;
    AccrochePageCourante();
}

void TGPageListConception::AccrochePageCourante()
{
    // The pages share one panel: its paint, mouse and keys go to the page
    // being worked on.
    if (auto* omr = dynamic_cast<TPageAvecPbOMR*>(Page()))
        omr->AccrocheClavier();
}

qint32 TGPageListConception::ItemIndex() const
{
    return IndexOf(FPageSelected);
}

void TGPageListConception::SetItemIndex(qint32 Index)
{
    FPageSelected = DonnePageIdx(Index);
    AccrochePageCourante();
}

// ---- drawings ---------------------------------------------------------------

bool TGPageListConception::Couper()
{
    FClipBoard = nullptr;
    TPageAvecPb* page = FPageSelected;
    if (page == nullptr)
        return false;
    TCustomOMR* d = page->Sel();
    // A section cannot leave its page on its own.
    if (d == nullptr || d->ClassName() == QStringLiteral("TOMR_GSection2") || page->IndexOf(d) < 0)
        return false;
    // The clipboard holds the drawing itself, not a copy. It has to be noted before or after the
    // detaching, but it is not deleted by it, and it can be pasted only once.
    FClipBoard = d;
    page->DeleteCetEnfant(d);
    return true;
}

// X and Y both at 0 mean that no place was asked for: the drawing keeps its own position, which is
// still checked. Answers false when nothing is pasted, with ErrMess empty if there was simply no
// drawing or no selected page.
bool TGPageListConception::Coller(qint32 X, qint32 Y, QString& ErrMess)
{
    ErrMess.clear();
    TPageAvecPb* page = FPageSelected;
    TCustomOMR* d = FClipBoard;
    if (d == nullptr || page == nullptr)
        return false;
    // The drawing joins the page before the place is checked, so each refusal below has to take it
    // off again.
    page->AjouteEnfant(d);
    const qint32 largeur = d->Width();
    const qint32 hauteur = d->Height();
    bool ok = true;
    if (X != 0 || Y != 0) {
        if (X + largeur <= page->TailleHorizontalReel() - page->MargeDroite() &&
            Y + hauteur <= page->TailleVerticalReel() - page->MargeBas()) {
            d->SetGauche(X);
            d->SetHaut(Y);
        } else {
            // Used when the place asked for overflows to the right or at the bottom: Y is kept and
            // the left edge falls one IncX short of the right margin. With a width of 21000, a
            // margin of 1000, a drawing of 5000 and an IncX of 500, it is 21000 - 1000 - 5000 -
            // 500 = 14500.
            const qint32 gauche = page->TailleHorizontalReel() - page->MargeDroite() - largeur - page->IncX();
            const TRect aDroite{gauche, Y, gauche + largeur, Y + hauteur};
            if (page->EmplacementLibre(aDroite, d) != nullptr) {
                ErrMess = kCollerDeborde;
                ok = false;
            } else {
                d->SetGauche(gauche);
                d->SetHaut(Y);
            }
        }
    }
    if (ok) {
        // The final rectangle is checked whichever way the position was chosen. Despite its name,
        // FBasMinimum serves here as the lowest point the bottom edge may reach.
        const TRect r = d->VraiPlace();
        if (r.Left < page->FGaucheMinimum || r.Right > page->FDroiteMaximum || r.Top < page->FHautMinimum ||
            r.Bottom > page->FBasMinimum) {
            ErrMess = kCollerDeborde;
            ok = false;
        } else if (!page->IsEmpty(r, d)) {
            ErrMess = kCollerSuperpose;
            ok = false;
        }
    }
    if (!ok) {
        // Without a handler this stays false, so the refusal stands.
        bool forcer = false;
        if (OnAskColler)
            OnAskColler(this, ErrMess, forcer);
        if (!forcer) {
            // FClipBoard is left set, so the same drawing can be pasted again elsewhere after a
            // refusal.
            page->DeleteCetEnfant(d);
            return false;
        }
        // A forced paste goes to the place asked for, not to the one worked out against the right
        // margin.
        d->SetGauche(X);
        d->SetHaut(Y);
    }
    page->SetSel(d);
    // The drawing now belongs to the page. Keeping it here would let a second paste put the same
    // object on two pages.
    FClipBoard = nullptr;
    return true;
}

// Finds the first grid row that is not above the top margin. If the margin is 1000, the step 400
// and the conversion gives 800, the loop goes on to 1200. The step is at least 1, since a step of
// 0 would loop for ever.
qint32 TGPageListConception::HautPremiereRangee(const TCustomPage& Page)
{
    qint32 haut = Page.HautPDGToHautAUR(Page.MargeHaut());
    const qint32 pas = qMax(1, Page.IncY());
    while (haut < Page.MargeHaut())
        haut += pas;
    return haut;
}

// The lowest point a drawing may reach: a page 29700 high with a bottom margin of 1000 gives
// 28700.
qint32 TGPageListConception::BasUtile(const TPageAvecPb& Page)
{
    return Page.TailleVerticalReel() - Page.MargeBas();
}

// Directions 1 and 3 send the drawing to the previous page, other values to the next one. A page
// is created at either end of the list when there is none to receive it.
void TGPageListConception::ChangeDePage(TCustomPage* Sender, TCustomOMR* Dessin, qint32 Direction)
{
    if (Sender == nullptr || Dessin == nullptr || Sender->IndexOf(Dessin) < 0)
        return;
    // Has to be read before the drawing is detached, since it compares with the selection of the
    // page it is leaving.
    const bool etaitSel = Sender->Sel() == Dessin;
    Sender->DeleteCetEnfant(Dessin);
    qint32 idx = IndexOf(Sender);
    // The drawing is already detached and there is no page to hand it to, so it is deleted; the
    // caller's pointer is then no longer valid.
    if (idx < 0) {
        delete Dessin;
        return;
    }
    qint32 cible;
    if (Direction == 1 || Direction == 3) {
        cible = idx - 1;
        if (cible < 0) {
            cible = AddPage(false, false, false);
            // AddPage can only append, so the new page is brought to the front by swapping
            // neighbours. With three pages it arrives at 3 and the swaps 3-2, 2-1 and 1-0 bring it
            // to 0, leaving the others in their order.
            for (qint32 i = cible; i > 0; --i)
                PermuttPages(i, i - 1);
            cible = 0;
            if (OnNouvellePage)
                OnNouvellePage(0);
        }
    } else {
        cible = idx + 1;
        if (cible >= Count())
            cible = AjoutePageEtSignale();
    }
    TPageAvecPb* page = ListPage.at(cible);
    page->AjouteEnfant(Dessin);
    if (etaitSel && OnChangeDessinDePage)
        OnChangeDessinDePage(cible, Dessin);
    // Only this direction places the drawing, at the top margin; for the others its position is
    // left as it was.
    if (Direction == 2) {
        Dessin->SetHaut(page->MargeHaut());
        // The page makes room at its top; what no longer fits goes on.
        if (auto* omr = dynamic_cast<TPageAvecPbOMR*>(page))
            omr->MajApresChangementPage(Dessin);
    }
}

// Moves the highest drawing of a page up until it is at most one grid step from the top margin.
// The moving is left to Deplacement2, so plain pages are not touched.
void TGPageListConception::RemonteLePlusHaut(TPageAvecPb& Page)
{
    auto* omr = dynamic_cast<TPageAvecPbOMR*>(&Page);
    TCustomOMR* d = Page.EnfantLePlusHaut();
    if (omr == nullptr || d == nullptr)
        return;
    const qint32 pas = qMax(1, Page.IncY());
    while (d->Haut() - Page.MargeHaut() > pas) {
        const qint32 avant = d->Haut();
        // A drawing the page does not step up reports success all the same.
        if (!omr->Deplacement2(d, TDirection::dHaut) || d->Haut() == avant || Page.IndexOf(d) < 0)
            break;
    }
}

// Closes the gap left on a page by pulling up the pages after it. Each one either passes its
// highest drawing to the page before or moves up within itself; a last page found empty at the end
// is removed.
void TGPageListConception::RemonteApresSuppression(TCustomPage* Sender)
{
    const qint32 idx = IndexOf(Sender);
    if (idx < 0)
        return;
    // Once a drawing has gone up a page, it stays true for the rest of the walk, and the following
    // pages are closed up by RemonteLePlusHaut rather than by one plain step.
    bool unDessinEstMonte = false;
    for (qint32 p = idx + 1; p < Count(); ++p) {
        TPageAvecPb* page = ListPage.at(p);
        TPageAvecPb* precedente = ListPage.at(p - 1);
        TCustomOMR* s = page->EnfantLePlusHaut();
        if (s == nullptr)
            break;
        const qint32 pas = qMax(1, page->IncY());
        // A drawing less than one step from the margin cannot rise on its own page. With a margin
        // of 1000 and a step of 400, a top at 1300 goes to the previous page, while one at 1400
        // still has room for a step.
        if (s->Haut() - page->MargeHaut() < pas) {
            // A section goes up by the section rules, which this walk does
            // not follow.
            if (EstDebutSection(s))
                break;
            const qint32 basUtile = BasUtile(*precedente);
            // Looks for the last row that does not pass the usable bottom, for the drawing to
            // stand on. With a bottom at 28700, a row at 28800 falls back to 28400, and a drawing
            // 2000 high then has its top at 26400.
            qint32 rangee = s->HautPDGToHautAUR(basUtile);
            while (rangee > basUtile)
                rangee -= pas;
            const qint32 haut = rangee - s->Height();
            // The drawing goes up only onto a page that has drawings, and only if its top would
            // not rise above the lowest point they reach. Otherwise the walk ends and this page
            // and those after it stay as they are.
            if (precedente->EnfantCount() == 0 || haut < precedente->LePlusBas())
                return;
            page->DeleteCetEnfant(s);
            precedente->AjouteEnfant(s);
            s->SetHaut(haut);
            unDessinEstMonte = true;
        }
        if (unDessinEstMonte) {
            RemonteLePlusHaut(*page);
        } else {
            // All the drawings of the page rise by the same step, so the gaps between them are
            // kept.
            for (qint32 i = 0; i < page->EnfantCount(); ++i) {
                TCustomOMR* d = page->GetEnfant(i);
                d->SetHaut(d->Haut() - pas);
            }
        }
    }
    // Only the last page can be removed, and not when it is the only one.
    TPageAvecPb* derniere = Count() > 1 ? ListPage.last() : nullptr;
    if (derniere != nullptr && derniere->EnfantCount() == 0) {
        // The page is gone before the event is raised, so a handler sees the new page count.
        DeletePage(Count() - 1);
        if (OnDeletePage)
            OnDeletePage(this);
    }
}

// Sends a drawing to the end of the page before. The position is worked out first, so when there
// is no room nothing has been changed.
void TGPageListConception::DeplaceVersPagePrecedente(TCustomPage* Sender, TCustomOMR* Dessin)
{
    const qint32 idx = IndexOf(Sender);
    if (idx <= 0 || Dessin == nullptr || Sender->IndexOf(Dessin) < 0)
        return;
    TPageAvecPb* page = ListPage.at(idx);
    TPageAvecPb* precedente = ListPage.at(idx - 1);
    const qint32 pas = qMax(1, precedente->IncY());
    const qint32 basUtile = BasUtile(*precedente);
    qint32 haut;
    if (precedente->EnfantCount() > 0) {
        // One step below the row of the lowest drawing. If that row is 10000 and the step 400, the
        // top is 10400, and a drawing 2000 high ends at 12400, which is compared with the usable
        // bottom.
        haut = Dessin->HautPDGToHautAUR(precedente->LePlusBas()) + pas;
        if (haut + Dessin->Height() > basUtile)
            return;
    } else {
        // On an empty page the drawing stands on the last row above the bottom margin instead of
        // going to the top.
        qint32 rangee = Dessin->HautPDGToHautAUR(basUtile);
        while (rangee > basUtile)
            rangee -= pas;
        haut = rangee - Dessin->Height();
    }
    // Painting of the page is held back while it is rearranged, and its earlier state, not simply
    // true, is put back. Any return added between here and the end must restore it too.
    const bool peignait = page->FCanRepaint;
    page->FCanRepaint = false;
    page->DeleteCetEnfant(Dessin);
    precedente->AjouteEnfant(Dessin);
    Dessin->SetHaut(haut);
    RemonteLePlusHaut(*page);
    page->FCanRepaint = peignait;
}

void TGPageListConception::ExporteDessinSectionPageSuivante(TCustomPage* Sender, TCustomOMR* Dessin)
{
    if (Sender == nullptr || Dessin == nullptr || IndexOf(Sender) < 0)
        return;
    // The page number held by the drawing comes first; the sender's index is used only when that
    // number is negative.
    const qint32 ici = Dessin->NumPage() >= 0 ? Dessin->NumPage() : IndexOf(Sender);
    // Nothing follows the last page: the drawing would be lost with nowhere
    // to go.
    while (Count() <= ici + 1)
        AjoutePageEtSignale();
    TPageAvecPb* suivante = ListPage.at(ici + 1);
    const TCustomOMR* section = Dessin->Section();
    // Must be settled before the drawing is added to the next page: it belongs to the section
    // itself and would make the answer true. The drawing that starts the section is not counted.
    bool sectionLa = false;
    for (qint32 i = 0; i < suivante->EnfantCount(); ++i)
        if (const TCustomOMR* d = suivante->GetEnfant(i); d != section && d->Section() == section)
            sectionLa = true;
    suivante->SectionV3ImportDessinAtTop(Dessin);
    // A page the section does not reach yet takes the drawing at the head of
    // the section's first column.
    if (!sectionLa && section != nullptr) {
        Dessin->SetHaut(HautPremiereRangee(*suivante));
        Dessin->SetGauche(section->GetGaucheUneCol(1));
        Dessin->SetNumCol(1);
    }
    Sender->DeleteCetEnfant(Dessin);
    suivante->AjouteEnfant(Dessin);
}

// Carries one drawing to the next page and moves the end of its section there with it. A list that
// does not hold exactly one drawing, or a drawing outside any section, is left alone.
void TGPageListConception::NouvelleSectionPageSuivante(TCustomPage* Sender,
                                                       const QList<TCustomOMR*>& LstDessins)
{
    const qint32 idx = IndexOf(Sender);
    if (idx < 0 || LstDessins.size() != 1)
        return;
    TCustomOMR* d = LstDessins.first();
    TCustomOMR* section = d->Section();
    if (section == nullptr || Sender->IndexOf(d) < 0)
        return;
    if (idx == Count() - 1)
        AddPage(false, false, false);
    TPageAvecPb* suivante = ListPage.at(idx + 1);
    const qint32 haut = HautPremiereRangee(*suivante);
    // The section start opening the next page makes room for the drawing.
    if (auto* omr = dynamic_cast<TPageAvecPbOMR*>(suivante)) {
        // The highest section start on the page is the one to push down. If the first row is 1200
        // and the drawing 2000 high, that start has to reach 3200 or lower.
        TCustomOMR* debut = nullptr;
        for (qint32 i = 0; i < suivante->EnfantCount(); ++i)
            if (TCustomOMR* s = suivante->GetEnfant(i); EstDebutSection(s) &&
                                                        (debut == nullptr || s->Haut() < debut->Haut()))
                debut = s;
        // Steps until the room is made; one that moves nothing ends it.
        while (debut != nullptr && debut->Parent() == suivante && debut->Haut() - haut < d->Height()) {
            // The top is noted before each step so that a move which reports success without
            // moving anything ends the loop.
            const qint32 avant = debut->Haut();
            if (!omr->Deplacement2(debut, TDirection::dBas, false) || debut->Haut() == avant)
                break;
        }
    }
    Sender->DeleteCetEnfant(d);
    suivante->AjouteEnfant(d);
    d->SetHaut(haut);
    d->SetGauche(suivante->GauchePDGToGaucheAUR(suivante->MargeGauche()));
    d->SetNumCol(1);
    // The section now ends on the next page, so the end mark on the page being left is detached
    // and then deleted. An end mark that lies on another page is not touched.
    if (TCustomOMR* ancienne = section->DessinFinSection();
        ancienne != nullptr && ancienne->Parent() == Sender) {
        Sender->DeleteCetEnfant(ancienne);
        delete ancienne;
    }
    std::unique_ptr<TCustomOMR> cree = CreeOMRParNom(QStringLiteral("TOMR_GFinSection2"), suivante, {});
    if (cree == nullptr)
        return;
    // Ownership has to be given up before the page receives the pointer, or the end mark would be
    // deleted on return while the page still holds it.
    TCustomOMR* fin = cree.release();
    suivante->AjouteEnfant(fin);
    // The bottoms are aligned: a drawing ending at 3200 and an end mark 300 high put the mark at
    // 2900.
    fin->SetHaut(d->Bas() - fin->Height());
    fin->SetGauche(suivante->GauchePDGToGaucheAUR(suivante->MargeGauche()));
    // The link is made both ways: the mark knows its section, and the section records the mark
    // among its ends.
    fin->SetSection(section);
    section->AjouteFinSection(fin, true);
}

// The next page chooses which of its drawings fit in PlaceDispo, and they change page here. Their
// positions are not set; the drawings moved are added to tlDessins for the caller.
void TGPageListConception::RameneDessinsEnHautDeSection(TCustomPage* Sender, TCustomOMR* LaSection,
                                                        qint32 PlaceDispo, QList<TCustomOMR*>& tlDessins)
{
    const qint32 idx = IndexOf(Sender);
    if (idx < 0 || idx + 1 >= Count())
        return;
    TPageAvecPb* suivante = ListPage.at(idx + 1);
    QList<TCustomOMR*> pris;
    suivante->SectionV3ExportDessinsAtTop(LaSection, PlaceDispo, pris);
    for (TCustomOMR* d : std::as_const(pris)) {
        // A drawing that is no longer on the next page is passed over, so it is neither attached
        // twice nor reported.
        if (suivante->IndexOf(d) < 0)
            continue;
        suivante->DeleteCetEnfant(d);
        Sender->AjouteEnfant(d);
        tlDessins.append(d);
    }
    if (!pris.isEmpty())
        suivante->OptimiseSectionV3ApresImportFormNextPage(LaSection);
}

void TGPageListConception::ExporteDessinSectionPagePrecedente(TCustomPage* Sender, TCustomOMR* Dessin)
{
    const qint32 idx = IndexOf(Sender);
    if (idx <= 0 || Dessin == nullptr)
        return;
    TPageAvecPb* precedente = ListPage.at(idx - 1);
    // The previous page decides while the drawing is still on its own page. A refusal therefore
    // needs nothing undone here.
    bool accepte = false;
    precedente->SectionV3ImportDessinAtBottom(Dessin, accepte);
    if (!accepte)
        return;
    Sender->DeleteCetEnfant(Dessin);
    precedente->AjouteEnfant(Dessin);
    Sender->OptimiseSecionV3ApresExportPagePrevious(Dessin->Section());
}

// Keys go to the page Page() answers, so the first page receives them when none is selected; a
// plain page ignores them.
void TGPageListConception::KeyDown(int Key, Qt::KeyboardModifiers Shift)
{
    if (auto* omr = dynamic_cast<TPageAvecPbOMR*>(Page()))
        omr->KeyDown(Key, Shift);
}

void TGPageListConception::KeyUp(int Key, Qt::KeyboardModifiers Shift)
{
    if (auto* omr = dynamic_cast<TPageAvecPbOMR*>(Page()))
        omr->KeyUp(Key, Shift);
}

// Pushes drawings to the head of the next page and makes room for them there. What no longer fits
// on that page is pushed on in the same way, page after page.
void TGPageListConception::RefouleVersPageSuivante(TCustomPage* Sender,
                                                   const QList<TCustomOMR*>& ListeDessins)
{
    const qint32 idx = IndexOf(Sender);
    if (ListeDessins.isEmpty() || idx < 0)
        return;
    // The chain ends here at the latest: the page just added is empty, so there is nothing further
    // to push down.
    if (idx == Count() - 1) {
        TPageAvecPb* nouvelle = ListPage.at(AjoutePageEtSignale());
        const qint32 haut = HautPremiereRangee(*nouvelle);
        for (TCustomOMR* d : ListeDessins) {
            Sender->DeleteCetEnfant(d);
            nouvelle->AjouteEnfant(d);
            d->SetHaut(haut);
        }
        return;
    }
    qint32 t = ListeDessins.first()->Haut();
    qint32 b = ListeDessins.first()->Bas();
    for (TCustomOMR* d : ListeDessins) {
        t = qMin(t, d->Haut());
        b = qMax(b, d->Bas());
        Sender->DeleteCetEnfant(d);
    }
    TPageAvecPb* suivante = ListPage.at(idx + 1);
    // The room needed is the whole height the drawings covered, gaps included. Drawings from 25000
    // to 27000 and from 27000 to 28500 need 28500 - 25000 = 3500.
    const qint32 decalage = b - t;
    QList<TCustomOMR*> aPart;
    for (qint32 i = 0; i < suivante->EnfantCount(); ++i) {
        TCustomOMR* d = suivante->GetEnfant(i);
        if (EstFlottant(d))
            continue; // floating drawings follow the drawing they are tied to
        // With a shift of 3500 and a usable bottom of 28700, a drawing ending at 26000 would reach
        // 29500 and is set aside. It stays on this page until the call at the end detaches it, so
        // the loop does not alter the list it is walking.
        if (d->Bas() + decalage > BasUtile(*suivante))
            aPart << d;
        else
            d->SetHaut(d->Haut() + decalage);
    }
    qint32 haut = HautPremiereRangee(*suivante);
    for (TCustomOMR* d : ListeDessins) {
        suivante->AjouteEnfant(d);
        d->SetHaut(haut);
        // Each drawing starts where the one before it ends, in the order of the list received.
        haut = d->Bas();
    }
    if (!aPart.isEmpty())
        RefouleVersPageSuivante(suivante, aPart);
}

// When the page found nothing of its own to select, the neighbouring page is tried, from its last
// drawing going back or its first going forward. The current page is not changed here;
// OnTabulation receives the index to act on.
void TGPageListConception::Tabulation(TCustomPage* Sender, bool HasBeenSelected, bool Monte)
{
    qint32 rapportee = IndexOf(Sender);
    if (rapportee < 0)
        return;
    if (!HasBeenSelected) {
        const qint32 voisine = Monte ? rapportee - 1 : rapportee + 1;
        if (TPageAvecPb* page = DonnePageIdx(voisine)) {
            TCustomOMR* d = Monte ? page->GetDessinLastTabOrder() : page->GetDessinFirstTabOrder();
            if (d != nullptr) {
                page->SetSel(d);
                // Changed only once a drawing has been selected. If the neighbour does not exist
                // or has nothing to select, the sender's own index is reported.
                rapportee = voisine;
            }
        }
    }
    if (OnTabulation)
        OnTabulation(this, rapportee);
}

// Makes Nombre copies, each one shifted further, and answers the last; null when Nombre is 0 or
// less. Copies already made stay in Liste if a later one cannot be created.
TCustomObjetFlottant* TGPageListConception::DupliquerFlottant(TCustomObjetFlottant* Flottant, qint32 Nombre,
                                                              TListeObjFlottants* Liste,
                                                              TCustomPage* PageEnCours)
{
    // The floating list owns every floating drawing: no copy without it.
    if (Flottant == nullptr || Liste == nullptr)
        return nullptr;
    TCustomPage* page = Flottant->Parent();
    TCustomObjetFlottant* derniere = nullptr;
    for (qint32 i = 1; i <= Nombre; ++i) {
        std::unique_ptr<TCustomOMR> d = CreeOMRParNom(Flottant->ClassName(), page, QStringList{QString()});
        auto* copie = dynamic_cast<TCustomObjetFlottant*>(d.get());
        if (copie == nullptr)
            return nullptr;
        // Ownership passes to a pointer of the floating type that Liste takes. It is given up only
        // after the cast has succeeded, so an object of the wrong type is still deleted by d.
        d.release();
        std::unique_ptr<TCustomObjetFlottant> possedee(copie);
        copie->CopySource(*Flottant);
        if (page != nullptr) {
            page->AjouteEnfant(copie);
            // Copy i is shifted i times from the original, by at least 100 each time: with an IncY
            // of 400, the third copy is 1200 lower. This comes after CopySource so that the copied
            // values do not undo it.
            copie->SetHaut(Flottant->Haut() + i * qMax(100, page->IncY()));
            copie->SetGauche(Flottant->Gauche() + i * qMax(100, page->IncX()));
        }
        Liste->Add(std::move(possedee));
        derniere = copie;
    }
    // The original is selected again, but only if its page is the one being worked on.
    if (page != nullptr && PageEnCours == page)
        page->SetSel(Flottant);
    return derniere;
}

// The caption comes back unchanged when Questionnaire is null or is not a TLDVNode.
QString TGPageListConception::TraduitLegende(const QString& Legende) const
{
    if (const auto* document = dynamic_cast<const TLDVNode*>(Questionnaire))
        return document->TraduitTexteDocument(Legende);
    return Legende;
}

// ---- merge fields -----------------------------------------------------------

void TGPageListConception::ClearFusionPanel()
{
    FValeursPanel.clear();
    FEntetePanel.clear();
}

// Replaces both lists together, without comparing their lengths.
void TGPageListConception::LoadFusionPanel(const QStringList& Entetes, const QStringList& Valeurs)
{
    FEntetePanel = Entetes;
    FValeursPanel = Valeurs;
}

void TGPageListConception::GetFusionsTSL(QStringList& Entetes, QStringList& Valeurs) const
{
    Entetes = FEntetePanel;
    Valeurs = FValeursPanel;
}

// ---- files ------------------------------------------------------------------

void TGPageListConception::DonneSCA(QStringList& tslSCA, bool Numerote) const
{
    // Lines are added to what the list already holds. Two numbered pages give @NUMEROTE, the lines
    // of the first, @PAGE, then the lines of the second: the separator stands between pages, not
    // after the last.
    if (Numerote)
        tslSCA << QStringLiteral("@NUMEROTE");
    for (qint32 i = 0; i < Count(); ++i) {
        if (i > 0)
            tslSCA << QStringLiteral("@PAGE");
        ListPage.at(i)->DonneSCA(tslSCA, 0, 0, FImpPaysage);
    }
}

void TGPageListConception::SaveToFile(const QString& NomFichier) const
{
    // A single empty page writes nothing, and a file already there under that name is left as it
    // is.
    if (Count() == 1 && ListPage.first()->EnfantCount() == 0)
        return;
    // The records are gathered in memory first because their total length is written ahead of
    // them.
    TMemoryStream pages;
    for (TPageAvecPb* p : ListPage)
        p->Sauvegarde(pages);
    TFluxGene f(NomFichier, true);
    f.WriteInteger(qint32(pages.Size()));
    f.WriteBuffer(pages.Memory(), pages.Size());
    f.Valide();
}

void TGPageListConception::LoadFromFile(const QString& NomFichier)
{
    if (!NomFichier.isEmpty())
        NettoieTemporairesObsoletes(NomFichier);
    // Taken as it is, as it is written: a name that is no regular file of
    // its own is said, never waited on; nothing there reads as no pages.
    QByteArray tout;
    TEtatCompagnon etat;
    if (!LitFichierOrdinaire(NomFichier, tout, TLien::NonSuivi, &etat)) {
        if (etat.Nature == TNatureCompagnon::Absent)
            return;
        throw EFOpenError(TexteRefusLecture(NomFichier, etat));
    }
    // Like an absent file, an empty one returns before Clear, so the pages in memory are kept.
    if (tout.isEmpty())
        return;
    // Comes only after the file has been read, so a refused file leaves the current pages
    // untouched.
    Clear();
    TMemoryStream entete(tout);
    // The first four bytes give the length of the records. A file of 104 bytes with a length of
    // 100 yields bytes 4 to 103; a longer length yields what is there, and a negative one, or a
    // file under four bytes, yields no records.
    const qint32 n = tout.size() >= 4 ? StreamReadInt32(entete) : 0;
    TMemoryStream flx(tout.mid(4, qMax(0, n)));
    // The file keeps no page boundaries: each record goes back to the page
    // its drawing was on, the pages it names made as needed.
    TCustomPage lecture(FDossierProgramme);
    // The records of each page, sorted by page number, so the last key is the highest page needed.
    std::map<qint32, TMemoryStream> parPage;
    while (flx.Remaining() > 0) {
        // Taken before the class name is read, so that the bytes copied below hold the whole
        // record, name included.
        const qint64 debut = flx.Position();
        QString nom;
        StreamReadShortStr(flx, nom);
        if (nom.isEmpty())
            break;
        std::unique_ptr<TCustomOMR> d = CreeOMRParNom(nom, &lecture, QStringList{QString()});
        if (!d)
            d = CreeOMR<TOMR_EnregistrementConserve>(&lecture, QStringList{QString()});
        d->LoadFromstream(flx);
        // A negative page number counts as the first page.
        const qint32 numPage = qMax(0, d->NumPage());
        const qint64 fin = flx.Position();
        // The original bytes are copied instead of saving the object again; the object served only
        // to find the page number and the end of the record.
        parPage[numPage].WriteBuffer(flx.Memory() + debut, fin - debut);
    }
    if (parPage.empty())
        return;
    // Pages without records are made as well: records on pages 0 and 3 give four pages, with 1 and
    // 2 empty.
    while (Count() <= parPage.rbegin()->first)
        AddPage(false, false, false);
    for (auto& [numPage, enregistrements] : parPage) {
        // Writing left the position at the end, where Restore would find nothing to read.
        enregistrements.SetPosition(0);
        ListPage.at(numPage)->Restore(enregistrements);
    }
}

// ---- shared settings --------------------------------------------------------

void TGPageListConception::SetIncY(qint32 Value)
{
    // The pages already hold this value, from AppliqueReglages or an earlier call, so there is
    // nothing to pass on.
    if (Value == FIncY)
        return;
    FIncY = Value;
    for (TPageAvecPb* p : std::as_const(ListPage))
        p->SetIncY(Value);
}

// Pages made later receive the same list through AppliqueReglages; the list is passed as a pointer
// and not deleted by this class.
void TGPageListConception::SetListeFlottants(TListeObjFlottants* Value)
{
    FListeFlottants = Value;
    for (TPageAvecPb* p : std::as_const(ListPage))
        p->SetListeFlottants(Value);
}

void TGPageListConception::SetRectoVerso(bool Value)
{
    if (Value == FRectoVerso)
        return;
    FRectoVerso = Value;
    // The side depends on the place in the list, so it is worked out again for each page by the
    // rule of AppliqueReglages.
    for (qint32 i = 0; i < Count(); ++i)
        ListPage.at(i)->recto = !(Value && i % 2 == 1);
}

void TGPageListConception::SetPasDeGrilleFlottant(qint32 Value)
{
    // There is no test for an equal value here, so setting it again also brings back into line a
    // page whose own field was changed directly.
    FPasDeGrilleFlottant = Value;
    for (TPageAvecPb* p : std::as_const(ListPage))
        p->FPasDeGrilleFlottant = Value;
}

void TGPageListConception::SetDecalageQuestions(qint32 Value)
{
    FDecalageQuestions = Value;
    for (TPageAvecPb* p : std::as_const(ListPage))
        p->SetDecalageQuestions(Value);
}

void TGPageListConception::SetDecalageReponses(qint32 Value)
{
    FDecalageReponses = Value;
    for (TPageAvecPb* p : std::as_const(ListPage))
        p->SetDecalageReponses(Value);
}

void TGPageListConception::SetDecalageColonnes(qint32 Value)
{
    FDecalageColonnes = Value;
    for (TPageAvecPb* p : std::as_const(ListPage))
        p->SetDecalageColonnes(Value);
}

void TGPageListConception::SetDecalageRubriques(qint32 Value)
{
    FDecalageRubriques = Value;
    for (TPageAvecPb* p : std::as_const(ListPage))
        p->SetDecalageRubriques(Value);
}

void TGPageListConception::SetColorRectAUR(TColor Value)
{
    if (Value == FColorRectAUR)
        return;
    FColorRectAUR = Value;
    for (TPageAvecPb* p : std::as_const(ListPage))
        p->SetColorRectAUR(Value);
}

void TGPageListConception::SetDecalPrinterRecto(qint32 Value)
{
    if (Value == FDecalPrinterRecto)
        return;
    FDecalPrinterRecto = Value;
    for (TPageAvecPb* p : std::as_const(ListPage))
        p->FDecalPrinterRecto = Value;
}

void TGPageListConception::SetDecalPrinterVerso(qint32 Value)
{
    if (Value == FDecalPrinterVerso)
        return;
    FDecalPrinterVerso = Value;
    for (TPageAvecPb* p : std::as_const(ListPage))
        p->FDecalPrinterVerso = Value;
}

void TGPageListConception::SetFormeCoches(TFormeCoches Value)
{
    if (Value == FFormeCoches)
        return;
    FFormeCoches = Value;
    for (TPageAvecPb* p : std::as_const(ListPage))
        p->SetFormeCoches(Value);
}

void TGPageListConception::SetLoadingFromOMR1(bool Value)
{
    FLoadingFromOMR1 = Value;
    for (TPageAvecPb* p : std::as_const(ListPage))
        p->SetLoadingFromOMR1(Value);
}

void TGPageListConception::SetImpPaysage(bool Value)
{
    // Only the flag is passed on: the stored width and height are not swapped here.
    FImpPaysage = Value;
    for (TPageAvecPb* p : std::as_const(ListPage))
        p->SetImpPaysage(Value);
}

void TGPageListConception::SetPrintPistesHUtiles(bool Value)
{
    FPrintPistesHUtiles = Value;
    for (TPageAvecPb* p : std::as_const(ListPage))
        p->FPrintPistesHUtiles = Value;
}

void TGPageListConception::SetLargeurPage(qint32 Value)
{
    FLargeurPage = Value;
    for (TPageAvecPb* p : std::as_const(ListPage))
        p->SetTailleHorizontalReel(Value);
}

void TGPageListConception::SetHauteurPage(qint32 Value)
{
    FHauteurPage = Value;
    for (TPageAvecPb* p : std::as_const(ListPage))
        p->SetTailleVerticalReel(Value);
}

void TGPageListConception::SetAugDessinBase(bool Value)
{
    FAugDessinBase = Value;
    for (TPageAvecPb* p : std::as_const(ListPage))
        p->FAugDessinDeBase = Value;
}

void TGPageListConception::SetBloque(bool Value)
{
    FBloque = Value;
    for (TPageAvecPb* p : std::as_const(ListPage))
        p->FBloquee = Value;
}

void TGPageListConception::SetEditerTraitsCoupe(bool Value)
{
    // Stored even when no page can use it, so that TPageAvecPbOMR pages added later receive it.
    FEditerTraitsCoupe = Value;
    for (TPageAvecPb* p : std::as_const(ListPage))
        if (auto* omr = dynamic_cast<TPageAvecPbOMR*>(p))
            omr->FEditerTraitsCoupe = Value;
}

void TGPageListConception::SetModeImpression(TModeImpression Value)
{
    FModeImpression = Value;
    for (TPageAvecPb* p : std::as_const(ListPage))
        p->SetModeImpression(Value);
}

void TGPageListConception::SetModeMasque(bool Value)
{
    if (Value == FModeMasque)
        return;
    FModeMasque = Value;
    for (TPageAvecPb* p : std::as_const(ListPage))
        p->FModeMasque = Value;
}

void TGPageListConception::NouveauDeplacement(bool Value)
{
    FNouveauDeplacement = Value;
    for (TPageAvecPb* p : std::as_const(ListPage))
        if (auto* omr = dynamic_cast<TPageAvecPbOMR*>(p))
            omr->NouveauDeplacement = Value;
}

// ---- formatting ----------------------------------------------------------------

namespace {
// Null is an ordinary answer: a drawing without an entry object, or whose object is of another
// kind, fails the first cast, and a null result of that cast is tested before use.
TPropAppliOMR* JeuDuDessin(TCustomOMR* Dessin)
{
    auto* e = dynamic_cast<TObjetDV*>(Dessin->ObjSaisie());
    return e != nullptr ? dynamic_cast<TPropAppliOMR*>(e->PropAppliOMR()) : nullptr;
}
} // namespace

// Copies the formatting of the selected drawing by value, so later changes to that drawing do not
// alter what will be pasted. With no selection, the earlier copy is kept.
void TGPageListConception::CopierMiseEnPage()
{
    TPageAvecPb* page = Page();
    TCustomOMR* d = page != nullptr ? page->Sel() : nullptr;
    if (d == nullptr)
        return;
    TClipboard_MiseEnPage& c = FClipboard_MiseEnPage;
    c.IsEmpty = false;
    if (TFont* p = d->FontElemEnCours())
        c.PoliceEnCours.Assign(*p);
    c.AlignH = d->AlignH();
    c.AlignV = d->AlignV();
    // Cleared first, so that copying a plain drawing after one of a base type does not leave the
    // earlier set of fonts marked as usable.
    c.IsTypeDeBase = false;
    if (d->IsTypeDeBase() && d->ObjSaisie() != nullptr)
        if (TPropAppliOMR* jeu = JeuDuDessin(d)) {
            c.IsTypeDeBase = true;
            if (TFont* q = jeu->PoliceQuestions())
                c.PoliceQuestions.Assign(*q);
            c.PoliceReponses.Assign(jeu->PoliceReponses());
            c.PoliceRubriques.Assign(jeu->PoliceRubriques());
            c.PoliceColonnes.Assign(jeu->PoliceColonnes());
        }
}

void TGPageListConception::CollerMiseEnPage()
{
    TPageAvecPb* page = Page();
    TCustomOMR* d = page != nullptr ? page->Sel() : nullptr;
    TClipboard_MiseEnPage& c = FClipboard_MiseEnPage;
    if (d == nullptr || c.IsEmpty)
        return;
    // The four fonts are pasted only when both the source and the target are of a base type. In
    // every other pairing, just the font of the current element is applied.
    if (d->IsTypeDeBase() && c.IsTypeDeBase) {
        if (TPropAppliOMR* jeu = JeuDuDessin(d)) {
            // The question font may be absent on either side and is tested; the fonts for answers
            // and columns come as references and need no test.
            if (TFont* q = jeu->PoliceQuestions())
                q->Assign(c.PoliceQuestions);
            jeu->PoliceReponses().Assign(c.PoliceReponses);
            jeu->SetPoliceRubriques(c.PoliceRubriques);
            jeu->PoliceColonnes().Assign(c.PoliceColonnes);
        }
        return;
    }
    d->SetFontElemEnCours(&c.PoliceEnCours);
}

void TGPageListConception::CopierPoliceElemEnCours(TCustomPage* Page)
{
    // IndexOf answers -1 for null or a page from elsewhere, and the test stops there before the
    // page is used. The order of the two conditions matters.
    if (IndexOf(Page) < 0 || Page->Sel() == nullptr)
        return;
    if (TFont* p = Page->Sel()->FontElemEnCours())
        FPoliceCopieAttr.Assign(*p);
}

void TGPageListConception::CollerPoliceSurElemEnCours(TCustomPage* Page)
{
    if (IndexOf(Page) < 0 || Page->Sel() == nullptr)
        return;
    // This font is kept apart from the one of CopierMiseEnPage, so the two kinds of copy do not
    // overwrite each other, and it can be pasted many times.
    Page->Sel()->SetFontElemEnCours(&FPoliceCopieAttr);
}
