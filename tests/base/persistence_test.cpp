/*
 * Round-trips small test classes through the object streams and checks the exact bytes, above all
 * that data written by a newer class survives a load and save by an older one. An object is framed
 * as version, block size and block; what its LoadStream leaves unread is kept and written back
 * after the known fields. Classes with several levels do this per level, through sub-blocks and
 * tagged entries. New hands back an object already initialised, while the lists declared as locals
 * have Init called on them first.
 */
#include "base/streamframing.h"
#include "base/streamio.h"
#include "base/tobjectliststreamsignature.h"
#include "base/tobjectwithstream.h"
#include "base/tpersistentwithstream.h"
#include "platform/exception.h"
#include "support/golden.h"

#include <QTemporaryDir>

namespace {

// A record with `known` int32 fields; each is read only while its block has
// bytes left, as every descendant does.
class TFields : public TObjectWithStream
{
public:
    // The value must not exceed 5, the length of F, since both loops index F up to it.
    explicit TFields(int known) : FKnown(known) {}
    void Init() override
    {
        // The base goes first so that the version set here stands. -1 marks a field that no load
        // has filled.
        TObjectWithStream::Init();
        FVersion = 4;
        std::fill(std::begin(F), std::end(F), -1);
    }
    void LoadStream(TStream& b) override
    {
        // Stopping at the end of the block leaves missing fields at -1; stopping at FKnown leaves
        // newer bytes unread for the base class to keep.
        for (int i = 0; i < FKnown && b.Position() < b.Size(); ++i)
            F[i] = StreamReadInt32(b);
    }
    void SaveStream(TStream& b) override
    {
        for (int i = 0; i < FKnown; ++i)
            StreamWriteInt32(b, F[i]);
    }
    int FKnown;
    qint32 F[5];
};

// Two class levels, each its own sub-block; `extra` adds fields this build of
// the class would not know.
class TLevelA : public TPersistentWithStream
{
public:
    explicit TLevelA(bool extra) : FExtra(extra) {}
    void Init() override
    {
        TPersistentWithStream::Init();
        A = 0;
        AExtra = 0;
    }
    void LoadStream(TStream& flx) override
    {
        // The buffer holds this level's bytes alone, so the size tests below cannot run on into
        // the data of the next level.
        TMemoryStream b;
        ReadSubBlock(flx, b);
        if (b.Position() < b.Size())
            A = StreamReadInt32(b);
        if (FExtra && b.Position() < b.Size())
            AExtra = StreamReadInt32(b);
        // What is left in b is filed under this level's tag. SaveStream asks for the same tag, and
        // it must differ between levels or one could take the other's bytes.
        GardeFluxTampon(b, QStringLiteral("TLevelA"));
    }
    void SaveStream(TStream& flx) override
    {
        TMemoryStream b;
        StreamWriteInt32(b, A);
        if (FExtra)
            StreamWriteInt32(b, AExtra);
        // The kept bytes go in after the known fields and before WriteSubBlock, so that the size
        // written for the sub-block covers them.
        RestitueFluxTampon(b, QStringLiteral("TLevelA"));
        WriteSubBlock(flx, b);
    }
    bool FExtra;
    qint32 A = 0, AExtra = 0;
};

class TLevelB : public TLevelA
{
public:
    explicit TLevelB(bool extra) : TLevelA(extra) {}
    void Init() override
    {
        TLevelA::Init();
        B = QString();
        BExtra = QString();
    }
    void LoadStream(TStream& flx) override
    {
        // The parent level comes first in both directions, because the two sub-blocks follow one
        // another in flx and are told apart by their order.
        TLevelA::LoadStream(flx);
        TMemoryStream b;
        ReadSubBlock(flx, b);
        if (b.Position() < b.Size())
            StreamReadAnsiStr(b, B);
        if (FExtra && b.Position() < b.Size())
            StreamReadAnsiStr(b, BExtra);
        GardeFluxTampon(b, QStringLiteral("TLevelB"));
    }
    void SaveStream(TStream& flx) override
    {
        TLevelA::SaveStream(flx);
        TMemoryStream b;
        StreamWriteAnsiStr(b, B);
        if (FExtra)
            StreamWriteAnsiStr(b, BExtra);
        RestitueFluxTampon(b, QStringLiteral("TLevelB"));
        WriteSubBlock(flx, b);
    }
    QString B, BExtra;
};

class TItem : public TObjectWithStream
{
public:
    void Init() override
    {
        TObjectWithStream::Init();
        Value = -1;
    }
    void LoadStream(TStream& b) override
    {
        if (b.Position() < b.Size())
            Value = StreamReadInt32(b);
    }
    void SaveStream(TStream& b) override { StreamWriteInt32(b, Value); }
    qint32 Value = -1;
};

// The base is a parameter so that the plain and the signed list share the same item handling.
// Members inherited from it need this->, because the compiler does not look into a dependent base.
template <class Base> class TItemsT : public TTypedListWithStream<TItem, Base>
{
public:
    void LoadItem(TStream& flx) override
    {
        auto item = New<TItem>();
        item->LoadFromStream(flx);
        this->Add(std::move(item));
    }
    void SaveItem(int index, TStream& flx) override { this->Items(index)->SaveToStream(flx); }
    void AddValue(qint32 v)
    {
        auto item = New<TItem>();
        item->Value = v;
        this->Add(std::move(item));
    }
};
using TItems = TItemsT<TObjectListWithStream>;

class TSignedItems : public TItemsT<TObjectListStreamSignature>
{
public:
    // The signature goes out as its bare characters with no length in front, 53 49 47 31 in the
    // expected bytes.
    TSignedItems() { FSignature = "SIG1"; }
};

QByteArray Save(auto& object)
{
    TMemoryStream m;
    object.SaveToStream(m);
    return m.Data();
}

} // namespace

