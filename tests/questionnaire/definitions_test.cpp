/*
 * Checks that question definitions survive saving and loading in two formats: the old numbered
 * record held in a TGrosArray, and the length-prefixed block held in a stream. Complete builds a
 * question with its fields filled; RelireAncienne takes it through the old record, while Sauve and
 * Charge take questions through the stream. Other tests alter the saved bytes by hand to imitate
 * longer, shorter, damaged or unknown blocks. They rely on fixed offsets, so a change in field
 * order or in the sample texts can move the bytes they edit.
 */
#include "fakequestionowner.h"
#include "support/golden.h"

#include "base/streamio.h"
#include "base/trd_dv_ltag.h"
#include "base/trd_dv_tagitem.h"
#include "platform/ansicodec.h"
#include "platform/tmemorystream.h"
#include "questionnaire/questionfactory.h"
#include "questionnaire/tgrosarray.h"
#include "questionnaire/tvultarinconnu.h"
#include "questionnaire/tvultarprog.h"
#include "questionnaire/tvultarquali.h"

namespace {

// Clears the list first, so a test can replace the scores that Complete has already set.
void Scores(TListReel& l, std::initializer_list<double> v)
{
    l.Clear();
    for (double d : v)
        l.Add(d);
}

std::vector<double> Valeurs(const TListReel& l)
{
    return std::vector<double>(l.begin(), l.end());
}

// A closed question with something in every definition field.
std::unique_ptr<TvultarQuali> Complete()
{
    // Several tests expect exact values from this sample, such as the path bounds in the old
    // header, the three answers and the correction's length, so changing a field here means
    // checking those too.
    auto q = New<TvultarQuali>();
    q->NumeroUnique = 7;
    q->FTitre.Assign(QStringList{QStringLiteral("Age"), QStringLiteral("en années")});
    q->FReponses.Assign(
        QStringList{QStringLiteral("Moins de 18 ans"), QStringLiteral("18 à 25"), QStringLiteral("Plus")});
    q->LeNbDeRep = 3;
    q->NbrRep = 2;
    q->Enrichie = true;
    q->Ordonne = true;
    q->rotation = true;
    q->classement = true;
    q->ChemineQ = {Tchemine{12, 'x'}};
    // The outer list runs parallel to the answers: the first leads to 5, the second nowhere, the
    // third to 30 and 31. The empty entry checks that later answers keep their place, and the pair
    // checks that an answer can have more than one target.
    q->ChemineR = {{Tchemine{5, 'a'}}, {}, {Tchemine{30, ' '}, Tchemine{31, 'b'}}};
    Scores(q->FLesScores, {2.0, -3.0, 10.0});
    // The empty middle entry must keep its place between the two filled ones.
    q->dekDiv = {TDekdiv{QStringLiteral("c1"), QStringLiteral("o1"), 1}, TDekdiv{},
                 TDekdiv{QStringLiteral("c3"), QStringLiteral("é3"), 3}};
    q->QueScore = QStringLiteral("score");
    q->SetInfSt(QStringLiteral("Info [§VILLE]"));
    q->SetCorrection(QStringLiteral("Corrigé"));
    q->ImageLocal = QStringLiteral("loc.bmp");
    q->Image = QStringLiteral("img.bmp");
    q->FenAide.Assign(QStringList{QStringLiteral("aide 1"), QStringLiteral("aide 2")});
    q->TypeTableau = 1;
    q->FTableau.Assign(QStringList{QStringLiteral("L1"), QStringLiteral("L2")});
    q->TypeTheme = 1;
    q->FTheme.Assign(QStringList{QStringLiteral("Thème")});
    q->Dek1 = QStringLiteral("constat");
    q->Dek2 = QStringLiteral("observé");
    q->Dekn1 = 2;
    q->Dek3 = QStringLiteral("non répondu");
    q->Dek4 = QStringLiteral("obs");
    q->Dekn2 = 4;
    q->lookUpFrom = 3;
    q->LookUpTo = 9;
    q->LookUpTable = QStringLiteral("TABLE");
    return q;
}

// Saves q as an old record and reads it into a fresh question, so no value can survive from the
// source object. The buffer belongs to the caller, who can then look at the raw bytes as well.
std::unique_ptr<TvultarQuali> RelireAncienne(TvultarQuali& q, quint8 version, TGrosArray& buf)
{
    q.LaSauvegarde(version, buf);
    auto lu = New<TvultarQuali>();
    lu->Create(TypeQ::Quali, version, &buf, nullptr);
    return lu;
}

QStringList Lignes(const TStringList& l)
{
    return l.ToQStringList();
}

} // namespace

