/*
 * Pins down the byte layout of a payload that carries a respondent's record with its file name,
 * counts, import list and GUID, and how it behaves when loaded, reset or copied into a record
 * holder. Two helpers turn a payload into bytes, in a header form or in a full form that starts
 * with the same header. The tests compare these with hand-written hex, or feed whole, cut and
 * damaged bytes to LoadFromStream. The record to send sits behind Buffer and the one received in
 * FluxParam, so a loaded payload needs its buffer set before a full save.
 */
#include "respondents/tvultartcp_saisieindividu.h"

#include "platform/tmemorystream.h"
#include "respondents/tvultarparamrecord.h"
#include "support/golden.h"

namespace {

// "C:\E\ENQ.S01" in UTF-16LE.
const char* const KNomUtf16 = "43003a005c0045005c0045004e0051002e00530030003100";

// Gives the header form: name length, name, respondent number and record size. It works without a
// buffer, because only the size is written.
QByteArray Entete(const TVultarTCP_SaisieIndividu& p)
{
    TMemoryStream s;
    p.SaveIndividu(s);
    return s.Data();
}

// Gives the full form. A nonzero record size needs a buffer set beforehand, otherwise SaveToStream
// throws EWriteError.
QByteArray Complete(const TVultarTCP_SaisieIndividu& p)
{
    TMemoryStream s;
    p.SaveToStream(s);
    return s.Data();
}

// A record holder in memory. The 0xEE filling differs from the bytes copied in, so even a partial
// copy would show, and the counter tells whether Actualise ran.
class ParamEnMemoire : public TvultarParamRecord
{
public:
    explicit ParamEnMemoire(qint32 taille) : FBuffer(taille, '\xEE') {}
    qint32 TailleIndividu() const override { return qint32(FBuffer.size()); }
    char* Buffer() override { return FBuffer.data(); }
    void Actualise() override { ++FActualisations; }
    QByteArray FBuffer;
    int FActualisations = 0;
};

} // namespace

TEST(TVultarTCP_SaisieIndividu, HeaderFormIsNameRespondentAndRecordSize)
{
    TVultarTCP_SaisieIndividu p;
    p.SetFilename(QStringLiteral("C:\\E\\ENQ.S01"));
    p.SetIndividu(3);
    // The length prefix counts bytes, not characters: 12 characters make 24 bytes, 0x18, stored
    // low byte first.
    const QByteArray expected = Hex("18000000") + Hex(KNomUtf16) + Hex("03000000 00000000");
    EXPECT_EQ(expected.size(), 4 + 24 + 4 + 4);
    EXPECT_TRUE(BytesEqual(expected, Entete(p)));
}

TEST(TVultarTCP_SaisieIndividu, FullFormOfANewPayload)
{
    TVultarTCP_SaisieIndividu p;
    EXPECT_EQ(p.Individu(), -1);
    // The parts add up to 88 bytes: 12 of header, 17 of counts and flag, 8 of name lengths, 8 of
    // list count, 4 of GUID length, 38 of GUID text and 1 for the terminate flag. Unlike the file
    // names, the GUID text takes one byte per character, so its length 0x26 is also its character
    // count.
    const QByteArray expected = Hex("00000000 ffffffff 00000000")             // header: "", -1, 0
                                + Hex("0000000000000000 00 0000000000000000") // counts, incoherence
                                + Hex("00000000 00000000")                    // transfer names
                                + Hex("0000000000000000 26000000")            // empty list, GUID text
                                + QByteArray("{00000000-0000-0000-0000-000000000000}") + Hex("00");
    EXPECT_TRUE(BytesEqual(expected, Complete(p)));
}

