/*
 * Tests the lists of integers, pairs, triples and reals, mainly what changes once a list is
 * sorted. A sorted list chooses the place of added values itself, refuses Insert and applies its
 * duplicates policy; an unsorted one appends and scans. Liste, Valeurs and Erreur build an integer
 * list, read it back and turn an exception into its message. The real-number tests add searches on
 * values cut to a number of decimals.
 */
#include "base/tlist2int.h"
#include "base/tlist3int.h"
#include "base/tlistint.h"
#include "base/tlistreel.h"
#include "platform/exception.h"
#include "support/golden.h"

#include <QFile>
#include <QTemporaryDir>
#include <tuple>

namespace {

TListInt Liste(std::initializer_list<qint32> valeurs, bool trie = false,
               TDuplicates doublons = TDuplicates::dupAccept)
{
    TListInt l;
    for (const qint32 v : valeurs)
        l.Add(v);
    // Policy and order are set after filling, so equal values get in whatever the policy: sorting
    // does not remove them. Added to a list already sorted with dupIgnore, the second 3 would be
    // dropped.
    l.SetDuplicates(doublons);
    l.SetSorted(trie);
    return l;
}

std::vector<qint32> Valeurs(const TListInt& l)
{
    return std::vector<qint32>(l.begin(), l.end());
}

template <class F> QString Erreur(F&& f)
{
    try {
        f();
    } catch (const Exception& e) {
        return e.Message();
    }
    // An empty text means nothing was thrown, so a comparison with an expected message fails as it
    // should.
    return QString();
}

} // namespace

TEST(ListInt, FindOnSortedListWithEachDuplicatesPolicy)
{
    struct Cas
    {
        TDuplicates doublons;
        qint32 valeur;
        bool trouve;
        // For a missing value the index is where it would be inserted: in 1 3 3 5, 4 gives 3 and 9
        // gives 4. Where duplicates are not accepted, either of the two 3s will do.
        std::vector<int> indices; // acceptable indexes
    };
    const Cas cas[] = {
        {TDuplicates::dupAccept, 3, true, {1}}, // the first of the equal values
        {TDuplicates::dupAccept, 4, false, {3}},  {TDuplicates::dupAccept, 9, false, {4}},
        {TDuplicates::dupAccept, 0, false, {0}},  {TDuplicates::dupAccept, 1, true, {0}},
        {TDuplicates::dupAccept, 5, true, {3}},   {TDuplicates::dupIgnore, 3, true, {1, 2}},
        {TDuplicates::dupError, 3, true, {1, 2}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << "Find(" << c.valeur << ") policy " << int(c.doublons));
        const TListInt l = Liste({5, 3, 1, 3}, true, c.doublons);
        ASSERT_EQ((std::vector<qint32>{1, 3, 3, 5}), Valeurs(l));
        // An impossible index, so that a Find that leaves it unset is noticed.
        int index = -7;
        EXPECT_EQ(c.trouve, l.Find(c.valeur, index));
        EXPECT_NE(c.indices.end(), std::find(c.indices.begin(), c.indices.end(), index)) << index;
    }
}

TEST(ListInt, AddOnSortedListFollowsThePolicy)
{
    TListInt accepte = Liste({1, 3, 3, 5}, true);
    // The new 3 goes before its equals, at index 1. The 2 then takes index 1 as well, and 8 lands
    // at the end, at index 6.
    EXPECT_EQ(1, accepte.Add(3));
    EXPECT_EQ(5, accepte.Count());
    EXPECT_EQ(1, accepte.Add(2));
    EXPECT_EQ(6, accepte.Add(8));

    TListInt ignore = Liste({1, 3, 3, 5}, true, TDuplicates::dupIgnore);
    const int i = ignore.Add(3);
    // The returned index may be that of either 3, so the value is checked and not the position.
    EXPECT_EQ(3, ignore.GetEntier(i));
    EXPECT_EQ(4, ignore.Count());

    TListInt refuse = Liste({1, 3, 3, 5}, true, TDuplicates::dupError);
    EXPECT_EQ(SListeSansDoublons, Erreur([&] { refuse.Add(3); }));
    EXPECT_EQ((std::vector<qint32>{1, 3, 3, 5}), Valeurs(refuse));
}

