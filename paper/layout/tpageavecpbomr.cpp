/*
 * Moves the drawings of one layout page step by step and repacks sections whose columns may run
 * over several pages. A keyboard step enters through Deplacement2, which applies the floating,
 * section or plain rule and, for a step that succeeded outside the floating case, hands over to
 * ApresDeplaOuRedimClavier. Section work filters FEnfants by section and column number, so a
 * drawing changing column needs its top, left and column number set together. Neighbour pages are
 * reached through the owning list, and callbacks let the owner carry drawings across. Where such a
 * call may rebuild the pages, a weak life token tells whether this one still exists.
 */
#include "paper/layout/tpageavecpbomr.h"

#include "paper/layout/isuivicolonnes.h"
#include "paper/layout/tgpagelistconception.h"
#include "platform/tclassregistry.h"

#include <algorithm>

TPageAvecPbOMR::TPageAvecPbOMR(TPanelPtbx* TPB, const QString& DossierProgramme)
    : TPageAvecPb(TPB, DossierProgramme), PbAvecClavier(TPB)
{
}

TCustomOMR* TPageAvecPbOMR::DessinEnDessous(const TCustomOMR* Dessin) const
{
    TCustomOMR* res = nullptr;
    for (TCustomOMR* d : FEnfants) {
        // Touching edges differ by axis: with Dessin's bottom at 3000 and right at 5000, a drawing
        // whose top is 3000 counts as below, while one whose left is 5000 is already beside it.
        if (d == Dessin || d->Haut() < Dessin->Bas() || d->Gauche() >= Dessin->Droite())
            continue;
        if (res == nullptr || d->Haut() < res->Haut())
            res = d;
    }
    return res;
}

TCustomOMR* TPageAvecPbOMR::EnfantLePlusBasHorsSection() const
{
    TCustomOMR* res = nullptr;
    for (qsizetype i = 0; i < FEnfants.size(); ++i) {
        TCustomOMR* d = FEnfants.at(i);
        // The drawing at index 0 is taken even when it ends a section, so a page with at least one
        // drawing never answers null.
        if (i > 0 && EstFinSection(d))
            continue;
        if (res == nullptr || d->Bas() > res->Bas())
            res = d;
    }
    return res;
}

// The walk goes from this page back to the first of the list and never forward, so it must start
// on the last page whose members are to change. The section start itself keeps its own lock flag.
void TPageAvecPbOMR::BloquerTousLesDessinsDansSection(const TCustomOMR* Section, bool Bloquer)
{
    if (Section == nullptr)
        return;
    const auto* liste = dynamic_cast<const TGPageListConception*>(FOwner);
    const TCustomPage* page = this;
    // From index 2 the loop visits pages 2, 1 and 0, then gets a null page and stops. Outside a
    // list only this page is handled.
    for (qint32 i = liste != nullptr ? liste->IndexOf(this) : 0; page != nullptr; --i) {
        for (qint32 k = 0; k < page->EnfantCount(); ++k)
            if (TCustomOMR* d = page->GetEnfant(k); d != Section && d->Section() == Section)
                d->SetBloque(Bloquer);
        page = liste != nullptr && i > 0 ? liste->DonnePageIdx(i - 1) : nullptr;
    }
}

// The start is tested by identity as well as by link, so it moves whether or not it counts as a
// member of its own section. Each drawing shifts once and no limit is checked here, which leaves
// the margins to the callers.
void TPageAvecPbOMR::DecaleSection(TCustomOMR* Debut, qint32 Decal)
{
    for (TCustomOMR* d : std::as_const(FEnfants))
        if (d == Debut || d->Section() == Debut)
            d->SetGaucheWithSender(d->Gauche() + Decal, nullptr);
}

