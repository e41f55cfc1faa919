/*
 * Pins the stream format and the behaviour of texts held in several languages (TObjLangue, one
 * text and one state per language) and of lists of them (TLObjLangue). Blocks composed by hand
 * from the helpers below are fed to LoadFromStream through a TMemoryStream, and for the current
 * layout SaveToStream is compared with literal hex; the older layouts are only read. A stream just
 * written stands at its end, so tests rewind it or wrap its bytes in a new one before reading.
 */
#include "base/langues.h"
#include "base/streamio.h"
#include "base/tlistint.h"
#include "base/tlobjlangue.h"
#include "base/tobjlangue.h"
#include "platform/ansicodec.h"
#include "platform/exception.h"
#include "platform/tmemorystream.h"
#include "support/golden.h"

namespace {

using Etat = TObjLangueTradEtat;

// Code units go out low byte first, without a terminator. "Oui" gives six bytes, and that is the
// number its size field must hold: sizes count bytes, not characters.
QByteArray Utf16(const QString& s)
{
    QByteArray out;
    for (QChar c : s) {
        out.append(static_cast<char>(c.unicode() & 0xFF));
        out.append(static_cast<char>(c.unicode() >> 8));
    }
    return out;
}

QByteArray Int32(qint32 v)
{
    TMemoryStream s;
    StreamWriteInt32(s, v);
    return s.Data();
}

// A block: int32 size, then the bytes.
QByteArray Block(const QByteArray& body)
{
    // The size leaves out its own four bytes, so a finished reader stands at 4 plus this value.
    return Int32(static_cast<qint32>(body.size())) + body;
}

void BonjourHello(TObjLangue& t)
{
    t.AddLangueEtMessage(1036, QStringLiteral("Bonjour"));
    t.GetItem(0)->SetEtat(Etat::tdTraduit);
    t.AddLangueEtMessage(2057, QStringLiteral("Hello"));
}

} // namespace

// Case does not matter in an extension. An unknown or null one gives -1, which GetNomLangue
// accepts and answers with "Inconnu", so a failed lookup can be passed straight on.
TEST(Langues, TableAnswersWithoutTheHost)
{
    EXPECT_EQ(GetIDLangue(QStringLiteral("FRA")), 1036);
    EXPECT_EQ(GetIDLangue(QStringLiteral("eng")), 2057);
    EXPECT_EQ(GetIDLangue(QStringLiteral("ENU")), 1033);
    EXPECT_EQ(GetIDLangue(QStringLiteral("DEU")), 1031);
    EXPECT_EQ(GetIDLangue(QStringLiteral("ESP")), 1034);
    EXPECT_EQ(GetIDLangue(QStringLiteral("ITA")), 1040);
    EXPECT_EQ(GetIDLangue(QStringLiteral("XYZ")), -1);
    EXPECT_EQ(GetIDLangue(QString()), -1);
    EXPECT_EQ(GetExtLangue(1036), QStringLiteral("FRA"));
    EXPECT_EQ(GetExtLangue(12345), QString());
    EXPECT_EQ(GetNomLangue(2057), QStringLiteral("Anglais"));
    EXPECT_EQ(GetNomLangue(1036), QStringLiteral("Français"));
    EXPECT_EQ(GetNomLangue(1031), QStringLiteral("Allemand (Allemagne)"));
    EXPECT_EQ(GetNomLangue(12345), QStringLiteral("Inconnu"));
    EXPECT_EQ(GetNomLangue(-1), QStringLiteral("Inconnu"));
}

