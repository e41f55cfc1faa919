/*
 * Checks the calculated question: when it computes, what status and text it ends with, how its
 * value falls into ranges, and how cells and definitions are stored. Formulas go through a handler
 * that the tests replace with a table, a refusal or a failure, while clock and sound formulas are
 * dealt with without it. A status of 0 in TypeRep lets Calcul run, and writing a cell computes
 * again. The owner's version selects the stored layout, with a six-byte real for version 20 and an
 * eight-byte double for the fake owner's default.
 */
#include "allersretours.h"
#include "fakequestionowner.h"
#include "support/golden.h"

#include "platform/clock.h"
#include "platform/mediaplayer.h"
#include "platform/tdatetime.h"
#include "questionnaire/real48.h"
#include "questionnaire/tarbre.h"
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultardate.h"
#include "questionnaire/tvultarheure.h"
#include "questionnaire/tvultarprog.h"
#include "questionnaire/tvultarquali.h"

#include <QFile>
#include <QTemporaryDir>

using namespace allersretours;

namespace {

// The questionnaire's formula evaluator as a table of formulas and values.
struct FauxEvaluateur
{
    QMap<QString, double> valeurs;
    QStringList appels;
    // When set, the handler throws after noting the call, so failed calls are counted too.
    bool leve = false;

    TOnFormule Handler()
    {
        // The handler captures this, so the evaluator must outlive any question that may still
        // compute with it.
        return [this](const QString& form, double& res) {
            appels << form;
            if (leve)
                throw EConvertError(QStringLiteral("Division par zéro"));
            // A formula absent from the table gives the missing value, which is how a test gets a
            // formula without a result.
            res = valeurs.value(form, ValeurManquante());
        };
    }
};

// All calls go into one list, so a test checks their order as well as their presence.
class FauxLecteur : public TMediaPlayer
{
public:
    QStringList appels;
    void SetFileName(const QString& f) override { appels << QStringLiteral("fichier ") + f; }
    void Open() override { appels << QStringLiteral("ouvre"); }
    void SetWait(bool w) override
    {
        appels << (w ? QStringLiteral("attend") : QStringLiteral("n'attend pas"));
    }
    void Play() override { appels << QStringLiteral("joue"); }
};

std::unique_ptr<TvultarCalcul> Calcul(const QString& formule, bool dynamique = false)
{
    auto q = New<TvultarCalcul>();
    q->SetFormule(formule);
    q->Dynamique = dynamique;
    return q;
}

void Labels(TVultarQuestion& q, const QStringList& labels)
{
    q.FReponses.Assign(labels);
    q.LeNbDeRep = int(labels.size());
    // Must come last: it derives the range bounds from the labels and count set just above.
    q.VarRemplitFin();
}

} // namespace

TEST(TvultarCalcul, CalculThroughTheFormulaHandler)
{
    FauxEvaluateur eval;
    eval.valeurs[QStringLiteral("Q1 + Q2")] = 12.5;
    auto q = Calcul(QStringLiteral("Q1 + Q2"));
    q->SetOnFormule(eval.Handler());

    q->Calcul(nullptr);
    EXPECT_EQ(eval.appels, QStringList{QStringLiteral("Q1 + Q2")}); // the formula as typed
    EXPECT_EQ(q->rep, 12.5);
    EXPECT_EQ(q->TypeRep, 1);
    EXPECT_TRUE(q->Repondu);
    EXPECT_FALSE(q->Nc());
    // The format %8.2f pads to eight characters and the decimal sign is a comma: "12,50" takes
    // five, hence three leading blanks.
    EXPECT_EQ(q->GetAsString(), QStringLiteral("   12,50"));
    // The fraction is cut off in the integer form.
    EXPECT_EQ(q->GetAsInteger(), 12);
    EXPECT_EQ(q->GetAsreal(), 12.5);

    // Already computed: the questionnaire resets the status to recompute.
    eval.valeurs[QStringLiteral("Q1 + Q2")] = 3;
    q->Calcul(nullptr);
    EXPECT_EQ(q->rep, 12.5);
    q->TypeRep = 0;
    q->Calcul(nullptr);
    EXPECT_EQ(q->rep, 3.0);
    // Three calls to Calcul but two evaluations: the second found status 1 and left the value
    // alone.
    EXPECT_EQ(eval.appels.size(), 2);
}

