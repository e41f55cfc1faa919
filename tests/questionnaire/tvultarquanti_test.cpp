/*
 * Checks a numeric question from typed text to stored bytes: which values are accepted, which
 * labelled range a value falls in, how it is formatted, and how it is saved. Quanti sets the
 * bounds and the format, and Labels turns label texts into the TrMin and TrMax ranges. An answer
 * is held jointly by rep, TypeRep and Repondu, so the tests set it through one method and read the
 * parts back. The cell tests also depend on the owner's FVersion, which selects a 7-byte or a
 * 9-byte record.
 */
#include "fakequestionowner.h"
#include "questionallerretour.h"
#include "support/golden.h"

#include "platform/regionalsettings.h"
#include "questionnaire/real48.h"
#include "questionnaire/tstxquanti.h"
#include "questionnaire/tvultarquanti.h"

#include <cmath>

namespace {

std::unique_ptr<TvultarQuanti> Quanti(double mini, double maxi, quint8 decimal = 0, quint8 nbrCar = 8)
{
    auto q = New<TvultarQuanti>();
    q->Min = mini;
    q->max = maxi;
    q->Decimal = decimal;
    q->NbrCar = nbrCar;
    // The display format depends on Decimal and NbrCar, so it is refreshed once both are set; 1
    // decimal and 7 characters give %7.1f.
    q->MajFormat();
    return q;
}

// The label count is set before VarRemplitFin derives the ranges from the texts. Ranges are then
// read from index 1, not 0.
void Labels(TvultarQuanti& q, const QStringList& labels)
{
    q.FReponses.Assign(labels);
    q.LeNbDeRep = q.FReponses.Count();
    q.VarRemplitFin();
}

// HorsLim changes what is stored, not the verdict: 12,5 against a maximum of 10 still makes
// MetReponse return false, but rep becomes 12.5 instead of keeping the old answer.
void PermetHorsLimites(TvultarQuanti& q)
{
    auto stx = std::make_unique<TStxQuanti>(0);
    stx->HorsLim = true;
    q.AjouteStx(0, std::move(stx));
}

} // namespace

TEST(Quanti, MetReponseChecksTheTypedValue)
{
    struct Cas
    {
        const char* saisie;
        bool horsLim;
        bool attendu;
        const char* message; // S afterwards, null when unchanged
        quint8 statut;
        double valeur;
    };
    // The answer before each case: 3, answered.
    const Cas cas[] = {
        {"5", false, true, nullptr, 1, 5},
        {" 7,25 ", false, true, nullptr, 1, 7.25},
        {"1 0", false, true, nullptr, 1, 10},
        {"   ", false, true, nullptr, 0, 3},
        {"12,5", false, false, "Supérieur au nombre maximum (10)", 1, 3},
        {"-0,5", false, false, "Inférieur au nombre minimum (0)", 1, 3},
        {"12,5", true, false, nullptr, 1, 12.5},
        {"-2", true, false, nullptr, 1, -2},
        {"abc", false, false, "Valeur incorrecte", 1, 3},
        {"1,2,3", false, false, "Valeur incorrecte", 1, 3},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.saisie);
        auto q = Quanti(0, 10);
        if (c.horsLim)
            PermetHorsLimites(*q);
        // Starting from 3 makes the outcomes distinguishable. A refused text leaves rep at 3 with
        // status 1, while a blank one is accepted and drops the status to 0 without clearing rep.
        QString s = QStringLiteral("3");
        ASSERT_TRUE(q->MetReponse(s));
        // MetReponse takes the text by reference and overwrites it with the refusal message, so s
        // is reloaded for the second call.
        s = QString::fromUtf8(c.saisie);
        EXPECT_EQ(q->MetReponse(s), c.attendu);
        if (c.message) {
            EXPECT_EQ(s, QString::fromUtf8(c.message));
        }
        EXPECT_EQ(q->TypeRep, c.statut);
        EXPECT_EQ(q->Repondu, c.statut == 1);
        EXPECT_EQ(q->NSP(), c.statut == 0);
        EXPECT_DOUBLE_EQ(q->rep, c.valeur);
    }
}

