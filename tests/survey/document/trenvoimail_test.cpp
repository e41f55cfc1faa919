/*
 * Tests how a list of mail re-sends is written to bytes, read back, copied and cleared. Enregistre
 * and Relit carry the list through a memory stream, and RenvoiDeuxQuestions supplies the filled
 * entry that the round trip, copy and clear tests share. Expected bytes are built independently
 * with Octets, where each block carries its length in front, so a mistake made alike in writing
 * and reading still shows. Damaged input has two outcomes: a list with what could be read, or
 * EReadError when a length goes past the bytes left.
 */
#include "platform/exception.h"
#include "platform/tmemorystream.h"
#include "support/golden.h"
#include "survey/document/trenvoimail.h"
#include "survey/model/octets.h"

namespace {

QByteArray Enregistre(const TLRenvoiMail& liste)
{
    TMemoryStream flux;
    liste.SaveToStream(flux);
    return flux.Data();
}

// The list may already hold entries when it gets here: loading replaces them, as EmptyListBytes
// checks.
void Relit(TLRenvoiMail& liste, const QByteArray& octets)
{
    TMemoryStream flux(octets);
    liste.LoadFromStream(flux);
}

// One question has two answers and the other none, so both sizes of the nested answer list are
// covered. IsAllMail and ChampEmailQuestion are set away from their defaults, true and -1, so a
// field that is not read back shows up.
std::unique_ptr<TRenvoiMail> RenvoiDeuxQuestions()
{
    auto renvoi = std::make_unique<TRenvoiMail>();
    renvoi->Adresse = QStringLiteral("enquete@exemple.fr");
    renvoi->Formulaire = QStringLiteral("form.htm");
    renvoi->AccuseDeReception = QStringLiteral("merci");
    renvoi->IsAllMail = false;
    renvoi->Duree = 1.5;
    // AddQuestion returns the position that AddReponse expects, here 0, not the question text "4".
    const int q4 = renvoi->AddQuestion(QStringLiteral("4"));
    renvoi->AddReponse(q4, QStringLiteral("1"));
    renvoi->AddReponse(q4, QStringLiteral("3"));
    renvoi->AddQuestion(QStringLiteral("7"));
    renvoi->AddFichier(QStringLiteral("a.pdf"));
    renvoi->AddFichier(QStringLiteral("b.pdf"));
    renvoi->ChampEmailQuestion = 5;
    renvoi->AccuseMessage = QStringLiteral("bien reçu");
    return renvoi;
}

} // namespace

TEST(TLRenvoiMail, EmptyListBytes)
{
    TLRenvoiMail liste;
    // The length 0C is 12: eight bytes for the version 1.0 and four for a count of zero.
    EXPECT_TRUE(BytesEqual(Hex("0C000000 000000000000F03F 00000000"), Enregistre(liste)));
    TLRenvoiMail relue;
    // The entry added before reading proves that loading an empty list removes what was there.
    relue.Add(std::make_unique<TRenvoiMail>());
    Relit(relue, Enregistre(liste));
    EXPECT_EQ(relue.Count(), 0);
}

TEST(TLRenvoiMail, TwoQuestionReSendMatchesItsRecordAndReadsBack)
{
    TLRenvoiMail liste;
    liste.Add(RenvoiDeuxQuestions());
    // Fields follow the order of the record. Each question's text is followed by its own answer
    // count and answers, so "7" is followed by 0 before the file count 2.
    const Octets enregistrement = Octets()
                                      .ansi(QStringLiteral("enquete@exemple.fr"))
                                      .ansi(QStringLiteral("form.htm"))
                                      .ansi(QStringLiteral("merci"))
                                      .b(false)
                                      .dbl(1.5)
                                      .i32(2)
                                      .ansi(QStringLiteral("4"))
                                      .i32(2)
                                      .ansi(QStringLiteral("1"))
                                      .ansi(QStringLiteral("3"))
                                      .ansi(QStringLiteral("7"))
                                      .i32(0)
                                      .i32(2)
                                      .ansi(QStringLiteral("a.pdf"))
                                      .ansi(QStringLiteral("b.pdf"))
                                      .i32(5)
                                      .ansi(QStringLiteral("bien reçu"));
    // Two frames are nested: the outer one holds version, count and entries, and each entry has
    // its own length inside it.
    const QByteArray attendu = Octets().bloc(Octets().dbl(1.0).i32(1).bloc(enregistrement)).d;
    EXPECT_TRUE(BytesEqual(attendu, Enregistre(liste)));

    TLRenvoiMail relue;
    Relit(relue, attendu);
    ASSERT_EQ(relue.Count(), 1);
    const TRenvoiMail& r = *relue.Items(0);
    EXPECT_EQ(r.Adresse, QStringLiteral("enquete@exemple.fr"));
    EXPECT_EQ(r.Formulaire, QStringLiteral("form.htm"));
    EXPECT_EQ(r.AccuseDeReception, QStringLiteral("merci"));
    EXPECT_FALSE(r.IsAllMail);
    EXPECT_EQ(r.Duree, 1.5);
    ASSERT_EQ(r.CountQuestions(), 2);
    EXPECT_EQ(r.Reponses(0).ToQStringList(), (QStringList{QStringLiteral("1"), QStringLiteral("3")}));
    EXPECT_EQ(r.Reponses(1).Count(), 0);
    EXPECT_EQ(r.Questions(1), QStringLiteral("7"));
    EXPECT_EQ(r.CountFichiers(), 2);
    EXPECT_EQ(r.Fichiers(1), QStringLiteral("b.pdf"));
    EXPECT_EQ(r.ChampEmailQuestion, 5);
    EXPECT_EQ(r.AccuseMessage, QStringLiteral("bien reçu"));
    EXPECT_TRUE(BytesEqual(attendu, Enregistre(relue)));
}