TEST(TvultarCalcul, CalculWithoutValueEndsNotConcerned)
{
    struct Cas
    {
        const char* nom;
        bool handler;
        bool leve;
        quint8 statut;
        bool repondu;
    };
    // A missing value and an absent handler end alike, with status 255. A thrown error does not
    // leave Calcul, so the caller sees only the status.
    const Cas cas[] = {
        {"valeur manquante", true, false, 255, false},
        {"sans évaluateur", false, false, 255, false},
        {"exception avalée", true, true, 1, true}, // the status reached before the failure
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        FauxEvaluateur eval;
        eval.leve = c.leve;
        auto q = Calcul(QStringLiteral("Q9/0"));
        if (c.handler)
            q->SetOnFormule(eval.Handler());
        q->Calcul(nullptr);
        EXPECT_EQ(q->TypeRep, c.statut);
        EXPECT_EQ(q->Repondu, c.repondu);
        EXPECT_EQ(q->Nc(), !c.repondu);
    }
}

TEST(TvultarCalcul, ClockFormulas)
{
    // 14:52:10 is 14 × 3600 + 52 × 60 + 10 = 53530 seconds. The 900 milliseconds check that the
    // fraction is dropped.
    FixedClock horloge(QDateTime(QDate(2014, 1, 30), QTime(14, 52, 10, 900)));
    ScopedClock portee(horloge);
    FauxEvaluateur eval;

    struct Cas
    {
        const char* formule;
        double rep;
        const char* texte;
    };
    // @DATE keeps the whole moment, time included, and only its text is reduced to the day.
    const double maintenant = DateTimeToDouble(horloge.Now());
    const Cas cas[] = {
        {"@HEURE", 53530, "14:52:10"},
        {"@HOUR", 53530, "53530,00"},    // not a time for the text
        {" @heure ", 53530, "53530,00"}, // computed, but the text sees the blanks
        {"@DATE", maintenant, "30/01/2014"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.formule);
        auto q = Calcul(QString::fromUtf8(c.formule));
        q->SetOnFormule(eval.Handler());
        q->Calcul(nullptr);
        EXPECT_EQ(q->rep, c.rep);
        EXPECT_EQ(q->TypeRep, 1);
        EXPECT_EQ(q->GetAsString(), QString::fromUtf8(c.texte));
    }
    // The clock formulas are recognised before the handler, which must not see them.
    EXPECT_TRUE(eval.appels.isEmpty());

    // The moment taken at entry is what the record keeps.
    auto q = Calcul(QStringLiteral("@HEURE"));
    q->SetOnFormule(eval.Handler());
    q->Calcul(nullptr);
    // Writing a cell computes again for ordinary formulas. Had the clock been read again, the cell
    // would hold 57130, one hour more, instead of 53530.
    horloge.Advance(3600 * 1000);
    const QByteArray cellule = CelluleNouvelle(*q);
    auto lu = Calcul(QStringLiteral("@HEURE"));
    LireCelluleNouvelle(*lu, cellule);
    EXPECT_EQ(lu->rep, 53530.0);
    EXPECT_TRUE(eval.appels.isEmpty());
}

