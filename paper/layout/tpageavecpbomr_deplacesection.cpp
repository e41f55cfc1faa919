/*
 * Moves a section, made of a start drawing, its column members and possibly an end drawing, up or
 * down on a page and over to the neighbouring pages. Single steps are one FincY row high; the page
 * commands repeat them through Deplacement2 until the section has changed parent or has stopped
 * moving. A locked page (FBloquee) bypasses the column flow, and its drawings are shifted or
 * transferred as a block. A drawing changes page by DeleteCetEnfant followed by AjouteEnfant, so
 * its Parent tells the loops where it stands. Refusals come back as false, sometimes with a
 * message, while a drawing that its page does not hold raises an Exception.
 */
#include "paper/layout/tgpagelistconception.h"
#include "paper/layout/tomr_afils.h"
#include "paper/layout/tpageavecpbomr.h"
#include "platform/exception.h"
#include "platform/messagebox.h"
#include "platform/tclassregistry.h"

#include <algorithm>

namespace {

// Passed on by the step of a section start. It makes DeplaceBasInSectionV3 count one row less of
// column height, because the start itself comes down a row after its members.
const QString DebutSectionMarqueur = QStringLiteral("debut_section");

// A null Section has no end, so the answer is then false.
bool EstFin(const TCustomOMR* Section, const TCustomOMR* d)
{
    return Section != nullptr && d == Section->DessinFinSection();
}

// The members of a column on Page, topmost first; the end is left out when
// it stands on the start's page.
QList<TCustomOMR*> Colonne(const TCustomPage& Page, const TCustomOMR* Section, qint32 NumCol)
{
    // Section must not be null here. An end standing on a different page from the start is kept
    // like a member if its section and column match, whereas SectionV3_DessinsDeColonne tests the
    // end against the page being searched.
    const TCustomOMR* fin = Section->DessinFinSection();
    const bool finExclue = fin != nullptr && fin->Parent() == Section->Parent();
    QList<TCustomOMR*> res;
    for (qint32 i = 0; i < Page.EnfantCount(); ++i)
        if (TCustomOMR* d = Page.GetEnfant(i);
            d != Section && d->Section() == Section && d->NumCol() == NumCol && !(finExclue && d == fin))
            res.append(d);
    // Heights grow downwards, so ascending order puts the topmost first. The stable sort keeps
    // drawings of equal height in child order, which makes the choice of a column's head
    // repeatable.
    std::stable_sort(res.begin(), res.end(),
                     [](const TCustomOMR* a, const TCustomOMR* b) { return a->Haut() < b->Haut(); });
    return res;
}

// The members on Page, neither the start nor its end.
QList<TCustomOMR*> Membres(const TCustomPage& Page, const TCustomOMR* Section)
{
    // Unlike Colonne, this ignores the column and drops the end wherever the start stands. The
    // result is in child order, not sorted by height.
    QList<TCustomOMR*> res;
    for (qint32 i = 0; i < Page.EnfantCount(); ++i)
        if (TCustomOMR* d = Page.GetEnfant(i); d != Section && d->Section() == Section && !EstFin(Section, d))
            res.append(d);
    return res;
}

TCustomOMR* PlusBasDe(const QList<TCustomOMR*>& Dessins)
{
    // Null for an empty list. When two drawings share the lowest bottom edge, the first in the
    // list is kept.
    TCustomOMR* res = nullptr;
    for (TCustomOMR* d : Dessins)
        if (res == nullptr || d->Bas() > res->Bas())
            res = d;
    return res;
}

// A negative Dy raises the drawings. Neither margins nor neighbours are checked, so the decision
// that the block may move has to be made before the call.
void Decale(const QList<TCustomOMR*>& Dessins, qint32 Dy)
{
    for (TCustomOMR* d : Dessins)
        d->SetHautWithSender(d->Haut() + Dy, nullptr);
}

// The first drawing at or below Dessin's top, floating drawings left out;
// at equal tops a section start wins.
TCustomOMR* SuivantEnDessous(const TCustomPage& Page, const TCustomOMR* Dessin)
{
    TCustomOMR* res = nullptr;
    for (qint32 i = 0; i < Page.EnfantCount(); ++i) {
        TCustomOMR* d = Page.GetEnfant(i);
        if (d == Dessin || EstFlottant(d) || d->Haut() < Dessin->Haut())
            continue;
        // The start is preferred at equal height so that a push reaches the whole section and not
        // a lone member. With a member and a section start both at 120, the start is returned
        // whichever comes first among the children.
        if (res == nullptr || d->Haut() < res->Haut() ||
            (d->Haut() == res->Haut() && EstDebutSection(d) &&
             !EstDebutSection(res)))
            res = d;
    }
    return res;
}

// Null covers three cases alike: no drawing, a drawing without a parent, and a parent of another
// page type.
TPageAvecPbOMR* PageDe(const TCustomOMR* d)
{
    return d != nullptr ? dynamic_cast<TPageAvecPbOMR*>(d->Parent()) : nullptr;
}

} // namespace

