/*
 * Shares a section's drawings out over its columns on one page. OptimiseSectionV3ApresGenDessin
 * gathers the drawings, derives a target column height from their total height and has
 * SectionV3_RepartitColonnes move them, in list order, from the section's top. The pass is
 * repeated until the drawings fit the columns or a pass moves nothing.
 */
#include "paper/drawings/sectioncolonnes.h"

#include "paper/drawings/pagedessin.h"
#include "paper/drawings/tomr_gsection2.h"
#include "paper/layout/tcustompage.h"
#include "paper/layout/tpageavecpb.h"

namespace {

bool EstMembre(const TCustomOMR* d, const TOMR_GSection2& Section)
{
    return d != &Section && d != Section.LaFinSection() && d->Section() == &Section;
}

qint32 BasDePageUtile(const TCustomPage& Page)
{
    return Page.TailleVerticalReel() - MargeBasPage(&Page);
}

qint32 HautSection(const TCustomPage& Page, const TOMR_GSection2& Section)
{
    // A section whose start is not on this page continues from the top margin here.
    return Page.IndexOf(&Section) >= 0 ? Section.Haut() : Page.MargeHaut();
}

qint32 HauteurUtilePage(const TCustomPage& Page)
{
    if (const auto* p = dynamic_cast<const TPageAvecPb*>(&Page))
        return p->HauteurUtile();
    return BasDePageUtile(Page) - Page.MargeHaut();
}

} // namespace

TCustomOMR* SectionV3LePlusBas(const TCustomPage& Page, const TOMR_GSection2& Section)
{
    TCustomOMR* res = nullptr;
    for (qint32 i = 0; i < Page.EnfantCount(); ++i) {
        TCustomOMR* d = Page.GetEnfant(i);
        // On equal bottoms the first drawing in page order is kept.
        if (EstMembre(d, Section) && (res == nullptr || d->Bas() > res->Bas()))
            res = d;
    }
    return res;
}

qint32 SectionV3_RepartitColonnes(TCustomPage& Page, TOMR_GSection2& Section,
                                  const QList<TCustomOMR*>& Dessins, qint32 Hauteur)
{
    const qint32 haut = HautSection(Page, Section);
    const TCustomOMR* fin = Section.LaFinSection();
    // The end marker limits the columns only when it stands on the same page as the start;
    // otherwise the usable bottom of the page does.
    const bool finSurLaPage = fin != nullptr && Section.Parent() != nullptr &&
                              fin->Parent() == Section.Parent() && Section.Parent()->IndexOf(fin) >= 0;
    const qint32 basLimite = finSurLaPage ? fin->Bas() : Page.HautPDGToHautAUR(BasDePageUtile(Page));
    const qint32 gauche = Page.GauchePDGToGaucheAUR(MargeGauchePage(&Page));
    const qint32 largeurCol = Section.GelLgUneCol();
    const qint32 nbCol = Section.NbCol();

    // With enough columns each drawing gets its own, whatever its height. An empty list also ends
    // here.
    if (nbCol >= Dessins.size()) {
        for (qsizetype k = 0; k < Dessins.size(); ++k) {
            TCustomOMR* d = Dessins.at(k);
            d->SetHaut(haut);
            d->SetGauche(gauche + qint32(k) * largeurCol);
            d->SetNumCol(qint32(k) + 1);
        }
        return nbCol;
    }
    qint32 col = 1;
    qint32 left = gauche;
    qint32 top = haut;
    qint32 utilise = 0;
    bool depasse = false;
    for (TCustomOMR* d : Dessins) {
        const qint32 h = d->Height();
        // With Hauteur 1000 and heights of 400, the third drawing reaches 1200. If it still ends
        // above a limit it stays in the column and sets depasse; the fourth then opens the next
        // column.
        if (utilise + h > Hauteur) {
            const bool tient = top + h <= basLimite || top + h <= BasDePageUtile(Page);
            if (depasse || !tient) {
                ++col;
                left += largeurCol;
                utilise = 0;
                top = haut;
                depasse = false;
            } else {
                depasse = true;
            }
        }
        // The drawings left over keep their old place, and the returned nbCol + 1 tells the caller
        // that they did not fit.
        if (col > nbCol)
            break;
        d->SetHaut(top);
        d->SetGauche(left);
        d->SetNumCol(col);
        // Read back from the drawing, so the next one starts where this one really ends.
        top = d->Bas();
        utilise += h;
    }
    return col;
}

qint32 OptimiseSectionV3ApresGenDessin(TCustomPage& Page, TCustomOMR* Section, bool RemiseEnFormeAutoSection)
{
    auto* section = dynamic_cast<TOMR_GSection2*>(Section);
    if (section == nullptr)
        return -1;
    if (section->NbCol() == 1) {
        const TCustomOMR* bas = SectionV3LePlusBas(Page, *section);
        return bas != nullptr ? bas->Bas() : Page.TailleVerticalReel();
    }
    const qint32 haut = HautSection(Page, *section);
    qint32 limite = BasDePageUtile(Page);
    // Without automatic reformatting the drawings are chosen by position, down to the top of the
    // nearest section that starts lower.
    if (!RemiseEnFormeAutoSection) {
        bool autre = false;
        for (qint32 i = 0; i < Page.EnfantCount(); ++i) {
            const auto* s = dynamic_cast<const TOMR_GSection2*>(Page.GetEnfant(i));
            if (s != nullptr && s != section && s->Haut() > haut) {
                limite = autre ? qMin(limite, s->Haut()) : s->Haut();
                autre = true;
            }
        }
        // With no section below, the limit moves far past the page, so drawings that overflow its
        // bottom are still taken.
        if (!autre)
            limite *= 100;
    }
    QList<TCustomOMR*> dessins;
    qint32 somme = 0;
    for (qint32 i = 0; i < Page.EnfantCount(); ++i) {
        TCustomOMR* d = Page.GetEnfant(i);
        if (d == section || d == section->LaFinSection())
            continue;
        const bool pris =
            RemiseEnFormeAutoSection ? EstMembre(d, *section) : d->Haut() >= haut && d->Bas() <= limite;
        if (pris) {
            dessins.append(d);
            somme += d->Height();
        }
    }
    // The average column height, capped by the page: a total of 3000 over 3 columns gives 1000.
    // NbCol must not be 0.
    const qint32 hauteur = qMin(somme / section->NbCol(), HauteurUtilePage(Page));
    // Another pass with the same inputs lays the drawings out the same way:
    // repeating it while drawings overflow the columns never ended.
    for (;;) {
        QList<TRect> avant;
        for (const TCustomOMR* d : std::as_const(dessins))
            avant.append(d->VraiPlace());
        if (SectionV3_RepartitColonnes(Page, *section, dessins, hauteur) <= section->NbCol())
            break;
        bool change = false;
        for (qsizetype i = 0; i < dessins.size() && !change; ++i)
            change = dessins.at(i)->VraiPlace() != avant.at(i);
        if (!change)
            break;
    }
    // Stays 0 when no drawing was taken.
    qint32 bas = 0;
    for (const TCustomOMR* d : std::as_const(dessins))
        bas = qMax(bas, d->Bas());
    return bas;
}
