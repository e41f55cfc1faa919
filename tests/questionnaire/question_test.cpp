/*
 * Exercises the question classes one at a time, mostly without an owner: the status byte and its
 * flags, routing, scores, labels, syntax items, copying, and the cells of the key and GUID
 * questions. Answers are set straight on the public fields, then the status is set through
 * SetTypeRep, because routing and the answer checks depend on both. Cell tests write a question
 * through a stream or a record buffer and read it back into a fresh object, so a field that is not
 * stored shows up as a difference. The last test links a question to an owner and its buffer to
 * check when a cell is read again.
 */
#include "fakequestionowner.h"
#include "support/golden.h"

#include "base/streamio.h"
#include "platform/tmemorystream.h"
#include "questionnaire/tgrosarray.h"
#include "questionnaire/tstxbitmap.h"
#include "questionnaire/tstxcalcule.h"
#include "questionnaire/tstxquali.h"
#include "questionnaire/tstxquanti.h"
#include "questionnaire/tstxvideo.h"
#include "questionnaire/tvultarguid.h"
#include "questionnaire/tvultarprog.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultarvarclef.h"

// ---- status byte and flags --------------------------------------------------

TEST(Statut, StatusByteDecidesTheThreeFlags)
{
    struct Cas
    {
        quint8 statut;
        bool nsp, nc, repondu;
    };
    const Cas cas[] = {{0, true, false, false},
                       {255, false, true, false},
                       {1, false, false, true},
                       {254, false, false, true}};
    // One question serves every row, so each status must also clear the flag raised by the row
    // before it.
    auto q = New<TvultarProg>();
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.statut);
        q->SetTypeRep(c.statut);
        EXPECT_EQ(q->FNSP, c.nsp);
        EXPECT_EQ(q->Fnc, c.nc);
        EXPECT_EQ(q->Repondu, c.repondu);
    }
    // Starts from an answered status so that both setters have something to overwrite: Setnc turns
    // 3 into 255, then SetNSP turns 255 into 0 and drops Fnc.
    q->SetTypeRep(3);
    q->Setnc(true);
    EXPECT_EQ(q->TypeRep, 255);
    EXPECT_FALSE(q->Repondu);
    q->SetNSP(true);
    EXPECT_EQ(q->TypeRep, 0);
    EXPECT_FALSE(q->Fnc);

    // A closed question must also lose its codes when it becomes nc: the count falls to 0 and the
    // first slot takes 255, so the old code 3 cannot be read as an answer.
    auto quali = New<TvultarQuali>();
    quali->rep[0] = 3;
    quali->LeNbRep = 1;
    quali->Setnc(true);
    EXPECT_EQ(quali->LeNbRep, 0);
    EXPECT_EQ(quali->rep[0], 255);
}

// ---- routing, checks, scores ------------------------------------------------

