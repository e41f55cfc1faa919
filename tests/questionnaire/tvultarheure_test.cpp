/*
 * Exercises the time question from typed text to stored cell, then a question type that has a name
 * and a repetition count but no cell. A time answer is a number of seconds in rep, mirrored in H,
 * M and S, while TypeRep holds the status: 0 unanswered, 1 answered, 254 undetermined, 255 not
 * concerned. Most tests plant an answer with Repond, which goes through the cell reader and so
 * skips text parsing and the Min and Max checks. Definitions are written and read back in both the
 * current and the older layouts.
 */
#include "allersretours.h"
#include "support/golden.h"

#include "platform/tdatetime.h"
#include "questionnaire/tstxheure.h"
#include "questionnaire/tvultarheure.h"
#include "questionnaire/tvultarssquest.h"

using namespace allersretours;

namespace {

// The default bounds span a whole day, 86399 being 23:59:59. Format 1 edits hours, minutes and
// seconds, 2 hours and minutes, 3 minutes and seconds.
std::unique_ptr<TvultarHeure> Heure(quint8 format = 1, qint32 mini = 0, qint32 maxi = 86399)
{
    auto q = New<TvultarHeure>();
    q->Format = format;
    q->Min = mini;
    q->Max = maxi;
    return q;
}

// Builds the five-byte cell by hand, status first, then the seconds with the low byte first.
// Reading it also fills H, M, S and Repondu, so the question is in the same state as after loading
// a file.
void Repond(TvultarHeure& q, qint32 secondes, quint8 statut = 1)
{
    QByteArray cellule(5, '\0');
    cellule[0] = char(statut);
    for (int i = 0; i < 4; ++i)
        cellule[1 + i] = char((quint32(secondes) >> (8 * i)) & 0xFF);
    LireCelluleNouvelle(q, cellule);
}

// This is 53530, or 0xD11A, which appears as 1ad10000 in the cells further down.
constexpr qint32 k145210 = 14 * 3600 + 52 * 60 + 10;

} // namespace

TEST(TvultarHeure, MetReponseReadsTheFormatAndChecksBounds)
{
    struct Cas
    {
        const char* texte;
        quint8 format;
        qint32 mini, maxi;
        bool ok;
        const char* message;
        qint32 rep; // after the call; the former answer 3600 when refused
    };
    // The format decides what two numbers mean: 30:15 is 30 * 60 + 15 = 1815 in format 3, but
    // 08:30 is hours and minutes in format 1. Zero is a valid answer, so a parse failure cannot be
    // signalled by a result of 0. The limit quoted in a message follows the question's format as
    // well.
    const Cas cas[] = {
        {"30:15", 3, 0, 86399, true, "", 1815}, // minutes and seconds
        {"12:30:15", 1, 0, 86399, true, "", 45015},
        {"14h30", 2, 0, 86399, true, "", 52200},
        {"00:00:00", 1, 0, 86399, true, "", 0}, // a real midnight
        {"0", 1, 0, 86399, true, "", 0},
        {"00:00", 2, 0, 86399, true, "", 0},
        {"abc", 1, 0, 86399, false, "Valeur incorrecte", 3600},
        {"x5", 1, 0, 86399, false, "Valeur incorrecte", 3600},
        {"08:30", 1, 9 * 3600, 86399, false, "Heure inférieure à l'heure minimum (09:00:00)", 3600},
        {"23:00", 1, 0, 22 * 3600, false, "Heure supérieure à l'heure maximum (22:00:00)", 3600},
        {"23h00", 2, 0, 22 * 3600, false, "Heure supérieure à l'heure maximum (22:00)", 3600},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte);
        auto q = Heure(c.format, c.mini, c.maxi);
        Repond(*q, 3600);
        // The string is both input and output, since MetReponse replaces it with the message when
        // it refuses the text.
        QString s = QString::fromUtf8(c.texte);
        EXPECT_EQ(q->MetReponse(s), c.ok);
        if (!c.ok) {
            EXPECT_EQ(s, QString::fromUtf8(c.message));
        }
        EXPECT_EQ(q->rep, c.rep);
        // The status stays 1 even after a refusal, because the former answer of 3600 must survive
        // untouched, with H, M and S still in step with it.
        EXPECT_EQ(q->TypeRep, 1);
        EXPECT_EQ(q->H * 3600 + q->M * 60 + q->S, c.rep);
    }
    auto q = Heure(3);
    QString s = QStringLiteral("30:15");
    ASSERT_TRUE(q->MetReponse(s));
    EXPECT_EQ(q->GetEditText(), QStringLiteral("30:15"));
    // Blank text is accepted and removes the answer, leaving status 0.
    s = QStringLiteral(" ");
    EXPECT_TRUE(q->MetReponse(s));
    EXPECT_EQ(q->TypeRep, 0);
    EXPECT_TRUE(q->NSP());
}

