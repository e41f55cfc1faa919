/*
 * Checks collections that hold one set of messages per language, where a message is known by its
 * position and so has the same index in each translation. The tests build sets, pick an active
 * one, translate through the reference one, and send collections through a stream and an INI file.
 * The two ways of loading differ: a stream adds its sets to those present, while a file is laid
 * over the collection's defaults. TMessagesDefaut supplies such defaults through Init.
 */
#include "base/streamio.h"
#include "base/tcstmlmsglangues.h"
#include "platform/exception.h"
#include "platform/tinifile.h"
#include "platform/tmemorystream.h"
#include "support/golden.h"

#include <QTemporaryDir>

namespace {

// A collection whose defaults are a French set of `n` messages and an English
// copy of it, as the message collections of the program give theirs.
class TMessagesDefaut : public TCstmLMSGLangues
{
public:
    explicit TMessagesDefaut(int n = 3) : FN(n) {}
    void Init() override
    {
        // Makes Init harmless when sets are already there: a second run would otherwise append the
        // same messages to the French set again.
        if (Count() > 0)
            return;
        for (int i = 1; i <= FN; ++i)
            Add(QStringLiteral("FRA"), QStringLiteral("Message %1").arg(i));
        // Has to follow the loop, since AddLangue copies the messages the first set holds at the
        // time of the call.
        AddLangue(QStringLiteral("ENG"));
    }

private:
    int FN;
};

} // namespace

TEST(TMsgLangue, RecordLayout)
{
    TMsgLangue m;
    m.SetLangueID(1036);
    m.Add(QStringLiteral("Oui"));
    m.Add(QStringLiteral("Non"));
    TMemoryStream s;
    m.SaveToStream(s);
    // FF FE, "Oui\r\nNon\r\n" in UTF-16LE = 2 + 20 bytes.
    const QByteArray expected =
        Hex("1E000000 16000000 FFFE 4F0075006900 0D000A00 4E006F006E00 0D000A00 0C040000");
    // The leading 1E is 30, the bytes that follow it: 4 for the text size, 22 (hex 16) of text and
    // 4 for the language number. 1036 is hex 040C, stored low byte first.
    EXPECT_TRUE(BytesEqual(expected, s.Data()));
    s.SetPosition(0);
    TMsgLangue back;
    back.LoadFromStream(s);
    EXPECT_EQ(back.LangueID(), 1036);
    // The record holds only the number 1036, so both names are worked out from it after loading.
    EXPECT_EQ(back.Langue(), QStringLiteral("Français"));
    EXPECT_EQ(back.LangueExt(), QStringLiteral("FRA"));
    EXPECT_EQ(back.ToQStringList(), (QStringList{QStringLiteral("Oui"), QStringLiteral("Non")}));
}

TEST(TCstmLMSGLangues, AddLangueCopiesTheFirstSet)
{
    auto lmsg = New<TCstmLMSGLangues>();
    for (int i = 0; i < 12; ++i)
        lmsg->Add(1036, QStringLiteral("m%1").arg(i));
    EXPECT_EQ(lmsg->Count(), 1);
    EXPECT_EQ(lmsg->AddLangue(QStringLiteral("ENG")), 1);
    EXPECT_EQ(lmsg->GetMsgLangue(1)->Count(), 12);
    // Messages stay in the order they were added; sorted as text, "m11" would stand at index 3.
    EXPECT_EQ(lmsg->GetMsgLangue(1)->Strings(11), QStringLiteral("m11"));
    // A language already present and a code that is not known are both refused with -1, and
    // neither leaves a new set behind.
    EXPECT_EQ(lmsg->AddLangue(QStringLiteral("ENG")), -1);
    EXPECT_EQ(lmsg->AddLangue(QStringLiteral("XYZ")), -1);
    EXPECT_EQ(lmsg->Add(QStringLiteral("XYZ"), QStringLiteral("x")), -1);
    EXPECT_EQ(lmsg->Count(), 2);
    lmsg->DelLangue(QStringLiteral("FRA"));
    // Removing the French set moves English from index 1 to 0, so set indexes must not be kept
    // across a deletion.
    EXPECT_EQ(lmsg->IndexOfLangueExt(QStringLiteral("ENG")), 0);
}