TEST(ListInt, SortedFlagIndexOfInsertAndErrors)
{
    TListInt l = Liste({5, 1, 4}, true);
    EXPECT_EQ((std::vector<qint32>{1, 4, 5}), Valeurs(l));
    EXPECT_EQ(SListeOrdonnee, Erreur([&] { l.Insert(0, 9); }));
    // Turning the order off keeps the items where they are; from then on Add appends, which puts 2
    // after 5.
    l.SetSorted(false);
    l.Add(2);
    EXPECT_EQ((std::vector<qint32>{1, 4, 5, 2}), Valeurs(l));
    EXPECT_EQ(-1, l.IndexOf(7));

    EXPECT_EQ(0, Liste({7, 2, 7}).IndexOf(7));
    EXPECT_EQ(1, Liste({7, 2, 7}, true).IndexOf(7)); // 2 7 7
    EXPECT_EQ(QStringLiteral("Indice de liste hors limites (4)"), Erreur([&] { l.GetEntier(4); }));
    EXPECT_EQ(QStringLiteral("Indice de liste hors limites (-1)"), Erreur([&] { l.SetEntier(-1, 0); }));

    TListInt un = Liste({4});
    un.Tri();
    EXPECT_FALSE(un.Sorted()); // a single item is left untouched, flag included
}

TEST(ListInt, AssignAppliesTheTargetsRules)
{
    TListInt cible;
    cible.SetSorted(true);
    cible.SetDuplicates(TDuplicates::dupIgnore);
    cible.Add(100);
    // Assign drops the old 100 and feeds the values through the target's own order and policy, so
    // the second 3 disappears.
    cible.Assign(Liste({3, 1, 3, 2}));
    EXPECT_EQ((std::vector<qint32>{1, 2, 3}), Valeurs(cible));
}

TEST(ListInt, TextFiles)
{
    QTemporaryDir dir;
    const QString nom = dir.filePath(QStringLiteral("valeurs.txt"));
    Liste({4, -2, 9}).SaveToFile(nom);
    QFile f(nom);
    // Opened without text mode, so the CR LF line ends are compared as they stand in the file.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QByteArray("4\r\n-2\r\n9\r\n"), f.readAll());
    f.close();

    TListInt l = Liste({5}, true);
    l.LoadFromFile(nom);
    EXPECT_EQ((std::vector<qint32>{-2, 4, 5, 9}), Valeurs(l)); // appended, sorted into place

    struct Cas
    {
        QByteArray contenu;
        std::vector<qint32> lus;
        bool erreur;
    };
    // Each row gives the file content, the values expected in the list and whether loading throws.
    // In the hexadecimal row $1F is 1 * 16 + 15 = 31.
    const Cas cas[] = {
        {"", {}, true},                   // the empty first line is converted too
        {"1\n2", {1, 2}, false},          // LF alone and no final line end
        {"1\r\n\r\n3\r\n", {1}, true},    // an empty inner line
        {"7\r\nx\r\n8", {7}, true},       // values read before the bad line stay
        {"  12\r\n$1F", {12, 31}, false}, // leading blanks, hexadecimal form
        {"2147483648", {}, true},         // beyond int32
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.contenu.constData());
        QFile g(nom);
        ASSERT_TRUE(g.open(QIODevice::WriteOnly | QIODevice::Truncate));
        g.write(c.contenu);
        g.close();
        TListInt lu;
        if (c.erreur)
            EXPECT_THROW(lu.LoadFromFile(nom), EConvertError);
        else
            EXPECT_NO_THROW(lu.LoadFromFile(nom));
        EXPECT_EQ(c.lus, Valeurs(lu));
    }
    TListInt absent;
    EXPECT_THROW(absent.LoadFromFile(dir.filePath(QStringLiteral("absent.txt"))), EStreamError);
}