TEST(TObjLangue, WritesTheGoldenBlockAndReadsItBack)
{
    TObjLangue t;
    BonjourHello(t);
    TMemoryStream s;
    t.SaveToStream(s);
    // 0x42 is 66: 4 for the count of texts, 22 for French (id 4, size 4, text 14), 18 for English,
    // 4 for the count of option records and 9 for each of the two. A record's own size, 5, covers
    // its version and one state byte. The texts come first, then the records in the same order.
    const QByteArray expected = Hex("42000000 02000000 0C040000 0E000000") +
                                Utf16(QStringLiteral("Bonjour")) + Hex("09080000 0A000000") +
                                Utf16(QStringLiteral("Hello")) +
                                Hex("02000000 05000000 01000000 01 05000000 01000000 00");
    EXPECT_TRUE(BytesEqual(expected, s.Data()));

    // The two extra bytes stand for whatever follows in a stream: reading must stop at 4 + 66 =
    // 70.
    TMemoryStream in(s.Data() + Hex("AABB"));
    TObjLangue back;
    back.LoadFromStream(in);
    EXPECT_EQ(in.Position(), 70);
    ASSERT_EQ(back.Count(), 2);
    EXPECT_EQ(back.GetLangueID(0), 1036);
    EXPECT_EQ(back.GetChaine(0), QStringLiteral("Bonjour"));
    EXPECT_EQ(back.GetItem(0)->Etat(), Etat::tdTraduit);
    EXPECT_EQ(back.GetItem(0)->VersionLu(), 1);
    EXPECT_EQ(back.GetLangueID(1), 2057);
    EXPECT_EQ(back.GetChaine(1), QStringLiteral("Hello"));
    EXPECT_EQ(back.GetItem(1)->Etat(), Etat::tdNonTraduit);
}

TEST(TObjLangue, EmptyTextsAndEmptyBlocks)
{
    // A language without text is not in the side buffer: the texts still
    // reach their own languages.
    TObjLangue t;
    t.AddLangue(1036);
    t.AddLangueEtMessage(2057, QStringLiteral("  Hello\r\n"));
    TMemoryStream s;
    t.SaveToStream(s);
    s.SetPosition(0);
    TObjLangue back;
    back.LoadFromStream(s);
    ASSERT_EQ(back.Count(), 2);
    EXPECT_EQ(back.GetChaine(0), QString());
    EXPECT_EQ(back.GetChaine(1), QStringLiteral("Hello"));

    // Inputs that leave the object empty without an error: no bytes, size 0, size -1 with a byte
    // behind it, and size 8 with nothing after it. The last differs from the damaged blocks below,
    // where part of the announced body is present.
    for (const QByteArray& bytes : {QByteArray(), Hex("00000000"), Hex("FFFFFFFF 01"), Hex("08000000")}) {
        SCOPED_TRACE(bytes.toHex().constData());
        TMemoryStream in(bytes);
        TObjLangue none;
        none.LoadFromStream(in);
        EXPECT_EQ(none.Count(), 0);
    }
}

// The final zero is the count of option records, so no state is stored and tdTraduit is a default,
// unlike the tdNonTraduit of a text newly added with AddLangueEtMessage.
TEST(TObjLangue, ReadsTheOldestLayout)
{
    // No option records: every text counts as translated.
    const QByteArray wide = Block(Int32(2) + Int32(1036) + Int32(6) + Utf16(QStringLiteral("Oui")) +
                                  Int32(2057) + Int32(6) + Utf16(QStringLiteral("Yes")) + Int32(0));
    TMemoryStream in(wide);
    TObjLangue t;
    t.LoadFromStream(in);
    ASSERT_EQ(t.Count(), 2);
    EXPECT_EQ(t.GetChaine(0), QStringLiteral("Oui"));
    EXPECT_EQ(t.GetChaine(1), QStringLiteral("Yes"));
    EXPECT_EQ(t.GetItem(0)->Etat(), Etat::tdTraduit);
    EXPECT_EQ(t.GetItem(1)->Etat(), Etat::tdTraduit);

    // Nothing in this block tells the width of its characters, so the caller must say it before
    // loading. Size 4 is four one-byte characters, counting the trailing space that the reader
    // drops.
    const QByteArray ansi =
        Block(Int32(1) + Int32(1036) + Int32(4) + ToAnsi(QStringLiteral("Été ")) + Int32(0));
    TMemoryStream in2(ansi);
    TObjLangue a;
    a.SetLoadEnWideString(false);
    a.LoadFromStream(in2);
    ASSERT_EQ(a.Count(), 1);
    EXPECT_EQ(a.GetChaine(0), QStringLiteral("Été"));
    EXPECT_EQ(in2.Position(), in2.Size());
}