TEST(TvultarHeure, GroupedTexts)
{
    auto q = Heure();
    Repond(*q, k145210);
    struct Cas
    {
        qint32 regroupe;
        quint8 format;
        const char* texte;
    };
    // Groupings 2 to 10 override the format, while 0 and 1 leave the text to it. Minutes are cut
    // back, not rounded: under grouping 7, 52 becomes 30 although the next hour is nearer.
    const Cas cas[] = {
        {2, 1, "14h52"},  {3, 1, "52`10``"}, {4, 1, "14"},       {5, 1, "14h50"},    {6, 1, "14h45"},
        {7, 1, "14h30"},  {8, 1, "12h"},     {9, 1, "14:52:10"}, {10, 1, "14h"},     {0, 1, "14h52`10``"},
        {1, 2, "14h52`"}, {0, 3, "52`10``"}, {0, 4, "14:52"},    {0, 5, "14:52:10"}, {99, 0, "14h52`10``"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.regroupe);
        SCOPED_TRACE(c.format);
        q->regroupe = c.regroupe;
        q->Format = c.format;
        EXPECT_EQ(q->GetAsString(), QString::fromUtf8(c.texte));
    }
    // A duration of a day or more has no time-of-day text.
    Repond(*q, 25 * 3600);
    // The 90000 seconds exceed Max but came through the cell, where no bound applies. The clock
    // text of grouping 9 gives up on them, while the default text just counts 25 hours.
    q->Format = 1;
    q->regroupe = 9;
    EXPECT_EQ(q->GetAsString(), QString());
    q->regroupe = 0;
    EXPECT_EQ(q->GetAsString(), QStringLiteral("25h00`00``"));
    // The seconds may not show through once the question is not concerned, either as text or as an
    // integer.
    q->SetTypeRep(255);
    EXPECT_EQ(q->GetAsString(), QString());
    EXPECT_EQ(q->GetAsInteger(), 0);
}

