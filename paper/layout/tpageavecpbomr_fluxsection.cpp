/*
 * Keeps the drawings of a section flowing through its columns and pages, one FincY row at a time.
 * SectionV3_Deplacement sends a step to the method for its direction; the upward step, import,
 * export and column spreading stand here and call back into DeplaceBasInSectionV3 and Deplacement2
 * for what they push. The methods share the page's child list and read a drawing's Parent, height
 * and column again after a step, because one step can set off others. Callbacks carry drawings to
 * a neighbouring page and pass on the closing up of the page.
 */
#include "paper/layout/tgpagelistconception.h"
#include "paper/layout/tpageavecpbomr.h"
#include "platform/tclassregistry.h"

#include <algorithm>

// The start and the end are left out, so null means that no member stands on this page. The upward
// step of the end measures itself against this drawing.
TCustomOMR* TPageAvecPbOMR::SectionV3LePlusBas(const TCustomOMR* Section) const
{
    if (Section == nullptr)
        return nullptr;
    const TCustomOMR* fin = Section->DessinFinSection();
    TCustomOMR* res = nullptr;
    for (TCustomOMR* d : FEnfants)
        if (d != Section && d != fin && d->Section() == Section && (res == nullptr || d->Bas() > res->Bas()))
            res = d;
    return res;
}

QList<TCustomOMR*> TPageAvecPbOMR::SectionV3_DessinsDeColonne(const TCustomOMR* Section, qint32 NumCol) const
{
    QList<TCustomOMR*> res;
    if (Section == nullptr)
        return res;
    const TCustomOMR* fin = Section->DessinFinSection();
    // The end is left out when it stands on this very page, wherever the start is. This matters on
    // a page that holds the tail of a section begun earlier.
    const bool finIci = fin != nullptr && fin->Parent() == this;
    for (TCustomOMR* d : FEnfants)
        if (d != Section && d->Section() == Section && d->NumCol() == NumCol && !(finIci && d == fin))
            res.append(d);
    std::stable_sort(res.begin(), res.end(),
                     [](const TCustomOMR* a, const TCustomOMR* b) { return a->Haut() < b->Haut(); });
    return res;
}

TCustomOMR* TPageAvecPbOMR::DessinSuivantEnDessous(const TCustomOMR* Dessin) const
{
    if (Dessin == nullptr)
        return nullptr;
    TCustomOMR* res = nullptr;
    for (TCustomOMR* d : FEnfants) {
        if (d == Dessin || EstFlottant(d) || d->Haut() < Dessin->Haut())
            continue;
        // Nearest top edge wins, and a section start is preferred at equal height so that a
        // following step moves its whole section.
        if (res == nullptr || d->Haut() < res->Haut() ||
            (d->Haut() == res->Haut() && EstDebutSection(d) && !EstDebutSection(res)))
            res = d;
    }
    return res;
}

// Makes room at the top of column 1 and sets Dessin there. If the section has no other member on
// this page, nothing is moved and Dessin keeps its position.
void TPageAvecPbOMR::SectionV3ImportDessinAtTop(TCustomOMR* Dessin)
{
    TCustomOMR* section = Dessin != nullptr ? Dessin->Section() : nullptr;
    if (section == nullptr)
        return;
    bool present = false;
    for (const TCustomOMR* d : std::as_const(FEnfants))
        present = present || (d != Dessin && d != section && d->Section() == section);
    if (!present)
        return;
    const qint32 haut = SectionV3_Haut(nullptr);
    if (const QList<TCustomOMR*> col1 = SectionV3_DessinsDeColonne(section, 1);
        !col1.isEmpty() && FincY > 0) {
        // For a drawing 45 high, a top of 100, a first member at 110 and rows of 10, 35 is missing
        // and the count is 4: the member ends at 150, clear of 145. The loop stops if the member
        // leaves column 1 or the page.
        TCustomOMR* premier = col1.first();
        // Whole rows, rounded up: a part row left would leave the member
        // under the arriving drawing.
        for (qint32 n = (Dessin->Height() + haut - premier->Haut() + FincY - 1) / FincY; n > 0; --n)
            if (!DeplaceBasInSectionV3(premier) || premier->Parent() != this || premier->NumCol() != 1)
                break;
    }
    TCustomOMR* fin = section->DessinFinSection();
    // Each step must move the end, or the room it asks for never comes.
    while (fin != nullptr && fin->Parent() == this && fin->Bas() - haut < Dessin->Height()) {
        const qint32 avant = fin->Haut();
        if (!Deplacement2(fin, TDirection::dBas, false) || fin->Parent() != this || fin->Haut() == avant)
            break;
    }
    Dessin->SetHaut(haut);
    Dessin->SetGauche(section->GetGaucheUneCol(1));
    Dessin->SetNumCol(1);
}

