// Resizes the design page asks of a drawing inside a question: past the
// question's edge the page grows the question by one keyboard step instead,
// the drawing keeping its size; within it, or asked by anyone else, the
// drawing resizes itself.
#include "dessinsessai.h"
#include "paper/drawings/tomr_gafils.h"
#include "paper/drawings/tomr_gdate.h"
#include "paper/drawings/tomr_gheure.h"
#include "paper/drawings/tomr_gnumerique2.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

class RedimParLaPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnregistreDessins();
        page = PageA4();
        page->OnFinResize = [this](TPageAvecPbOMR*, TCustomOMR* d) { agrandis.append(d); };
    }

    // The question on the page, placed low enough to grow downwards.
    TOMR_GAFils* Pose(std::unique_ptr<TCustomOMR> Dessin)
    {
        auto* q = dynamic_cast<TOMR_GAFils*>(Dessin.get());
        page->AjouteEnfant(Dessin.release());
        return q;
    }

    std::unique_ptr<TPageAvecPbOMR> page;
    QList<TCustomOMR*> agrandis;
};

struct CasGrille
{
    const char* nom;
    std::function<std::unique_ptr<TCustomOMR>(TCustomPage*)> question;
};

const CasGrille kGrillesPeigne[] = {
    {"chiffres",
     [](TCustomPage* p) -> std::unique_ptr<TCustomOMR> {
         return CreeOMR<TOMR_GNumerique2>(p, {"3",     "0",     "9999", "",  "0", "0",     "0",  "Age",
                                              "18955", "1",     "0",    "0", "0", "Arial", "10", "1",
                                              "0",     "Arial", "8",    "0", "0", "0",     "0",  "-1"});
     }},
    {"date",
     [](TCustomPage* p) -> std::unique_ptr<TCustomOMR> {
         return CreeOMR<TOMR_GDate>(p, {"Né le", "19950101", "20050101", "", "3", "Arial", "10", "1", "0",
                                        "Arial", "8", "0", "0", "1", "0", "18955", "0", "-1"});
     }},
    {"heure",
     [](TCustomPage* p) -> std::unique_ptr<TCustomOMR> {
         return CreeOMR<TOMR_GHeure>(p, {"Heure d'arrivée", "000000", "235959", "", "1", "Arial", "10", "1",
                                         "0", "Arial", "8", "0", "0", "0", "0", "18955", "0", "-1"});
     }},
};

TEST_F(RedimParLaPage, GrilleEnPeigneAgranditSaQuestion)
{
    for (const CasGrille& c : kGrillesPeigne) {
        SCOPED_TRACE(c.nom);
        agrandis.clear();
        page->OnCanResize = nullptr;
        TOMR_GAFils* q = Pose(c.question(page.get()));
        ASSERT_NE(q, nullptr);
        ASSERT_GE(q->FilsCount(), 2);
        auto* grille = dynamic_cast<TOMR_GAFils*>(q->GetFils(1));
        ASSERT_NE(grille, nullptr);
        ASSERT_EQ(grille->FilsCount(), 1); // the comb alone
        TCustomOMR* peigne = grille->GetFils(0);
        const TRect place = grille->FPlace;

        // Past the question's right edge: the question widens one step.
        const qint32 droite = q->Droite();
        EXPECT_TRUE(grille->Resize(droite - grille->Gauche() + 1000, -1, page.get()));
        EXPECT_EQ(grille->FPlace, place);
        EXPECT_GT(q->Droite(), droite);
        // Past its bottom: the question grows downwards.
        const qint32 bas = q->Bas();
        EXPECT_TRUE(grille->Resize(-1, bas - grille->Haut() + 800, page.get()));
        EXPECT_EQ(grille->FPlace, place);
        EXPECT_GT(q->Bas(), bas);
        EXPECT_EQ(agrandis, (QList<TCustomOMR*>{q, q}));

        // Within the question the comb follows the grid.
        const qint32 largeurPeigne = peigne->Width();
        EXPECT_TRUE(grille->Resize(grille->Width() - page->IncX(), -1, page.get()));
        EXPECT_EQ(peigne->Width(), largeurPeigne - page->IncX());
        EXPECT_EQ(agrandis.size(), 2);

        // A page refusing the question's resize: nothing grows.
        page->OnCanResize = [q](TCustomOMR* d) { return d != q; };
        const TRect question = q->FPlace;
        const TRect avant = grille->FPlace;
        EXPECT_FALSE(grille->Resize(q->Droite() - grille->Gauche() + 1000, -1, page.get()));
        EXPECT_EQ(q->FPlace, question);
        EXPECT_EQ(grille->FPlace, avant);

        // Asked by the question itself, the grid passes the question's edge.
        const qint32 w = q->Droite() - grille->Gauche() + 1000;
        EXPECT_TRUE(grille->Resize(w, -1, q));
        EXPECT_EQ(grille->Width(), w);
        EXPECT_EQ(q->FPlace, question);
    }
}

} // namespace