// ---- old layout -------------------------------------------------------------

TEST(EnregistrementAncien, RoundTripsAtEveryVersionWithWhatThatVersionHolds)
{
    // The versions fall on different sides of the limits tested below: 3 lacks the optional
    // fields, 11 has those added up to 11 but not the paths of 12 or the later texts, and 19 and
    // 21 hold them all.
    for (quint8 v : {3, 11, 19, 21}) {
        SCOPED_TRACE(v);
        auto q = Complete();
        if (v < 12)
            q->ChemineR[2].pop_back(); // one target per answer only
        TGrosArray buf;
        auto lu = RelireAncienne(*q, v, buf);

        EXPECT_EQ(lu->NumeroUnique, 7);
        EXPECT_EQ(Lignes(lu->FTitre), Lignes(q->FTitre));
        EXPECT_EQ(Lignes(lu->FReponses), Lignes(q->FReponses));
        EXPECT_EQ(lu->LeNbDeRep, 3);
        EXPECT_EQ(lu->NbrRep, 2);
        EXPECT_TRUE(lu->Enrichie);
        EXPECT_TRUE(lu->Ordonne);
        EXPECT_EQ(lu->rotation, v >= 8);
        EXPECT_EQ(lu->classement, v >= 11);
        EXPECT_EQ(lu->QueScore, q->QueScore);
        EXPECT_EQ(Valeurs(lu->FLesScores), Valeurs(q->FLesScores));
        EXPECT_EQ(lu->GetTailleQuestion(), 3u);
        // Rep2 must point at the answer list of the question just read, not at the list of the one
        // that was saved.
        EXPECT_EQ(lu->Rep2, &lu->FReponses);
        // Texts and lists each version knows.
        EXPECT_EQ(lu->GetInfSt(), v >= 4 ? q->GetInfSt() : QString());
        EXPECT_EQ(lu->ImageLocal, v >= 13 ? q->ImageLocal : QString());
        EXPECT_EQ(Lignes(lu->FenAide), v >= 5 ? Lignes(q->FenAide) : QStringList());
        EXPECT_EQ(Lignes(lu->FTableau), Lignes(q->FTableau));
        EXPECT_EQ(Lignes(lu->FTheme), v >= 7 ? Lignes(q->FTheme) : QStringList());
        EXPECT_EQ(lu->Dek2, v >= 7 ? q->Dek2 : QString());
        EXPECT_EQ(lu->Dekn2, v >= 7 ? 4 : 0);
        EXPECT_EQ(lu->dekDiv.size(), v >= 7 ? 3u : 0u);
        if (v >= 7) {
            EXPECT_EQ(lu->dekDiv, q->dekDiv);
        }
        EXPECT_EQ(lu->GetCorrection(), v >= 15 ? q->GetCorrection() : QString());
        // "Corrigé" has 7 characters, and CorTaille is filled from the record even though only the
        // text was set on the source.
        EXPECT_EQ(lu->CorTaille, v >= 15 ? 7 : 0);
        EXPECT_EQ(lu->Image, v >= 15 ? q->Image : QString());
        EXPECT_EQ(lu->LookUpTable, v >= 16 ? q->LookUpTable : QString());
        EXPECT_EQ(lu->LookUpTo, v >= 16 ? 9 : 0);
        // Paths: one target per entry, without its character, before 12.
        if (v >= 12) {
            EXPECT_EQ(lu->ChemineQ, q->ChemineQ);
            EXPECT_EQ(lu->ChemineR, q->ChemineR);
        } else {
            EXPECT_EQ(lu->ChemineQ, (std::vector<Tchemine>{{12, ' '}}));
            EXPECT_EQ(lu->ChemineR, (std::vector<std::vector<Tchemine>>{{{5, ' '}}, {}, {{30, ' '}}}));
            // The highest target is 30 because 31 was removed above for these versions. It sits
            // one byte earlier in version 3, whose header has no extra byte between the version
            // and the path bounds.
            EXPECT_EQ(buf.Word(v > 5 ? 5 : 4), 30); // highest target
        }
        // A second save of what was read gives the same record.
        TGrosArray buf2;
        // LaSauvegarde returns the position after the last byte written, and records start at
        // position 1, so the record is fin - 1 bytes long.
        const qint32 fin = lu->LaSauvegarde(v, buf2);
        EXPECT_TRUE(BytesEqual(buf.Mid(1, fin - 1), buf2.Mid(1, fin - 1)));
    }
}