namespace {
// Builds a closed question with three labels and paths held in parallel by answer: answer 1 leads
// to 10, answer 2 has no path, answer 3 leads to 30.
std::unique_ptr<TvultarQuali> Routee(quint8 nbrRep)
{
    auto q = New<TvultarQuali>();
    q->NbrRep = nbrRep;
    q->FReponses.Assign(QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    q->ChemineR = {{Tchemine{10, ' '}}, {}, {Tchemine{30, ' '}}};
    return q;
}
// Stores the codes, then derives the status: the code itself when a single answer is allowed,
// otherwise the number of codes. With NbrRep 3 and codes {1, 3}, LeNbRep and TypeRep both become
// 2. Slots past the given codes keep their earlier values, so an empty list with NbrRep 1 would
// take a stale code as status.
void Donne(TvultarQuali& q, std::initializer_list<quint8> codes)
{
    int i = 0;
    for (quint8 c : codes)
        q.rep[size_t(i++)] = c;
    q.LeNbRep = quint8(codes.size());
    q.SetTypeRep(q.NbrRep == 1 ? q.rep[0] : q.LeNbRep);
}
} // namespace

TEST(Routage, QSuivante)
{
    struct Cas
    {
        const char* nom;
        quint8 nbrRep;
        std::initializer_list<quint8> codes;
        bool cheminQ;
        qint32 attendu;
    };
    // An answer path wins when exactly one chosen answer has one: {2, 3} gives 30 because answer 2
    // has none. With {1, 3} the paths 10 and 30 compete and neither is taken, so the result is the
    // question's own path, 50, or 0 without one.
    const Cas cas[] = {
        {"réponse avec chemin", 1, {1}, false, 10},
        {"réponse sans chemin", 1, {2}, false, 0},
        {"réponse sans chemin, chemin de question", 1, {2}, true, 50},
        {"deux réponses avec chemins", 3, {1, 3}, false, 0},
        {"deux réponses avec chemins, chemin de question", 3, {1, 3}, true, 50},
        {"une seule réponse à chemin parmi deux", 3, {2, 3}, false, 30},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        auto q = Routee(c.nbrRep);
        if (c.cheminQ)
            q->ChemineQ = {Tchemine{50, ' '}};
        Donne(*q, c.codes);
        EXPECT_EQ(q->QSuivante(-1), c.attendu);
    }
}

TEST(Routage, VerifierRepOfTheBase)
{
    // The two getters disagree on purpose, which shows the value each operator compares: "=" with
    // 5 needs the integer 5, while ">" with 5 can hold only for the real 5.5.
    class Valeur : public TvultarProg
    {
    public:
        qint32 GetAsInteger() override { return 5; }
        double GetAsreal() override { return 5.5; }
    } q;
    q.SetTypeRep(1);
    const std::pair<const char*, qint32> vrais[] = {{"=", 5},  {"<>", 4}, {">", 5}, {"<", 6},
                                                    {">=", 5}, {"<=", 6}, {"??", 0}};
    for (auto [op, i] : vrais)
        EXPECT_TRUE(q.VerifierRep(QString(), i, QString::fromUtf8(op))) << op;
    EXPECT_FALSE(q.VerifierRep(QString(), 6, QStringLiteral(">")));
    // The getters still return 5 and 5.5, yet the nc status now decides: "<>" with 5 becomes true
    // and "=" with 5 becomes false.
    q.Setnc(true);
    EXPECT_TRUE(q.VerifierRep(QString(), 5, QStringLiteral("<>")));
    EXPECT_FALSE(q.VerifierRep(QString(), 5, QStringLiteral("=")));
    EXPECT_FALSE(q.VerifierRep(QString(), 5, QStringLiteral("<")));
}

TEST(Scores, BlankScoresAndBounds)
{
    auto q = Routee(1);
    q->SetLesScore(2, -3);
    EXPECT_EQ(q->FLesScores.Count(), 3); // padded to the labels
    q->SetLesScore(3, -5);
    // The scores are now 0, -3 and -5; the maximum is the 0 that padding gave answer 1.
    EXPECT_EQ(q->GetScoreMax(), 0.0);
    EXPECT_EQ(q->GetScoreMin(), -5.0);
    q->SetLesScore(1, 7);
    // A blank score leaves the bounds: with 7, -3 and a blank, the minimum rises from -5 to -3.
    // Answer 4, beyond the three labels, counts as blank too.
    q->SetScoreVierge(3);
    EXPECT_TRUE(q->IsScoreVierge(3));
    EXPECT_TRUE(q->IsScoreVierge(4));
    EXPECT_FALSE(q->IsScoreVierge(1));
    EXPECT_EQ(q->GetScoreMax(), 7.0);
    EXPECT_EQ(q->GetScoreMin(), -3.0);
    EXPECT_EQ(q->Score(9), 0.0);
}

TEST(Enrichissement, AddAndRename)
{
    auto q = Routee(1);
    q->AjouteEnrichissement(QStringLiteral("Autre"));
    EXPECT_EQ(q->FReponses.Count(), 4);
    EXPECT_EQ(q->GetNbRepSansEnrichi(), 3);
    EXPECT_FALSE(q->ModifierEnrichissement(QStringLiteral("autre"), QStringLiteral("b"))); // already a label
    EXPECT_FALSE(q->ModifierEnrichissement(QStringLiteral("Absent"), QStringLiteral("Neuf")));
    // The old label is found whatever its case, and the new text must reach both the label list
    // and the list of added labels.
    EXPECT_TRUE(q->ModifierEnrichissement(QStringLiteral("AUTRE"), QStringLiteral("Neuf")));
    EXPECT_EQ(q->FReponses[3], QStringLiteral("Neuf"));
    EXPECT_EQ(q->LesEnrichi[0], QStringLiteral("Neuf"));

    // Fills the list directly up to 251 labels; at that size AjouteEnrichissement ignores the
    // addition.
    while (q->FReponses.Count() < 251)
        q->FReponses.Add(QStringLiteral("x"));
    q->AjouteEnrichissement(QStringLiteral("De trop"));
    EXPECT_EQ(q->FReponses.Count(), 251);
}

// ---- syntax items -----------------------------------------------------------

TEST(Syntaxe, LookUpsAndAttachment)
{
    auto q = Routee(1);
    EXPECT_EQ(q->VoirQuali(), nullptr);
    auto quali = std::make_unique<TStxQuali>(0);
    q->AjouteStx(0, std::move(quali));
    auto quali2 = std::make_unique<TStxQuali>(0);
    // Raw pointers are taken before each move, since AjouteStx receives ownership and the local
    // unique_ptr is empty afterwards.
    TStxQuali* second = quali2.get();
    q->AjouteStx(2, std::move(quali2));
    auto calc1 = std::make_unique<TStxCalcule>(0);
    auto calc2 = std::make_unique<TStxCalcule>(0);
    TStxCalcule* dernier = calc2.get();
    q->AjouteStx(0, std::move(calc1));
    q->AjouteStx(0, std::move(calc2));
    q->AjouteStx(3, std::make_unique<TStxBitmap>(0));
    // Of two calculations on the same answer, the one added last is returned. The bitmap was built
    // with 0 and is found under 3, so AjouteStx sets the answer number.
    EXPECT_EQ(q->VoirCalcul(), dernier);
    EXPECT_EQ(q->VoirQuali()->NumReponse, 0);
    EXPECT_EQ(q->VoirImage(3)->NumReponse, 3);
    EXPECT_EQ(q->VoirImage(0), nullptr);
    EXPECT_EQ(q->VoirVideo(3), nullptr);

    // Numeric settings for answer 0 replace the closed settings of answer 0.
    auto quanti = std::make_unique<TStxQuanti>(0);
    TStxQuanti* nouveau = quanti.get();
    q->AjouteStx(0, std::move(quanti));
    EXPECT_EQ(q->VoirQuestion(), nouveau);
    EXPECT_EQ(q->VoirQuali(), second);
    // Five items were held before the numeric settings came; the count stays at 5 and the new item
    // sits at index 0, so it took the place of the closed one. VoirQuali then falls back to the
    // item of answer 2.
    EXPECT_EQ(q->LiStx.Count(), 5);
    EXPECT_EQ(q->LiStx.IndexOf(nouveau), 0);
}

TEST(Copie, AssignCopiesTheDefinitionAndTheSyntaxItems)
{
    auto q = Routee(2);
    q->NumeroUnique = 4;
    q->FTitre.Add(QStringLiteral("Titre"));
    q->SetInfSt(QStringLiteral("info"));
    q->SetLesScore(1, 2);
    q->Enrichie = true;
    auto bitmap = std::make_unique<TStxBitmap>(0);
    bitmap->Chemin = QStringLiteral("a.bmp");
    q->AjouteStx(1, std::move(bitmap));
    Donne(*q, {1, 3});

    auto copie = New<TvultarQuali>();
    copie->Assign(q.get());
    EXPECT_EQ(copie->NumeroUnique, 4);
    EXPECT_EQ(copie->FTitre[0], QStringLiteral("Titre"));
    EXPECT_EQ(copie->FReponses.Count(), 3);
    EXPECT_EQ(copie->ChemineR, q->ChemineR);
    EXPECT_EQ(copie->GetInfSt(), QStringLiteral("info"));
    EXPECT_EQ(copie->Score(1), 2.0);
    EXPECT_EQ(copie->NbrRep, 2);
    EXPECT_TRUE(copie->Enrichie);
    EXPECT_EQ(copie->TypeRep, 2);
    ASSERT_NE(copie->VoirImage(1), nullptr);
    EXPECT_EQ(copie->VoirImage(1)->Chemin, QStringLiteral("a.bmp"));
    // The copy must own its own syntax items: equal content, different object.
    EXPECT_NE(copie->VoirImage(1), q->VoirImage(1));
    EXPECT_TRUE(copie->egal(q.get()));
    copie->Assign(nullptr); // nothing happens
    EXPECT_EQ(copie->NumeroUnique, 4);
}

// ---- key variable -----------------------------------------------------------

TEST(VarClef, CellInBothLayouts)
{
    auto q = New<TvultarVarClef>();
    q->rep = {QStringLiteral("ENQ.S01"), 42, 3, 4, 5};
    q->SetTypeRep(1);
    // The layout is the status (1 byte), the text length (1), the text padded with zeros to 15
    // bytes, then four little-endian 32-bit integers: 1 + 1 + 15 + 16 = 33. The key 42 is 2a at
    // offset 17.
    const QByteArray attendu =
        Hex("01 07 454e512e533031 0000000000000000 2a000000 03000000 04000000 05000000");
    ASSERT_EQ(attendu.size(), 33);
    TMemoryStream s;
    q->SaveRecordStream(s);
    EXPECT_TRUE(BytesEqual(attendu, s.Data()));
    TGrosArray buf;
    // A start other than 0 shows that Met writes at the given position and moves it by the cell
    // width, 3 + 33 = 36.
    qint64 pos = 3;
    q->Met(pos, buf);
    EXPECT_EQ(pos, 36);
    EXPECT_TRUE(BytesEqual(attendu, buf.Mid(3, 33)));

    auto lu = New<TvultarVarClef>();
    pos = 3;
    lu->Recup(pos, buf, 21);
    EXPECT_EQ(lu->rep, q->rep);
    EXPECT_EQ(lu->GetAsString(), QStringLiteral("42"));
    EXPECT_EQ(lu->GetAsInteger(), 42);

    // The key decides the status whatever byte was stored.
    QByteArray zero = attendu;
    // Offset 17 is the low byte of 42, so the key becomes 0 while the stored status byte is still
    // 1.
    zero[17] = 0;
    TMemoryStream z(zero);
    lu->LoadRecordStream(z);
    EXPECT_EQ(lu->TypeRep, 0);
    EXPECT_TRUE(lu->FNSP);
    EXPECT_EQ(lu->GetAsString(), QString());
}

TEST(VarClef, TextSetters)
{
    auto q = New<TvultarVarClef>();
    // Text that is not a number gives key -1 and status 0, whereas SetEditText ignores such text
    // and keeps the key at 12.
    q->SetString(QStringLiteral("abc"));
    EXPECT_EQ(q->TypeRep, 0);
    EXPECT_TRUE(q->FNSP);
    EXPECT_EQ(q->rep.Individu, -1);
    q->SetString(QStringLiteral("12"));
    EXPECT_EQ(q->TypeRep, 1);
    EXPECT_EQ(q->rep.Individu, 12);
    q->SetEditText(QStringLiteral("x"));
    EXPECT_EQ(q->rep.Individu, 12);
    q->SetEditText(QString());
    EXPECT_EQ(q->rep.Individu, 0);
    EXPECT_EQ(q->TypeRep, 1); // the grid setter leaves the status
    q->Setnc(true);
    EXPECT_EQ(q->rep.Individu, -1);
}

TEST(VarClef, DefinitionBlockAndWidth)
{
    auto q = New<TvultarVarClef>();
    q->FTitre.Add(QStringLiteral("Clef"));
    TMemoryStream s;
    q->SaveToStream(s);
    EXPECT_TRUE(BytesEqual(Hex("00000000"), s.Data().right(4)));
    // Skips the four-byte type code, which LoadFromStream expects to have been consumed already.
    s.SetPosition(4);
    auto lu = New<TvultarVarClef>();
    lu->LoadFromStream(s);
    EXPECT_EQ(s.Position(), s.Size());
    // The block ends in four zero bytes, yet the loaded question reports the full cell width of
    // 33.
    EXPECT_EQ(lu->fTailleQuestion, 33u);
    EXPECT_EQ(lu->FTitre[0], QStringLiteral("Clef"));
}

// ---- GUID question ----------------------------------------------------------

TEST(GuidQuestion, KeepsItsGuidUntilCleared)
{
    auto q = New<TVultarGUID>();
    TMemoryStream s1, s2;
    q->SaveRecordStream(s1);
    q->SaveRecordStream(s2);
    // One status byte plus 16 GUID bytes. Equal streams show that a second save reuses the GUID
    // instead of drawing another.
    EXPECT_EQ(s1.Size(), 17);
    EXPECT_TRUE(BytesEqual(s1.Data(), s2.Data()));
    const QString texte = q->GetAsString();
    EXPECT_EQ(texte.size(), 38);
    EXPECT_TRUE(texte.startsWith(u'{') && texte.endsWith(u'}'));
    EXPECT_EQ(texte, texte.toUpper());

    auto lu = New<TVultarGUID>();
    s1.SetPosition(0);
    lu->LoadRecordStream(s1);
    EXPECT_EQ(lu->GetAsString(), texte);

    // Clearing drops the GUID, so after the next save the question carries a different one.
    q->RazData();
    EXPECT_TRUE(q->Fnc);
    TMemoryStream s3;
    q->SaveRecordStream(s3);
    EXPECT_NE(q->GetAsString(), texte);

    auto copie = New<TVultarGUID>();
    copie->AssignRep(lu.get(), false);
    EXPECT_EQ(copie->GetAsString(), texte);
    EXPECT_EQ(copie->TypeRep, 254);
    // A default-constructed GUID counts as no answer and brings the status back to 0.
    copie->SetGUID(TGUID());
    EXPECT_EQ(copie->TypeRep, 0);
}

TEST(GuidQuestion, BufferWalkAdvancesByItsWidth)
{
    auto q = New<TVultarGUID>();
    TGrosArray buf;
    qint64 pos = 4;
    q->Met(pos, buf);
    EXPECT_EQ(pos, 21);
    auto lu = New<TVultarGUID>();
    pos = 4;
    lu->Recup(pos, buf, 22);
    EXPECT_EQ(pos, 21);
    EXPECT_EQ(lu->GetAsString(), q->GetAsString());
}

TEST(GuidQuestion, DefinitionReaderLeavesTheWidthTo17)
{
    auto q = New<TVultarGUID>();
    TMemoryStream s;
    q->SaveToStream(s);
    s.SetPosition(4);
    auto lu = New<TVultarGUID>();
    lu->LoadFromStream(s);
    EXPECT_EQ(s.Position(), s.Size());
    // Unlike the key variable, loading leaves this field at 0; the width of 17 comes from the two
    // methods.
    EXPECT_EQ(lu->fTailleQuestion, 0u);
    EXPECT_EQ(lu->TailleQuestionLu(), 17u);
    EXPECT_EQ(lu->GetTailleQuestion(), 17u);
}

// ---- lazy reading of the record buffer --------------------------------------

TEST(LecturePropriete, ReadsTheCellOnlyWhenTheBufferIsNewer)
{
    FakeQuestionOwner owner;
    owner.FVersion = 21;
    TGrosArray buf;
    buf.SetByte(5, 2);
    owner.FBuffer = &buf;
    owner.FUseBuffer = true;
    owner.FUseOptim = true;
    // The buffer date is compared with the date of the question's last read. The first call reads
    // byte 5 and stamps a later date, so changing the byte to 3 goes unnoticed until the buffer
    // date passes that stamp.
    owner.FDateBuffer = 1.0;
    auto q = Routee(1);
    q->SetOwner(&owner);
    q->SetPosBuffer(5);
    q->LecturePropriete();
    EXPECT_EQ(q->rep[0], 2);
    EXPECT_GT(q->DateLectBuffer(), 1.0);
    buf.SetByte(5, 3);
    q->LecturePropriete(); // already read since the buffer changed
    EXPECT_EQ(q->rep[0], 2);
    owner.FDateBuffer = q->DateLectBuffer() + 1;
    q->LecturePropriete();
    EXPECT_EQ(q->rep[0], 3);
}