// The refusal of a value out of range names the bound passed, as the
// question's numbers are written (decimal comma, no trailing zeros).
TEST(Quanti, AValueOutOfRangeIsRefusedWithTheBound)
{
    // The rows cover both bounds, a negative interval, and a typed value with more decimals than
    // the question has: 0,25 is still below 0,5. The last row requires a ten-digit bound to be
    // written out in full, without an exponent.
    const struct
    {
        double mini, maxi;
        quint8 decimales;
        const char* saisie;
        const char* message;
    } cas[] = {
        {0, 5000, 2, "6000", "Supérieur au nombre maximum (5000)"},
        {0.5, 4500.5, 1, "4500,6", "Supérieur au nombre maximum (4500,5)"},
        {0.5, 4500.5, 1, "0,25", "Inférieur au nombre minimum (0,5)"},
        {-20, -5, 0, "-25", "Inférieur au nombre minimum (-20)"},
        {0, 1000000000, 0, "1000000001", "Supérieur au nombre maximum (1000000000)"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.saisie);
        auto q = Quanti(c.mini, c.maxi, c.decimales);
        QString s = QString::fromUtf8(c.saisie);
        EXPECT_FALSE(q->MetReponse(s));
        EXPECT_EQ(s, QString::fromUtf8(c.message));
    }
}

// An open-ended label gets 1e35 or -1e35 on its missing side, so "moins de 18" runs from -1e35 to
// 18. Both ends belong to a range, which is why 18 fits ranges 1 and 2.
TEST(Quanti, RangesFromLabels)
{
    auto q = Quanti(0, 200);
    Labels(*q, {QStringLiteral("moins de 18"), QStringLiteral("18 à 25"), QStringLiteral("26 et plus")});
    EXPECT_EQ(q->TrMin[1], -1e35);
    EXPECT_EQ(q->TrMax[1], 18);
    EXPECT_EQ(q->TrMin[2], 18);
    EXPECT_EQ(q->TrMax[2], 25);
    EXPECT_EQ(q->TrMin[3], 26);
    EXPECT_EQ(q->TrMax[3], 1e35);

    // Paths are indexed from 0 but ranges from 1: the path to 40 belongs to range 1 and the path
    // to 50 to range 2. The third list is empty, so range 3 falls back on ChemineQ and goes to 60.
    q->ChemineR = {{Tchemine{40, ' '}}, {Tchemine{50, ' '}}, {}};
    q->ChemineQ = {Tchemine{60, ' '}};
    for (double s : {1.0, 2.0, 3.0})
        q->SetLesScore(int(s), s * 10);
    struct Cas
    {
        const char* valeur;
        quint8 tranche;
        qint32 suivante;
        double score;
    };
    const Cas cas[] = {
        {"18", 2, 50, 20}, // the last matching range wins
        {"17", 1, 40, 10},
        {"25,5", 0, 60, 0}, // between ranges: the question-level path
        {"40", 3, 60, 30},  // range 3 has no path of its own
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.valeur);
        q->SetString(QString::fromUtf8(c.valeur));
        EXPECT_EQ(q->LaTranche(), c.tranche);
        // The closed view holds one choice, the range number, in Rep[1]. For 25,5, above 25 and
        // below 26, nb and Rep[1] are both 0.
        const TRepQuali r = q->GetAsQuali();
        EXPECT_EQ(r.nb, c.tranche ? 1 : 0);
        EXPECT_EQ(r.Rep[1], c.tranche);
        EXPECT_EQ(q->QSuivante(-1), c.suivante);
        EXPECT_EQ(q->GetScore(), c.score);
    }
    // The loop ended on 40, in range 3; emptying the answer must take it out of that range.
    q->SetString(QString());
    EXPECT_EQ(q->LaTranche(), 0);
}

