/*
 * Exercises TvultarDate, a question whose answer is held as an integer such as 20140130, with a
 * status in TypeRep and the parts in A, M and J. Answers come in as typed text through SetString,
 * MetReponse and SetEditText, as day numbers through SetDate, or as 5-byte cells. They go out as
 * text shaped by the regroupe code or by the TStxDate presentation, and as numbers, range codes
 * and scores. The last tests save and reload cells and whole definitions in both layouts, down to
 * the alignment of the stream.
 */
#include "allersretours.h"
#include "fakequestionowner.h"
#include "support/golden.h"

#include "platform/tdatetime.h"
#include "questionnaire/tstxdate.h"
#include "questionnaire/tvultardate.h"
#include "support/tirage.h"

#include <QDate>

#include <random>

using namespace allersretours;

namespace {

// The refusal of a text that is no date names the forms its question takes.
const char* const kIncorrecte =
    "Date incorrecte : tapez-la sous la forme JJ/MM/AAAA ou JJMMAAAA, par exemple 15/03/1990 ou 15031990.";
const char* const kIncorrecteMoisJour =
    "Date incorrecte : tapez-la sous la forme MM/JJ/AAAA ou MMJJAAAA, par exemple 03/15/1990 ou 03151990.";

// Bounds go straight into the fields, unchecked, so a test can pass reversed or two-digit-year
// bounds. A negative presentation attaches no TStxDate, which is a different case from
// presentation 0.
std::unique_ptr<TvultarDate> Date(qint32 mini = 19000101, qint32 maxi = 21001231, qint32 presentation = -1)
{
    auto q = New<TvultarDate>();
    q->fMin = mini;
    q->fMax = maxi;
    if (presentation >= 0) {
        auto stx = std::make_unique<TStxDate>();
        stx->Presentation = presentation;
        q->AjouteStx(0, std::move(stx));
    }
    return q;
}

// VarRemplitFin comes last because it builds the date ranges from the labels and count set just
// before it.
void Labels(TVultarQuestion& q, const QStringList& labels)
{
    q.FReponses.Assign(labels);
    q.LeNbDeRep = int(labels.size());
    q.VarRemplitFin();
}

// Answers as a record read would give them.
void Repond(TvultarDate& q, qint32 date)
{
    // A cell is the status byte 1 followed by the date in four little-endian bytes. This path
    // skips the calendar and bounds checks of typed text, which lets tests store dates such as
    // 20120231.
    QByteArray cellule = Hex("01 00000000");
    for (int i = 0; i < 4; ++i)
        cellule[1 + i] = char((quint32(date) >> (8 * i)) & 0xFF);
    LireCelluleNouvelle(q, cellule);
}

} // namespace

TEST(TvultarDate, SetStringReadsDatesAndDayNumbers)
{
    struct Cas
    {
        const char* texte;
        qint32 rep;
        quint8 statut;
    };
    // Day numbers count from 30/12/1899, so 40000 falls on 06/07/2009. Blanks around the parts and
    // a trailing line end are accepted. Refused texts leave rep at -1 and status 0.
    const Cas cas[] = {
        {"40000", 20090706, 1},      // a day number
        {"31/12/2012", 20121231, 1}, // day/month/year
        {" 5 / 3 / 2014\r\n", 20140305, 1},
        {"30000", -1, 0}, // too small for a day number
        {"bonjour", -1, 0},
        {"31/02/2012", -1, 0},
        {"2000000000", -1, 0}, // a day number past the year 9999
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte);
        // A new question for each row keeps one row's answer from hiding the next row's failure.
        auto q = Date();
        q->SetString(QString::fromUtf8(c.texte));
        EXPECT_EQ(q->rep, c.rep);
        EXPECT_EQ(q->TypeRep, c.statut);
        EXPECT_EQ(q->Repondu, c.statut == 1);
        EXPECT_EQ(q->NSP(), c.statut == 0);
    }
    auto q = Date();
    q->SetString(QStringLiteral("40000"));
    // Storing a day number fills the three parts as well. GetAsInteger gives the day number back,
    // not the 20090706 held in rep.
    EXPECT_EQ(q->A, 2009);
    EXPECT_EQ(q->M, 7);
    EXPECT_EQ(q->J, 6);
    EXPECT_EQ(q->GetAsInteger(), 40000);
    EXPECT_EQ(q->GetAsreal(), 40000.0);
    // An empty text removes the answer that was there.
    q->SetString(QString());
    EXPECT_EQ(q->TypeRep, 0);
}