TEST(EnregistrementAncien, TitleBecomesOnePieceWithTheNumberPrefix)
{
    for (quint8 v : {11, 19, 21}) {
        SCOPED_TRACE(v);
        auto q = New<TvultarProg>();
        q->NumeroUnique = 7;
        q->FTitre.Assign(QStringList{QStringLiteral("Age"), QStringLiteral("en années")});
        TGrosArray buf;
        q->LaSauvegarde(v, buf);
        // Header, then the (empty) paths, then the title list.
        const qint64 titre = v >= 12 ? 9 : 10;
        // The list starts with its number of pieces, and each piece is a length byte followed by
        // its characters, hence the reads at titre, titre + 1 and titre + 2.
        EXPECT_EQ(buf.Byte(titre), 1); // one piece
        const QString attendu = QStringLiteral("[7]Age\r\nen années\r\n");
        const QByteArray octets = v < 19 ? ToOem(attendu) : ToAnsi(attendu);
        // Each line gets its own line end, the last one included: 3 for the prefix, 3 + 2 for
        // "Age" and 9 + 2 for "en années" make 19 bytes, as both code pages use one byte per
        // character.
        EXPECT_EQ(buf.Byte(titre + 1), octets.size());
        EXPECT_TRUE(BytesEqual(octets, buf.Mid(titre + 2, octets.size())));
        // The prefix and the joining exist only in the record; saving must not alter the title in
        // memory.
        EXPECT_EQ(Lignes(q->FTitre), (QStringList{QStringLiteral("Age"), QStringLiteral("en années")}));
    }
}

TEST(EnregistrementAncien, HeaderHoldsVersionTypeAndPathBounds)
{
    auto q = Complete();
    TGrosArray buf;
    q->LaSauvegarde(21, buf);
    // Hex 15 is version 21. After a zero byte come the lowest target, 5, and the highest, 31, each
    // as a 16-bit word with its low byte first, and then the type code, 1.
    EXPECT_TRUE(BytesEqual(Hex("15 00 0500 1f00 01"), buf.Mid(1, 7)));

    auto sans = New<TvultarProg>();
    sans->LaSauvegarde(21, buf);
    // Without paths the bounds keep values that no real target gives together: ffff as the lowest
    // and 0 as the highest.
    EXPECT_TRUE(BytesEqual(Hex("15 00 ffff 0000 06"), buf.Mid(1, 7)));
    // The oldest records have the type code at offset 5.
    sans->LaSauvegarde(5, buf);
    EXPECT_TRUE(BytesEqual(Hex("05 ffff 0000 06"), buf.Mid(1, 6)));
}

