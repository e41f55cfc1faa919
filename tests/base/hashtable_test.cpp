/*
 * Exercises a string-keyed hash table that can hold an object per key: bucket sizing, hashing,
 * duplicate policies, iteration, ownership and the saved form. Objects pass through streams by way
 * of the OnSauveObjet and OnChargeObjet callbacks, which must be set before saving or loading.
 * Expected byte blocks are spelled out in hexadecimal, so a change in the saved layout shows up at
 * once. The last test covers a separate base class that answers interface queries.
 */
#include "base/streamio.h"
#include "base/tlistint.h"
#include "base/trd_hashtable.h"
#include "base/trd_interfacedobject.h"
#include "platform/exception.h"
#include "platform/tmemorystream.h"
#include "support/golden.h"

namespace {

// Counts its destructions, to see which objects the table frees.
struct TCompte : TObject
{
    explicit TCompte(int* morts, int v = 0) : FMorts(morts), valeur(v) {}
    ~TCompte() override { ++*FMorts; }
    // Points to a counter owned by the test, which must outlive the object because the destructor
    // writes to it.
    int* FMorts;
    int valeur;
};

// The two callbacks must agree on the form: one 32-bit integer per object. An object of another
// class writes nothing, and so is saved with no bytes of its own. Loading allocates a new object
// that the table, or the test, has to free.
void BrancheEntiers(TRD_HashTable& t)
{
    t.OnSauveObjet = [](TRD_HashTable*, TObject* obj, TStream& flx) {
        if (auto* e = dynamic_cast<TunEntier*>(obj))
            StreamWriteInt32(flx, e->entier);
    };
    t.OnChargeObjet = [](TRD_HashTable*, TStream& flx, TObject*& obj) {
        obj = new TunEntier(StreamReadInt32(flx));
    };
}

QByteArray Enregistre(TRD_HashTable& t)
{
    TMemoryStream m;
    t.SaveToStream(m);
    return m.Data();
}

} // namespace

TEST(HashTable, SizesAndHash)
{
    TRD_HashTable t;
    // Expected pairs of item count and bucket count. Up to 1000 items, negatives included, the
    // result is 1000; the other rows match n/2 up to 9999, n/4 up to 99999 and n/64 from 100000,
    // rounded down: 100000 / 64 = 1562.5 gives 1562.
    const std::pair<qint32, qint32> tailles[] = {{0, 1000},     {1000, 1000},   {1001, 500},    {9999, 4999},
                                                 {10000, 2500}, {99999, 24999}, {100000, 1562}, {-5, 1000}};
    for (auto [n, seaux] : tailles) {
        SCOPED_TRACE(n);
        EXPECT_EQ(seaux, t.CalculTailleHT(n));
    }
    EXPECT_EQ(1000u, t.TailleHashTable());
    EXPECT_EQ(4999u, TRD_HashTable(9999).TailleHashTable());
    // A second argument fixes the bucket count and overrides the 4999 derived from the first.
    EXPECT_EQ(7u, TRD_HashTable(9999, 7).TailleHashTable());

    // With character codes 97 and 98 the expected value is 97 * 4 + 98 = 486. Saved tables store
    // entries by bucket, so a different hash would make them unreadable by key.
    EXPECT_EQ(486u, t.HashOf(QStringLiteral("ab")));
    EXPECT_EQ(t.HashOf(QStringLiteral("ABC")), t.HashOf(QStringLiteral("abc")));
    t.Add(QStringLiteral("ABC"));
    EXPECT_TRUE(t.Exists(QStringLiteral("abc")));

    // Only A to Z fold by default: accented capitals make other keys.
    EXPECT_NE(t.HashOf(QStringLiteral("Été")), t.HashOf(QStringLiteral("été")));
    t.Add(QStringLiteral("Été"));
    EXPECT_FALSE(t.Exists(QStringLiteral("été")));
    t.SetUseAnsiLowerForKey(true);
    EXPECT_EQ(t.HashOf(QStringLiteral("Été")), t.HashOf(QStringLiteral("été")));
    t.SetCaseSensitive(true);
    EXPECT_NE(t.HashOf(QStringLiteral("ABC")), t.HashOf(QStringLiteral("abc")));

    // The callback replaces the built-in hash altogether; here it returns the key length.
    t.OnCustomHash = [](TRD_HashTable*, const QString& k) { return static_cast<quint32>(k.size()); };
    EXPECT_EQ(3u, t.HashOf(QStringLiteral("xyz")));
}

