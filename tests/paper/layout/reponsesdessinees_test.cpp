// What a table was drawn for, as its record keeps it and as its init
// strings carry it: golden bytes, both ways back, an older record without
// it, a newer one with more, and damaged ones.
#include "paper/layout/reponsesdessinees.h"
#include "platform/exception.h"
#include "platform/tmemorystream.h"
#include "support/golden.h"

#include <gtest/gtest.h>
#include <QtEndian>

namespace {

// Two questions over two answers, an inserted text between them; labels
// beyond the ANSI code page.
TReponsesDessinees Description()
{
    TReponsesDessinees r;
    r.Complet = true;
    r.QuestionsEnColonnes = true;
    r.EntetesQuestions = {QStringLiteral("Q1"), QStringLiteral("¤¤¤Texte"), QStringLiteral("Q2")};
    r.EntetesReponses = {QStringLiteral("Œuf"), QStringLiteral("茶")};
    r.Questions = {
        {true, {QStringLiteral("Œuf"), QStringLiteral("茶")}}, {false, {}}, {true, {QStringLiteral("Œuf")}}};
    return r;
}

QByteArray Ecrit(const TReponsesDessinees& R)
{
    TMemoryStream s;
    EcritReponsesDessinees(s, R);
    return s.Data();
}

TReponsesDessinees Lit(const QByteArray& Octets)
{
    TMemoryStream s(Octets);
    return LitReponsesDessinees(s);
}

QByteArray Longueur(qsizetype n)
{
    QByteArray l(4, '\0');
    qToLittleEndian(qint32(n), l.data());
    return l;
}

} // namespace

TEST(ReponsesDessinees, RecordBlockGoldenAndBack)
{
    const QByteArray octets = Ecrit(Description());
    const QByteArray bloc = Hex("01"                                        // questions in columns
                                "03000000"                                  // question headers
                                "04000000 51003100"                         // "Q1"
                                "10000000 A400A400A40054006500780074006500" // "¤¤¤Texte"
                                "04000000 51003200"                         // "Q2"
                                "02000000"                                  // answer headers
                                "06000000 520175006600"                     // "Œuf"
                                "02000000 3683"                             // "茶"
                                "03000000"                                  // questions
                                "02000000 06000000 520175006600 02000000 3683"
                                "FFFFFFFF"
                                "01000000 06000000 520175006600");
    // The block's own length first.
    EXPECT_TRUE(BytesEqual(Longueur(bloc.size()) + bloc, octets));
    EXPECT_EQ(Lit(octets), Description());
    // Nothing is written of a description not kept.
    EXPECT_TRUE(Ecrit(TReponsesDessinees{}).isEmpty());
}

TEST(ReponsesDessinees, OlderNewerAndDamagedRecords)
{
    const QByteArray octets = Ecrit(Description());
    const QByteArray bloc = octets.mid(4);
    // An older record ends before it: nothing is known.
    EXPECT_FALSE(Lit(QByteArray()).Complet);
    // A newer program's fields after it are passed over, and whatever
    // follows the block is left to its reader.
    {
        TMemoryStream s(Longueur(bloc.size() + 3) + bloc + Hex("AABBCC") + Hex("DD"));
        EXPECT_EQ(LitReponsesDessinees(s), Description());
        EXPECT_EQ(s.Remaining(), 1);
    }
    struct Cas
    {
        const char* nom;
        QByteArray octets;
    };
    const Cas abimes[] = {
        {"a length past the record", Longueur(bloc.size() + 1) + bloc},
        {"a negative length", Hex("FFFFFFFF") + bloc},
        {"an empty block", Longueur(0)},
        {"a count past the block", Longueur(5) + Hex("01 FFFFFF7F")},
        {"a negative count", Longueur(5) + Hex("01 FEFFFFFF")},
        {"a label cut short", Longueur(bloc.size() - 3) + bloc.left(bloc.size() - 3)},
        {"a question's answers missing", Longueur(13) + Hex("00 00000000 00000000 01000000")},
        // Bytes there, too few to hold the block's own length: not an older
        // record, which ends before it.
        {"one byte of its length", octets.left(1)},
        {"two bytes of its length", octets.left(2)},
        {"three bytes of its length", octets.left(3)},
    };
    for (const Cas& c : abimes) {
        SCOPED_TRACE(c.nom);
        EXPECT_THROW(Lit(c.octets), EReadError);
    }
}

TEST(ReponsesDessinees, InitStringsBothWaysAndCutShort)
{
    QStringList chaines{QStringLiteral("avant")};
    AjouteChainesReponsesDessinees(chaines, Description());
    EXPECT_EQ(chaines, (QStringList{"avant", "1", "3", "Q1", "¤¤¤Texte", "Q2", "2", "Œuf", "茶", "3", "2",
                                    "Œuf", "茶", "-1", "1", "Œuf"}));
    EXPECT_EQ(LitChainesReponsesDessinees(chaines, 1), Description());
    // A list ending anywhere before the end, or holding a count that is
    // none, says nothing of what the drawing was drawn for.
    for (qsizetype n = 1; n < chaines.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_FALSE(LitChainesReponsesDessinees(chaines.mid(0, n), 1).Complet);
    }
    for (const QString& faux : {QStringLiteral("x"), QStringLiteral("-2"), QStringLiteral("$3"), QString()}) {
        SCOPED_TRACE(faux.toStdString());
        QStringList abime = chaines;
        abime[2] = faux;
        EXPECT_FALSE(LitChainesReponsesDessinees(abime, 1).Complet);
    }
    QStringList vide;
    AjouteChainesReponsesDessinees(vide, TReponsesDessinees{});
    EXPECT_TRUE(vide.isEmpty());
}

TEST(ReponsesDessinees, LabelsAlikeForWhoeverReadsTheSheet)
{
    EXPECT_TRUE(MemeLibelleOMR(QStringLiteral(" Poire "), QStringLiteral("poire")));
    EXPECT_TRUE(MemeLibelleOMR(QStringLiteral("ÉTÉ"), QStringLiteral("été")));
    EXPECT_FALSE(MemeLibelleOMR(QStringLiteral("Figue"), QStringLiteral("Figues")));
    EXPECT_FALSE(MemeLibelleOMR(QStringLiteral("Pomme de terre"), QStringLiteral("Pomme  de terre")));
}