TEST(TvultarCalcul, TextsOfDayCountsTimesAndFormats)
{
    struct Cas
    {
        const char* formule;
        double rep;
        qint32 decimales;
        const char* texte;
    };
    // A D( formula shows whole days, so 1.9 gives "1 jour" and 0.4 gives none. An H( formula shows
    // seconds as a time: 3725.8 is 1 h, 2 min and 5 s, the fraction dropped. Plain numbers are
    // rounded, not cut: 1234567.5 gives 1234568. A value too large to be a date gives an empty
    // text.
    const Cas cas[] = {
        {"D(Q3-Q2)", 0.4, 2, "Aucun jour"}, {"D(Q3-Q2)", 1.9, 2, "1 jour"},   {"d(Q3-Q2)", 12, 2, "12 jours"},
        {"H(Q5)", 3725.8, 2, "01:02:05"},   {"Q1", 0.0000005, 2, "    0,00"}, {"Q1", -3.14159, 3, "  -3,142"},
        {"Q1", 1234567.5, 0, " 1234568"},   {"@DATE", 1e300, 2, ""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.formule);
        auto q = Calcul(QString::fromUtf8(c.formule));
        // Changes the number of decimals in Leformat, so it has to come before the text is made.
        q->SetNbDecimal(c.decimales);
        q->rep = c.rep;
        q->SetTypeRep(1);
        EXPECT_EQ(q->GetAsString(), QString::fromUtf8(c.texte));
    }
    auto q = Calcul(QStringLiteral("Q1"));
    EXPECT_EQ(q->Leformat, QStringLiteral("%8.2f"));
    q->SetNbDecimal(4);
    EXPECT_EQ(q->Leformat, QStringLiteral("%8.4f"));
    q->rep = 0.0000005;
    q->SetTypeRep(1);
    // A value this close to zero is read as exactly zero.
    EXPECT_EQ(q->GetAsreal(), 0.0);
    // Under status 255 the text is empty and the integer 0, whatever rep still holds.
    q->SetTypeRep(255);
    EXPECT_EQ(q->GetAsString(), QString());
    EXPECT_EQ(q->GetAsInteger(), 0);
    // The edit text is the formula, not the value.
    EXPECT_EQ(q->GetEditText(), QStringLiteral("Q1"));

    q->SetString(QStringLiteral(" 12,5 "));
    EXPECT_EQ(q->rep, 12.5);
    EXPECT_TRUE(q->Repondu);
    q->SetString(QStringLiteral("douze"));
    // Unreadable input leaves the earlier number in rep and only clears the status, so rep means
    // nothing without TypeRep.
    EXPECT_EQ(q->rep, 12.5);
    EXPECT_EQ(q->TypeRep, 0);
    EXPECT_TRUE(q->NSP());
}

TEST(TvultarCalcul, RangesFromNumericLabels)
{
    auto q = Calcul(QStringLiteral("Q1"));
    // A lone number is an upper bound in the first label and a lower bound in the last. A label
    // with two numbers gives both bounds.
    Labels(*q, {QStringLiteral("20"), QStringLiteral("de 21 à 40"), QStringLiteral("41")});
    EXPECT_EQ(q->TrMin[1], -TvultarCalcul::Infini);
    EXPECT_EQ(q->TrMax[1], 20.0);
    EXPECT_EQ(q->TrMin[2], 21.0);
    EXPECT_EQ(q->TrMax[2], 40.0);
    EXPECT_EQ(q->TrMin[3], 41.0);
    EXPECT_EQ(q->TrMax[3], TvultarCalcul::Infini);
    // Emptied first so that the scores line up with ranges 1 to 3.
    q->FLesScores.Clear();
    for (double s : {1.0, 2.0, 3.0})
        q->FLesScores.Add(s);

    struct Cas
    {
        double valeur;
        quint8 tranche;
    };
    // Both bounds belong to the range, so 20 is in the first and 21 in the second. Between them
    // 20.5 belongs to none, which gives range 0, score 0 and no closed answer.
    for (const Cas& c : {Cas{-5, 1}, Cas{20, 1}, Cas{20.5, 0}, Cas{21, 2}, Cas{40, 2}, Cas{1e9, 3}}) {
        SCOPED_TRACE(c.valeur);
        q->rep = c.valeur;
        q->SetTypeRep(1);
        EXPECT_EQ(q->LaTranche(), c.tranche);
        EXPECT_EQ(q->GetScore(), double(c.tranche));
        const TRepQuali r = q->GetAsQuali();
        EXPECT_EQ(r.nb, c.tranche ? 1 : 0);
        // Rep is read from index 1 here, and holds 0 when there is no range.
        EXPECT_EQ(r.Rep[1], c.tranche);
    }
    q->SetTypeRep(0);
    // rep still holds 1e9, which would be range 3: the status is looked at first.
    EXPECT_EQ(q->LaTranche(), 0);

    auto seul = Calcul(QStringLiteral("Q1"));
    Labels(*seul, {QStringLiteral("15")});
    // A single label is both first and last, and is treated as the first: everything up to 15.
    EXPECT_EQ(seul->TrMin[1], -TvultarCalcul::Infini);
    EXPECT_EQ(seul->TrMax[1], 15.0);

    auto texte = Calcul(QStringLiteral("Q1"));
    Labels(*texte, {QStringLiteral("peu"), QStringLiteral("beaucoup")});
    texte->rep = 10;
    texte->SetTypeRep(1);
    // Labels without numbers give no range that 10 could fall in.
    EXPECT_EQ(texte->LaTranche(), 0);
    EXPECT_EQ(texte->GetAsQuali().nb, 0);

    // More labels than ranges: the table is never overrun.
    auto beaucoup = Calcul(QStringLiteral("Q1"));
    QStringList labels;
    for (int i = 0; i < 300; ++i)
        labels << QString::number(i);
    Labels(*beaucoup, labels);
    beaucoup->rep = 299;
    beaucoup->SetTypeRep(1);
    // With 300 labels the value 299 lands in the last range the table can hold, not in range 300.
    EXPECT_EQ(beaucoup->LaTranche(), TvultarCalcul::MaxTranches);
}