bool TPageAvecPbOMR::SectionV3_DeplaceGauche(TCustomOMR* Dessin)
{
    if (Dessin == nullptr || Dessin->Section() == nullptr)
        return false;
    const qint32 pas = IncX();
    const TCustomOMR* section = Dessin->Section();
    const bool debut = EstDebutSection(Dessin);
    // This test comes before all the limits: on a blocked page the margins, the columns and the
    // refusal for a section end do not apply, and a locked start still moves with its members.
    if (FBloquee || (debut && Dessin->Bloque())) {
        if (debut)
            DecaleSection(Dessin, -pas);
        else
            Dessin->SetGaucheWithSender(Dessin->Gauche() - pas, nullptr);
        return true;
    }
    // Only the start's own left edge is held against the margin; the members follow by the same
    // amount.
    if (debut) {
        if (Dessin->Gauche() - pas < FMargeGauche)
            return false;
        DecaleSection(Dessin, -pas);
        return true;
    }
    if (EstFinSection(Dessin))
        return false;
    // The limit depends on what holds the drawing. Inside a container it is the container's left
    // edge, waived for a locked drawing; a locked drawing or section without container goes as far
    // as the page margin; otherwise the column's left edge holds, a column number of -1 counting
    // as column 1.
    if (Dessin->Pere != nullptr) {
        if (!Dessin->Bloque() && Dessin->Gauche() - pas < Dessin->Pere->Gauche())
            return false;
    } else if (Dessin->Bloque() || section->Bloque()) {
        if (Dessin->Gauche() - pas < GauchePDGToGaucheAUR(FMargeGauche))
            return false;
    } else if (Dessin->Gauche() - pas <
               section->GetGaucheUneCol(Dessin->NumCol() == -1 ? 1 : Dessin->NumCol())) {
        return false;
    }
    Dessin->SetGauche(Dessin->Gauche() - pas);
    return true;
}

bool TPageAvecPbOMR::SectionV3_DeplaceDroite(TCustomOMR* Dessin)
{
    if (Dessin == nullptr || Dessin->Section() == nullptr)
        return false;
    const qint32 pas = IncX();
    const TCustomOMR* section = Dessin->Section();
    const bool debut = EstDebutSection(Dessin);
    // The right margin is converted to the same grid as the drawings' left edges, so it may differ
    // from the raw margin that DecaleADroite uses.
    const qint32 limitePage = GauchePDGToGaucheAUR(FTailleHorizontalReel - FMargeDroite);
    if (FBloquee || (debut && Dessin->Bloque())) {
        if (debut)
            DecaleSection(Dessin, pas);
        else
            Dessin->SetGaucheWithSender(Dessin->Gauche() + pas, nullptr);
        return true;
    }
    if (debut) {
        if (limitePage < Dessin->Droite() + pas)
            return false;
        DecaleSection(Dessin, pas);
        return true;
    }
    if (EstFinSection(Dessin))
        return false;
    const qint32 col = Dessin->NumCol() == -1 ? 1 : Dessin->NumCol();
    // The last column reaches the page's limit, one pitch of slack included.
    const qint32 limiteCol = col >= section->NbCol() ? limitePage + pas : section->GetDroiteUneCol(col);
    if (TCustomOMR* pere = Dessin->Pere; pere != nullptr) {
        if (!Dessin->Bloque() && Dessin->Droite() + pas > pere->Droite()) {
            // The containers the drawing would leave grow with it, none past
            // the column.
            const qint32 r = Dessin->Droite() + pas;
            // Containers are collected first and widened only once all of them have passed the
            // limit, so a refusal leaves none half widened. If the drawing would end at 5200 with
            // a pitch of 500, a container ending at 5000 grows to 5500 and an outer one ending at
            // 6000 is left alone.
            QList<TCustomOMR*> aElargir;
            for (TCustomOMR* c = pere; c != nullptr; c = c->Pere) {
                if (c->Droite() >= r)
                    continue;
                if (c->Droite() + pas > limiteCol)
                    return false;
                aElargir.append(c);
            }
            for (TCustomOMR* c : std::as_const(aElargir))
                c->SetDroite(c->Droite() + pas);
        }
    } else if (Dessin->Bloque() || section->Bloque()) {
        if (Dessin->Droite() > limitePage)
            return false;
    } else if (Dessin->Droite() + pas > limiteCol) {
        return false;
    }
    Dessin->SetGauche(Dessin->Gauche() + pas);
    return true;
}

TPageAvecPbOMR* TPageAvecPbOMR::GetNextSibling() const
{
    const auto* liste = dynamic_cast<const TGPageListConception*>(FOwner);
    if (liste == nullptr)
        return nullptr;
    const qint32 i = liste->IndexOf(this);
    // A page its list does not know has a negative index; without this test, -1 would lead to page
    // 0 as the next page.
    return i < 0 ? nullptr : dynamic_cast<TPageAvecPbOMR*>(liste->DonnePageIdx(i + 1));
}