TEST(TvultarDate, MetReponseChecksCalendarAndBounds)
{
    struct Cas
    {
        const char* texte;
        qint32 presentation; // -1: no date settings item
        bool ok;
        const char* message; // the text after the call when refused
        qint32 rep;          // the answer after the call
    };
    const Cas cas[] = {
        {"15/03/2012", -1, true, "", 20120315},
        // Typed in its form, a day that does not exist is named.
        {"31/02/2012", -1, false, "Date incorrecte : le 31/02/2012 n'existe pas.", 20000101},
        {"29/02/1991", -1, false, "Date incorrecte : le 29/02/1991 n'existe pas.", 20000101},
        {"29021991", -1, false, "Date incorrecte : le 29/02/1991 n'existe pas.", 20000101},
        {"29/02/1992", -1, true, "", 19920229},
        {"31/12/1899", -1, false, "Date inférieure à la date minimum (01/01/1900)", 20000101},
        {"01/01/2101", -1, false, "Date supérieure à la date maximum (31/12/2100)", 20000101},
        {"12/31/2012", 4, true, "", 20121231}, // month first
        // The bound is named as the question shows its dates.
        {"01/01/2101", 4, false, "Date supérieure à la date maximum (12/31/2100)", 20000101},
        {"31/12/2012", 4, false, kIncorrecteMoisJour, 20000101},
        {"1/2/15", -1, true, "", 20150201}, // two-digit year widened
        {"1/2/99", -1, true, "", 19990201},
        {"1/1/99999", -1, false, kIncorrecte, 20000101},
        // A part the operator did not type is never made up.
        {"abc", -1, false, kIncorrecte, 20000101},
        {"15/03", -1, false, kIncorrecte, 20000101},
        {"15//2012", -1, false, kIncorrecte, 20000101},
        {"/03/2012", -1, false, kIncorrecte, 20000101},
        {"15/03/", 4, false, kIncorrecteMoisJour, 20000101},
        // Nothing but blanks may follow the year.
        {"15/03/2024xyz", -1, false, kIncorrecte, 20000101},
        {"15/03/2024 10:00", -1, false, kIncorrecte, 20000101},
        {"15/03/2012  ", -1, true, "", 20120315},
        // The digits alone of the form, where they read one way only.
        {"15031990", -1, true, "", 19900315},
        {"03151990", 4, true, "", 19900315},
        {"1503199", -1, false, kIncorrecte, 20000101},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte);
        auto q = Date(19000101, 21001231, c.presentation);
        // The question starts with a valid answer so that a refusal can be seen to leave it alone:
        // rows with ok false expect 20000101 afterwards.
        Repond(*q, 20000101);
        QString s = QString::fromUtf8(c.texte);
        // MetReponse takes the text by reference and replaces it with the message when it refuses,
        // so it needs a variable and s must be read after the call.
        const bool ok = q->MetReponse(s);
        EXPECT_EQ(ok, c.ok);
        if (!c.ok) {
            EXPECT_EQ(s, QString::fromUtf8(c.message));
        }
        EXPECT_EQ(q->rep, c.rep);
        EXPECT_EQ(q->TypeRep, 1);
        EXPECT_TRUE(q->Repondu);
        // The parts must follow rep in both outcomes: the new date when accepted, the former one
        // when refused.
        EXPECT_EQ(q->A * 10000 + q->M * 100 + q->J, c.rep);
    }
    auto q = Date();
    Repond(*q, 20000101);
    // A blank text is accepted and clears the answer; it is not treated as a malformed date.
    QString vide = QStringLiteral("   ");
    EXPECT_TRUE(q->MetReponse(vide));
    EXPECT_EQ(q->TypeRep, 0);
    EXPECT_TRUE(q->NSP());
}

