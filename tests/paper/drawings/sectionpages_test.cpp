// Sections running over the pages of a page list.
#include "dessinsessai.h"
#include "paper/drawings/tomr_grectangle.h"
#include "paper/drawings/tomr_gsection2.h"
#include "paper/layout/tgpagelistconception.h"
#include "paper/layout/tpanelptbx.h"

#include <gtest/gtest.h>

namespace {

// A base-type drawing narrower than a column.
class TEtroitEssai : public TOMR_GCustom
{
public:
    bool IsTypeDeBase() const override { return true; }
    void Init(TCustomPage* Page, const QStringList& Chaines) override
    {
        TOMR_GCustom::Init(Page, Chaines);
        SetWidth(4000);
        SetHeight(1000);
    }
};

class SectionPages : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnregistreDessins();
        // The list makes design pages only for a panel.
        liste.SetWhereToDraw(&panneau);
        for (qint32 i = 0; i < 4; ++i)
            liste.AddPage(false, false, false);
    }
    TPageAvecPbOMR* Page(qint32 i) { return dynamic_cast<TPageAvecPbOMR*>(liste.DonnePageIdx(i)); }
    template <class T> T* Pose(qint32 NoPage, qint32 Haut, const QStringList& Chaines = {})
    {
        auto d = CreeOMR<T>(Page(NoPage), Chaines);
        d->SetHaut(Haut);
        d->SetNumPage(NoPage);
        T* brut = d.get();
        Page(NoPage)->AjouteEnfant(d.release());
        return brut;
    }
    TPanelPtbx panneau;
    TGPageListConception liste{QDir::tempPath()};
};

} // namespace

TEST_F(SectionPages, BloquerRemonteJusquALaPremierePage)
{
    auto* section = Pose<TOMR_GSection2>(0, 3000, {QStringLiteral("2")});
    auto* autre = Pose<TOMR_GSection2>(0, 20000);
    QList<TCustomOMR*> membres;
    for (qint32 p = 0; p < 4; ++p) {
        auto* m = Pose<TOMR_GRectangle>(p, 5000);
        m->SetSection(section);
        membres << m;
    }
    auto* etranger = Pose<TOMR_GRectangle>(1, 15000);
    etranger->SetSection(autre);

    Page(2)->BloquerTousLesDessinsDansSection(section, true);
    EXPECT_TRUE(membres[0]->Bloque());
    EXPECT_TRUE(membres[1]->Bloque());
    EXPECT_TRUE(membres[2]->Bloque());
    EXPECT_FALSE(membres[3]->Bloque());
    // Neither the start nor another section's drawing is touched.
    EXPECT_FALSE(section->Bloque());
    EXPECT_FALSE(etranger->Bloque());

    Page(1)->BloquerTousLesDessinsDansSection(section, false);
    EXPECT_FALSE(membres[0]->Bloque());
    EXPECT_FALSE(membres[1]->Bloque());
    EXPECT_TRUE(membres[2]->Bloque());
}

