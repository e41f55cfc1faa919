/*
 * Checks the string lists whose lines carry a number, the list with a configurable name separator,
 * the UTF-8 list and the stream functions for lines. Each test fills a list in memory, sorts,
 * searches, copies or saves it, then compares the lines with their values, or the exact bytes
 * written. A value sits in an object attached to its line, so sorting, assigning and deleting have
 * to treat the two together. The sort test also uses random lists, and its seed is printed for
 * replay.
 */
#include "base/streamio.h"
#include "base/tstringlistext.h"
#include "base/tstringlistint.h"
#include "base/tstringlistreel.h"
#include "base/tstringlistutf8.h"
#include "platform/exception.h"
#include "platform/tmemorystream.h"
#include "support/golden.h"
#include "support/tirage.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

namespace {

// Puts line and value in one string, in list order, so that a single comparison catches a wrong
// order as well as a value that left its line.
QString Lignes(const TStringListInt& l)
{
    QStringList s;
    for (int i = 0; i < l.Count(); ++i)
        s << QStringLiteral("%1=%2").arg(l[i]).arg(l.GetEntier(i));
    return s.join(u' ');
}

// Counts its destructions, to see that the lists free their items.
struct TEntierCompte : TunEntier
{
    explicit TEntierCompte(int* morts) : TunEntier(5), FMorts(morts) {}
    ~TEntierCompte() override { ++*FMorts; }
    int* FMorts;
};

} // namespace

TEST(StringListInt, ValuesSearchesAndSorts)
{
    TStringListInt l;
    l.Add(QStringLiteral("B"), 2);
    l.Add(QStringLiteral("A"), 7);
    EXPECT_EQ(1, l.IndexOfInt(7));
    EXPECT_EQ(-1, l.IndexOfInt(3));
    // The lines are already in ascending order of value (2, 7), so this sort must leave them. Only
    // after B becomes 9 does the second sort have something to move.
    l.Tri2();
    EXPECT_EQ(QStringLiteral("B=2 A=7"), Lignes(l));
    l.SetEntier(0, 9);
    l.Tri2();
    EXPECT_EQ(QStringLiteral("A=7 B=9"), Lignes(l));

    // Added without a value, C counts as 0 and therefore comes first once sorted.
    l.Add(QStringLiteral("C"));
    l.Insert(0, QStringLiteral("D"), 8);
    l.Tri();
    EXPECT_EQ(QStringLiteral("C=0 A=7 D=8 B=9"), Lignes(l));

    // Both sorts agree with an ordinary sort on random values.
    const quint64 graine = tirage::Graine(7);
    const int essais = tirage::Tours(50);
    tirage::Annonce(graine, essais);
    QRandomGenerator g(tirage::Germe32(graine));
    for (int essai = 0; essai < essais; ++essai) {
        SCOPED_TRACE(testing::Message() << "essai " << essai << ", replay: " << tirage::Rejoue(graine, essais));
        TStringListInt a, b;
        std::vector<int> origine;
        for (int i = 0, n = g.bounded(1, 30); i < n; ++i) {
            // Up to 29 lines share the ten values 0 to 9, so equal values are common. Each line's
            // text is its insertion index, which lets origine give back the value it started with;
            // the order among equal values is left open.
            const int v = g.bounded(10);
            a.Add(QString::number(i), v);
            b.Add(QString::number(i), v);
            origine.push_back(v);
        }
        std::vector<int> attendu = origine;
        std::sort(attendu.begin(), attendu.end());
        a.Tri();
        b.Tri2();
        for (int i = 0; i < a.Count(); ++i) {
            ASSERT_EQ(attendu[i], a.GetEntier(i)) << essai;
            ASSERT_EQ(attendu[i], b.GetEntier(i)) << essai;
            // Lines move with their values.
            ASSERT_EQ(origine[a.Strings(i).toInt()], a.GetEntier(i));
            ASSERT_EQ(origine[b.Strings(i).toInt()], b.GetEntier(i));
        }
    }
}

TEST(StringListInt, SortedAddFollowsThePolicyAndItemsAreOwned)
{
    struct Cas
    {
        TDuplicates doublons;
        int compte;
        bool erreur;
    };
    const Cas cas[] = {{TDuplicates::dupIgnore, 2, false},
                       {TDuplicates::dupAccept, 3, false},
                       {TDuplicates::dupError, 2, true}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(int(c.doublons));
        TStringListInt l;
        l.SetSorted(true);
        l.SetDuplicates(c.doublons);
        l.Add(QStringLiteral("b"), 1);
        l.Add(QStringLiteral("a"), 2);
        try {
            const int i = l.Add(QStringLiteral("b"), 3);
            EXPECT_FALSE(c.erreur);
            // With "a" at 0, the answer is 1 under both policies that do not raise: ignoring
            // returns the "b" already there, accepting puts the new one before it.
            EXPECT_EQ(1, i);
        } catch (const EListError& e) {
            EXPECT_TRUE(c.erreur);
            EXPECT_EQ(QStringLiteral("La liste de chaînes n'autorise pas les doublons"), e.Message());
        }
        EXPECT_EQ(c.compte, l.Count());
        EXPECT_EQ(QStringLiteral("a"), l[0]);
        // Inserting at a chosen position would break the order, so a sorted list refuses it under
        // each of the three policies.
        EXPECT_THROW(l.Insert(0, QStringLiteral("z"), 1), EListError);
    }

    int morts = 0;
    {
        TStringListInt l;
        l.AddObject(QStringLiteral("x"), new TEntierCompte(&morts));
        l.AddObject(QStringLiteral("y"), new TEntierCompte(&morts));
        l.AddObject(QStringLiteral("z"), new TEntierCompte(&morts));
        EXPECT_EQ(5, l.GetEntier(0));
        // Deleting a line frees its item at once. The two left go with the list at the end of the
        // block, which makes 1 + 2 = 3.
        l.Delete(0);
        EXPECT_EQ(1, morts);
    }
    EXPECT_EQ(3, morts);
}