// A typed date is stored only as typed: any existing date written day,
// month, year is taken, with or without trailing blanks, and refused once
// anything else follows it. Drawn from a seed (SAISIE_GRAINE, SAISIE_TOURS
// for a longer sweep).
TEST(TvultarDate, MetReponseRefusesAnythingAfterTheYear)
{
    const quint64 graine = tirage::Graine(3120u);
    const int tours = tirage::Tours(400);
    tirage::Annonce(graine, tours);
    std::mt19937 aleas(tirage::Germe32(graine));
    // The blanks are repeated so that purely blank endings turn up more often. Digits are included
    // because they lengthen the year, as in 15/03/20123.
    const QString suites = QStringLiteral("   \t0123456789/:-.,xyzAZé?");
    for (int t = 0; t < tours; ++t) {
        // The largest offset, 72999 days, gives 12/11/2099. Every drawn date is thus inside the
        // bounds set below, and a refusal can only come from the added characters.
        const QDate jour = QDate(1900, 1, 1).addDays(qint64(aleas() % 73000));
        QString texte = QStringLiteral("%1/%2/%3").arg(jour.day()).arg(jour.month()).arg(jour.year());
        // About half the texts are padded with zeros, 05/03/2012 against 5/3/2012, since both
        // spellings must be taken.
        if (aleas() % 2 == 0) {
            texte = QStringLiteral("%1/%2/%3")
                        .arg(jour.day(), 2, 10, QLatin1Char('0'))
                        .arg(jour.month(), 2, 10, QLatin1Char('0'))
                        .arg(jour.year());
        }
        QString suite;
        for (int n = int(aleas() % 4); n > 0; --n)
            suite += suites[qsizetype(aleas() % quint32(suites.size()))];
        // An empty ending counts as blank too, so the unmodified date is among the accepted cases.
        const bool blancs = suite.trimmed().isEmpty();
        texte += suite;
        SCOPED_TRACE(QStringLiteral("tour %1: \"%2\", replay: ").arg(t).arg(texte).toStdString() +
                     tirage::Rejoue(graine, tours));
        auto q = Date(18000101, 21001231);
        Repond(*q, 20000101);
        QString s = texte;
        ASSERT_EQ(q->MetReponse(s), blancs);
        EXPECT_EQ(q->rep, blancs ? jour.year() * 10000 + jour.month() * 100 + jour.day() : 20000101);
    }
}