// Returns a separate list, so callers can take drawings off the page while they walk through it.
// Section must not be null, otherwise drawings that belong to no section would match.
QList<TCustomOMR*> TPageAvecPbOMR::DessinsDeLaSectionIci(const TCustomOMR* Section) const
{
    QList<TCustomOMR*> res;
    for (TCustomOMR* d : FEnfants)
        if (d == Section || d->Section() == Section || EstFin(Section, d))
            res.append(d);
    return res;
}

qint32 TPageAvecPbOMR::PremiereLigne() const
{
    // The converted margin can fall above the real one, so rows are added until it no longer does.
    // With a margin of 50, rows of 12 and a converted value of 48, the result is 60. The test on
    // FincY keeps a zero row height from looping for ever.
    qint32 t = HautPDGToHautAUR(FMargeHaut);
    while (FincY > 0 && t < FMargeHaut)
        t += FincY;
    return t;
}

void TPageAvecPbOMR::TransfereDessins(const QList<TCustomOMR*>& Dessins, TPageAvecPbOMR* Page,
                                      const QString& Message)
{
    // The whole batch is checked first: a section split by a half-done move
    // is worse than a refused one.
    for (const TCustomOMR* d : Dessins)
        if (IndexOf(d) < 0)
            throw Exception(Message);
    // Positions are left as they were; a caller that needs another height on the new page sets it
    // afterwards. Page must not be null.
    for (TCustomOMR* d : Dessins) {
        DeleteCetEnfant(d);
        Page->AjouteEnfant(d);
    }
}

// Null when the section is null or has no member in that column here, which the upward move uses
// as its test for a free column.
TCustomOMR* TPageAvecPbOMR::DessinDeSectionLePlusHaut(const TCustomOMR* Section, qint32 NumCol) const
{
    if (Section == nullptr)
        return nullptr;
    const QList<TCustomOMR*> col = Colonne(*this, Section, NumCol);
    return col.isEmpty() ? nullptr : col.first();
}

TCustomOMR* TPageAvecPbOMR::PremierDessinDeSection(const TCustomOMR* Section) const
{
    if (Section == nullptr)
        return nullptr;
    // Goes by column first and height second: the top of column 1 comes before a higher drawing in
    // column 2. The loops that pull a section back to an earlier page take their next drawing from
    // here, so this order is the order of the flow.
    for (qint32 c = 1; c <= Section->NbCol(); ++c)
        if (TCustomOMR* d = DessinDeSectionLePlusHaut(Section, c))
            return d;
    return nullptr;
}

TCustomOMR* TPageAvecPbOMR::DernierDessinDeSection(const TCustomOMR* Section) const
{
    if (Section == nullptr)
        return nullptr;
    // Searches from the last column backwards and goes down to column 0, which
    // PremierDessinDeSection does not visit.
    for (qint32 c = Section->NbCol(); c >= 0; --c)
        if (TCustomOMR* d = SectionV3_LePlusBasDeColonne(Section, c))
            return d;
    return nullptr;
}

void TPageAvecPbOMR::BornesVerticalesSection(const TCustomOMR* Section, qint32& Haut, qint32& Bas) const
{
    Haut = SectionV3_Haut(Section);
    const TCustomOMR* fin = Section != nullptr ? Section->DessinFinSection() : nullptr;
    // Without its end on this page the section runs on to another one, so its lower bound here is
    // the last row of the page.
    Bas = fin != nullptr && fin->Parent() == this ? fin->Bas() : DerniereLigne();
}