TEST(EnregistrementAncien, LongTitleKeepsItsFirst624Characters)
{
    auto q = New<TvultarProg>();
    QString long700;
    for (int i = 0; i < 700; ++i)
        long700 += QChar(u'a' + i % 26);
    // With its prefix and line end this title needs 705 characters, more than the 8 x 78 = 624
    // that the record keeps, so 621 letters remain once the 3 of "[7]" are counted.
    q->FTitre.Add(long700);
    q->NumeroUnique = 7;
    TGrosArray buf;
    q->LaSauvegarde(21, buf);
    EXPECT_EQ(buf.Byte(9), 8); // eight pieces of 78 characters
    auto lu = New<TvultarProg>();
    lu->Create(TypeQ::Prog, 21, &buf, nullptr);
    ASSERT_EQ(lu->FTitre.Count(), 1);
    EXPECT_EQ(lu->FTitre[0], long700.left(624 - 3)); // the "[7]" prefix counts
}

TEST(EnregistrementAncien, Version21ScoresAreTruncatedIntegers)
{
    auto q = Complete();
    Scores(q->FLesScores, {2.7, -2.7});
    TGrosArray buf;
    auto lu = RelireAncienne(*q, 21, buf);
    // Decimals are cut towards zero, so -2.7 gives -2 and not -3. Only two scores were set for
    // three answers, and the third reads back as 0.
    EXPECT_EQ(Valeurs(lu->FLesScores), (std::vector<double>{2.0, -2.0, 0.0}));
}

TEST(EnregistrementAncien, TitlePrefixRule)
{
    struct Cas
    {
        const char* titre;
        qint32 numero;
        const char* ligne;
    };
    const Cas cas[] = {
        {"[12]Age", 12, "Age"},
        {"[x]Age", -1, "[x]Age"},
        {"[3][8]Age", 8, "Age"}, // the constructor's second pass
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.titre);
        auto q = New<TvultarProg>();
        q->NumeroUnique = -1;
        TGrosArray buf;
        q->LaSauvegarde(21, buf);
        // Replace the written title by the case's text, without the prefix
        // the writer added.
        auto brut = New<TvultarProg>();
        brut->FTitre.Add(QString::fromUtf8(c.titre));
        brut->NumeroUnique = 99;
        brut->LaSauvegarde(21, buf);
        // For this record position 9 holds the piece count, 10 the length of the only piece and 11
        // its first character.
        const QByteArray piece = buf.Mid(11, buf.Byte(10));
        // Cutting after the first bracket removes just the writer's "[99]": "[99][3][8]Age"
        // becomes "[3][8]Age", with the case's own prefixes intact.
        const QByteArray sansPrefixe = piece.mid(piece.indexOf(']') + 1);
        TGrosArray buf2;
        TGrosEcrivain w(buf2, 1);
        // The first eight bytes, header and empty paths, are copied unchanged so that the reader
        // reaches the replaced title in the usual place.
        for (char b : buf.Mid(1, 8))
            w.WriteByte(quint8(b));
        // The zero bytes written after the title stand for the remaining fields, which then read
        // as empty.
        w.WriteTextList({FromAnsi(sansPrefixe)});
        for (int i = 0; i < 20; ++i)
            w.WriteByte(0);
        auto lu = New<TvultarProg>();
        lu->Create(TypeQ::Prog, 21, &buf2, nullptr);
        // In the last case one pass takes off "[3]" and the next "[8]", so the later number wins.
        // "[x]" is no number, so the text stays whole and the number is -1.
        EXPECT_EQ(lu->NumeroUnique, c.numero);
        EXPECT_EQ(lu->FTitre[0], QString::fromUtf8(c.ligne));
    }
}

