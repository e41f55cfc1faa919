// The room a drawing may grow into on a design page, a container growing by
// one step for a child, the topmost drawing and the re-forming of a drawing
// with the drawing below following it.
#include "dessinsessai.h"
#include "paper/drawings/tomr_grectangle.h"
#include "paper/drawings/tomr_gsection2.h"
#include "paper/layout/tflottantrectangle.h"

#include <gtest/gtest.h>

namespace {

// A drawing whose first string is its height, as a re-formed drawing's
// strings decide its new size.
class THauteurEssai : public TOMR_GCustom
{
public:
    bool IsTypeDeBase() const override { return true; }
    void Init(TCustomPage* Page, const QStringList& Chaines) override
    {
        TOMR_GCustom::Init(Page, Chaines);
        SetWidth(4000);
        SetHeight(Chaines.isEmpty() ? 1000 : Chaines.first().toInt());
    }
};

class Agrandissement : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnregistreDessins();
        page = PageA4();
    }
    template <class T> T* Pose(qint32 Gauche, qint32 Haut, const QStringList& Chaines = {})
    {
        auto d = CreeOMR<T>(page.get(), Chaines);
        d->SetGauche(Gauche);
        d->SetHaut(Haut);
        T* brut = d.get();
        page->AjouteEnfant(d.release());
        return brut;
    }
    // A section start on the page, with its first end standing at EndTop.
    TOMR_GSection2* Section(qint32 NbCol, qint32 HautFin)
    {
        auto* s = Pose<TOMR_GSection2>(0, page->MargeHaut(), {QString::number(NbCol)});
        auto* fin = Pose<TOMR_GFinSection2>(0, HautFin);
        s->AjouteFin(fin);
        return s;
    }
    template <class T> T* Membre(TOMR_GSection2* S, qint32 Col, qint32 Haut)
    {
        T* d = Pose<T>(S->GetGaucheUneCol(Col), Haut);
        d->SetSection(S);
        d->SetNumCol(Col);
        return d;
    }
    std::unique_ptr<TPageAvecPbOMR> page;
};

} // namespace

TEST_F(Agrandissement, PlaceDisponible)
{
    const qint32 droite = page->TailleHorizontalReel() - page->MargeDroite();
    const qint32 bas = page->TailleVerticalReel() - page->MargeBas();
    auto* libre = Pose<THauteurEssai>(2000, 3000);
    auto* auDela = Pose<THauteurEssai>(droite + 500, bas + 500);
    TOMR_GSection2* s = Section(2, 12000);
    auto* membre = Membre<THauteurEssai>(s, 2, 5000);
    membre->SetNumCol(-1);
    membre->SetGauche(s->GetGaucheUneCol(1) + 1000);

    EXPECT_EQ(page->GetLgMaxDuDessin(libre), droite - 2000);
    EXPECT_EQ(page->GetHtMaxDuDessin(libre), bas - 3000);
    // Past the limits there is no room, never a negative one.
    EXPECT_EQ(page->GetLgMaxDuDessin(auDela), 0);
    EXPECT_EQ(page->GetHtMaxDuDessin(auDela), 0);
    // A member without a column stands in column 1; the section's end on
    // this page bounds it below.
    EXPECT_EQ(page->GetLgMaxDuDessin(membre), s->GetDroiteUneCol(1) - membre->Gauche());
    EXPECT_EQ(page->GetHtMaxDuDessin(membre), s->LaFinSection()->Bas() - 5000);
    // A locked section gives its members the page's reading-grid limit.
    s->SetBloque(true);
    EXPECT_EQ(page->GetLgMaxDuDessin(membre), page->GauchePDGToGaucheAUR(droite) - membre->Gauche());
    // An end standing on another page leaves the page's bottom.
    page->DeleteCetEnfant(s->LaFinSection());
    TCustomPage ailleurs;
    s->LaFinSection()->SetParent(&ailleurs);
    EXPECT_EQ(page->GetHtMaxDuDessin(membre), bas - 5000);
    s->LaFinSection()->SetParent(page.get());
    page->AjouteEnfant(s->LaFinSection());
}

