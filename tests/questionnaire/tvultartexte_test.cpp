/*
 * Checks a text question: cutting a typed text to the field width, reading it as a number,
 * comparing it, matching it to labels, coding it and saving it. The text sits in rep[0] and
 * TypeRep carries its length, which stops at 254 because 255 also means not concerned. Getters
 * interpret that pair through other fields, such as regroupe for numbers, Rep2 for the closed view
 * and fCanDecode for coded text. The last tests reload definitions from streams and older layouts,
 * then copy questions.
 */
#include "fakequestionowner.h"
#include "questionallerretour.h"
#include "support/golden.h"

#include "questionnaire/tstxqtexte.h"
#include "questionnaire/tvultartexte.h"

namespace {

std::unique_ptr<TvultarTexte> Texte(qint32 champ = 250)
{
    auto q = New<TvultarTexte>();
    q->NbrRep = 1;
    q->Champ = champ;
    return q;
}

// The letters run through the alphabet and start again, so a shorter result is a prefix of a
// longer one. Comparing with Lettres(c.garde) therefore checks both the length kept and that the
// cut was made at the end.
QString Lettres(int n)
{
    QString s;
    for (int i = 0; i < n; ++i)
        s += QChar(u'a' + i % 26);
    return s;
}

} // namespace

// The status is the length of the text kept, never that of the text typed.
TEST(Texte, StatusComesFromTheStoredText)
{
    struct Cas
    {
        qint32 champ;
        int longueur;
        int garde;
        quint8 statut;
    };
    // A 255-wide field keeps its 255 letters but reports 254, leaving 255 free for not concerned.
    // Elsewhere the status equals the kept length: 12 letters in a field of 10 give 10.
    const Cas cas[] = {
        {250, 300, 250, 250}, // once 300 modulo 256 = 44
        {250, 512, 250, 250}, // once 0: an answer taken for none
        {255, 511, 255, 254}, // once 255: an answer taken for not concerned
        {255, 255, 255, 254}, {10, 12, 10, 10}, {250, 0, 0, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::to_string(c.champ) + "/" + std::to_string(c.longueur));
        // Three routes store the same text, each on a fresh question, and must agree on the text
        // and status. A text that is too long is cut, not refused, so MetReponse returns true
        // throughout.
        auto q = Texte(c.champ);
        QString s = Lettres(c.longueur);
        EXPECT_TRUE(q->MetReponse(s));
        EXPECT_EQ(q->rep[0], Lettres(c.garde));
        EXPECT_EQ(q->TypeRep, c.statut);
        EXPECT_EQ(q->Repondu, c.statut != 0);
        EXPECT_EQ(q->NSP(), c.statut == 0);
        EXPECT_FALSE(q->Nc());
        EXPECT_EQ(q->GetAsString(), Lettres(c.garde));

        auto g = Texte(c.champ);
        g->SetNSP(true);
        g->SetEditText(Lettres(c.longueur));
        EXPECT_EQ(g->TypeRep, c.statut);
        EXPECT_TRUE(g->NSP()); // the grid setter leaves the flags alone
        EXPECT_EQ(g->GetEditText(), Lettres(c.garde));

        auto t = Texte(c.champ);
        t->SetString(Lettres(c.longueur));
        EXPECT_EQ(t->TypeRep, c.statut);
        EXPECT_EQ(t->Repondu, c.statut != 0);
    }
}

TEST(Texte, TextsOfEachStatus)
{
    auto q = Texte(10);
    q->rep[0] = QStringLiteral("bonjour");
    // Changing the status hides the text without erasing it: rep[0] still holds bonjour, which
    // reappears once the status is 7.
    q->SetTypeRep(255);
    EXPECT_EQ(q->GetAsString(), QString());
    EXPECT_EQ(q->GetEditText(), QString());
    q->SetTypeRep(0);
    EXPECT_EQ(q->GetAsString(), QString());
    q->SetTypeRep(7);
    EXPECT_EQ(q->GetAsString(), QStringLiteral("bonjour"));
    // A full text of an older 255-wide field carries status 255.
    auto plein = Texte(255);
    plein->rep[0] = QStringLiteral("plein");
    plein->SetTypeRep(255);
    EXPECT_EQ(plein->GetAsString(), QStringLiteral("plein"));
    q->CanModified = false;
    q->SetEditText(QStringLiteral("x"));
    EXPECT_EQ(q->rep[0], QStringLiteral("bonjour"));
}