TEST(TvultarDate, PresentationShapesBoundsAndChecks)
{
    // Month/year: bounds become the first of their month.
    auto my = Date(20100115, 20141231, 2);
    EXPECT_EQ(my->GetMin(), 20100101);
    EXPECT_EQ(my->GetMax(), 20141201);
    // This date is before the 15/01/2010 given as minimum, but passes because the bound became
    // 01/01/2010.
    Repond(*my, 20100101);
    EXPECT_FALSE(my->Erreur());

    // Day/month: compared by month and day only.
    auto dm = Date(20000301, 20000615, 3);
    EXPECT_EQ(dm->GetMin(), 20010301);
    EXPECT_EQ(dm->GetMax(), 20010615);
    // As a full date, 1901 would be far below the minimum. It passes because 10 April lies between
    // 1 March and 15 June; 10 July does not.
    Repond(*dm, 19010410);
    EXPECT_FALSE(dm->Erreur());
    Repond(*dm, 19010710);
    EXPECT_TRUE(dm->Erreur());

    // A maximum typed with a two-digit year below the minimum moves a
    // century later.
    auto siecle = Date(19950101, 19100101);
    // Erreur does more than test: it moves the maximum from 1910 to 2010, even with no answer
    // given. The field is therefore read after the call.
    EXPECT_FALSE(siecle->Erreur());
    EXPECT_EQ(siecle->fMax, 20100101);

    auto sans = Date(19950101, 20101231);
    EXPECT_FALSE(sans->Erreur()); // not answered
    Repond(*sans, 19940101);
    EXPECT_TRUE(sans->Erreur());
    // An answer below the minimum is shown as a question mark, not as its date.
    EXPECT_EQ(sans->GetEditText(), QStringLiteral("?"));

    // The bounds are written in the question's own presentation, here month and year.
    EXPECT_EQ(Date(20100115, 20141231, 2)->Information(),
              QStringLiteral("Question date entre le 01/2010 et le 12/2014"));
    auto oblig = Date(20100115, 20141231);
    EXPECT_EQ(oblig->Information(), QStringLiteral("Question date entre le 15/01/2010 et le 31/12/2014"));
    auto stx = std::make_unique<TStxDate>();
    stx->Presentation = 1;
    stx->Obligatoire = true;
    oblig->AjouteStx(0, std::move(stx));
    EXPECT_EQ(oblig->Information2(),
              QStringLiteral("Question date entre le 15/01/2010 et le 31/12/2014 - Réponse obligatoire"));
}

TEST(TvultarDate, EditTextByPresentation)
{
    // Parts the presentation leaves out get fixed values: 1/2010 is stored with day 1, and 12/3
    // with year 1901. The last column checks that those values do not show up again in the text.
    struct Cas
    {
        qint32 presentation;
        const char* saisie;
        qint32 rep;
        const char* affiche;
    };
    const Cas cas[] = {
        {1, "5/3/2012", 20120305, "5/3/2012"},
        {2, "1/2010", 20100101, "1/2010"},
        {3, "12/3", 19010312, "12/3"},
        {4, "12/31/2012", 20121231, "12/31/2012"},
        {-1, "05/03/2012", 20120305, "05/03/2012"}, // short date format
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.saisie);
        auto q = Date(19000101, 21001231, c.presentation);
        q->SetEditText(QString::fromUtf8(c.saisie));
        EXPECT_EQ(q->rep, c.rep);
        EXPECT_EQ(q->TypeRep, 1);
        q->SetTypeRep(q->TypeRep); // the grid sets the flags afterwards
        EXPECT_EQ(q->GetEditText(), QString::fromUtf8(c.affiche));
    }

    auto q = Date();
    // A question mark in the text makes the answer undetermined, even after a digit, and rep takes
    // the reserved value RepIndetermine.
    q->SetEditText(QStringLiteral("1?"));
    EXPECT_EQ(q->TypeRep, StatutRep::Indetermine);
    EXPECT_EQ(q->rep, TvultarDate::RepIndetermine);
    q->SetTypeRep(q->TypeRep);
    EXPECT_EQ(q->GetEditText(), QStringLiteral("?"));

    // An impossible day leaves the question unanswered, replacing the undetermined status from
    // before.
    q->SetEditText(QStringLiteral("32/01/2014"));
    EXPECT_EQ(q->TypeRep, 0);

    // With CanModified off a valid date is ignored, so the status stays at the 0 left by the
    // previous entry.
    q->CanModified = false;
    q->SetEditText(QStringLiteral("01/01/2014"));
    EXPECT_EQ(q->TypeRep, 0);
}