TEST(TVultarTCP_SaisieIndividu, FullFormRoundTripsEveryField)
{
    const QByteArray record("ABCDEFGH");
    TVultarTCP_SaisieIndividu p;
    p.SetFilename(QStringLiteral("C:\\E\\ENQ.S01"));
    p.SetIndividu(7);
    p.SetTailleBuffer(8);
    p.SetBuffer(record.constData());
    p.SetNbIndividu(12);
    p.SetIncoherence(true);
    p.SetTailleFichier(351);
    p.SetFichierVultarSource(QStringLiteral("D:\\src.S01"));
    p.SetFichierMPSDest(QStringLiteral("D:\\dest.mps"));
    p.ListIndividuImport().Add(4);
    p.ListIndividuImport().Add(9);
    TGUID id;
    ASSERT_TRUE(TGUID::FromString(QStringLiteral("{0123ABCD-4567-89EF-0123-456789ABCDEF}"), id));
    p.SetIDDemande_SaveInMPS(id);
    p.SetIsDemandeTerminate(true);

    const QByteArray bytes = Complete(p);
    // The record follows the header raw; the list values are int64.
    EXPECT_EQ(bytes.mid(4 + 24 + 8, 8), record);
    // The count 2 comes first, then 4 and 9, each in eight bytes although the list hands back
    // 32-bit values.
    EXPECT_TRUE(bytes.contains(Hex("0200000000000000 0400000000000000 0900000000000000")));

    TMemoryStream in(bytes);
    TVultarTCP_SaisieIndividu q;
    q.LoadFromStream(in);
    EXPECT_EQ(q.Filename(), p.Filename());
    EXPECT_EQ(q.Individu(), 7);
    EXPECT_EQ(q.TailleBuffer(), 8);
    EXPECT_EQ(q.FluxParam().Data(), record);
    EXPECT_EQ(q.NbIndividu(), 12);
    EXPECT_TRUE(q.Incoherence());
    EXPECT_EQ(q.TailleFichier(), 351);
    EXPECT_EQ(q.FichierVultarSource(), p.FichierVultarSource());
    EXPECT_EQ(q.FichierMPSDest(), p.FichierMPSDest());
    // Stops the test on a wrong count, since the next check reads index 1, the second entry.
    ASSERT_EQ(q.ListIndividuImport().Count(), 2);
    EXPECT_EQ(q.ListIndividuImport().GetEntier(1), 9);
    EXPECT_EQ(q.IDDemande_SaveInMPS(), id);
    EXPECT_TRUE(q.IsDemandeTerminate());
    // Loading puts the record in FluxParam, while saving reads it through Buffer. Pointing the
    // buffer at the loaded bytes lets the second save reproduce the first exactly.
    EXPECT_TRUE(BytesEqual(bytes, [&] {
        q.SetBuffer(q.FluxParam().Memory());
        return Complete(q);
    }()));
}

TEST(TVultarTCP_SaisieIndividu, AShortAnswerKeepsWhatItDoesNotCarry)
{
    TVultarTCP_SaisieIndividu reply;
    reply.SetFilename(QStringLiteral("X.S01"));
    reply.SetIndividu(2);
    reply.SetNbIndividu(5);
    reply.SetTailleFichier(500);
    QByteArray bytes = Complete(reply);
    // Cut right after the file size: header 4+10+4+4, counts 8+1+8.
    bytes.truncate(4 + 10 + 8 + 17);

    // The fields beyond the cut get values that differ from a new payload's, so keeping them
    // cannot be confused with resetting them.
    TVultarTCP_SaisieIndividu p;
    p.SetFichierVultarSource(QStringLiteral("source"));
    p.SetFichierMPSDest(QStringLiteral("dest"));
    p.ListIndividuImport().Add(3);
    const TGUID id = TGUID::NewGuid();
    p.SetIDDemande_SaveInMPS(id);
    p.SetIsDemandeTerminate(true);
    TMemoryStream in(bytes);
    p.LoadFromStream(in);
    EXPECT_EQ(p.Filename(), QStringLiteral("X.S01"));
    EXPECT_EQ(p.NbIndividu(), 5);
    EXPECT_EQ(p.TailleFichier(), 500);
    EXPECT_EQ(p.FichierVultarSource(), QStringLiteral("source"));
    EXPECT_EQ(p.FichierMPSDest(), QStringLiteral("dest"));
    EXPECT_EQ(p.IDDemande_SaveInMPS(), id);
    EXPECT_TRUE(p.IsDemandeTerminate());
    // The list is the exception: it is emptied even though the answer stops before its count.
    EXPECT_EQ(p.ListIndividuImport().Count(), 0);
}

TEST(TVultarTCP_SaisieIndividu, ListValuesOfMinusOneAreSkippedAndCountsBoundedByTheBytes)
{
    // Names empty, then a count of 5 with only two values present, -1 first.
    const QByteArray head = Hex("00000000 01000000 00000000") + Hex("0000000000000000 00 0000000000000000") +
                            Hex("00000000 00000000");
    struct Case
    {
        const char* name;
        QByteArray list;
        QList<qint32> expected;
    } cases[] = {
        {"minus one skipped",
         Hex("0300000000000000 ffffffffffffffff 0600000000000000 0200000000000000"),
         {6, 2}},
        {"count beyond the bytes", Hex("0500000000000000 0800000000000000 0900000000000000"), {8, 9}},
        {"huge count", Hex("ffffffffffffff7f 0100000000000000"), {1}},
        {"negative count", Hex("feffffffffffffff"), {}},
    };
    // Each case ends with the list, so loading must also accept the absence of the GUID and the
    // final flag. A count is only an upper limit: 5 announced with two values present yields two,
    // and -2 yields none.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TMemoryStream in(head + c.list);
        TVultarTCP_SaisieIndividu p;
        p.LoadFromStream(in);
        QList<qint32> got(p.ListIndividuImport().begin(), p.ListIndividuImport().end());
        EXPECT_EQ(got, c.expected);
    }
}