// The body opens with two zeros, the version 3 and the count 2, so its first int32 is 0 where the
// current layout has the count of texts. Each text is followed at once by its own option record
// instead of the records standing together at the end.
TEST(TObjLangue, ReadsLayoutOne)
{
    const QByteArray option = Int32(5) + Int32(1) + Hex("02");
    // The last record announces 9 bytes: 4 of version, 1 of state and 4 unknown. Reading must
    // advance by the announced size, not by the 5 bytes understood.
    const QByteArray body = Int32(0) + Int32(0) + Int32(3) + Int32(2) + Int32(1036) + Int32(6) +
                            Utf16(QStringLiteral("Non")) + option + Int32(1040) + Int32(4) +
                            Utf16(QStringLiteral("No")) + Int32(9) + Int32(1) + Hex("01 CCDDEEFF");
    TMemoryStream in(Block(body) + Hex("77"));
    TObjLangue t;
    t.LoadFromStream(in);
    EXPECT_EQ(t.VersionLu(), 3);
    EXPECT_EQ(in.Position(), in.Size() - 1);
    ASSERT_EQ(t.Count(), 2);
    EXPECT_EQ(t.GetChaine(0), QStringLiteral("Non"));
    EXPECT_EQ(t.GetItem(0)->Etat(), Etat::tdAutoTraduit);
    EXPECT_EQ(t.GetLangueID(1), 1040);
    EXPECT_EQ(t.GetChaine(1), QStringLiteral("No"));
    // A longer option record than known is skipped past its end.
    EXPECT_EQ(t.GetItem(1)->Etat(), Etat::tdTraduit);
}

// Three bytes cannot be UTF-16. No flag is set on the object: version 0 in the option record
// selects the one-byte reading, and as that record stands after the text, the encoding is not yet
// settled when the text's bytes are reached.
TEST(TObjLangue, OptionVersionZeroMeansAnsiText)
{
    const QByteArray body =
        Int32(1) + Int32(1036) + Int32(3) + QByteArray("abc") + Int32(1) + Int32(5) + Int32(0) + Hex("00");
    TMemoryStream in(Block(body));
    TObjLangue t;
    t.LoadFromStream(in);
    ASSERT_EQ(t.Count(), 1);
    EXPECT_EQ(t.GetChaine(0), QStringLiteral("abc"));
    EXPECT_EQ(t.GetItem(0)->VersionLu(), 0);
}

// Each case announces more than is there, the first 16 bytes with 4 present. 0x7FFFFFF0 is only 15
// below the largest int32, so adding it to a position in 32 bits could overflow instead of failing
// the bound.
TEST(TObjLangue, DamagedBlocksRaiseAClearError)
{
    const QByteArray cases[] = {
        Hex("10000000 01000000"),                          // size beyond the stream
        Block(Int32(1) + Int32(1036) + Int32(0x7FFFFFF0)), // text count beyond the block
        Block(Int32(1) + Int32(1036) + Int32(2) + Hex("4100") + Int32(1) + Int32(0x7FFFFFF0) +
              Hex("01")), // option size
    };
    for (const QByteArray& bytes : cases) {
        SCOPED_TRACE(bytes.toHex().constData());
        TMemoryStream in(bytes);
        TObjLangue t;
        try {
            t.LoadFromStream(in);
            ADD_FAILURE() << "no error";
        } catch (const EReadError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Erreur de lecture du flux"));
        }
    }
}