TEST_F(SectionPages, PasLateralResteDansLaColonne)
{
    TPageAvecPbOMR* page = Page(0);
    const qint32 pas = page->IncX();
    auto* section = Pose<TOMR_GSection2>(0, 3000, {QStringLiteral("2")});
    auto* fin = Pose<TOMR_GFinSection2>(0, 12000);
    section->AjouteFin(fin);
    const auto membre = [&](qint32 Col, qint32 Gauche) {
        auto* d = Pose<TEtroitEssai>(0, 5000);
        d->SetSection(section);
        d->SetNumCol(Col);
        d->SetGauche(Gauche);
        return d;
    };
    const qint32 droite1 = section->GetDroiteUneCol(1);
    const qint32 limite = page->GauchePDGToGaucheAUR(page->TailleHorizontalReel() - page->MargeDroite());

    // Right against its column's edge a member goes no further, through the
    // keyboard step too.
    auto* a = membre(1, droite1 - 4000 - pas);
    EXPECT_TRUE(page->Deplacement2(a, TDirection::dDroite));
    EXPECT_EQ(a->Droite(), droite1);
    EXPECT_FALSE(page->Deplacement2(a, TDirection::dDroite));
    EXPECT_EQ(a->Droite(), droite1);
    EXPECT_EQ(a->NumCol(), 1);
    // Nor past its column's left edge.
    auto* b = membre(2, section->GetGaucheUneCol(2));
    EXPECT_FALSE(page->SectionV3_DeplaceGauche(b));
    EXPECT_EQ(b->Gauche(), section->GetGaucheUneCol(2));
    // The last column reaches one pitch past the page's limit.
    auto* c = membre(2, limite - 4000);
    EXPECT_TRUE(page->SectionV3_DeplaceDroite(c));
    EXPECT_FALSE(page->SectionV3_DeplaceDroite(c));
    EXPECT_EQ(c->Droite(), limite + pas);
    // The end never steps sideways.
    const qint32 gaucheFin = fin->Gauche();
    EXPECT_FALSE(page->SectionV3_DeplaceGauche(fin));
    EXPECT_FALSE(page->SectionV3_DeplaceDroite(fin));
    EXPECT_EQ(fin->Gauche(), gaucheFin);

    // In a locked section only the page's margins bound a member.
    section->SetBloque(true);
    EXPECT_TRUE(page->SectionV3_DeplaceGauche(b));
    EXPECT_EQ(b->Gauche(), section->GetGaucheUneCol(2) - pas);
    // A locked start moves with every drawing of its section.
    const qint32 gaucheA = a->Gauche();
    EXPECT_TRUE(page->SectionV3_DeplaceDroite(section));
    EXPECT_EQ(a->Gauche(), gaucheA + pas);
    EXPECT_EQ(fin->Gauche(), gaucheFin + pas);
    // An unlocked start spanning the width has no room to its right.
    section->SetBloque(false);
    EXPECT_FALSE(page->SectionV3_DeplaceDroite(section));
    EXPECT_EQ(a->Gauche(), gaucheA + pas);
}

TEST_F(SectionPages, LiensRetiresJusquALaPageDeFin)
{
    auto* section = Pose<TOMR_GSection2>(0, 3000, {QStringLiteral("2")});
    QList<TCustomOMR*> membres;
    for (qint32 p = 0; p < 4; ++p) {
        auto* m = Pose<TEtroitEssai>(p, 5000);
        m->SetSection(section);
        m->SetNumCol(2);
        membres << m;
    }
    Page(0)->SectionV3_RemoveLiensSection(section, 2);
    for (qint32 p = 0; p < 3; ++p) {
        EXPECT_EQ(membres[p]->Section(), nullptr) << p;
        EXPECT_EQ(membres[p]->NumCol(), -1) << p;
    }
    EXPECT_EQ(membres[3]->Section(), section);
    EXPECT_EQ(membres[3]->NumCol(), 2);
}

TEST_F(SectionPages, EchangesEnHautEtEnBasDePage)
{
    TPageAvecPbOMR* page = Page(1);
    // A section begun on the page before, ending here at 9000.
    auto* section = Pose<TOMR_GSection2>(0, 3000, {QStringLiteral("2")});
    auto* fin = Pose<TOMR_GFinSection2>(1, 9000);
    section->AjouteFin(fin);
    const qint32 haut = page->SectionV3_Haut(section);
    EXPECT_LT(haut, 3000);
    EXPECT_EQ(page->SectionV3_Bas(section), fin->Bas());
    const auto membre = [&](qint32 Col, qint32 Haut) {
        auto* d = Pose<TEtroitEssai>(1, Haut);
        d->SetSection(section);
        d->SetNumCol(Col);
        d->SetGauche(section->GetGaucheUneCol(Col));
        return d;
    };
    auto* a = membre(1, haut);
    auto* b = membre(1, a->Bas());

    // The previous page takes column 1 from the top while it fits; with
    // room for both, the end goes along as the only drawing left.
    QList<TCustomOMR*> pris;
    page->SectionV3ExportDessinsAtTop(section, 1500, pris);
    EXPECT_EQ(pris, QList<TCustomOMR*>{a});
    pris.clear();
    page->SectionV3ExportDessinsAtTop(section, 2000, pris);
    EXPECT_EQ(pris, (QList<TCustomOMR*>{a, b, fin}));

    // At the bottom: atop the empty last column, then under its lowest
    // member, then no more room above the end.
    auto arrivant = CreeOMR<TEtroitEssai>(page);
    arrivant->SetSection(section);
    bool reussi = false;
    page->SectionV3ImportDessinAtBottom(arrivant.get(), reussi);
    EXPECT_TRUE(reussi);
    EXPECT_EQ(arrivant->Haut(), haut);
    EXPECT_EQ(arrivant->Gauche(), section->GetGaucheUneCol(2));
    EXPECT_EQ(arrivant->NumCol(), 2);
    auto* c = membre(2, 7000);
    page->SectionV3ImportDessinAtBottom(arrivant.get(), reussi);
    EXPECT_TRUE(reussi);
    EXPECT_EQ(arrivant->Haut(), c->Bas());
    c->SetHaut(fin->Bas() - c->Height() - 500);
    arrivant->SetHaut(0);
    page->SectionV3ImportDessinAtBottom(arrivant.get(), reussi);
    EXPECT_FALSE(reussi);
    EXPECT_EQ(arrivant->Haut(), 0);
    // A page without the section takes nothing.
    Page(3)->SectionV3ImportDessinAtBottom(arrivant.get(), reussi);
    EXPECT_FALSE(reussi);
}