TEST(ObjectWithStream, OlderReaderKeepsNewerFieldsAndWritesThemBack)
{
    auto newer = New<TFields>(5);
    for (int i = 0; i < 5; ++i)
        newer->F[i] = 10 + i;
    // Little-endian int32 values: version 4, block size 0x14 = 20, then the five fields 10 to 14.
    const QByteArray saved = Save(*newer);
    EXPECT_TRUE(BytesEqual(Hex("04000000 14000000 0A000000 0B000000 0C000000 0D000000 0E000000"), saved));

    auto older = New<TFields>(3);
    // The bytes after the frame must stay unread, so the position ends at 28. Of the 20 bytes in
    // the block, 12 are read and 8 remain as the tail.
    TMemoryStream in(saved + "tail");
    older->LoadFromStream(in);
    EXPECT_EQ(in.Position(), saved.size());
    EXPECT_EQ(older->F[2], 12);
    EXPECT_EQ(older->FluxTampon().Size(), 8);
    // Saved twice to show the tail is not consumed by a save.
    EXPECT_TRUE(BytesEqual(saved, Save(*older)));
    EXPECT_TRUE(BytesEqual(saved, Save(*older)));

    auto again = New<TFields>(5);
    TMemoryStream back(Save(*older));
    again->LoadFromStream(back);
    EXPECT_EQ(again->F[4], 14);
}

TEST(ObjectWithStream, NewerReaderKeepsDefaultsOfMissingFields)
{
    auto older = New<TFields>(3);
    older->F[0] = 1;
    older->F[1] = 2;
    older->F[2] = 3;
    // The block holds 12 bytes, so the two extra fields must keep -1 rather than eat into the text
    // that follows the frame.
    TMemoryStream in(Save(*older) + "next");
    auto newer = New<TFields>(5);
    newer->LoadFromStream(in);
    EXPECT_EQ(newer->F[2], 3);
    EXPECT_EQ(newer->F[3], -1);
    EXPECT_EQ(newer->F[4], -1);
    EXPECT_EQ(in.Position(), 8 + 12);
}

TEST(ObjectWithStream, FramesWithoutABlock)
{
    struct Case
    {
        const char* name;
        const char* hex;
        qint32 version;
        qint64 position;
        bool throws;
    };
    // FEFFFFFF is -2: sizes of zero or less mean no block, and what follows is left alone. A size
    // of 4 is accepted when the stream ends there, but 16 with just 4 bytes left throws. In
    // throwing rows the position is not compared.
    const Case cases[] = {
        {"empty stream", "", 4, 0, false},
        {"version only", "07000000", 7, 4, false},
        {"size 0 consumes 8 bytes", "07000000 00000000 01000000", 7, 8, false},
        {"negative size", "07000000 FEFFFFFF 01000000", 7, 8, false},
        {"positive size at the end", "07000000 04000000", 7, 8, false},
        {"size past the end", "07000000 10000000 01000000", 7, -1, true},
        {"huge size", "07000000 FFFFFF7F 01000000", 7, -1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto o = New<TFields>(5);
        o->F[0] = 99;
        TMemoryStream in(Hex(c.hex));
        if (c.throws) {
            EXPECT_THROW(o->LoadFromStream(in), EReadError);
        } else {
            o->LoadFromStream(in);
            EXPECT_EQ(in.Position(), c.position);
        }
        // These hold after a throw too: the fields were reset, which wiped the 99, and the version
        // was read before the size was refused.
        EXPECT_EQ(o->Version(), c.version);
        EXPECT_EQ(o->F[0], -1);
    }
}

TEST(PersistentWithStream, EachLevelKeepsItsOwnUnknownBytes)
{
    auto newer = New<TLevelB>(true);
    newer->A = 1;
    newer->AExtra = 2;
    newer->B = QStringLiteral("b");
    newer->BExtra = QStringLiteral("extra");
    const QByteArray saved = Save(*newer);

    auto older = New<TLevelB>(false);
    TMemoryStream in(saved);
    older->LoadFromStream(in);
    EXPECT_EQ(older->A, 1);
    EXPECT_EQ(older->B, QStringLiteral("b"));
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        EXPECT_TRUE(BytesEqual(saved, Save(*older)));
    }

    auto reread = New<TLevelB>(true);
    TMemoryStream back(Save(*older));
    reread->LoadFromStream(back);
    EXPECT_EQ(reread->AExtra, 2);
    EXPECT_EQ(reread->BExtra, QStringLiteral("extra"));
}