TEST(EnregistrementAncien, EnrichmentRecordAddsLabels)
{
    auto q = Complete();
    TGrosArray buf;
    TGrosEcrivain w(buf, 1);
    w.WriteByte('<');
    w.WriteByte(2);
    w.WriteShortStr(QStringLiteral("Autre A"));
    w.WriteShortStr(QStringLiteral("Autre B"));
    // The record is a '<' mark, a count and that many short strings. Its two labels are kept in
    // LesEnrichi and also join the three existing answers, which makes five.
    q->enrichissement(21, &buf);
    EXPECT_EQ(Lignes(q->LesEnrichi), (QStringList{QStringLiteral("Autre A"), QStringLiteral("Autre B")}));
    EXPECT_EQ(q->FReponses.Count(), 5);
}

// ---- stream block -----------------------------------------------------------

namespace {
QByteArray Sauve(TVultarQuestion& q)
{
    TMemoryStream s;
    q.SaveToStream(s);
    return s.Data();
}

// The type code has to be read first: it selects the class to create, and LoadFromStream expects
// the stream to stand just after it.
std::unique_ptr<TVultarQuestion> Charge(TMemoryStream& s)
{
    auto q = CreateQuestionFromStreamCode(StreamReadInt32(s));
    q->LoadFromStream(s);
    return q;
}

// Collects the messages that loading reports, so that a test can check a read error that is not
// thrown to the caller.
class QuestionQuiSignale : public TvultarProg
{
public:
    QStringList erreurs;
    void SignaleErreur(const QString& m) override { erreurs << m; }
};

// Writes the low byte first, as the stream does: 13 becomes 0d 00 00 00. The unsigned cast keeps
// the shifts well defined for negative values.
void EcrireInt32A(QByteArray& bytes, int offset, qint32 v)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = char((quint32(v) >> (8 * i)) & 0xFF);
}
qint32 LireInt32A(const QByteArray& bytes, int offset)
{
    quint32 v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | quint8(bytes[offset + i]);
    return qint32(v);
}
} // namespace

TEST(BlocDefinition, RoundTripKeepsEveryFieldAndRewritesTheSameBytes)
{
    for (qint32 versionQ : {1, 4}) {
        SCOPED_TRACE(versionQ);
        auto q = Complete();
        // This sets the layout used for writing; after loading, VersQLu gives the version found in
        // the block.
        q->SetVersionQ(versionQ);
        q->SetStatut(5);
        const QByteArray bytes = Sauve(*q);
        TMemoryStream s(bytes);
        auto lu = Charge(s);
        EXPECT_EQ(s.Position(), s.Size());
        auto* c = dynamic_cast<TvultarQuali*>(lu.get());
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->VersQLu(), versionQ);
        EXPECT_EQ(Lignes(c->FTitre), Lignes(q->FTitre));
        EXPECT_EQ(Lignes(c->FReponses), Lignes(q->FReponses));
        EXPECT_EQ(c->ChemineQ, q->ChemineQ);
        EXPECT_EQ(c->ChemineR, q->ChemineR);
        EXPECT_EQ(Valeurs(c->FLesScores), Valeurs(q->FLesScores));
        EXPECT_EQ(c->dekDiv, q->dekDiv);
        EXPECT_EQ(c->Dek2, q->Dek2);
        EXPECT_EQ(c->Dek3, q->Dek3);
        EXPECT_EQ(c->GetInfSt(), q->GetInfSt());
        EXPECT_EQ(c->GetCorrection(), q->GetCorrection());
        EXPECT_EQ(c->Statut(), 5);
        EXPECT_EQ(c->GetIdQuestion(), q->GetIdQuestion());
        EXPECT_EQ(c->TailleQuestionLu(), q->GetTailleQuestion());
        EXPECT_EQ(c->NbrRep, 2);
        EXPECT_TRUE(c->rotation && c->classement && c->Enrichie && c->Ordonne);
        EXPECT_FALSE(c->EnChargement());
        // The width written follows the layout of the version read, so only
        // a current block rewrites to the same bytes.
        if (versionQ == 4) {
            EXPECT_TRUE(BytesEqual(bytes, Sauve(*c)));
        }
    }
}