TEST(TCstmLMSGLangues, ActiveAndReference)
{
    TCstmLMSGLangues lmsg;
    EXPECT_EQ(lmsg.Active(), nullptr);
    lmsg.Add(1036, QStringLiteral("Suivant"));
    lmsg.Add(1036, QStringLiteral("Précédent"));
    lmsg.Add(2057, QStringLiteral("Next"));
    lmsg.Add(2057, QStringLiteral("Previous"));
    ASSERT_NE(lmsg.Reference(), nullptr);
    EXPECT_EQ(lmsg.LangueReference(), QStringLiteral("FRA"));
    lmsg.SetLangueActive(QStringLiteral("ENG"));
    // The text is looked up in the French set, ignoring case, and its index 1 is then read in the
    // active English set. When the text is unknown, or no set is active, it comes back unchanged.
    EXPECT_EQ(lmsg.GetActiveValueByReference(QStringLiteral("précédent")), QStringLiteral("Previous"));
    EXPECT_EQ(lmsg.GetActiveValueByReference(QStringLiteral("Autre")), QStringLiteral("Autre"));
    lmsg.SetLangueActive(QStringLiteral("DEU"));
    EXPECT_EQ(lmsg.Active(), nullptr);
    EXPECT_EQ(lmsg.GetActiveValueByReference(QStringLiteral("Suivant")), QStringLiteral("Suivant"));

    // Swaps the languages of the two sets but leaves their messages in place: set 1 is now French
    // by number and still starts with "Next", as the last check of this test shows.
    lmsg.ModifierLangues(QStringLiteral("FRA"), QStringLiteral("ENG"));
    EXPECT_EQ(lmsg.GetMsgLangue(0)->LangueID(), 2057);
    EXPECT_EQ(lmsg.GetMsgLangue(0)->Langue(), QStringLiteral("Anglais"));
    EXPECT_EQ(lmsg.GetMsgLangue(1)->LangueID(), 1036);

    TCstmLMSGLangues entete;
    entete.AssignEntete(lmsg);
    ASSERT_EQ(entete.Count(), 2);
    // AssignEntete brings over the languages alone, without their messages; AssignAll brings both.
    EXPECT_EQ(entete.GetMsgLangue(1)->Count(), 0);
    entete.AssignAll(lmsg);
    EXPECT_EQ(entete.GetMsgLangue(1)->Strings(0), QStringLiteral("Next"));
}

TEST(TCstmLMSGLangues, StreamRoundTripAddsToWhatIsThere)
{
    auto lmsg = New<TMessagesDefaut>();
    lmsg->GetMsgLangue(1)->Put(0, QStringLiteral("First"));
    TMemoryStream s;
    lmsg->SaveToStream(s);
    s.SetPosition(0);
    // The stream opens with the size of all that follows this field, then the number of sets.
    EXPECT_EQ(StreamReadInt32(s), s.Size() - 4);
    EXPECT_EQ(StreamReadInt32(s), 2);
    s.SetPosition(0);

    TCstmLMSGLangues back;
    back.Add(1040, QStringLiteral("Ciao"));
    back.LoadFromStream(s);
    // The Italian set stays at index 0 and the two loaded sets come after it.
    ASSERT_EQ(back.Count(), 3);
    EXPECT_EQ(back.GetMsgLangue(1)->LangueID(), 1036);
    EXPECT_EQ(back.GetMsgLangue(2)->Strings(0), QStringLiteral("First"));
    EXPECT_EQ(back.GetMsgLangue(2)->Strings(2), QStringLiteral("Message 3"));
}

TEST(TCstmLMSGLangues, DamagedStreams)
{
    // A huge set count with a short block makes no sets; a block size beyond
    // the stream is an error.
    TMemoryStream hugeCount(Hex("04000000 FFFFFF7F"));
    TCstmLMSGLangues a;
    a.LoadFromStream(hugeCount);
    // The block size of 4 covers just the count itself, so no bytes remain for a first set and
    // reading ends, whatever the count claims.
    EXPECT_EQ(a.Count(), 0);

    TMemoryStream cut(Hex("20000000 01000000"));
    TCstmLMSGLangues b;
    // The block claims 32 bytes (hex 20), but only 4 follow.
    EXPECT_THROW(b.LoadFromStream(cut), EReadError);
}