// Moves the section's end one row up. False means that the end is not here or that a member could
// not give way; the end has then kept its place, though members may already have moved up.
bool TPageAvecPbOMR::SectionV3_DeplaceHautFin(TCustomOMR* Section)
{
    TCustomOMR* fin = Section != nullptr ? Section->DessinFinSection() : nullptr;
    if (fin == nullptr || fin->Parent() != this)
        return false;
    // With the end's bottom at 400, rows of 10 and a member's bottom at 395, the new bottom of 390
    // would cut the member off, so it has to climb first. A locked section skips this and lets the
    // end pass.
    if (const TCustomOMR* bas = SectionV3LePlusBas(Section);
        bas != nullptr && bas->Bas() > fin->Bas() - FincY && !Section->Bloque()) {
        // Members standing in the row the end moves into step up first;
        // one that cannot, or that a step leaves in place, keeps the end.
        const TRect cible{fin->Gauche(), fin->Haut() - FincY, fin->Droite(), fin->Bas() - FincY};
        TCustomOMR* gene = const_cast<TCustomOMR*>(bas);
        // The lowest member goes first, then whatever EmplacementLibre still reports in the end's
        // target place. The loop ends when that place is free.
        while (gene != nullptr) {
            const qint32 avant = gene->Haut();
            if (!MonteDUnPas(gene) || gene->Haut() == avant)
                return false;
            gene = EmplacementLibre(cible, fin);
        }
        fin->SetHaut(fin->Haut() - FincY);
        return true;
    }
    fin->SetHaut(fin->Haut() - FincY);
    if (FBloquee)
        return true;
    // The row the end gave up is passed on: the drawing below follows, or the owner is told when
    // nothing stands below. A locked section start stays put.
    TCustomOMR* suivant = DessinSuivantEnDessous(fin);
    if (suivant != nullptr && EstDebutSection(suivant) && suivant->Bloque())
        return true;
    if (suivant != nullptr)
        Deplacement2(suivant, TDirection::dHaut, false);
    else if (OnOwnerMonteDessins)
        OnOwnerMonteDessins(this);
    return true;
}

void TPageAvecPbOMR::SectionV3_DecaleVersColonneSuivante(TCustomOMR* Section, qint32 FirstCol)
{
    if (Section == nullptr)
        return;
    const qint32 haut = SectionV3_Haut(Section), bas = SectionV3_Bas(Section);
    // Works from the last column back, so a drawing moves by one column at most in a call: what
    // arrives in column 3 came from column 2 before column 2 receives its own.
    for (qint32 c = Section->NbCol(); c > FirstCol; --c) {
        if (c == 1)
            continue;
        TCustomOMR* dernier = SectionV3_LePlusBasDeColonne(Section, c - 1);
        if (dernier == nullptr)
            continue;
        const QList<TCustomOMR*> ici = SectionV3_DessinsDeColonne(Section, c);
        const qint32 h = dernier->Height();
        // The column is shifted as a whole when its head leaves too little room. With a top of
        // 100, a head at 120, an arriving height of 50, a lowest bottom of 300 and a section
        // bottom of 400, 100 is free and the column drops by 50. If the shift would not fit, the
        // column is skipped.
        if (!ici.isEmpty() && ici.first()->Haut() - haut < h) {
            qint32 plusBas = ici.first()->Bas();
            for (const TCustomOMR* d : ici)
                plusBas = qMax(plusBas, d->Bas());
            if (bas - plusBas < h)
                continue;
            for (TCustomOMR* d : ici)
                d->SetHaut(d->Haut() + h);
        }
        dernier->SetHaut(haut);
        dernier->SetGauche(Section->GetGaucheUneCol(c));
        dernier->SetNumCol(c);
    }
    TCustomOMR* fin = Section->DessinFinSection();
    const TCustomOMR* plusBas = SectionV3LePlusBas(Section);
    if (fin == nullptr || fin->Parent() != this || plusBas == nullptr || FincY <= 0)
        return;
    // Closes the gap under the lowest member. From an end at 460 to a bottom at 400 with rows of
    // 20, at most 3 steps are made.
    for (qint32 n = (fin->Haut() - plusBas->Bas()) / FincY; n > 0; --n) {
        const qint32 avant = fin->Haut();
        if (!Deplacement2(fin, TDirection::dHaut, false) || fin->Haut() == avant)
            break;
    }
}