TEST(BlocDefinition, VersionOneStoresFindingsAsAnsi)
{
    auto q = New<TvultarProg>();
    q->SetVersionQ(1);
    q->FTitre.Add(QStringLiteral("T"));
    q->Dek1 = QStringLiteral("é");
    const QByteArray v1 = Sauve(*q);
    // type, N, version, B, title (4 + 2), NumeroUnique, then Dek1.
    EXPECT_TRUE(BytesEqual(Hex("01000000 e9"), v1.mid(26, 5)));
    // The length in front of a text counts encoded bytes, not characters: "é" is the single byte
    // e9 in version 1 but c3 a9 in version 2, so the slice grows from 5 bytes to 6.
    q->SetVersionQ(2);
    const QByteArray v2 = Sauve(*q);
    EXPECT_TRUE(BytesEqual(Hex("02000000 c3a9"), v2.mid(26, 6)));
    TMemoryStream s(v1);
    EXPECT_EQ(Charge(s)->Dek1, QStringLiteral("é"));
}

TEST(BlocDefinition, TrailingBytesAreSkippedToTheBlockEnd)
{
    auto q = Complete();
    QByteArray bytes = Sauve(*q);
    auto suivante = New<TvultarProg>();
    suivante->FTitre.Add(QStringLiteral("Suivante"));
    // Newer fields after the base fields, then after the class block.
    const int offsetB = 12;
    // Two lengths are nested here: the one at offset 4 covers the whole block, the one at 12 only
    // the base fields.
    const qint32 b = LireInt32A(bytes, offsetB);
    bytes.insert(offsetB + 4 + b, Hex("aabbccdd"));
    EcrireInt32A(bytes, offsetB, b + 4);
    bytes.append(Hex("eeff"));
    // The outer length grows by 6, the 4 bytes added inside the base fields plus the 2 added at
    // the end, while the inner one grew by 4 only.
    EcrireInt32A(bytes, 4, LireInt32A(bytes, 4) + 6);
    bytes.append(Sauve(*suivante));

    TMemoryStream s(bytes);
    auto lu = Charge(s);
    auto* c = dynamic_cast<TvultarQuali*>(lu.get());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->NbrRep, 2);
    EXPECT_EQ(c->GetIdQuestion(), q->GetIdQuestion());
    // This works only if the first load jumped to the end of its block instead of stopping after
    // the last field it knows.
    auto lu2 = Charge(s);
    EXPECT_EQ(lu2->FTitre[0], QStringLiteral("Suivante"));
    EXPECT_EQ(s.Position(), s.Size());
}

TEST(BlocDefinition, ShortBlockGivesTheDefaultsOfItsMissingItems)
{
    auto q = New<TvultarProg>();
    q->FTitre.Add(QStringLiteral("T"));
    q->SetStatut(3);
    q->SetTailleQuestion(12);
    QByteArray bytes = Sauve(*q);
    const int tail = 4 + 16 + 4 + 3; // statut, GUID, width, three booleans
    bytes.chop(tail);
    // Both lengths shrink by the 27 bytes removed, so the block stays consistent and simply ends
    // early; otherwise it would claim more bytes than the stream has.
    EcrireInt32A(bytes, 4, LireInt32A(bytes, 4) - tail);
    EcrireInt32A(bytes, 12, LireInt32A(bytes, 12) - tail);
    TMemoryStream s(bytes);
    auto lu = Charge(s);
    EXPECT_EQ(lu->FTitre[0], QStringLiteral("T"));
    EXPECT_EQ(lu->Statut(), 0);
    EXPECT_EQ(lu->TailleQuestionLu(), 0u);
    EXPECT_EQ(s.Position(), s.Size());
    const TGUID nouveau = lu->GetIdQuestion(); // made on first use
    EXPECT_NE(nouveau.D1, 0u);
    EXPECT_FALSE(nouveau == q->GetIdQuestion());
}

