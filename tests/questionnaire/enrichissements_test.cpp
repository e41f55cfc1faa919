/*
 * Checks that labels added to closed questions survive two binary layouts, an older one with a
 * fixed table and a stream one with a magic and a block. Questions are given labels, written to a
 * byte image and read into a second set built in the same order, since records are matched by
 * position. Some images are also compared byte by byte, so a layout change fails even if writing
 * and reading still agree.
 */
#include "questionnaire/enrichissements.h"

#include "platform/tmemorystream.h"
#include "questionnaire/fichierpformat.h"
#include "questionnaire/tvultarprog.h"
#include "questionnaire/tvultarquali.h"
#include "support/golden.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<TvultarQuali> Fermee(bool enrichie, const QStringList& libelles)
{
    auto q = New<TvultarQuali>();
    q->NbrRep = 1;
    q->Enrichie = enrichie;
    q->FReponses.Assign(libelles);
    // Taken after the labels are assigned, so that it counts only the original ones: 2 for "Oui"
    // and "Non".
    q->DebutEnr = q->FReponses.Count();
    return q;
}

// Only a and c, at positions 0 and 2, take labels; b and d leave gaps in the tables. Questions()
// hands out plain pointers, valid while the Jeu lives.
struct Jeu
{
    std::unique_ptr<TvultarQuali> a = Fermee(true, {QStringLiteral("Oui"), QStringLiteral("Non")});
    std::unique_ptr<TvultarProg> b = New<TvultarProg>();
    std::unique_ptr<TvultarQuali> c = Fermee(true, {QStringLiteral("Rouge")});
    std::unique_ptr<TvultarQuali> d = Fermee(false, {QStringLiteral("X")});
    std::vector<TVultarQuestion*> Questions() { return {a.get(), b.get(), c.get(), d.get()}; }
};

QStringList Lignes(const TStringList& l)
{
    return l.ToQStringList();
}

} // namespace

TEST(Enrichissements, OldLayoutImageMatchesItsTables)
{
    Jeu j;
    j.a->AjouteEnrichissement(QStringLiteral("Peut-être"));
    j.c->AjouteEnrichissement(QStringLiteral("Vert"));
    j.c->AjouteEnrichissement(QStringLiteral("Bleu"));
    const QByteArray image = Enrichissements::EcrireAncien(j.Questions());
    EXPECT_EQ(image.left(255), QByteArray(255, '\0'));
    // Low byte first: d007 is 0x07D0, 2000 entries, and 0400 is four questions.
    EXPECT_TRUE(BytesEqual(Hex("d007 0000000000000000 0400 0000000000000000"), image.mid(255, 20)));
    // Records follow the 2000 entries, at 16275: offsets count from 16267.
    // Entries: a at offset 8 (12 bytes), b none, c at offset 20 (12 bytes), d none.
    EXPECT_TRUE(BytesEqual(Hex("080000 0c00 000000  0000000000000000  140000 0c00 000000  0000000000000000"),
                           image.mid(275, 32)));
    // A record is '<', the number of labels, then each label behind its length. "Bleu" is a
    // separate literal because its B would otherwise be read as another hexadecimal digit of \x04.
    EXPECT_TRUE(BytesEqual(QByteArray("<\x01\x09Peut-\xEAtre") + QByteArray("<\x02\x04Vert\x04") + "Bleu",
                           image.mid(16275)));
    EXPECT_EQ(image.size(), 16275 + 24);
}

