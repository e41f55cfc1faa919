/*
 * Checks how answers are stored and read back in two cell layouts, a fixed cell in a TGrosArray up
 * to version 22 and a streamed cell from 23 on, and how doubles become six-byte reals. The helpers
 * build a question, give it codes and return its cell in either layout; FakeQuestionOwner's
 * FVersion decides which width the question reports. Golden bytes fix the formats, while drawn
 * values compare the conversions and the several readers with a plain reference computation.
 * Failures in the drawn tests that take a seed print it for a replay.
 */
#include "fakequestionowner.h"
#include "support/golden.h"
#include "support/tirage.h"

#include "platform/tmemorystream.h"
#include "questionnaire/lecteurfiche.h"
#include "questionnaire/questiontypes.h"
#include "questionnaire/real48.h"
#include "questionnaire/tgrosarray.h"
#include "questionnaire/tvultarguid.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultarvarclef.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <vector>

#include <QtEndian>

namespace {

// nbrRep is the number of answers allowed, 1 making a single-answer question. The number of labels
// matters for the width too: with 256 labels or more, the new layout stores a code in four bytes
// instead of one.
std::unique_ptr<TvultarQuali> Quali(quint8 nbrRep, int nbLabels)
{
    auto q = New<TvultarQuali>();
    q->NbrRep = nbrRep;
    for (int i = 1; i <= nbLabels; ++i)
        q->FReponses.Add(QStringLiteral("R%1").arg(i));
    return q;
}

void Donne(TvultarQuali& q, std::initializer_list<quint8> codes)
{
    // The slots that are not used must hold 0, because they are written to the cell as well.
    q.rep.fill(0);
    int i = 0;
    for (quint8 c : codes)
        q.rep[size_t(i++)] = c;
    q.LeNbRep = quint8(codes.size());
    // LeNbRep has to be set before this line, which reads it. The status of a single answer is its
    // code, that of a multiple one is the number of codes.
    q.SetTypeRep(q.NbrRep == 1 ? q.rep[0] : q.LeNbRep);
}

// Writes at position 5 rather than at the start, so code that ignored the position would show. The
// bytes returned are counted by GetTailleQuestion while avance tells how far Met really moved,
// which lets the caller compare the two.
QByteArray Ancienne(TVultarQuestion& q, qint64* avance = nullptr)
{
    TGrosArray buf;
    qint64 pos = 5;
    q.Met(pos, buf);
    if (avance)
        *avance = pos - 5;
    return buf.Mid(5, q.GetTailleQuestion());
}

QByteArray Nouvelle(TVultarQuestion& q)
{
    TMemoryStream s;
    q.SaveRecordStream(s);
    return s.Data();
}

} // namespace

// Golden cells in both layouts: the owner's version selects the layout.
TEST(Cellules, GoldenBothLayouts)
{
    struct Cas
    {
        const char* nom;
        quint8 nbrRep;
        int nbLabels;
        std::initializer_list<quint8> codes;
        quint8 statut; // used when no code is given
        const char* ancienne;
        const char* nouvelle;
    };
    // Multiple 2 and 5 with three slots: the old cell is the count and three code bytes, 1 + 3 =
    // 4. The new one is the status, a four-byte little-endian count, three codes and a four-byte
    // extension length, 1 + 4 + 3 + 4 = 12. With 256 labels the code 200 becomes c8000000 in the
    // new layout and stays one byte in the old.
    const Cas cas[] = {
        {"multiple 2 et 5", 3, 6, {2, 5}, 0, "02 02 05 00", "02 02000000 02 05 00 00000000"},
        {"unique 4", 1, 6, {4}, 0, "04", "04 01000000 04 00000000"},
        {"unique non concernée", 1, 6, {}, 255, "ff", "ff 00000000 00 00000000"},
        {"multiple sans réponse", 2, 6, {}, 0, "00 00 00", "00 00000000 00 00 00000000"},
        {"unique, 256 libellés", 1, 256, {200}, 0, "c8", "c8 01000000 c8000000 00000000"},
    };
    FakeQuestionOwner owner;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        auto q = Quali(c.nbrRep, c.nbLabels);
        q->SetOwner(&owner);
        if (c.codes.size() > 0)
            Donne(*q, c.codes);
        else {
            q->SetTypeRep(c.statut);
            q->LeNbRep = 0;
        }
        // The version changes on a question that already exists, so the width has to follow the
        // owner and not a value fixed at construction.
        owner.FVersion = 22;
        qint64 avance = 0;
        EXPECT_TRUE(BytesEqual(Hex(c.ancienne), Ancienne(*q, &avance)));
        EXPECT_EQ(avance, qint64(q->GetTailleQuestion()));
        owner.FVersion = 23;
        EXPECT_TRUE(BytesEqual(Hex(c.nouvelle), Nouvelle(*q)));
        EXPECT_EQ(Nouvelle(*q).size(), qint64(q->GetTailleQuestion()));
    }
}