// A label without digits gets reversed bounds, 1e35 to -1e35, which no value can satisfy. Reading
// "18-25" as 18 and -25 reverses range 2 in the same way.
TEST(Quanti, OddLabels)
{
    auto q = Quanti(-100, 100);
    Labels(*q,
           {QStringLiteral("aucun chiffre"), QStringLiteral("18-25"), QStringLiteral("entre 10,5 et 20")});
    EXPECT_EQ(q->TrMin[1], 1e35); // holds no value: the end rule does not apply
    EXPECT_EQ(q->TrMax[1], -1e35);
    EXPECT_EQ(q->TrMin[2], 18); // the dash is a minus sign
    EXPECT_EQ(q->TrMax[2], -25);
    q->SetString(QStringLiteral("10,5"));
    EXPECT_EQ(q->LaTranche(), 3);
    q->SetString(QStringLiteral("20"));
    EXPECT_EQ(q->LaTranche(), 3);
    // 19 looks like a match for "18-25", but that range runs from 18 to -25 and is empty, so the
    // answer comes from range 3, 10,5 to 20.
    q->SetString(QStringLiteral("19"));
    EXPECT_EQ(q->LaTranche(), 3);
    q->SetString(QStringLiteral("9"));
    EXPECT_EQ(q->LaTranche(), 0);
    EXPECT_EQ(q->GetAsQuali().nb, 0);
}

TEST(Quanti, GridTextsAndConversions)
{
    auto q = Quanti(-999999999, 999999999, 2, 8);
    // A question mark is an answer of its own: status 254, Repondu true, and -1e35 standing in rep
    // for the absent number.
    q->SetEditText(QStringLiteral("?"));
    EXPECT_EQ(q->TypeRep, 254);
    EXPECT_EQ(q->rep, -1e35);
    EXPECT_TRUE(q->Repondu);
    EXPECT_EQ(q->GetEditText(), QStringLiteral("?"));

    // A failed conversion keeps the previous answer; flags other than
    // Repondu are the caller's.
    q->SetEditText(QStringLiteral("1234,5"));
    q->SetEditText(QStringLiteral("douze"));
    EXPECT_EQ(q->rep, 1234.5);
    // The field is 8 wide and 1234,50 takes 7 characters; the text comes back without the padding
    // space.
    EXPECT_EQ(q->GetEditText(), QStringLiteral("1234,50"));
    EXPECT_EQ(q->GetAsString(), QStringLiteral("1234,50"));
    {
        // GetAsString follows the regional separator in force, whereas Information keeps the
        // decimal comma.
        RegionalSettings point = RegionalSettings::French();
        point.DecimalSeparator = QLatin1Char('.');
        ScopedRegionalSettings portee(point);
        EXPECT_EQ(q->GetAsString(), QStringLiteral("1234.50"));
        EXPECT_EQ(q->Information(), QStringLiteral("Question numérique de -999999999,00 à 999999999,00"));
    }
    q->SetNSP(true);
    q->SetEditText(QString());
    EXPECT_EQ(q->TypeRep, 0);
    EXPECT_FALSE(q->Repondu);
    EXPECT_EQ(q->GetEditText(), QString());
    // While CanModified is false SetEditText does not take the text, so the status stays 0 after 5
    // is typed.
    q->CanModified = false;
    q->SetEditText(QStringLiteral("5"));
    EXPECT_EQ(q->TypeRep, 0);
    q->CanModified = true;

    // The integer drops the decimals towards zero: -12,7 gives -12, where rounding down would give
    // -13.
    q->SetString(QStringLiteral("-12,7"));
    EXPECT_EQ(q->GetAsInteger(), -12);
    EXPECT_EQ(q->GetAsreal(), -12.7);
    EXPECT_TRUE(q->ReponduRep(0) == false);
    q->SetString(QStringLiteral("12.7"));
    EXPECT_EQ(q->GetAsInteger(), 12);
    // Unlike SetEditText, which keeps the previous answer when the text is not a number, SetString
    // clears it to status 0.
    q->SetString(QStringLiteral("x"));
    EXPECT_EQ(q->TypeRep, 0);
    EXPECT_TRUE(q->NSP());
    EXPECT_EQ(q->GetAsInteger(), 0);
    EXPECT_EQ(q->GetAsString(), QString());
}