TEST(TvultarCalcul, MissingValueSurvivesTheSixByteReal)
{
    EXPECT_EQ(ValeurManquante(), -1e19);
    const double relue = Real48ToDouble(DoubleToReal48(ValeurManquante()));
    // The six-byte real cannot hold -1e19 exactly, so a value read back would fail an equality
    // test. Use EstValeurManquante, which accepts both forms but not -1e18.
    EXPECT_NE(relue, -1e19);
    EXPECT_TRUE(EstValeurManquante(-1e19));
    EXPECT_TRUE(EstValeurManquante(relue));
    EXPECT_FALSE(EstValeurManquante(-1e18));

    // A value the formula cannot give is written with status 0 and reads
    // back as missing.
    FakeQuestionOwner ancien;
    ancien.FVersion = 20;
    FauxEvaluateur eval;
    auto q = Calcul(QStringLiteral("Q9/0"));
    q->SetOwner(&ancien);
    q->SetOnFormule(eval.Handler());
    qint64 avance = 0;
    const QByteArray cellule = CelluleAncienne(*q, avance);
    // One status byte and six bytes for the real.
    EXPECT_EQ(avance, 7);
    EXPECT_EQ(quint8(cellule[0]), 0);
    auto lu = Calcul(QStringLiteral("Q9/0"));
    lu->SetOwner(&ancien);
    LireCelluleAncienne(*lu, cellule, avance);
    // The status says there is no answer, and the number itself still reads as missing.
    EXPECT_TRUE(EstValeurManquante(lu->rep));
    EXPECT_TRUE(lu->NSP());
}