TEST(TObjLangue, MessagesAndStates)
{
    TObjLangue t;
    // The first text of a language leaves it untranslated, and so does the same text given again;
    // a different one turns the state to tdTraduit.
    EXPECT_EQ(t.AddLangueEtMessage(QStringLiteral("FRA"), QStringLiteral("a")), 0);
    EXPECT_EQ(t.GetItem(0)->Etat(), Etat::tdNonTraduit);
    t.AddLangueEtMessage(1036, QStringLiteral("a"));
    EXPECT_EQ(t.GetItem(0)->Etat(), Etat::tdNonTraduit);
    EXPECT_FALSE(t.Traduit(1036));
    t.AddLangueEtMessage(1036, QStringLiteral("b"));
    EXPECT_EQ(t.GetItem(0)->Etat(), Etat::tdTraduit);
    EXPECT_TRUE(t.Traduit(1036));
    // An automatic translation keeps its state when its text is replaced.
    t.GetItem(0)->SetEtat(Etat::tdAutoTraduit);
    t.AddLangueEtMessage(1036, QStringLiteral("c"));
    EXPECT_EQ(t.GetItem(0)->Etat(), Etat::tdAutoTraduit);
    EXPECT_EQ(t.GetChaine(0), QStringLiteral("c"));

    // English is absent here. With true the lookup falls back on the French text; an empty object
    // has nothing to fall back on.
    EXPECT_EQ(t.GetChaineFrom(QStringLiteral("ENG"), false), QString());
    EXPECT_EQ(t.GetChaineFrom(QStringLiteral("ENG"), true), QStringLiteral("c"));
    EXPECT_EQ(TObjLangue().GetChaineFrom(2057, true), QString());
    EXPECT_EQ(t.Etat(2057), Etat::tdNonTraduit);
    EXPECT_EQ(t.AddLangue(QStringLiteral("ENG")), 1);
    EXPECT_EQ(t.AddLangue(2057), 1);
    EXPECT_EQ(t.IndexOfLangueName(QStringLiteral("anglais")), 1);
    EXPECT_EQ(t.IndexOfLangueExt(QStringLiteral("XYZ")), -1);
    t.DelLangue(QStringLiteral("FRA"));
    EXPECT_EQ(t.Count(), 1);
    EXPECT_EQ(t.GetLangueExt(0), QStringLiteral("ENG"));
}

// When only the first language is present, its text moves to the other. When both are, the texts
// change places, so neither language ends up twice.
TEST(TObjLangue, ModifierLangues)
{
    TObjLangue seul;
    seul.AddLangueEtMessage(1036, QStringLiteral("texte"));
    seul.ModifierLangues(QStringLiteral("FRA"), QStringLiteral("ENG"));
    EXPECT_EQ(seul.GetLangueID(0), 2057);
    EXPECT_EQ(seul.GetChaineFrom(2057, false), QStringLiteral("texte"));

    TObjLangue deux;
    BonjourHello(deux);
    deux.ModifierLangues(QStringLiteral("FRA"), QStringLiteral("ENG"));
    EXPECT_EQ(deux.GetChaineFrom(2057, false), QStringLiteral("Bonjour"));
    EXPECT_EQ(deux.GetChaineFrom(1036, false), QStringLiteral("Hello"));
}

TEST(TObjLangue, CopiesAndLanguageChecks)
{
    TObjLangue source;
    BonjourHello(source);
    TObjLangue copy;
    copy.AddLangue(1040);
    copy.Assign(source);
    ASSERT_EQ(copy.Count(), 2);
    EXPECT_EQ(copy.GetChaine(0), QStringLiteral("Bonjour"));
    EXPECT_EQ(copy.GetItem(0)->Etat(), Etat::tdTraduit);

    TObjLangue init;
    init.InitLangues(source);
    ASSERT_EQ(init.Count(), 2);
    EXPECT_EQ(init.GetLangueID(1), 2057);
    EXPECT_EQ(init.GetChaine(1), QString());
    init.InitValues(QStringLiteral("x"));
    EXPECT_EQ(init.GetChaine(0), QStringLiteral("x"));

    TObjLangue check;
    check.CheckLangue(1036);
    EXPECT_EQ(check.Count(), 1);
    check.SetChaine(0, QStringLiteral("fr"));
    check.CheckLangue(2057);
    EXPECT_EQ(check.GetChaineFrom(2057, false), QString());
    // Before this a language added by CheckLangue stays empty; from here on it starts with the
    // first entry's text. The lookup passes false so that a fallback cannot pass for it.
    check.SetUseFirstLibelleForCheckLangue(true);
    check.CheckLangue(1040);
    EXPECT_EQ(check.GetChaineFrom(1040, false), QStringLiteral("fr"));

    // Rebuilt on the languages of the source, keeping the texts of those in both.
    TObjLangue trois;
    trois.AddLangueEtMessage(2057, QStringLiteral("en"));
    trois.AddLangueEtMessage(1031, QStringLiteral("de"));
    trois.AddLangueEtMessage(1040, QStringLiteral("it"));
    // English moves from index 0 to 1, following the source's order, and its state must move with
    // it.
    trois.GetItem(0)->SetEtat(Etat::tdTraduit);
    trois.CheckLangueFromSource(source);
    ASSERT_EQ(trois.Count(), 2);
    EXPECT_EQ(trois.GetLangueID(0), 1036);
    EXPECT_EQ(trois.GetChaine(0), QString());
    EXPECT_EQ(trois.GetChaine(1), QStringLiteral("en"));
    EXPECT_EQ(trois.GetItem(1)->Etat(), Etat::tdTraduit);
}