TPageAvecPbOMR* TPageAvecPbOMR::GetPreviousSibling() const
{
    const auto* liste = dynamic_cast<const TGPageListConception*>(FOwner);
    if (liste == nullptr)
        return nullptr;
    const qint32 i = liste->IndexOf(this);
    // Index 0 and a page unknown to the list both have no predecessor.
    return i <= 0 ? nullptr : dynamic_cast<TPageAvecPbOMR*>(liste->DonnePageIdx(i - 1));
}

// When the section began on an earlier page, the top is the first row at or below the margin. With
// a margin of 1000, a converted row of 900 and a FincY of 400, the answer is 1300. The test on
// FincY keeps a zero pitch from looping forever.
qint32 TPageAvecPbOMR::SectionV3_Haut(const TCustomOMR* Section) const
{
    if (Section != nullptr && Section->Parent() == this)
        return Section->Haut();
    qint32 t = HautPDGToHautAUR(FMargeHaut);
    while (FincY > 0 && t < FMargeHaut)
        t += FincY;
    return t;
}

// The end bounds the section only on the page where it stands. A section that goes on, has no end
// or is null runs to the bottom margin.
qint32 TPageAvecPbOMR::SectionV3_Bas(const TCustomOMR* Section) const
{
    if (const TCustomOMR* fin = Section != nullptr ? Section->DessinFinSection() : nullptr;
        fin != nullptr && fin->Parent() == this)
        return fin->Bas();
    return FTailleVerticalReel - FMargeBas;
}

TCustomOMR* TPageAvecPbOMR::SectionV3_LePlusBasDeColonne(const TCustomOMR* Section, qint32 NumCol) const
{
    if (Section == nullptr)
        return nullptr;
    const TCustomOMR* fin = Section->DessinFinSection();
    // An end on a later page than the start is not left out: there it counts as a member of its
    // column and can be the answer.
    const bool finExclue = fin != nullptr && fin->Parent() == Section->Parent();
    TCustomOMR* res = nullptr;
    for (TCustomOMR* d : FEnfants)
        if (d != Section && d->Section() == Section && d->NumCol() == NumCol && !(finExclue && d == fin) &&
            (res == nullptr || d->Bas() > res->Bas()))
            res = d;
    return res;
}

qint32 TPageAvecPbOMR::OptimiseSectionV3ApresGenDessin(TCustomOMR* Section, qint32,
                                                       bool RemiseEnFormeAutoSection)
{
    return Section != nullptr ? Section->RepartitSectionApresGenDessin(*this, RemiseEnFormeAutoSection) : -1;
}

void TPageAvecPbOMR::OptimiseSecionV3ApresExportPagePrevious(TCustomOMR* Section)
{
    SectionV3_Tasse(Section, true, 1);
}

void TPageAvecPbOMR::OptimiseSectionV3ApresImportFormNextPage(TCustomOMR* Section)
{
    SectionV3_Tasse(Section, true, 1);
}