// Takes Dessin out of its column, to the next page or, with ToNextPage false, to the top of the
// next column. The columns to its right are pushed on first, because their drawings come later in
// the flow and would otherwise stay ahead of it.
void TPageAvecPbOMR::SectionV3_ExporteDessin(TCustomOMR* Dessin, bool ToNextPage)
{
    TCustomOMR* section = Dessin != nullptr ? Dessin->Section() : nullptr;
    if (section == nullptr)
        return;
    const qint32 col = Dessin->NumCol();
    for (qint32 c = col + 1; c <= section->NbCol(); ++c) {
        const QList<TCustomOMR*> colonne = SectionV3_DessinsDeColonne(section, c);
        if (colonne.isEmpty())
            continue;
        TCustomOMR* tete = colonne.first();
        // The head steps down, pushing what follows it, until it has left
        // this page; a step that changes nothing would be repeated for ever,
        // so the column then stays as it is.
        while (tete->Parent() == this) {
            const qint32 haut = tete->Haut(), numCol = tete->NumCol();
            if (!DeplaceBasInSectionV3(tete) ||
                (tete->Parent() == this && tete->Haut() == haut && tete->NumCol() == numCol))
                break;
        }
    }
    if (ToNextPage) {
        if (OnExportDessinInSectionToNextPage)
            OnExportDessinInSectionToNextPage(this, Dessin);
    } else {
        Dessin->SetHaut(SectionV3_Haut(section));
        Dessin->SetGauche(section->GetGaucheUneCol(col + 1));
        Dessin->SetNumCol(col + 1);
    }
    // The next page may now hold more in column 1, so its drawings are spread over the columns
    // there.
    if (TPageAvecPbOMR* suivante = GetNextSibling())
        suivante->SectionV3_DecaleVersColonneSuivante(section, 1);
    // A start left alone on its page opens the section on the next page.
    bool seul = section->Parent() == this;
    for (const TCustomOMR* d : std::as_const(FEnfants))
        seul = seul && (d == section || d->Section() != section);
    TPageAvecPbOMR* suivante = GetNextSibling();
    if (seul && suivante != nullptr) {
        DeleteCetEnfant(section);
        suivante->AjouteEnfant(section);
        section->SetHaut(suivante->SectionV3_Haut(nullptr));
        section->SetGauche(GauchePDGToGaucheAUR(FMargeGauche));
    }
}