TEST(HashTable, DuplicatesPolicies)
{
    TRD_HashTable t;
    // These objects live on the stack, so no table in this test may be told to own them.
    TunEntier a(1), b(2), c(3);
    t.Add(QStringLiteral("k"), &a);
    t.Add(QStringLiteral("K"), &b);
    t.Add(QStringLiteral("k"), &c);
    EXPECT_EQ(3, t.Count());
    std::vector<TObject*> objets;
    t.ObjectsOf(QStringLiteral("k"), objets);
    EXPECT_EQ((std::vector<TObject*>{&c, &b, &a}), objets); // each added before its equals
    // A key that is not found leaves the vector as it was: the three earlier results stay.
    t.ObjectsOf(QStringLiteral("absent"), objets);
    EXPECT_EQ(3u, objets.size());

    TRD_HashTable ignore;
    ignore.SetDuplicates(TDuplicates::dupIgnore);
    // Under dupIgnore the second Add returns the place of the existing entry and drops its own
    // object, so the key still leads to a.
    const THT_Index premier = ignore.Add(QStringLiteral("x"), &a);
    const THT_Index second = ignore.Add(QStringLiteral("X"), &b);
    EXPECT_EQ(premier.idTSL, second.idTSL);
    EXPECT_EQ(1, ignore.Count());
    EXPECT_EQ(&a, ignore.IndexOf(QStringLiteral("x")));

    TRD_HashTable refuse;
    refuse.SetDuplicates(TDuplicates::dupError);
    refuse.Add(QStringLiteral("x"));
    try {
        refuse.Add(QStringLiteral("x"));
        ADD_FAILURE() << "no error";
    } catch (const EListError& e) {
        EXPECT_EQ(SDuplicateString, e.Message());
    }
    EXPECT_EQ(1, refuse.Count());
}

TEST(HashTable, IterationAndDeleteWhileIterating)
{
    // On an empty table InitNext still succeeds; Next is the call that reports there is nothing to
    // visit.
    TRD_HashTable vide;
    EXPECT_TRUE(vide.InitNext());
    EXPECT_FALSE(vide.Next());
    EXPECT_TRUE(vide.ValeurActu().isEmpty());
    EXPECT_FALSE(vide.DeleteActu(true));

    TRD_HashTable dernier(1, 5);
    // Puts the single key in the last of five buckets, so Next has to step over four empty ones.
    // Before that first Next there is no current entry, hence the null object.
    dernier.OnCustomHash = [](TRD_HashTable*, const QString&) { return 4u; };
    dernier.Add(QStringLiteral("seul"));
    dernier.InitNext();
    EXPECT_EQ(nullptr, dernier.ObjetActu());
    EXPECT_TRUE(dernier.Next());
    EXPECT_EQ(QStringLiteral("seul"), dernier.ValeurActu());
    EXPECT_FALSE(dernier.Next());

    int morts = 0;
    // Twenty keys in three buckets force several keys to share one. Visiting follows the buckets
    // and not the order of addition, so both lists are sorted before they are compared.
    TRD_HashTable t(1, 3);
    t.SetOwnsObjects(true);
    QStringList cles;
    for (int i = 0; i < 20; ++i) {
        cles << QStringLiteral("cle%1").arg(i);
        t.Add(cles.last(), new TCompte(&morts, i));
    }
    QStringList vues;
    t.InitNext();
    while (t.Next())
        vues << t.ValeurActu();
    vues.sort();
    cles.sort();
    EXPECT_EQ(cles, vues);

    t.InitNext();
    t.Next();
    int supprimees = 0;
    // Deleting the current entry makes the following one current, without a call to Next. The
    // result tells whether an entry was deleted: true twenty times, the last entry included, then
    // false.
    while (t.DeleteActu(true))
        ++supprimees;
    EXPECT_EQ(20, supprimees);
    EXPECT_EQ(0, t.Count());
    EXPECT_EQ(20, morts);
}