// Moves Dessin one row down, or onwards in the flow when its column is full: to the next column,
// then to the next page. The cases are tested in order: section start, locked page, drawing held
// by a Pere, room left in the column, section end, and finally a full column. True means the step
// was dealt with, not that the height changed, so loops built on it also compare positions or
// count their steps.
bool TPageAvecPbOMR::DeplaceBasInSectionV3(TCustomOMR* Dessin, const QString& Marqueur)
{
    TCustomOMR* section = Dessin != nullptr ? Dessin->Section() : nullptr;
    if (section == nullptr)
        return false;
    if (Dessin == section) {
        DeplaceBasInSectionV3_DebutSectionV2(section);
        return true;
    }
    if (FBloquee) {
        Dessin->SetHautWithSender(Dessin->Haut() + FincY, nullptr);
        return true;
    }
    TCustomOMR* fin = section->DessinFinSection();
    const bool finIci = fin != nullptr && fin->Parent() == this;
    qint32 haut = 0, bas = 0;
    BornesVerticalesSection(section, haut, bas);
    const qint32 derniere = DerniereLigne();
    // The lowest edge a member may reach. With the end's bottom at 400 and the last row at 380,
    // the limit is 380; without an end here it is the last row.
    const qint32 limite = finIci ? qMin(fin->Bas(), derniere) : derniere;
    const qint32 col = Dessin->NumCol();

    // A drawing held by a Pere is moved by it, unless the drawing is locked and simply shifts. The
    // children may then reach below the section's limit, in which case the end is lowered until
    // its top is one row above the lowest child's bottom.
    if (TCustomOMR* pere = Dessin->Pere; pere != nullptr) {
        if (Dessin->Bloque()) {
            Dessin->SetHautWithSender(Dessin->Haut() + FincY, nullptr);
            return true;
        }
        const bool reussi = pere->DeplaceBas(Dessin, nullptr);
        if (const auto* conteneur = dynamic_cast<const TOMR_AFils*>(pere); conteneur != nullptr && finIci) {
            const TCustomOMR* plusBas = nullptr;
            for (qint32 i = 0; i < conteneur->FilsCount(); ++i)
                if (const TCustomOMR* f = conteneur->GetFils(i);
                    plusBas == nullptr || f->Bas() > plusBas->Bas())
                    plusBas = f;
            if (plusBas != nullptr && plusBas->Bas() > limite)
                fin->SetHaut(plusBas->Bas() - FincY);
        }
        return reussi;
    }

    // The next drawing in input order may stand in another column or on another page. It is pushed
    // ahead only when it shares this page, section and column.
    TCustomOMR* suivant = Dessin->DessinQuestSaisieNext();
    const bool suivantDansColonne = suivant != nullptr && suivant->Parent() == this &&
                                    suivant->Section() == section && suivant->NumCol() == col;
    // The follower steps first when the row is too tight. With Dessin's bottom at 100, rows of 10
    // and the follower at 105, 105 is less than 110, so the follower goes down before Dessin does.
    // The recursion carries the push down the column. NumCol is read again because these inner
    // steps can rearrange columns.
    if (Dessin->Bas() < limite) {
        bool reussi = true;
        if (!section->Bloque() && suivantDansColonne && suivant->Haut() < Dessin->Bas() + FincY &&
            !suivant->Bloque())
            reussi = DeplaceBasInSectionV3(suivant, Marqueur);
        if (reussi && Dessin->NumCol() == col)
            Dessin->SetHaut(Dessin->Haut() + FincY);
        return true;
    }

    // Before the end drops, the drawing below it is pushed down to open the row. A locked next
    // section is not pushed, and the end moves down regardless.
    if (Dessin == fin) {
        const TCustomOMR* sectionSuivante = section->SectionSuivante();
        if (!FBloquee && !(sectionSuivante != nullptr && sectionSuivante->Bloque()))
            if (TCustomOMR* dessous = SuivantEnDessous(*this, fin))
                Deplacement2(dessous, TDirection::dBas, false);
        fin->SetHaut(fin->Haut() + FincY);
        return true;
    }
    // From here on a member would have to change column or page, or make the section grow, and a
    // locked section allows none of these.
    if (section->Bloque())
        return false;
    if (suivant != nullptr && suivant->Section() == section && suivant->Bloque()) {
        Dessin->SetHaut(haut);
        return true;
    }
    const bool derniereColonne = col >= section->NbCol();
    if (finIci) {
        // The section can still grow while another row fits above the page's last row. With
        // Dessin's bottom at 395, rows of 10 and a last row at 400, 405 is too low, so the drawing
        // goes to the next column or, from the last column, is handed to the callback that creates
        // a section on the next page.
        if (derniere < Dessin->Bas() + FincY) {
            if (!derniereColonne)
                return DescendDessinDansColonneSuivante(Dessin);
            if (OnMustCreerNewSectionOnPageNext)
                OnMustCreerNewSectionOnPageNext(this, QList<TCustomOMR*>{Dessin});
            return true;
        }
        // The section grows: the end is first dropped well clear of the member, then
        // SectionV3_DecaleVersColonneSuivante spreads drawings to the right and steps the end back
        // up towards the lowest member.
        Dessin->SetHaut(Dessin->Haut() + FincY);
        fin->SetHaut(fin->Haut() + 100);
        if (!section->Bloque())
            SectionV3_DecaleVersColonneSuivante(section, col);
        return true;
    }
    // The end is not on this page, so the section continues on the next one and a drawing leaving
    // the last column goes there through the callback.
    if (derniereColonne) {
        if (OnExportDessinInSectionToNextPage)
            OnExportDessinInSectionToNextPage(this, Dessin);
        return true;
    }
    // Height of a whole column. With a limit of 400, a top of 100 and rows of 10 it is 300, or 290
    // during a step of the section start; a drawing 295 high then fits in the first case and is
    // exported in the second.
    qint32 place = limite - haut;
    if (Marqueur == DebutSectionMarqueur)
        place -= FincY;
    // Too tall for any column here: it goes on to the next page.
    if (Dessin->Height() > place) {
        SectionV3_ExporteDessin(Dessin, true);
        return true;
    }
    return DescendDessinDansColonneSuivante(Dessin);
}