TEST(PersistentWithStream, LevelWithoutTailLeavesTheNextLevelsEntry)
{
    // Only level B has unknown bytes: level A must not take B's entry.
    auto newer = New<TLevelB>(true);
    newer->B = QStringLiteral("b");
    newer->BExtra = QStringLiteral("x");
    TMemoryStream m;
    newer->SaveToStream(m);
    QByteArray bytes = m.Data();
    // Make level A's sub-block hold exactly what the older class reads.
    auto mixed = New<TLevelB>(false);
    mixed->A = 5;
    mixed->B = QStringLiteral("b");
    // The stream is built by hand: A's sub-block has its 4 known bytes and no more, while B's
    // holds b and then x, unknown to the older class. If A took the entry filed by B, x would end
    // up in the wrong sub-block and the bytes would differ.
    TMemoryStream a;
    {
        TMemoryStream block;
        StreamWriteInt32(block, 5);
        WriteSubBlock(a, block);
        TMemoryStream b2;
        StreamWriteAnsiStr(b2, QStringLiteral("b"));
        StreamWriteAnsiStr(b2, QStringLiteral("x"));
        WriteSubBlock(a, b2);
    }
    TMemoryStream framed;
    TMemoryStream aCopy(a.Data());
    WriteObjectFrame(framed, 0, aCopy);
    // Writing left the position at the end, and the load starts from the current one.
    framed.SetPosition(0);
    auto older = New<TLevelB>(false);
    older->LoadFromStream(framed);
    EXPECT_TRUE(BytesEqual(framed.Data(), Save(*older)));
}

TEST(FluxTampon, EmptyTagsAreRefused)
{
    TMemoryStream src(QByteArray("abc")), tail;
    try {
        SaveFluxFrom(src, tail, QString());
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("SaveFluxFrom : Chaine non initialisée"));
    }
    try {
        SaveFluxTo(tail, src, QString());
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("SaveFluxTo : Chaine non initialisée"));
    }
    SaveFluxFrom(src, tail, QStringLiteral("TX"));
    // An entry is a length byte, the tag, an int32 size and the data: 02, TX, 3, abc. All three
    // bytes of src are there, so the refused calls did not use it up.
    EXPECT_TRUE(BytesEqual(Hex("02 5458 03000000 616263"), tail.Data()));
    tail.SetPosition(0);
    TMemoryStream dest;
    SaveFluxTo(tail, dest, QStringLiteral("ty")); // another tag: left in place
    EXPECT_EQ(tail.Position(), 0);
    SaveFluxTo(tail, dest, QStringLiteral("tx")); // tags compare without case
    EXPECT_EQ(dest.Data(), QByteArray("abc"));
}

TEST(ObjectListWithStream, RoundTripAndShortBlock)
{
    TItems list;
    list.Init();
    list.SetVersion(2);
    list.AddValue(10);
    list.AddValue(20);
    const QByteArray two = Save(list);
    // Version 2, block size 0x1C = 28, count 2, then two items of 12 bytes each: 4 + 2 * 12 = 28.
    // An item is version 0, size 4 and the value.
    EXPECT_TRUE(BytesEqual(Hex("02000000 1C000000 02000000"
                               "00000000 04000000 0A000000"
                               "00000000 04000000 14000000"),
                           two));

    // Count says 3, block holds 2: the third item comes with its defaults.
    QByteArray three = two;
    // Byte 8 is the low byte of the count, behind version and size at 4 bytes each.
    three[8] = 3;
    TItems loaded;
    loaded.Init();
    TMemoryStream in(three);
    loaded.LoadFromStream(in);
    ASSERT_EQ(loaded.Count(), 3);
    EXPECT_EQ(loaded.Items(1)->Value, 20);
    EXPECT_EQ(loaded.Items(2)->Value, -1);
    EXPECT_EQ(loaded.Version(), 2);

    // A count no block could hold is damage, not a request for a billion items.
    QByteArray huge = two;
    huge[8] = '\xFF';
    huge[9] = '\xFF';
    huge[10] = '\xFF';
    huge[11] = '\x7F';
    TMemoryStream bad(huge);
    EXPECT_THROW(loaded.LoadFromStream(bad), EReadError);
}