TEST_F(SectionPages, RepartitionParLaPage)
{
    TCustomPage& page = *Page(0);
    auto* deux = Pose<TOMR_GSection2>(0, 3000, {QStringLiteral("2")});
    QList<TCustomOMR*> membres;
    for (qint32 k = 0; k < 4; ++k) {
        auto* d = Pose<TEtroitEssai>(0, 5000 + 1000 * k);
        d->SetHeight(800);
        d->SetSection(deux);
        membres << d;
    }
    // The page hands the work to the start: one overflow in column 1.
    const qint32 bas = page.OptimiseSectionV3ApresGenDessin(deux, 0, true);
    EXPECT_EQ(bas, membres.at(2)->Bas());
    EXPECT_EQ(membres.at(2)->NumCol(), 1);
    EXPECT_EQ(membres.at(3)->NumCol(), 2);
    EXPECT_EQ(membres.at(3)->Haut(), deux->Haut());
    EXPECT_EQ(page.OptimiseSectionV3ApresGenDessin(membres.at(0), 0, true), -1);
}

// A one-column section starting on page 1 with one member there, going on
// to page 2 with its last member and its end; the owner's part of carrying
// drawings up is played by the test, on the real pages.
TEST_F(SectionPages, TassementRamenantLaFin)
{
    for (const qint32 nbPages : {3, 4}) {
        SCOPED_TRACE(nbPages);
        while (liste.Count() > 0)
            liste.DeletePage(liste.Count() - 1);
        for (qint32 i = 0; i < nbPages; ++i)
            liste.AddPage(false, false, false);
        auto* section = Pose<TOMR_GSection2>(1, 3000, {QStringLiteral("1")});
        const auto membre = [&](qint32 NoPage, qint32 Haut) {
            auto* d = Pose<TEtroitEssai>(NoPage, Haut);
            d->SetSection(section);
            d->SetNumCol(1);
            return d;
        };
        auto* a = membre(1, 3000 + 2000);
        auto* b = membre(2, Page(2)->SectionV3_Haut(section));
        auto* fin = Pose<TOMR_GFinSection2>(2, b->Bas());
        section->AjouteFin(fin);
        Page(1)->OnOwnerRequestDessinsAtTopSection = [](TPageAvecPbOMR* Page, TCustomOMR* Section,
                                                        qint32 Place, QList<TCustomOMR*>& tl) {
            TPageAvecPbOMR* suivante = Page->GetNextSibling();
            suivante->SectionV3ExportDessinsAtTop(Section, Place, tl);
            for (TCustomOMR* d : std::as_const(tl)) {
                suivante->DeleteCetEnfant(d);
                Page->AjouteEnfant(d);
                d->SetNumPage(Page->AbsoluteIndex());
            }
        };
        Page(1)->OptimiseSectionV3ApresImportFormNextPage(section);

        // The member comes up to the top of the section, the last one under
        // it and the end a row above that one's bottom.
        EXPECT_EQ(a->Haut(), section->Haut());
        EXPECT_EQ(b->Haut(), a->Bas());
        EXPECT_EQ(fin->Parent(), Page(1));
        EXPECT_EQ(fin->Haut(), b->Bas() - Page(1)->IncY());
        // The emptied page goes when it was the last one only.
        EXPECT_EQ(liste.Count(), nbPages == 3 ? 2 : 4);
    }
}