// Puts Dessin at the top of the next column after pushing that column's head down to make room. It
// does not test that column col + 1 exists: DeplaceBasInSectionV3 calls it only from a column
// before the last.
bool TPageAvecPbOMR::DescendDessinDansColonneSuivante(TCustomOMR* Dessin)
{
    TCustomOMR* section = Dessin != nullptr ? Dessin->Section() : nullptr;
    if (section == nullptr)
        return false;
    const TCustomOMR* fin = section->DessinFinSection();
    const qint32 haut = SectionV3_Haut(section);
    // Lower bound of the columns: the page height less the bottom margin, or the end's bottom if
    // that is higher up.
    qint32 limite = Dessin->HautPDGToHautAUR(FTailleVerticalReel - FMargeBas);
    if (fin != nullptr && fin->Parent() == this && fin->Bas() < limite)
        limite = fin->Bas();
    const qint32 col = Dessin->NumCol();
    const qint32 h = Dessin->Height();
    TCustomOMR* tete = DessinDeSectionLePlusHaut(section, col + 1);
    if (tete == nullptr) {
        // No column here holds it: it goes on to the next page.
        if (limite - haut < h) {
            SectionV3_ExporteDessin(Dessin, true);
            return true;
        }
    } else if (tete->Haut() - haut < h && FincY > 0) {
        // Rows the head has to give way. For a drawing 60 high, a column top of 100, a head at 120
        // and rows of 10, that is 4 steps, which bring the head to 160. Each step pushes the
        // followers too. The loop stops early when a step is refused or the head has left the
        // page.
        for (qint32 n = (h + haut - tete->Haut()) / FincY; n > 0; --n)
            if (!DeplaceBasInSectionV3(tete) || tete->Parent() != this)
                break;
    }
    Dessin->SetNumCol(col + 1);
    Dessin->SetHaut(haut);
    Dessin->SetGauche(section->GetGaucheUneCol(col + 1));
    return true;
}