TEST(Enrichissements, OldLayoutRoundTripCutsBackEarlierLabels)
{
    Jeu j;
    j.c->AjouteEnrichissement(QStringLiteral("Vert"));
    const QByteArray image = Enrichissements::EcrireAncien(j.Questions());

    Jeu relu;
    // Absent from the image, so the read must drop it while keeping the original "Rouge".
    relu.c->AjouteEnrichissement(QStringLiteral("Ancien"));
    TMemoryStream flux(image);
    Enrichissements::LireAncien(flux, relu.Questions(), 21);
    EXPECT_EQ(Lignes(relu.c->FReponses), (QStringList{QStringLiteral("Rouge"), QStringLiteral("Vert")}));
    EXPECT_EQ(Lignes(relu.c->LesEnrichi), QStringList{QStringLiteral("Vert")});
    EXPECT_EQ(relu.a->FReponses.Count(), 2);

    // Read twice, the labels are not doubled.
    TMemoryStream encore(image);
    Enrichissements::LireAncien(encore, relu.Questions(), 21);
    EXPECT_EQ(relu.c->FReponses.Count(), 2);
}

TEST(Enrichissements, DamagedOldFilesGiveAClearErrorOrNoLabels)
{
    Jeu j;
    j.c->AjouteEnrichissement(QStringLiteral("Vert"));
    QByteArray image = Enrichissements::EcrireAncien(j.Questions());
    {
        // A record cut by the end of the file is not applied.
        TMemoryStream flux(image.left(image.size() - 2));
        Jeu relu;
        Enrichissements::LireAncien(flux, relu.Questions(), 21);
        // The full record takes 7 bytes; with 5 left, the read ends without an exception and c
        // keeps only "Rouge".
        EXPECT_EQ(relu.c->FReponses.Count(), 1);
    }
    {
        // Byte 266 is the high byte of the question count: with 04 below it, the count becomes
        // 0x7F04, or 32516, against 2000 entries.
        image[266] = char(0x7F); // count beyond the capacity
        TMemoryStream flux(image);
        Jeu relu;
        EXPECT_THROW(Enrichissements::LireAncien(flux, relu.Questions(), 21), EFichierVultar);
    }
}

TEST(Enrichissements, StreamLayoutHeaderAndBadBlocks)
{
    Jeu j;
    const QByteArray image = Enrichissements::EcrireFlux(j.Questions());
    ASSERT_GE(image.size(), 13);
    EXPECT_TRUE(BytesEqual(QByteArray("VULE2") + Hex("00000000"), image.left(9)));
    // Two enrichable questions, at file positions 0 and 2.
    EXPECT_TRUE(BytesEqual(Hex("02000000 00000000"), image.mid(13, 8)));

    struct Cas
    {
        const char* nom;
        QByteArray bytes;
    };
    // The last four header bytes give the block length, low byte first: ffffff00 claims 16777215
    // bytes where 8 follow. Refusal is a false result, not an exception as in LireAncien.
    const Cas refuses[] = {
        {"other magic", "VULE3" + image.mid(5)},
        {"empty block", QByteArray("VULE2") + Hex("00000000 00000000")},
        {"block longer than the file", QByteArray("VULE2") + Hex("00000000 ffffff00") + QByteArray(8, '\0')},
        {"too short", QByteArray("VUL")},
    };
    for (const Cas& c : refuses) {
        SCOPED_TRACE(c.nom);
        TMemoryStream flux(c.bytes);
        Jeu relu;
        EXPECT_FALSE(Enrichissements::LireFlux(flux, relu.Questions()));
    }
    // Labels come back; records of questions that no longer allow labels
    // are skipped whole.
    Jeu avec;
    avec.a->AjouteEnrichissement(QStringLiteral("Peut-être"));
    avec.c->AjouteEnrichissement(QStringLiteral("Vert"));
    const QByteArray pleine = Enrichissements::EcrireFlux(avec.Questions());
    Jeu relu;
    relu.a->Enrichie = false;
    TMemoryStream flux(pleine);
    EXPECT_TRUE(Enrichissements::LireFlux(flux, relu.Questions()));
    // Ending exactly at the end shows that the skipped record of a was consumed whole; stopping
    // inside it would misplace the record of c.
    EXPECT_EQ(flux.Position(), pleine.size());
    EXPECT_EQ(relu.a->FReponses.Count(), 2);
    EXPECT_EQ(Lignes(relu.c->FReponses), (QStringList{QStringLiteral("Rouge"), QStringLiteral("Vert")}));
}
