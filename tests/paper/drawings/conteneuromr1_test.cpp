// Containers holding first-generation children: a first-generation text
// title is retitled in whole rows, and a coloured background leaves the
// first-generation boxes see-through.
#include "dessinsessai.h"
#include "paper/drawings/tomr_gafils.h"
#include "paper/drawings/tomr_gtexte.h"
#include "paper/layout/tomr_rectaur.h"
#include "paper/layout/tomr_texte.h"

#include <gtest/gtest.h>

// Checks how a container hands a new title to first-generation children: MetLeTitre refits the
// TOMR_Texte title, then moves the box below it and the container's bottom by the same number of
// rows. A second container shows that TOMR_GTexte children keep their text and place, and a
// background colour set last leaves the box transparent.
TEST(ConteneurOMR1, TitrePremiereGenerationRetitre)
{
    EnregistreDessins();
    auto page = PageA4();
    auto c = CreeOMR<TOMR_GAFils>(page.get());
    auto titre = CreeOMR<TOMR_Texte>(page.get(), {QStringLiteral("Court"), QStringLiteral("0")});
    TOMR_Texte* t = titre.get();
    c->AddFils(titre.release());
    auto boite = CreeOMR<TOMR_RectAUR>(page.get());
    TOMR_RectAUR* b = boite.get();
    b->SetHaut(t->Bas() + 400);
    c->AddFils(boite.release());
    c->CalculRect();
    // CalculRect derives the rectangle from the children, so the width has to be set after it.
    c->SetWidth(3000);
    const qint32 basBoite = b->Haut();
    const qint32 basConteneur = c->Bas();
    const qint32 h0 = t->Height();

    c->MetLeTitre(QString(QStringLiteral("Un titre bien plus long que la largeur ")).repeated(4));
    EXPECT_EQ(t->texte().left(5), QStringLiteral("Un ti"));
    EXPECT_EQ(t->Width(), c->Gauche() + c->Width() - t->Gauche() - 200);
    ASSERT_GT(t->Height(), h0);
    // One row is added even to an exact multiple: with a pitch of 400, growths of 400 and 650 both
    // give 800.
    const qint32 pas = ((t->Height() - h0) / page->IncY() + 1) * page->IncY();
    EXPECT_EQ(b->Haut(), basBoite + pas);
    EXPECT_EQ(c->Bas(), basConteneur + pas);

    // A question drawing's own title is not this path's.
    auto autre = CreeOMR<TOMR_GAFils>(page.get());
    autre->AddFils(CreeOMR<TOMR_GTexte>(page.get(), {QStringLiteral("Titre")}).release());
    autre->AddFils(CreeOMR<TOMR_GTexte>(page.get(), {QStringLiteral("Suite")}).release());
    const TRect avant = autre->GetFils(1)->VraiPlace();
    autre->MetLeTitre(QStringLiteral("Autre"));
    EXPECT_EQ(autre->GetFils(0)->TheText(), QStringLiteral("Titre"));
    EXPECT_EQ(autre->GetFils(1)->VraiPlace(), avant);

    c->SetColorBackGround(0x00FF00);
    EXPECT_TRUE(b->Transparent());
}