// One row down for the whole section. When the page is locked, the next section is locked, or the
// end has room below it, the block shifts in one piece. Otherwise the members step column by
// column, the lowest ones spill over, and the start follows to the next page once it stands alone.
void TPageAvecPbOMR::DeplaceBasInSectionV3_DebutSectionV2(TCustomOMR* Section)
{
    if (Section == nullptr)
        return;
    TCustomOMR* fin = Section->DessinFinSection();
    const bool finIci = fin != nullptr && fin->Parent() == this;
    TCustomOMR* sectionSuivante = Section->SectionSuivante();
    if (FBloquee || (sectionSuivante != nullptr && sectionSuivante->Bloque())) {
        Decale(DessinsDeLaSectionIci(Section), FincY);
        return;
    }
    const qint32 derniere = DerniereLigne();
    // The next section steps down before the block does, so that the row below the end is free
    // when the end enters it.
    if (finIci && fin->Bas() + FincY < derniere) {
        if (sectionSuivante != nullptr && sectionSuivante->Parent() == this)
            Deplacement2(sectionSuivante, TDirection::dBas, false);
        Decale(DessinsDeLaSectionIci(Section), FincY);
        return;
    }

    const QString startPerdu = QStringLiteral("Impossible de retrouver le dessin sur la page.\r\nProcédure "
                                              "DeplaceBasInSectionV3_DebutSectionV2");
    // The start may have to follow its drawings onto the next page: a start
    // this page does not hold is refused before any of them moves.
    if (IndexOf(Section) < 0)
        throw Exception(startPerdu);
    const qint32 borne = finIci ? fin->Bas() : derniere;
    // Marks the page as being in the middle of this move. The flag is lowered on the normal path
    // and before the rethrow, so a failing step cannot leave it raised.
    FEnDeplacementBasDebSection = true;
    try {
        for (qint32 c = 1; c <= Section->NbCol(); ++c) {
            // The list is taken when the column's turn comes, so a drawing that has just spilled
            // over from the column to the left is in it and moves down with its new column. This
            // is the row the debut_section marker sets aside.
            const QList<TCustomOMR*> colonne = Colonne(*this, Section, c);
            TCustomOMR* plusBas = PlusBasDe(colonne);
            for (TCustomOMR* d : colonne) {
                // Only the lowest member can cross the bound, so it alone goes through the flow;
                // those above it just shift. A member that an earlier step has sent to another
                // page is left alone.
                if (d == plusBas && d->Bas() + FincY > borne)
                    DeplaceBasInSectionV3(d, DebutSectionMarqueur);
                else if (d->Parent() == this)
                    d->SetHautWithSender(d->Haut() + FincY, nullptr);
            }
        }
    } catch (...) {
        FEnDeplacementBasDebSection = false;
        throw;
    }
    FEnDeplacementBasDebSection = false;

    // The end counts as something left behind, so the start changes page only when neither a
    // member nor the end remains here.
    bool resteIci = false;
    for (const TCustomOMR* d : DessinsDeLaSectionIci(Section))
        resteIci = resteIci || d != Section;
    if (resteIci) {
        Section->SetHaut(Section->Haut() + FincY);
        return;
    }
    TPageAvecPbOMR* suivante = GetNextSibling();
    if (suivante == nullptr)
        throw Exception(
            QStringLiteral("Impossible de passer le début de section à la page suivante car il n'y a "
                           "pas de page suivante.\r\n(procédure DeplaceBasInSectionV3_DebutSectionV2)"));
    TransfereDessins({Section}, suivante, startPerdu);
    Section->SetHaut(suivante->PremiereLigne());
}