// A two-column section starting on page 0 and ending on page 1.
TEST_F(SectionPages, ImportEnHautDeLaPageSuivante)
{
    auto* section = Pose<TOMR_GSection2>(0, 3000, {QStringLiteral("2")});
    const auto membre = [&](qint32 NoPage, qint32 Col, qint32 Haut) {
        auto* d = Pose<TEtroitEssai>(NoPage, Haut);
        d->SetSection(section);
        d->SetNumCol(Col);
        d->SetGauche(section->GetGaucheUneCol(Col));
        return d;
    };
    const qint32 haut1 = Page(1)->SectionV3_Haut(section);
    auto* a = membre(1, 1, haut1);
    auto* fin = Pose<TOMR_GFinSection2>(1, haut1 + 1200);
    section->AjouteFin(fin);
    auto* x = membre(0, 2, 20000);

    // Through the page's event the list carries it over: the column's head,
    // pushed against the end, moves on to the empty column 2; the end then
    // closes up under the section, still below both.
    Page(0)->OnExportDessinInSectionToNextPage(Page(0), x);
    EXPECT_EQ(x->Parent(), Page(1));
    EXPECT_EQ(x->Haut(), haut1);
    EXPECT_EQ(x->NumCol(), 1);
    EXPECT_EQ(x->Gauche(), section->GetGaucheUneCol(1));
    EXPECT_EQ(a->NumCol(), 2);
    EXPECT_EQ(a->Haut(), haut1);
    EXPECT_EQ(a->Gauche(), section->GetGaucheUneCol(2));
    EXPECT_GE(fin->Haut(), qMax(a->Bas(), x->Bas()) - Page(1)->IncY());
    EXPECT_GE(fin->Bas() - haut1, x->Height());

    // With room above the end the head stays in its column, down by whole
    // rows clear of the drawing arriving.
    auto* z = membre(0, 2, 20000);
    const qint32 hautFin = fin->Haut();
    fin->SetHaut(hautFin + 5000);
    Page(0)->OnExportDessinInSectionToNextPage(Page(0), z);
    EXPECT_EQ(z->Parent(), Page(1));
    EXPECT_EQ(z->Haut(), haut1);
    EXPECT_EQ(x->NumCol(), 1);
    EXPECT_GE(x->Haut(), z->Bas());
    EXPECT_EQ((x->Haut() - haut1) % Page(1)->IncY(), 0);

    // Past the last page one is added; the section not being there yet, the
    // drawing heads its first column.
    auto* y = membre(3, 2, 20000);
    liste.ExporteDessinSectionPageSuivante(Page(3), y);
    ASSERT_EQ(liste.Count(), 5);
    EXPECT_EQ(y->Parent(), Page(4));
    EXPECT_EQ(y->Haut(), Page(4)->SectionV3_Haut(section));
    EXPECT_EQ(y->NumCol(), 1);
    EXPECT_EQ(Page(4)->EnfantCount(), 1);
}