TEST(Texte, NumbersOfTheAnswer)
{
    struct Cas
    {
        qint32 regroupe;
        const char* texte;
        qint32 entier;
        double reel;
    };
    // regroupe selects the reading. With 0 both numbers are the length, 3 for "abc". With 1 the
    // text is parsed, and the integer is 0 unless the text is a whole number. With 2 the real is
    // the parsed number or, failing that, the length: "12,5x" has five characters and gives 5,
    // while the integer stays 0. With 3 both are 0.
    const Cas cas[] = {
        {0, "abc", 3, 3},       {1, "42", 42, 42},
        {1, "4,5", 0, 4.5},     {1, "x", 0, 0},
        {2, " 12,5 ", 0, 12.5}, {2, "12,5x", 0, 5},
        {2, "1,2,3", 0, 5},     {2, "", 0, 0},
        {3, "12", 0, 0},        {1, "0,1", 0, 0.1000000000002}, // through the six-byte real: 40 bits
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::to_string(c.regroupe) + " " + c.texte);
        auto q = Texte();
        q->regroupe = c.regroupe;
        q->SetString(QString::fromUtf8(c.texte));
        EXPECT_EQ(q->GetAsInteger(), c.entier);
        EXPECT_NEAR(q->GetAsreal(), c.reel, 1e-12);
    }
    auto q = Texte();
    q->regroupe = 1;
    q->rep[0] = QStringLiteral("7");
    // Status 255 outweighs the text: 7 would parse under regroupe 1, yet both numbers are 0.
    q->SetTypeRep(255);
    EXPECT_EQ(q->GetAsInteger(), 0);
    EXPECT_EQ(q->GetAsreal(), 0);
}

TEST(Texte, VerifierRep)
{
    struct Cas
    {
        const char* reponse;
        const char* s1;
        const char* op;
        bool attendu;
    };
    const Cas cas[] = {
        {"cabane", "ab", ":=", true},
        {"cabane", "ab", "!=", false},
        {"a", "b", "<", true},
        {"b", "b", "<=", true},
        {"c", "b", ">", true},
        {"b", "c", ">=", false},
        {"Oui", "oui", "=", false},
        {"Oui", "oui", "<>", true},
        {"x", "y", "??", true},
        {"Z", "a", "<", true}, // code units in order
        // An empty compared text is the empty answer.
        {"x", "", "=", false},
        {"x", "", "<>", true},
        {"", "", "=", true},
        {"", "", "<>", false},
        {"", "x", "<>", false},
        {"", "x", "=", false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.reponse) + c.op + c.s1);
        auto q = Texte();
        q->SetString(QString::fromUtf8(c.reponse));
        EXPECT_EQ(q->VerifierRep(QString::fromUtf8(c.s1), 0, QString::fromUtf8(c.op)), c.attendu);
    }
    // Not concerned is treated as an empty answer, so it equals the empty text. An empty answer
    // compared with "x" fails both = and <>, hence <> cannot be computed as the negation of =.
    auto q = Texte();
    q->SetTypeRep(255);
    EXPECT_FALSE(q->VerifierRep(QString(), 0, QStringLiteral("<>")));
    EXPECT_TRUE(q->VerifierRep(QString(), 0, QStringLiteral("=")));
}