TEST_F(Agrandissement, ConteneurGranditDUnPas)
{
    const qint32 incY = page->IncY();
    // Alone, the drawing grows by a row pitch.
    auto* seul = Pose<TOMR_GRectangle>(2000, 3000);
    const qint32 h = seul->Height();
    EXPECT_TRUE(page->RedimClavierBas(seul));
    EXPECT_EQ(seul->Height(), h + incY);
    EXPECT_EQ(seul->Width(), CreeOMR<TOMR_GRectangle>(page.get())->Width());

    // With a follower in its section column it grows by 100 only, which a
    // caller counts as a failure, and the follower stays.
    TOMR_GSection2* s = Section(2, 20000);
    auto* haut = Membre<TOMR_GRectangle>(s, 1, 6000);
    auto* suivant = Membre<TOMR_GRectangle>(s, 1, 12000);
    Membre<TOMR_GRectangle>(s, 2, 9000); // another column follows nothing
    const qint32 hHaut = haut->Height();
    const qint32 hautSuivant = suivant->Haut();
    EXPECT_FALSE(page->RedimClavierBas(haut));
    EXPECT_EQ(haut->Height(), hHaut + 100);
    EXPECT_EQ(suivant->Haut(), hautSuivant);
    const qint32 hSuivant = suivant->Height();
    EXPECT_TRUE(page->RedimClavierBas(suivant));
    EXPECT_EQ(suivant->Height(), hSuivant + incY);
    // In a locked section nothing follows.
    s->SetBloque(true);
    const qint32 h2 = haut->Height();
    EXPECT_TRUE(page->RedimClavierBas(haut));
    EXPECT_EQ(haut->Height(), h2 + incY);

    // A page that refuses resizing leaves the drawing alone.
    page->OnCanResize = [](TCustomOMR*) { return false; };
    EXPECT_FALSE(page->RedimClavierBas(seul));
    EXPECT_EQ(seul->Height(), h + incY);
}

TEST_F(Agrandissement, EnfantLePlusHautEtPasFlottant)
{
    auto* a = Pose<THauteurEssai>(2000, 3000);
    auto flottant = CreeOMR<TFlottantRectangle>(page.get());
    flottant->SetHaut(500);
    page->AjouteEnfant(flottant.get());
    EXPECT_EQ(page->EnfantLePlusHaut(), a);
    // At equal tops the later drawing wins, but not over a section start.
    auto* b = Pose<THauteurEssai>(6000, 3000);
    EXPECT_EQ(page->EnfantLePlusHaut(), b);
    auto* s = Pose<TOMR_GSection2>(0, 3000);
    s->SetHaut(3000);
    Pose<THauteurEssai>(9000, 3000);
    EXPECT_EQ(page->EnfantLePlusHaut(), s);

    // A floating drawing steps 10 without a floating grid, else its pitch.
    page->FPasDeGrilleFlottant = -1;
    EXPECT_TRUE(page->DeplaceFlottant(flottant.get(), TDirection::dBas));
    EXPECT_TRUE(page->DeplaceFlottant(flottant.get(), TDirection::dDroite));
    EXPECT_EQ(flottant->Haut(), 510);
    const qint32 g = flottant->Gauche();
    page->FPasDeGrilleFlottant = 50;
    EXPECT_TRUE(page->DeplaceFlottant(flottant.get(), TDirection::dGauche));
    EXPECT_EQ(flottant->Gauche(), g - 50);
    page->DeleteCetEnfant(flottant.get());
}

TEST_F(Agrandissement, RemiseEnFormeUnDessin)
{
    const qint32 incY = page->IncY();
    struct Cas
    {
        qint32 avant;
        qint32 apres;
        qint32 pas; // steps of 100 the drawing below takes downwards
    };
    // Less than a row moves nothing; each whole row of growth moves the
    // drawing below one step down, each whole row of shrinking one step up.
    const Cas cas[] = {{1000, 1000 + incY - 1, 0}, {1000, 1000 + 2 * incY, 2}, {1000 + 3 * incY, 1000, -3}};
    for (const Cas& c : cas) {
        page->ClearEnfant();
        auto* d = Pose<THauteurEssai>(2000, 3000, {QString::number(c.avant)});
        auto* dessous = Pose<THauteurEssai>(2000, 10000);
        const qint32 haut = d->Haut(), hautDessous = dessous->Haut();
        page->FormeInitialeUnDessin(d, {QString::number(c.apres)});
        EXPECT_EQ(d->Height(), c.apres);
        EXPECT_EQ(d->Haut(), haut);
        EXPECT_EQ(dessous->Haut(), hautDessous + 100 * c.pas) << c.apres;
    }

    // A locked drawing stays locked; a locked drawing below stays put.
    page->ClearEnfant();
    auto* d = Pose<THauteurEssai>(2000, 3000);
    auto* dessous = Pose<THauteurEssai>(2000, 10000);
    const qint32 hautDessous = dessous->Haut();
    d->SetBloque(true);
    dessous->SetBloque(true);
    page->FormeInitialeUnDessin(d, {QString::number(1000 + 3 * incY)});
    EXPECT_TRUE(d->Bloque());
    EXPECT_EQ(d->Height(), 1000 + 3 * incY);
    EXPECT_EQ(dessous->Haut(), hautDessous);
}
