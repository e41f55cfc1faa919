/*
 * Pins down the byte layout of the stream readers and writers. Golden cases write one value to a
 * memory stream and compare the bytes with hexadecimal text; later tests read written or hand-made
 * bytes back and check both the value and the position reached. Numbers are little-endian, and
 * most strings are a 32-bit count of bytes followed by the bytes. The position matters as much as
 * the value, since each read starts where the one before it stopped.
 */
#include "base/streamio.h"
#include "platform/exception.h"
#include "platform/tmemorystream.h"
#include "support/golden.h"

#include <functional>
#include <QtEndian>
#include <random>

namespace {

struct GoldenCase
{
    const char* name;
    std::function<void(TStream&)> write;
    // Blanks just group the digits: the count, then the text, then any padding.
    const char* hex;
    qint64 endPosition; // -1: the end of the written bytes
};

} // namespace

TEST(StreamIO, GoldenBytes)
{
    // Counts are in bytes, not characters: three UTF-16 units give 6, and an accented e takes two
    // bytes in UTF-8 but one in ANSI. The untrimmed town counts 10: two blanks, five letters, one
    // blank, CR and LF. A short string has a one-byte count. A field takes its full width whatever
    // the text: 4 + 10 ends at 14, and a UTF-16 width of 2 characters ends at 4 + 2 * 2 = 8. Text
    // is cut to the width before trimming, so ten characters starting with "Abcdef" and blanks
    // leave 6.
    const GoldenCase cases[] = {
        {"empty text", [](TStream& s) { StreamWriteAnsiStr(s, QString()); }, "00000000", -1},
        {"blanks and line breaks only", [](TStream& s) { StreamWriteAnsiStr(s, QStringLiteral(" \t\r\n ")); },
         "00000000", -1},
        {"town trimmed", [](TStream& s) { StreamWriteAnsiStr(s, QStringLiteral("  Paris \r\n")); },
         "05000000 5061726973", -1},
        {"town untrimmed", [](TStream& s) { StreamWriteAnsiStrBrut(s, QStringLiteral("  Paris \r\n")); },
         "0A000000 2020 5061726973 20 0D0A", -1},
        {"utf-16, 3 code units", [](TStream& s) { StreamWriteUnicodeStr(s, QStringLiteral("Ab\u00e9")); },
         "06000000 4100 6200 E900", -1},
        {"wide string is the same layout",
         [](TStream& s) { StreamWriteWideStr(s, QStringLiteral("Ab\u00e9")); }, "06000000 4100 6200 E900",
         -1},
        {"utf-8 counts bytes", [](TStream& s) { StreamWriteUtf8Str(s, QStringLiteral(" \u00e9t\u00e9 ")); },
         "05000000 C3A974C3A9", -1},
        {"ansi code page", [](TStream& s) { StreamWriteAnsiStr(s, QStringLiteral("\u00e9t\u00e9")); },
         "03000000 E974E9", -1},
        {"short string never trimmed", [](TStream& s) { StreamWriteShortStr(s, QStringLiteral(" ab ")); },
         "04 20616220", -1},
        {"ansi field, long text cut",
         [](TStream& s) { StreamWriteAnsiField(s, QStringLiteral("ABCDEFGHIJKLMNOPQR"), 10); },
         "0A000000 4142434445464748494A", 14},
        {"ansi field, cut then trimmed",
         [](TStream& s) { StreamWriteAnsiField(s, QStringLiteral("Abcdef     Ghij"), 10); },
         "06000000 416263646566 00000000", 14},
        {"unicode field", [](TStream& s) { StreamWriteUnicodeField(s, QStringLiteral("abcd"), 2); },
         "04000000 61006200", 8},
        {"guid",
         [](TStream& s) {
             // The first three parts are stored as little-endian numbers of 4, 2 and 2 bytes; the
             // last eight bytes keep their order.
             TGUID g;
             g.D1 = 1;
             g.D2 = 2;
             g.D3 = 3;
             g.D4 = {4, 5, 6, 7, 8, 9, 10, 11};
             StreamWriteGUID(s, g);
         },
         "01000000 0200 0300 0405060708090A0B", -1},
        {"rect",
         [](TStream& s) {
             // Four 32-bit integers in a row: -1 becomes FFFFFFFF and 256 becomes 00010000.
             StreamWriteRect(s, TRect{1, -1, 256, 2});
         },
         "01000000 FFFFFFFF 00010000 02000000", -1},
        {"integers",
         [](TStream& s) {
             // Each value takes its own width with no padding between them: 0x1234 becomes 34 12,
             // and 300, which is 0x12C, becomes 2C 01 and six zero bytes.
             StreamWriteByte(s, 0xAB);
             StreamWriteBool(s, true);
             StreamWriteInt16(s, 0x1234);
             StreamWriteInt32(s, -2);
             StreamWriteUInt32(s, 0x80000000u);
             StreamWriteInt64(s, 300);
             StreamWriteUInt64(s, 1);
         },
         "AB 01 3412 FEFFFFFF 00000080 2C01000000000000 0100000000000000", -1},
        {"double", [](TStream& s) { StreamWriteDouble(s, 1.5); }, "000000000000F83F", -1},
        {"consts",
         [](TStream& s) {
             // A list is written without item count or type marks, so a reader must know the
             // sequence. The lone blank is trimmed like text and leaves a zero count, and the 2.5
             // adds no bytes.
             StreamWriteConsts(s, {QStringLiteral("Lyon\u00e9"), qint32(12), true, ' ', 2.5});
         },
         "05000000 4C796F6EE9 0C000000 01 00000000", -1},
        {"consts, short string and ansi",
         [](TStream& s) {
             // The short string keeps its closing blank and its one-byte count. The other three
             // are written as trimmed ANSI text with a 32-bit count, even the single character.
             StreamWriteConsts(s, {TVarRec::ShortString{QStringLiteral("ab ")}, QByteArray(" x "),
                                   TVarRec::PChar{"yz"}, 'c'});
         },
         "03 616220 01000000 78 02000000 797A 01000000 63", -1},
        {"strings",
         [](TStream& s) {
             // The number of lines comes first, then each line as trimmed text; an empty line
             // still takes its four-byte count.
             StreamWriteStrings(s, {QStringLiteral(" a"), QString()});
         },
         "02000000 01000000 61 00000000", -1},
        {"variant empty", [](TStream& s) { StreamWriteVariant(s, TVariant()); }, "00000000 0D000000", -1},
        {"variant null", [](TStream& s) { StreamWriteVariant(s, TVariant::Null()); }, "01000000 00000000",
         -1},
        {"variant int64 keeps the low 32 bits",
         [](TStream& s) { StreamWriteVariant(s, TVariant::FromInt((qint64(1) << 32) + 5, varInt64)); },
         "14000000 05000000", -1},
        {"variant boolean", [](TStream& s) { StreamWriteVariant(s, TVariant::FromBool(true)); },
         "0B000000 01", -1},
        {"variant ansi string",
         [](TStream& s) { StreamWriteVariant(s, TVariant::FromString(QStringLiteral(" ok "))); },
         "00010000 02000000 6F6B", -1},
        {"variant currency carries no value",
         [](TStream& s) { StreamWriteVariant(s, TVariant(varCurrency)); }, "06000000", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh stream for each case, so positions count from zero.
        TMemoryStream m;
        c.write(m);
        const QByteArray expected = Hex(c.hex);
        // Cases with an end position compare just the bytes spelled out in hex, so padding left
        // out of the hex is covered by the position alone.
        if (c.endPosition >= 0) {
            EXPECT_EQ(m.Position(), c.endPosition);
            EXPECT_TRUE(BytesEqual(expected, m.Data().left(expected.size())));
        } else {
            EXPECT_TRUE(BytesEqual(expected, m.Data()));
        }
    }
}

TEST(StreamIO, StringsReadBackTrimmedOrRaw)
{
    TMemoryStream m;
    // The same untrimmed text is written twice, once for each reader. The trimming reader must
    // still consume all 10 bytes, or the raw reader would start in the middle of the text.
    StreamWriteAnsiStrBrut(m, QStringLiteral("  Paris \r\n"));
    StreamWriteAnsiStrBrut(m, QStringLiteral("  Paris \r\n"));
    StreamWriteUnicodeStr(m, QStringLiteral("\u0152uvre"));
    StreamWriteUtf8Str(m, QStringLiteral("\u65e5\u672c"));
    StreamWriteShortStr(m, QStringLiteral(" a "));
    m.SetPosition(0);
    QString t;
    StreamReadAnsiStr(m, t);
    EXPECT_EQ(t, QStringLiteral("Paris"));
    StreamReadAnsiStrBrut(m, t);
    EXPECT_EQ(t, QStringLiteral("  Paris \r\n"));
    StreamReadUnicodeStr(m, t);
    EXPECT_EQ(t, QStringLiteral("\u0152uvre"));
    StreamReadUtf8Str(m, t);
    EXPECT_EQ(t, QStringLiteral("\u65e5\u672c"));
    StreamReadShortStr(m, t);
    EXPECT_EQ(t, QStringLiteral(" a "));
    // The variable still holds the text of the last read, so this also shows that reading at the
    // end clears it.
    StreamReadShortStr(m, t); // no byte left
    EXPECT_TRUE(t.isEmpty());
}

TEST(StreamIO, CountsOutsideTheStream)
{
    struct Case
    {
        const char* name;
        const char* hex;
        std::function<void(TStream&, QString&)> read;
        // Expected text, given as UTF-8.
        const char* text;
        // Where the stream must stand after the read, which is where a following value would be
        // read.
        qint64 position;
    };
    // A count of -1 gives no text and uses up its four bytes alone. A count of 2147483647 with two
    // bytes left yields those two. An odd UTF-16 count of 3 uses all three bytes but gives one
    // character, as the last byte has no partner. For a field, the width decides: a count of 4 in
    // a field of 2 gives "AB" and stops at 4 + 2 = 6, and a UTF-16 width of 3 stops at 4 + 6 = 10.
    // A field that would end past the stream stops at its end.
    const Case cases[] = {
        {"negative count consumes only the count", "FFFFFFFF 41",
         [](TStream& s, QString& t) { StreamReadAnsiStr(s, t); }, "", 4},
        {"zero count", "00000000 41", [](TStream& s, QString& t) { StreamReadAnsiStrBrut(s, t); }, "", 4},
        {"count beyond the bytes left", "FFFFFF7F 4142",
         [](TStream& s, QString& t) { StreamReadAnsiStr(s, t); }, "AB", 6},
        {"utf-16 beyond the bytes left", "00000010 41004200",
         [](TStream& s, QString& t) { StreamReadUnicodeStr(s, t); }, "AB", 8},
        {"odd utf-16 count", "03000000 410042", [](TStream& s, QString& t) { StreamReadUnicodeStr(s, t); },
         "A", 7},
        {"field ending past the stream", "02000000 4142",
         [](TStream& s, QString& t) { StreamReadAnsiField(s, 10, t); }, "AB", 6},
        {"field cut to its width", "04000000 41424344 0000",
         [](TStream& s, QString& t) { StreamReadAnsiField(s, 2, t); }, "AB", 6},
        {"unicode field", "02000000 4100 000000000000",
         [](TStream& s, QString& t) { StreamReadUnicodeField(s, 3, t); }, "A", 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TMemoryStream m(Hex(c.hex));
        QString text;
        c.read(m, text);
        EXPECT_EQ(text, QString::fromUtf8(c.text));
        EXPECT_EQ(m.Position(), c.position);
    }
}

TEST(StreamIO, VariantsReadBackAndStayAligned)
{
    TMemoryStream m;
    StreamWriteVariant(m, TVariant());
    StreamWriteVariant(m, TVariant::Null());
    // Just the low 32 bits are stored, so 4294967301 comes back as 5.
    StreamWriteVariant(m, TVariant::FromInt((qint64(1) << 32) + 5, varInt64));
    StreamWriteVariant(m, TVariant(varOleStr)); // outside the table: the code alone
    StreamWriteVariant(m, TVariant::FromDouble(2.25));
    StreamWriteVariant(m, TVariant::FromDouble(45000.5, varDate));
    StreamWriteVariant(m, TVariant::FromInt(-7, varSmallint));
    StreamWriteVariant(m, TVariant::FromString(QStringLiteral("x")));
    m.SetPosition(0);
    TVariant v;
    StreamReadVariant(m, v);
    // An empty variant does not come back empty: its code is followed by the number 13, and the
    // reader returns that as an integer.
    EXPECT_EQ(v.VarType(), varInteger);
    EXPECT_EQ(v.AsInteger(), 13);
    StreamReadVariant(m, v);
    // Null is likewise stored with a zero after its code and comes back as the integer 0.
    EXPECT_EQ(v.VarType(), varInteger);
    EXPECT_EQ(v.AsInteger(), 0);
    StreamReadVariant(m, v);
    EXPECT_EQ(v.AsInt64(), 5);
    StreamReadVariant(m, v);
    // The type comes back with an empty value. No data follows its code, so the reader must take
    // none, or the double after it would be misread.
    EXPECT_EQ(v.VarType(), varOleStr);
    EXPECT_TRUE(v.AsString().isEmpty());
    StreamReadVariant(m, v);
    EXPECT_EQ(v.VarType(), varDouble);
    EXPECT_DOUBLE_EQ(v.AsDouble(), 2.25);
    StreamReadVariant(m, v);
    EXPECT_EQ(v.VarType(), varDate);
    EXPECT_DOUBLE_EQ(v.AsDouble(), 45000.5);
    StreamReadVariant(m, v);
    EXPECT_EQ(v.AsInteger(), -7);
    StreamReadVariant(m, v);
    EXPECT_EQ(v.AsString(), QStringLiteral("x"));
    // Reaching the exact end shows that the reader took as many bytes for these variants as the
    // writer produced.
    EXPECT_TRUE(m.AtEnd());
}

TEST(StreamIO, DoubleAtTheEndAndShortReads)
{
    TMemoryStream empty;
    // At the very end of the stream a double reads as 0.0 without an error, which lets a value be
    // absent after the last one stored.
    EXPECT_EQ(StreamReadDouble(empty), 0.0);
    EXPECT_EQ(StreamReadDateTime(empty), 0.0);
    TMemoryStream three(Hex("010203"));
    // One to seven bytes would be a broken double; with three left the read raises an error
    // instead of returning a number.
    EXPECT_THROW(StreamReadDouble(three), EReadError);
    TMemoryStream two(Hex("0102"));
    // The integer reader is more lenient: bytes 01 02 with two missing give 0x00000201, which is
    // 513.
    EXPECT_EQ(StreamReadInt32(two), 0x0201); // missing bytes read as zero
}

TEST(StreamIO, StringListsRoundTripAndRejectDamagedCounts)
{
    TMemoryStream m;
    StreamWriteStrings(m, {QStringLiteral("un"), QStringLiteral(" deux "), QString()});
    m.SetPosition(0);
    // Starts with a line already in the list, to show that reading replaces the contents and does
    // not append.
    QStringList lines{QStringLiteral("old")};
    StreamReadStrings(m, lines);
    EXPECT_EQ(lines, (QStringList{QStringLiteral("un"), QStringLiteral("deux"), QString()}));

    TMemoryStream zero(Hex("00000000"));
    // A count of zero must empty the list, which still holds the three lines read above.
    StreamReadStrings(zero, lines);
    EXPECT_TRUE(lines.isEmpty());

    // The count announces 2147483647 lines but the stream holds one. The read must end in an
    // error, not in a list of that length.
    TMemoryStream huge(Hex("FFFFFF7F 01000000 41"));
    EXPECT_THROW(StreamReadStrings(huge, lines), EReadError);
}

TEST(StreamIO, GuidReadBack)
{
    TMemoryStream m(Hex("01000000 0200 0300 0405060708090A0B"));
    TGUID g;
    StreamReadGUID(m, g);
    // The text form shows the first three parts as numbers, highest digit first, so the bytes 01
    // 00 00 00 appear as 00000001. The last eight bytes appear in stream order, split two and six.
    EXPECT_EQ(g.ToString(), QStringLiteral("{00000001-0002-0003-0405-060708090A0B}"));
    TGUID back;
    ASSERT_TRUE(TGUID::FromString(g.ToString(), back));
    EXPECT_EQ(back, g);
    // Text that is not a GUID is reported by the return value, not by an exception.
    EXPECT_FALSE(TGUID::FromString(QStringLiteral("not a guid"), back));
}

// A fixed ANSI field over generated texts and widths, read by its layout: a
// count, that many code-page bytes, zeros up to the field's end, the text
// being the given one cut at the width and trimmed of blanks and controls.
TEST(StreamIO, AnsiFieldOverGeneratedTextsHoldsTheCutTrimmedTextThenZeros)
{
    // Blanks and controls, plain letters, the code page's own high
    // characters and characters it cannot hold.
    const char16_t alphabet[] = {0x00,   0x09,   0x0D,   0x20,   0x1F,   0x21,   'a',    'Z',
                                 0x7F,   0xA0,   0xE9,   0xFF,   0x20AC, 0x0081, 0x0152, 0x2022,
                                 0x4E2D, 0xD83D, 0xDE00, 0x0100, 0x03A9, 0x0178, 0x009D, '0'};
    // The seed is fixed and the C++ standard defines this generator's sequence, so each run makes
    // the same draws. Adding or removing a call to it changes every draw that follows.
    std::mt19937 alea(174);
    for (int tirage = 0; tirage < 3000; ++tirage) {
        QString texte;
        for (int k = int(alea() % 24); k > 0; --k)
            texte += QChar(alphabet[alea() % std::size(alphabet)]);
        // Widths go from 0 to 19 and texts from 0 to 23 characters, so both cut and padded fields
        // occur, as does a field of no width.
        const quint32 largeur = alea() % 20;
        TMemoryStream s;
        // Two marker bytes put the field away from position zero, so padding reckoned from the
        // start of the stream would be noticed. They are checked again at the end.
        s.WriteBuffer("\xAA\xAA", 2);
        StreamWriteAnsiField(s, texte, largeur);
        ASSERT_EQ(s.Position(), 2 + 4 + qint64(largeur));
        // Position and size agree, so nothing was written beyond the field.
        ASSERT_EQ(s.Size(), 2 + 4 + qint64(largeur));
        const QByteArray octets = s.Data();
        const qint32 n = qFromLittleEndian<qint32>(octets.constData() + 2);
        // What the reader of the field must find: one byte per character,
        // '?' for one outside the code page, cut, then trimmed.
        QString attendu = texte.left(largeur);
        // Replacement works on single UTF-16 units, so a surrogate pair becomes two question
        // marks. That keeps one byte for each unit, and the cut by characters is also a cut by
        // bytes.
        for (QChar& c : attendu)
            if (!(c.unicode() < 0x80 || (c.unicode() >= 0xA0 && c.unicode() <= 0xFF) ||
                  c.unicode() == 0x20AC || c.unicode() == 0x0081 || c.unicode() == 0x0152 ||
                  c.unicode() == 0x2022 || c.unicode() == 0x0178 || c.unicode() == 0x009D))
                c = QLatin1Char('?');
        // Trimming comes after the cut: with width 3, two blanks and "ab" are cut to two blanks
        // and "a", leaving "a". Trimming first would leave "ab". Everything up to code 32 goes,
        // zero included, while 0x7F and 0xA0 stay.
        while (!attendu.isEmpty() && attendu.front().unicode() <= 32)
            attendu.remove(0, 1);
        while (!attendu.isEmpty() && attendu.back().unicode() <= 32)
            attendu.chop(1);
        SCOPED_TRACE(testing::Message() << "draw " << tirage << ", width " << largeur);
        // Must be a fatal check, because the loop below uses this count to index into the bytes.
        ASSERT_EQ(n, attendu.size());
        QString lu;
        for (qint32 k = 0; k < n; ++k) {
            // The text starts at offset 6, after two marker bytes and the four-byte count.
            const auto b = static_cast<unsigned char>(octets[6 + k]);
            // The two arrays are paired by position: byte 0x80 stands for U+20AC, 0x8C for U+0152
            // and so on. A byte not listed is taken as the character with the same code.
            const char16_t hauts[] = {0x20AC, 0x0081, 0x0152, 0x2022, 0x0178, 0x009D};
            const unsigned char codes[] = {0x80, 0x81, 0x8C, 0x95, 0x9F, 0x9D};
            char16_t c = b;
            for (size_t h = 0; h < std::size(codes); ++h)
                if (b == codes[h])
                    c = hauts[h];
            lu += QChar(c);
        }
        EXPECT_EQ(lu, attendu);
        // The rest of the field is zeros: a width of 10 with 6 bytes of text leaves 4. Since mid
        // runs to the end of the stream, extra bytes would fail here as well.
        EXPECT_EQ(octets.mid(6 + n), QByteArray(qsizetype(largeur) - n, '\0'));
        EXPECT_EQ(octets.left(2), QByteArray("\xAA\xAA"));
    }
}