TEST(Texte, LabelsAreCriteriaForScoresAndRoutes)
{
    auto q = Texte();
    // A label starting with = is a criterion: the first looks for chat in either case, the second
    // for the lack of an answer. A plain label such as x is matched against the answer itself.
    q->FReponses.Assign(QStringList{QStringLiteral("=CONTIENT\"chat\""), QStringLiteral("=SR"), QString(),
                                    QStringLiteral("x")});
    q->LeNbDeRep = 4;
    q->SetLesScore(1, 5);
    q->SetLesScore(2, 7);
    q->SetLesScore(4, 9);
    q->ChemineR = {{Tchemine{30, ' '}}, {Tchemine{40, ' '}}, {}, {Tchemine{50, ' '}}};
    // Without a question-level path there is nothing to fall back on, so an answer that finds no
    // route gives 0.
    q->ChemineQ = {};

    struct Cas
    {
        const char* reponse;
        double score;
        qint32 leScore;
        qint32 suivante;
    };
    const Cas cas[] = {
        {"un CHAT noir", 5, 1, 30},
        {"   ", 7, 2, 40}, // blanks only: no answer for the criterion
        {"x", 9, 4, 0},    // the search for routes stops at the empty label
        {"chien", 0, 0, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.reponse);
        q->SetString(QString::fromUtf8(c.reponse));
        // GetScore also records the number of the matching label in LeScore, so it has to run
        // before LeScore is read.
        EXPECT_EQ(q->GetScore(), c.score);
        EXPECT_EQ(q->LeScore, c.leScore);
        EXPECT_EQ(q->QSuivante(-1), c.suivante);
    }
    // Blank scores are passed over.
    q->SetScoreVierge(1);
    // chat still meets the first criterion, worth 5 until its score was blanked, and meets no
    // other label; the total drops to 0.
    q->SetString(QStringLiteral("chat"));
    EXPECT_EQ(q->GetScore(), 0);
}

TEST(Texte, ClosedViewThroughTheLabelReference)
{
    auto q = Texte();
    q->FReponses.Assign(QStringList{QStringLiteral("Paris"), QStringLiteral("Lyon")});
    q->SetString(QStringLiteral("lyon"));
    EXPECT_EQ(q->GetAsQuali().nb, 0); // no reference yet
    // The closed view searches the list Rep2 points to, here the question's own labels, so that
    // list must stay alive. The search ignores case: lyon finds Lyon, label 2.
    q->Rep2 = &q->FReponses;
    const TRepQuali r = q->GetAsQuali();
    ASSERT_EQ(r.nb, 1);
    EXPECT_EQ(r.Rep[1], 2);
    q->SetString(QStringLiteral("Nice"));
    EXPECT_EQ(q->GetAsQuali().nb, 0);
}

TEST(Texte, CodedAnswers)
{
    auto q = Texte();
    q->SetCoder(true);
    EXPECT_EQ(q->KeyWord().size(), 43);
    q->SetString(QStringLiteral("secret"));
    EXPECT_EQ(q->GetAsString(), QStringLiteral("secret")); // stored plain: decoding is off
    // The text stored above is plain and stays so; it has to be set again with fCanDecode on to be
    // coded. Champ then takes the length of the coded text, no longer the 250 given at creation.
    q->fCanDecode = true;
    q->SetString(QStringLiteral("secret"));
    EXPECT_NE(q->rep[0], QStringLiteral("secret"));
    EXPECT_EQ(q->Champ, q->rep[0].size());
    EXPECT_EQ(q->GetAsString(), QStringLiteral("secret"));
}

TEST(Texte, DescriptionTexts)
{
    auto q = Texte(40);
    EXPECT_EQ(q->Information(), QStringLiteral("Question texte de 40 caractères"));
    EXPECT_EQ(q->Letitre(), QStringLiteral("Question texte de 40 caractères"));
    EXPECT_EQ(q->Information2(), QStringLiteral("Entrer un texte de 40 caractères maximum"));
    auto stx = std::make_unique<TStxQTexte>(0);
    // The mandatory constraint is attached to the question and shows up as a suffix of the entry
    // hint.
    stx->Obligatoire = true;
    q->AjouteStx(0, std::move(stx));
    EXPECT_EQ(q->Information2(),
              QStringLiteral("Entrer un texte de 40 caractères maximum - Réponse obligatoire"));
}