// Columns are handled from left to right, and each is read again from FEnfants when its turn
// comes, so it already lacks the drawings the column before took. After that either the end is
// drawn up, if it stands here, or the owner is asked for more drawings.
void TPageAvecPbOMR::SectionV3_Tasse(TCustomOMR* Section, bool Remonter, qint32 FirstCol)
{
    if (Section == nullptr)
        return;
    TCustomOMR* fin = Section->DessinFinSection();
    // These two flags differ: the first says that this page holds the end, the second that the end
    // shares the start's page and so is left out of the columns. On a later page the end can be
    // packed like a member.
    const bool finIci = fin != nullptr && fin->Parent() == this;
    const bool finExclue = fin != nullptr && fin->Parent() == Section->Parent();
    const qint32 haut = SectionV3_Haut(Section), bas = SectionV3_Bas(Section);
    const qint32 nbCol = qMax(1, Section->NbCol());
    const auto colonne = [&](qint32 Col) {
        QList<TCustomOMR*> res;
        for (TCustomOMR* d : std::as_const(FEnfants))
            if (d != Section && d->Section() == Section && d->NumCol() == Col && !(finExclue && d == fin))
                res.append(d);
        // The stable sort keeps the page's own order for drawings with equal tops, so repeated
        // packing gives the same result.
        std::stable_sort(res.begin(), res.end(),
                         [](const TCustomOMR* a, const TCustomOMR* b) { return a->Haut() < b->Haut(); });
        return res;
    };

    bool bloqueRencontre = false;
    for (qint32 c = qMax(1, FirstCol); c <= nbCol; ++c) {
        QList<TCustomOMR*> ici = colonne(c);
        if (Remonter && !ici.isEmpty()) {
            // The whole column shifts by one amount, so gaps between its drawings stay. With the
            // section's top at 1300, drawings at 1700 and 2500 go to 1300 and 2100.
            const qint32 decal = haut - ici.first()->Haut();
            for (TCustomOMR* d : std::as_const(ici))
                d->SetHaut(d->Haut() + decal);
        }
        if (c == nbCol || bloqueRencontre)
            continue;
        const QList<TCustomOMR*> suivante = colonne(c + 1);
        if (suivante.isEmpty())
            continue;
        // A locked head in the next column ends all transfers between columns from here on. The
        // loop still runs, because the remaining columns may have to be pulled up.
        if (suivante.first()->Bloque()) {
            bloqueRencontre = true;
            continue;
        }
        // Taking a drawing leaves a hole at the head of the next column, so Remonter is switched
        // on to close it in the next round, even if the caller passed false.
        const auto prend = [&](TCustomOMR* d, qint32 Haut) {
            d->SetHaut(Haut);
            d->SetGauche(Section->GetGaucheUneCol(c));
            d->SetNumCol(c);
            Remonter = true;
        };
        // An empty column receives just the head of the next one, placed at the section's top
        // without a height test.
        if (ici.isEmpty()) {
            prend(suivante.first(), haut);
            continue;
        }
        // The drawing that starts lowest need not end lowest, since a tall one above it may reach
        // further down; hence the maximum over the whole column.
        qint32 top = ici.last()->Bas();
        for (const TCustomOMR* d : std::as_const(ici))
            top = qMax(top, d->Bas());
        // The first drawing that does not fit stops the transfer, which keeps the reading order.
        // With top at 5000 and bas at 6000, a height of 400 is placed and top becomes 5400; a
        // height of 700 would then reach 6100 and stays behind.
        for (TCustomOMR* d : suivante) {
            if (top + d->Height() > bas)
                break;
            prend(d, top);
            top = d->Bas();
        }
    }

    if (finIci) {
        // The division drops any remainder: a gap of 1050 with a FincY of 400 asks for two steps.
        // A negative gap asks for none, and the first refused step ends the climb.
        if (const TCustomOMR* plusBas = SectionV3LePlusBas(Section); plusBas != nullptr && FincY > 0)
            for (qint32 n = (fin->Bas() - plusBas->Bas()) / FincY; n > 0; --n)
                if (!MonteDUnPas(fin))
                    break;
        return;
    }
    const QList<TCustomOMR*> derniere = colonne(nbCol);
    // Without a drawing in the last column, or without an owner listening, nothing is requested
    // from the next page.
    if (derniere.isEmpty() || !OnOwnerRequestDessinsAtTopSection)
        return;
    qint32 top = derniere.first()->Bas();
    for (const TCustomOMR* d : derniere)
        top = qMax(top, d->Bas());
    QList<TCustomOMR*> venus;
    // The owner may rebuild the pages while it carries drawings over.
    const std::weak_ptr<const char> vie = Vie();
    OnOwnerRequestDessinsAtTopSection(this, Section, bas - top, venus);
    if (vie.expired())
        return;
    bool finVenue = false;
    // The drawings are stacked without gaps in the order the owner listed them. The end is only
    // noted here, because its place depends on the lowest member once all the others are set.
    for (TCustomOMR* d : std::as_const(venus)) {
        if (d == fin) {
            finVenue = true;
            continue;
        }
        d->SetHaut(top);
        d->SetGauche(Section->GetGaucheUneCol(nbCol));
        d->SetNumCol(nbCol);
        top = d->Bas();
    }
    if (!finVenue)
        return;
    if (const TCustomOMR* plusBas = SectionV3LePlusBas(Section))
        fin->SetHaut(plusBas->Bas() - FincY);
    else
        fin->SetHaut(DerniereLigne() - FincY);
    // The end leaving the last page empty takes that page away with it.
    auto* liste = dynamic_cast<TGPageListConception*>(FOwner);
    TPageAvecPbOMR* suivante = GetNextSibling();
    // Only an empty page at the very end of the list is deleted, so the index of no remaining page
    // changes.
    if (liste != nullptr && suivante != nullptr && suivante->EnfantCount() == 0 &&
        liste->IndexOf(suivante) == liste->Count() - 1)
        liste->DeletePage(liste->Count() - 1);
}

