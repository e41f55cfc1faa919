/*
 * Checks a sort component that does not hold the data: it works on positions and reaches the
 * values through callbacks. Tri is driven by a comparison and an exchange, while Tri2 and TriExt
 * first have one value noted and then ask whether others lie below or above it. Donnees supplies
 * the callbacks over a vector and counts them, which shows when a sort should have called nothing.
 * The tests cover fixed tables, random values, descending order and missing callbacks.
 */
#include "base/ttribulleopt.h"
#include "platform/exception.h"
#include "support/tirage.h"

#include <gtest/gtest.h>
#include <QRandomGenerator>

namespace {

// Values under sort, wired to the component the way the lists wire it, with
// a count of callbacks.
struct Donnees
{
    std::vector<int> v;
    // Holds the value itself, not its position, because exchanges may move that element while
    // others are still compared with it.
    int fixe = 0;
    int appels = 0;

    // The callbacks capture this object's address, so it must stay in place for as long as the
    // component sorts.
    void Branche(TTriBulleOpt& tri)
    {
        tri.OnCompare = [this](TTriGenerique*, qint32 x, qint32 y) {
            ++appels;
            // Access through at() throws on a position outside the vector, so a sort that strays
            // past the ends fails the test instead of reading stray memory.
            return v.at(x) > v.at(y) ? 1 : v.at(x) < v.at(y) ? -1 : 0;
        };
        tri.OnExchange = [this](TTriGenerique*, qint32 x, qint32 y) {
            ++appels;
            std::swap(v.at(x), v.at(y));
        };
        tri.OnFixe = [this](TTriGenerique*, qint32 x) {
            ++appels;
            fixe = v.at(x);
        };
        // The comma operator counts the call first and then returns the comparison.
        tri.OnInf = [this](TTriGenerique*, qint32 x) { return ++appels, v.at(x) < fixe; };
        tri.OnSup = [this](TTriGenerique*, qint32 x) { return ++appels, v.at(x) > fixe; };
    }
};

std::vector<int> Hasard(QRandomGenerator& g, int n, int plage)
{
    std::vector<int> v(n);
    // bounded leaves out its upper limit, so the values run from 0 to plage - 1.
    for (int& x : v)
        x = g.bounded(plage);
    return v;
}

} // namespace

TEST(Sorting, PassSortTable)
{
    struct Cas
    {
        std::vector<int> avant;
        std::vector<int> apres;
    };
    const Cas cas[] = {
        {{}, {}},
        {{4}, {4}},
        {{5, 3, 5, 1}, {1, 3, 5, 5}},
        {{3, 1, 2}, {1, 2, 3}},
        {{2, 2, 2}, {2, 2, 2}},
        {{9, 5, 9, 1, 9, 0}, {0, 1, 5, 9, 9, 9}},
    };
    for (const bool avecListe : {false, true}) {
        for (const Cas& c : cas) {
            SCOPED_TRACE(testing::Message()
                         << "AvecListe " << avecListe << ", " << c.avant.size() << " items");
            TTriBulleOpt tri;
            tri.SetAvecListe(avecListe);
            // Works on a copy, so both AvecListe settings start from the same unsorted row.
            Donnees d{c.avant};
            d.Branche(tri);
            tri.Tri(static_cast<qint32>(d.v.size()));
            EXPECT_EQ(c.apres, d.v);
            // With no item or one item there is nothing to order, and no callback may be made.
            if (c.avant.size() < 2) {
                EXPECT_EQ(0, d.appels);
            }
        }
    }
}