TEST(Texte, CellsInBothLayouts)
{
    FakeQuestionOwner owner;
    auto q = Texte(5);
    q->SetOwner(&owner);
    q->SetString(QStringLiteral("abc"));
    TMemoryStream s;
    q->SaveRecordStream(s);
    // The cell is fixed in size: 1 status byte, 4 for the length, then the 5 of the field, abc
    // being completed by two zero bytes. That makes 10 whatever the text.
    EXPECT_TRUE(BytesEqual(Hex("03 03000000 616263 0000"), s.Data()));
    EXPECT_EQ(q->GetTailleQuestion(), 10u);

    struct Cas
    {
        qint32 champ;
        QString texte;
        quint8 statut;
        quint8 statutLu;
    };
    const Cas cas[] = {
        {20, QStringLiteral("élève"), 5, 5},
        {255, Lettres(255), 254, 254},
        {20, QString(), 0, 0},
        {20, QStringLiteral("xx"), 255, 255},
    };
    for (qint32 version : {21, 23}) {
        owner.FVersion = quint8(version);
        for (const Cas& c : cas) {
            SCOPED_TRACE(std::to_string(version) + " " + std::to_string(c.statut));
            auto t = Texte(c.champ);
            t->SetOwner(&owner);
            t->SetString(c.texte);
            // The status is imposed after the text because SetString computes its own; "xx" would
            // otherwise have status 2 and never test 255.
            t->SetTypeRep(c.statut);
            auto lu = Texte(c.champ);
            lu->SetOwner(&owner);
            EXPECT_EQ(RelireCellule(*t, *lu, version), qint64(t->GetTailleQuestion()));
            EXPECT_EQ(lu->TypeRep, c.statutLu);
            EXPECT_EQ(lu->Nc(), c.statutLu == 255);
            if (c.statut != 0 && c.statut != 255) {
                // The old cell has no separate length, just the status byte, so a text of 255
                // letters with status 254 loses its last one. The newer cell stores the length on
                // four bytes and returns it whole.
                EXPECT_EQ(lu->GetAsString(), version > 22 ? c.texte : c.texte.left(254));
            }
        }
    }
}

TEST(Texte, DefinitionRoundTripsInBothLayouts)
{
    auto q = Texte(40);
    q->Unique = true;
    q->SetCoder(true);
    q->FTitre.Add(QStringLiteral("Nom"));
    {
        SCOPED_TRACE("stream");
        FakeQuestionOwner owner;
        auto lu = RelireDefinitionFlux(*q, &owner);
        ASSERT_NE(lu, nullptr);
        auto* t = dynamic_cast<TvultarTexte*>(lu.get());
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->NbrRep, 1);
        EXPECT_EQ(t->Champ, 40);
        EXPECT_TRUE(t->Unique);
        EXPECT_TRUE(t->Coder());
        // A newly drawn key would still leave Coder true, so the key itself is compared.
        EXPECT_EQ(t->KeyWord(), q->KeyWord());
        EXPECT_EQ(t->GetTailleQuestion(), 45u);
        EXPECT_FALSE(owner.FUseLink);
    }
    for (quint8 v : {2, 9, 21}) {
        SCOPED_TRACE(v);
        auto lu = RelireDefinitionAncienne(*q, v);
        auto* t = dynamic_cast<TvultarTexte*>(lu.get());
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->NbrRep, 1);
        EXPECT_EQ(t->Champ, 40);
        // Unique is read from version 3 on; a version 2 definition gives false even though the
        // source has it set.
        EXPECT_EQ(t->Unique, v >= 3);
        // 1 status byte and 40 for the text; the stream layout above adds four bytes of length,
        // hence 45.
        EXPECT_EQ(t->GetTailleQuestion(), 41u);
        EXPECT_EQ(t->FTitre.ToQStringList(), QStringList{QStringLiteral("Nom")});
    }
}