TEST(Cellules, QualiRoundTripsInBothLayouts)
{
    FakeQuestionOwner owner;
    for (qint32 version : {21, 23}) {
        SCOPED_TRACE(version);
        owner.FVersion = version;
        auto q = Quali(4, 9);
        q->SetOwner(&owner);
        // Given out of order on purpose: codes must come back in the order they were answered, not
        // sorted.
        Donne(*q, {9, 1, 3});
        auto lu = Quali(4, 9);
        lu->SetOwner(&owner);
        if (version > 22) {
            TMemoryStream s;
            q->SaveRecordStream(s);
            s.SetPosition(0);
            lu->LoadRecordStream(s);
            EXPECT_EQ(s.Position(), s.Size());
        } else {
            TGrosArray buf;
            qint64 pos = 1;
            q->Met(pos, buf);
            // Met moved the position past the cell, so it is put back before reading.
            pos = 1;
            lu->Recup(pos, buf, version);
            // Start 1, one count byte and four code slots: 1 + 1 + 4 = 6, although three answers
            // were given.
            EXPECT_EQ(pos, 6);
        }
        EXPECT_TRUE(lu->Repondu);
        EXPECT_EQ(lu->LeNbRep, 3);
        const TRepQuali r = lu->GetAsQuali();
        ASSERT_EQ(r.nb, 3);
        // TRepQuali counts its codes from 1, whereas the question's own rep array starts at 0.
        EXPECT_EQ(r.Rep[1], 9);
        EXPECT_EQ(r.Rep[2], 1);
        EXPECT_EQ(r.Rep[3], 3);
        EXPECT_TRUE(lu->ReponduRep(3));
        EXPECT_FALSE(lu->ReponduRep(2));
    }
}

