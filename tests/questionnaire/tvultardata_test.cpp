/*
 * Checks the saved bytes and the displayed text of values built by TVultarData::CreateFromTypeData
 * from a type code and a length. A test sets a value, saves it to a memory stream and compares the
 * bytes with a hex literal, then often reloads them into a second value of the same type. Count
 * words are little-endian and cover the bytes that follow them. Later tests load hand-written
 * streams whose counts are damaged, zero or absent.
 */
#include "questionnaire/tvultardata.h"

#include "base/streamio.h"
#include "platform/exception.h"
#include "platform/tdatetime.h"
#include "support/golden.h"

namespace {

QByteArray Saved(const TVultarData& value)
{
    TMemoryStream out;
    value.SaveToStream(out);
    return out.Data();
}

// AtEnd fails the test if loading leaves saved bytes unread. The copy is built with length 0
// unless the caller passes one, so a length it reports has to come from the stream.
std::unique_ptr<TVultarData> Reloaded(const TVultarData& value, quint8 type, quint32 taille = 0)
{
    TMemoryStream flx(Saved(value));
    auto copy = TVultarData::CreateFromTypeData(type, taille);
    copy->LoadFromStream(flx);
    EXPECT_TRUE(flx.AtEnd());
    return copy;
}

TEST(TVultarData, IntegerVariantWritesCountSizeWordAndValue)
{
    auto value = TVultarData::CreateFromTypeData(13, 0);
    value->SetAsInteger(7);
    // The count 8 covers the size word and the four value bytes. Size() adds the count word
    // itself, giving 12.
    EXPECT_TRUE(BytesEqual(Hex("08000000 04000000 07000000"), Saved(*value)));
    EXPECT_EQ(12, value->Size());
    EXPECT_EQ(7, Reloaded(*value, 13)->AsInteger());
}

TEST(TVultarData, ShortTextFillsItsWholeFixedField)
{
    auto value = TVultarData::CreateFromTypeData(2, 0);
    value->SetAsString(QStringLiteral("abc"));
    // Three UTF-16 characters make 6 bytes behind the field's own count word. Zeros then fill the
    // field to 514 bytes: 4 for that count plus 255 characters of 2 bytes.
    QByteArray field = Hex("06000000 610062006300");
    field.append(QByteArray(514 - field.size(), '\0'));
    // 0x0206 is 518, the size word plus the 514-byte field, and 0xff is the capacity of 255
    // characters.
    const QByteArray expected = Hex("06020000 ff000000") + field;
    EXPECT_TRUE(BytesEqual(expected, Saved(*value)));
    // The claimed size counts the characters, not the field's own count word.
    EXPECT_EQ(4 + 4 + 510, value->Size());
    EXPECT_EQ(QStringLiteral("abc"), Reloaded(*value, 2)->AsString());
}

TEST(TVultarData, GpsWritesLongitudeFirst)
{
    auto value = TVultarData::CreateFromTypeData(3, 0);
    auto* gps = dynamic_cast<TVultarDataGPS*>(value.get());
    ASSERT_NE(nullptr, gps);
    // Latitude is set first and leads in the text, yet the stream holds longitude first. Two
    // different numbers make a swap visible.
    gps->SetLatitude(45.5);
    gps->SetLongitude(4.25);
    TMemoryStream expected;
    StreamWriteInt32(expected, 16);
    StreamWriteDouble(expected, 4.25);
    StreamWriteDouble(expected, 45.5);
    EXPECT_TRUE(BytesEqual(expected.Data(), Saved(*value)));
    EXPECT_EQ(20, value->Size());

    auto copy = Reloaded(*value, 3);
    EXPECT_EQ(value->AsString(), copy->AsString());
    EXPECT_EQ(QStringLiteral("45,500000 / 4,250000"), copy->AsString());
    copy->SetAsString(QStringLiteral("ignored"));
    EXPECT_EQ(value->AsString(), copy->AsString());
}

TEST(TVultarData, UnknownCodesKeepTheirRawBytes)
{
    for (quint8 code : {quint8(9), quint8(22), quint8(255)}) {
        SCOPED_TRACE(code);
        auto value = TVultarData::CreateFromTypeData(code, 0);
        ASSERT_NE(nullptr, dynamic_cast<TVultarDataInconnu*>(value.get()));
        EXPECT_EQ(QStringLiteral("Inconnu"), value->AsString());
        EXPECT_THROW(value->SetAsString(QStringLiteral("x")), Exception);

        // Size() gives the 3 raw bytes alone here, without the count word that the other types
        // include.
        const QByteArray stored = Hex("03000000 aabbcc");
        TMemoryStream flx(stored);
        value->LoadFromStream(flx);
        EXPECT_EQ(3, value->Size());
        EXPECT_TRUE(BytesEqual(stored, Saved(*value)));
    }
}

TEST(TVultarData, VariantTypesRoundTrip)
{
    struct Case
    {
        quint8 type;
        quint32 taille;
        TVariant value;
        qint64 size;
    };
    // The 8 in the sums is the count word plus the size word. Ten characters take 20 bytes for
    // type 1 but 10 for type 8, and the single byte of type 14 gives 9.
    const Case cases[] = {
        {1, 10, TVariant::FromString(QStringLiteral("libre"), varUString), 8 + 20},
        {8, 10, TVariant::FromString(QStringLiteral("octets"), varUString), 8 + 10},
        {20, 0, TVariant::FromString(QStringLiteral("texte"), varUString), 8 + 510},
        {10, 0, TVariant::FromDouble(45000.5, varDate), 16},
        {14, 0, TVariant::FromInt(200, varByte), 9},
        {15, 0, TVariant::FromDouble(-2.75), 16},
        {16, 0, TVariant::FromInt(4000000000LL, varLongWord), 12},
        {17, 0, TVariant::FromInt(-5000000000LL, varInt64), 16},
        {18, 0, TVariant::FromInt(-1, varUInt64), 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        auto value = TVultarData::CreateFromTypeData(c.type, c.taille);
        auto* variant = dynamic_cast<TVultarDataVariant*>(value.get());
        ASSERT_NE(nullptr, variant);
        variant->SetValData(c.value);
        EXPECT_EQ(c.size, value->Size());
        auto copy = Reloaded(*value, c.type);
        auto* back = dynamic_cast<TVultarDataVariant*>(copy.get());
        EXPECT_EQ(value->AsString(), copy->AsString());
        EXPECT_EQ(c.value.AsInt64(), back->ValData().AsInt64());
        // Free-length types learn their length from the size word.
        EXPECT_EQ(TVultarDataVariant::EstTailleLibre(c.type) ? qint32(c.taille) : 0, back->TailleData());
    }
    // With all 64 bits set the text must be 2^64 - 1, not -1.
    auto big = TVultarData::CreateFromTypeData(18, 0);
    dynamic_cast<TVultarDataVariant*>(big.get())->SetValData(TVariant::FromInt(-1, varUInt64));
    EXPECT_EQ(QStringLiteral("18446744073709551615"), big->AsString());
}

TEST(TVultarData, StreamValueShowsTheValueItEncodes)
{
    auto integer = TVultarData::CreateFromTypeData(13, 0);
    integer->SetAsInteger(42);
    auto value = TVultarData::CreateFromTypeData(21, 8);
    value->Assign(*integer);
    auto* stream = dynamic_cast<TVultarDataStream*>(value.get());
    ASSERT_NE(nullptr, stream);
    EXPECT_EQ(13, stream->TypeStream());
    EXPECT_EQ(8, stream->TailleStream());
    EXPECT_EQ(QStringLiteral("42"), value->AsString());
    // The first 0d is the count 13: one type byte, a 4-byte inner size and 8 bytes of content. The
    // second 0d is type code 13. The content is the integer's size word and value, without its
    // count word.
    EXPECT_TRUE(BytesEqual(Hex("0d000000 0d 08000000 04000000 2a000000"), Saved(*value)));
    EXPECT_EQ(4 + 5 + 8, value->Size());

    auto copy = Reloaded(*value, 21);
    EXPECT_EQ(QStringLiteral("42"), copy->AsString());
    EXPECT_THROW(copy->SetAsString(QStringLiteral("x")), Exception);

    auto own = TVultarData::CreateFromTypeData(21, 3);
    auto* raw = dynamic_cast<TVultarDataStream*>(own.get());
    // With 21 as its own inner type, the value shows a byte count instead of decoded content. The
    // saved count is 1 + 4 + 3 = 8.
    raw->SetTypeStream(21);
    EXPECT_EQ(QStringLiteral("Stream Data : 3 bytes"), own->AsString());
    // A stream shorter than its declared size is completed with zeros.
    EXPECT_TRUE(BytesEqual(Hex("08000000 15 03000000 000000"), Saved(*own)));
}

TEST(TVultarData, DamagedCountsGiveAClearError)
{
    auto value = TVultarData::CreateFromTypeData(13, 0);
    // The count claims 2147483647 bytes where four remain.
    TMemoryStream tooLong(Hex("ffffff7f 04000000"));
    EXPECT_THROW(value->LoadFromStream(tooLong), EReadError);

    // A stream value whose inner size runs past its bytes.
    auto stream = TVultarData::CreateFromTypeData(21, 0);
    // The outer count 5 fits the type byte and the inner size, but that inner size asks for 65535
    // bytes when none are left.
    TMemoryStream inner(Hex("05000000 0d ffff0000"));
    EXPECT_THROW(stream->LoadFromStream(inner), EReadError);

    // A free-length text whose size word claims more than its bytes: saving
    // it back would write a field of that size.
    auto text = TVultarData::CreateFromTypeData(1, 0);
    TMemoryStream huge(Hex("0c000000 ffffff7f 04000000 41004200"));
    EXPECT_THROW(text->LoadFromStream(huge), EReadError);

    // The 255-character texts read what is there whatever their size word.
    auto fixed = TVultarData::CreateFromTypeData(2, 0);
    TMemoryStream big(Hex("0c000000 ffffff7f 04000000 41004200"));
    fixed->LoadFromStream(big);
    EXPECT_EQ(QStringLiteral("AB"), fixed->AsString());
    EXPECT_TRUE(big.AtEnd());
    EXPECT_EQ(4 + 4 + 514, Saved(*fixed).size());
}

TEST(TVultarData, EmptyOrZeroCountLeavesTheValue)
{
    auto value = TVultarData::CreateFromTypeData(13, 0);
    value->SetAsInteger(5);
    // With no count word to read, the load returns without throwing and keeps the 5. A zero count
    // does the same but is consumed, moving the stream by 4.
    TMemoryStream empty;
    value->LoadFromStream(empty);
    TMemoryStream zero(Hex("00000000"));
    value->LoadFromStream(zero);
    EXPECT_EQ(5, value->AsInteger());
    EXPECT_EQ(4, zero.Position());
}

} // namespace

namespace {

TEST(TVultarData, VariantTextFollowsTheRegionalSettings)
{
    auto real = TVultarData::CreateFromTypeData(15, 0);
    real->SetAsReal(-2.75);
    EXPECT_EQ(QStringLiteral("-2,75"), real->AsString());

    auto date = TVultarData::CreateFromTypeData(10, 0);
    // The time of day is the fraction of the day number, so the text must bring back both parts.
    dynamic_cast<TVultarDataVariant*>(date.get())
        ->SetValData(
            TVariant::FromDouble(DateTimeToDouble(QDateTime(QDate(2024, 3, 5), QTime(14, 30))), varDate));
    EXPECT_EQ(QStringLiteral("05/03/2024 14:30:00"), date->AsString());
    // A damaged date far outside the calendar shows its number.
    dynamic_cast<TVultarDataVariant*>(date.get())->SetValData(TVariant::FromDouble(1.5e300, varDate));
    EXPECT_EQ(QStringLiteral("1,5e+300"), date->AsString());
}

} // namespace