// One row up for the section, or over to the previous page when the start would pass the top
// margin. False means refused. After the step the room gained is filled: by the following section
// if this one ends here, otherwise by this section's own drawings from the next page.
bool TPageAvecPbOMR::DeplaceHautInSectionV3_DebutSectionV2(TCustomOMR* Section)
{
    if (Section == nullptr)
        return false;
    if (FBloquee) {
        Decale(DessinsDeLaSectionIci(Section), -FincY);
        return true;
    }
    TCustomOMR* fin = Section->DessinFinSection();
    const bool finIci = fin != nullptr && fin->Parent() == this;
    const TCustomOMR* precedente = Section->SectionPrecedente();
    const TCustomOMR* finPrecedente = precedente != nullptr ? precedente->DessinFinSection() : nullptr;
    // The start may touch the previous section's end but not overlap it. With the start at 200,
    // rows of 10 and that end's bottom at 195, 190 is too high and the step is refused. A locked
    // previous section does not hold it back.
    if (finPrecedente != nullptr && finPrecedente->Parent() == this && !precedente->Bloque() &&
        Section->Haut() - FincY < finPrecedente->Bas())
        return false;
    TCustomOMR* sectionSuivante = Section->SectionSuivante();
    // The next section closes up behind this one, step by step, until it
    // reaches the first row of its page or a step fails.
    const auto remonteSuivante = [&]() {
        TPageAvecPbOMR* page = PageDe(sectionSuivante);
        if (page == nullptr || FincY <= 0)
            return;
        // The count is fixed beforehand, which bounds the loop: from 160 to a first row at 100
        // with rows of 20, at most 3 steps are tried. The page is compared again each time because
        // a step can take the section to another page.
        for (qint32 n = (sectionSuivante->Haut() - page->PremiereLigne()) / FincY; n > 0; --n)
            if (PageDe(sectionSuivante) != page ||
                !page->Deplacement2(sectionSuivante, TDirection::dHaut, false))
                break;
    };

    if (Section->Haut() - FincY < FMargeHaut) {
        TPageAvecPbOMR* precPage = GetPreviousSibling();
        if (precPage == nullptr)
            return false;
        const QString procedure = QStringLiteral("\r\n(procédure DeplaceHautInSectionV3_DebutSectionV2)");
        TCustomOMR* premier = PremierDessinDeSection(Section);
        const qint32 hauteur = premier != nullptr ? premier->Height() : 0;
        // The start and its first drawing are set at the same height so that the drawing's bottom
        // lands on the last row: 800 less a height of 60 gives 740. An overlap with the previous
        // section's end is refused here, before anything has been carried.
        const qint32 cible = precPage->DerniereLigne() - hauteur;
        if (finPrecedente != nullptr && finPrecedente->Parent() == precPage && !finPrecedente->Bloque() &&
            cible < finPrecedente->Bas())
            return false;
        const QString messageDessin =
            QStringLiteral(
                "Impossible de remonter le dessin à la page précédente car la page n'a pas reconnue le "
                "dessin") +
            procedure;
        // Every drawing carried is noted, so that a drawing found missing on
        // the way puts the section back as it was instead of splitting it.
        struct Transfert
        {
            TCustomOMR* dessin;
            qint32 haut, gauche, col;
        };
        QList<Transfert> faits;
        const auto transfere = [&](TCustomOMR* d, qint32 Haut, const QString& Message) {
            if (IndexOf(d) < 0)
                throw Exception(Message);
            // The old position and column have to be noted before SetHaut and the later column
            // change overwrite them, since the rollback restores them from this entry.
            faits.append({d, d->Haut(), d->Gauche(), d->NumCol()});
            DeleteCetEnfant(d);
            precPage->AjouteEnfant(d);
            d->SetHaut(Haut);
        };
        try {
            transfere(
                Section, cible,
                QStringLiteral("Impossible de remonter le début de section à la page précédente car la page "
                               "n'a pas reconnue le dessin") +
                    procedure);
            if (premier != nullptr)
                transfere(premier, cible, messageDessin);
            // The rows the first drawing opened take the next drawings, one
            // per free column.
            while (TCustomOMR* d = PremierDessinDeSection(Section)) {
                // The first drawing sets the height on offer. With the start at 740 and the lowest
                // bottom at 800, a drawing 45 high is taken along, while one 70 high ends the
                // loop.
                const TCustomOMR* plusBas = PlusBasDe(Membres(*precPage, Section));
                if (plusBas == nullptr || plusBas->Bas() - Section->Haut() < d->Height())
                    break;
                // Columns count from 1, so 0 stands for no free column.
                qint32 libre = 0;
                for (qint32 c = 1; c <= Section->NbCol() && libre == 0; ++c)
                    if (precPage->DessinDeSectionLePlusHaut(Section, c) == nullptr)
                        libre = c;
                if (libre == 0)
                    break;
                transfere(d, Section->Haut(), messageDessin);
                d->SetNumCol(libre);
                d->SetGauche(Section->GetGaucheUneCol(libre));
            }
            // Members left here mean the section now spans both pages. Its end and the following
            // section then stay where they are.
            if (!Membres(*this, Section).isEmpty()) {
                if (!Section->Bloque())
                    SectionV3_Tasse(Section, true, 1);
                return true;
            }
            // With the last member gone the end follows, its top one row above the lowest bottom
            // on the previous page. It goes through transfere too, so a failure here also brings
            // back what was carried before.
            if (fin != nullptr && fin->Parent() != precPage) {
                const TCustomOMR* plusBas = PlusBasDe(Membres(*precPage, Section));
                transfere(
                    fin, plusBas != nullptr ? plusBas->Bas() - FincY : precPage->PremiereLigne(),
                    QStringLiteral("Impossible de remonter la fin de section à la page précédente car la "
                                   "page n'a pas reconnue le dessin") +
                        procedure);
            }
        } catch (const Exception&) {
            // Undone from the last transfer to the first, and the exception is then passed on so
            // that the caller still learns of the failure.
            for (qsizetype i = faits.size() - 1; i >= 0; --i) {
                const Transfert& t = faits.at(i);
                precPage->DeleteCetEnfant(t.dessin);
                AjouteEnfant(t.dessin);
                t.dessin->SetHaut(t.haut);
                t.dessin->SetGauche(t.gauche);
                t.dessin->SetNumCol(t.col);
            }
            throw;
        }
        remonteSuivante();
        return true;
    }

    Decale(DessinsDeLaSectionIci(Section), -FincY);
    // The following section is moved through its own page, which need not be this one.
    if (finIci) {
        if (TPageAvecPbOMR* page = PageDe(sectionSuivante))
            page->Deplacement2(sectionSuivante, TDirection::dHaut, false);
        return true;
    }
    if (Section->Bloque())
        return true;
    SectionV3_Tasse(Section, true, 1);
    // The section goes on to the next page: the room the step opened here is
    // filled from there, one drawing at a time, each entering by the last
    // column and then climbing as far as the section flow lets it.
    TPageAvecPbOMR* suivante = GetNextSibling();
    if (suivante == nullptr)
        return true;
    const qint32 nbCol = qMax(1, Section->NbCol());
    const qint32 derniere = DerniereLigne();
    while (TCustomOMR* d = suivante->PremierDessinDeSection(Section)) {
        // Two tests of room: the drawing must fit in the full height of a column, then below what
        // the last column already holds. With the last row at 800 and a lowest bottom at 750, a
        // drawing 60 high stays on the next page and ends the filling.
        if (derniere - SectionV3_Haut(Section) < d->Height())
            break;
        qint32 haut = SectionV3_Haut(Section);
        if (const TCustomOMR* plusBas = SectionV3_LePlusBasDeColonne(Section, nbCol)) {
            if (derniere - plusBas->Bas() < d->Height())
                break;
            haut = plusBas->Bas();
        }
        suivante->DeleteCetEnfant(d);
        AjouteEnfant(d);
        d->SetHaut(haut);
        d->SetGauche(Section->GetGaucheUneCol(nbCol));
        d->SetNumCol(nbCol);
        // Climbs until a step is refused, takes the drawing off this page, or changes neither its
        // height nor its column. The last test is what ends the loop when a step succeeds without
        // effect.
        for (;;) {
            const qint32 avantHaut = d->Haut(), avantCol = d->NumCol();
            if (!SectionV3_DeplaceHaut(d) || d->Parent() != this ||
                (d->Haut() == avantHaut && d->NumCol() == avantCol))
                break;
        }
    }
    // Nothing but possibly the end remains on the next page. The end is brought back under the
    // lowest member, then the following section closes up. With no following section, the next
    // page is deleted if it is empty and last in the list.
    if (suivante->PremierDessinDeSection(Section) == nullptr) {
        if (fin != nullptr && fin->Parent() == suivante) {
            const TCustomOMR* plusBas = SectionV3LePlusBas(Section);
            suivante->DeleteCetEnfant(fin);
            AjouteEnfant(fin);
            fin->SetHaut(plusBas != nullptr ? plusBas->Bas() - FincY : PremiereLigne());
        }
        if (sectionSuivante != nullptr) {
            remonteSuivante();
        } else if (auto* liste = dynamic_cast<TGPageListConception*>(FOwner);
                   liste != nullptr && suivante->EnfantCount() == 0 &&
                   liste->IndexOf(suivante) == liste->Count() - 1) {
            liste->DeletePage(liste->Count() - 1);
            // Cleared because the page has been deleted and the pointer is tested again below.
            suivante = nullptr;
        }
    }
    SectionV3_Tasse(Section, true, 1);
    if (suivante != nullptr)
        suivante->SectionV3_Tasse(Section, true, 1);
    return true;
}