TEST(List2Int, SortMembersAndSearches)
{
    TList2Int l;
    l.Add(1, 9);
    l.Add(2, 3);
    l.SetSorted2(true);
    // The order on the second member is 3, 9, so 4 goes between them at index 1.
    EXPECT_EQ(1, l.Add(5, 4));
    EXPECT_EQ(1, l.IndexOf1(5)); // not the sort member: a scan
    EXPECT_EQ(2, l.IndexOf2(9));
    EXPECT_EQ(SListeOrdonnee, Erreur([&] { l.Insert(0, 0, 0); }));

    // Ordering on member 1 sorts the pairs again and ends the order on member 2: one member at
    // most carries it.
    l.SetSorted1(true);
    EXPECT_TRUE(l.Sorted1());
    EXPECT_FALSE(l.Sorted2());
    EXPECT_EQ(1, l.GetEntier1(0));
    EXPECT_EQ(5, l.GetEntier1(2));

    // Added in this order to a list sorted on member 1, each before its equals.
    TList2Int p;
    p.SetSorted1(true);
    for (auto [a, b] : {std::pair{4, 0}, {2, 8}, {1, 1}, {2, 3}})
        p.Add(a, b);
    EXPECT_EQ(1, p.IndexOf1(2));
    // The first pair with 2 is (2,3), so the search has to go on through the equal first members
    // to reach (2,8).
    EXPECT_EQ(2, p.IndexOfInt(2, 8)); // (1,1) (2,3) (2,8) (4,0)
    EXPECT_EQ(-1, p.IndexOfInt(2, 9));
    EXPECT_EQ(-1, p.IndexOfInt(3, 8));

    TList2Int u;
    for (auto [a, b] : {std::pair{2, 8}, {4, 0}, {2, 3}, {1, 1}})
        u.Add(a, b);
    // The result is (1,1) (2,3) (2,8) (4,0), although (2,8) was added before (2,3).
    u.TriUn();
    EXPECT_TRUE(u.Sorted1());
    EXPECT_EQ(3, u.GetEntier2(1));
    EXPECT_EQ(8, u.GetEntier2(2));

    TList2Int vide;
    int index = 42;
    EXPECT_FALSE(vide.Find(1, index));
    EXPECT_EQ(42, index); // sorted on no member: nothing searched
}

TEST(List3Int, ThirdMemberAndFlagsStayExclusive)
{
    TList3Int l;
    l.Add(1, 2, 30);
    l.Add(4, 5, 10);
    l.Add(7, 8, 20);
    EXPECT_EQ(2, l.IndexOf3(20));
    // The value 2 exists as a second member, which a search on the third must not match.
    EXPECT_EQ(-1, l.IndexOf3(2));
    l.SetSorted3(true);
    EXPECT_EQ(10, l.GetEntier3(0));
    EXPECT_EQ(2, l.IndexOf3(30));
    // The third members are 10, 20, 30 at this point; 15 takes index 1 and pushes (7,8,20) to
    // index 2.
    EXPECT_EQ(1, l.Add(0, 0, 15));
    EXPECT_EQ(2, l.IndexOfTriple(7, 8, 20));
    l.SetSorted1(true);
    EXPECT_TRUE(l.Sorted1() && !l.Sorted2() && !l.Sorted3());
    EXPECT_EQ(0, l.GetEntier1(0));
    l.Tri2();
    EXPECT_TRUE(!l.Sorted1() && l.Sorted2() && !l.Sorted3());
    // After sorting on the second member the order is 0, 2, 5, 8.
    EXPECT_EQ(8, l.GetEntier2(3));
}

// The pair and triple lists share their order rules: turning one member's
// order off leaves another member's order alone, and turning it on marks it
// even when there is nothing to sort.
TEST(PairAndTripleLists, OrderFlagsTurnedOnAndOff)
{
    TList2Int p;
    p.Add(5, 9);
    p.SetSorted2(true); // one item: nothing sorted, yet the order holds
    EXPECT_TRUE(p.Sorted2());
    // The order on member 2 is in force although nothing was sorted: 1 goes before 9.
    EXPECT_EQ(0, p.Add(6, 1));
    p.SetSorted1(false);
    EXPECT_TRUE(p.Sorted2());
    EXPECT_EQ(SListeOrdonnee, Erreur([&] { p.Insert(0, 0, 0); }));
    p.SetSorted2(false);
    EXPECT_FALSE(p.Sorted());
    // With no order left, Insert is allowed again and takes the position it is given.
    p.Insert(0, 7, 7);
    EXPECT_EQ(7, p.GetEntier1(0));

    TList3Int t;
    t.SetSorted3(true);
    for (auto [a, b, c] : {std::tuple{1, 1, 30}, {2, 2, 10}, {3, 3, 20}})
        t.Add(a, b, c);
    t.SetSorted1(false);
    t.SetSorted2(false);
    EXPECT_TRUE(t.Sorted3());
    EXPECT_EQ(2, t.IndexOfTriple(1, 1, 30));

    // A copy follows the target's order, not the source's.
    TList3Int copie;
    copie.SetSorted1(true);
    copie.Add(0, 0, 0);
    // The source runs 2, 3, 1 on its first member, because it is sorted on the third. The target
    // sorts on the first and loses its earlier (0,0,0).
    copie.Assign(t);
    EXPECT_TRUE(copie.Sorted1());
    ASSERT_EQ(3, copie.Count());
    EXPECT_EQ(1, copie.GetEntier1(0));
    EXPECT_EQ(3, copie.GetEntier1(2));
}