// Old-layout cells holding codes the labels do not have.
TEST(Cellules, OldLayoutDropsCodesOutsideTheLabels)
{
    struct Cas
    {
        const char* nom;
        quint8 nbrRep;
        const char* cellule;
        quint8 statut;
        std::vector<int> codes;
    };
    // In the first case the cell announces 3 codes, 2, 0 and 7; with five labels 0 and 7 are
    // dropped, so one code is left and the status becomes 1. Code 254 (fe) is kept although no
    // label has that number. When nothing is left the status is 0, and under status 255 the codes
    // are ignored. A single answer keeps its status even beyond the labels.
    const Cas cas[] = {
        {"multiple 3,2,0,7 sur 5 libellés", 3, "03 02 00 07", 1, {2}},
        {"code indéterminé gardé", 3, "02 fe 04 00", 2, {254, 4}},
        {"tous invalides", 2, "02 09 00", 0, {}},
        {"non concernée", 2, "ff 01 02", 255, {}},
        {"unique au-delà des libellés", 1, "08", 8, {}},
        {"unique indéterminée", 1, "fe", 254, {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        auto q = Quali(c.nbrRep, 5);
        TGrosArray buf;
        const QByteArray bytes = Hex(c.cellule);
        buf.Write(10, bytes.constData(), bytes.size());
        qint64 pos = 10;
        q->Recup(pos, buf, 21);
        // The whole cell is passed over whatever was dropped; otherwise the next question would be
        // read from the wrong place.
        EXPECT_EQ(pos, 10 + bytes.size());
        EXPECT_EQ(q->TypeRep, c.statut);
        // The codes are compared for multiple questions; a single answer beyond the labels is
        // looked at separately after the loop.
        if (c.nbrRep > 1) {
            ASSERT_EQ(q->LeNbRep, int(c.codes.size()));
            for (size_t i = 0; i < c.codes.size(); ++i)
                EXPECT_EQ(q->rep[i], c.codes[i]);
        }
    }
    // A single answer beyond the labels keeps its status but gives no code.
    auto q = Quali(1, 5);
    TGrosArray buf;
    buf.SetByte(1, 8);
    qint64 pos = 1;
    q->Recup(pos, buf, 21);
    EXPECT_TRUE(q->Repondu);
    EXPECT_EQ(q->LeNbRep, 0);
    EXPECT_EQ(q->rep[0], 0);
}

// A single answer clicked (`AjouterRep`, status 1 in memory) or typed
// (`SetString`, status the code) is one record: the new layout's status byte
// is the code, as the old layout's cell is. Cells stored with either status
// read back as the same answer, by both readers.
TEST(Cellules, SingleAnswerStatusByteIsItsCodeWhateverTheRoad)
{
    FakeQuestionOwner owner;
    owner.FVersion = 23;
    // Each way of answering starts from a new question, so nothing is left over from the previous
    // one.
    const auto cellule = [&](const std::function<void(TvultarQuali&)>& pose) {
        auto q = Quali(1, 6);
        q->SetOwner(&owner);
        pose(*q);
        return Nouvelle(*q);
    };
    const QByteArray attendue = Hex("04 01000000 04 00000000");
    EXPECT_TRUE(BytesEqual(attendue, cellule([](TvultarQuali& q) { q.AjouterRep(4); })));
    EXPECT_TRUE(BytesEqual(attendue, cellule([](TvultarQuali& q) { q.SetString(QStringLiteral("R4")); })));
    // A click that replaces the answer of a full single-answer question.
    EXPECT_TRUE(BytesEqual(attendue, cellule([](TvultarQuali& q) {
                               // With one answer allowed, the second click takes the place of the
                               // first instead of being refused.
                               q.AjouterRep(2);
                               q.AjouterRep(4);
                           })));
    // Clicked off again: no answer, status 0.
    EXPECT_TRUE(BytesEqual(Hex("00 00000000 00 00000000"), cellule([](TvultarQuali& q) {
                               // A click on the code already chosen removes it.
                               q.AjouterRep(4);
                               q.AjouterRep(4);
                           })));

    // The first cell has status 1 beside code 4, the second has the code itself as status. Both
    // stand for the same answer.
    for (const char* stockee : {"01 01000000 04 00000000", "04 01000000 04 00000000"}) {
        SCOPED_TRACE(stockee);
        const QByteArray octets = Hex(stockee);
        auto flux = Quali(1, 6);
        flux->SetOwner(&owner);
        TMemoryStream s(octets);
        flux->LoadRecordStream(s);
        auto memoire = Quali(1, 6);
        memoire->SetOwner(&owner);
        // The reader points into octets without a copy being made here, so the array must stay
        // alive while it is used.
        LecteurFiche lecteur{octets.constData(), octets.size(), 0};
        memoire->LoadRecordMemoire(lecteur);
        for (TvultarQuali* q : {flux.get(), memoire.get()}) {
            EXPECT_TRUE(q->Repondu);
            EXPECT_EQ(q->GetAsString(), QStringLiteral("R4"));
            EXPECT_EQ(q->GetAsInteger(), 4);
            // Writing again gives the code as status, even for the cell that was stored with 1.
            EXPECT_TRUE(BytesEqual(attendue, Nouvelle(*q)));
        }
    }
}

TEST(Cellules, NewLayoutReadersSkipTheExtensionAndIgnoreCodesOfUnanswered)
{
    auto q = Quali(2, 5);
    // Status 0, a count of 2, codes 3 and 4, an extension of 3 bytes (aa bb cc), then 7f, which
    // belongs to whatever follows. The status says there is no answer, so the count and codes are
    // not used.
    TMemoryStream s(Hex("00 02000000 03 04 03000000 aabbcc 7f"));
    q->LoadRecordStream(s);
    EXPECT_TRUE(q->FNSP);
    EXPECT_EQ(q->LeNbRep, 0);
    EXPECT_EQ(q->rep[0], 0);
    // One byte is left: the reader jumped over the extension and stopped just before 7f.
    EXPECT_EQ(s.Position(), s.Size() - 1);

    // A count above the maximum cannot give more codes than the cell holds.
    TMemoryStream t(Hex("02 09000000 03 04 00000000"));
    // The count says 9 but the question has two slots, so two codes are taken. Trusting the count
    // would read past the codes into the extension length. The same question is reused, so the
    // unanswered state from above has to be replaced.
    q->LoadRecordStream(t);
    EXPECT_EQ(q->LeNbRep, 2);
    EXPECT_EQ(q->GetAsQuali().nb, 2);
}

TEST(Cellules, WidthsOfTheClassesBuiltHere)
{
    FakeQuestionOwner owner;
    struct Cas
    {
        const char* nom;
        quint8 nbrRep;
        int nbLabels;
        qint32 version;
        quint32 largeur;
    };
    // Old cells take 1 byte for a single answer and 1 + slots for a multiple one. New cells take 1
    // + 4 + slots * code size + 4: a single answer gives 10, or 13 with four-byte codes; three
    // slots give 12, or 1 + 4 + 12 + 4 = 21.
    const Cas cas[] = {
        {"unique ancienne", 1, 5, 22, 1},    {"multiple ancienne", 3, 5, 22, 4},
        {"unique nouvelle", 1, 5, 23, 10},   {"unique nouvelle, 256 libellés", 1, 256, 23, 13},
        {"multiple nouvelle", 3, 5, 23, 12}, {"multiple nouvelle, larges", 3, 300, 23, 21},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        owner.FVersion = c.version;
        auto q = Quali(c.nbrRep, c.nbLabels);
        q->SetOwner(&owner);
        EXPECT_EQ(q->GetTailleQuestion(), c.largeur);
        // The width is also kept in the field, and must agree with what was just returned.
        EXPECT_EQ(q->fTailleQuestion, c.largeur);
    }
    // Without owner the layout follows the definition version read.
    auto q = Quali(3, 5);
    EXPECT_EQ(q->GetTailleQuestion(), 12u); // a fresh question reads as version 4

    EXPECT_EQ(New<TvultarVarClef>()->GetTailleQuestion(), 33u);
    EXPECT_EQ(New<TVultarGUID>()->GetTailleQuestion(), 17u);
    EXPECT_EQ(New<TVultarQuestion>()->GetTailleQuestion(), 0u);
}

TEST(Cellules, BaseAndZeroWidthCellsMoveNothing)
{
    auto q = New<TVultarQuestion>();
    // The flags are raised first so that Recup has something to clear; reading must reset them
    // even when the cell has no bytes.
    q->Repondu = q->Fnc = q->FNSP = true;
    TGrosArray buf;
    qint64 pos = 7;
    q->Met(pos, buf);
    EXPECT_EQ(pos, 7);
    q->Recup(pos, buf, 21);
    EXPECT_EQ(pos, 7);
    EXPECT_FALSE(q->Repondu || q->Fnc || q->FNSP);
    TMemoryStream s;
    q->SaveRecordStream(s);
    EXPECT_EQ(s.Size(), 0);
}

TEST(Cellules, BufferAccessOutsideTheRecordIsAnError)
{
    auto q = Quali(3, 5);
    TGrosArray buf;
    // The cell needs four bytes and begins at most one byte from the end, so it runs past the
    // buffer although its first position is inside.
    qint64 pos = TGrosArray::Taille - 1;
    EXPECT_THROW(q->Recup(pos, buf, 21), ERangeError);
    // Position 0 is refused as well; the other tests here start at 1 or above.
    pos = 0;
    EXPECT_THROW(q->Met(pos, buf), ERangeError);
}

// ---- six-byte reals ---------------------------------------------------------

TEST(Real48, GoldenValues)
{
    struct Cas
    {
        double valeur;
        const char* octets;
    };
    // The first byte is the exponent plus 129, 0 being kept for zero. The leading 1 of the
    // fraction is not stored, and the top bit of the last byte is the sign. For 1.5 = 1.1 in
    // binary, times 2^0: exponent 129 = 81, and the half is the highest fraction bit, 40. For -2:
    // exponent 130 = 82, no fraction, sign 80.
    const Cas cas[] = {
        {1.5, "81 00 00 00 00 40"},  {0.0, "00 00 00 00 00 00"}, {1.0, "81 00 00 00 00 00"},
        {-2.0, "82 00 00 00 00 80"}, {0.5, "80 00 00 00 00 00"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.valeur);
        const TReal48 r = DoubleToReal48(c.valeur);
        const QByteArray bytes(reinterpret_cast<const char*>(r.data()), 6);
        EXPECT_TRUE(BytesEqual(Hex(c.octets), bytes));
        EXPECT_EQ(Real48ToDouble(r), c.valeur);
    }
}

TEST(Real48, PrecisionSignZeroAndOverflow)
{
    // 40 significant bits: the rounding adds half a unit of the last kept bit.
    const double v = 1.0 + std::ldexp(1.0, -40);
    // The cell keeps 39 fraction bits below the implied 1, so its last bit is worth 2^-39 here.
    // The 2^-40 added to v is exactly half of that and rounds up.
    EXPECT_EQ(Real48ToDouble(DoubleToReal48(v)), 1.0 + std::ldexp(1.0, -39));
    const double pi = 3.14159265358979;
    EXPECT_NEAR(Real48ToDouble(DoubleToReal48(pi)), pi, std::ldexp(pi, -40));

    TReal48 plus = DoubleToReal48(1e35);
    TReal48 moins = DoubleToReal48(-1e35);
    // Only the sign bit differs, in the last byte; the other five bytes are the same.
    EXPECT_EQ(plus[5] ^ moins[5], 0x80);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(plus[size_t(i)], moins[size_t(i)]);

    // A zero exponent byte means zero, whatever the remaining bytes hold.
    TReal48 zero{0, 1, 2, 3, 4, 5};
    EXPECT_EQ(Real48ToDouble(zero), 0.0);
    EXPECT_EQ(DoubleToReal48(1e-40), TReal48{}); // below the exponent range

    // 2^127 would need the exponent byte 127 + 129 = 256, one more than a byte holds. 2^126 gives
    // 255 and still fits.
    EXPECT_THROW(DoubleToReal48(std::ldexp(1.0, 127)), EOverflow);
    EXPECT_THROW(DoubleToReal48(-std::ldexp(1.0, 127)), EOverflow);
    // Rounding up into 2^127 overflows too.
    EXPECT_THROW(DoubleToReal48(std::ldexp(1.0, 127) - std::ldexp(1.0, 70)), EOverflow);
    EXPECT_NO_THROW(DoubleToReal48(std::ldexp(1.0, 126)));
}

// The conversions work on the bits of the double; the exponent-and-fraction
// arithmetic below is what they must match, bit for bit, over the whole range.
TEST(Real48, BitsMatchTheArithmeticEverywhere)
{
    // Reference encoder in plain arithmetic. It returns false when the value is too large for a
    // cell; a value too small, or not a number, gives six zero bytes and counts as a success.
    auto attendu = [](double v, TReal48& out) -> bool {
        out = {};
        if (v == 0.0 || std::isnan(v))
            return true;
        if (std::isinf(v))
            return false;
        int exp2 = 0;
        const double m = std::frexp(std::fabs(v), &exp2);
        // frexp gives a fraction from 0.5 up to 1, while the cell wants 1 up to 2, so the fraction
        // is doubled and the exponent lowered by one: exp2 - 1 + 129. For 1.0, frexp returns 0.5
        // and 1, so e = 129.
        int e = exp2 + 128;
        // 549755813888 is 2^39, the number of steps of the stored fraction; adding 0.5 before
        // floor rounds halves up.
        auto f = static_cast<quint64>(std::floor((2.0 * m - 1.0) * 549755813888.0 + 0.5));
        // A fraction rounded up to a full 1 carries into the exponent. This has to precede the
        // range checks below: a value just under 2^-128 becomes storable through the carry, and
        // one just under 2^127 becomes too large.
        if (f >= (quint64(1) << 39)) {
            f = 0;
            ++e;
        }
        if (e <= 0)
            return true;
        if (e > 255)
            return false;
        out[0] = quint8(e);
        for (int i = 1; i <= 4; ++i)
            out[size_t(i)] = quint8(f >> (8 * (i - 1)));
        // The top seven fraction bits share the last byte with the sign.
        out[5] = quint8(((f >> 32) & 0x7F) | (v < 0 ? 0x80 : 0));
        return true;
    };
    // The powers around 2^-128 surround the smallest storable value, 2^-128 itself with exponent
    // byte 1. The product just under it must round up to it instead of becoming zero. The last two
    // entries end at 2^127 after rounding and must overflow.
    std::vector<double> valeurs = {0.0,
                                   -0.0,
                                   1.0,
                                   -1.0,
                                   0.1,
                                   -123456.789,
                                   1e-300,
                                   -1e-300,
                                   5e-324,
                                   std::numeric_limits<double>::quiet_NaN(),
                                   std::numeric_limits<double>::infinity(),
                                   std::ldexp(1.0, -129),
                                   std::ldexp(1.0, -130),
                                   std::ldexp(1.0, -128),
                                   std::ldexp(1.0, -129) * (2.0 - std::ldexp(1.0, -52)),
                                   std::ldexp(1.0, 127) - std::ldexp(1.0, 73),
                                   std::ldexp(1.0, 127) - std::ldexp(1.0, 74)};
    // A fixed, non-zero start for a shift-and-xor generator: the values are the same at each run,
    // and zero would only ever produce zero.
    quint64 x = 0x9E3779B97F4A7C15ull;
    for (int i = 0; i < 200000; ++i) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        // Exponents kept near the cell's range, so most values land inside it.
        const quint64 exposant = 1023 - 140 + (x >> 40) % 280;
        // The mask keeps the sign and the 52 fraction bits and replaces the exponent. Powers run
        // from 2^-140 to 2^139, a little past both ends of the cell's range.
        valeurs.push_back(std::bit_cast<double>((x & 0x800FFFFFFFFFFFFFull) | (exposant << 52)));
    }
    for (const double v : valeurs) {
        TReal48 voulu{};
        const bool possible = attendu(v, voulu);
        SCOPED_TRACE(v);
        if (!possible) {
            // Filled beforehand so that a write made before the exception would be seen.
            quint8 cellule[6] = {1, 2, 3, 4, 5, 6};
            EXPECT_THROW(DoubleToReal48(v, cellule), EOverflow);
            EXPECT_EQ(cellule[0], 1) << "an overflow leaves the cell as it was";
            continue;
        }
        const TReal48 r = DoubleToReal48(v);
        ASSERT_EQ(r, voulu);
        const double relu = Real48ToDouble(r);
        // Compared by bits because -0.0 equals 0.0 as a number: the cell has no negative zero, so
        // +0.0 must come back.
        if (r[0] == 0)
            ASSERT_EQ(std::bit_cast<quint64>(relu), 0u);
        else
            ASSERT_EQ(relu, std::ldexp(1.0 + double((quint64(r[5] & 0x7F) << 32) | (quint64(r[4]) << 24) |
                                                    (quint64(r[3]) << 16) | (quint64(r[2]) << 8) | r[1]) /
                                                 549755813888.0,
                                       int(r[0]) - 129) *
                                (r[5] & 0x80 ? -1.0 : 1.0));
    }
}

// A data file holds whatever was written in it, not only what the encoder
// makes: any six bytes read back as exponent, fraction and sign, with the
// fraction's bytes in their order and the sign bit kept out of the fraction.
TEST(Real48, AnySixBytesReadAsExponentFractionAndSign)
{
    const quint64 graine = tirage::Graine(48);
    const int tours = tirage::Tours(200000);
    tirage::Annonce(graine, tours);
    std::mt19937_64 tirageOctets(graine);
    // A cell placed at every offset of a word, so that no read leans on an
    // aligned address.
    alignas(8) quint8 zone[16];
    for (int i = 0; i < tours; ++i) {
        const quint64 x = tirageOctets();
        quint8 cellule[6];
        for (int k = 0; k < 6; ++k)
            cellule[k] = quint8(x >> (8 * k));
        if (i % 16 == 0)
            cellule[0] = 0; // zero, whatever the other bytes say
        // Offsets run from 0 to 7 and the cell takes six bytes, so the furthest ends at byte 13 of
        // the 16.
        const int decalage = i % 8;
        std::copy(cellule, cellule + 6, zone + decalage);
        const double lu = Real48ToDouble(zone + decalage);
        SCOPED_TRACE(::testing::Message() << "round " << i << ", replay: " << tirage::Rejoue(graine, tours)
                                          << std::hex << ", bytes " << x);
        if (cellule[0] == 0) {
            ASSERT_EQ(std::bit_cast<quint64>(lu), 0u);
            continue;
        }
        quint64 fraction = 0;
        // Rebuilds the fraction from its highest byte, the last in the cell, down to byte 1. Seven
        // bits from the last byte and four times eight make 39, hence the division by 2^39 below.
        for (int k = 5; k >= 1; --k)
            fraction = fraction * 256 + (k == 5 ? quint64(cellule[k] & 0x7F) : quint64(cellule[k]));
        const double voulu = std::ldexp(1.0 + double(fraction) / 549755813888.0, int(cellule[0]) - 129) *
                             (cellule[5] & 0x80 ? -1.0 : 1.0);
        ASSERT_EQ(lu, voulu);
    }
}

TEST(Real48, MissingValueIsRecognisedAfterACell)
{
    const double lu = Real48ToDouble(DoubleToReal48(ValeurManquante()));
    // The marker does not survive the six-byte form exactly, so a comparison for equality would
    // miss it after a round trip. EstValeurManquante therefore has to accept the rounded value,
    // while -1e18 stays an ordinary number.
    EXPECT_NE(lu, ValeurManquante());
    EXPECT_DOUBLE_EQ(lu, -1.0000000000001573e19);
    EXPECT_TRUE(EstValeurManquante(lu));
    EXPECT_TRUE(EstValeurManquante(-1e19));
    EXPECT_FALSE(EstValeurManquante(-1e18));
}

// A number cell holds a status and a value. However it is read (a record
// stream through its stream or from memory, its whole cell alone, the old
// layout's cell), a value that is not a number or lies beyond the bound of
// missing values makes an answered cell not concerned, and the value is
// kept as stored. Statuses and values are drawn around the bound, with
// infinities, not-a-numbers of any payload and subnormals among them.
TEST(Cellules, NumberBeyondTheBoundIsNotConcernedWhateverItsReader)
{
    const quint64 graine = tirage::Graine(35);
    const int tours = tirage::Tours(20000);
    tirage::Annonce(graine, tours);
    std::mt19937_64 tirageCellules(graine);
    // The bound itself, the doubles next to it on either side and both signs are listed because
    // random draws would practically never hit them.
    const double remarquables[] = {0.0,
                                   -0.0,
                                   1.5,
                                   TvultarQuanti::Borne,
                                   -TvultarQuanti::Borne,
                                   std::nextafter(TvultarQuanti::Borne, 1e300),
                                   -std::nextafter(TvultarQuanti::Borne, 1e300),
                                   std::nextafter(TvultarQuanti::Borne, 0.0),
                                   TvultarQuanti::Indetermine,
                                   ValeurManquante(),
                                   std::numeric_limits<double>::infinity(),
                                   -std::numeric_limits<double>::infinity(),
                                   std::numeric_limits<double>::quiet_NaN(),
                                   -std::numeric_limits<double>::quiet_NaN(),
                                   std::numeric_limits<double>::denorm_min(),
                                   std::numeric_limits<double>::max()};
    FakeQuestionOwner owner;
    owner.FVersion = 23;
    auto q = New<TvultarQuanti>();
    q->SetOwner(&owner);
    for (int i = 0; i < tours; ++i) {
        const quint64 x = tirageCellules();
        // One round in four is unanswered, the status whose value is not held against the bound;
        // the other rounds take any status byte.
        const quint8 statut = i % 4 == 0 ? StatutRep::SansReponse : quint8(x >> 56);
        // The sixteen listed values serve the first 64 rounds, four rounds each: once unanswered
        // and three times with a drawn status. Later rounds draw exponents from 2^110 to 2^121,
        // around the bound of 1e35 (about 2^116), or arbitrary bits.
        double valeur;
        if (i < int(std::size(remarquables)) * 4)
            valeur = remarquables[i / 4];
        else if (i % 3 == 0) // exponents near the bound's
            valeur = std::bit_cast<double>((x & 0x800FFFFFFFFFFFFFull) |
                                           (quint64(1023 + 110 + (x >> 52) % 12) << 52));
        else // any bits: not-a-numbers and infinities among them
            valeur = std::bit_cast<double>(x * 0x9E3779B97F4A7C15ull);
        SCOPED_TRACE(::testing::Message() << "round " << i << ", replay: " << tirage::Rejoue(graine, tours));
        SCOPED_TRACE(::testing::Message() << "status " << int(statut) << ", value " << valeur << " ("
                                          << std::hex << std::bit_cast<quint64>(valeur) << ")");
        // The rule written out independently of the class. The comparison is strict, so the bound
        // itself is still an answer, and isnan is needed because a comparison with a not-a-number
        // is false.
        const bool dehors =
            statut != StatutRep::SansReponse && (std::isnan(valeur) || std::fabs(valeur) > 1e35);
        const quint8 voulu = dehors ? StatutRep::NonConcerne : statut;
        // Run after each reader on the same question. The value is compared by bits, so a
        // not-a-number must keep its payload and a zero its sign, even when the status became not
        // concerned.
        auto verifie = [&](const char* lecteur, double attendue) {
            SCOPED_TRACE(lecteur);
            ASSERT_EQ(q->TypeRep, voulu);
            ASSERT_EQ(q->Nc(), voulu == StatutRep::NonConcerne);
            ASSERT_EQ(q->GetNSP(), voulu == StatutRep::SansReponse);
            ASSERT_EQ(q->Repondu, voulu != StatutRep::NonConcerne && voulu != StatutRep::SansReponse);
            ASSERT_EQ(std::bit_cast<quint64>(q->rep), std::bit_cast<quint64>(attendue));
        };

        // A new-layout number cell: the status, then the double as eight little-endian bytes,
        // converted so that the test does not depend on the machine's byte order.
        char cellule[9];
        cellule[0] = char(statut);
        const quint64 bits = qToLittleEndian(std::bit_cast<quint64>(valeur));
        std::memcpy(cellule + 1, &bits, 8);
        // The question is reused for all rounds and readers, so its status is reset before each
        // read; a reader that failed to set it could otherwise pass on the previous result.
        q->SetTypeRep(StatutRep::Indetermine);
        q->LitCelluleFlux(cellule);
        verifie("whole cell", valeur);

        q->SetTypeRep(StatutRep::Indetermine);
        LecteurFiche lecteur{cellule, 9, 0};
        q->LoadRecordMemoire(lecteur);
        verifie("record in memory", valeur);

        q->SetTypeRep(StatutRep::Indetermine);
        TMemoryStream flux(QByteArray(cellule, 9));
        q->LoadRecordStream(flux);
        verifie("stream", valeur);

        // The old layout's six-byte real: no infinities or not-a-numbers, but
        // values up to 1.7e38 beyond the bound.
        quint8 ancienne[7];
        ancienne[0] = statut;
        // The low six bytes of the same draw serve as the real, so these cells need not be ones
        // the encoder would produce.
        for (int k = 1; k < 7; ++k)
            ancienne[k] = quint8(x >> (8 * (k - 1)));
        const double relue = Real48ToDouble(ancienne + 1);
        // No isnan here: the exponent and fraction of a six-byte real always make a finite number.
        const bool dehorsAncienne = statut != StatutRep::SansReponse && std::fabs(relue) > 1e35;
        q->SetTypeRep(StatutRep::Indetermine);
        q->LitCelluleAncienne(ancienne);
        {
            SCOPED_TRACE("old layout");
            ASSERT_EQ(q->TypeRep, dehorsAncienne ? StatutRep::NonConcerne : statut);
            ASSERT_EQ(std::bit_cast<quint64>(q->rep), std::bit_cast<quint64>(relue));
        }
    }
}