// The mirror of the first row: with the bottom limit at 28000, a converted row of 28300 and a
// FincY of 400, the answer is 27900.
qint32 TPageAvecPbOMR::DerniereLigne() const
{
    const qint32 limite = FTailleVerticalReel - FMargeBas;
    qint32 t = HautPDGToHautAUR(limite);
    while (FincY > 0 && t > limite)
        t -= FincY;
    return t;
}

// Reussi is cleared first, so every early return is a refusal that leaves the drawing's position
// and column untouched.
void TPageAvecPbOMR::SectionV3ImportDessinAtBottom(TCustomOMR* Dessin, bool& Reussi)
{
    Reussi = false;
    const TCustomOMR* section = Dessin != nullptr ? Dessin->Section() : nullptr;
    if (section == nullptr)
        return;
    bool present = false;
    for (const TCustomOMR* d : FEnfants)
        present = present || (d != section && d->Section() == section);
    // A page holding no member besides the start refuses the drawing, even when it has room.
    if (!present)
        return;
    const qint32 haut = SectionV3_Haut(section), bas = SectionV3_Bas(section);
    const qint32 col = section->NbCol();
    qint32 top = haut;
    if (const TCustomOMR* dernier = SectionV3_LePlusBasDeColonne(section, col); dernier != nullptr) {
        // An exact fit is accepted: 900 free takes a height of 900.
        if (bas - dernier->Bas() < Dessin->Height())
            return;
        top = dernier->Bas();
    } else if (bas - haut < Dessin->Height()) {
        return;
    }
    Dessin->SetHaut(top);
    Dessin->SetGauche(section->GetGaucheUneCol(col));
    Dessin->SetNumCol(col);
    Reussi = true;
}

// Nothing is moved here; the drawings are only appended to the caller's list, in order from the
// top.
void TPageAvecPbOMR::SectionV3ExportDessinsAtTop(TCustomOMR* Section, qint32 PlaceDispo,
                                                 QList<TCustomOMR*>& tlDessins)
{
    if (Section == nullptr)
        return;
    TCustomOMR* fin = Section->DessinFinSection();
    QList<TCustomOMR*> colonne;
    for (TCustomOMR* d : std::as_const(FEnfants))
        if (d != Section && d != fin && d->Section() == Section && d->NumCol() == 1)
            colonne.append(d);
    std::stable_sort(colonne.begin(), colonne.end(),
                     [](const TCustomOMR* a, const TCustomOMR* b) { return a->Haut() < b->Haut(); });
    qint32 somme = 0;
    // Heights alone are summed, since the drawings will be packed without gaps. With 1000 free and
    // heights of 400, 500 and 200, the first two go; the third would make 1100. A drawing that
    // does not fit also holds back the smaller ones below it.
    for (TCustomOMR* d : std::as_const(colonne)) {
        if (somme + d->Height() > PlaceDispo)
            break;
        somme += d->Height();
        tlDessins.append(d);
    }
    if (fin == nullptr || fin->Parent() != this)
        return;
    // The end counts itself among the drawings left, so a count of one means that it would stay
    // here alone. If the caller's list already held it, the one left would be a member, hence the
    // second test.
    qint32 restants = 0;
    for (const TCustomOMR* d : std::as_const(FEnfants))
        if (d != Section && d->Section() == Section && !tlDessins.contains(d))
            ++restants;
    if (restants == 1 && !tlDessins.contains(fin))
        tlDessins.append(fin);
}

// Earlier pages are not visited, so the call has to start on the first page whose members are to
// be released. This page is always handled, even when NumPageFin lies before it.
void TPageAvecPbOMR::SectionV3_RemoveLiensSection(TCustomOMR* Section, qint32 NumPageFin)
{
    for (TPageAvecPbOMR* page = this; page != nullptr;) {
        for (TCustomOMR* d : std::as_const(page->FEnfants))
            if (d->Section() == Section) {
                d->SetSection(nullptr);
                d->SetNumCol(-1);
            }
        page = page->FAbsoluteIndex < NumPageFin ? page->GetNextSibling() : nullptr;
    }
}