TEST(TVultarTCP_SaisieIndividu, DamagedAnswersRaiseReadErrors)
{
    // Everything between the header and the GUID text, all zero, so that the last case reaches the
    // GUID with nothing else to object to.
    const QByteArray tail = Hex("0000000000000000 00 0000000000000000 00000000 00000000 0000000000000000");
    struct Case
    {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        // 16 record bytes announced, 3 present.
        {"record cut short", Hex("00000000 01000000 10000000 414243")},
        // A record size near 2 GiB must not be taken on trust.
        {"huge record size", Hex("00000000 01000000 ffffff7f 41424344")},
        {"list value beyond int32", Hex("00000000 01000000 00000000") +
                                        Hex("0000000000000000 00 0000000000000000") +
                                        Hex("00000000 00000000 0100000000000000 0000000001000000")},
        {"GUID text not a GUID", Hex("00000000 01000000 00000000") + tail + Hex("03000000 414243")},
    };
    // An answer may stop between fields, but not inside a record. The out-of-range list value is
    // 4294967296, whose low 32 bits are 0, so plain narrowing would silently give respondent 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TMemoryStream in(c.bytes);
        TVultarTCP_SaisieIndividu p;
        EXPECT_THROW(p.LoadFromStream(in), EReadError);
    }
}

TEST(TVultarTCP_SaisieIndividu, FullFormRefusesARecordSizeWithoutRecord)
{
    TVultarTCP_SaisieIndividu p;
    p.SetTailleBuffer(4);
    EXPECT_THROW(Complete(p), EWriteError);
    // The header form carries no record.
    EXPECT_EQ(Entete(p).size(), 12);
}

TEST(TVultarTCP_SaisieIndividu, InitKeepsNameIdentifierAndRecordToSend)
{
    const QByteArray record("xy");
    TVultarTCP_SaisieIndividu p;
    p.SetFilename(QStringLiteral("F.S01"));
    const TGUID id = TGUID::NewGuid();
    p.SetIDDemande_SaveInMPS(id);
    p.SetBuffer(record.constData());
    p.SetIndividu(4);
    p.SetTailleBuffer(2);
    p.SetNbIndividu(9);
    p.FluxParam().Write("ab", 2);
    p.ListIndividuImport().Add(1);
    p.SetFichierMPSDest(QStringLiteral("d"));
    p.SetIsDemandeTerminate(true);
    p.init();
    EXPECT_EQ(p.Filename(), QStringLiteral("F.S01"));
    EXPECT_EQ(p.IDDemande_SaveInMPS(), id);
    // Compares addresses, not contents: the payload holds the caller's pointer, so those bytes
    // must outlive its use. The size does go back to 0, so it must be set again before sending.
    EXPECT_EQ(p.Buffer(), record.constData());
    EXPECT_EQ(p.Individu(), -1);
    EXPECT_EQ(p.TailleBuffer(), 0);
    EXPECT_EQ(p.NbIndividu(), 0);
    EXPECT_EQ(p.FluxParam().Size(), 0);
    EXPECT_EQ(p.ListIndividuImport().Count(), 0);
    EXPECT_TRUE(p.FichierMPSDest().isEmpty());
    EXPECT_FALSE(p.IsDemandeTerminate());
}

TEST(TVultarTCP_SaisieIndividu, SaveToParamCopiesOnlyARecordOfTheRightSize)
{
    TVultarTCP_SaisieIndividu p;
    p.FluxParam().Write("1234", 4);

    ParamEnMemoire juste(4);
    p.SaveToParam(&juste);
    EXPECT_EQ(juste.FBuffer, QByteArray("1234"));
    EXPECT_EQ(juste.FActualisations, 1);

    // One byte too few and one too many for the four received. The size check must come before any
    // copying, as a refusal leaves the holder's bytes untouched and Actualise uncalled.
    for (qint32 taille : {3, 5}) {
        SCOPED_TRACE(taille);
        ParamEnMemoire autre(taille);
        EXPECT_THROW(p.SaveToParam(&autre), ERecordSizeError);
        EXPECT_EQ(autre.FBuffer, QByteArray(taille, '\xEE'));
        EXPECT_EQ(autre.FActualisations, 0);
    }
    // A null holder is accepted and does not raise the size error, even with a record waiting in
    // FluxParam.
    EXPECT_NO_THROW(p.SaveToParam(nullptr));
}