TEST(TvultarDate, GroupedTexts)
{
    auto q = Date();
    Repond(*q, 20140130); // a Thursday of ISO week 5
    // The index in this table is the regroupe code. 30 January falls in the second fortnight and
    // in the first two-month period, quarter and half-year. Code 21 gives an empty text.
    const char* attendus[] = {
        "jeudi 30 janvier 2014", // 0
        "janvier 2014",
        "2014",
        "Semaine 5/2014",
        "2014/01/30",
        "30/01/2014", // 5
        "2014 - S05",
        "2° quinzaine de 2014",
        "2014-02",
        "2014/01",
        "1 bimestre 2014", // 10
        "2014/1",
        "1 trimestre 2014",
        "2014/1",
        "1 semestre 2014",
        "2014/1", // 15
        "30/01/2014",
        "30/01/2014",
        "2014/01/30",
        "30/01/2014",
        "01/30/2014", // 20
        "",
    };
    for (int code = 0; code < int(std::size(attendus)); ++code) {
        SCOPED_TRACE(code);
        q->regroupe = code;
        EXPECT_EQ(q->GetAsString(), QString::fromUtf8(attendus[code]));
    }
    // Affichage replaces the compact forms with readable ones: code 4 shows the long date of code
    // 0 and code 13 the quarter text of code 12. Code 2 keeps its plain year.
    q->regroupe = 4;
    EXPECT_EQ(q->Affichage(), QStringLiteral("jeudi 30 janvier 2014"));
    q->regroupe = 13;
    EXPECT_EQ(q->Affichage(), QStringLiteral("1 trimestre 2014"));
    q->regroupe = 2;
    EXPECT_EQ(q->Affichage(), QStringLiteral("2014"));

    // With date settings, grouping 5 follows the presentation.
    auto p = Date(19000101, 21001231, 2);
    Repond(*p, 20140130);
    p->regroupe = 5;
    EXPECT_EQ(p->GetAsString(), QStringLiteral("01/2014"));

    // An impossible date shows "?" and is reset.
    Repond(*q, 20120231);
    q->regroupe = 0;
    // Asking for the text has a side effect here: it resets rep and the parts to -1, so the checks
    // on them must come after this call.
    EXPECT_EQ(q->GetAsString(), QStringLiteral("?"));
    EXPECT_EQ(q->rep, -1);
    EXPECT_EQ(q->J, -1);

    // Status 255 marks a question that does not apply; its text is empty and its numbers are 0.
    q->SetTypeRep(255);
    EXPECT_EQ(q->GetAsString(), QString());
    EXPECT_EQ(q->GetAsInteger(), 0);
    EXPECT_EQ(q->GetAsreal(), 0.0);
}

// Grouping code 5 without date settings writes the short date: a year
// typed with four digits stays as typed, whatever the minimum; only a year
// held with two digits is widened (0 to 20 in this century).
TEST(TvultarDate, ShortDateKeepsFourDigitYears)
{
    struct Cas
    {
        qint32 mini;
        qint32 reponse;
        const char* texte;
    };
    // The short values hold the year before the last four digits: 50101 has year 5 and becomes
    // 2005, 201231 has year 20 and becomes 2020, while 210101 has year 21 and becomes 1921.
    const Cas cas[] = {
        {19000101, 19000101, "01/01/1900"}, {19000101, 19191231, "31/12/1919"},
        {19000101, 19200101, "01/01/1920"}, {19000101, 20000229, "29/02/2000"},
        {19000101, 20991231, "31/12/2099"}, {19150101, 19150101, "01/01/1915"},
        {0, 19050101, "01/01/1905"},        {19000101, 50101, "01/01/2005"},
        {19000101, 201231, "31/12/2020"},   {19000101, 210101, "01/01/1921"},
        {19000101, 991231, "31/12/1999"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.reponse);
        auto q = Date(c.mini, 21001231);
        Repond(*q, c.reponse);
        q->regroupe = 5;
        EXPECT_EQ(q->GetAsString(), QString::fromLatin1(c.texte));
    }
}