TEST(TLRenvoiMail, DamagedAndOtherVersions)
{
    struct Cas
    {
        const char* nom;
        QByteArray octets;
        int nombre;
    };
    const Cas cas[] = {
        {"version 2 reads empty",
         Octets().bloc(Octets().dbl(2.0).i32(1).bloc(Octets().ansi(QStringLiteral("x")))).d, 0},
        {"block without count", Octets().bloc(Octets().dbl(1.0)).d, 0},
        // A count far beyond the entries: what is there is read, nothing more.
        {"huge count",
         Octets().bloc(Octets().dbl(1.0).i32(0x7FFFFFFF).bloc(Octets().ansi(QStringLiteral("a")))).d, 1},
        // An entry cut after the address keeps the other defaults.
        {"short record", Octets().bloc(Octets().dbl(1.0).i32(1).bloc(Octets().ansi(QStringLiteral("a")))).d,
         1},
        {"empty stream", QByteArray(), 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        TLRenvoiMail liste;
        Relit(liste, c.octets);
        ASSERT_EQ(liste.Count(), c.nombre);
        // Both rows that expect one entry use the address "a", so the same checks serve them; the
        // address is all their record holds.
        if (c.nombre == 1) {
            EXPECT_EQ(liste.Items(0)->Adresse, QStringLiteral("a"));
            EXPECT_TRUE(liste.Items(0)->IsAllMail);
            EXPECT_EQ(liste.Items(0)->ChampEmailQuestion, -1);
        }
    }
    // A length beyond the bytes left is the stream's read error.
    TLRenvoiMail liste;
    // The prefix announces 100 bytes and only the 8 of the double follow.
    EXPECT_THROW(Relit(liste, Octets().i32(100).dbl(1.0).d), EReadError);
    // The outer frame is correct here; the entry inside it announces 50 bytes and none remain.
    EXPECT_THROW(Relit(liste, Octets().bloc(Octets().dbl(1.0).i32(1).i32(50)).d), EReadError);
}

TEST(TLRenvoiMail, AssignMakesIndependentCopies)
{
    TLRenvoiMail source;
    source.Add(RenvoiDeuxQuestions());
    TLRenvoiMail copie;
    copie.Assign(source);
    ASSERT_EQ(copie.Count(), 1);
    EXPECT_TRUE(BytesEqual(Enregistre(source), Enregistre(copie)));
    // The answers go first, because Reponses(0) needs question 0 to exist still. The source must
    // keep its two answers and two questions.
    copie.Items(0)->Reponses(0).Clear();
    copie.Items(0)->ClearQuestions();
    EXPECT_EQ(source.Items(0)->Reponses(0).Count(), 2);
    EXPECT_EQ(source.Items(0)->CountQuestions(), 2);
}

TEST(TRenvoiMail, ClearKeepsTheFormAndConditionsRead)
{
    auto renvoi = RenvoiDeuxQuestions();
    renvoi->Reponses(0).Clear();
    renvoi->AddReponse(0, QStringLiteral("2"));
    // The condition joins the question text "4" and the answer text "2", not their positions.
    EXPECT_EQ(renvoi->GetChaineCondition(0), QStringLiteral("Si Q4 R2"));
    // A question without answers no longer raises an index error.
    EXPECT_EQ(renvoi->GetChaineCondition(1), QStringLiteral("Si Q7 R"));
    // Clear resets the address, questions, files, IsAllMail and ChampEmailQuestion, while the
    // form, acknowledgement and duration stay as the fixture set them.
    renvoi->Clear();
    EXPECT_EQ(renvoi->Formulaire, QStringLiteral("form.htm"));
    EXPECT_EQ(renvoi->AccuseDeReception, QStringLiteral("merci"));
    EXPECT_EQ(renvoi->Duree, 1.5);
    EXPECT_TRUE(renvoi->IsAllMail);
    EXPECT_EQ(renvoi->CountQuestions(), 0);
    EXPECT_EQ(renvoi->CountFichiers(), 0);
    EXPECT_EQ(renvoi->ChampEmailQuestion, -1);
    EXPECT_TRUE(renvoi->Adresse.isEmpty());
}
