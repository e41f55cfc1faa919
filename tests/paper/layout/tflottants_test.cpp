#include "paper/layout/tcustompage.h"
#include "paper/layout/tflottants.h"

#include <gtest/gtest.h>
#include <QDir>

TEST(TCustomObjetFlottant, LiaisonsEtListe)
{
    TListeObjFlottants liste;
    auto f1 = CreeOMR<TCustomObjetFlottant>(nullptr);
    auto f2 = CreeOMR<TCustomObjetFlottant>(nullptr);
    EXPECT_EQ(-1, f1->AbsoluteIndex());
    EXPECT_EQ(1, f1->ArrierePlan());
    EXPECT_EQ(101, f1->Version());
    EXPECT_FALSE(f1->FWantTabOrder);
    EXPECT_EQ(0, liste.Add(f1.get()));
    EXPECT_EQ(1, liste.Add(f2.get()));
    f1->SetAbsoluteIndex(7);
    auto f3 = CreeOMR<TCustomObjetFlottant>(nullptr);
    liste.Add(f3.get());
    EXPECT_EQ(8, f3->AbsoluteIndex()); // one past the largest
    EXPECT_EQ(2, liste.IdxItemFromAbsoluteIndex(8));
    EXPECT_EQ(-1, liste.IdxItemFromAbsoluteIndex(3));

    auto d = CreeOMR<TOMR_GCustom>(nullptr);
    EXPECT_EQ(0, f1->LierAvecDessin(d.get()));
    EXPECT_EQ(1, f2->LierAvecDessin(d.get()));
    EXPECT_EQ(d.get(), f1->DessinLie);
    ASSERT_EQ(2, d->IdxFlottantsLies.Count());
    EXPECT_EQ(7, d->IdxFlottantsLies.GetEntier(0));
    f1->Delier();
    EXPECT_EQ(nullptr, f1->DessinLie);
    EXPECT_EQ((QList<TCustomOMR*>{f2.get()}), d->FlottantsLies);
    EXPECT_EQ(1, d->IdxFlottantsLies.Count());

    // Freeing the drawing unlinks its floating drawings and frees none.
    f1->LierAvecDessin(d.get());
    d.reset();
    EXPECT_EQ(nullptr, f1->DessinLie);
    EXPECT_EQ(nullptr, f2->DessinLie);
    EXPECT_EQ(7, f1->AbsoluteIndex()); // still alive

    // And a floating drawing freed while tied leaves no entry behind.
    auto autre = CreeOMR<TOMR_GCustom>(nullptr);
    f3->LierAvecDessin(autre.get());
    f3.reset();
    EXPECT_TRUE(autre->FlottantsLies.isEmpty());

    TListSauvFlottantsLies sauv;
    TListInt idx, x, y;
    idx.Add(4);
    EXPECT_EQ(0, sauv.Add(1, -1, idx, x, y));
    idx.Add(5);
    EXPECT_EQ(1, sauv.GetItem(0).IdxFlottantsLies.Count()); // a copy
    sauv.Delete(0);
    EXPECT_EQ(0, sauv.Count());
}

TEST(TCustomObjetFlottant, SurLaPage)
{
    TCustomPage p(QDir::tempPath());
    auto d = CreeOMR<TOMR_GCustom>(nullptr);
    auto f1 = CreeOMR<TCustomObjetFlottant>(nullptr);
    auto f2 = CreeOMR<TCustomObjetFlottant>(nullptr);
    d->FPlace = TRect{0, 0, 1000, 1000};
    f1->FPlace = TRect{100, 100, 200, 200};
    f2->FPlace = TRect{100, 100, 200, 200};
    f1->LierAvecDessin(d.get());
    f2->LierAvecDessin(d.get());
    p.AjouteEnfant(d.get());
    ASSERT_EQ(3, p.EnfantCount());
    EXPECT_EQ(f1.get(), p.GetEnfant(0));
    EXPECT_EQ(f2.get(), p.GetEnfant(1));

    auto libre = CreeOMR<TCustomObjetFlottant>(nullptr);
    libre->FPlace = TRect{5000, 5000, 5100, 5100};
    p.AjouteEnfant(libre.get());
    EXPECT_EQ(0, libre->TabOrderFlott());
    auto second = CreeOMR<TCustomObjetFlottant>(nullptr);
    p.AjouteEnfant(second.get());
    EXPECT_EQ(1, second->TabOrderFlott());

    // Floating drawings never occupy a place.
    EXPECT_EQ(nullptr, p.EmplacementLibre(TRect{5000, 5000, 5050, 5050}, nullptr));
    EXPECT_EQ(d.get(), p.EmplacementLibre(TRect{150, 150, 160, 160}, nullptr));
    EXPECT_TRUE(p.IsEmpty(TRect{150, 150, 160, 160}, d.get()));

    p.DeleteCetEnfant(d.get());
    EXPECT_EQ(2, p.EnfantCount());
    EXPECT_EQ(nullptr, f1->Parent());
    // The page frees what it owns when it goes: the floating drawings are
    // the list's, so they survive it.
    p.DeleteCetEnfant(libre.get());
    p.DeleteCetEnfant(second.get());
}