TEST_F(SectionPages, FinRemonteDUnRang)
{
    TPageAvecPbOMR* page = Page(0);
    const qint32 pas = page->IncY();
    auto* section = Pose<TOMR_GSection2>(0, 3000, {QStringLiteral("1")});
    auto* a = Pose<TEtroitEssai>(0, 5000);
    a->SetSection(section);
    a->SetNumCol(1);
    auto* fin = Pose<TOMR_GFinSection2>(0, 9000);
    section->AjouteFin(fin);
    auto* apres = Pose<TEtroitEssai>(0, 11000);
    qint32 monte = 0;
    page->OnOwnerMonteDessins = [&](TPageAvecPbOMR*) { ++monte; };

    // Room above: the end goes up a row and the drawing after it follows.
    EXPECT_TRUE(page->SectionV3_DeplaceHautFin(section));
    EXPECT_EQ(fin->Haut(), 9000 - pas);
    EXPECT_LT(apres->Haut(), 11000);
    EXPECT_EQ(monte, 0);
    // Nothing after it: the owner is told to pull the next pages up.
    page->DeleteCetEnfant(apres);
    delete apres;
    EXPECT_TRUE(page->SectionV3_DeplaceHautFin(section));
    EXPECT_EQ(monte, 1);

    // The lowest member reaching into the row the end moves into steps up
    // first, clear of the end's new place.
    a->SetHaut(fin->Bas() - 100 - a->Height());
    const qint32 finAvant = fin->Haut();
    EXPECT_TRUE(page->SectionV3_DeplaceHautFin(section));
    EXPECT_EQ(fin->Haut(), finAvant - pas);
    EXPECT_LE(a->Bas(), fin->Haut());

    // A member that cannot go up keeps the end where it is.
    a->SetHaut(page->MargeHaut());
    fin->SetHaut(a->Bas() - 100);
    const qint32 bloqueeA = fin->Haut();
    EXPECT_FALSE(page->SectionV3_DeplaceHautFin(section));
    EXPECT_EQ(fin->Haut(), bloqueeA);
}

TEST_F(SectionPages, DecalageVersLaColonneSuivante)
{
    TPageAvecPbOMR* page = Page(0);
    auto* section = Pose<TOMR_GSection2>(0, 3000, {QStringLiteral("2")});
    const qint32 haut = page->SectionV3_Haut(section);
    const auto membre = [&](qint32 Col, qint32 Haut) {
        auto* d = Pose<TEtroitEssai>(0, Haut);
        d->SetSection(section);
        d->SetNumCol(Col);
        d->SetGauche(section->GetGaucheUneCol(Col));
        return d;
    };
    auto* a = membre(1, haut);
    auto* b = membre(1, a->Bas());
    auto* fin = Pose<TOMR_GFinSection2>(0, 12000);
    section->AjouteFin(fin);

    // An empty next column takes column 1's last drawing at its top; the end
    // comes up towards the lowest member.
    page->SectionV3_DecaleVersColonneSuivante(section, 1);
    EXPECT_EQ(b->NumCol(), 2);
    EXPECT_EQ(b->Haut(), haut);
    EXPECT_EQ(b->Gauche(), section->GetGaucheUneCol(2));
    EXPECT_EQ(a->NumCol(), 1);
    EXPECT_LT(fin->Haut(), 12000);
    EXPECT_GE(fin->Haut(), a->Bas());

    // A column starting right at the top makes room by pushing its members
    // down by the arriving drawing's height.
    fin->SetHaut(15000);
    auto* c = membre(1, a->Bas());
    page->SectionV3_DecaleVersColonneSuivante(section, 1);
    EXPECT_EQ(c->NumCol(), 2);
    EXPECT_EQ(c->Haut(), haut);
    EXPECT_EQ(b->Haut(), haut + c->Height());

    // No room under the next column: nothing moves.
    auto* d = membre(1, a->Bas());
    b->SetHaut(fin->Bas() - b->Height() - 100);
    const qint32 basB = b->Haut();
    page->SectionV3_DecaleVersColonneSuivante(section, 1);
    EXPECT_EQ(d->NumCol(), 1);
    EXPECT_EQ(b->Haut(), basB);
}