TEST(TvultarCalcul, CellsInBothLayouts)
{
    FakeQuestionOwner ancien;
    ancien.FVersion = 20;
    FakeQuestionOwner nouveau;
    FauxEvaluateur eval;
    eval.valeurs[QStringLiteral("Q1")] = 12.5;

    auto q = Calcul(QStringLiteral("Q1"));
    q->SetOnFormule(eval.Handler());
    q->SetOwner(&ancien);
    EXPECT_EQ(q->GetTailleQuestion(), 7u);
    qint64 avance = 0;
    // 12.5 is 0.78125 × 2^4: the exponent byte is 80 + 4 = 84 in hexadecimal, and the last byte,
    // 48, holds the sign and the top of the mantissa.
    EXPECT_TRUE(BytesEqual(Hex("01 84 00000000 48"), CelluleAncienne(*q, avance)));
    EXPECT_EQ(avance, 7);
    q->SetOwner(&nouveau);
    EXPECT_EQ(q->GetTailleQuestion(), 9u);
    // The same 12.5 as a little-endian double after the status byte, nine bytes in all.
    EXPECT_TRUE(BytesEqual(Hex("01 0000000000002940"), CelluleNouvelle(*q)));
    EXPECT_EQ(eval.appels.size(), 2); // computed again at each write

    for (bool nouvelle : {false, true}) {
        SCOPED_TRACE(nouvelle);
        auto lu = Calcul(QStringLiteral("Q1"));
        if (nouvelle) {
            lu->SetOwner(&nouveau);
            LireCelluleNouvelle(*lu, Hex("01 0000000000002940"));
        } else {
            lu->SetOwner(&ancien);
            // avance reports the bytes consumed, which must equal those written or the next
            // question's cell would be misread.
            LireCelluleAncienne(*lu, Hex("01 84 00000000 48"), avance);
            EXPECT_EQ(avance, 7);
        }
        EXPECT_EQ(lu->rep, 12.5);
        EXPECT_TRUE(lu->Repondu);
    }

    // A not-concerned question is written with status 0, without computing.
    eval.appels.clear();
    q->Setnc(true);
    q->rep = 4;
    // The value 4 is still written behind status 0, so a reader must go by the status byte.
    EXPECT_TRUE(BytesEqual(Hex("00 0000000000001040"), CelluleNouvelle(*q)));
    EXPECT_TRUE(eval.appels.isEmpty());
    EXPECT_TRUE(q->Nc()); // the writers leave the flags

    // A failing formula still lets the record be written.
    eval.leve = true;
    auto f = Calcul(QStringLiteral("Q1"));
    f->SetOnFormule(eval.Handler());
    // The error stays inside the writer, and status 0 records that there is no value.
    EXPECT_EQ(quint8(CelluleNouvelle(*f)[0]), 0);
}

// A formula data entry refuses computes nothing: the question keeps what it
// held, at entry (the questionnaire clearing the status to compute it
// again) and at each write, so a stored respondent written back keeps its
// cell, and a new respondent stays without a value.
TEST(TvultarCalcul, ARefusedFormulaKeepsWhatTheQuestionHolds)
{
    FakeQuestionOwner ancien;
    ancien.FVersion = 20;
    FakeQuestionOwner nouveau;
    // ERefusFormule is handled apart from other errors: the held value is restored and the message
    // is kept for Refus.
    const TOnFormule refuse = [](const QString&, double&) {
        throw ERefusFormule(QStringLiteral("« + » sans membre droit"));
    };
    struct Cas
    {
        const char* nom;
        quint8 statut;
        double valeur;
    };
    const Cas cas[] = {
        {"a stored value", 1, 12.5}, {"stored without value", 0, 3}, {"not concerned", 255, 7}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        auto q = Calcul(QStringLiteral("Q1+"));
        q->SetOnFormule(refuse);
        q->rep = c.valeur;
        q->SetTypeRep(c.statut);
        // Must come before the status is cleared, since the status is part of what is held and
        // given back.
        q->RetientValeur();
        // Without this, a question with status 1 would not compute and the refusal would not be
        // met.
        q->TypeRep = 0;
        q->Calcul(nullptr);
        EXPECT_EQ(q->TypeRep, c.statut);
        EXPECT_EQ(q->rep, c.valeur);
        EXPECT_TRUE(q->ValeurGardee());
        EXPECT_EQ(q->Refus(), QStringLiteral("« + » sans membre droit"));
    }

    auto q = Calcul(QStringLiteral("Q1+"));
    q->SetOnFormule(refuse);
    q->SetOwner(&nouveau);
    // No RetientValeur call is needed here: reading a cell holds its value by itself.
    LireCelluleNouvelle(*q, Hex("01 0000000000002940"));
    EXPECT_TRUE(BytesEqual(Hex("01 0000000000002940"), CelluleNouvelle(*q)));
    EXPECT_TRUE(q->ValeurGardee());
    // Changing the owner changes the layout, and the same value 12.5 must survive a refused write
    // there too.
    q->SetOwner(&ancien);
    qint64 avance = 0;
    LireCelluleAncienne(*q, Hex("01 84 00000000 48"), avance);
    avance = 0;
    EXPECT_TRUE(BytesEqual(Hex("01 84 00000000 48"), CelluleAncienne(*q, avance)));

    // Read again, it computes anew.
    FauxEvaluateur eval;
    eval.valeurs[QStringLiteral("Q1")] = 3;
    q->SetFormule(QStringLiteral("Q1"));
    q->SetOnFormule(eval.Handler());
    q->TypeRep = 0;
    q->Calcul(nullptr);
    EXPECT_EQ(q->rep, 3.0);
    // A successful computation ends the holding, so a later write stores the new value.
    EXPECT_FALSE(q->ValeurGardee());
}