TEST(TvultarHeure, EditTextAndStatus)
{
    auto q = Heure(1, 0, 20 * 3600);
    q->SetEditText(QStringLiteral("10:00"));
    EXPECT_EQ(q->rep, 36000);
    EXPECT_TRUE(q->Repondu);
    EXPECT_EQ(q->GetEditText(), QStringLiteral("10:00:00"));
    // Format only affects how the answer is shown, so changing it needs no new input.
    q->Format = 2;
    EXPECT_EQ(q->GetEditText(), QStringLiteral("10:00"));

    // A question mark is a valid entry that sets the undetermined status, and it is shown again as
    // typed.
    q->SetEditText(QStringLiteral("?"));
    EXPECT_EQ(q->TypeRep, StatutRep::Indetermine);
    EXPECT_EQ(q->GetEditText(), QStringLiteral("?"));

    q->Format = 1;
    // 21:00 is 75600 seconds against a maximum of 72000. The refusal raises Erreur and leaves the
    // previous undetermined answer in place.
    q->SetEditText(QStringLiteral("21:00")); // above the maximum
    EXPECT_TRUE(q->Erreur());
    EXPECT_EQ(q->GetEditText(), QStringLiteral("?"));

    q->SetEditText(QString()); // an empty edit marks the question not concerned
    EXPECT_TRUE(q->Nc());
    EXPECT_EQ(q->TypeRep, 255);
    EXPECT_EQ(q->GetEditText(), QString());

    // While CanModified is false an edit is ignored, so the status set just before remains.
    q->CanModified = false;
    q->SetEditText(QStringLiteral("10:00"));
    EXPECT_TRUE(q->Nc());

    auto s = Heure();
    s->SetString(QStringLiteral("14:52:10"));
    EXPECT_EQ(s->rep, k145210);
    EXPECT_EQ(s->H, 14);
    EXPECT_EQ(s->M, 52);
    EXPECT_EQ(s->S, 10);
    EXPECT_EQ(s->GetAsreal(), double(k145210));
    // Blank text means unanswered here, status 0, whereas an empty SetEditText gives 255.
    s->SetString(QStringLiteral("  "));
    EXPECT_EQ(s->TypeRep, 0);
    EXPECT_EQ(s->H, 0);

    // Only the time of day is kept from the date serial, and AsDateTime gives it back as a
    // fraction of a day without the date.
    s->SetTime(DateTimeToDouble(QDateTime(QDate(2014, 1, 30), QTime(14, 52, 10))));
    EXPECT_EQ(s->rep, k145210);
    EXPECT_TRUE(s->Repondu);
    EXPECT_DOUBLE_EQ(s->AsDateTime(), k145210 / 86400.0);
    // A serial of 0 stands for no answer, unlike a typed 00:00, which MetReponse takes as
    // midnight.
    s->SetTime(0);
    EXPECT_TRUE(s->NSP());
    EXPECT_EQ(s->TypeRep, 0);

    EXPECT_EQ(Heure(2, 8 * 3600, 18 * 3600)->Information(),
              QStringLiteral("Question heure entre 08:00 et 18:00"));
    auto o = Heure(3, 0, 1815);
    auto stx = std::make_unique<TStxHeure>();
    // The flag is set before the move, as stx is empty once AjouteStx has taken ownership.
    stx->Obligatoire = true;
    o->AjouteStx(0, std::move(stx));
    EXPECT_EQ(o->Information2(),
              QStringLiteral("Entrer une heure entre 00:00 et 30:15 - Réponse obligatoire"));
}

// Bounds typed as times are compared in seconds of the day, the unit of the
// answer.
TEST(TvultarHeure, VerifierRepComparesSecondsOfTheDay)
{
    auto q = Heure();
    q->SetTypeRep(0);
    // An unanswered question fails even the "different from" test, so it never counts as unequal
    // to a bound.
    EXPECT_FALSE(q->VerifierRep(QStringLiteral("10:00"), 0, QStringLiteral("<>")));
    Repond(*q, k145210);
    struct Cas
    {
        const char* s1;
        qint32 i;
        const char* op;
        bool attendu;
    };
    // The answer is the left operand: 14:52:10 is below 15:00. The integer is used when the text
    // is not a time of day. 25:00 shows this, since the answer exceeds the fallback 10 but would
    // not exceed 90000.
    const Cas cas[] = {
        {"14:52:10", 0, "=", true},
        {"15:00", 0, "<", true},
        {"15:00", 0, ">", false},
        {"14", 0, ">=", true},
        {"8:00", 0, "<=", false},
        {"", k145210, "=", true},
        {"pas une heure", k145210 + 1, "<", true},
        {"25:00", 10, ">", true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.s1);
        EXPECT_EQ(q->VerifierRep(QString::fromUtf8(c.s1), c.i, QString::fromUtf8(c.op)), c.attendu);
    }
}