// Sends the section to the next page, provided that no other section follows it on this one.
// ErrMess is filled for that refusal alone; a null section or a missing next page gives false with
// an empty message.
bool TPageAvecPbOMR::Section_PasserALaPageSuivante(TCustomOMR* Section, QString& ErrMess)
{
    ErrMess.clear();
    if (Section == nullptr)
        return false;
    if (const TCustomOMR* suivante = Section->SectionSuivante();
        suivante != nullptr && suivante->Parent() == this) {
        ErrMess =
            QStringLiteral("Impossible de passer la section à la page suivante, en effet cette section n'est "
                           "pas la dernière de la page.");
        return false;
    }
    if (FBloquee) {
        TPageAvecPbOMR* page = GetNextSibling();
        // A locked page does not flow, so the next page must exist before the transfer. The owner
        // list is asked to add one, and the sibling is then looked up again.
        if (page == nullptr) {
            if (auto* liste = dynamic_cast<TGPageListConception*>(FOwner))
                liste->AjouterPageDemandeParPage();
            page = GetNextSibling();
        }
        if (page == nullptr)
            return false;
        QList<TCustomOMR*> dessins = DessinsDeLaSectionIci(Section);
        std::reverse(dessins.begin(), dessins.end());
        TransfereDessins(dessins, page,
                         QStringLiteral("Impossible de retrouver le dessin sur la page.\r\nProcédure "
                                        "Section_PasserALaPageSuivante"));
    } else {
        const qint32 hautAvant = Section->Haut();
        for (;;) {
            const qint32 avant = Section->Haut();
            if (!Deplacement2(Section, TDirection::dBas, false) || Section->Parent() != this)
                break;
            // A step that changes nothing would be repeated for ever.
            if (Section->Haut() == hautAvant || Section->Haut() == avant)
                break;
        }
    }
    if (OnFinDeplacement)
        OnFinDeplacement(this, Section, TDirection::dBas, true);
    return true;
}