TEST(Texte, OlderBlockWithoutCoderAndTheLinkMode)
{
    auto q = Texte(12);
    q->FTitre.Add(QStringLiteral("{LINK}"));
    q->SetCoder(true);
    TMemoryStream s;
    q->SaveToStream(s);
    QByteArray octets = s.Data();
    // Drop the coder boolean from the class block and from both lengths.
    octets.chop(1);
    // Both helpers handle four-byte integers with the low byte first, so 12 is stored as 12, 0, 0,
    // 0. lire starts from the highest byte and shifts it up as the others join.
    auto ecrire = [&](int offset, qint32 v) {
        for (int i = 0; i < 4; ++i)
            octets[offset + i] = char((quint32(v) >> (8 * i)) & 0xFF);
    };
    auto lire = [&](int offset) {
        quint32 v = 0;
        for (int i = 3; i >= 0; --i)
            v = (v << 8) | quint8(octets[offset + i]);
        return qint32(v);
    };
    // The total length follows the four-byte type code, hence offset 4. After the chop the class
    // block has 6 bytes left, which puts its own length field 10 bytes from the end. Both must
    // shrink by one to match the bytes that remain.
    ecrire(4, lire(4) - 1);
    const int bloc = octets.size() - 6 - 4; // the class block's length field
    ecrire(bloc, lire(bloc) - 1);
    // A second question follows directly, so reading one byte too many for the absent boolean
    // would shift it and its Champ would not come out as 3.
    auto suivante = Texte(3);
    TMemoryStream autre;
    suivante->SaveToStream(autre);
    octets += autre.Data();

    FakeQuestionOwner owner;
    TMemoryStream flux(octets);
    auto lu = CreateQuestionFromStreamCode(StreamReadInt32(flux));
    // The type code is consumed first to create the right class. The owner is attached before
    // loading because the {LINK} title found there has to raise its FUseLink.
    lu->SetOwner(&owner);
    lu->LoadFromStream(flux);
    auto* t = dynamic_cast<TvultarTexte*>(lu.get());
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->Coder());
    EXPECT_EQ(t->Champ, 12);
    EXPECT_TRUE(owner.FUseLink);
    auto lu2 = CreateQuestionFromStreamCode(StreamReadInt32(flux));
    lu2->LoadFromStream(flux);
    EXPECT_EQ(dynamic_cast<TvultarTexte*>(lu2.get())->Champ, 3);
    EXPECT_EQ(flux.Position(), flux.Size());
}

TEST(Texte, DamagedClassBlockIsReported)
{
    // Collects the reported errors so that the test can count them.
    class Signale : public TvultarTexte
    {
    public:
        QStringList erreurs;
        void SignaleErreur(const QString& m) override { erreurs << m; }
    };
    auto q = Texte(12);
    q->Champ = -4;
    TMemoryStream s;
    q->SaveToStream(s);
    // LoadFromStream expects the type code to have been read already, so the first four bytes are
    // skipped.
    s.SetPosition(4);
    Signale lu;
    lu.LoadFromStream(s);
    EXPECT_EQ(lu.erreurs.size(), 1);
    // A negative width is replaced by 250 after a single report, and the stream is still left at
    // its end, where a following question would begin.
    EXPECT_EQ(lu.Champ, 250);
    EXPECT_EQ(s.Position(), s.Size());
}

TEST(Texte, Copies)
{
    auto q = Texte(30);
    q->Unique = true;
    q->SetString(QStringLiteral("réponse"));
    // NbrRep is 1, yet Assign must also copy a slot beyond it.
    q->rep[3] = QStringLiteral("quatre");
    auto copie = New<TvultarTexte>();
    copie->Assign(q.get());
    EXPECT_EQ(copie->Champ, 30);
    EXPECT_EQ(copie->rep[3], QStringLiteral("quatre"));
    EXPECT_EQ(copie->GetAsString(), QStringLiteral("réponse"));
    // AssignType takes the width but no answer, and AssignRep below does the reverse, marking the
    // target as answered.
    auto type = New<TvultarTexte>();
    type->AssignType(q.get());
    EXPECT_EQ(type->Champ, 30);
    EXPECT_TRUE(type->rep[0].isEmpty());
    auto reponse = Texte();
    reponse->AssignRep(q.get(), false);
    EXPECT_TRUE(reponse->Repondu);
    EXPECT_EQ(reponse->GetAsString(), QStringLiteral("réponse"));
}