TEST(ObjectListWithStream, TailIsKeptOnceOverRepeatedLoads)
{
    TItems list;
    list.Init();
    list.AddValue(1);
    TMemoryStream m;
    list.SaveToStream(m);
    QByteArray withTail = m.Data();
    withTail.append("ZZ");
    // The block size at byte 4 has to grow from 16 to 18, or ZZ would lie outside the block and
    // not count as its tail.
    withTail[4] = static_cast<char>(withTail[4] + 2);
    TItems loaded;
    loaded.Init();
    // The second load goes into the same object and must replace both the items and the kept tail,
    // not add to them.
    for (int i = 0; i < 2; ++i) {
        TMemoryStream in(withTail);
        loaded.LoadFromStream(in);
    }
    EXPECT_TRUE(BytesEqual(withTail, Save(loaded)));
}

TEST(ObjectListWithStream, Files)
{
    QTemporaryDir dir;
    TItems list;
    list.Init();
    // A missing file raises nothing and no name is recorded, while a load that succeeds sets
    // Filename.
    list.LoadFromFile(dir.filePath(QStringLiteral("missing.bin")));
    EXPECT_EQ(list.Count(), 0);
    EXPECT_TRUE(list.Filename().isEmpty());
    list.AddValue(3);
    const QString name = dir.filePath(QStringLiteral("items.bin"));
    list.SaveToFile(name);
    TItems back;
    back.Init();
    back.LoadFromFile(name);
    ASSERT_EQ(back.Count(), 1);
    EXPECT_EQ(back.Items(0)->Value, 3);
    EXPECT_EQ(back.Filename(), name);

    auto o = New<TFields>(5);
    o->LoadFromFile(dir.filePath(QStringLiteral("none")));
    EXPECT_TRUE(o->FileName().isEmpty());
    EXPECT_EQ(o->F[0], -1);
}

TEST(SignatureList, FileLayout)
{
    TSignedItems list;
    list.Init();
    list.SetVersionEntete(9);
    list.AddValue(7);
    const QByteArray saved = Save(list);
    // Signature, header size 4 and VersionEntete 9, then an ordinary list frame: version 0, size
    // 16, count 1 and one item of 12 bytes.
    EXPECT_TRUE(BytesEqual(Hex("53494731 04000000 09000000"
                               "00000000 10000000 01000000 00000000 04000000 07000000"),
                           saved));
    TSignedItems back;
    back.Init();
    TMemoryStream in(saved);
    back.LoadFromStream(in);
    EXPECT_EQ(back.VersionEntete(), 9);
    ASSERT_EQ(back.Count(), 1);
    EXPECT_EQ(back.Items(0)->Value, 7);
}

TEST(SignatureList, MismatchZeroHeaderAndBlankSignature)
{
    TSignedItems list;
    list.Init();
    list.AddValue(7);
    QByteArray other = Save(list);
    // Turns SIG1 into SIG2. The load stops after those four bytes and the target keeps the item it
    // had.
    other[3] = '2';
    TSignedItems target;
    target.Init();
    target.AddValue(1);
    TMemoryStream in(other);
    target.LoadFromStream(in);
    EXPECT_EQ(target.Count(), 1); // not loaded, no error
    EXPECT_EQ(in.Position(), 4);

    // Header size 0: the items load, VersionEntete keeps its value.
    QByteArray zeroHeader = Hex("53494731 00000000 00000000 10000000 01000000 00000000 04000000 05000000");
    target.SetVersionEntete(42);
    TMemoryStream z(zeroHeader);
    target.LoadFromStream(z);
    EXPECT_EQ(target.VersionEntete(), 42);
    // Still one item, but now with value 5: the load replaced the earlier 1.
    ASSERT_EQ(target.Count(), 1);
    EXPECT_EQ(target.Items(0)->Value, 5);

    target.SetSignature("   ");
    TMemoryStream out;
    try {
        target.SaveToStream(out);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Signature Error"));
    }
    // The signature is refused before the first byte goes out, so the stream stays empty.
    EXPECT_EQ(out.Size(), 0);
    TMemoryStream again(zeroHeader);
    EXPECT_THROW(target.LoadFromStream(again), Exception);
}