TEST(ListReel, DecimalTruncationAndSearches)
{
    struct Cas
    {
        double valeur;
        int dec;
        double stocke;
    };
    // Decimals are cut toward zero, not rounded: -1.239 gives -1.23. In binary 0.29 * 100 falls
    // just under 29, so 0.29 is stored as 0.28; searching cuts the sought value the same way and
    // still finds it.
    const Cas cas[] = {{0.29, 2, 0.28}, {-1.239, 2, -1.23}, {2.999, 2, 2.99}, {7.5, 0, 7.0}, {1.25, 1, 1.2}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.valeur);
        TListReel l;
        l.AddDec(c.valeur, c.dec);
        EXPECT_DOUBLE_EQ(c.stocke, l.GetReel(0));
        EXPECT_EQ(0, l.IndexOfDec(c.valeur, c.dec));
    }

    TListReel r;
    // Added in rising order by hand, as the list is not marked sorted. FindDec cuts 2.0049 to 2.00
    // and finds it at 1; for 2.5 it gives the insertion place, 2.
    for (const double d : {1.0, 2.0, 3.0})
        r.Add(d);
    int index = -1;
    EXPECT_TRUE(r.FindDec(2.0049, 2, index));
    EXPECT_EQ(1, index);
    EXPECT_FALSE(r.FindDec(2.5, 2, index));
    EXPECT_EQ(2, index);

    TListReel ordre;
    // Cut to two decimals, 3.141 repeats 3.14 and 1.009 repeats 1.00, so three of the five values
    // remain.
    for (const double d : {3.14159, 1.0, 3.141, 2.5, 1.009})
        ordre.AddOrderedDecNonDup(d, 2);
    EXPECT_EQ((std::vector<double>{1.0, 2.5, 3.14}), std::vector<double>(ordre.begin(), ordre.end()));
    // This method keeps its own order and refuses a list marked as sorted; the refused value is
    // not added.
    ordre.SetSorted(true);
    EXPECT_EQ(SListeOrdonnee, Erreur([&] { ordre.AddOrderedDecNonDup(9.0, 2); }));
    EXPECT_EQ(3, ordre.Count());
}

TEST(ListReel, IndexOfOrderAndSort)
{
    TListReel l;
    EXPECT_EQ(-1, l.IndexOfOrder(1.0));
    l.Add(4.0);
    EXPECT_EQ(0, l.IndexOfOrder(4.0));
    EXPECT_EQ(-1, l.IndexOfOrder(5.0));
    for (const double d : {1.0, 2.0, 3.0, 5.0, 6.0, 7.0, 8.0})
        l.Add(d);
    l.SetSorted(true); // 1 2 3 4 5 6 7 8
    // Looks up each of the eight positions, both ends included, since a wrong bound in the search
    // could miss just one of them.
    for (int i = 0; i < l.Count(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(i, l.IndexOfOrder(l.GetReel(i)));
        EXPECT_EQ(i, l.IndexOf(l.GetReel(i)));
    }
    EXPECT_EQ(-1, l.IndexOfOrder(4.5));
    EXPECT_EQ(2, l.IndexOfDecOrder(3.009, 2));

    TListReel t;
    for (const double d : {5.0, 3.0, 5.0, 1.0, 3.0})
        t.Add(d);
    t.Tri();
    EXPECT_TRUE(t.Sorted());
    EXPECT_EQ((std::vector<double>{1.0, 3.0, 3.0, 5.0, 5.0}), std::vector<double>(t.begin(), t.end()));
    EXPECT_EQ(1, t.Add(3.0)); // before the equal values
}