TEST(TvultarHeure, RangesFromLabels)
{
    auto q = Heure();
    q->FReponses.Assign(QStringList{QStringLiteral("avant 08:00"), QStringLiteral("de 08:00 à 12:00"),
                                    QStringLiteral("12:00 et après")});
    q->LeNbDeRep = 3;
    // The ranges are worked out from the labels and their number, so both must be set before this
    // call.
    q->VarRemplitFin();
    ASSERT_EQ(q->NbTr, 3);
    // Ranges are numbered from 1, and an open end is stored as a limit just inside the 32-bit
    // extremes.
    EXPECT_EQ(q->trmin[1], -2147483640);
    EXPECT_EQ(q->trmax[1], 8 * 3600);
    EXPECT_EQ(q->trmin[2], 8 * 3600);
    EXPECT_EQ(q->trmax[2], 12 * 3600);
    EXPECT_EQ(q->trmin[3], 12 * 3600);
    EXPECT_EQ(q->trmax[3], 2147483640);
    q->FLesScores.Clear();
    for (double s : {5.0, 6.0, 7.0})
        q->FLesScores.Add(s);
    // Adjoining ranges share a limit, and a value equal to it belongs to the later one: 08:00
    // falls in range 2 and 12:00 in range 3. The scores 5, 6 and 7 make the expected score 4 plus
    // the range number.
    for (auto [secondes, tranche] : {std::pair{7 * 3600, 1}, {8 * 3600, 2}, {12 * 3600, 3}}) {
        SCOPED_TRACE(secondes);
        Repond(*q, secondes);
        EXPECT_EQ(q->LaTranche(), tranche);
        EXPECT_EQ(q->GetScore(), 4.0 + tranche);
        EXPECT_EQ(q->GetAsQuali().Rep[1], tranche);
    }

    // A copy carries the ranges but keeps its own count.
    auto copie = Heure();
    copie->Assign(q.get());
    EXPECT_EQ(copie->trmax, q->trmax);
    EXPECT_EQ(copie->NbTr, 0);
}

TEST(TvultarHeure, CellsInBothLayouts)
{
    auto q = Heure();
    Repond(*q, k145210);
    qint64 avance = 0;
    EXPECT_TRUE(BytesEqual(Hex("01 1ad10000"), CelluleAncienne(*q, avance)));
    EXPECT_EQ(avance, 5);
    EXPECT_TRUE(BytesEqual(Hex("01 1ad10000"), CelluleNouvelle(*q)));
    EXPECT_EQ(q->GetTailleQuestion(), 5u);

    struct Cas
    {
        const char* nom;
        const char* cellule;
        quint8 statut;
        qint32 rep;
    };
    // 256 hours is 921600 seconds, 0x0E1000. The status drops to 0 but the seconds are kept as
    // read. The undetermined cell holds 0x80000001, which is -2147483647 as a signed number.
    const Cas cas[] = {
        {"14:52:10", "01 1ad10000", 1, k145210},
        {"256 heures", "01 00100e00", 0, 921600}, // damaged: read as unanswered
        {"non concernée", "ff 00000000", 255, 0},
        {"indéterminée", "fe 01000080", 254, TvultarHeure::RepIndetermine},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        for (bool nouvelle : {false, true}) {
            auto lu = Heure();
            if (nouvelle) {
                LireCelluleNouvelle(*lu, Hex(c.cellule));
            } else {
                LireCelluleAncienne(*lu, Hex(c.cellule), avance);
                EXPECT_EQ(avance, 5);
            }
            EXPECT_EQ(lu->TypeRep, c.statut);
            EXPECT_EQ(lu->rep, c.rep);
            // An undetermined answer counts as answered; only 0 and 255 do not.
            EXPECT_EQ(lu->Repondu, c.statut >= 1 && c.statut <= 254);
        }
    }
}