TEST(BlocDefinition, ReadErrorIsReportedAndTheNextQuestionStillReads)
{
    auto tronque = New<TvultarProg>();
    tronque->FTitre.Add(QStringLiteral("x"));
    QByteArray abime = Sauve(*tronque);
    // The count of question-level paths, after the fixed fields of a block
    // whose texts are all empty but the one-letter title, made huge.
    ASSERT_EQ(LireInt32A(abime, 64), 0);
    // The assertion above guards the fixed offset: if the layout moved, the test would stop there
    // instead of damaging another field. The new count is positive but far beyond the bytes
    // available.
    EcrireInt32A(abime, 64, 0x7ffffff0);
    auto suivante = New<TvultarProg>();
    suivante->FTitre.Add(QStringLiteral("Suivante"));
    abime.append(Sauve(*suivante));

    TMemoryStream s(abime);
    StreamReadInt32(s);
    QuestionQuiSignale lu;
    lu.LoadFromStream(s);
    ASSERT_EQ(lu.erreurs.size(), 1);
    EXPECT_TRUE(lu.erreurs[0].startsWith(QStringLiteral("Exception (EReadError) : "))) << lu.erreurs[0];
    // After the error the stream must stand at the end of the damaged block, or the next type code
    // would be read from its middle.
    auto lu2 = Charge(s);
    EXPECT_EQ(lu2->FTitre[0], QStringLiteral("Suivante"));
}

TEST(BlocDefinition, BlockLengthOutsideTheStreamIsNotRead)
{
    // The lengths are zero, 255 with a single byte left, and -16. In each case the question keeps
    // the values of a new one.
    for (const char* hex : {"01000000 00000000", "01000000 ff000000 00", "01000000 f0ffffff"}) {
        SCOPED_TRACE(hex);
        TMemoryStream s(Hex(hex));
        auto lu = Charge(s);
        EXPECT_EQ(lu->FTitre.Count(), 0);
        EXPECT_EQ(lu->NumeroUnique, -1);
    }
}

TEST(BlocDefinition, UnknownTypeIsKeptByteForByte)
{
    auto q = New<TvultarProg>();
    q->FTitre.Add(QStringLiteral("Inconnue"));
    QByteArray bytes = Sauve(*q);
    EcrireInt32A(bytes, 0, 0x0D); // type code 13
    bytes.append(Hex("99"));      // a byte that belongs to what follows
    TMemoryStream s(bytes);
    auto lu = Charge(s);
    auto* inconnu = dynamic_cast<TVultarInconnu*>(lu.get());
    ASSERT_NE(inconnu, nullptr);
    EXPECT_EQ(inconnu->TypeQuestion, 13);
    // The block's own length tells where it ends, so the extra byte is left unread even though the
    // content is not understood.
    EXPECT_EQ(s.Position(), s.Size() - 1);
    EXPECT_TRUE(BytesEqual(bytes.left(bytes.size() - 1), Sauve(*inconnu)));

    // A high byte above the low one does not change the class.
    auto haute = CreateQuestionFromStreamCode(0x0101);
    EXPECT_NE(dynamic_cast<TvultarQuali*>(haute.get()), nullptr);

    // The block announces 16 bytes but only 2 follow. An unknown question throws here, whereas the
    // known one above reports its read error through SignaleErreur.
    TMemoryStream court(Hex("0d000000 10000000 0102"));
    StreamReadInt32(court);
    TVultarInconnu abime;
    EXPECT_THROW(abime.LoadFromStream(court), EReadError);
}