TEST(TvultarDate, RangesFromLabelsGiveCodesAndScores)
{
    auto q = Date();
    Labels(*q, {QStringLiteral("avant le 01/01/2000"), QStringLiteral("du 01/01/2000 au 01/01/2010"),
                QStringLiteral("01/01/2010 et après"), QStringLiteral("sans date")});
    // The fourth label holds no date and adds no range. The range tables are read from index 1.
    ASSERT_EQ(q->NbTr, 3);
    // An open side gets a value close to the limit of a 32-bit integer, so any real date compares
    // inside it.
    EXPECT_EQ(q->trmin[1], -2147483640);
    EXPECT_EQ(q->trmax[1], 20000101);
    EXPECT_EQ(q->trmin[2], 20000101);
    EXPECT_EQ(q->trmax[2], 20100101);
    EXPECT_EQ(q->trmin[3], 20100101);
    EXPECT_EQ(q->trmax[3], 2147483640);
    // Scores are added in label order, and the third is the blank marker.
    q->FLesScores.Clear();
    for (double s : {1.0, 2.0, TVultarQuestion::ScoreVierge})
        q->FLesScores.Add(s);

    struct Cas
    {
        qint32 date;
        quint8 tranche;
        double score;
    };
    // A range includes its lower bound and excludes its upper one: 20000101 ends range 1 and
    // starts range 2, and is coded 2.
    for (const Cas& c : {Cas{19991231, 1, 1.0}, Cas{20000101, 2, 2.0}, Cas{20100101, 3, 0.0}}) {
        SCOPED_TRACE(c.date);
        Repond(*q, c.date);
        EXPECT_EQ(q->LaTranche(), c.tranche);
        EXPECT_EQ(q->GetScore(), c.score); // a blank score counts 0
        const TRepQuali r = q->GetAsQuali();
        EXPECT_EQ(r.nb, 1);
        EXPECT_EQ(r.Rep[1], c.tranche);
    }

    // Answer texts looked up in the label list the questionnaire hands over.
    TStringList liste;
    liste.Assign(QStringList{QStringLiteral("2014"), QStringLiteral("2015")});
    // Rep2 points at the local list, which must stay alive while the question uses it.
    q->Rep2 = &liste;
    q->regroupe = 2;
    Repond(*q, 20150601);
    // The text 2015 matches the second label, hence 2. The date ranges would have given 3, so the
    // label list takes precedence when present.
    EXPECT_EQ(q->GetAsQuali().Rep[1], 2);
    Repond(*q, 20160601);
    // A text found in no label gives no code at all, even though 2016 lies in range 3.
    EXPECT_EQ(q->GetAsQuali().nb, 0);

    // More labels than the table holds: nothing is written past it.
    auto beaucoup = Date();
    QStringList labels;
    // The labels run from 01/01/1700 to 01/01/1999, each one a date that could open a range, so
    // NbTr has to stop at MaxTranches.
    for (int i = 0; i < 300; ++i)
        labels << QStringLiteral("01/01/%1").arg(1700 + i);
    Labels(*beaucoup, labels);
    EXPECT_EQ(beaucoup->NbTr, TvultarDate::MaxTranches);
}

TEST(TvultarDate, VerifierRepComparesDatesOrNumbers)
{
    auto q = Date();
    q->SetTypeRep(0);
    EXPECT_FALSE(q->VerifierRep(QString(), 0, QStringLiteral("<>"))); // no answer
    Repond(*q, 20120315);
    const double jour = DateToDouble(QDate(2012, 3, 15));
    struct Cas
    {
        const char* s1;
        qint32 i;
        const char* op;
        bool attendu;
    };
    // The answer stands on the left of the operator: 15/03/2012 < 16/03/2012 is true. When the
    // text is empty or no date, the integer is compared as a day number instead. An empty operator
    // acts as equality, and an unknown one is true for equal dates.
    const Cas cas[] = {
        {"15/03/2012", 0, "=", true},
        {"15/03/2012", 0, "", true},
        {"16/03/2012", 0, "<", true},
        {"16/03/2012", 0, ">=", false},
        {"14/03/2012", 0, "<>", true},
        {"", qint32(jour), "=", true},
        {"pas une date", qint32(jour) + 1, "<=", true},
        {"15/03/2012", 0, "??", true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.s1);
        SCOPED_TRACE(c.op);
        EXPECT_EQ(q->VerifierRep(QString::fromUtf8(c.s1), c.i, QString::fromUtf8(c.op)), c.attendu);
    }
    q->regroupe = 1; // the integer is then the date as YYYYMMDD
    EXPECT_TRUE(q->VerifierRep(QString(), 20120315, QStringLiteral("=")));
}