TEST(Quanti, DescriptionTexts)
{
    auto q = Quanti(0, 10.5, 1, 6);
    EXPECT_EQ(q->Information(), QStringLiteral("Question numérique de 0,0 à 10,5"));
    EXPECT_EQ(q->Information2(), QStringLiteral("Entrer une valeur entre 0,0 et 10,5"));
    // Letitre keeps the padding to NbrCar, here 6: 0,0 is preceded by three spaces and 10,5 by
    // two, besides the separating space. The two Information texts are not padded.
    EXPECT_EQ(q->Letitre(), QStringLiteral("Question numérique de    0,0 à   10,5"));
    auto stx = std::make_unique<TStxQuanti>(0);
    stx->Obligatoire = true;
    q->AjouteStx(0, std::move(stx));
    EXPECT_EQ(q->Information2(), QStringLiteral("Entrer une valeur entre 0,0 et 10,5 - Réponse obligatoire"));
}

TEST(Quanti, CellsInBothLayouts)
{
    FakeQuestionOwner owner;
    auto q = Quanti(0, 10);
    q->SetOwner(&owner);
    q->SetString(QStringLiteral("1,5"));

    owner.FVersion = 22;
    TGrosArray buf;
    // Positions in the buffer start at 1. A status byte and a six-byte real take 7 bytes, so pos
    // ends at 8.
    qint64 pos = 1;
    q->Met(pos, buf);
    EXPECT_EQ(pos, 8);
    EXPECT_EQ(q->GetTailleQuestion(), 7u);
    EXPECT_TRUE(BytesEqual(Hex("01 810000000040"), buf.Mid(1, 7)));

    owner.FVersion = 23;
    // The size still dates from version 22; setting it to 0 after the change makes it read 9, a
    // status byte plus an eight-byte double.
    q->SetTailleQuestion(0);
    EXPECT_EQ(q->GetTailleQuestion(), 9u);
    TMemoryStream s;
    q->SaveRecordStream(s);
    EXPECT_TRUE(BytesEqual(Hex("01 000000000000f83f"), s.Data()));

    struct Cas
    {
        const char* nom;
        quint8 statut;
        double valeur;
        quint8 statutLu;
    };
    // A status of 1 does not survive a value as large as 2e35: the cell reads back as 255, not
    // concerned. Status 254 survives with its -1e35, and counts as answered.
    const Cas cas[] = {
        {"value", 1, -42.25, 1},
        {"undetermined", 254, -1e35, 254},
        {"beyond the missing bound", 1, 2e35, 255},
        {"not concerned", 255, 0, 255},
        {"no answer", 0, 0, 0},
    };
    for (qint32 version : {21, 23}) {
        owner.FVersion = quint8(version);
        for (const Cas& c : cas) {
            SCOPED_TRACE(std::string(c.nom) + " " + std::to_string(version));
            q->rep = c.valeur;
            q->SetTypeRep(c.statut);
            auto lu = Quanti(0, 10);
            lu->SetOwner(&owner);
            EXPECT_EQ(RelireCellule(*q, *lu, version), version > 22 ? 9 : 7);
            EXPECT_EQ(lu->TypeRep, c.statutLu);
            EXPECT_EQ(lu->Nc(), c.statutLu == 255);
            EXPECT_EQ(lu->Repondu, c.statutLu != 0 && c.statutLu != 255);
            if (c.statutLu == c.statut) {
                // The tolerance is relative because the six-byte real keeps about 40 significant
                // bits: -42.25 may be off by about 4e-10, a margin that would mean nothing for
                // -1e35.
                EXPECT_NEAR(lu->rep, c.valeur, std::fabs(c.valeur) * 1e-11);
            }
        }
    }
}