bool TPageAvecPbOMR::IsDessinTropGrd(const TCustomOMR* Dessin) const
{
    qint32 t = HautPDGToHautAUR(FMargeHaut);
    while (FincY > 0 && t < FMargeHaut)
        t += FincY;
    // A drawing exactly as tall as the usable height still fits: from a first row at 1300 to a
    // limit of 28000, a height of 26700 passes and 26701 does not.
    return FTailleVerticalReel - FMargeBas - t < Dessin->Height();
}

// Calls may nest. The outermost one raises FEnCoursDeDeplacement, and it alone lowers the flag and
// reports the end of the move, so one user step gives at most one OnFinDeplacement. A move refused
// by OnCanDeplace is not reported, whereas one that fails later is.
bool TPageAvecPbOMR::Deplacement2(TCustomOMR* Dessin, TDirection Direction, bool PrevenirInterface)
{
    if (Dessin == nullptr || (OnCanDeplace && !OnCanDeplace(Dessin)))
        return false;
    const bool proprietaire = !FEnCoursDeDeplacement;
    FEnCoursDeDeplacement = true;
    bool reussi = false;
    if (EstFlottant(Dessin)) {
        reussi = DeplaceFlottant(Dessin, Direction);
        CalculeSelRect();
    } else {
        // The rectangle is taken before the step, because the follow-up needs the old position and
        // the drawing no longer has it by then.
        const TRect avant{Dessin->Gauche(), Dessin->Haut(), Dessin->Droite(), Dessin->Bas()};
        try {
            reussi = DeplacementPas(Dessin, Direction);
        } catch (...) {
            // A section move that found the pages inconsistent must not
            // leave the page believing a move is still under way.
            if (proprietaire)
                FEnCoursDeDeplacement = false;
            EtatShift = {};
            throw;
        }
        if (reussi) {
            // The layout the owner redoes may rebuild the pages, this one
            // included: then nothing of it may be touched any more.
            const std::weak_ptr<const char> vie = Vie();
            ApresDeplaOuRedimClavier(EtatShift, avant, FAbsoluteIndex, Dessin);
            if (vie.expired())
                return reussi;
        }
        // The modifier state serves one step only and is cleared, so that the next move does not
        // inherit it.
        EtatShift = {};
    }
    if (proprietaire) {
        FEnCoursDeDeplacement = false;
        if (PrevenirInterface && !FEnTrainDeRedim && OnFinDeplacement)
            OnFinDeplacement(this, Dessin, Direction, reussi);
    }
    return reussi;
}

bool TPageAvecPbOMR::DeplacementPas(TCustomOMR* Dessin, TDirection Direction)
{
    if (Dessin->Section() != nullptr) {
        // The full section rules need a link to a genuine section start. With any other link, only
        // sideways steps use the section rules and vertical ones fall through to the page's own.
        if (EstDebutSection(Dessin->Section()))
            return SectionV3_Deplacement(Dessin, Direction);
        if (Direction == TDirection::dGauche)
            return SectionV3_DeplaceGauche(Dessin);
        if (Direction == TDirection::dDroite)
            return SectionV3_DeplaceDroite(Dessin);
    }
    switch (Direction) {
    case TDirection::dHaut:
        return MonteDUnPas(Dessin);
    case TDirection::dBas:
        return DescendDUnPas(Dessin);
    case TDirection::dGauche:
    case TDirection::dDroite: {
        const bool aDroite = Direction == TDirection::dDroite;
        const qint32 gauche = Dessin->Gauche();
        const bool reussi = aDroite ? DecaleADroite(Dessin) : DecaleAGauche(Dessin);
        auto* colonnes = dynamic_cast<ISuiviColonnes*>(Dessin->Pere);
        if (!reussi || colonnes == nullptr || Dessin->Bloque() || FBloquee)
            return reussi;
        // The header's column comes along; the group may refuse a step
        // right that would push a later header past the margin, and then
        // puts the header back.
        colonnes->FaireSuivreCol(Dessin, aDroite ? 4 : 3);
        // A step right may have been undone by the group, so success is read from the position and
        // not from the earlier result.
        return aDroite ? Dessin->Gauche() != gauche : reussi;
    }
    }
    return false;
}

qint32 TPageAvecPbOMR::PasFlottant() const
{
    // A step of 0 would leave the drawing where it is and -1 would reverse the direction, so both
    // are replaced.
    return FPasDeGrilleFlottant == -1 || FPasDeGrilleFlottant == 0 ? 10 : FPasDeGrilleFlottant;
}