TEST(TLObjLangue, StreamRoundTripAndSearches)
{
    TObjLangue a;
    BonjourHello(a);
    TObjLangue b;
    b.AddLangueEtMessage(1036, QStringLiteral("Merci"));
    TLObjLangue list;
    list.Add(&a);
    list.Add(&b);
    // The second text has no English, so its French is compared instead. Case counts, as the next
    // search shows.
    EXPECT_EQ(list.IndexOfTexte(QStringLiteral("Merci"), QStringLiteral("ENG")), 1);
    EXPECT_EQ(list.IndexOfTexte(QStringLiteral("merci"), QStringLiteral("FRA")), -1);

    TMemoryStream s;
    list.SaveToStream(s);
    s.SetPosition(0);
    EXPECT_EQ(StreamReadInt32(s), s.Size() - 4);
    EXPECT_EQ(StreamReadInt32(s), 0);
    EXPECT_EQ(StreamReadInt32(s), 2);
    s.SetPosition(0);

    TLObjLangue back;
    back.LoadFromStream(s);
    EXPECT_TRUE(back.OwnObject());
    ASSERT_EQ(back.Count(), 2);
    EXPECT_EQ(back.GetItem(0)->GetChaineFrom(2057, false), QStringLiteral("Hello"));
    EXPECT_EQ(back.GetItem(1)->GetChaine(0), QStringLiteral("Merci"));

    // A list that does not own its texts copies into the texts it refers to.
    TObjLangue c;
    TLObjLangue refs;
    refs.Add(&c);
    refs.Assign(back);
    // The source has two texts and this list one: the surplus is ignored.
    EXPECT_EQ(refs.Count(), 1);
    EXPECT_EQ(c.GetChaineFrom(1036, false), QStringLiteral("Bonjour"));

    back.ModifierLangues(QStringLiteral("FRA"), QStringLiteral("ITA"));
    EXPECT_EQ(back.GetItem(1)->GetLangueID(0), 1040);
    back.ClearWithObject();
    EXPECT_EQ(back.Count(), 0);
}

TEST(TLObjLangue, TagsPadWithMinusOne)
{
    TObjLangue a, b;
    b.AddLTagAt(0, 4);
    TLObjLangue list;
    list.Add(&a);
    list.Add(&b);
    // Both texts get 7 at index 2, with gaps filled by -1: the first becomes -1, -1, 7, and the
    // second keeps its 4 and gets -1 at index 1.
    list.AffecteLtag(2, 7);
    ASSERT_EQ(a.LTag()->Count(), 3);
    EXPECT_EQ(a.LTag()->GetEntier(0), -1);
    EXPECT_EQ(a.LTag()->GetEntier(2), 7);
    EXPECT_EQ(b.LTag()->GetEntier(0), 4);
    EXPECT_EQ(b.LTag()->GetEntier(1), -1);
    a.AddLTagAt(-1, 9);
    EXPECT_EQ(a.LTag()->Count(), 3);
}
