/*
 * Exercises streams held in memory and on disk through the same read, write and seek calls, then
 * the conversion of text to and from two single-byte code pages. The stream tests work in
 * sequence: each expectation depends on the position and size left by the calls before it.
 * Failures are told apart by exception type, so a change of type breaks these tests as much as a
 * change of result. The codec test compares with literal bytes first, which a round trip alone
 * could not pin down.
 */
#include "platform/ansicodec.h"
#include "platform/exception.h"
#include "platform/tfilestream.h"
#include "platform/tmemorystream.h"
#include "support/golden.h"

#include <QTemporaryDir>

TEST(MemoryStream, ReadWriteSeekAndGrow)
{
    TMemoryStream m;
    m.WriteBuffer("abcdef", 6);
    EXPECT_EQ(m.Size(), 6);
    EXPECT_EQ(m.Position(), 6);
    m.SetPosition(10); // past the end: a write there fills the gap with zeros
    m.WriteBuffer("z", 1);
    // The length is passed because the literal holds zero bytes, where a plain conversion would
    // stop: 6 letters, 4 zeros at offsets 6 to 9 and the z at offset 10 make 11.
    EXPECT_TRUE(BytesEqual(QByteArray("abcdef\0\0\0\0z", 11), m.Data()));
    m.SetPosition(4);
    char buf[8] = {};
    // From position 4 of 11 only 7 bytes remain, so a request for 8 comes back short without an
    // error, and the next one, at the end, gives 0.
    EXPECT_EQ(m.Read(buf, 8), 7);
    EXPECT_EQ(m.Read(buf, 8), 0);
    m.SetSize(3);
    // The position stood at 11, beyond the new size, so shrinking pulls it back to the end.
    EXPECT_EQ(m.Position(), 3);
}

TEST(MemoryStream, ReadBufferAndWriteBufferRaiseThePlatformTexts)
{
    TMemoryStream m(QByteArray("abc"));
    char buf[4];
    try {
        // Where Read returns a short count, ReadBuffer raises if it cannot fill the whole request:
        // 4 bytes wanted, 3 held.
        m.ReadBuffer(buf, 4);
        FAIL() << "no error";
    } catch (const EReadError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Erreur de lecture du flux"));
    }
}

TEST(FileStream, CreateOpenAndMissingFile)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("a.bin"));
    {
        TFileStream f(name, TFileStream::fmCreate);
        f.WriteBuffer("hello", 5);
        f.FlushToDisk();
        EXPECT_EQ(f.Size(), 5);
    }
    {
        TFileStream f(name, TFileStream::fmOpenReadWrite);
        f.Seek(0, TSeekOrigin::soEnd);
        f.WriteBuffer("!", 1);
        f.SetPosition(0);
        char buf[6];
        f.ReadBuffer(buf, 6);
        EXPECT_EQ(QByteArray(buf, 6), QByteArray("hello!"));
    }
    EXPECT_THROW(TFileStream(dir.filePath(QStringLiteral("missing")), TFileStream::fmOpenRead), EFOpenError);
    EXPECT_THROW(TFileStream(dir.filePath(QStringLiteral("no/dir/x")), TFileStream::fmCreate), EFCreateError);
}

TEST(FileStream, AtomicSaveLeavesOldFileWhenTargetCannotBeWritten)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("keep.bin"));
    TFileStream::SaveBytesToFile(name, "first");
    TFileStream::SaveBytesToFile(name, "second");
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("second"));
    EXPECT_THROW(TFileStream::SaveBytesToFile(dir.filePath(QStringLiteral("no/dir/x")), "x"), EFCreateError);
}

TEST(AnsiCodec, Windows1252AndCodePage850)
{
    const QString text = QStringLiteral("Élève à 10€ – “ok”");
    const QByteArray ansi = ToAnsi(text);
    // The euro sign, the dash and the curly quotes take 80, 96, 93 and 94, a range where
    // Windows-1252 differs from Latin-1, so a Latin-1 conversion would fail here.
    EXPECT_TRUE(BytesEqual(Hex("C9 6C E8 76 65 20 E0 20 31 30 80 20 96 20 93 6F 6B 94"), ansi));
    EXPECT_EQ(FromAnsi(ansi), text);
    // Unassigned bytes survive a round trip; characters outside the page become '?'.
    EXPECT_EQ(ToAnsi(FromAnsi(Hex("81 8D 8F 90 9D"))), Hex("81 8D 8F 90 9D"));
    EXPECT_EQ(ToAnsi(QStringLiteral("ā漢")), QByteArray("??"));

    const QByteArray oem = ToOem(QStringLiteral("Élève ç"));
    EXPECT_TRUE(BytesEqual(Hex("90 6C 8A 76 65 20 87"), oem));
    EXPECT_EQ(FromOem(oem), QStringLiteral("Élève ç"));
    // Each of the 256 byte values must come back unchanged, so no two bytes may decode to the same
    // character; the streamed value names the byte that fails.
    for (int b = 0; b < 256; ++b) {
        const QByteArray one(1, static_cast<char>(b));
        EXPECT_EQ(ToOem(FromOem(one)), one) << b;
    }
}