TEST(TvultarCalcul, DynamicQuestionHasNoCell)
{
    FakeQuestionOwner ancien;
    ancien.FVersion = 20;
    FauxEvaluateur eval;
    auto q = Calcul(QStringLiteral("Q1"), true);
    q->SetOwner(&ancien);
    q->SetOnFormule(eval.Handler());
    // A dynamic question takes no room in the record.
    EXPECT_EQ(q->GetTailleQuestion(), 0u);
    q->Calcul(nullptr);
    EXPECT_EQ(q->TypeRep, 1);
    // Calcul marks it answered without evaluating the formula.
    EXPECT_TRUE(eval.appels.isEmpty());

    q->TypeRep = 0;
    // Starts at -1 so that the 0 checked below can only come from the writer.
    qint64 avance = -1;
    EXPECT_TRUE(CelluleAncienne(*q, avance).isEmpty());
    EXPECT_EQ(avance, 0);
    EXPECT_EQ(q->TypeRep, 1);
    EXPECT_TRUE(CelluleNouvelle(*q).isEmpty());

    auto lu = Calcul(QStringLiteral("Q1"), true);
    lu->SetOwner(&ancien);
    // None of these bytes may be consumed, since they would belong to the next question. The
    // status becomes 1, not the ff found there.
    LireCelluleAncienne(*lu, Hex("ff 00 00 00 00 00 00"), avance);
    EXPECT_EQ(avance, 0);
    EXPECT_EQ(lu->TypeRep, 1);
    EXPECT_TRUE(lu->Repondu);
    LireCelluleNouvelle(*lu, QByteArray());
    EXPECT_EQ(lu->TypeRep, 1);
}

TEST(TvultarCalcul, DefinitionRoundTripsInBothLayouts)
{
    auto q = Calcul(QStringLiteral("Q1 × 2 + \"é\""));
    q->FTitre.Assign(QStringList{QStringLiteral("Revenu calculé")});
    q->FReponses.Assign(QStringList{QStringLiteral("10"), QStringLiteral("11 20")});
    q->LeNbDeRep = 2;

    for (bool dynamique : {false, true}) {
        SCOPED_TRACE(dynamique);
        q->Dynamique = dynamique;
        auto flux = RelireFlux<TvultarCalcul>(*q);
        ASSERT_TRUE(flux);
        EXPECT_EQ(flux->Formule(), q->Formule());
        EXPECT_EQ(flux->Dynamique, dynamique);
        EXPECT_EQ(flux->fTailleQuestion, dynamique ? 0u : 9u);
        // The bounds come from the loading itself: the label "11 20" gives 20, although
        // VarRemplitFin is not called on q in this test.
        EXPECT_EQ(flux->TrMax[2], 20.0);
    }

    q->SetFormule(QStringLiteral("Q1 * 2 + \"é\""));
    // Versions 8 and 9 stand on either side of the change. At 8 the dynamic flag is lost, so the
    // question reads back as an ordinary one with a seven-byte cell.
    for (quint8 v : {8, 9, 21}) {
        SCOPED_TRACE(v);
        q->Dynamique = true;
        auto ancienne = RelireAncienne<TvultarCalcul>(*q, v);
        ASSERT_TRUE(ancienne);
        EXPECT_EQ(ancienne->Formule(), q->Formule());
        EXPECT_EQ(ancienne->Dynamique, v >= 9); // not stored before version 9
        EXPECT_EQ(ancienne->fTailleQuestion, v >= 9 ? 0u : 7u);
        EXPECT_EQ(ancienne->FTitre.ToQStringList(), q->FTitre.ToQStringList());
        EXPECT_EQ(ancienne->TrMin[2], 11.0);
    }

    auto copie = Calcul(QString());
    q->rep = 7;
    // Assign brings the definition together with the current value. Dynamique is still true from
    // the loop above.
    copie->Assign(q.get());
    EXPECT_EQ(copie->Formule(), q->Formule());
    EXPECT_TRUE(copie->Dynamique);
    EXPECT_EQ(copie->rep, 7.0);
    auto reponse = Calcul(QString());
    q->SetTypeRep(1);
    // AssignRep brings the answer: the value and the fact that it was given.
    reponse->AssignRep(q.get(), false);
    EXPECT_EQ(reponse->rep, 7.0);
    EXPECT_TRUE(reponse->Repondu);
}

