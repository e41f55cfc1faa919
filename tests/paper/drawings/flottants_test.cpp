// Floating drawings tied to question drawings: tied again after a load, and
// kept at their place across a rebuild.
#include "dessinsessai.h"
#include "paper/drawings/tomr_gquestion.h"
#include "paper/layout/tflottants.h"

#include <gtest/gtest.h>

namespace {

class FlottantsLies : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnregistreDessins();
        page = PageA4();
        page->SetListeFlottants(&liste);
        // The list owns the floating drawings; the test keeps their addresses.
        for (int i = 0; i < 3; ++i) {
            auto f = CreeOMR<TCustomObjetFlottant>(page.get());
            flottants.push_back(f.get());
            liste.Add(std::move(f));
        }
    }

    TListeObjFlottants liste;
    std::vector<TCustomObjetFlottant*> flottants;
    std::unique_ptr<TPageAvecPbOMR> page;
};

} // namespace

TEST_F(FlottantsLies, LiesApresLeChargement)
{
    auto d = CreeOMR<TOMR_GCustom>(page.get());
    const qint32 a = flottants.at(0)->AbsoluteIndex(), c = flottants.at(2)->AbsoluteIndex();
    for (qint32 n : {c, -1, a, c, 99})
        d->IdxFlottantsLies.Add(n);
    d->ChargeFlottants(liste);
    EXPECT_EQ(d->FlottantsLies, (QList<TCustomOMR*>{flottants.at(2), flottants.at(0)}));
    QList<qint32> indexes;
    for (int i = 0; i < d->IdxFlottantsLies.Count(); ++i)
        indexes.append(d->IdxFlottantsLies.GetEntier(i));
    // Repeats and -1 gone, the order kept, an index no drawing carries kept.
    EXPECT_EQ(indexes, (QList<qint32>{c, a, 99}));
    EXPECT_EQ(flottants.at(0)->DessinLie, d.get());
}

TEST_F(FlottantsLies, GardentLeurPlaceQuandLaQuestionEstReconstruite)
{
    auto quali = QualiEssai(nullptr, QStringLiteral("Sexe"), {QStringLiteral("A"), QStringLiteral("B")});
    auto* q = dynamic_cast<TOMR_GQuestion*>(JeuQuali(*quali)->GetDessin(page.get(), 0));
    ASSERT_NE(q, nullptr);
    page->AjouteEnfant(q);
    TCustomObjetFlottant* f = flottants.at(1);
    f->FPlace = TRect{q->Gauche() + 300, q->Haut() + 500, q->Gauche() + 800, q->Haut() + 900};
    f->LierAvecDessin(q);
    q->SetHaut(q->Haut() + 800);
    EXPECT_EQ(f->Haut(), q->Haut() + 500);
    ASSERT_TRUE(q->AjusteLargeur(6 * 508));
    EXPECT_EQ(f->DessinLie, q);
    EXPECT_EQ(q->FlottantsLies, QList<TCustomOMR*>{f});
    EXPECT_EQ(q->IdxFlottantsLies.Count(), 1);
    EXPECT_EQ(f->Haut(), q->Haut() + 500);
    EXPECT_EQ(f->Gauche(), q->Gauche() + 300);
}