// One row up for Dessin. At the top of its column it goes to the foot of the previous column, and
// from column 1 to the previous page. The start, the end and drawings held by a Pere have their
// own routines, so the code below deals with plain members.
bool TPageAvecPbOMR::SectionV3_DeplaceHaut(TCustomOMR* Dessin)
{
    TCustomOMR* section = Dessin != nullptr ? Dessin->Section() : nullptr;
    if (section == nullptr)
        return false;
    if (Dessin == section)
        return DeplaceHautInSectionV3_DebutSectionV2(section);
    if (Dessin == section->DessinFinSection())
        return SectionV3_DeplaceHautFin(section);
    if (FBloquee) {
        Dessin->SetHautWithSender(Dessin->Haut() - FincY, nullptr);
        return true;
    }
    if (Dessin->Pere != nullptr)
        return Dessin->Pere->DeplaceHaut(Dessin, nullptr);
    const qint32 col = Dessin->NumCol();
    const qint32 limite = SectionV3_Haut(section);
    if (Dessin->Haut() - FincY >= limite) {
        // The drawing above counts only if it reaches into the row to be entered: with Dessin at
        // 200 and rows of 10, a bottom at 195 is in the way and one at 190 is not. It steps up
        // first, and its refusal cancels the whole step.
        TCustomOMR* dessus = nullptr;
        if (!Dessin->Bloque() && !section->Bloque())
            if (TCustomOMR* prec = Dessin->DessinQuestSaisiePrevious();
                prec != nullptr && prec->Parent() == this && prec->Section() == section &&
                prec->NumCol() == col && prec->Bas() > Dessin->Haut() - FincY &&
                !(EstDebutSection(prec) && prec->Haut() == Dessin->Haut() - FincY))
                dessus = prec;
        if (dessus != nullptr && !dessus->Bloque() && !SectionV3_DeplaceHaut(dessus))
            return false;
        Dessin->SetHaut(Dessin->Haut() - FincY);
        if (!section->Bloque()) {
            // The column closes up behind it where the row above is free.
            for (TCustomOMR* d : SectionV3_DessinsDeColonne(section, col)) {
                // Members above Dessin are passed over. Those below follow from top to bottom, so
                // a row just vacated can be taken by the next one.
                if (d == Dessin || d->Haut() <= Dessin->Haut())
                    continue;
                const TRect plusHaut{d->Gauche(), d->Haut() - FincY, d->Droite(), d->Bas() - FincY};
                if (EmplacementLibre(plusHaut, d) == nullptr)
                    d->SetHaut(d->Haut() - FincY);
            }
            SectionV3_Tasse(section, false, col);
        }
        return true;
    }
    if (section->Bloque()) {
        Dessin->SetHaut(Dessin->Haut() - FincY);
        return true;
    }
    if (col <= 1) {
        // When the start is on this page there is nothing earlier in the section to go to.
        // Otherwise the callback has to move the drawing, and an unchanged Parent is read as a
        // refusal.
        if (section->Parent() == this || !OnExportDessinInSectionToPreviousPage)
            return false;
        OnExportDessinInSectionToPreviousPage(this, Dessin);
        if (Dessin->Parent() == this)
            return false;
        TCustomOMR* fin = section->DessinFinSection();
        // An end must not stay alone on a page its members have left. It joins the drawing just
        // moved, its top one row above the lowest bottom there.
        bool seuleLaFin = fin != nullptr && fin->Parent() == this;
        for (const TCustomOMR* d : std::as_const(FEnfants))
            seuleLaFin = seuleLaFin && (d == fin || d->Section() != section);
        auto* precedente = dynamic_cast<TPageAvecPbOMR*>(Dessin->Parent());
        if (seuleLaFin && precedente != nullptr) {
            const TCustomOMR* bas = precedente->SectionV3LePlusBas(section);
            DeleteCetEnfant(fin);
            precedente->AjouteEnfant(fin);
            fin->SetHaut((bas != nullptr ? bas->Bas() : Dessin->Bas()) - FincY);
        }
        return true;
    }
    const TCustomOMR* avant = SectionV3_LePlusBasDeColonne(section, col - 1);
    if (avant != nullptr) {
        // The drawing must fit whole under the previous column. With a section bottom of 400, a
        // lowest bottom of 350 and a height of 60, it is refused before anything has changed.
        if (SectionV3_Bas(section) - avant->Bas() < Dessin->Height())
            return false;
        Dessin->SetHaut(avant->Bas());
    } else {
        Dessin->SetHaut(limite);
    }
    Dessin->SetGauche(section->GetGaucheUneCol(col - 1));
    Dessin->SetNumCol(col - 1);
    SectionV3_Tasse(section, true, avant != nullptr ? col : col - 1);
    return true;
}

bool TPageAvecPbOMR::SectionV3_Deplacement(TCustomOMR* Dessin, TDirection Direction)
{
    switch (Direction) {
    case TDirection::dHaut:
        return SectionV3_DeplaceHaut(Dessin);
    case TDirection::dBas:
        return DeplaceBasInSectionV3(Dessin);
    case TDirection::dGauche:
        return SectionV3_DeplaceGauche(Dessin);
    case TDirection::dDroite:
        return SectionV3_DeplaceDroite(Dessin);
    }
    // Reached only for a value outside the four directions, which counts as a refused move.
    return false;
}