TEST(Sorting, BothAlgorithmsSortRandomValuesWithRepeats)
{
    // The seed and the number of rounds are announced and repeated in the trace, so that a failing
    // draw can be run again.
    const quint64 graine = tirage::Graine(1234);
    const int essais = tirage::Tours(300);
    tirage::Annonce(graine, essais);
    QRandomGenerator g(tirage::Germe32(graine));
    for (int essai = 0; essai < essais; ++essai) {
        const int n = g.bounded(1, 40);
        // The length is 1 to 39. Odd rounds draw from 0 to 4, which forces repeats once there are
        // more than five values; even rounds draw from 0 to 999.
        const std::vector<int> v = Hasard(g, n, essai % 2 ? 5 : 1000);
        std::vector<int> attendu = v;
        std::sort(attendu.begin(), attendu.end());
        SCOPED_TRACE(testing::Message() << "essai " << essai << ", replay: " << tirage::Rejoue(graine, essais));
        for (const bool avecListe : {false, true}) {
            TTriBulleOpt tri;
            tri.SetAvecListe(avecListe);
            Donnees d{v};
            d.Branche(tri);
            tri.Tri(n);
            EXPECT_EQ(attendu, d.v) << "Tri, AvecListe " << avecListe;
        }
        TTriBulleOpt tri;
        Donnees d{v};
        d.Branche(tri);
        tri.Tri2(n);
        EXPECT_EQ(attendu, d.v) << "Tri2";

        // Starts from the ascending result just checked, so the descending sort has to turn the
        // whole vector round: 1, 1, 3 becomes 3, 1, 1.
        tri.SetInverse(true);
        tri.Tri2(n);
        EXPECT_EQ(std::vector<int>(attendu.rbegin(), attendu.rend()), d.v) << "Tri2 inverse";
    }
}

TEST(Sorting, PartitionSortDescendingAndPlainCallbacks)
{
    TTriBulleOpt tri;
    Donnees d{{1, 2, 3}};
    d.Branche(tri);
    // Inverse stays set on this component, so the TriExt calls below also run with it on.
    tri.SetInverse(true);
    tri.Tri2(3);
    EXPECT_EQ((std::vector<int>{3, 2, 1}), d.v);

    TObject qui;
    TObject* vu = nullptr;
    std::vector<int> v{7, 4, 9, 4};
    int fixe = 0;
    int appels = 0;
    const auto trie = [&](qint32 n) {
        // The "above" test comes before the "below" test. Both have the same signature, so
        // swapping them would compile without complaint.
        tri.TriExt(
            &qui, n,
            [&](TObject* q, qint32 x) {
                vu = q;
                ++appels;
                fixe = v.at(x);
            },
            [&](TObject*, qint32 x) { return ++appels, v.at(x) > fixe; },
            [&](TObject*, qint32 x) { return ++appels, v.at(x) < fixe; },
            [&](TObject*, qint32 x, qint32 y) { std::swap(v.at(x), v.at(y)); });
    };
    trie(1);
    EXPECT_EQ(0, appels);
    trie(4);
    EXPECT_EQ((std::vector<int>{4, 4, 7, 9}), v); // ascending whatever Inverse says
    // The object given as first argument reaches the callback unchanged.
    EXPECT_EQ(&qui, vu);
}

TEST(Sorting, MissingEventsRaiseBeforeAnyCallback)
{
    const QString texte = QStringLiteral("Impossible de trier sans les propriétés");
    // Each turn removes one of the four callbacks Tri2 needs, on a fresh component so that the
    // others are present.
    for (int manquant = 0; manquant < 4; ++manquant) {
        SCOPED_TRACE(manquant);
        TTriBulleOpt tri;
        Donnees d{{3, 1, 2}};
        d.Branche(tri);
        switch (manquant) {
        case 0:
            tri.OnFixe = nullptr;
            break;
        case 1:
            tri.OnInf = nullptr;
            break;
        case 2:
            tri.OnSup = nullptr;
            break;
        case 3:
            tri.OnExchange = nullptr;
            break;
        }
        try {
            tri.Tri2(3);
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            EXPECT_EQ(texte, e.Message());
        }
        // A count of zero shows that the check comes before the work, so the data is not left half
        // sorted.
        EXPECT_EQ(0, d.appels);
    }
    TTriBulleOpt tri;
    Donnees d{{3, 1, 2}};
    d.Branche(tri);
    // Tri needs the comparison, so it is the one removed here; the other callbacks remain set.
    tri.OnCompare = nullptr;
    EXPECT_THROW(tri.Tri(3), Exception);
    EXPECT_EQ(0, d.appels);
}