TEST(HashTable, ChangingKeysAndObjects)
{
    // Declared before the table so that it still exists if the table's destruction frees counted
    // objects.
    int morts = 0;
    TRD_HashTable t;
    t.SetOwnsObjects(true);
    t.SetDuplicates(TDuplicates::dupIgnore);
    t.Add(QStringLiteral("un"), new TCompte(&morts, 1));
    t.Add(QStringLiteral("deux"), new TCompte(&morts, 2));

    THT_Index i = t.IndexHTOf(QStringLiteral("un"));
    ASSERT_TRUE(i.valide);
    const THT_Index avant = i;
    // Setting an entry to its own key is not a duplicate and leaves it in its bucket. Taking the
    // key of another entry, here "DEUX" against "deux", is refused with false under dupIgnore.
    EXPECT_TRUE(t.SetValeur(i, QStringLiteral("un")));
    EXPECT_EQ(avant.idHT, i.idHT);
    EXPECT_FALSE(t.SetValeur(i, QStringLiteral("DEUX")));
    EXPECT_TRUE(t.Exists(QStringLiteral("un")));

    // Renaming moves the entry and updates i to follow it, so i can still be used below. The
    // object goes along and is not freed.
    EXPECT_TRUE(t.SetValeur(i, QStringLiteral("trois")));
    EXPECT_FALSE(t.Exists(QStringLiteral("un")));
    EXPECT_EQ(QStringLiteral("trois"), t.GetValeur(i));
    EXPECT_EQ(1, static_cast<TCompte*>(t.GetObjet(i))->valeur);
    EXPECT_EQ(2, t.Count());
    EXPECT_EQ(0, morts);

    t.SetDuplicates(TDuplicates::dupError);
    try {
        t.SetValeur(i, QStringLiteral("deux"));
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(QStringLiteral("La table de hachage n'autorise pas les doublons: deux"), e.Message());
    }

    // A replaced object is the caller's again; a deleted entry's is freed.
    TCompte* ancien = static_cast<TCompte*>(t.GetObjet(i));
    EXPECT_TRUE(t.SetObjet(i, new TCompte(&morts, 9)));
    EXPECT_EQ(0, morts);
    delete ancien;
    EXPECT_TRUE(t.Delete(i));
    // One death is the manual delete of the old object, the other is the object 9 freed with its
    // entry.
    EXPECT_EQ(2, morts);
    EXPECT_FALSE(t.Delete(i));
    // The valide flag does not replace the range checks: a bucket of -1 or a position of 99 is
    // answered with false or an empty key.
    EXPECT_FALSE(t.SetObjet(THT_Index{-1, 0, true}, nullptr));
    EXPECT_TRUE(t.GetValeur(THT_Index{0, 99, true}).isEmpty());
}

TEST(HashTable, BlockLayout)
{
    TRD_HashTable t(1, 2);
    t.Add(QStringLiteral(" a "));
    // After a zero integer comes the block size, 0x1D = 29 bytes: 10 for the settings, starting
    // with the bucket count, 15 for bucket 0 and 4 for the empty bucket 1. A bucket is its entry
    // count, then per entry the key length, the key and the object size.
    EXPECT_TRUE(BytesEqual(Hex("00000000 1D000000"
                               "02000000 00 01000000 00"
                               "01000000 03000000 206120 00000000" // " a " hashes to bucket 0
                               "00000000"),
                           Enregistre(t)));
    TStringList repartition;
    t.Repartition(&repartition);
    // Each line is a bucket number, a tab and its number of entries.
    EXPECT_EQ(QStringLiteral("0\t1,1\t0"), repartition.ToQStringList().join(u','));

    // Blanks around a key stay, so the reloaded key still hashes to its bucket.
    TRD_HashTable lu;
    TMemoryStream m(Enregistre(t));
    lu.LoadFromStream(m);
    EXPECT_TRUE(lu.Exists(QStringLiteral(" a ")));
}