TEST(TCstmLMSGLangues, IniFileRoundTrip)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("messages.ini"));
    auto lmsg = New<TMessagesDefaut>();
    lmsg->GetMsgLangue(1)->Put(1, QStringLiteral("Second = two"));
    lmsg->SaveToFile(file);

    TIniFile ini(file);
    EXPECT_EQ(ini.ReadString(QStringLiteral("LANGUES"), QStringLiteral("FRA"), QString()),
              QStringLiteral("1036"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("LANGUES"), QStringLiteral("ENG"), QString()),
              QStringLiteral("2057"));
    // Each language has a section named after its number, with keys counted from 1, so key 3 is
    // the message at index 2.
    EXPECT_EQ(ini.ReadString(QStringLiteral("1036"), QStringLiteral("3"), QString()),
              QStringLiteral("Message 3"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("2057"), QStringLiteral("2"), QString()),
              QStringLiteral("Second = two"));

    auto back = New<TMessagesDefaut>();
    back->LoadFromFile(file);
    ASSERT_EQ(back->Count(), 2);
    // The value itself contains " = ", so a line must be split at its first equals sign only.
    EXPECT_EQ(back->GetMsgLangue(1)->Strings(1), QStringLiteral("Second = two"));
    EXPECT_EQ(back->GetMsgLangue(1)->Count(), 3);

    // The base collection has no defaults, hence loads nothing.
    TCstmLMSGLangues base;
    base.LoadFromFile(file);
    EXPECT_EQ(base.Count(), 0);
}

TEST(TCstmLMSGLangues, IniFileKeepsOnlyTheDefaultMessages)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("messages.ini"));
    {
        // The inner block ends this object's life before the same file is loaded below.
        TIniFile ini(file);
        ini.WriteString(QStringLiteral("LANGUES"), QStringLiteral("FRA"), QStringLiteral("1036"));
        ini.WriteString(QStringLiteral("LANGUES"), QStringLiteral("DEU"), QStringLiteral("1031"));
        ini.WriteString(QStringLiteral("LANGUES"), QStringLiteral("XXX"), QStringLiteral("pas un nombre"));
        // Lines count by position, whatever their keys.
        for (int i = 0; i < 5; ++i)
            ini.WriteString(QStringLiteral("1036"), QStringLiteral("k%1").arg(i),
                            QStringLiteral("fr%1").arg(i));
        ini.WriteString(QStringLiteral("1031"), QStringLiteral("1"), QStringLiteral("de1"));
    }
    auto lmsg = New<TMessagesDefaut>(3);
    lmsg->LoadFromFile(file);
    // French and English come from the defaults and German is added from the file; XXX is skipped
    // because its value is not a number.
    ASSERT_EQ(lmsg->Count(), 3);
    // The file offers five French lines, but the default set has three messages, so fr3 and fr4
    // are dropped.
    EXPECT_EQ(lmsg->GetMsgLangue(0)->ToQStringList(),
              (QStringList{QStringLiteral("fr0"), QStringLiteral("fr1"), QStringLiteral("fr2")}));
    EXPECT_EQ(lmsg->GetMsgLangue(1)->Strings(0), QStringLiteral("Message 1")); // English defaults kept
    const int deu = lmsg->IndexOfLangueExt(QStringLiteral("DEU"));
    ASSERT_GE(deu, 0);
    // German has no default set, so it holds just the one line of the file and is not filled up to
    // three messages.
    EXPECT_EQ(lmsg->GetMsgLangue(deu)->ToQStringList(), QStringList{QStringLiteral("de1")});

    // A missing file still gives the defaults.
    auto none = New<TMessagesDefaut>(2);
    none->LoadFromFile(dir.filePath(QStringLiteral("absent.ini")));
    EXPECT_EQ(none->Count(), 2);
}