TEST(TvultarDate, SetDateTakesTheDatePart)
{
    auto q = Date();
    // The 15:30 is dropped: rep holds the day only, and AsDateTime returns the whole day number.
    q->SetDate(DateTimeToDouble(QDateTime(QDate(2014, 1, 30), QTime(15, 30))));
    EXPECT_EQ(q->rep, 20140130);
    EXPECT_EQ(q->TypeRep, 1);
    EXPECT_TRUE(q->Repondu);
    EXPECT_EQ(q->AsDateTime(), DateToDouble(QDate(2014, 1, 30)));
    // Zero clears the status but leaves the old date in rep, so code must look at TypeRep before
    // it relies on rep.
    q->SetDate(0);
    EXPECT_EQ(q->TypeRep, 0);
    EXPECT_EQ(q->rep, 20140130);
}

TEST(TvultarDate, CellsInBothLayouts)
{
    auto q = Date();
    Repond(*q, 20140130);
    qint64 avance = 0;
    // 0x01335062 is 20140130, stored low byte first after the status byte. The old layout also
    // reports how far it moved, 5 bytes.
    EXPECT_TRUE(BytesEqual(Hex("01 62503301"), CelluleAncienne(*q, avance)));
    EXPECT_EQ(avance, 5);
    EXPECT_TRUE(BytesEqual(Hex("01 62503301"), CelluleNouvelle(*q)));
    EXPECT_EQ(q->GetTailleQuestion(), 5u);

    struct Cas
    {
        const char* nom;
        const char* cellule;
        quint8 statut;
        qint32 rep;
    };
    // The status decides what the four bytes mean. With status 0 the stored date is still read
    // into rep. Status fe is 254, and its bytes 0x80000001 are the reserved value -2147483647.
    // Short years are widened as the cell is read.
    const Cas cas[] = {
        {"année 5 élargie", "01 b5c30000", 1, 20050101}, // 50101
        {"année 99", "01 ff1f0f00", 1, 19991231},        // 991231
        {"non concernée", "ff 00000000", 255, 0},
        {"sans réponse", "00 62503301", 0, 20140130},
        {"indéterminée", "fe 010000 80", 254, TvultarDate::RepIndetermine},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        for (bool nouvelle : {false, true}) {
            auto lu = Date();
            if (nouvelle) {
                LireCelluleNouvelle(*lu, Hex(c.cellule));
            } else {
                LireCelluleAncienne(*lu, Hex(c.cellule), avance);
                EXPECT_EQ(avance, 5);
            }
            EXPECT_EQ(lu->TypeRep, c.statut);
            EXPECT_EQ(lu->rep, c.rep);
            // An undetermined answer, 254, counts as answered; 0 and 255 do not.
            EXPECT_EQ(lu->Repondu, c.statut >= 1 && c.statut <= 254);
            EXPECT_EQ(lu->Nc(), c.statut == 255);
        }
    }
}