TEST(HashTable, ThousandKeysSurviveSaveAndLoad)
{
    TRD_HashTable t(1000);
    t.SetOwnsObjects(true);
    BrancheEntiers(t);
    for (int i = 0; i < 1000; ++i)
        t.Add(QStringLiteral("Clé n°%1").arg(i), new TunEntier(i));
    const QByteArray octets = Enregistre(t);

    // Starts with three buckets on purpose: loading must replace them with the 1000 that were
    // saved.
    TRD_HashTable lu(1, 3);
    BrancheEntiers(lu);
    TMemoryStream m(octets);
    lu.LoadFromStream(m);
    EXPECT_EQ(1000, lu.Count());
    EXPECT_EQ(1000u, lu.TailleHashTable());
    EXPECT_TRUE(lu.OwnsObjects());
    for (int i = 0; i < 1000; ++i) {
        TObject* objet = nullptr;
        // Case differs from the saved key in C and N, which fold by default, while é is written
        // the same.
        ASSERT_TRUE(lu.Exists(QStringLiteral("clé N°%1").arg(i), objet)) << i;
        EXPECT_EQ(i, static_cast<TunEntier*>(objet)->entier);
    }
    EXPECT_EQ(octets, Enregistre(lu));

    TRD_HashTable copie;
    // The callback makes a separate object for the copy. Both tables own their objects, so sharing
    // them would free each one twice. Adding 1 shows that the callback was used: key 7 gives 8.
    copie.Assign(lu, [](TRD_HashTable*, TObject* src, TObject*& dest) {
        dest = new TunEntier(static_cast<TunEntier*>(src)->entier + 1);
    });
    copie.SetOwnsObjects(true);
    EXPECT_EQ(1000, copie.Count());
    EXPECT_EQ(8, static_cast<TunEntier*>(copie.IndexOf(QStringLiteral("Clé n°7")))->entier);
    copie.Add(QStringLiteral("Clé n°7"));
    EXPECT_EQ(1001, copie.Count()); // still sorted buckets: found and inserted in place
}

TEST(HashTable, DamagedBlocks)
{
    // Wraps a block in a leading zero and its true length, so that the damage lies inside the
    // block and not in its header.
    const auto charge = [](const QByteArray& bloc, TRD_HashTable& t) {
        TMemoryStream m;
        StreamWriteInt32(m, 0);
        StreamWriteInt32(m, static_cast<qint32>(bloc.size()));
        m.Write(bloc.constData(), bloc.size());
        m.SetPosition(0);
        t.LoadFromStream(m);
    };
    struct Cas
    {
        const char* nom;
        QByteArray bloc;
    };
    const Cas erreurs[] = {
        {"no bucket", Hex("00000000 00 01000000 00")},
        {"negative size", Hex("FFFFFFFF 00 01000000 00")},
        {"huge size", Hex("FFFFFF7F 00 01000000 00")},
        {"huge entry count", Hex("01000000 00 01000000 00 FFFFFF7F")},
        {"object past the end", Hex("01000000 00 01000000 00 01000000 01000000 61 10000000 0102")},
    };
    for (const Cas& c : erreurs) {
        SCOPED_TRACE(c.nom);
        TRD_HashTable t;
        t.Add(QStringLiteral("avant"));
        // A failed load has already dropped the former content, yet the table stays usable: it is
        // empty and accepts new keys.
        EXPECT_THROW(charge(c.bloc, t), EReadError);
        EXPECT_EQ(0, t.Count());
        t.Add(QStringLiteral("après"));
        EXPECT_TRUE(t.Exists(QStringLiteral("après")));
    }

    // Short blocks keep defaults: only the size, or entries cut after their key.
    TRD_HashTable t;
    charge(Hex("03000000"), t);
    EXPECT_EQ(3u, t.TailleHashTable());
    EXPECT_EQ(TDuplicates::dupAccept, t.Duplicates());
    EXPECT_EQ(0, t.Count());

    // The first key announces 0x40 = 64 bytes but one is left, 0x62, so the key is "b". The second
    // entry has no data at all and still counts.
    charge(Hex("01000000 01 07000000 00 02000000 40000000 62"), t);
    EXPECT_EQ(TDuplicates::dupAccept, t.Duplicates()); // unknown policy ignored
    EXPECT_TRUE(t.OwnsObjects());
    EXPECT_EQ(2, t.Count());
    EXPECT_TRUE(t.Exists(QStringLiteral("b")));
}

TEST(HashTable, InterfacedObjectAnswersOnlyForItsInterfaces)
{
    struct TAvecInterface : TRD_InterfacedObject
    {
        TGUID connu{0x12345678, 1, 2, {}};
        int interface = 0;
        void* Interface(const TGUID& IID) override { return IID == connu ? &interface : nullptr; }
    } objet;
    // Starts as a non-null pointer to show that a refused query clears it.
    void* obj = &objet;
    EXPECT_EQ(TRD_InterfacedObject::E_NOINTERFACE, objet.QueryInterface(TGUID{}, obj));
    EXPECT_EQ(nullptr, obj);
    EXPECT_EQ(0, objet.QueryInterface(objet.connu, obj));
    EXPECT_EQ(&objet.interface, obj);
    // A result of -1 means that references are not counted, so the object's life stays with its
    // owner, here the stack.
    EXPECT_EQ(-1, objet._AddRef());
    EXPECT_EQ(-1, objet._Release());
}