TEST_F(SectionPages, DessinPasseALaSuite)
{
    auto* section = Pose<TOMR_GSection2>(0, 3000, {QStringLiteral("2")});
    const qint32 haut = Page(0)->SectionV3_Haut(section);
    const auto membre = [&](qint32 NoPage, qint32 Col, qint32 Haut) {
        auto* d = Pose<TEtroitEssai>(NoPage, Haut);
        d->SetSection(section);
        d->SetNumCol(Col);
        d->SetGauche(section->GetGaucheUneCol(Col));
        return d;
    };
    auto* d = membre(0, 1, haut);
    const qint32 bas = Page(0)->SectionV3_Bas(section);
    auto* c = membre(0, 2, bas - 1000 - 300);

    // Without an owner to take the next column's foot the pass stops, the
    // foot left where its steps took it, against the bottom.
    Page(0)->OnExportDessinInSectionToNextPage = nullptr;
    Page(0)->SectionV3_ExporteDessin(d, false);
    EXPECT_GT(c->Haut(), bas - 1300);
    EXPECT_GE(c->Bas(), bas);
    EXPECT_EQ(c->Parent(), Page(0));
    EXPECT_EQ(d->NumCol(), 2);
    EXPECT_EQ(d->Haut(), haut);
    EXPECT_EQ(d->Gauche(), section->GetGaucheUneCol(2));

    // With the list the next column's drawings go on to the next page.
    d->SetNumCol(1);
    d->SetGauche(section->GetGaucheUneCol(1));
    Page(0)->OnExportDessinInSectionToNextPage = [this](TPageAvecPbOMR* Sender, TCustomOMR* Dessin) {
        liste.ExporteDessinSectionPageSuivante(Sender, Dessin);
    };
    Page(0)->SectionV3_ExporteDessin(d, false);
    EXPECT_EQ(c->Parent(), Page(1));
    EXPECT_EQ(d->Parent(), Page(0));
    EXPECT_EQ(d->NumCol(), 2);

    // The last drawing leaving for the next page takes the start along.
    Page(0)->SectionV3_ExporteDessin(d, true);
    EXPECT_EQ(d->Parent(), Page(1));
    EXPECT_EQ(section->Parent(), Page(1));
    EXPECT_EQ(section->Haut(), Page(1)->SectionV3_Haut(nullptr));
}

// The list's own answer to a page asking for the next page's drawings.
TEST_F(SectionPages, LaListeRameneLesDessinsDeLaPageSuivante)
{
    auto* section = Pose<TOMR_GSection2>(1, 3000, {QStringLiteral("1")});
    auto* a = Pose<TEtroitEssai>(1, 5000);
    a->SetSection(section);
    a->SetNumCol(1);
    auto* b = Pose<TEtroitEssai>(2, Page(2)->SectionV3_Haut(section));
    b->SetSection(section);
    b->SetNumCol(1);
    auto* fin = Pose<TOMR_GFinSection2>(2, b->Bas());
    section->AjouteFin(fin);

    Page(1)->OptimiseSectionV3ApresImportFormNextPage(section);
    EXPECT_EQ(b->Parent(), Page(1));
    EXPECT_EQ(b->Haut(), a->Bas());
    EXPECT_EQ(fin->Parent(), Page(1));
    // Page 2 emptied is not the last page: it stays.
    EXPECT_EQ(liste.Count(), 4);
    EXPECT_EQ(Page(2)->EnfantCount(), 0);
}

TEST_F(SectionPages, CouperUneSectionEchoue)
{
    auto* section = Pose<TOMR_GSection2>(0, 3000, {QStringLiteral("2")});
    auto* membre = Pose<TEtroitEssai>(0, 5000);
    membre->SetSection(section);
    liste.SetItemIndex(0);
    Page(0)->SelectionneDessin(section, false);
    EXPECT_FALSE(liste.Couper());
    EXPECT_EQ(section->Parent(), Page(0));
    // A member of the section can be cut.
    Page(0)->SelectionneDessin(membre, false);
    EXPECT_TRUE(liste.Couper());
    EXPECT_EQ(Page(0)->IndexOf(membre), -1);
    // The list does not own what it holds for pasting.
    delete membre;
}