TEST(TvultarDate, DefinitionRoundTripsInBothLayouts)
{
    auto q = Date(19950101, 20201231);
    q->FTitre.Assign(QStringList{QStringLiteral("Date de naissance")});
    // Ranges need no words around the dates: one date makes the first range and two dates make the
    // second, which ends at 20100101.
    q->FReponses.Assign(QStringList{QStringLiteral("01/01/2000"), QStringLiteral("01/01/2000 01/01/2010")});
    q->LeNbDeRep = 2;
    q->VarRemplitFin();

    auto flux = RelireFlux<TvultarDate>(*q);
    ASSERT_TRUE(flux);
    EXPECT_EQ(flux->fMin, 19950101);
    EXPECT_EQ(flux->fMax, 20201231);
    EXPECT_EQ(flux->TypeQuestion, TypeQ::Date);
    EXPECT_EQ(flux->fTailleQuestion, 5u);
    EXPECT_EQ(flux->NbTr, 2); // ranges rebuilt from the labels
    EXPECT_EQ(flux->trmax[2], 20100101);

    // Both numbers select a version of the old layout, and the definition must come back the same
    // from each.
    for (quint8 v : {11, 21}) {
        SCOPED_TRACE(v);
        auto ancienne = RelireAncienne<TvultarDate>(*q, v);
        ASSERT_TRUE(ancienne);
        EXPECT_EQ(ancienne->fMin, 19950101);
        EXPECT_EQ(ancienne->fMax, 20201231);
        EXPECT_EQ(ancienne->FTitre.ToQStringList(), q->FTitre.ToQStringList());
        EXPECT_EQ(ancienne->NbTr, 2);
        EXPECT_EQ(ancienne->fTailleQuestion, 5u);
    }

    // Bounds stored with a two-digit year are widened on reading.
    auto courte = Date(150101, 991231);
    // Year 15 becomes 2015 and year 99 becomes 1999, the same rule as for answers.
    auto lue = RelireAncienne<TvultarDate>(*courte, 21);
    EXPECT_EQ(lue->fMin, 20150101);
    EXPECT_EQ(lue->fMax, 19991231);

    // Copies.
    auto copie = Date(0, 0);
    // The copy starts with bounds of 0, so the values found afterwards come from Assign, which
    // also carries the range table.
    copie->Assign(q.get());
    EXPECT_EQ(copie->fMin, 19950101);
    EXPECT_EQ(copie->trmax, q->trmax);
    auto reponse = Date();
    Repond(*q, 20140130);
    reponse->AssignRep(q.get(), true);
    EXPECT_EQ(reponse->rep, 20140130);
    EXPECT_TRUE(reponse->Repondu);
}

// A block from a newer writer holds more than this reader knows: the rest is
// skipped and the next question starts where it should.
TEST(TvultarDate, ClassBlockOfAnotherLengthKeepsTheStreamAligned)
{
    auto q = Date(19950101, 20201231);
    TMemoryStream s;
    q->SaveToStream(s);
    // The 12 bytes removed are the class block at the end: a 4-byte length and the two bounds of 4
    // bytes each. The row's own block takes their place.
    const QByteArray base = s.Data().chopped(12);
    struct Cas
    {
        const char* nom;
        const char* bloc;
        qint32 fMin, fMax;
    };
    // The block length 12 covers two bounds and four extra bytes. The bounds differ from those
    // saved above, which shows they were read from this block: 0x01308b5b is 19958619.
    const Cas cas[] = {
        {"plus récent", "0c000000 5b8b3001 afd13401 deadbeef", 19958619, 20238767},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        QByteArray octets = base + Hex(c.bloc);
        // The length word at offset 4 counts what follows the first 8 bytes. The new block is 4
        // bytes longer, so this word must be rewritten or it would disagree with the data.
        const qint32 n = qint32(octets.size() - 8);
        for (int i = 0; i < 4; ++i)
            octets[4 + i] = char((quint32(n) >> (8 * i)) & 0xFF);
        octets += Hex("2a000000"); // what follows the question
        TMemoryStream e;
        e.WriteBuffer(octets.constData(), octets.size());
        // Loading starts at the length word, past the first four bytes of the saved question.
        e.SetPosition(4);
        auto lu = New<TvultarDate>();
        lu->LoadFromStream(e);
        EXPECT_EQ(lu->fMin, c.fMin);
        EXPECT_EQ(lu->fMax, c.fMax);
        // The 42 appended after the question is read correctly only if loading skipped exactly the
        // four extra bytes.
        EXPECT_EQ(StreamReadInt32(e), 42);
    }
}