bool TPageAvecPbOMR::MonteDUnPas(TCustomOMR* Dessin)
{
    if (FBloquee) {
        Dessin->SetHautWithSender(Dessin->Haut() - FincY, nullptr);
        return true;
    }
    if (Dessin->Pere != nullptr)
        return Dessin->Pere->DeplaceHaut(Dessin, nullptr);
    if (!Dessin->IsTypeDeBase())
        return true;
    // The previous drawing of the questionnaire, on this page and standing
    // in the way, stops the step.
    if (const TCustomOMR* prec = Dessin->DessinQuestSaisiePrevious()) {
        // Two spans overlap when the left edge of one lies within the other, edges included: 1000
        // to 3000 and 2500 to 4000 do, since 2500 falls in the first.
        const bool chevauche = (prec->Gauche() >= Dessin->Gauche() && prec->Gauche() <= Dessin->Droite()) ||
                               (Dessin->Gauche() >= prec->Gauche() && Dessin->Gauche() <= prec->Droite());
        if (prec->NumPage() == FAbsoluteIndex && prec->Bas() > Dessin->Haut() - FincY && chevauche)
            return false;
    }
    // With a top margin of 1000, a drawing at 1100 can still rise to 1000, while one at 1050 would
    // pass the margin and is offered to the previous page. The answer is then false, as no step
    // was made on this page.
    if (Dessin->Haut() - 100 < FMargeHaut) {
        if (OnMovePreviousPage)
            OnMovePreviousPage(this, Dessin);
        return false;
    }
    Dessin->SetHaut(Dessin->Haut() - 100);
    return true;
}

bool TPageAvecPbOMR::DescendDUnPas(TCustomOMR* Dessin)
{
    if (FBloquee) {
        Dessin->SetHautWithSender(Dessin->Haut() + 100, nullptr);
        return true;
    }
    // Inside a container the container decides, as for the step up: the
    // drawing that stays put must not report a move.
    if (Dessin->Pere != nullptr)
        return Dessin->Pere->DeplaceBas(Dessin, nullptr);
    Dessin->SetHaut(Dessin->Haut() + 100);
    return true;
}

bool TPageAvecPbOMR::DecaleADroite(TCustomOMR* Dessin)
{
    const qint32 pas = IncX();
    const qint32 limite = FTailleHorizontalReel - FMargeDroite;
    if (FBloquee) {
        Dessin->SetGaucheWithSender(Dessin->Gauche() + pas, nullptr);
        return true;
    }
    TCustomOMR* pere = Dessin->Pere;
    if (pere == nullptr) {
        if (Dessin->Droite() + pas > limite)
            return false;
        Dessin->SetGauche(Dessin->Gauche() + pas);
        return true;
    }
    // A locked drawing ignores its container's right edge and does not widen it; a free one only
    // takes this path while it stays inside.
    if (Dessin->Bloque() || Dessin->Droite() + pas <= pere->Droite()) {
        Dessin->SetGauche(Dessin->Gauche() + pas);
        return true;
    }
    // The containers the drawing would leave grow with it, none past the
    // right margin.
    const qint32 r = pere->Droite() + pas;
    QList<TCustomOMR*> aElargir;
    for (TCustomOMR* c = pere; c != nullptr; c = c->Pere) {
        if (c->Droite() >= r)
            continue;
        if (c->Droite() + pas > limite)
            return false;
        aElargir.append(c);
    }
    // Reached once every container has passed the margin test, so a refusal above changes neither
    // the drawing nor its containers.
    Dessin->SetGauche(Dessin->Gauche() + pas);
    for (TCustomOMR* c : std::as_const(aElargir))
        c->SetDroite(r);
    return true;
}

// Unlike a step right, a step left never widens a container: a free drawing stops at its
// container's left edge, and a locked one passes it.
bool TPageAvecPbOMR::DecaleAGauche(TCustomOMR* Dessin)
{
    const qint32 pas = IncX();
    if (FBloquee) {
        Dessin->SetGaucheWithSender(Dessin->Gauche() - pas, nullptr);
        return true;
    }
    TCustomOMR* pere = Dessin->Pere;
    if (pere == nullptr) {
        if (Dessin->Gauche() - pas < FMargeGauche)
            return false;
    } else if (!Dessin->Bloque() && Dessin->Gauche() - pas < pere->Gauche()) {
        return false;
    }
    Dessin->SetGauche(Dessin->Gauche() - pas);
    return true;
}