TEST(Quanti, OldLayoutCannotHoldHugeValues)
{
    auto q = Quanti(0, 10);
    // 2 to the power 127 is the first power of two past the range of the six-byte real, so Met has
    // to throw rather than write a wrong number.
    q->rep = std::ldexp(1.0, 127);
    q->SetTypeRep(1);
    TGrosArray buf;
    qint64 pos = 1;
    EXPECT_THROW(q->Met(pos, buf), EOverflow);
}

TEST(Quanti, DefinitionRoundTripsInBothLayouts)
{
    auto q = Quanti(-5, 120.5, 1, 7);
    q->FTitre.Add(QStringLiteral("Age"));
    Labels(*q, {QStringLiteral("moins de 18"), QStringLiteral("18 à 25"), QStringLiteral("26 et plus")});

    // The same checks serve the stream and the older layouts; only the cell width differs.
    // ASSERT_NE leaves the lambda alone, not the test, so the remaining layouts still run.
    auto verifie = [](TVultarQuestion* lu, quint32 largeur) {
        auto* n = dynamic_cast<TvultarQuanti*>(lu);
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->TypeQuestion, TypeQ::Quanti);
        EXPECT_EQ(n->Min, -5);
        EXPECT_EQ(n->max, 120.5);
        EXPECT_EQ(n->Decimal, 1);
        EXPECT_EQ(n->NbrCar, 7);
        EXPECT_EQ(n->Leformat, QStringLiteral("%7.1f"));
        EXPECT_EQ(n->GetTailleQuestion(), largeur);
        EXPECT_EQ(n->TrMin[2], 18);
        EXPECT_EQ(n->TrMax[3], 1e35);
        EXPECT_EQ(n->FTitre.ToQStringList(), QStringList{QStringLiteral("Age")});
    };
    {
        SCOPED_TRACE("stream");
        FakeQuestionOwner owner;
        auto lu = RelireDefinitionFlux(*q, &owner);
        ASSERT_NE(lu, nullptr);
        verifie(lu.get(), 9);
    }
    for (quint8 v : {5, 21}) {
        SCOPED_TRACE(v);
        auto lu = RelireDefinitionAncienne(*q, v);
        verifie(lu.get(), 7);
    }
}

TEST(Quanti, CopiesTakeTheDefinitionOrTheAnswer)
{
    auto q = Quanti(1, 9, 2, 5);
    Labels(*q, {QStringLiteral("1 à 4"), QStringLiteral("5 à 9")});
    q->SetString(QStringLiteral("6"));

    // Assign brings the definition, the ranges and the answer together: 6 lies in "5 à 9", hence
    // range 2.
    auto copie = New<TvultarQuanti>();
    copie->Assign(q.get());
    EXPECT_EQ(copie->Min, 1);
    EXPECT_EQ(copie->max, 9);
    EXPECT_EQ(copie->Decimal, 2);
    EXPECT_EQ(copie->NbrCar, 5);
    EXPECT_EQ(copie->LaTranche(), 2);

    // AssignType carries the bounds but not the display width, so NbrCar stays 0 in the new
    // question.
    auto type = New<TvultarQuanti>();
    type->AssignType(q.get());
    EXPECT_EQ(type->max, 9);
    EXPECT_EQ(type->NbrCar, 0);

    // AssignRep moves the answer alone; Min keeps the default of a new question, not the source's
    // 1.
    auto reponse = New<TvultarQuanti>();
    reponse->AssignRep(q.get(), false);
    EXPECT_EQ(reponse->rep, 6);
    EXPECT_TRUE(reponse->Repondu);
    EXPECT_EQ(reponse->Min, -999999999);
}