TEST(TvultarCalcul, SoundFormulaPlaysAnExistingFile)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QString chemin = dossier.filePath(QStringLiteral("bip.wav"));
    {
        // The inner block closes the file before the formula looks for it. Its content does not
        // matter, because the player is a fake.
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("RIFF");
    }
    FauxEvaluateur eval;
    auto q = Calcul(QStringLiteral("@son(") + chemin + QStringLiteral(")"));
    q->SetOnFormule(eval.Handler());
    FauxLecteur lecteur;
    q->Calcul(&lecteur);
    // The order counts: the file is named before opening, and the wait mode is set before playing.
    EXPECT_EQ(lecteur.appels, (QStringList{QStringLiteral("fichier ") + chemin, QStringLiteral("ouvre"),
                                           QStringLiteral("attend"), QStringLiteral("joue")}));
    EXPECT_EQ(q->TypeRep, 0); // nothing computed
    EXPECT_TRUE(eval.appels.isEmpty());

    FauxLecteur autre;
    Calcul(QStringLiteral("@SON(") + dossier.filePath(QStringLiteral("absent.wav")) + QStringLiteral(")"))
        ->Calcul(&autre);
    // A missing file leaves the player untouched, without even a file name being set. The keyword
    // is accepted in either case.
    EXPECT_TRUE(autre.appels.isEmpty());
    q->Calcul(nullptr); // no player: nothing happens
}

TEST(TvultarCalcul, RegroupeParDefautByClass)
{
    // Each temporary question lives until the end of its own statement, long enough for the bare
    // pointer passed here.
    EXPECT_EQ(RegroupeParDefaut(New<TvultarQuali>().get()), 5);
    EXPECT_EQ(RegroupeParDefaut(New<TvultarDate>().get()), 5);
    EXPECT_EQ(RegroupeParDefaut(New<TvultarHeure>().get()), 9);
    EXPECT_EQ(RegroupeParDefaut(New<TvultarCalcul>().get()), 0);
    EXPECT_EQ(RegroupeParDefaut(New<TvultarProg>().get()), 0);
}

TEST(TvultarCalcul, FactoryMakesEveryClassOfThisFamily)
{
    // The cast checks the real class behind the base pointer. The result is only compared with
    // null, because the question is gone once the statement ends.
    EXPECT_NE(dynamic_cast<TvultarDate*>(CreateQuestion(TypeQ::Date).get()), nullptr);
    EXPECT_NE(dynamic_cast<TvultarCalcul*>(CreateQuestion(TypeQ::Calcul).get()), nullptr);
    EXPECT_NE(dynamic_cast<TvultarHeure*>(CreateQuestion(TypeQ::Heure).get()), nullptr);
    EXPECT_EQ(CreateQuestion(TypeQ::Calcul)->Leformat, QStringLiteral("%8.2f"));
}