TEST(TvultarHeure, DefinitionRoundTripsInBothLayouts)
{
    auto q = Heure(2, 8 * 3600, 18 * 3600);
    q->FTitre.Assign(QStringList{QStringLiteral("Heure d'arrivée")});
    // VarRemplitFin is not called on this question, so the ranges found after reading show that
    // the reader rebuilds them from the labels.
    q->FReponses.Assign(QStringList{QStringLiteral("08:00"), QStringLiteral("08:00 12:00")});
    q->LeNbDeRep = 2;

    auto flux = RelireFlux<TvultarHeure>(*q);
    ASSERT_TRUE(flux);
    EXPECT_EQ(flux->Format, 2);
    EXPECT_EQ(flux->Min, 8 * 3600);
    EXPECT_EQ(flux->Max, 18 * 3600);
    EXPECT_EQ(flux->fTailleQuestion, 5u);
    EXPECT_EQ(flux->NbTr, 2);
    EXPECT_EQ(flux->trmax[2], 12 * 3600);

    for (quint8 v : {11, 21}) {
        SCOPED_TRACE(v);
        auto ancienne = RelireAncienne<TvultarHeure>(*q, v);
        ASSERT_TRUE(ancienne);
        EXPECT_EQ(ancienne->Format, 2);
        EXPECT_EQ(ancienne->Min, 8 * 3600);
        EXPECT_EQ(ancienne->Max, 18 * 3600);
        EXPECT_EQ(ancienne->fTailleQuestion, 5u);
        EXPECT_EQ(ancienne->NbTr, 2);
        EXPECT_EQ(ancienne->FTitre.ToQStringList(), q->FTitre.ToQStringList());
    }

    // Starting with a Max of 0 makes the copied bound visible. AssignType brings over the
    // definition, and AssignRep below brings over the answer.
    auto type = Heure(1, 0, 0);
    type->AssignType(q.get());
    EXPECT_EQ(type->Format, 2);
    EXPECT_EQ(type->Max, 18 * 3600);
    auto reponse = Heure();
    Repond(*q, k145210);
    reponse->AssignRep(q.get(), true);
    EXPECT_EQ(reponse->rep, k145210);
    EXPECT_EQ(reponse->H, 14);
    EXPECT_TRUE(reponse->Repondu);
}

TEST(TvultarSsQuest, HasNoCellAndKeepsItsDefinition)
{
    auto q = New<TvultarSsQuest>();
    q->SetNom(QStringLiteral("ENFANTS é"));
    // 70000 does not fit in 16 bits, which tells the two layouts apart: the current one keeps it,
    // the older one gives 4464.
    q->SetRepetition(70000);
    EXPECT_EQ(q->GetTailleQuestion(), 0u);
    // Starting at -1 shows that the cell writer really sets the advance to 0.
    qint64 avance = -1;
    EXPECT_TRUE(CelluleAncienne(*q, avance).isEmpty());
    EXPECT_EQ(avance, 0);
    EXPECT_TRUE(CelluleNouvelle(*q).isEmpty());
    EXPECT_EQ(q->GetEditText(), QString());

    auto flux = RelireFlux<TvultarSsQuest>(*q);
    ASSERT_TRUE(flux);
    EXPECT_EQ(flux->Nom(), q->Nom());
    EXPECT_EQ(flux->Repetition(), 70000);
    EXPECT_EQ(flux->TypeQuestion, TypeQ::SsQuest);

    // Old records keep the count's low 16 bits.
    auto ancienne = RelireAncienne<TvultarSsQuest>(*q, 21);
    ASSERT_TRUE(ancienne);
    EXPECT_EQ(ancienne->Nom(), q->Nom());
    EXPECT_EQ(ancienne->Repetition(), 70000 - 65536);
    EXPECT_EQ(ancienne->GetTailleQuestion(), 0u);

    auto copie = New<TvultarSsQuest>();
    copie->Assign(q.get());
    EXPECT_EQ(copie->Nom(), q->Nom());
    EXPECT_EQ(copie->Repetition(), 70000);
}
