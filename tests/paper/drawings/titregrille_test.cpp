// The date, time and numeric questions: a title over the grid the
// respondent marks, picked in turn by repeated clicks on the page.
#include "dessinsessai.h"
#include "paper/drawings/tomr_gdate.h"
#include "paper/drawings/tomr_gheure.h"
#include "paper/drawings/tomr_gnumerique2.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// The centre in the coordinates of VraiPlace, found by integer division, so an odd width or height
// rounds off half a unit.
QPoint Milieu(const TCustomOMR& d)
{
    const TRect& r = d.VraiPlace();
    return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
}

// The right and bottom edges count as outside, so two rectangles that only share an edge never
// both contain the same point.
bool Dedans(const TCustomOMR& d, QPoint p)
{
    const TRect& r = d.VraiPlace();
    return p.x() >= r.Left && p.x() < r.Right && p.y() >= r.Top && p.y() < r.Bottom;
}

} // namespace

TEST(TitreEtGrille, ClicsSuccessifs)
{
    EnregistreDessins();
    auto page = PageA4();
    // Each entry holds a function instead of a question, so a question is built only when the loop
    // reaches it. The lambdas capture the page by reference, and the page outlives them.
    const std::pair<const char*, std::function<std::unique_ptr<TOMR_GAFils>()>> questions[] = {
        {"date",
         [&] {
             return CreeOMR<TOMR_GDate>(page.get(),
                                        {"Né le", "19950101", "20050101", "", "2", "Arial", "10", "1", "0",
                                         "Arial", "8", "0", "0", "1", "0", "18955", "0", "-1"});
         }},
        {"heure",
         [&] {
             return CreeOMR<TOMR_GHeure>(page.get(),
                                         {"Arrivée", "000000", "235959", "", "1", "Arial", "10", "1", "0",
                                          "Arial", "8", "0", "0", "1", "0", "18955", "0", "-1"});
         }},
        {"numérique",
         [&] {
             return CreeOMR<TOMR_GNumerique2>(
                 page.get(), {"0", "0",     "99", "",  "0", "0",     "0", "Age", "10000", "1", "0", "0",
                              "0", "Arial", "10", "1", "0", "Arial", "8", "0",   "0",     "0", "0", "-1"});
         }},
    };
    for (const auto& [nom, cree] : questions) {
        SCOPED_TRACE(nom);
        std::unique_ptr<TOMR_GAFils> q = cree();
        ASSERT_EQ(q->FilsCount(), 2);
        TCustomOMR* titre = q->GetFils(0);
        TCustomOMR* grille = q->GetFils(1);
        const QPoint surTitre = Milieu(*titre), surGrille = Milieu(*grille);
        // The expected results hold only if each midpoint belongs to one child alone. An overlap
        // here would make the cases below ambiguous, so the test stops before them.
        ASSERT_FALSE(Dedans(*grille, surTitre));
        ASSERT_FALSE(Dedans(*titre, surGrille));
        const QPoint horsDesDeux(q->VraiPlace().Right + 1000, q->VraiPlace().Bottom + 1000);

        struct Cas
        {
            const char* quoi;
            QPoint point;
            TCustomOMR* selection;
            TCustomOMR* attendu;
        };
        // Each case passes its own current selection. A click picks the child under it, unless
        // that child is already chosen, in which case the question itself comes back. A click
        // outside both children also gives the question. With the title chosen, a click on the
        // grid goes straight to the grid without passing through the question.
        const Cas cas[] = {
            {"rien de choisi, sur le titre", surTitre, nullptr, titre},
            {"rien de choisi, sur la grille", surGrille, nullptr, grille},
            {"rien de choisi, ailleurs", horsDesDeux, nullptr, q.get()},
            {"la question choisie, sur la grille", surGrille, q.get(), grille},
            {"la grille choisie, sur la grille", surGrille, grille, q.get()},
            {"le titre choisi, sur la grille", surGrille, titre, grille},
            {"le titre choisi, sur le titre", surTitre, titre, q.get()},
        };
        for (const Cas& c : cas) {
            SCOPED_TRACE(c.quoi);
            EXPECT_EQ(q->Selectionne(c.point.x(), c.point.y(), c.selection), c.attendu);
        }
    }
}