TEST_F(SectionPages, SectionRouverteEnHautDeLaPageSuivante)
{
    for (const qint32 noPage : {0, 3}) {
        SCOPED_TRACE(noPage);
        auto* section = Pose<TOMR_GSection2>(noPage, 3000, {QStringLiteral("1")});
        auto* d = Pose<TEtroitEssai>(noPage, 20000);
        d->SetSection(section);
        d->SetNumCol(1);
        auto* ancienne = Pose<TOMR_GFinSection2>(noPage, d->Bas());
        section->AjouteFin(ancienne);
        auto* autreFin = Pose<TOMR_GFinSection2>(noPage, 25000);
        section->AjouteFin(autreFin);
        // Another section opening the next page stands in the way.
        TOMR_GSection2* gene =
            noPage == 0 ? Pose<TOMR_GSection2>(1, Page(1)->SectionV3_Haut(nullptr)) : nullptr;
        if (gene != nullptr)
            gene->AjouteFin(Pose<TOMR_GFinSection2>(1, 12000));
        qint32 nouvelles = 0;
        liste.OnNouvellePage = [&](qint32) { ++nouvelles; };

        Page(noPage)->OnMustCreerNewSectionOnPageNext(Page(noPage), {d});
        TPageAvecPbOMR* suivante = Page(noPage + 1);
        ASSERT_NE(suivante, nullptr);
        EXPECT_EQ(nouvelles, 0);
        EXPECT_EQ(d->Parent(), suivante);
        EXPECT_EQ(d->Haut(), suivante->SectionV3_Haut(nullptr));
        EXPECT_EQ(d->NumCol(), 1);
        // The end in use is made anew under the drawing, first of the ends.
        const TCustomOMR* fin = section->DessinFinSection();
        ASSERT_NE(fin, nullptr);
        EXPECT_NE(fin, autreFin);
        EXPECT_EQ(fin->Parent(), suivante);
        EXPECT_EQ(fin->Bas(), d->Bas());
        EXPECT_EQ(section->FinsSection().size(), 2);
        if (gene != nullptr) {
            EXPECT_EQ(gene->Parent(), suivante);
            EXPECT_GE(gene->Haut() - d->Haut(), d->Height());
        }
    }
}

TEST_F(SectionPages, MembreRemonteDUnRang)
{
    TPageAvecPbOMR* page = Page(0);
    const qint32 pas = page->IncY();
    auto* section = Pose<TOMR_GSection2>(0, 3000, {QStringLiteral("2")});
    const qint32 haut = page->SectionV3_Haut(section);
    const auto membre = [&](qint32 NoPage, qint32 Col, qint32 Haut) {
        auto* d = Pose<TEtroitEssai>(NoPage, Haut);
        d->SetSection(section);
        d->SetNumCol(Col);
        d->SetGauche(section->GetGaucheUneCol(Col));
        return d;
    };
    auto* fin = Pose<TOMR_GFinSection2>(0, 15000);
    section->AjouteFin(fin);
    auto* a = membre(0, 1, haut + 2 * pas);
    auto* b = membre(0, 1, a->Bas());

    // Room above: up a row, the drawing under it closing up.
    EXPECT_TRUE(page->SectionV3_DeplaceHaut(a));
    EXPECT_EQ(a->Haut(), haut + pas);
    EXPECT_EQ(b->Haut(), a->Bas());
    // At the top of column 1 where the section starts: no step.
    a->SetHaut(haut);
    EXPECT_FALSE(page->SectionV3_DeplaceHaut(a));
    EXPECT_EQ(a->Haut(), haut);
    EXPECT_EQ(a->NumCol(), 1);

    // At the top of column 2 it goes under column 1's lowest drawing.
    auto* c = membre(0, 2, haut);
    const qint32 basColonne1 = qMax(a->Bas(), b->Bas());
    EXPECT_TRUE(page->SectionV3_DeplaceHaut(c));
    EXPECT_EQ(c->NumCol(), 1);
    EXPECT_EQ(c->Haut(), basColonne1);
    EXPECT_EQ(c->Gauche(), section->GetGaucheUneCol(1));
}

