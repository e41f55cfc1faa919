/*
 * Checks how the data kept about a respondent is saved and read back, in two forms: the record,
 * with identifier, dates and status flags, and the definition, which lists the statuses. The
 * record starts with its own length, so a reader can stop at its end whatever it holds. The
 * owner's version decides whether an identifier and a creation date are produced, and a FixedClock
 * makes the dates predictable where they are compared.
 */
#include "questionnaire/tvultarinfouser.h"

#include "base/streamio.h"
#include "platform/clock.h"
#include "platform/exception.h"
#include "platform/tdatetime.h"
#include "questionnaire/tvultarparama.h"
#include "support/golden.h"

namespace {

// Only the version matters to these tests; the other overrides return neutral values. Version 23
// brings an identifier and a creation date, version 22 neither.
class TParamVersion : public TvultarParamA
{
public:
    explicit TParamVersion(quint8 version) : FVersion(version) {}
    QString TraducS(const QString&) override { return QString(); }
    bool Repondu(const QString&) override { return false; }
    double TraducR(const QString&) override { return 0.0; }
    quint8 Version() const override { return FVersion; }

private:
    quint8 FVersion;
};

const QDateTime kMaintenant(QDate(2024, 5, 17), QTime(9, 45, 30));

// Saving changes the object as well as the stream, since it stamps the modification date, hence
// the reference that is not const.
QByteArray Record(TVultarInfoUser& info)
{
    TMemoryStream flx;
    info.SaveRecordStream(flx);
    return flx.Data();
}

TEST(TVultarInfoUser, NewRecordIs48BytesWithIdentifierAndDates)
{
    FixedClock clock(kMaintenant);
    ScopedClock scoped(clock);
    TParamVersion param(23);
    TVultarInfoUser info(&param);
    ASSERT_EQ(4, info.Statut().Count());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(i + 1, info.Statut().Items(i)->Statut());
    EXPECT_EQ(48, info.RecordSize());
    info.Statut().Items(2)->SetChecked(true);

    const QByteArray bytes = Record(info);
    ASSERT_EQ(48, bytes.size());
    const double now = DateTimeToDouble(kMaintenant);
    TMemoryStream expected;
    StreamWriteUInt32(expected, 48);
    StreamWriteGUID(expected, info.Identification());
    StreamWriteDateTime(expected, now);
    StreamWriteDateTime(expected, now);
    // The length 48 counts its own four bytes, the 16 of the identifier and two dates of 8, which
    // makes 36. These last 12 are the number of statuses, one byte for each flag, the third being
    // set, and four zero bytes.
    expected.WriteBuffer(Hex("04000000 00000100 00000000").constData(), 12);
    EXPECT_TRUE(BytesEqual(expected.Data(), bytes));
    EXPECT_FALSE(info.Identification().IsNull());

    // A later save keeps the identifier and the creation date.
    const TGUID id = info.Identification();
    clock.Advance(60000);
    Record(info);
    EXPECT_EQ(id, info.Identification());
    EXPECT_EQ(now, info.DateCreation());
    EXPECT_GT(info.DateModification(), now);

    TVultarInfoUser back(&param);
    TMemoryStream flx(bytes);
    back.LoadRecordStream(flx);
    EXPECT_EQ(48, flx.Position());
    EXPECT_EQ(id, back.Identification());
    EXPECT_EQ(now, back.DateCreation());
    EXPECT_EQ(now, back.DateModification());
    EXPECT_TRUE(back.Statut().Items(2)->Checked());
    EXPECT_FALSE(back.Statut().Items(1)->Checked());
}

TEST(TVultarInfoUser, OlderQuestionnaireGetsNoIdentifierNorCreationDate)
{
    FixedClock clock(kMaintenant);
    ScopedClock scoped(clock);
    TParamVersion param(22);
    TVultarInfoUser info(&param);
    TMemoryStream flx(Record(info));
    // Skips the length word to land on the identifier. The fields keep their places in a version
    // 22 record: the identifier is null and the creation date 0, but the modification date is
    // still stamped.
    flx.SetPosition(4);
    TGUID id;
    StreamReadGUID(flx, id);
    EXPECT_TRUE(id.IsNull());
    EXPECT_EQ(0.0, StreamReadDateTime(flx));
    EXPECT_EQ(DateTimeToDouble(kMaintenant), StreamReadDateTime(flx));
}

TEST(TVultarInfoUser, ShortRecordYieldsOnlyTheIdentifier)
{
    TParamVersion param(23);
    TVultarInfoUser writer(&param);
    writer.Statut().Items(0)->SetChecked(true);
    QByteArray bytes = Record(writer);
    // A length of 20 ends the record after the length word and the identifier, 4 + 16. Changing
    // one byte is enough because 48 leaves the other three at zero. The dates and flags that
    // follow are still in the stream but must not be read.
    bytes[0] = 20;
    bytes.append(Hex("eeeeeeee"));

    // A version-22 owner so that reading the creation date does not stamp it.
    TParamVersion older(22);
    TVultarInfoUser reader(&older);
    // The reader starts with values of its own to show what a short record does to them: missing
    // dates are reset to 0, but a missing status part leaves the flags alone.
    reader.Statut().Items(3)->SetChecked(true);
    reader.SetDateCreation(5.0);
    TMemoryStream flx(bytes);
    reader.LoadRecordStream(flx);
    EXPECT_EQ(20, flx.Position());
    EXPECT_EQ(writer.Identification(), reader.Identification());
    EXPECT_EQ(0.0, reader.DateModification());
    EXPECT_EQ(0.0, reader.DateCreation());
    EXPECT_FALSE(reader.Statut().Items(0)->Checked());
    EXPECT_TRUE(reader.Statut().Items(3)->Checked());
}

TEST(TVultarInfoUser, RecordStatusCountsOtherThanTheListsStayAligned)
{
    TParamVersion param(23);
    TVultarInfoUser six(&param);
    six.Statut().Add(5);
    six.Statut().Add(6)->SetChecked(true);
    six.Statut().Items(1)->SetChecked(true);
    // Two more statuses add two bytes to the usual 48. The bytes appended after the record would
    // be eaten if the reader lost its place.
    const QByteArray bytes = Record(six) + Hex("abcdef");
    EXPECT_EQ(50, six.RecordSize());

    TVultarInfoUser four(&param);
    TMemoryStream flx(bytes);
    four.LoadRecordStream(flx);
    // The reader has four statuses for six flags, so it has to pass over the surplus to finish at
    // 50.
    EXPECT_EQ(50, flx.Position());
    EXPECT_TRUE(four.Statut().Items(1)->Checked());
    EXPECT_EQ(six.Identification(), four.Identification());

    // Fewer flags in the record than statuses: the others are cleared, not
    // left over from the previous respondent.
    TVultarInfoUser two(&param);
    // Deleting from the end keeps the remaining index valid.
    two.Statut().Delete(3);
    two.Statut().Delete(2);
    four.Statut().Items(3)->SetChecked(true);
    TMemoryStream shortFlx(Record(two));
    four.LoadRecordStream(shortFlx);
    EXPECT_TRUE(shortFlx.AtEnd());
    EXPECT_FALSE(four.Statut().Items(3)->Checked());
    EXPECT_EQ(1, four.Statut().Items(3)->Size());
}

TEST(TVultarInfoUser, DamagedLengthWordsStayWithinTheStream)
{
    TParamVersion param(23);
    TVultarInfoUser info(&param);
    struct Case
    {
        const char* name;
        quint32 length;
        qint64 position;
    };
    // A zero length consumes just the length word. A length beyond the stream stops at its end, 48
    // + 4 = 52. A length of 42 leaves 6 bytes after the dates: the count and two of the four flags
    // it announces.
    const Case cases[] = {
        {"zero", 0, 4},
        {"past the end", 0x7fffffff, 52},
        {"inside the status part", 42, 42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TVultarInfoUser writer(&param);
        TMemoryStream flx(Record(writer) + Hex("01020304"));
        flx.SetPosition(0);
        StreamWriteUInt32(flx, c.length);
        flx.SetPosition(0);
        info.LoadRecordStream(flx);
        EXPECT_EQ(c.position, flx.Position());
    }
}

TEST(TVultarInfoUser, DefinitionRoundTrip)
{
    TParamVersion param(23);
    TVultarInfoUser info(&param);
    TMemoryStream flx;
    info.SaveToStream(flx);
    QByteArray items;
    // Each status takes 13 bytes: a zero word, the length 5, the status number on four bytes and
    // the checked flag. Four of them plus the count make 56, the 0x38 of the header, and the 0x40
    // in front adds the eight bytes of the inner header.
    for (int statut = 1; statut <= 4; ++statut)
        items += Hex("00000000 05000000") +
                 QByteArray::fromHex(QByteArray::number(statut).rightJustified(2, '0')) + Hex("000000 00");
    EXPECT_TRUE(BytesEqual(Hex("40000000 00000000 00000000 38000000 04000000") + items, flx.Data()));

    info.Statut().Clear();
    info.Statut().Add(7)->SetChecked(true);
    info.Statut().Add(9);
    TMemoryStream saved;
    info.SaveToStream(saved);
    saved.SetPosition(0);
    TVultarInfoUser back(&param);
    back.LoadFromStream(saved);
    EXPECT_TRUE(saved.AtEnd());
    ASSERT_EQ(2, back.Statut().Count());
    EXPECT_EQ(7, back.Statut().Items(0)->Statut());
    EXPECT_TRUE(back.Statut().Items(0)->Checked());
    EXPECT_EQ(9, back.Statut().Items(1)->Statut());
    // A record without statuses takes 44 bytes, and each of the two read back adds one.
    EXPECT_EQ(46, back.RecordSize());

    // Without a definition (older files) there is no status at all.
    TMemoryStream empty;
    back.LoadFromStream(empty);
    EXPECT_EQ(44, back.RecordSize());

    // An empty stream is accepted as a missing definition, but one that announces 64 bytes and
    // stops after 8 must raise an error.
    TMemoryStream truncated(Hex("40000000 00000000 00000000"));
    EXPECT_THROW(back.LoadFromStream(truncated), EReadError);
}

} // namespace
