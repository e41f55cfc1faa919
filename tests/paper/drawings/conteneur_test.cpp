// A container and its children: the rectangle around them, tab order, the
// moves of a child inside it and the page's one-step moves.
#include "dessinsessai.h"
#include "paper/drawings/tomr_gafils.h"
#include "paper/drawings/tomr_gtexte.h"

#include <gtest/gtest.h>

namespace {

class Conteneur : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnregistreDessins();
        page = PageA4();
        auto c = CreeOMR<TOMR_GAFils>(page.get());
        conteneur = c.get();
        page->AjouteEnfant(c.release());
    }

    // A child at (Gauche, Haut), Largeur wide and one row high.
    TOMR_GCustom* Fils(qint32 Gauche, qint32 Haut, qint32 Largeur = 1016)
    {
        auto f = CreeOMR<TOMR_GCustom>(page.get());
        f->FPlace = TRect{Gauche, Haut, Gauche + Largeur, Haut + 400};
        TOMR_GCustom* brut = f.get();
        conteneur->AddFils(f.release());
        return brut;
    }

    std::unique_ptr<TPageAvecPbOMR> page;
    TOMR_GAFils* conteneur = nullptr;
};

} // namespace

TEST_F(Conteneur, RectangleEtOrdreDeTabulation)
{
    conteneur->FPlace = TRect{1, 2, 3, 4};
    conteneur->CalculRect();
    EXPECT_EQ(conteneur->VraiPlace(), (TRect{1, 2, 3, 4}));
    EXPECT_EQ(conteneur->MaxEnfant(0), 0);
    EXPECT_EQ(conteneur->MinEnfant(1), 47483647);

    Fils(2000, 2000);
    TOMR_GCustom* horsCompte = Fils(1000, 1000, 3000);
    horsCompte->FWantToBeInCalculRect = false;
    TOMR_GCustom* trois = Fils(2500, 2400);
    conteneur->CalculRect();
    // Left, top and bottom from the children that count, the right from all.
    EXPECT_EQ(conteneur->VraiPlace(), (TRect{2000, 2000, 4000, 2800}));
    EXPECT_EQ(trois->TabOrder(), 2);
    EXPECT_EQ(conteneur->TabuleMoi(2, false), conteneur->GetFils(0));
    EXPECT_EQ(conteneur->TabuleMoi(0, true), trois);
    EXPECT_EQ(conteneur->TabuleMoi(0, false), horsCompte);
    EXPECT_FALSE(conteneur->DeleteFils(3));
    EXPECT_FALSE(conteneur->DeleteFils(-1));
}

TEST_F(Conteneur, DeplacerUnFilsDUneLigne)
{
    TOMR_GCustom* a = Fils(2000, 2000);
    TOMR_GCustom* b = Fils(2000, 2400);
    TOMR_GCustom* c = Fils(5000, 2400);
    conteneur->CalculRect();
    conteneur->FInitFinie = true;
    // Free room to the right edge of the container.
    EXPECT_EQ(conteneur->WidthMaxPourFils(c), conteneur->Droite() - c->Gauche());

    // Down: a and the child under it go down, the container grows a row.
    EXPECT_TRUE(conteneur->DeplaceBas(a, nullptr));
    EXPECT_EQ(a->Haut(), 2400);
    EXPECT_EQ(b->Haut(), 2800);
    EXPECT_EQ(c->Haut(), 2400);
    EXPECT_EQ(conteneur->Bas(), 3200);
    // Up: refused while the row above is taken by another child.
    EXPECT_FALSE(conteneur->DeplaceHaut(b, nullptr));
    EXPECT_EQ(b->Haut(), 2800);
    EXPECT_TRUE(conteneur->DeplaceHaut(a, nullptr));
    EXPECT_EQ(a->Haut(), 2000);
    EXPECT_EQ(b->Haut(), 2400);
    EXPECT_FALSE(conteneur->DeplaceHaut(a, nullptr)); // above the container's top

    // A locked container moves the child even past its bottom.
    conteneur->SetBloque(true);
    const qint32 bas = conteneur->Bas();
    EXPECT_TRUE(conteneur->DeplaceBas(b, nullptr));
    EXPECT_TRUE(conteneur->DeplaceBas(b, nullptr));
    EXPECT_GT(b->Bas(), bas);
    EXPECT_EQ(conteneur->Bas(), bas);
}

TEST_F(Conteneur, AgrandirDUneLigne)
{
    Fils(2000, 2000);
    conteneur->CalculRect();
    // 29700 - 1700: the container's bottom plus a row must stay above it.
    conteneur->FPlace.Bottom = 28000 - 400;
    EXPECT_FALSE(conteneur->CanAgrandirBas());
    conteneur->FPlace.Bottom = 28000 - 401;
    EXPECT_TRUE(conteneur->CanAgrandirBas());
}

TEST_F(Conteneur, PasDeLaPage)
{
    auto texte = CreeOMR<TOMR_GTexte>(page.get(), {QStringLiteral("Titre"), QStringLiteral("0"),
                                                   QStringLiteral("Arial"), QStringLiteral("10")});
    texte->IsInsertTexte = true;
    TOMR_GTexte* t = texte.get();
    page->AjouteEnfant(texte.release());
    t->SetHaut(1600);
    bool versPagePrecedente = false;
    page->OnMovePreviousPage = [&](TPageAvecPbOMR*, TCustomOMR*) { versPagePrecedente = true; };
    EXPECT_TRUE(page->Deplacement2(t, TDirection::dHaut));
    EXPECT_EQ(t->Haut(), 1500);
    EXPECT_FALSE(page->Deplacement2(t, TDirection::dHaut));
    EXPECT_TRUE(versPagePrecedente);
    EXPECT_TRUE(page->Deplacement2(t, TDirection::dBas));
    EXPECT_EQ(t->Haut(), 1600);
    t->SetGauche(21000 - 968 - t->Width() - 100);
    EXPECT_FALSE(page->Deplacement2(t, TDirection::dDroite));
    page->OnCanDeplace = [](TCustomOMR*) { return false; };
    EXPECT_FALSE(page->Deplacement2(t, TDirection::dBas));
    page->OnCanDeplace = nullptr;

    // A child reaching its container's right edge widens the container.
    TOMR_GCustom* f = Fils(2000, 2000);
    conteneur->CalculRect();
    const qint32 droite = conteneur->Droite();
    EXPECT_TRUE(page->Deplacement2(f, TDirection::dDroite));
    EXPECT_EQ(f->Gauche(), 2508);
    EXPECT_EQ(conteneur->Droite(), droite + 508);
    EXPECT_TRUE(page->Deplacement2(f, TDirection::dGauche));
    EXPECT_FALSE(page->Deplacement2(f, TDirection::dGauche));
}