TEST(StringListReel, AssignTruncationAndSort)
{
    TStringList simple;
    simple.Add(QStringLiteral("un"));
    simple.Add(QStringLiteral("deux"));
    simple.Add(QStringLiteral("trois"));
    TStringListReel r;
    r.Add(QStringLiteral("ancien"), 4.0);
    // Assigning replaces the old content, so "ancien" disappears, and lines from a list without
    // values start at 0.0.
    r.Assign(simple);
    ASSERT_EQ(3, r.Count());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(0.0, r.GetReel(i));

    // Decimals are cut, not rounded: 2.999 to two places gives 2.99 instead of 3.00. The search
    // cuts its argument too, so 2.9951 finds the same line.
    r.AddDec(QStringLiteral("quatre"), 2.999, 2);
    EXPECT_DOUBLE_EQ(2.99, r.GetReel(3));
    EXPECT_EQ(3, r.IndexOfDec(2.9951, 2));
    r.SetReel(0, -1.5);
    r.Tri();
    EXPECT_EQ(QStringLiteral("un"), r[0]);
    EXPECT_EQ(QStringLiteral("quatre"), r[3]);

    TStringListReel copie;
    copie.Assign(r);
    EXPECT_EQ(r.ToQStringList(), copie.ToQStringList());
    EXPECT_DOUBLE_EQ(2.99, copie.GetReel(3));
    r.SetReel(3, 1.0);
    EXPECT_DOUBLE_EQ(2.99, copie.GetReel(3)); // items are copied, not shared

    TStringListInt entiers;
    entiers.Add(QStringLiteral("x"), 4);
    TStringListInt autre;
    autre.Assign(entiers);
    EXPECT_EQ(4, autre.GetEntier(0));
}

TEST(StringListExt, LongSeparator)
{
    TStringListExt l;
    l.SetValeurEgal(QStringLiteral(":="));
    l.Add(QStringLiteral("a:=1"));
    l.Add(QStringLiteral("b = 2"));
    l.Add(QStringLiteral("B:=3"));
    l.Add(QStringLiteral("c:=x:=y"));
    // "b = 2" does not hold the separator ":=" and so has no name here. The match is "B:=3" at
    // index 2, case being ignored by default.
    EXPECT_EQ(2, l.IndexOfName(QStringLiteral("b")));
    EXPECT_EQ(QStringLiteral("1"), l.GetValeur(QStringLiteral("a")));
    // Only the first separator splits the line; later ones belong to the value.
    EXPECT_EQ(QStringLiteral("x:=y"), l.GetValeur(QStringLiteral("c")));
    EXPECT_TRUE(l.GetValeur(QStringLiteral("d")).isEmpty());
    EXPECT_EQ(u'=', l.NameValueSeparator()); // two characters: the platform's stays

    l.SetCaseSensitive(true);
    EXPECT_EQ(-1, l.IndexOfName(QStringLiteral("b")));

    l.SetValeurEgal(QStringLiteral(":"));
    EXPECT_EQ(u':', l.NameValueSeparator());
    TStringListExt copie;
    copie.Assign(l);
    EXPECT_EQ(QStringLiteral(":"), copie.ValeurEgal());
    // The copy takes over the separator ":", so "a:=1" now splits after the colon and the equals
    // sign falls into the value.
    EXPECT_EQ(QStringLiteral("=1"), copie.GetValeur(QStringLiteral("a")));
}

TEST(StringListUTF8, SavesWithMarkAndCrLf)
{
    QTemporaryDir dir;
    const QString nom = dir.filePath(QStringLiteral("liste.txt"));
    TStringListUTF8 l;
    l.Add(QStringLiteral("éà"));
    l.SaveToFile(nom);
    QFile f(nom);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Byte-order mark, then two bytes for each accented letter, then CR LF even after the last
    // line.
    EXPECT_TRUE(BytesEqual(Hex("EFBBBF C3A9 C3A0 0D0A"), f.readAll()));

    TStringListUTF8 lu;
    lu.LoadFromFile(nom);
    EXPECT_EQ(l.ToQStringList(), lu.ToQStringList());
}

TEST(StringListStreams, LinesRoundTripUnderTheReadersRules)
{
    TStringListInt source;
    source.Add(QStringLiteral(" b "), 4);
    source.Add(QStringLiteral("a"), 5);
    TMemoryStream m;
    StreamWriteStrings(m, source);
    // A count of 2, then a length and the text for each line. " b " is written trimmed, as one
    // byte, and the values 4 and 5 are not written at all.
    EXPECT_TRUE(BytesEqual(Hex("02000000 01000000 62 01000000 61"), m.Data()));

    TStringListInt lu;
    lu.Add(QStringLiteral("ancien"), 1);
    lu.SetSorted(true);
    m.SetPosition(0);
    StreamReadStrings(m, lu);
    // Reading drops "ancien" and keeps the target sorted, so "a" precedes "b" although the stream
    // has them the other way round. Values come back as 0.
    EXPECT_EQ(QStringLiteral("a=0 b=0"), Lignes(lu));
}