TEST_F(SectionPages, MembreRemonteALaPagePrecedente)
{
    auto* section = Pose<TOMR_GSection2>(0, 3000, {QStringLiteral("1")});
    auto* a = Pose<TEtroitEssai>(0, 5000);
    a->SetSection(section);
    a->SetNumCol(1);
    auto* b = Pose<TEtroitEssai>(1, Page(1)->SectionV3_Haut(section));
    b->SetSection(section);
    b->SetNumCol(1);
    auto* fin = Pose<TOMR_GFinSection2>(1, b->Bas());
    section->AjouteFin(fin);

    // The list carries it under the section's lowest drawing there; the end
    // left alone follows it.
    EXPECT_TRUE(Page(1)->SectionV3_DeplaceHaut(b));
    EXPECT_EQ(b->Parent(), Page(0));
    EXPECT_EQ(b->Haut(), a->Bas());
    EXPECT_EQ(fin->Parent(), Page(0));
    EXPECT_EQ(fin->Haut(), b->Bas() - Page(0)->IncY());
}

TEST_F(SectionPages, PasClavierVersLeHautSuitLaSection)
{
    // The page's keyboard step up of a member or an end takes the section's
    // rules, not the plain step of a free drawing.
    auto* section = Pose<TOMR_GSection2>(0, 3000, {QStringLiteral("2")});
    const qint32 haut = Page(0)->SectionV3_Haut(section);
    const qint32 pas = Page(0)->IncY();
    const auto membre = [&](qint32 NoPage, qint32 Col, qint32 Haut) {
        auto* d = Pose<TEtroitEssai>(NoPage, Haut);
        d->SetSection(section);
        d->SetNumCol(Col);
        d->SetGauche(section->GetGaucheUneCol(Col));
        return d;
    };
    auto* a = membre(0, 1, haut);
    auto* b = membre(0, 2, haut);
    auto* c = membre(1, 1, Page(1)->SectionV3_Haut(section));
    auto* fin = Pose<TOMR_GFinSection2>(1, c->Bas() + 2 * pas);
    section->AjouteFin(fin);

    // At the top of column 2: under column 1's lowest drawing.
    EXPECT_TRUE(Page(0)->Deplacement2(b, TDirection::dHaut, false));
    EXPECT_EQ(b->NumCol(), 1);
    EXPECT_EQ(b->Haut(), a->Bas());
    EXPECT_EQ(b->Gauche(), section->GetGaucheUneCol(1));

    // The end goes up one row.
    const qint32 hautFin = fin->Haut();
    EXPECT_TRUE(Page(1)->Deplacement2(fin, TDirection::dHaut, false));
    EXPECT_EQ(fin->Haut(), hautFin - pas);

    // At the top of column 1 on a later page: on to the previous page, the
    // end left alone following it.
    EXPECT_TRUE(Page(1)->Deplacement2(c, TDirection::dHaut, false));
    EXPECT_EQ(c->Parent(), Page(0));
    EXPECT_EQ(c->NumCol(), 2);
    EXPECT_EQ(fin->Parent(), Page(0));
}

TEST_F(SectionPages, ArriveeEnHautPousseLaTeteVersLaColonneSuivante)
{
    // A section from page 0 through page 1 to page 2; page 1's column 1
    // holds one drawing reaching almost to the last row.
    auto* section = Pose<TOMR_GSection2>(0, 3000, {QStringLiteral("2")});
    auto* fin = Pose<TOMR_GFinSection2>(2, 8000);
    section->AjouteFin(fin);
    TPageAvecPbOMR* page = Page(1);
    const qint32 haut = page->SectionV3_Haut(section);
    const qint32 bas = page->SectionV3_Bas(section);
    auto* a = Pose<TEtroitEssai>(1, haut);
    a->SetSection(section);
    a->SetNumCol(1);
    a->SetGauche(section->GetGaucheUneCol(1));
    a->SetHeight(bas - haut - page->IncY() / 2);

    auto arrivant = CreeOMR<TEtroitEssai>(page);
    arrivant->SetSection(section);
    page->SectionV3ImportDessinAtTop(arrivant.get());
    // Pushed against the bottom, the drawing goes on to the next column
    // rather than past the page.
    EXPECT_EQ(a->Parent(), page);
    EXPECT_EQ(a->NumCol(), 2);
    EXPECT_EQ(a->Haut(), haut);
    EXPECT_EQ(a->Gauche(), section->GetGaucheUneCol(2));
    EXPECT_LE(a->Bas(), bas);
    EXPECT_EQ(arrivant->Haut(), haut);
    EXPECT_EQ(arrivant->NumCol(), 1);
}
