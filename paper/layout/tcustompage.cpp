/*
 * Keeps the drawings of one paper sheet in a front-to-back list and works on it: adding, removing,
 * reordering, hit testing, finding free space, tab order and rounding to the reader grid. Drawings
 * enter through AjouteEnfant or InsertEnfant, which give them this page and its number, and leave
 * either detached but alive or freed. Records are read one at a time by LitEnregistrement, which
 * passes each new drawing to AjouteEnfant. A set of living pages, shared by all instances, lets
 * holders of a page pointer test it before use.
 */
#include "paper/layout/tcustompage.h"

#include "base/streamio.h"
#include "paper/layout/tconfigimprimante.h"
#include "paper/layout/tflottants.h"
#include "paper/layout/tomr_gcustom.h"
#include "platform/tmemorystream.h"
#include "survey/document/tldvnode.h"
#include "survey/model/classificationobjetsdv.h"
#include "survey/model/tobjetdv.h"

#include <algorithm>
#include <QSet>

#include <QCoreApplication>

namespace {

// Strict comparisons: rectangles that only share an edge do not intersect, so a drawing may start
// at 500 where another ends at 500.
bool PageIntersecte(const TRect& a, const TRect& b)
{
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

// The 1-based positions of the set bits, highest first.
void PageBitsVersCases(qint32 v, QList<qint32>& NumCases)
{
    // Each turn takes the largest power of two that fits and subtracts it: 5 gives bit 2, then 1
    // gives bit 0, so 3 and 1 are appended. Zero or a negative number appends nothing.
    while (v > 0) {
        qint32 bit = 0;
        // The shift is done in 64 bits because the test may reach 2^31, which a qint32 cannot
        // hold.
        while ((qint64(1) << (bit + 1)) <= v)
            ++bit;
        NumCases.append(bit + 1);
        v -= qint32(qint64(1) << bit);
    }
}

} // namespace

namespace {

QSet<const TCustomPage*>& PagesVivantes()
{
    // Built at the first call, so it exists before any page registers, whatever the order of
    // static construction.
    static QSet<const TCustomPage*> pages;
    return pages;
}

} // namespace

// An empty folder falls back to the program's own directory, which needs a QCoreApplication to
// exist by then.
TCustomPage::TCustomPage(const QString& DossierProgramme)
    : FConfigImprimante(std::make_unique<TConfigImprimante>(
          DossierProgramme.isEmpty() ? QCoreApplication::applicationDirPath() : DossierProgramme))
{
    PagesVivantes().insert(this);
}

bool TCustomPage::EstVivante(const TCustomPage* Page)
{
    // Only the address is looked up; Page is not dereferenced, so a pointer to a destroyed page
    // may be passed.
    return Page != nullptr && PagesVivantes().contains(Page);
}

TCustomPage::~TCustomPage()
{
    // Unregistered before any drawing is freed, so EstVivante already answers false while their
    // destructors run.
    PagesVivantes().remove(this);
    PageEnCoursDeSuppression = true;
    for (TCustomOMR* d : std::as_const(FEnfants))
        LibereEnfant(d);
    FEnfants.clear();
    // Must come after the loop: LibereEnfant still reads the floating drawings that this list
    // owns.
    FFlottantsLus.clear();
}

void TCustomPage::LibereEnfant(TCustomOMR* Dessin)
{
    if (Dessin == nullptr)
        return;
    if (EstFlottant(Dessin)) {
        // The floating list outlives the page: leave it no page to reach.
        if (Dessin->Parent() == this)
            Dessin->SetParent(nullptr);
        return;
    }
    // An exception that gets here is swallowed so the caller's loop still reaches the remaining
    // drawings.
    try {
        delete Dessin;
    } catch (...) {
    }
}

qint32 TCustomPage::IndexOf(const TCustomOMR* Dessin) const
{
    // Gives -1 when the drawing is not on the page; the callers rely on it. The cast is needed
    // only because the list holds non-const pointers.
    return qint32(FEnfants.indexOf(const_cast<TCustomOMR*>(Dessin)));
}

qint32 TCustomPage::AjouteEnfant(TCustomOMR* TOmr)
{
    // Linked floating drawings are appended first, so they lie in front of their drawing. With
    // three drawings on the page and two linked ones, these take 3 and 4, the drawing takes 5, and
    // 5 is returned.
    for (TCustomOMR* f : std::as_const(TOmr->FlottantsLies)) {
        FEnfants.append(f);
        f->SetParent(this);
        f->SetNumPage(FAbsoluteIndex);
    }
    FEnfants.append(TOmr);
    TOmr->SetParent(this);
    TOmr->SetNumPage(FAbsoluteIndex);
    if (auto* flottant = dynamic_cast<TCustomObjetFlottant*>(TOmr))
        flottant->SetTabOrderFlott(ProchainTabOrderFlottant());
    TOmr->SavePositionInit();
    return qint32(FEnfants.size()) - 1;
}

void TCustomPage::InsertEnfant(qint32 Index, TCustomOMR* TOmr)
{
    // Out-of-range positions are clamped: -5 inserts in front, anything past the end appends.
    Index = qBound(0, Index, EnfantCount());
    // Going backwards while inserting at the same Index keeps the linked drawings in order, and
    // the drawing itself then goes in before them. At Index 2 with links A and B, the result is
    // drawing 2, A 3, B 4.
    for (qsizetype i = TOmr->FlottantsLies.size() - 1; i >= 0; --i) {
        TCustomOMR* f = TOmr->FlottantsLies.at(i);
        FEnfants.insert(Index, f);
        f->SetParent(this);
        f->SetNumPage(FAbsoluteIndex);
    }
    FEnfants.insert(Index, TOmr);
    TOmr->SetParent(this);
    TOmr->SetNumPage(FAbsoluteIndex);
    TOmr->SavePositionInit();
}

void TCustomPage::ClearEnfant()
{
    for (TCustomOMR* d : std::as_const(FEnfants))
        LibereEnfant(d);
    FEnfants.clear();
    // Frees the floating drawings read from the page's own record, once nothing in FEnfants points
    // to them. The selection is reset as well, since its drawing may be gone.
    FFlottantsLus.clear();
    Fsel = nullptr;
}

// Takes a drawing and its linked floating drawings off the page without freeing them. One held by
// FFlottantsLus stays owned there until the page is cleared or destroyed.
void TCustomPage::DeleteEnfant(qint32 Numero)
{
    if (Numero < 0 || Numero >= EnfantCount())
        return;
    TCustomOMR* d = FEnfants.at(Numero);
    if (d == Fsel)
        Fsel = nullptr;
    QList<qint32> indices{Numero};
    d->SetParent(nullptr);
    d->SetNumPage(-1);
    for (TCustomOMR* f : std::as_const(d->FlottantsLies)) {
        const qint32 i = IndexOf(f);
        // A linked drawing that is not on this page keeps its parent and number.
        if (i < 0)
            continue;
        f->SetParent(nullptr);
        f->SetNumPage(-1);
        indices.append(i);
    }
    // Removal runs from the highest position down so that the lower ones stay valid: for 2, 4 and
    // 5 it removes 5, then 4, then 2.
    std::sort(indices.begin(), indices.end());
    for (qsizetype k = indices.size() - 1; k >= 0; --k)
        FEnfants.removeAt(indices.at(k));
}

void TCustomPage::DeleteCetEnfant(TCustomOMR* Cst)
{
    const qint32 i = IndexOf(Cst);
    if (i >= 0)
        DeleteEnfant(i);
}

// Frees the drawing, unlike DeleteEnfant, and drops only its own slot. The slot is removed by
// position after the delete, so the drawing's destructor must not shift the list.
void TCustomPage::DetruitEnfant(qint32 Numero)
{
    if (Numero < 0 || Numero >= EnfantCount())
        return;
    TCustomOMR* d = FEnfants.at(Numero);
    if (d == Fsel)
        Fsel = nullptr;
    try {
        delete d;
    } catch (...) {
    }
    FEnfants.removeAt(Numero);
}

void TCustomPage::MettreAuPremierPlan(TCustomOMR* Cst)
{
    // A drawing that is not on the page has no place to leave.
    const qint32 i = IndexOf(Cst);
    // Leaves out both -1, not on the page, and 0, already in front.
    if (i > 0)
        FEnfants.move(i, 0);
}

void TCustomPage::MoveEnfants(qint32 avant, qint32 apres)
{
    if (avant < 0 || avant >= EnfantCount() || apres < 0 || apres >= EnfantCount())
        return;
    FEnfants.move(avant, apres);
}

void TCustomPage::NextPlan(bool First)
{
    if (Fsel == nullptr)
        return;
    qint32 i = IndexOf(Fsel);
    // Swapping step by step keeps the order of the others. With A, B, C and C selected, one step
    // gives A, C, B, and First gives C, A, B. A selection that is not in the list has index -1 and
    // moves nothing.
    while (i > 0) {
        FEnfants.swapItemsAt(i, i - 1);
        --i;
        if (!First)
            break;
    }
}

void TCustomPage::PrevPlan(bool Last)
{
    if (Fsel == nullptr)
        return;
    qint32 i = IndexOf(Fsel);
    // The lower bound matters here: an index of -1 would pass the upper test and swap outside the
    // list.
    while (i >= 0 && i < EnfantCount() - 1) {
        FEnfants.swapItemsAt(i, i + 1);
        ++i;
        if (!Last)
            break;
    }
}

TCustomOMR* TCustomPage::EnfantLePlusHaut() const
{
    TCustomOMR* r = nullptr;
    for (TCustomOMR* d : FEnfants)
        if (r == nullptr || d->Haut() < r->Haut())
            r = d;
    return r;
}

TCustomOMR* TCustomPage::EnfantLePlusBas() const
{
    TCustomOMR* r = nullptr;
    for (TCustomOMR* d : FEnfants)
        if (r == nullptr || d->Bas() > r->Bas())
            r = d;
    return r;
}

bool TCustomPage::IsEmpty(const TRect& Zone, const TCustomOMR* Exclusion) const
{
    return EmplacementLibre(Zone, Exclusion) == nullptr;
}

// Returns the first drawing in the way, so null means the place is free, which is how IsEmpty
// reads it. Floating drawings never block a place, and Exclusion lets a drawing be tested without
// meeting itself.
TCustomOMR* TCustomPage::EmplacementLibre(const TRect& Emplacement, const TCustomOMR* Exclusion) const
{
    for (TCustomOMR* d : FEnfants)
        if (d != Exclusion && !EstFlottant(d) && PageIntersecte(d->VraiPlace(), Emplacement))
            return d;
    return nullptr;
}

TCustomOMR* TCustomPage::EmplacementLibre(const TRect& Emplacement,
                                          const QList<TCustomOMR*>& TlExclusion) const
{
    for (TCustomOMR* d : FEnfants)
        if (!TlExclusion.contains(d) && !EstFlottant(d) && PageIntersecte(d->VraiPlace(), Emplacement))
            return d;
    return nullptr;
}

qint32 TCustomPage::GetHautPourInsertionDessin() const
{
    // Starting at the top margin gives an empty page a usable position; otherwise the lowest
    // bottom edge wins, floating drawings included.
    qint32 r = MargeHautPDG();
    for (TCustomOMR* d : FEnfants)
        r = qMax(r, d->Bas());
    return r;
}

bool TCustomPage::SelectionneEnXY(qint32 X, qint32 Y)
{
    bool selTouchee = false;
    bool selSousLePoint = false;
    QList<TCustomOMR*> candidats;
    for (TCustomOMR* d : std::as_const(FEnfants)) {
        // A point hits a drawing through one of its children or inside its rectangle, whose left
        // and top edges count while the right and bottom ones do not.
        if (!d->IsUnFilsAtXY(X, Y) && !(d->VraiPlace().Left <= X && X < d->VraiPlace().Right &&
                                        d->VraiPlace().Top <= Y && Y < d->VraiPlace().Bottom))
            continue;
        if (d == Fsel) {
            selTouchee = true;
            selSousLePoint = true;
            continue;
        }
        candidats.append(d);
        // Climbs from the selection through its parents: hitting a drawing that contains the
        // selected child counts as touching the selection, so the click stays inside that group.
        for (TCustomOMR* p = Fsel ? Fsel->Pere : nullptr; p != nullptr; p = p->Pere)
            if (p == d)
                selTouchee = true;
    }
    // A touched selection goes before any drawing lying in front of it. A nested one lets its Pere
    // choose; one without a Pere chooses itself, and was then necessarily under the point.
    if (selTouchee) {
        if (Fsel->Pere != nullptr)
            Fsel = Fsel->Pere->Selectionne(X, Y, Fsel);
        else if (selSousLePoint)
            Fsel = Fsel->Selectionne(X, Y, Fsel);
        return true;
    }
    if (!candidats.isEmpty()) {
        // The list runs front to back, so the first candidate is the one on top. When nothing is
        // hit, the selection stays as it was.
        Fsel = candidats.first()->Selectionne(X, Y, Fsel);
        return true;
    }
    return false;
}

TCustomOMR* TCustomPage::DessinTabOrderSuivant(qint32 T) const
{
    // A drawing at exactly T comes first if it wants the tab order; failing that, the nearest
    // higher number is taken. With orders 1, 3 and 7 and T = 3, the result is 3 if it wants it,
    // else 7.
    for (TCustomOMR* d : FEnfants)
        if (d->TabOrder() == T && d->FWantTabOrder)
            return d;
    TCustomOMR* r = nullptr;
    for (TCustomOMR* d : FEnfants)
        if (d->TabOrder() > T && (r == nullptr || d->TabOrder() < r->TabOrder()))
            r = d;
    return r;
}

TCustomOMR* TCustomPage::DessinTabOrderPrecedent(qint32 T) const
{
    for (TCustomOMR* d : FEnfants)
        if (d->TabOrder() == T && d->FWantTabOrder)
            return d;
    // Mirror of DessinTabOrderSuivant: the nearest lower number, so orders 1, 3 and 7 with T = 5
    // give 3.
    TCustomOMR* r = nullptr;
    for (TCustomOMR* d : FEnfants)
        if (d->TabOrder() < T && (r == nullptr || d->TabOrder() > r->TabOrder()))
            r = d;
    return r;
}

qint32 TCustomPage::TabOrderMax() const
{
    // An empty page therefore gives -1.
    qint32 r = -1;
    for (TCustomOMR* d : FEnfants)
        r = qMax(r, d->TabOrder());
    return r;
}

qint32 TCustomPage::TabOrderMin() const
{
    if (FEnfants.isEmpty())
        return 0;
    qint32 r = FEnfants.first()->TabOrder();
    for (qsizetype i = 1; i < FEnfants.size(); ++i) {
        const qint32 t = FEnfants.at(i)->TabOrder();
        if (t < r || r == -1)
            r = t;
    }
    return r == -1 ? 0 : r;
}

TCustomOMR* TCustomPage::GetDessinFirstTabOrder() const
{
    if (FEnfants.isEmpty())
        return nullptr;
    TCustomOMR* r = FEnfants.first();
    for (TCustomOMR* d : FEnfants)
        if (d->TabOrder() >= 0 && d->TabOrder() < r->TabOrder())
            r = d;
    return r;
}

TCustomOMR* TCustomPage::GetDessinLastTabOrder() const
{
    if (FEnfants.isEmpty())
        return nullptr;
    // Starting from the front drawing ensures a result on a non-empty page even when no order is 0
    // or above.
    TCustomOMR* r = FEnfants.first();
    for (TCustomOMR* d : FEnfants)
        if (d->TabOrder() >= 0 && d->TabOrder() > r->TabOrder())
            r = d;
    return r;
}

qint32 TCustomPage::ProchainTabOrderFlottant() const
{
    qint32 r = -1;
    for (TCustomOMR* d : FEnfants)
        if (auto* flottant = dynamic_cast<const TCustomObjetFlottant*>(d))
            r = qMax(r, flottant->TabOrderFlott());
    // One past the highest number, so gaps are not refilled: 0, 1 and 4 give 5, and a page without
    // floating drawings gives 0.
    return r + 1;
}

qint32 TCustomPage::HautPDGToHautAUR(qint32 Value) const
{
    // Beyond the two settings that turn rounding off, a pitch of 0 or less must stop here because
    // it is the divisor below.
    if (!FRespectDistanceOMR || (FLoadingFromOMR1 && Value < FMargeHaut) || FincY <= 0)
        return Value;
    // Away from the top margin line: rows below it round down the sheet,
    // rows above it round up the sheet.
    const qint32 d = Value - FMargeHaut;
    // With a margin of 1000 and a pitch of 400, 1100 becomes 1400 and 700 becomes 600. The margin
    // itself is already a row and comes back unchanged.
    if (d > 0)
        return FMargeHaut + ((d + FincY - 1) / FincY) * FincY;
    if (d < 0)
        return FMargeHaut - ((-d + FincY - 1) / FincY) * FincY;
    return Value;
}

qint32 TCustomPage::GauchePDGToGaucheAUR(qint32 Value) const
{
    // IncX is virtual and gives 1 in this class, so positions are rounded only where a derived
    // page supplies a wider pitch.
    const qint32 pas = IncX();
    if (!FRespectDistanceOMR || pas <= 1)
        return Value;
    // Left edge of the rightmost column, 21000 - 1335 - 300 = 19365 with the default sizes. For a
    // pitch of 500, 18000 goes to 18365 and 19400, beyond that column, to 19865.
    const qint32 x0 = FTailleHorizontalReel - FMargeDroiteIMP - FWidthRectAUR;
    const qint32 d = x0 - Value;
    // Columns run leftwards from x0: the nearest one at or right of Value.
    if (d >= 0)
        return x0 - (d / pas) * pas;
    return x0 + ((-d + pas - 1) / pas) * pas;
}

qint32 TCustomPage::GetLeHeightRectAURSuivantFormeCoche() const
{
    // With the default box height of 150, round and square marks get 300, thin ones 75 and the
    // others 150.
    switch (FFormeCoches) {
    case TFormeCoches::fcRond:
    case TFormeCoches::fcCarre:
        return 2 * FHeightRectAUR;
    case TFormeCoches::fcRectFin:
        return FHeightRectAUR / 2;
    default:
        return FHeightRectAUR;
    }
}

qint32 TCustomPage::EcartHautRectAUR() const
{
    // Space above a box centred in its row: (400 - 150) / 2 = 125 by default, and 0 when the box
    // is taller than the pitch.
    return qMax(0, (FincY - FHeightRectAUR) / 2);
}

void TCustomPage::GiveNumCasesDuNumPage(QList<qint32>& NumCases) const
{
    NumCases.clear();
    // The index starts at 0 and is coded plus one, so the first page also has a box to mark: index
    // 4 is coded as 5, boxes 3 and 1. A negative index leaves the list empty.
    if (FAbsoluteIndex >= 0)
        PageBitsVersCases(FAbsoluteIndex + 1, NumCases);
}

void TCustomPage::GiveNumCasesDuNumIndiv(QList<qint32>& NumCases) const
{
    NumCases.clear();
    // Coded as it stands, without the plus one used for pages; 0 marks no box.
    if (NumIndiv > 0)
        PageBitsVersCases(NumIndiv, NumCases);
}

qint32 TCustomPage::GetHtMaxDuDessin(const TCustomOMR* Dessin) const
{
    // Measured from the drawing's top to the bottom edge of the sheet, with no bottom margin taken
    // off.
    return FTailleVerticalReel - (Dessin ? Dessin->Haut() : 0);
}

bool TCustomPage::GetTexteForPubli(const QString& champ, QString& valeur) const
{
    bool trouve = false;
    // Headings and values are paired by position, and a heading without a value gives an empty
    // text. The loop does not stop at a match, so the last of several equal headings wins; without
    // a match valeur is untouched.
    for (qsizetype i = 0; i < FEntetePanel.size(); ++i) {
        if (FEntetePanel.at(i).compare(champ, Qt::CaseInsensitive) == 0) {
            valeur = i < FValeursPanel.size() ? FValeursPanel.at(i) : QString();
            trouve = true;
        }
    }
    return trouve;
}

void TCustomPage::SetDecalageQuestions(qint32 Value)
{
    FDecalageQuestions = Value;
    // Reaches only the drawings on the page at this moment; AjouteEnfant has no such step for
    // later ones. The same goes for the other offsets and the mark shape.
    for (TCustomOMR* d : std::as_const(FEnfants))
        d->SetDecalQuest(Value);
}

void TCustomPage::SetDecalageReponses(qint32 Value)
{
    FDecalageReponses = Value;
    for (TCustomOMR* d : std::as_const(FEnfants))
        d->SetDecalRep(Value);
}

void TCustomPage::SetDecalageColonnes(qint32 Value)
{
    FDecalageColonnes = Value;
    for (TCustomOMR* d : std::as_const(FEnfants))
        d->SetDecalCol(Value);
}

void TCustomPage::SetDecalageRubriques(qint32 Value)
{
    FDecalageRubriques = Value;
    for (TCustomOMR* d : std::as_const(FEnfants))
        d->SetDecalRub(Value);
}

void TCustomPage::SetFormeCoches(TFormeCoches Value)
{
    FFormeCoches = Value;
    for (TCustomOMR* d : std::as_const(FEnfants))
        d->SetFormeCoche(Value);
}

void TCustomPage::SetImpPaysage(bool Value)
{
    // The swap below is a toggle, so setting the same orientation twice must not run it again.
    // Going from 21000 x 29700 to landscape gives 29700 x 21000.
    if (Value == FImpPaysage)
        return;
    FImpPaysage = Value;
    std::swap(FTailleHorizontalReel, FTailleVerticalReel);
}

// ---- records

void TCustomPage::Sauvegarde(TStream& Ts)
{
    // No count is written ahead of the records; Restore reads until it finds no further name.
    for (TCustomOMR* d : std::as_const(FEnfants))
        d->Savetostream(Ts);
}

// Reads a class name, creates the drawing, loads it and puts it on the page. Null means the end of
// the data, an empty name or, without ConserveInconnu, an unknown class.
TCustomOMR* TCustomPage::LitEnregistrement(TStream& Ts, bool ConserveInconnu)
{
    if (Ts.Remaining() < 1)
        return nullptr;
    QString nom;
    StreamReadShortStr(Ts, nom);
    if (nom.isEmpty())
        return nullptr;
    std::unique_ptr<TCustomOMR> dessin = CreeOMRParNom(nom, this, QStringList{QString()});
    if (!dessin) {
        if (!ConserveInconnu)
            return nullptr;
        // Skipping it lost the drawing at the next save.
        auto conserve = CreeOMR<TOMR_EnregistrementConserve>(this, QStringList{QString()});
        conserve->SetNomClasse(nom);
        dessin = std::move(conserve);
    }
    dessin->LoadFromstream(Ts);
    if (EstFlottant(dessin.get())) {
        // Left to nobody, it was lost at every read of the page.
        TCustomOMR* flottant = dessin.get();
        // The page takes ownership before listing the drawing, because LibereEnfant does not
        // delete floating ones.
        FFlottantsLus.push_back(std::move(dessin));
        AjouteEnfant(flottant);
        return flottant;
    }
    // Held by the smart pointer until loading is over, so a failed load frees it; from here on
    // LibereEnfant has to.
    TCustomOMR* brut = dessin.release();
    AjouteEnfant(brut);
    return brut;
}

void TCustomPage::Restore(TStream& Ts)
{
    ClearEnfant();
    // Unknown classes are kept, so one of them does not end the loop and lose the records after
    // it.
    while (LitEnregistrement(Ts, true) != nullptr) {
    }
}

qint32 TCustomPage::LoadEnfant(TStream& Ts)
{
    Ts.SetPosition(0);
    // AjouteEnfant puts the drawing last, hence the index; -1 means that nothing was added.
    return LitEnregistrement(Ts, false) != nullptr ? EnfantCount() - 1 : -1;
}

qint32 TCustomPage::NumVultarFirst() const
{
    qint32 plusPetit = 0;
    for (const TCustomOMR* d : FEnfants) {
        const auto* e = dynamic_cast<const TObjetDV*>(d->ObjSaisie());
        if (e == nullptr)
            continue;
        qint32 n = e->NoVulQuestion();
        // A table start takes the number of the element that follows it. If there is none, n stays
        // 0 and the drawing is left out.
        if (d->ClassName() == QLatin1String("TOMR_GTableau") &&
            e->ClassName() == QLatin1String("TDVDebTableau")) {
            n = 0;
            if (const auto* doc = dynamic_cast<const TLDVNode*>(e->Owner())) {
                const int i = doc->GetNextObjDVBase(e);
                if (const TObjetDV* suivant = i >= 0 ? doc->GetObjetDV(i) : nullptr)
                    n = suivant->NoVulQuestion();
            }
        }
        // 0 stands for no number, both in n and in plusPetit: 0, 12 and 7 give 7.
        if (n > 0 && (plusPetit == 0 || n < plusPetit))
            plusPetit = n;
    }
    return plusPetit == 9999 ? 0 : plusPetit;
}

qint32 TCustomPage::NumVultarLast() const
{
    qint32 plusGrand = 0;
    for (const TCustomOMR* d : FEnfants) {
        const auto* e = dynamic_cast<const TObjetDV*>(d->ObjSaisie());
        // Unlike NumVultarFirst, only question objects count, and a table start is not replaced by
        // its successor.
        if (e != nullptr && IsObjetQuestion(e))
            plusGrand = qMax(plusGrand, e->NoVulQuestion());
    }
    return plusGrand;
}

void RegisterPaperOMRClasses()
{
    RegisterOMR<TCustomOMR>();
    RegisterOMR<TCustomOMR_QOMB>();
    RegisterOMR<TOMR_GCustom>();
}

void TCustomPage::ConfigureImpression(const QString& NomImprimante)
{
    // The name goes in first, since LoadFromIni is given no printer of its own.
    FConfigImprimante->SetNomImprimante(NomImprimante);
    FConfigImprimante->LoadFromIni();
}

qint32 TCustomPage::OptimiseSectionV3ApresGenDessin(TCustomOMR*, qint32, bool)
{
    return -1;
}

void TCustomPage::SectionV3ImportDessinAtTop(TCustomOMR*) {}

void TCustomPage::SectionV3ImportDessinAtBottom(TCustomOMR*, bool& Reussi)
{
    // Tells the caller that the drawing was not taken in.
    Reussi = false;
}

void TCustomPage::OptimiseSecionV3ApresExportPagePrevious(TCustomOMR*) {}

void TCustomPage::SectionV3ExportDessinsAtTop(TCustomOMR*, qint32, QList<TCustomOMR*>&) {}

void TCustomPage::OptimiseSectionV3ApresImportFormNextPage(TCustomOMR*) {}

void TCustomPage::SectionV3_RemoveLiensSection(TCustomOMR*, qint32) {}