TEST(Fabrique, KnownCodesAndRegistration)
{
    EXPECT_EQ(CreateQuestion(TypeQ::Quali)->TypeQuestion, TypeQ::Quali);
    EXPECT_EQ(CreateQuestion(TypeQ::Prog)->TypeQuestion, TypeQ::Prog);
    EXPECT_EQ(CreateQuestion(TypeQ::Guid)->TypeQuestion, TypeQ::Guid);
    EXPECT_EQ(CreateQuestion(TypeQ::VarClef)->TypeQuestion, TypeQ::VarClef);
    EXPECT_EQ(CreateQuestion(200), nullptr);
    RegisterQuestionClass<TvultarProg>(200);
    EXPECT_NE(dynamic_cast<TvultarProg*>(CreateQuestion(200).get()), nullptr);
    // Registering a null creator takes the code out again, which also keeps this entry from
    // reaching later tests in the same process. From a stream an unregistered code gives a
    // TVultarInconnu, while CreateQuestion returns null.
    RegisterQuestionClass(200, nullptr);
    EXPECT_NE(dynamic_cast<TVultarInconnu*>(CreateQuestionFromStreamCode(200).get()), nullptr);
}

TEST(BlocDefinition, TagsTravelWithTheDefinition)
{
    auto q = New<TvultarProg>();
    q->Tags()->Add()->SetCategorie(QStringLiteral("Theme"));
    q->Tags()->Items(0)->Add()->SetCategorie(QStringLiteral("Sante"));
    EXPECT_TRUE(q->IsTagsExists());
    TMemoryStream s;
    q->SaveToStream(s);
    // Saving leaves the position at the end, so it must go back to the start; a stream built from
    // existing bytes, as in the tests above, needs no such step.
    s.SetPosition(0);
    auto lu = Charge(s);
    EXPECT_EQ(s.Position(), s.Size());
    ASSERT_TRUE(lu->IsTagsExists());
    EXPECT_EQ(lu->Tags()->Items(0)->Categorie(), QStringLiteral("Theme"));
    EXPECT_EQ(lu->Tags()->Items(0)->Items(0)->Categorie(), QStringLiteral("Sante"));

    auto copie = New<TvultarProg>();
    copie->Assign(lu.get());
    EXPECT_EQ(copie->Tags()->Items(0)->Categorie(), QStringLiteral("Theme"));
    // Assigning from a question without tags must remove those copied before, not merge with them.
    copie->Assign(New<TvultarProg>().get());
    EXPECT_FALSE(copie->IsTagsExists());
}

TEST(Constat, VersionOneReadsThroughTheCodePageVersionTwoThroughUtf8)
{
    const TDekdiv d{QStringLiteral("Constaté"), QStringLiteral("Été"), 3};
    TMemoryStream v1;
    d.SaveToStream(v1, 1);
    // "Constaté" takes 8 bytes here and 9 in UTF-8, "Été" 3 and then 5, and the last byte is the
    // number 3.
    EXPECT_TRUE(BytesEqual(Hex("08000000 436f6e73746174e9 03000000 c974e9 03"), v1.Data()));
    TMemoryStream v2;
    d.SaveToStream(v2, 2);
    EXPECT_TRUE(BytesEqual(Hex("09000000 436f6e73746174c3a9 05000000 c389 74c3a9 03"), v2.Data()));
    for (auto [flux, version] : {std::pair{&v1, 1}, std::pair{&v2, 2}}) {
        flux->SetPosition(0);
        TDekdiv lu;
        lu.LoadFromStream(*flux, version);
        EXPECT_EQ(lu, d);
    }
    // ANSI bytes under a UTF-8 version still read, through the code page.
    v1.SetPosition(0);
    // In c9 74 e9 the byte c9 would open a two-byte UTF-8 sequence, but 74 cannot continue it, so
    // the text is not valid UTF-8 and is read through the code page.
    TDekdiv lu;
    lu.LoadFromStream(v1, 2);
    EXPECT_EQ(lu.FObservation, QStringLiteral("Été"));
}