// Counterpart of Section_PasserALaPageSuivante: the section must be the first on its page, and an
// unlocked page also needs enough room on the previous one. The room is measured before the first
// step, so a refusal moves nothing.
bool TPageAvecPbOMR::Section_PasserALaPagePrecedente(TCustomOMR* Section, QString& ErrMess)
{
    ErrMess.clear();
    if (Section == nullptr)
        return false;
    TPageAvecPbOMR* precPage = GetPreviousSibling();
    if (precPage == nullptr) {
        ErrMess = QStringLiteral(
            "Impossible de passer la section à la page précedente, en effet vous êtes déjà sur "
            "la première page.");
        return false;
    }
    if (const TCustomOMR* prec = Section->SectionPrecedente(); prec != nullptr) {
        if (const TCustomOMR* finPrec = prec->DessinFinSection();
            finPrec != nullptr && finPrec->Parent() == this) {
            ErrMess =
                QStringLiteral("Impossible de passer la section à la page précedente, en effet cette section "
                               "n'est pas la première section de la page.");
            return false;
        }
    }
    if (FBloquee) {
        QList<TCustomOMR*> dessins = DessinsDeLaSectionIci(Section);
        std::reverse(dessins.begin(), dessins.end());
        TransfereDessins(dessins, precPage,
                         QStringLiteral("Impossible de retrouver le dessin sur la page.\r\nProcédure "
                                        "Section_PasserALaPagePrecedente"));
    } else {
        qint32 haut = 0, bas = 0;
        BornesVerticalesSection(Section, haut, bas);
        const qint32 h = bas - haut;
        const TCustomOMR* plusBas = precPage->DessinLePlusBas();
        qint32 cible = 0;
        if (plusBas != nullptr) {
            const qint32 r = DerniereLigne();
            // With a last row at 800 and the lowest bottom on the previous page at 700, 100 is
            // left, so a section 120 high is refused. If it fits, that lowest bottom becomes the
            // height to climb to.
            if (r < plusBas->Bas() || r - plusBas->Bas() < h) {
                ErrMess =
                    QStringLiteral("Impossible de passer la section à la page précedente, il n'y a pas assez "
                                   "de place (bloquez les pages si vous voulez forcer le déplacement)");
                return false;
            }
            cible = plusBas->Bas();
        } else {
            // On an empty previous page the section aims for the foot of the page. The converted
            // margin is lowered by whole rows until it no longer exceeds the real one; a page 1000
            // high, a section of 200 and a margin of 40 give a target of 760.
            qint32 margeBas = HautPDGToHautAUR(FMargeBas);
            while (FincY > 0 && margeBas > FMargeBas)
                margeBas -= FincY;
            cible = FTailleVerticalReel - h - margeBas;
        }
        // First the start climbs until it crosses to the previous page, then it goes on there up
        // to the target. Both loops stop on a step that leaves the height unchanged.
        while (Section->Parent() == this) {
            const qint32 avant = Section->Haut();
            if (!Deplacement2(Section, TDirection::dHaut, false) ||
                (Section->Parent() == this && Section->Haut() == avant))
                break;
        }
        if (Section->Parent() == precPage)
            while (Section->Haut() > cible) {
                const qint32 avant = Section->Haut();
                if (!precPage->Deplacement2(Section, TDirection::dHaut, false) ||
                    Section->Parent() != precPage || Section->Haut() == avant)
                    break;
            }
    }
    if (OnFinDeplacement)
        OnFinDeplacement(this, Section, TDirection::dHaut, true);
    return true;
}

// Turns both kinds of failure, a filled message and a thrown Exception, into one message box, so
// an Exception does not get past this call. A refusal without a message stays silent and shows
// only in the result.
bool TPageAvecPbOMR::PasserSectionALaPageSuivante(TCustomOMR* Section)
{
    QString erreur;
    bool reussi = false;
    try {
        reussi = Section_PasserALaPageSuivante(Section, erreur);
    } catch (const Exception& e) {
        erreur = e.Message();
    }
    if (!reussi && !erreur.isEmpty())
        ShowMessageBox(erreur, MB_OK | MB_ICONWARNING);
    return reussi;
}

// Same handling as PasserSectionALaPageSuivante, for the move to the previous page.
bool TPageAvecPbOMR::PasserSectionALaPagePrecedente(TCustomOMR* Section)
{
    QString erreur;
    bool reussi = false;
    try {
        reussi = Section_PasserALaPagePrecedente(Section, erreur);
    } catch (const Exception& e) {
        erreur = e.Message();
    }
    if (!reussi && !erreur.isEmpty())
        ShowMessageBox(erreur, MB_OK | MB_ICONWARNING);
    return reussi;
}
