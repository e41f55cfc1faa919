// One formula language, two evaluators: a condition written for an answer
// control is evaluated by the questionnaire's formula tree (what data entry
// decides) and by the control function the generated page holds for it (what
// the respondent's browser decides before the page is posted). Each formula
// is either written into the page, and then both agree on every answer
// vector, or left out of the page and reported to the designer; a formula
// data entry refuses (too long, nested too deep, a slip it would read as a
// value nobody meant) is refused by both with the
// same words. The page side runs once, in jsdom, over the whole table.
// Questions out of the respondent's route are drawn by QuestionsHorsRoute
// below, on a document whose questions are shown under conditions.
//
// The generator draws the grammar of data entry's formulas: numbers (signs,
// decimal commas, blanks, exponents), PI, NR, references to every question
// kind (number, decimal, closed with one answer, closed with several, text,
// date, time, computed; unanswered in some vectors; references to no
// question), the operators + - * / ^ with signs after them, every function
// of the tree (ABS, SQR, SQRT, LOG, LN, EXP, SIN, COS, TAN, MOD, DIV) and of
// the library (SOMME, MOYENNE, MIN, MAX, SUPERIEUR, INFERIEUR with
// expressions and ranges as items, REPONDU with and without an answer
// number, INT, ENT, FRAC, DEC, NBCAR, VIDE, ALEA, CNUM, SCOREMAX, QUANTIEME,
// @DATE with and without a question or a score, scores, the clock keywords),
// the date parts, NOW, VALINT, VALFLOAT, POSITION (orders, ties, ranges,
// repeats) and RNB (RQ, NR, NC, answer numbers, texts, a question's text as
// the test) of the formula object over every kind, NBCAR and VIDE of every
// kind, answer numbers of the kinds that hold none, SI/IF,
// ET/OU/NON with their English and "@" forms, keywords in any case and with
// accents, comparisons of texts with quoted literals (accents and quotes
// inside), nesting up to the shared bound and past it, and the slips
// designers make (a parenthesis too many or too few, unknown signs, chains
// of comparisons, infix ET, empty arguments). Both sides read the same
// moment and the same draw of chance: the clock is the respondent's moment
// and ALEA the respondent's draw on either side.
//
// On a stream of their own it draws quoted texts (between double quotes, or
// "¤" when they hold a double quote) holding every sign, separator,
// parenthesis, keyword ("SI(", "ET(") and blank, compared with a text answer
// that holds such characters too, alone and within ET, OU, NON, SI and RNB;
// each is judged by its twin, its comparisons replaced by their truth. And
// it draws the slips each with the reason both must give: an operator
// without its right operand, an empty item of a list, an unknown function, a
// word or two values side by side, keywords with a capital accent, a
// comparison in a list. On a third stream it draws forms both sides must
// read: every name of the formula library's table and of the formula
// object, in any case; the empty text against every question kind, on
// either side, quoted either way; every question kind against quoted texts
// like the ones data entry writes its answers as; numbers with a signed
// exponent; every function of the formula object, its name in any case,
// each place of its argument naming questions with a small or a capital
// "v" (blanks around), its arguments quoted between double quotes, single
// quotes or "¤" or written as they stand; dates across the century and the
// computed question's value as they write them; within ET, OU, NON and SI.
// The date question of data entry holds every grouping code from 0 to 20
// over the respondents (a formula reads it in the formulas' presentation
// whatever the code), with a minimum in 1900. Every formula without quotes is
// compared with the reading before quoted texts were text
// (lecturesavant.tsv), except the forms that reading cut or did not know
// (signed exponents, VRAI, FAUX, TRUE, FALSE) or reads anew on purpose (the
// computed question's text without its padding). Computed questions' formulas
// (comparisons among them) and the parts of dates under every display code
// are drawn by their own tests below. Every reason, on either side, must
// quote what the formula holds.
//
// SAISIE_GRAINE and SAISIE_TOURS (tests/support/tirage.h) draw another or a
// larger set of formulas; SAISIE_FORMULES_DETAIL lists the ones left out.
#include "platform/clock.h"
#include "platform/exception.h"
#include "platform/randomgenerator.h"
#include "platform/standardfolders.h"
#include "platform/tdatetime.h"
#include "questionnaire/formesbibliotheque.h"
#include "questionnaire/formulafunctions.h"
#include "questionnaire/questionnaireformules.h"
#include "questionnaire/questiontypes.h"
#include "questionnaire/tarbre.h"
#include "questionnaire/tarbre32dir.h"
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultardate.h"
#include "questionnaire/tvultarheure.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultartexte.h"
#include "questionnaire/valeurmanquante.h"
#include "support/citations.h"
#include "support/outilsexternes.h"
#include "support/scenarioschromium.h"
#include "support/tirage.h"
#include "survey/document/emetteurspages.h"
#include "survey/document/tlaffconditem.h"
#include "survey/document/tldvnode.h"
#include "survey/document/toptiondoc.h"
#include "survey/elements/registreemetteurspages.h"
#include "survey/model/tcontrolpartypeitem.h"
#include "survey/model/tdvreponse.h"
#include "survey/model/tdvs_ctrlformules.h"
#include "survey/model/tlstcontrolpartype.h"
#include "survey/questions/registrequestionsdv.h"
#include "survey/questions/tdvcalcul.h"
#include "survey/questions/tdvdate.h"
#include "survey/questions/tdvheure.h"
#include "survey/questions/tdvquali.h"
#include "survey/questions/tdvquanti.h"
#include "survey/questions/tdvtexte.h"

#include <gtest/gtest.h>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTime>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <optional>
#include <set>

namespace {

// The eight answer kinds, as questions 1 to 8 of both sides (the page's
// last text is no question).
//   V1 number without decimals, V2 number with decimals (scored by ranges),
//   V3 closed with one answer (its answer's number; its answers carry
//   scores), V4 closed with several answers (how many are ticked; ticked in
//   an order, its answers scored), V5 text (its length, or its text
//   against a literal), V6 date (its day serial), V7 time (seconds since
//   midnight), V8 computed from V1 to V3 by kFormuleCalculee.
struct Vecteur
{
    std::optional<double> v1;
    std::optional<double> v2;
    std::optional<int> v3; // 1-based answer number
    std::vector<int> v4;   // 1-based answer numbers, in the order ticked
    QString v5;            // empty: unanswered
    QDate v6;              // null: unanswered
    std::optional<int> v7; // seconds since midnight, above 0
    // The grouping code data entry's date question holds, as a screen that
    // showed it (5), a file (0) or a document (17, 18) leaves it: every
    // code from 0 to 20 over the respondents.
    qint32 regroupe6 = 5;
    // What a respondent types: a decimal comma, every digit the value has.
    static QString Tape(const std::optional<double>& v)
    {
        return v ? QString::number(*v, 'g', 17).replace(u'.', u',') : QString();
    }
    QString Date() const { return v6.isValid() ? v6.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }
    QString Heure() const
    {
        return v7 ? QStringLiteral("%1:%2:%3")
                        .arg(*v7 / 3600, 2, 10, QLatin1Char('0'))
                        .arg(*v7 / 60 % 60, 2, 10, QLatin1Char('0'))
                        .arg(*v7 % 60, 2, 10, QLatin1Char('0'))
                  : QString();
    }
};

// The computed question's formula on both sides; a conditional, a decimal
// and a division that may be 0/0 at its root.
const char* const kFormuleCalculee = "SI(V3=2;V1/4;V2*3)+V1/V1";
// The scores of V3's four answers; the fourth has none.
const double kScores[] = {10, 0, -2.5, TVultarQuestion::ScoreVierge};
// The scores of V4's four answers, and so of its places in the order
// chosen; the third has none.
const double kScoresPlusieurs[] = {4, -1.5, TVultarQuestion::ScoreVierge, 2.25};
// V2's score ranges (labels as the designer writes them, both bounds in)
// and their scores: up to 0, 0,01 to 1 (no score), 1 to 3,3 (tried first
// where it meets the one before), 1000 and above.
const char* const kTranchesV2[] = {"0", "de 0,01 à 1", "1 à 3,3", "1000 et plus"};
const double kScoresTranchesV2[] = {1, TVultarQuestion::ScoreVierge, 2.5, -3};
// The respondent's moment on both sides, and the draw of chance (as a
// fraction of the range) both sides make.
const QDateTime kMaintenant(QDate(2026, 12, 14), QTime(10, 30, 15, 250));
constexpr double kHasard = 0.6180339887;

// Data entry's chance, drawn as the page's Math.random draws it in the test.
class HasardFixe final : public RandomGenerator
{
public:
    qint32 Random(qint32 range) override { return range <= 0 ? 0 : qint32(std::floor(kHasard * range)); }
    double RandomReal() override { return kHasard; }
};

const std::vector<Vecteur>& Vecteurs()
{
    static const std::vector<Vecteur> v = [] {
        std::vector<Vecteur> l = {
            {5, 2.5, 1, {3, 1}, QStringLiteral("abc"), QDate(2013, 7, 14), std::optional<int>(30600)},
            {0, 0, 2, {}, QString(), QDate(1990, 1, 1), std::nullopt},
            {-3, -0.5, std::nullopt, {2}, QStringLiteral("12"), QDate(), std::optional<int>(1)},
            {1500,
             1000.25,
             4,
             {4, 2, 1, 3},
             QStringLiteral("Bonjour"),
             QDate(2000, 2, 29),
             std::optional<int>(86399)},
            {std::nullopt, 3, 3, {4}, QStringLiteral("x"), QDate(1989, 12, 31), std::optional<int>(43200)},
            {1, std::nullopt, 1, {1}, QStringLiteral("0"), QDate(2026, 12, 14), std::nullopt},
            {-1,
             -2.75,
             2,
             {3, 2},
             QStringLiteral("hello world"),
             QDate(1900, 1, 1),
             std::optional<int>(29000)},
            {2147483647, 0.01, 3, {}, QStringLiteral("abcd"), QDate(1999, 12, 31), std::optional<int>(3600)},
            {12, 0.33, 4, {2, 1}, QString(), QDate(2024, 3, 31), std::optional<int>(28800)},
            {-2147483648.0, 0.1, std::nullopt, {3}, QStringLiteral("-5"), QDate(1990, 1, 2), std::nullopt},
            {7, -0.0, 1, {4, 1}, QStringLiteral("l'été"), QDate(), std::optional<int>(61)},
            {std::nullopt, std::nullopt, std::nullopt, {}, QString(), QDate(), std::nullopt},
            {25,
             0.333333333333,
             2,
             {2},
             QStringLiteral("a\"b"),
             QDate(2013, 7, 15),
             std::optional<int>(52215)},
            {7, 0.07, 1, {1}, QStringLiteral("ABC"), QDate(1989, 12, 30), std::optional<int>(7200)},
            {33, 3.3, 3, {2, 4, 3}, QStringLiteral("abc"), QDate(2013, 7, 14), std::optional<int>(37815)},
            // The last day a date question keeps as an answer, and the next.
            {4, 1.5, 2, {1}, QStringLiteral("z"), QDate(2100, 1, 1), std::optional<int>(100)},
            {4, 1.5, 2, {1}, QStringLiteral("z"), QDate(2100, 1, 2), std::optional<int>(100)},
            // Texts holding what a formula's reader cuts at.
            {4, 2.5, 1, {2}, QStringLiteral("a;b"), QDate(2013, 7, 14), std::optional<int>(30600)},
            {0, -1, 3, {1, 2}, QStringLiteral("si(oui;non)"), QDate(1990, 1, 1), std::nullopt},
            {-2, 0.5, 2, {3}, QStringLiteral("A=B"), QDate(), std::optional<int>(61)},
            {10, 3, 4, {}, QStringLiteral("ok)"), QDate(2000, 2, 29), std::optional<int>(43200)},
            {1, 1000.25, 1, {4, 1}, QStringLiteral("x\"=1"), QDate(1989, 12, 31), std::optional<int>(1)},
            {5, 0, 2, {2, 3}, QStringLiteral("IF(1;2;3)"), QDate(2024, 3, 31), std::optional<int>(3600)},
        };
        for (size_t k = 0; k < l.size(); ++k)
            l[k].regroupe6 = qint32((k * 8) % 21);
        return l;
    }();
    return v;
}

// The questionnaire of data entry holding one vector's answers.
void RemplitQuestionnaire(TvultarParam& p, const Vecteur& v)
{
    using namespace formules;
    // Written with the page's decimals: none for V1, two for V2.
    TvultarQuanti& entier = Numerique(p, v.v1);
    entier.Decimal = 0;
    entier.MajFormat();
    TvultarQuanti& decimal = Numerique(p, v.v2);
    decimal.Decimal = 2;
    decimal.MajFormat();
    // Its ranges as data entry reads them once the questionnaire is opened.
    for (int i = 0; i < 4; ++i) {
        decimal.FReponses.Add(QString::fromUtf8(kTranchesV2[i]));
        decimal.FLesScores.Add(kScoresTranchesV2[i]);
    }
    decimal.LeNbDeRep = decimal.FReponses.Count();
    decimal.VarRemplitFin();
    if (v.v3)
        Ferme(p, 1, 4, {quint8(*v.v3)});
    else
        Ferme(p, 1, 4, {});
    TvultarQuali& multiple = Ferme(p, 4, 4, {});
    for (double s : kScoresPlusieurs)
        multiple.FLesScores.Add(s);
    if (!v.v4.empty()) {
        int i = 0;
        for (int c : v.v4)
            multiple.rep[size_t(i++)] = quint8(c);
        multiple.LeNbRep = quint8(v.v4.size());
        multiple.SetTypeRep(multiple.LeNbRep);
    }
    Texte(p, v.v5);
    // A minimum at the start of the century, as a study of birth dates has.
    TvultarDate& date = formules::Date(p, v.Date());
    date.fMin = 19000101;
    date.fMax = 21001231;
    date.regroupe = v.regroupe6;
    auto heure = New<TvultarHeure>();
    TvultarHeure& h = *heure;
    p.AjouteVraiChamps(std::move(heure));
    if (v.v7)
        h.SetTime(*v.v7 / 86400.0);
    auto calcul = New<TvultarCalcul>();
    calcul->SetFormule(QString::fromUtf8(kFormuleCalculee));
    calcul->SetNbDecimal(1);
    p.AjouteVraiChamps(std::move(calcul));
    TvultarQuali& scores = *dynamic_cast<TvultarQuali*>(p.GetQuestion(3));
    for (int i = 0; i < 4; ++i)
        scores.FLesScores.Add(kScores[i]);
    p.CreerBuffer();
    p.Calcul(8);
}

// Formulas drawn from a seed, so that a failure replays; the shapes of what
// designers write, and of what they mistype.
class Tirage
{
public:
    explicit Tirage(quint32 graine) : FEtat(graine ? graine : 1u) {}
    int Entre(int n) // 0 .. n-1
    {
        FEtat ^= FEtat << 13;
        FEtat ^= FEtat >> 17;
        FEtat ^= FEtat << 5;
        return int(FEtat % quint32(n));
    }
    template <size_t N> QString Parmi(const char* const (&choix)[N])
    {
        return QString::fromUtf8(choix[Entre(int(N))]);
    }
    QString Parmi(std::initializer_list<const char*> choix)
    {
        return QString::fromUtf8(choix.begin()[Entre(int(choix.size()))]);
    }
    // A keyword in any case, sometimes with its "@", sometimes with accents.
    // Data entry folds the small accented letters only: a capital with an
    // accent, or an "@" the library does not know before that name, is a
    // slip.
    QString Mot(const char* mot)
    {
        QString m = QString::fromUtf8(mot);
        switch (Entre(5)) {
        case 0:
            m = m.toLower();
            break;
        case 1:
            m = m.left(1) + m.mid(1).toLower();
            break;
        case 2:
            if (Entre(2)) {
                static const QString sans = QStringLiteral("AEIOUaeiou");
                static const QString avec = QStringLiteral("ÂÉÎÔÛâéîôû");
                for (qsizetype i = 0; i < m.size(); ++i)
                    if (const qsizetype k = sans.indexOf(m[i]); k >= 0 && Entre(3) == 0) {
                        m[i] = avec[k];
                        Faute = Faute || k < 5;
                    }
            }
            break;
        default:
            break;
        }
        if (Entre(5) != 0)
            return m;
        static const QSet<QString> avecArobase = {
            "SOMME", "SUM",      "MAX", "MIN", "MOYENNE", "MEAN", "SI",  "IF",  "MOD",  "DIV",
            "VIDE",  "POSITION", "ET",  "AND", "OU",      "OR",   "NON", "NOT", "RANK", "SCORERANK"};
        Faute = Faute || !avecArobase.contains(QString::fromUtf8(mot));
        return u'@' + m;
    }

    QString Constante()
    {
        static const char* const constantes[] = {"0",
                                                 "1",
                                                 "2",
                                                 "3",
                                                 "5",
                                                 "10",
                                                 "1000",
                                                 "2,5",
                                                 "0,5",
                                                 "1,25",
                                                 "1500",
                                                 "12",
                                                 "0,01",
                                                 "0,99",
                                                 "0,3",
                                                 "0,33",
                                                 "2147483647",
                                                 "2147483648",
                                                 "4294967294",
                                                 "1 000",
                                                 "1 500,25",
                                                 "3,14159265358979",
                                                 "0,333333333333",
                                                 "100",
                                                 "25",
                                                 "0,1",
                                                 ",5",
                                                 "7",
                                                 "1E3",
                                                 "2,5E-2",
                                                 "1e2",
                                                 "32874",
                                                 "41469",
                                                 "9,9",
                                                 "33",
                                                 "0,07",
                                                 "3600",
                                                 "43200",
                                                 "195",
                                                 "2013"};
        if (Entre(25) == 0)
            return Entre(2) ? QStringLiteral("NR") : QStringLiteral("nr");
        return Parmi(constantes);
    }
    QString Reference()
    {
        if (Entre(200) == 0) {
            static const char* const fautives[] = {"V10", "V0", "V", "V1a", "W1", "VRAI", "FAUX", "X"};
            const QString r = Parmi(fautives);
            // VRAI and FAUX are the keywords 1 and 0.
            Faute = Faute || (r != QLatin1String("VRAI") && r != QLatin1String("FAUX"));
            return r;
        }
        const QString r = QStringLiteral("V%1").arg(1 + Entre(8));
        return Entre(10) == 0 ? r.toLower() : r;
    }
    QString Element(int profondeur)
    {
        switch (Entre(5)) {
        case 0:
            return QStringLiteral("V1:V%1").arg(2 + Entre(5));
        case 1:
            return Expression(profondeur + 1);
        default:
            return Reference();
        }
    }
    QString Fonction(int profondeur)
    {
        static const char* const listes[] = {"SOMME", "SUM",       "MAX",    "MIN",       "MOYENNE",
                                             "MEAN",  "SUPERIEUR", "HIGHER", "INFERIEUR", "LOWER"};
        static const char* const arbre[] = {"ABS", "SQR", "SQRT", "LOG", "LN", "EXP", "SIN", "COS", "TAN"};
        switch (Entre(14)) {
        case 13:
            return ListesQuestions();
        case 0:
        case 1: {
            const QString nom = Mot(listes[Entre(int(std::size(listes)))]);
            QStringList elements;
            for (int i = 0, n = 1 + Entre(3); i < n; ++i)
                elements.append(Element(profondeur));
            return nom + u'(' + elements.join(Entre(4) == 0 ? u',' : u';') + u')';
        }
        case 2: {
            QString nom = Parmi(arbre);
            if (Entre(4) == 0)
                nom = nom.toLower();
            return nom + u'(' + Expression(profondeur + 1) + u')';
        }
        case 3:
            return Entre(2) ? QStringLiteral("PI") : QStringLiteral("pi");
        case 4: {
            const QString nom = Mot(Entre(2) ? "REPONDU" : "ANSWERED");
            if (Entre(3) == 0)
                return nom + QStringLiteral("(V%1,%2)").arg(3 + Entre(2)).arg(1 + Entre(4));
            return nom + u'(' + Reference() + u')';
        }
        case 5:
            return Mot(Entre(2) ? "SI" : "IF") + u'(' + Logique(profondeur + 1) + u';' +
                   Expression(profondeur + 1) + u';' + Expression(profondeur + 1) + u')';
        case 6:
            return Mot(Entre(2) ? "MOD" : "DIV") + u'(' + Expression(profondeur + 1) + u';' +
                   Expression(profondeur + 1) + u')';
        case 7: {
            // The library reads their argument as one leaf itself: a
            // number there is worth 0.
            static const char* const parties[] = {"INT", "ENT", "FRAC", "DEC"};
            const QString nom = Mot(Parmi(parties).toUtf8().constData());
            if (Entre(3))
                return nom + u'(' + Reference() + u')';
            const QString c = Constante();
            Faute = Faute || c.compare(QLatin1String("NR"), Qt::CaseInsensitive) != 0;
            return nom + u'(' + c + u')';
        }
        case 8:
            return Mot(Entre(2) ? "NBCAR" : "VIDE") + QStringLiteral("(V5)");
        case 9:
        case 10:
            return Entre(6) ? Autre() : QStringLiteral("NR");
        case 12:
            return OrdreEtScores();
        default:
            return Reference();
        }
    }
    // The formula object over lists of questions of every kind (POSITION
    // with its orders and ties, RNB with each test), the lengths of every
    // kind's text (NBCAR, VIDE), the answer numbers of the kinds that hold
    // none. Left out until data entry is mended: a number's answer number
    // when unanswered (RNB with "0"); and, refused by the page until it
    // keeps the order answers are chosen in, the whole text of the closed
    // question with several answers as an RNB test.
    QString ListesQuestions()
    {
        static const char* const listes[] = {"V1:V8", "V1,V2,V3", "1:4",   "V8:V1", "V1:V3,V6",
                                             "V10",   "V1,V1,V2", "v2:v7", "V5:V9", "V2,V6,V7,V8"};
        static const char* const sansMultiple[] = {"V1;V2;V3", "V5:V8", "V1:V3;V5:V8", "\"V6:V8\"", "V2,V3"};
        switch (Entre(6)) {
        case 0:
        case 1: {
            QString f = Mot("POSITION") + QStringLiteral("(V%1;").arg(1 + Entre(9)) + Parmi(listes);
            if (Entre(3))
                f += u';' + Parmi({"D", "d", "A", "", "x"});
            if (Entre(2))
                f += u';' + Parmi({"1", "1", "0", " 1"});
            return f + u')';
        }
        case 2:
        case 3: {
            const QString nom = Entre(5) == 0 ? QStringLiteral("rnb") : QStringLiteral("RNB");
            if (Entre(10) == 0)
                return nom + QStringLiteral("(RQ)");
            if (Entre(3) == 0)
                return nom + u'(' + Parmi({"V1", "V2", "V3", "V4", "V4", "V5", "V6", "V7", "V8", "V10"}) +
                       u';' + (Entre(2) ? Parmi(listes) : Parmi(sansMultiple)) + u')';
            // Answer numbers from 0, texts of one label and of several in
            // either order, as data entry joins them.
            return nom + u'(' +
                   Parmi({"RQ",
                          "NR",
                          "NC",
                          "rq",
                          "nc",
                          " NR ",
                          "0",
                          "1",
                          "2",
                          "3",
                          "4",
                          "\"R1\"",
                          "R2",
                          "\"r4\"",
                          "\"abc\"",
                          "ABC",
                          "\"12\"",
                          "\"\"",
                          "\"l'été\"",
                          "\"R1¤R3\"",
                          "\"R3¤R1\"",
                          "\"R4¤R2¤R3\"",
                          "\"/ R1 / R3 /\"",
                          "\"/ R3 / R1 /\"",
                          "\"R2¤R3\""}) +
                   u';' + (Entre(3) ? Parmi(listes) : Parmi(sansMultiple)) + u')';
        }
        case 4:
            return Mot(Entre(2) ? "NBCAR" : "VIDE") + QStringLiteral("(V%1)").arg(1 + Entre(9));
        default:
            return Mot("REPONDU") + QStringLiteral("(V%1,%2)").arg(1 + Entre(8)).arg(Entre(5));
        }
    }
    // The library's and the formula object's other forms: chance, the
    // clock, scores, the numbers and dates written in answers.
    QString Autre()
    {
        static const char* const questions[] = {"V1", "V2", "V5", "V6", "V7", "V8", "V9", "V3"};
        const QString q = Parmi(questions);
        switch (Entre(12)) {
        case 0:
            return Mot("ALEA") + QStringLiteral("(%1)").arg(Parmi({"0", "1", "5", "100", "-3", "V1"}));
        case 1:
            return Mot("CNUM") + u'(' + q + u')';
        case 2:
            return Mot(Entre(2) ? "QUANTIEME" : "MDAY") + u'(' + Parmi({"V6", "V6", "V1", "V2", "V9"}) + u')';
        case 3: {
            static const char* const parties[] = {"ANNEE", "MOIS",  "JOUR", "JOURSEM",
                                                  "YEAR",  "MONTH", "DAY",  "DAYWEEK"};
            const QString nom = Parmi(parties);
            return (Entre(5) == 0   ? u'@' + nom
                    : Entre(3) == 0 ? nom.toLower()
                                    : nom) +
                   u'(' + (Entre(5) == 0 ? QString() : q) + u')';
        }
        case 4:
            return Parmi({"NOW()", "MAINTENANT()", "@NOW()"});
        case 5:
            return Parmi({"VALINT", "VALFLOAT"}) + u'(' + q + u')';
        case 6:
            return Parmi({"S3", "S3", "s3", "S1", "S10"});
        case 7:
            return Mot("SCOREMAX") + u'(' + Parmi({"V3", "S3", "V3;V1", "V1:V4", "V10"}) + u')';
        case 8:
            return Parmi({"@DATE", "@date", "@DATE(V6)", "@DATE(V1)", "@DATE(S3)", "@DATE(V10)", "@DATE(X)"});
        case 9:
            return Parmi({"@HEURE", "@HOUR", "SECONDES", "SECONDS"});
        default:
            return Parmi({"J", "D", "M", "A", "Y", "j", "a"});
        }
    }
    // What the order in which V4's answers were chosen gives, and scores:
    // RANK and SCORERANK over every question kind (unanswered in some
    // vectors, numbers that name no question or no answer, arguments that
    // are no integers), the scores of V4 and of V2's ranges, and V4's text
    // in the functions that read an answer's text.
    QString OrdreEtScores()
    {
        static const char* const questions[] = {"V4", "V4", "V4", "4",  "v4", " V4 ", "V1", "V2", "V3",
                                                "V5", "V6", "V7", "V8", "V9", "V0",   "X",  "",   "V4,1"};
        static const char* const reponses[] = {"1", "2",  "3", "4",   "1", "2",   "3",  "4", "5",
                                               "0", "-1", "a", "1,5", "",  " 2 ", "+3", "V1"};
        switch (Entre(4)) {
        case 0:
        case 1: {
            const QString nom = Entre(2) ? QStringLiteral("RANK") : QStringLiteral("SCORERANK");
            const QString appel = (Entre(4) == 0 ? nom.toLower() : nom);
            const QString argument = Entre(30) == 0 ? Parmi(questions) // no ";"
                                                    : Parmi(questions) + u';' + Parmi(reponses);
            return (Entre(6) == 0 ? u'@' + appel : appel) + u'(' + argument + u')';
        }
        case 2:
            return Parmi({"S4", "S2", "s4", "S2", "@DATE(S4)", "@DATE(S2)", "S7", "S8"});
        default: {
            static const char* const textes[] = {"CNUM",  "VALINT", "VALFLOAT", "YEAR",
                                                 "ANNEE", "MOIS",   "DAY",      "JOURSEM"};
            return Parmi(textes) + QStringLiteral("(V4)");
        }
        }
    }
    QString Terme(int profondeur)
    {
        switch (Entre(profondeur > 1 ? 4 : 7)) {
        case 0:
        case 1:
            return Reference();
        case 2:
            return Constante();
        case 3:
            return u'-' + Reference();
        case 4:
            return u'(' + Expression(profondeur + 1) + u')';
        case 5:
            return QStringLiteral("-(") + Expression(profondeur + 1) + u')';
        default:
            return Fonction(profondeur);
        }
    }
    QString Expression(int profondeur = 0)
    {
        QString e = Terme(profondeur);
        for (int i = 0, n = Entre(3); i < n; ++i) {
            static const char* const operateurs[] = {"+",  "-",  "*",  "/",   "^",  "--",
                                                     "*-", "+-", "/-", " + ", " * "};
            e += Parmi(operateurs) + Terme(profondeur);
        }
        return e;
    }
    QString Litteral()
    {
        static const char* const textes[] = {"abc", "ABC",     "12", "l'été", "",
                                             "x",   "Bonjour", "zz", "a\"b",  "0"};
        const QString t = Parmi(textes);
        // A double quote stands in a text between quotes of the other kind.
        const QChar guillemet = t.contains(u'"') ? QChar(0x00A4) : QChar(u'"');
        return guillemet + t + guillemet;
    }
    QString Comparaison(int profondeur)
    {
        static const char* const signes[] = {"=", "<>", "<", ">", "<=", ">=", " = ", "=", "<>", "<"};
        static const char* const fautifs[] = {"=<", "=>", "==", "!="};
        const bool fautif = Entre(200) == 0;
        Faute = Faute || fautif;
        const QString op = fautif ? Parmi(fautifs) : Parmi(signes);
        if (Entre(8) == 0) { // a text against a literal
            const QString texte = Entre(4) ? QStringLiteral("V5") : Reference();
            return Entre(3) ? texte + op + Litteral() : Litteral() + op + texte;
        }
        QString c = Expression(profondeur) + op + (Entre(3) == 0 ? Expression(profondeur) : Constante());
        if (Entre(200) == 0) { // a chain
            Faute = true;
            c += Parmi(signes) + Constante();
        }
        return c;
    }
    QString Logique(int profondeur = 0)
    {
        const int choix = profondeur > 2 ? 0 : Entre(7);
        if (choix <= 2)
            return Comparaison(profondeur);
        if (choix == 5)
            return Mot(Entre(2) ? "NON" : "NOT") + u'(' + Logique(profondeur + 1) + u')';
        if (choix == 6 && Entre(40) == 0) { // infix words data entry has not
            Faute = true;
            return Comparaison(profondeur) + (Entre(2) ? QStringLiteral(" ET ") : QStringLiteral(" OU ")) +
                   Comparaison(profondeur);
        }
        QStringList arguments;
        for (int i = 0, n = 1 + Entre(3); i < n; ++i) {
            const bool vide = Entre(300) == 0;
            Faute = Faute || vide;
            arguments.append(vide ? QString() : Logique(profondeur + 1));
        }
        return Mot(Entre(2) ? (Entre(2) ? "ET" : "AND") : (Entre(2) ? "OU" : "OR")) + u'(' +
               arguments.join(u';') + u')';
    }
    // Nested near the shared bound, or past it.
    QString Profonde()
    {
        static const int profondeurs[] = {150, 199, 200, 201, 260, 1000};
        const int n = profondeurs[Entre(int(std::size(profondeurs)))];
        Faute = Faute || n > 200;
        static const char* const enveloppes[] = {"ABS(", "(", "SQR(", "NON(", "INT("};
        const QString enveloppe = Parmi(enveloppes);
        if (enveloppe == QLatin1String("NON("))
            return enveloppe.repeated(n) + Comparaison(1) + QString(u')').repeated(n);
        return enveloppe.repeated(n) + Reference() + QString(u')').repeated(n) + QStringLiteral(">0");
    }
    // A formula, sometimes with a parenthesis too many or too few.
    QString Formule()
    {
        if (Entre(100) == 0)
            return Profonde();
        QString f = Logique();
        if (Entre(60) == 0) {
            Faute = true;
            const qsizetype i = f.indexOf(Entre(2) ? u'(' : u')');
            if (i >= 0)
                f.remove(i, 1);
            else
                f += u')';
        }
        return f;
    }

    // Set as soon as a slip is drawn; whoever draws a formula clears it.
    bool Faute = false;

private:
    quint32 FEtat;
};

// A comparison of V5's text with a quoted text, whose truth the test
// knows from the answer itself: V5 on the left or on the right of a sign,
// or RNB's test of V5 (its text against the quoted one, case ignored).
struct AtomeTexte
{
    enum Genre { V5Gauche, V5Droite, Rnb } genre;
    QString signe;
    QString contenu;    // the text between the quotes
    bool compte = true; // RNB(...)=1 (else =0)
    QString Texte() const
    {
        const QChar g = contenu.contains(u'"') ? QChar(0x00A4) : QChar(u'"');
        const QString cite = g + contenu + g;
        switch (genre) {
        case V5Gauche:
            return QStringLiteral("V5") + signe + cite;
        case V5Droite:
            return cite + signe + QStringLiteral("V5");
        default:
            return QStringLiteral("RNB(%1;V5)=%2").arg(cite).arg(compte ? 1 : 0);
        }
    }
    bool Vrai(const Vecteur& v) const
    {
        if (genre == Rnb)
            return (v.v5.compare(contenu, Qt::CaseInsensitive) == 0) == compte;
        const int c = genre == V5Gauche ? QString::compare(v.v5, contenu, Qt::CaseSensitive)
                                        : QString::compare(contenu, v.v5, Qt::CaseSensitive);
        if (signe == QLatin1String("="))
            return c == 0;
        if (signe == QLatin1String("<>"))
            return c != 0;
        if (signe == QLatin1String("<"))
            return c < 0;
        if (signe == QLatin1String(">"))
            return c > 0;
        if (signe == QLatin1String("<="))
            return c <= 0;
        return c >= 0;
    }
};

// A formula of the table as drawn: a slip (refused, with `raison` when the
// drawing knows it), or one to read. A formula holding quoted texts keeps
// its comparisons with V5 as atoms, each a private-use character in
// `modele`: its twin for a respondent, each atom replaced by «1=1» or «1=2»
// as its truth is, holds no quote and reads the same.
struct Tiree
{
    QString formule;
    bool faute = false;
    QString raison;
    QString modele;
    QList<AtomeTexte> atomes;

    static constexpr char16_t Marque = 0xF000;
    static Tiree Lue(const QString& f) { return {f, false, QString(), QString(), {}}; }
    static Tiree Fautive(const QString& f, const QString& raison = QString())
    {
        return {f, true, raison, QString(), {}};
    }
    static Tiree Citee(const QString& modele, const QList<AtomeTexte>& atomes)
    {
        Tiree t{QString(), false, QString(), modele, atomes};
        for (QChar c : modele) {
            const int k = c.unicode() - Marque;
            t.formule += k >= 0 && k < atomes.size() ? atomes[k].Texte() : QString(c);
        }
        return t;
    }
    QString Jumelle(const Vecteur& v) const
    {
        QString j;
        for (QChar c : modele) {
            const int k = c.unicode() - Marque;
            j += k >= 0 && k < atomes.size()
                     ? (atomes[k].Vrai(v) ? QStringLiteral("1=1") : QStringLiteral("1=2"))
                     : QString(c);
        }
        return j;
    }
    bool SansGuillemets() const { return !formule.contains(u'"') && !formule.contains(QChar(0x00A4)); }
    // Drawn valid by construction: both sides must read it.
    bool valide = false;
};

// Quoted texts holding every sign, separator, parenthesis, keyword and the
// quote of the other kind, compared with V5 alone or within ET, OU, NON and
// SI; and the slips the readers refuse, each with its reason: an operator
// without its right operand, an empty item of a list, words the language
// does not know (a name, a function, two values side by side), keywords
// with a capital accent, a comparison in a list. Drawn on a stream of their
// own, so that the formulas drawn before keep theirs.
class TirageCite
{
public:
    explicit TirageCite(Tirage& t) : T(t) {}

    AtomeTexte Atome()
    {
        static const char* const contenus[] = {
            "a;b",   "A=B", "ok)",   "(x",     "si(oui;non)", "SI(",       "ET(V1>0;V2)", "a+b",  "x<y",
            "1>0",   "a,b", "V1:V3", "NON(1)", "OU(",         "IF(1;2;3)", "l'été",       "a¤b",  "",
            "abc",   "x",   "<>",    "=",      ";",           ")",         "(",           "a\"b", "\"",
            "x\"=1", "ET(", "@SI(",  "V5",     "a b",         "^-*/+"};
        static const char* const signes[] = {"=", "=", "=", "<>", "<", ">", "<=", ">="};
        AtomeTexte a{AtomeTexte::V5Gauche, T.Parmi(signes), T.Parmi(contenus), true};
        switch (T.Entre(4)) {
        case 0:
            a.genre = AtomeTexte::V5Droite;
            break;
        case 1:
            // RNB removes every double quote of its test: none drawn here.
            a.genre = AtomeTexte::Rnb;
            a.signe = QStringLiteral("=");
            a.contenu.remove(u'"');
            a.compte = T.Entre(2) != 0;
            break;
        default:
            break;
        }
        return a;
    }
    // A condition of atoms and of formulas drawn read before.
    QString Condition(QList<AtomeTexte>& atomes, int profondeur = 0)
    {
        const int choix = profondeur > 1 ? 0 : T.Entre(8);
        if (choix <= 2) {
            atomes.append(Atome());
            return QChar(char16_t(Tiree::Marque + atomes.size() - 1));
        }
        if (choix == 3)
            return T.Mot(T.Entre(2) ? "NON" : "NOT") + u'(' + Condition(atomes, profondeur + 1) + u')';
        if (choix == 4)
            return T.Mot(T.Entre(2) ? "SI" : "IF") + u'(' + Condition(atomes, profondeur + 1) + u';' +
                   Lue([this] { return T.Expression(1); }) + u';' + Lue([this] { return T.Expression(1); }) +
                   QStringLiteral(")>") + T.Constante();
        QStringList arguments;
        for (int i = 0, n = 1 + T.Entre(3); i < n; ++i)
            arguments.append(T.Entre(3) ? Condition(atomes, profondeur + 1)
                                        : Lue([this] { return T.Comparaison(1); }));
        return T.Mot(T.Entre(2) ? (T.Entre(2) ? "ET" : "AND") : (T.Entre(2) ? "OU" : "OR")) + u'(' +
               arguments.join(u';') + u')';
    }
    Tiree Citee()
    {
        for (;;) {
            T.Faute = false;
            QList<AtomeTexte> atomes;
            const QString modele = Condition(atomes);
            if (!T.Faute)
                return Tiree::Citee(modele, atomes);
        }
    }
    Tiree Fautive()
    {
        static const char* const operateurs[] = {"+", "-", "*", "/", "^"};
        static const char* const listes[] = {"SOMME", "MOYENNE",   "MIN",       "MAX",   "SUM",
                                             "MEAN",  "SUPERIEUR", "INFERIEUR", "Somme", "moyenne"};
        Tiree f;
        switch (T.Entre(8)) {
        case 0: {
            const QString op = T.Parmi(operateurs);
            const QString e = Lue([this] { return T.Expression(1); });
            f = Tiree::Fautive(T.Entre(2) ? e + op + T.Parmi({"=", ">", "<>"}) + T.Constante()
                                          : T.Constante() + T.Parmi({"=", "<"}) + e + op,
                               QStringLiteral("« %1 » sans membre droit").arg(op));
            break;
        }
        case 1: {
            const QString nom = T.Parmi(listes);
            const QString a = T.Reference(), b = T.Reference();
            const QString liste = T.Parmi({"%1;;%2", "", ";%1", "%1;", "%1,,%2", "%1;;"});
            f = Tiree::Fautive(
                nom + u'(' +
                    QString(liste).replace(QStringLiteral("%1"), a).replace(QStringLiteral("%2"), b) +
                    QStringLiteral(")>") + T.Constante(),
                QStringLiteral("argument vide dans « %1 »").arg(nom));
            break;
        }
        case 2: {
            const QString nom = T.Parmi({"ETT", "OUU", "ABSS", "SOMMME", "RACINE", "Moyene", "ALEAT", "X"});
            f = Tiree::Fautive(nom + u'(' + T.Reference() + QStringLiteral(")>0"),
                               QStringLiteral("fonction « %1 » inconnue").arg(nom));
            break;
        }
        case 3: {
            const QString a = T.Reference(), b = T.Reference();
            f = Tiree::Fautive(a + u' ' + b + T.Parmi({">", "=", "<>"}) + T.Constante(),
                               QStringLiteral("opérateur manquant entre « %1 » et « %2 »").arg(a, b));
            break;
        }
        case 4: {
            const QString mot = T.Parmi({"X", "VRAIE", "FAUXX", "W1", "V1a", "NRX", "Vx", "SECONDE"});
            f = Tiree::Fautive(mot + T.Parmi({">", "=", "<>"}) + T.Constante(),
                               QStringLiteral("mot inconnu « %1 »").arg(mot));
            break;
        }
        case 5: {
            static const char* const conditions[] = {"ÉT(%1;%2)",  "ÔU(%1;%2)", "NÔN(%1)",
                                                     "ÂND(%1;%2)", "NÓN(%1)",   "ÖR(%1;%2)"};
            const QString forme = T.Parmi(conditions);
            const QString mot = forme.left(forme.indexOf(u'('));
            const QString a = Lue([this] { return T.Comparaison(1); });
            const QString b = Lue([this] { return T.Comparaison(1); });
            f = Tiree::Fautive(
                QString(forme).replace(QStringLiteral("%1"), a).replace(QStringLiteral("%2"), b),
                QStringLiteral("mot-clé « %1 » écrit avec une capitale accentuée").arg(mot));
            break;
        }
        case 6: {
            static const char* const fonctions[] = {"SÎ(%1;1;0)=1",  "ÀBS(%1)>1",    "SÔMME(%1;V2)>0",
                                                    "RÉPONDU(%1)=1", "MÂX(%1;V2)>0", "Îf(%1;1;0)=0"};
            const QString forme = T.Parmi(fonctions);
            const QString mot = forme.left(forme.indexOf(u'('));
            const bool condition =
                forme.startsWith(QStringLiteral("SÎ")) || forme.startsWith(QStringLiteral("Îf"));
            f = Tiree::Fautive(
                QString(forme).replace(QStringLiteral("%1"),
                                       condition ? Lue([this] { return T.Comparaison(1); }) : T.Reference()),
                QStringLiteral("mot-clé « %1 » écrit avec une capitale accentuée").arg(mot));
            break;
        }
        default: {
            const QString nom = T.Parmi(listes);
            f = Tiree::Fautive(nom + u'(' + T.Reference() + T.Parmi({">", "=", "<>"}) + T.Constante() +
                                   QStringLiteral(";V2)>0"),
                               QStringLiteral("comparaison hors d'une condition"));
            break;
        }
        }
        // A reference drawn as a slip of its own says another reason.
        if (T.Faute)
            f.raison.clear();
        T.Faute = false;
        return f;
    }

private:
    // A part drawn among the formulas read before, drawn again until it
    // is no slip.
    template <class F> QString Lue(F tire)
    {
        const bool avant = T.Faute;
        for (;;) {
            T.Faute = false;
            const QString r = tire();
            if (!T.Faute) {
                T.Faute = avant;
                return r;
            }
        }
    }
    Tirage& T;
};

// Forms every reader must read, drawn on a stream of their own: every name
// of the formula library's table and of the formula object, in any case,
// over questions of the kinds each reads; the empty text against every
// kind of question, on either side, quoted either way; every question kind
// against quoted texts like the ones data entry writes its answers as
// (numbers with their decimals, labels, a closed question's several labels,
// dates, times); numbers with a signed exponent; within ET, OU, NON and SI.
class TirageFormes
{
public:
    explicit TirageFormes(Tirage& t) : T(t) {}

    Tiree Forme()
    {
        Tiree t = Tiree::Lue(Condition(0));
        t.valide = true;
        return t;
    }

private:
    QString Casse(const QString& nom)
    {
        switch (T.Entre(4)) {
        case 0:
            return nom.toLower();
        case 1:
            return nom.left(1) + nom.mid(1).toLower();
        default:
            return nom;
        }
    }
    QString Question(std::initializer_list<const char*> parmi) { return T.Parmi(parmi); }
    // A leaf of the library or the formula object, by a name of its table.
    QString Nom()
    {
        using F = FormeBibliotheque;
        const auto& table = TableBibliotheque();
        if (T.Entre(5) == 0) {
            static const char* const texte[] = {"SCORERANK(V4;3)", "RANK(V4;2)",     "POSITION(V2;V1:V4)",
                                                "RNB(RQ;V1:V8)",   "YEAR(V6)",       "MONTH(V6)",
                                                "DAY(V6)",         "DAYWEEK(V6)",    "ANNEE(V6)",
                                                "MOIS(V6)",        "JOUR(V6)",       "JOURSEM(V6)",
                                                "NOW()",           "MAINTENANT()",   "VALINT(V1)",
                                                "VALFLOAT(V2)",    "VALINT(\"12\")", "VALFLOAT(¤-2,5¤)",
                                                "VALFLOAT(\"x\")"};
            const QString f = T.Parmi(texte);
            const qsizetype ouvrante = f.indexOf(u'(');
            return Casse(f.left(ouvrante)) + f.mid(ouvrante);
        }
        const EntreeBibliotheque& e = table[size_t(T.Entre(int(table.size())))];
        if (e.forme == F::Variable)
            return Question({"V1", "V2", "V3", "V4", "V5", "V6", "V7", "V8", "v2"});
        if (e.forme == F::Score)
            return Question({"S3", "S4", "S2", "s3"});
        if (e.noms.isEmpty())
            return QStringLiteral("V1");
        const QString nom = Casse(e.noms[T.Entre(int(e.noms.size()))]);
        if (FormeListe(e.forme))
            return nom + u'(' + T.Parmi({"V1;V2", "V1:V3", "V2;1E-2", "V1,V8", "V3;V4;V7"}) + u')';
        switch (e.forme) {
        case F::Cnum:
        case F::NbCar:
        case F::Vide:
            return nom + u'(' + Question({"V1", "V2", "V3", "V4", "V5", "V6", "V7", "V8"}) + u')';
        case F::Frac:
        case F::Ent:
            return nom + u'(' + Question({"V1", "V2", "V8"}) + u')';
        case F::Alea:
            return nom + u'(' + T.Parmi({"0", "5", "100"}) + u')';
        case F::Repondu:
            return nom + u'(' + T.Parmi({"V1", "V5", "V6", "V8", "V3,2", "V4,1", "V1,5"}) + u')';
        case F::ScoreMax:
            return nom + u'(' + T.Parmi({"V3", "V3;V1", "S3"}) + u')';
        case F::Casse:
            return nom + QStringLiteral("(V5)");
        case F::Quantieme:
            return nom + u'(' + Question({"V6", "V1", "V2"}) + u')';
        case F::Date:
            return nom + T.Parmi({"", "(V6)", "(S3)", "(V1)"});
        default:
            return nom;
        }
    }
    QString Constante()
    {
        return T.Parmi({"0", "1", "2", "5", "-1", "10", "1E-13", "1E+3", "2,5E-2", "1,5e+1", "-1E-2", "0,5",
                        "46005", "2013", "1000"});
    }
    // The text data entry writes a question's answer as, or a near one.
    QString Texte(int n)
    {
        switch (n) {
        case 1:
            return T.Parmi({"5", "0", "-3", "12", "1500", "7", "05", ""});
        case 2:
            return T.Parmi({"2,50", "2,5", "0,00", "-0,50", "1000,25", "0,07", ""});
        case 3:
            return T.Parmi({"R1", "R2", "R4", "r2", ""});
        case 4:
            return T.Parmi({"/ R2 /", "/ R1 / R3 /", "/ R3 / R1 /", "R2", ""});
        case 6:
            // Dates across the century, as the date question writes them.
            return T.Parmi({"14/07/2013", "01/01/1990", "2013", "", "01/01/1900", "31/12/1919", "01/01/1920",
                            "29/02/2000", "31/12/2099", "01/01/2000"});
        case 7:
            return T.Parmi({"08:30:00", "8:30", "00:00:01", ""});
        case 8:
            // The computed question's value as it writes it, and padded.
            return T.Parmi({"8,5", "5,0", "", "-1", "0,0", "4,0", "-0,5", "     8,5", "1,0"});
        default:
            return T.Parmi({"abc", "Bonjour", "", "a;b", "12"});
        }
    }
    QString Cite(const QString& texte)
    {
        const QChar g = texte.contains(u'"') || T.Entre(4) == 0 ? QChar(0x00A4) : QChar(u'"');
        return g + texte + g;
    }
    // A question as the formula object's arguments name it: "V" or "v",
    // blanks around.
    QString QuestionObjet(int n)
    {
        const QString q = (T.Entre(2) ? QStringLiteral("v%1") : QStringLiteral("V%1")).arg(n);
        return T.Entre(4) == 0 ? u' ' + q + u' ' : q;
    }
    // An argument of the formula object's date parts, VALINT and VALFLOAT:
    // nothing, a question of any kind, a text between double quotes,
    // single quotes or "¤", a value as it stands.
    QString ArgumentObjet()
    {
        switch (T.Entre(4)) {
        case 0:
            return T.Parmi({"", "", " "});
        case 1: {
            const QString contenu =
                T.Parmi({"12", " 12 ", "1,5", "-2,25", "27/05/2078", "14/07/2013 10:30", "", "x", "0", "2013",
                         "29/02/2000", "01/01/1900", "31/12/2099", "46005", "1E3"});
            const QChar g = T.Parmi({"\"", "'", "¤"}).front();
            return g + contenu + g;
        }
        case 2:
            return T.Parmi({"12", "46005", "2,5", "0", "-3", "abc"});
        default:
            return QuestionObjet(1 + T.Entre(8));
        }
    }
    // Every function of the formula object, its name in any case (with "@"
    // now and then), each place of its argument naming questions with a
    // small or a capital "v".
    QString FonctionObjet()
    {
        static const char* const noms[] = {
            "SCORERANK", "RANK", "POSITION", "RNB",     "YEAR", "MONTH",      "DAY",    "DAYWEEK",
            "ANNEE",     "MOIS", "JOUR",     "JOURSEM", "NOW",  "MAINTENANT", "VALINT", "VALFLOAT"};
        const QString nom = QString::fromLatin1(noms[T.Entre(int(std::size(noms)))]);
        const QString appel = (T.Entre(6) == 0 ? QStringLiteral("@") : QString()) + Casse(nom);
        static const char* const listes[] = {"v1:v8", "V1,v2,V3", "v8:v1", "v2:V7", "V1;v4"};
        if (nom == QLatin1String("RANK") || nom == QLatin1String("SCORERANK"))
            return appel + u'(' + QuestionObjet(1 + T.Entre(8)) + u';' + QString::number(1 + T.Entre(4)) +
                   u')';
        if (nom == QLatin1String("POSITION")) {
            QString f =
                appel + u'(' + QuestionObjet(1 + T.Entre(8)) + u';' + T.Parmi({"v1:v4", "V1,v2,V3", "v8:v1"});
            if (T.Entre(2))
                f += u';' + T.Parmi({"D", "d", "A"}) + (T.Entre(2) ? QStringLiteral(";1") : QString());
            return f + u')';
        }
        if (nom == QLatin1String("RNB")) {
            const QString test = T.Entre(2) ? QuestionObjet(1 + T.Entre(8)).trimmed()
                                            : T.Parmi({"RQ", "NR", "NC", "2", "\"R1\"", "\"\""});
            return appel + u'(' + test + u';' + T.Parmi(listes) + u')';
        }
        if (nom == QLatin1String("NOW") || nom == QLatin1String("MAINTENANT"))
            return appel + QStringLiteral("()");
        return appel + u'(' + ArgumentObjet() + u')';
    }
    QString Comparaison()
    {
        static const char* const signes[] = {"=", "<>", "<", ">", "<=", ">="};
        if (T.Entre(4) == 0) {
            QString e = FonctionObjet();
            if (T.Entre(3) == 0)
                e += T.Parmi({"+", "-", "*"}) + Constante();
            return e + T.Parmi(signes) + Constante();
        }
        switch (T.Entre(4)) {
        case 0: { // a question of any kind against a quoted text
            const int n = 1 + T.Entre(8);
            const QString texte = Cite(Texte(n)), q = QStringLiteral("V%1").arg(n);
            const QString op = T.Parmi(signes);
            return T.Entre(3) ? q + op + texte : texte + op + q;
        }
        case 1: { // the empty text
            const QString q = QStringLiteral("V%1").arg(1 + T.Entre(8));
            const QString vide = T.Entre(2) ? QStringLiteral("\"\"") : QStringLiteral("¤¤");
            const QString op = T.Parmi({"=", "<>"});
            return T.Entre(3) ? q + op + vide : vide + op + q;
        }
        default: { // a name of the table, within a calculation
            QString e = Nom();
            if (T.Entre(3) == 0)
                e += T.Parmi({"+", "-", "*"}) + Constante();
            return e + T.Parmi(signes) + Constante();
        }
        }
    }
    QString Condition(int profondeur)
    {
        switch (profondeur > 1 ? 0 : T.Entre(6)) {
        case 1:
            return T.Parmi({"NON(", "NOT("}) + Condition(profondeur + 1) + u')';
        case 2:
            return T.Parmi({"SI(", "IF("}) + Condition(profondeur + 1) + QStringLiteral(";1;0)=1");
        case 3:
            return T.Parmi({"ET(", "OU(", "AND(", "OR("}) + Condition(profondeur + 1) + u';' +
                   Condition(profondeur + 1) + u')';
        default:
            return Comparaison();
        }
    }

    Tirage& T;
};

// The slips among the formulas met as a respondent.
const QSet<QString>& FautesNommees()
{
    static const QSet<QString> f = {
        "ET()",  "()",       "V1>0 ET V2>0",  "V1=<5",         "(V1>0",
        "V1>0)", "V2=1,5,5", "V1=>5",         "V=1",           "V1a=1",
        "V9=1",  "V1<V2<V3", "RÉPONDU(V5)=1", "REPONDU(S3)=1", "SOMME(V1 SI(V2>0;V3;4))>0"};
    return f;
}

// The formulas of the table: the ones met as a respondent, then the drawn
// ones.
std::vector<Tiree> TableFormules()
{
    QStringList t = {
        "V1--1>1000", "(V1+V2)>1000", "(V2+V1)<0", "V3=1", "V3<>2", "V3>=3", "V4=2", "V4>1", "V4=0", "V1>0",
        "V1=0", "V1<0", "V2=2,5", "V2>0,25", "V2<-0,5", "V2=-2,75", "V2*-1>0", "V1*-1=3", "V1/-2<0", "-V1>0",
        "-V2<=-2,5", "V1-V2>0", "V1-(V2-V1)>=0", "((V1))=5", "((V1+1)*(V2-1))>0", "(V1+(V2*(V3+1)))>10",
        "V1+V2*2>10", "V1*V2=12,5", "V1/2=2,5", "V1/V2>1", "V2/V1<1", "V1 = 5", "V1 <> 0", "ET(V1>0;V2>0)",
        "ET(V1>=0;V3=1;V4>0)", "OU(V1<0;V2<0)", "OU(V3=4;V4=4)", "NOT(V1=0)", "NOT(ET(V1>0;V2>0))",
        "ET(OU(V1=1;V1=5);NOT(V3=2))", "AND(V1>0;OR(V2>1;V2<-1))", "OU(ET(V1>0;V2>0);ET(V1<0;V2<0))",
        "ET(V1>0)", "SI(V1>0;V1;V2)>2", "SI(V3=1;V1;-V1)<0", "IF(V4>1;V2;0)>=0", "V1+V3+V4>5", "V3*V4>=2",
        "V1--V2<0", "V1+-V2=0", "V2--2,5>0", "V5>3", "V5=0", "V5<>5", "ET(V1>0;VRAI)", "OU(V1<0;FAUX)",
        "SOMME(V1;V2)>0", "MAX(V1;V2;V3)>3", "MIN(V1:V3)<0", "MOYENNE(V1;V2)=2,5", "@ET(V1>0;V2>0)",
        "@NON(V1=5)", "@NOT(V1=5)", "V1=1 000", "ET()", "()", "V1>0 ET V2>0", "V1=<5", "(V1>0", "V1>0)",
        "V2=1,5,5", "V1^2=25", "V1=>5", "NON(V1=5)", "ABS(V1)>2", "V1=PI", "V=1", "V1a=1", "V9=1", "V1=-1",
        "V1<>-1", "SI(V1>0;1;0)=1", "1=SI(V1>0;1;0)", "V2*100=1", "V2*3=0,99", "V2*3=0,3", "V1+1=2147483648",
        "V1*2=4294967294", "V1/0=0", "0/0=0", "V1/V1=1", "REPONDU(V1)=1", "ANSWERED(V5)=0",
        "ET(REPONDU(V2);V2<1)", "SI(SI(V1>0;1;0)=1;V2;V3)>1", "2^V1>100", "V1^0,5>3", "(-V1)^0,5>1",
        "V1<V2<V3", "V1=-0", "V2=-0", "V2<0",
        // What the page refused although data entry reads it.
        "V6>0", "V6>=32874", "REPONDU(V6)=1", "V6-V6=0", "MOD(V1;3)=1", "DIV(V1;2)>2", "INT(V2)=2",
        "ENT(V2)<0", "FRAC(V2)>0,2", "DEC(V2)=0,5", "SQRT(V1)>2", "LOG(V1)>1", "LN(V1)<1", "EXP(V3)>5",
        "SIN(V1)>0", "COS(V1)<0", "TAN(V1)>1", "NBCAR(V5)>3", "VIDE(V5)=0", "SUPERIEUR(V1;V2)>0",
        "INFERIEUR(V1;V2)<-1", "V1=NR", "V1<>NR", "V1=-1E19", "répondu(V1)=1", "RÉPONDU(V5)=1",
        "sômme(V1;V2)>0", "SOMME(V1*2;V2)>5", "REPONDU(V4,2)=1", "REPONDU(V3,1)=1",
        // Texts and decimals.
        "V5=\"abc\"", "V5<>\"abc\"", "SI(V5=\"abc\";1;0)=1", "\"abc\"=V5", "V5=\"l'été\"", "V5=\"\"",
        "V2*100=7", "0,1*3=0,3", "V2/0,1=33", "V2*3=9,9",
        // Chance, the clock, scores, times, computed questions, the numbers
        // and dates written in answers.
        "ALEA(5)>=0", "ALEA(5)=3", "CNUM(V5)>0", "CNUM(V2)=2,5", "SCOREMAX(V3)>0", "SCOREMAX(V3;V1)=10",
        "S3>0", "S3=-2,5", "REPONDU(S3)=1", "@DATE(S3)>3", "QUANTIEME(V6)>100", "ANNEE(V6)>2000",
        "JOURSEM(V6)=1", "YEAR()=2026", "MOIS(V5)=1", "NOW()>46000", "VALINT(V5)=12", "VALFLOAT(V2)<0",
        "@DATE=46004", "@DATE(V6)>40000", "@HEURE>=37815", "SECONDES>0,4376", "J=14", "M=12", "A=2026",
        "V7/3600>8", "V7>=43200", "REPONDU(V7)=1", "V7-V7=0", "V8>2", "V8=NR", "REPONDU(V8)=0", "V8*4=V1+4",
        // Exact values, true for some respondents only or for all.
        "@HEURE=37815", "SECONDES*86400=37815,25", "QUANTIEME(V6)=195", "DAY(V6)=14", "MONTH(V6)=7",
        "YEAR(V5)=1900", "NOW()>46005,43767", "NOW()<46005,43768", "ALEA(100)=62", "S3=10", "V8=8,5",
        "V7=30600", "@DATE(V6)=41472", "@DATE(S3)=13", "SCOREMAX(V3)=10", "CNUM(V1)=5", "@DATE(V1)=8", "S1=0",
        // Conditionals in lists: as whole items, or refused by both.
        "SOMME(SI(V1>0;V1;V2);V3)>2", "SOMME(25/SI(V1>0;V3;0))>0",
        // The order in which V4's answers were chosen, scores of several
        // answers and of ranges.
        "RANK(V4;3)=2", "RANK(V4;1)=1", "RANK(V4;2)=0", "SCORERANK(V4;3)=-1,5", "SCORERANK(V4;2)=4",
        "RANK(V3;2)=1", "RANK(V1;1)=1", "SCORERANK(V3;1)=10", "SCORERANK(V3;4)<0", "SCORERANK(V2;1)=2,5",
        "RANK(V4;0)=0", "RANK(V9;1)=0", "RANK(V4)=0", "RANK(V4;x)=0", "rank(v4;4)=1", "@RANK(V4;1)>1",
        "S4=6,25", "S4=NR", "S4<0", "S2=2,5", "S2=NR", "S2=0", "@DATE(S4)=5,25", "@DATE(S2)=3", "CNUM(V4)=NR",
        "VALINT(V4)=0", "YEAR(V4)=0",
        // A number's text as data entry writes it: its own decimals, not
        // the digits typed.
        "VALFLOAT(V2)=0,33", "CNUM(V2)=0,33", "VALINT(V1)=5", "VALFLOAT(V1)>4", "VALINT(V2)=0",
        // List items that are expressions, beside ranges, parted by commas.
        "SOMME(2*V1;V2)>0", "SOMME(V1;2*V3)>5", "MAX(V1+1;V2)>3", "MAX(1+V1;V2)>3", "SOMME(V1+V2;V3)>2",
        "SOMME(V1:V3;2*V4)>0", "SOMME(V1:V2,V4)>0", "SOMME(2*V1,V2)=V1*2+V2", "MIN(ABS(V1);V2)<1",
        "MAX(DIV(V1;2);V2)>1", "MOYENNE(V1-V2;V4)>0", "SOMME(COS(0);V1)>1", "SUPERIEUR(V1*V2;V3)>0",
        "INFERIEUR(-V1,V2/2)<-1", "SOMME(V7/3600;V6-V6)>8", "SOMME(V1 V3)>V1",
        // An answer code of a number only when it is answered.
        "REPONDU(V1,0)=1", "REPONDU(V1,5)=1", "REPONDU(V1,0)+REPONDU(V1)=0",
        // A conditional in a list whose branches stay in its item.
        "SOMME(SI(V1>0;ABS(V2);V3);V1)>2", "MAX(2*SI(V3=1;V1;V2);SI(V1>0;SI(V2>0;V2;ABS(V1));0))>1",
        "SOMME(V1 SI(V2>0;V3;4))>0",
        // Lists of questions of every kind, the texts of every kind.
        "POSITION(V2;V1:V8)=3", "POSITION(V2;V1:V8;D)=2", "POSITION(V1;V1,V2;D;1)=1", "POSITION(V9;V1:V4)=0",
        "RNB(RQ;V1:V8)>4", "RNB(NR;V1:V8)=1", "RNB(NC;V1:V8)=1", "RNB(2;V3;V4)=1", "RNB(\"R1\";V3:V4)>0",
        "RNB(V3;V1:V3)=1", "RNB(RQ)=0", "NBCAR(V2)=4", "NBCAR(V6)=10", "NBCAR(V7)=8", "NBCAR(V8)>3",
        "NBCAR(V3)=2", "NBCAR(V4)=5", "VIDE(V1)=1", "VIDE(V7)>0", "REPONDU(V7,1)=0", "REPONDU(V5,1)=0",
        // The whole text of several answers, in the order they were chosen.
        "RNB(V4;V4)=1", "RNB(\"R1¤R3\";V4)=1", "RNB(\"R3¤R1\";V1:V8)=1", "RNB(V4;V1:V8)>0",
        "RNB(\"/ R2 / R3 /\";V4)=1", "RNB(\"/ R3 / R1 /\";V4)=1", "RNB(\"/ R1 / R3 /\";V4)=1",
        "RNB(\"/ R4 / R2 / R1 / R3 /\";V1:V8)=1", "RNB(\"/ R2 / R1 /\";V4)=1", "RNB(0;V1:V2)=1",
        "RNB(0;V1:V8)>0", "REPONDU(V2,0)=1", "REPONDU(V4,0)=0"};
    // The date's text as data entry writes it (its other presentations and
    // settings: textesdates_test.cpp).
    t.append({"VIDE(V6)=10", "VIDE(V6)=0", "RNB(\"14/07/2013\";V6)=1", "CNUM(V6)>0", "VALINT(V6)>2000",
              "ANNEE(V6)=2013", "MOIS(V6)=7", "JOUR(V6)=14", "JOURSEM(V6)=1", "NBCAR(V6)+VIDE(V6)=20"});
    // Nested up to the shared bound and past it.
    for (int n : {199, 200, 201, 1000})
        t.append(QStringLiteral("ABS(").repeated(n) + QStringLiteral("V1") + QString(u')').repeated(n) +
                 QStringLiteral("=5"));
    std::vector<Tiree> table;
    for (const QString& f : t)
        table.push_back(FautesNommees().contains(f) || (f.size() > 800 && f.count(u'(') > 200)
                            ? Tiree::Fautive(f)
                            : Tiree::Lue(f));
    // The slips designers reported, each refused with its reason, and
    // quoted texts that hold what the readers cut at.
    const std::pair<const char*, const char*> fautes[] = {
        {"V1+>0", "« + » sans membre droit"},
        {"V1*=5", "« * » sans membre droit"},
        {"V1^>1", "« ^ » sans membre droit"},
        {"SOMME(V1;;V3)>0", "argument vide dans « SOMME »"},
        {"MOYENNE(V1;;V3)>0", "argument vide dans « MOYENNE »"},
        {"SOMME()=0", "argument vide dans « SOMME »"},
        {"ETT(V1>0;V2>0)", "fonction « ETT » inconnue"},
        {"ABSS(V1)>0", "fonction « ABSS » inconnue"},
        {"V1 V2>0", "opérateur manquant entre « V1 » et « V2 »"},
        {"ÉT(V1>0;V2>0)", "mot-clé « ÉT » écrit avec une capitale accentuée"},
        {"NÓN(V1=1)", "mot-clé « NÓN » écrit avec une capitale accentuée"},
        {"V5=\"abc", "guillemet non fermé"},
        {"V1+\"abc\">0", "texte \"abc\" à la place d'un nombre"},
    };
    for (const auto& [f, raison] : fautes)
        table.push_back(Tiree::Fautive(QString::fromUtf8(f), QString::fromUtf8(raison)));
    using A = AtomeTexte;
    const QChar m0(char16_t(Tiree::Marque)), m1(char16_t(Tiree::Marque + 1));
    table.push_back(Tiree::Citee(QStringLiteral("SI(%1;1;0)=1").arg(m0), {A{A::V5Gauche, "=", "A=B"}}));
    table.push_back(Tiree::Citee(QStringLiteral("SI(%1;1;0)=1").arg(m0), {A{A::V5Gauche, "=", "ok)"}}));
    table.push_back(Tiree::Citee(QStringLiteral("SI(%1;1;0)=1").arg(m0), {A{A::V5Gauche, "=", "a;b"}}));
    table.push_back(Tiree::Citee(QStringLiteral("ET(%1;V1>0)").arg(m0), {A{A::V5Gauche, "=", "a;b"}}));
    table.push_back(
        Tiree::Citee(QStringLiteral("SI(%1;1;0)=1").arg(m0), {A{A::V5Gauche, "=", "si(oui;non)"}}));
    table.push_back(Tiree::Citee(QStringLiteral("OU(%1;%2)").arg(m0, m1),
                                 {A{A::V5Droite, "<>", "x\"=1"}, A{A::Rnb, "=", "a;b", true}}));

    const quint64 graine = tirage::Graine(20261214u);
    const int nombre = tirage::Tours(700);
    tirage::Annonce(graine, nombre);
    std::printf("formulas: %d drawn after %d named; replay: %s\n", nombre, int(table.size()),
                tirage::Rejoue(graine, nombre).c_str());
    Tirage tireur(tirage::Germe32(graine));
    for (int i = 0; i < nombre; ++i) {
        tireur.Faute = false;
        const QString f = tireur.Formule();
        table.push_back(tireur.Faute ? Tiree::Fautive(f) : Tiree::Lue(f));
    }
    // Quoted texts and slips, on a stream of their own.
    Tirage second(tirage::Germe32(graine) ^ 0x5A5A5A5Au);
    TirageCite cite(second);
    for (int i = 0, n = nombre * 3 / 7; i < n; ++i)
        table.push_back(i % 2 ? cite.Fautive() : cite.Citee());
    // Forms every reader must read, on a third stream.
    Tirage troisieme(tirage::Germe32(graine) ^ 0x3C3C3C3Cu);
    TirageFormes formes(troisieme);
    for (int i = 0, n = nombre * 2 / 7; i < n; ++i)
        table.push_back(formes.Forme());
    return table;
}

class FormulesDifferentielles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegistreClassesQuestionsDV();
        EnregistreEmetteursPages();
        StandardFolders::SetRoot(dir.filePath(QStringLiteral("systeme")));
    }
    void TearDown() override
    {
        RetireTousEmetteursPages();
        StandardFolders::Reset();
    }

    TObjetDV* Ajoute(std::unique_ptr<TObjetDV> e) { return doc.GetObjetDV(doc.AddObjetDV(std::move(e))); }
    TDVQuali* Quali(const char* libelle, bool plusieurs)
    {
        auto q = CreateObjetDV<TDVQuali>(&doc, QString::fromUtf8(libelle));
        q->SetRepQuali(plusieurs ? TTypeRepQuali::tqIllimite : TTypeRepQuali::tqUneSeule);
        q->SetNbReponses(plusieurs ? 4 : 1);
        for (int i = 1; i <= 5; ++i) {
            auto reponse = CreateObjetDV<TDVReponse>(&doc, i <= 4 ? QStringLiteral("R%1").arg(i) : QString());
            if (i <= 4) {
                const double score = (plusieurs ? kScoresPlusieurs : kScores)[i - 1];
                reponse->SetIsScoreVierge(score == TVultarQuestion::ScoreVierge);
                reponse->SetScore(reponse->IsScoreVierge() ? 0 : score);
            }
            q->AddChild(std::move(reponse));
        }
        return dynamic_cast<TDVQuali*>(Ajoute(std::move(q)));
    }
    // The document's page generated as a deployed page posting to a CGI,
    // the designer's error report kept; false when its file could not be
    // made.
    bool GenerePage()
    {
        doc.OnErrorItem = [this](const QString& m, int, TObject*) { erreurs.append(m); };
        doc.Maj();
        const QString fichier = dir.filePath(QStringLiteral("enq.fge"));
        QFile f(fichier);
        if (!f.open(QIODevice::WriteOnly))
            return false;
        f.close();
        doc.SetFichier(fichier);
        doc.SetGenJavaExterieur(false);
        doc.SetJavaScript(true);
        doc.OptionDoc().SetParamExploit(TTypeExploitation::teCGI);
        doc.OptionDoc().ModDravenhol = TTypeModUtilisation::tmuDeploiement;
        doc.GenereHTML(-1, false);
        return true;
    }
    // The generated page's text; false when there is none.
    bool LitPage(QString& html)
    {
        QFile page(dir.filePath(QStringLiteral("enq.HTM")));
        if (!page.open(QIODevice::ReadOnly))
            return false;
        html = QString::fromUtf8(page.readAll());
        return true;
    }
    // The document of the five questions, every formula a control of the
    // last number, its page generated; the designer's error report kept.
    QString PageGeneree(const QStringList& formules)
    {
        auto entier = CreateObjetDV<TDVQuanti>(&doc, QStringLiteral("Entier"));
        auto decimal = CreateObjetDV<TDVQuanti>(&doc, QStringLiteral("Décimal"));
        decimal->SetDecimal(2);
        decimal->SetMin(-100000);
        decimal->SetMax(100000);
        entier->SetMin(-100000);
        entier->SetMax(100000);
        for (int i = 0; i < 4; ++i) {
            auto tranche = CreateObjetDV<TDVReponse>(&doc, QString::fromUtf8(kTranchesV2[i]));
            tranche->SetIsScoreVierge(kScoresTranchesV2[i] == TVultarQuestion::ScoreVierge);
            tranche->SetScore(tranche->IsScoreVierge() ? 0 : kScoresTranchesV2[i]);
            decimal->AddChild(std::move(tranche));
        }
        Ajoute(std::move(entier));
        TObjetDV* porteur = Ajoute(std::move(decimal));
        Quali("Une seule", false);
        Quali("Plusieurs", true);
        Ajoute(CreateObjetDV<TDVTexte>(&doc, QStringLiteral("Texte")));
        auto date = CreateObjetDV<TDVDate>(&doc, QStringLiteral("Date"));
        date->SetDateDeb(1);
        date->SetDateFin(80000);
        Ajoute(std::move(date));
        Ajoute(CreateObjetDV<TDVHeure>(&doc, QStringLiteral("Heure")));
        auto calcul = CreateObjetDV<TDVCalcul>(&doc, QStringLiteral("Calculée"));
        calcul->SetFormule(QString::fromUtf8(kFormuleCalculee));
        calcul->SetDecimal(1);
        Ajoute(std::move(calcul));
        Ajoute(CreateObjetDV<TDVTexte>(&doc, QStringLiteral("Fin")));
        for (const QString& f : formules) {
            TControlParTypeItem* c = porteur->Controles().Add();
            c->UseFormule = true;
            c->InverseTest = false;
            c->Formule = f;
            c->Message = QStringLiteral("leve");
        }
        EXPECT_TRUE(GenerePage());
        QString html;
        EXPECT_TRUE(LitPage(html));
        return html;
    }

    QTemporaryDir dir;
    TLDVNode doc;
    QStringList erreurs;
};

// What a respondent does to answer one vector, in the page's own fields.
QString ScriptReponses(const Vecteur& v)
{
    QJsonArray coches;
    for (int c : v.v4)
        coches.append(c);
    return QStringLiteral("{v1:%1,v2:%2,v3:%3,v4:%4,v5:%5,v6:\"%6\",v7:\"%7\"}")
        .arg(
            QString::fromUtf8(QJsonDocument(QJsonArray{Vecteur::Tape(v.v1)}).toJson(QJsonDocument::Compact)) +
                QStringLiteral("[0]"),
            QString::fromUtf8(QJsonDocument(QJsonArray{Vecteur::Tape(v.v2)}).toJson(QJsonDocument::Compact)) +
                QStringLiteral("[0]"),
            QString::number(v.v3.value_or(0)),
            QString::fromUtf8(QJsonDocument(coches).toJson(QJsonDocument::Compact)),
            QString::fromUtf8(QJsonDocument(QJsonArray{v.v5}).toJson(QJsonDocument::Compact)) +
                QStringLiteral("[0]"),
            v.Date(), v.Heure());
}

// The page's verdict on every control for every respondent: a line per
// respondent, one character per control ("1" it raised, "0" it did not,
// "r" left out of the page, "e" an exception); after the lines, the first
// exception met.
QString ScriptVerdictsPage(const QJsonArray& fonctions, const std::vector<Vecteur>& vecteurs)
{
    QString reponses = QStringLiteral("var Vs=[");
    for (const Vecteur& v : vecteurs)
        reponses += ScriptReponses(v) + u',';
    reponses += QStringLiteral("null];\n");
    return QStringLiteral("var Noms=%1;\nvar Maintenant=%2, Hasard=%3;\n")
               .arg(QString::fromUtf8(QJsonDocument(fonctions).toJson(QJsonDocument::Compact)))
               .arg(kMaintenant.toMSecsSinceEpoch())
               .arg(kHasard, 0, 'g', 17) +
           reponses + QStringLiteral(R"JS(
(function(){
  var F=document.MRLFLD, sortie=[], leve=false, erreur=null;
  window.confirm=function(){ leve=true; return true; };
  Date.now=function(){ return Maintenant; };
  Math.random=function(){ return Hasard; };
  // A browser runs a box's click handler with its form in scope, where the
  // handler finds the field Q4; jsdom does not.
  window.Q4=F.Q4;
  for (var k=0;k<Vs.length-1;k++){
    var v=Vs[k];
    F.Q1.value=v.v1; F.Q2.value=v.v2; F.Q5.value=v.v5; F.Q6.value=v.v6; F.Q7.value=v.v7;
    var radios=F.Q3R1;
    for (var i=0;i<radios.length;i++) radios[i].checked=(i+1==v.v3);
    // V4 ticked by clicks in its order; the last answer first ticked
    // before the others, unticked and ticked again, so that it comes last.
    for (var i=1;i<=4;i++) if (F["Q4R"+i].checked) F["Q4R"+i].click();
    var o=v.v4, d=o.length?F["Q4R"+o[o.length-1]]:null;
    if (o.length>1) d.click();
    for (var i=0;i<o.length-1;i++) F["Q4R"+o[i]].click();
    if (o.length>1) d.click();
    if (d) d.click();
    var ligne="";
    for (var j=0;j<Noms.length;j++){
      if (!Noms[j]) { ligne+="r"; continue; }
      window.CtrlFormulesConfirmes={}; leve=false;
      try { window[Noms[j]](true); ligne+=leve?"1":"0"; }
      catch(e) { ligne+="e"; if (!erreur) erreur=Noms[j]+": "+e.message; }
    }
    sortie.push(ligne);
  }
  if (erreur) sortie.push(erreur);
  return JSON.stringify(sortie);
})()
)JS");
}

} // namespace

namespace {

// The reading before quoted texts were read as text: data entry's verdict on
// each formula without quotes of the table drawn by the default seed, for
// each respondent in turn ("0" or "1"), or "R" and the reason it refused the
// formula. Written by the test itself with SAISIE_LECTURES_AVANT=<file> on
// the code of that time.
const char* const kLecturesAvant = "/tests/survey/questions/lecturesavant.tsv";

QHash<QString, QString> LecturesAvant()
{
    QHash<QString, QString> lectures;
    QFile f(qEnvironmentVariable("SAISIE_SOURCE_DIR") + QString::fromLatin1(kLecturesAvant));
    if (!f.open(QIODevice::ReadOnly))
        return lectures;
    for (const QByteArray& ligne : f.readAll().split('\n')) {
        const qsizetype tab = ligne.indexOf('\t');
        if (tab > 0)
            lectures.insert(QString::fromUtf8(ligne.mid(tab + 1)), QString::fromUtf8(ligne.left(tab)));
    }
    return lectures;
}

} // namespace

// The whole table against the respondents in three pieces, each its own
// test, so that a loaded machine runs them side by side: piece i takes
// respondents i*n/3 to (i+1)*n/3, every formula in each.
class FormulesDifferentiellesParMorceaux : public FormulesDifferentielles, public ::testing::WithParamInterface<int>
{
public:
    static constexpr int kMorceaux = 3;
};

TEST_P(FormulesDifferentiellesParMorceaux, DataEntryAndThePageAgree)
{
    const std::vector<Tiree> tirees = TableFormules();
    QStringList table;
    for (const Tiree& t : tirees)
        table.append(t.formule);
    const QString html = PageGeneree(table);
    ASSERT_FALSE(html.isEmpty());
    // The reading before is written over every respondent, by one piece.
    const bool ecritAvant = !qEnvironmentVariable("SAISIE_LECTURES_AVANT").isEmpty();
    if (ecritAvant && GetParam() != 0)
        GTEST_SKIP() << "the reading before is written by the first piece";
    const std::vector<Vecteur>& tous = Vecteurs();
    const qsizetype premier = ecritAvant ? 0 : qsizetype(tous.size()) * GetParam() / kMorceaux;
    const qsizetype dernier = ecritAvant ? qsizetype(tous.size()) : qsizetype(tous.size()) * (GetParam() + 1) / kMorceaux;
    const std::vector<Vecteur> vecteurs(tous.begin() + premier, tous.begin() + dernier);
    const int porteur = 1; // absolute index of the element holding the controls

    // Which formulas the page holds, which it left out, and why.
    TDVS_CtrlFormules traducteur(&doc);
    QStringList refusees;
    QStringList raisons; // per formula, empty when written
    QMap<QString, int> motifs;
    QJsonArray fonctions;
    for (int j = 0; j < table.size(); ++j) {
        const bool ecrite = !traducteur.Execute(doc.GetObjetDV(porteur), table[j]).isEmpty();
        raisons.append(traducteur.Refus());
        fonctions.append(ecrite ? QStringLiteral("verif_CtrlRepFormule_%1_%2").arg(porteur).arg(j)
                                : QString());
        if (!ecrite) {
            refusees.append(table[j]);
            ++motifs[traducteur.Refus().section(u' ', 0, 2)];
            if (qEnvironmentVariableIsSet("SAISIE_FORMULES_DETAIL"))
                std::printf("left out: %s -- %s\n", qPrintable(table[j].left(200)),
                            qPrintable(traducteur.Refus()));
        }
    }
    std::printf("left out of the page, by reason:\n");
    for (auto it = motifs.cbegin(); it != motifs.cend(); ++it)
        std::printf("  %4d: %s...\n", it.value(), qPrintable(it.key()));
    // Each refusal told once, with the formula and the reason.
    ASSERT_EQ(erreurs.size(), refusees.size()) << erreurs.join(u'\n').toStdString();
    for (int k = 0; k < refusees.size(); ++k)
        EXPECT_TRUE(erreurs[k].contains(u'"' + refusees[k] + u'"')) << erreurs[k].toStdString();

    // Page side: each control function run as before posting, a confirm
    // asked meaning the control raised.
    const QString evaluation = ScriptVerdictsPage(fonctions, vecteurs);

    // Data entry's verdict on every formula and vector: "0", "1", or "R"
    // and the reason it refuses the formula.
    auto saisie = [](TvultarParam& p, const QString& formule) -> QString {
        try {
            TArbre32Dir arbre(&p, FormulaFunctions);
            return QString(arbre.Teste(formule) ? u'1' : u'0');
        } catch (const Exception& e) {
            return u'R' + e.Message();
        }
    };
    FixedClock horloge(kMaintenant);
    ScopedClock portee(horloge);
    HasardFixe hasard;
    ScopedRandom chance(hasard);
    std::vector<std::unique_ptr<TvultarParam>> questionnaires;
    for (const Vecteur& v : vecteurs) {
        questionnaires.push_back(std::make_unique<TvultarParam>());
        RemplitQuestionnaire(*questionnaires.back(), v);
    }
    QStringList verdicts; // per formula: one character per vector, or "R" and the reason
    for (const QString& f : table) {
        QString ligne;
        for (auto& p : questionnaires) {
            const QString v = saisie(*p, f);
            if (v.startsWith(u'R')) {
                ligne = v;
                break;
            }
            ligne += v;
        }
        verdicts.append(ligne);
    }
    // The page posts V4's ticked boxes in their fields' order, whatever the
    // order they were ticked in, and decides with what it posts: the page is
    // judged against data entry reading what was posted.
    std::vector<std::unique_ptr<TvultarParam>> postes;
    for (Vecteur v : vecteurs) {
        std::sort(v.v4.begin(), v.v4.end());
        postes.push_back(std::make_unique<TvultarParam>());
        RemplitQuestionnaire(*postes.back(), v);
    }
    QStringList verdictsPostes;
    for (const QString& f : table) {
        QString ligne;
        for (auto& p : postes) {
            const QString v = saisie(*p, f);
            if (v.startsWith(u'R')) {
                ligne = v;
                break;
            }
            ligne += v;
        }
        verdictsPostes.append(ligne);
    }

    // The reading before quoted texts were read as text, written on demand.
    if (const QString avant = qEnvironmentVariable("SAISIE_LECTURES_AVANT"); !avant.isEmpty()) {
        QFile f(avant);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QSet<QString> vues;
        for (int j = 0; j < table.size(); ++j)
            if (tirees[size_t(j)].SansGuillemets() && !vues.contains(table[j])) {
                vues.insert(table[j]);
                f.write((verdicts[j] + u'\t' + table[j] + u'\n').toUtf8());
            }
        return;
    }

    // Against the reading before, the slips drawn, and each quoted text's
    // twin: its comparisons with V5 replaced by their truth.
    const QHash<QString, QString> lectures = LecturesAvant();
    int comparees = 0, relus = 0, formesLues = 0, changees = 0, fauxRefus = 0, fautesLues = 0,
        autresRaisons = 0, syntaxe = 0, citees = 0;
    QStringList details;
    auto note = [&details](const QString& d) {
        if (details.size() < 30)
            details.append(d);
    };
    for (int j = 0; j < table.size(); ++j) {
        const Tiree& t = tirees[size_t(j)];
        const QString& verdict = verdicts[j];
        const bool refusee = verdict.startsWith(u'R');
        if (t.faute) {
            if (!refusee) {
                ++fautesLues;
                note(QStringLiteral("slip read: %1").arg(t.formule));
            } else if (!t.raison.isEmpty() && verdict.mid(1) != t.raison) {
                ++autresRaisons;
                note(QStringLiteral("slip %1 refused with \"%2\", not \"%3\"")
                         .arg(t.formule, verdict.mid(1), t.raison));
            }
            continue;
        }
        if (t.valide) {
            ++formesLues;
            if (refusee) {
                ++fauxRefus;
                note(QStringLiteral("valid formula refused: %1 (%2)").arg(t.formule, verdict.mid(1)));
            }
            continue;
        }
        if (t.SansGuillemets()) {
            const auto avant = lectures.constFind(t.formule);
            if (avant == lectures.cend())
                continue;
            // Forms the reading before cut into pieces or did not know, read
            // since by their text: a number's signed exponent, the keywords
            // of truth; and the computed question's text, read since without
            // the blanks of its format.
            static const QRegularExpression relues(
                QStringLiteral("\\d[Ee][+-]\\d|\\b(VRAI|FAUX|TRUE|FALSE)\\b|"
                               "\\b(NBCAR|NBCHAR|VIDE|EMPTY|CNUM|VALINT|VALFLOAT)\\(\\s*V8\\s*\\)"),
                QRegularExpression::CaseInsensitiveOption);
            if (relues.match(t.formule).hasMatch()) {
                ++relus;
                continue;
            }
            ++comparees;
            // This piece's respondents of the reading before, or its refusal.
            const QString attendu = avant->startsWith(u'R') ? *avant : avant->mid(premier, dernier - premier);
            if (refusee && !avant->startsWith(u'R')) {
                ++fauxRefus;
                note(QStringLiteral("valid formula refused: %1 (%2)").arg(t.formule, verdict.mid(1)));
            } else if (attendu != verdict) {
                ++changees;
                note(QStringLiteral("changed: %1: %2 before, %3 now").arg(t.formule, *avant, verdict));
            }
            continue;
        }
        ++citees;
        bool lue = true;
        for (size_t k = 0; k < vecteurs.size() && lue; ++k) {
            const QString jumelle = saisie(*questionnaires[k], t.Jumelle(vecteurs[k]));
            if (jumelle.startsWith(u'R'))
                break; // a twin that is itself refused proves nothing
            if (refusee) {
                ++fauxRefus;
                note(QStringLiteral("valid formula refused: %1 (%2)").arg(t.formule, verdict.mid(1)));
                lue = false;
            } else if (verdict.at(qsizetype(k)) != jumelle.front()) {
                ++syntaxe;
                note(QStringLiteral("quoted text read as syntax: %1, vector %2: %3, its twin %4")
                         .arg(t.formule)
                         .arg(k)
                         .arg(verdict.at(qsizetype(k)))
                         .arg(jumelle));
                lue = false;
            }
        }
    }

    // Every reason, data entry's and the page's, quotes what the formula
    // holds.
    int citationsAbsentes = 0;
    for (int j = 0; j < table.size(); ++j) {
        for (const QString& raison :
             {verdicts[j].startsWith(u'R') ? verdicts[j].mid(1) : QString(), raisons[j]}) {
            const QStringList absentes = CitationsAbsentes(raison, table[j]);
            if (absentes.isEmpty())
                continue;
            ++citationsAbsentes;
            note(QStringLiteral("reason quoting what the formula does not hold: %1 -- %2")
                     .arg(table[j], raison));
        }
    }
    std::printf("reasons quoting what the formula does not hold: %d\n", citationsAbsentes);
    EXPECT_EQ(citationsAbsentes, 0);

    SKIP_SANS_OUTIL("node");
    // Every script of the page compiles, the refused formulas left out (the
    // same page in every piece: checked once).
    const QString fichier = dir.filePath(QStringLiteral("enq.HTM"));
    if (GetParam() == 0)
        EXPECT_EQ(ErreursScriptsPages({fichier}), QString());
    const TResultatDom r = ExecuteDom(html, evaluation);
    ASSERT_TRUE(r.errors.isEmpty()) << r.errors.join(u'\n').toStdString();
    const QJsonArray lignes = QJsonDocument::fromJson(r.result.toUtf8()).array();
    ASSERT_GE(lignes.size(), int(vecteurs.size())) << r.result.toStdString();
    ASSERT_EQ(lignes.size(), int(vecteurs.size())) << lignes.last().toString().toStdString();

    int accords = 0, echecs = 0, levees = 0, evaluations = 0;
    QMap<QString, int> pageSeule; // refused by the page, read by data entry
    QSet<int> formulesPageSeule;
    int refusCommuns = 0;
    QStringList fautes;
    for (size_t k = 0; k < vecteurs.size(); ++k) {
        const QString ligne = lignes.at(int(k)).toString();
        ASSERT_EQ(ligne.size(), table.size());
        for (int j = 0; j < table.size(); ++j) {
            const QChar page = ligne.at(j);
            const QString& verdict = verdictsPostes[j];
            const QString refusSaisie = verdict.startsWith(u'R') ? verdict.mid(1) : QString();
            const QChar saisieK = refusSaisie.isEmpty() ? verdict.at(qsizetype(k)) : QChar();
            evaluations += refusSaisie.isEmpty();
            if (page == u'r' || !refusSaisie.isEmpty()) {
                const QString refusPage = page == u'r' ? raisons[j] : QString();
                if (page == u'r' && refusPage == refusSaisie) {
                    refusCommuns += k == 0;
                    continue;
                }
                if (page == u'r' && refusSaisie.isEmpty()) {
                    if (!formulesPageSeule.contains(j)) {
                        formulesPageSeule.insert(j);
                        ++pageSeule[refusPage.section(u' ', 0, 2)];
                    }
                    continue;
                }
                ++echecs;
                if (fautes.size() < 40)
                    fautes.append(QStringLiteral("vector %1: %2 -> data entry refuses (%3), page %4 (%5)")
                                      .arg(k)
                                      .arg(table[j].left(120), refusSaisie, page, refusPage));
                continue;
            }
            if (page == saisieK) {
                ++accords;
                levees += page == u'1';
                continue;
            }
            ++echecs;
            if (fautes.size() < 40)
                fautes.append(
                    QStringLiteral("vector %1: %2 -> data entry %3, page %4 (%5)")
                        .arg(k)
                        .arg(table[j], saisieK, page, traducteur.Execute(doc.GetObjetDV(porteur), table[j])));
        }
    }
    std::printf("formulas: %d (%d with quoted texts); evaluations by data entry: %d; agreements: %d; "
                "disagreements: %d\n",
                int(table.size()), citees, evaluations, accords, echecs);
    std::printf("refused by both, same reason: %d formulas\n", refusCommuns);
    std::printf("left out of the page, read by data entry: %d formulas\n", int(formulesPageSeule.size()));
    for (auto it = pageSeule.cbegin(); it != pageSeule.cend(); ++it)
        std::printf("  %4d: %s...\n", it.value(), qPrintable(it.key()));
    std::printf(
        "wrong refusals of valid formulas: %d (%d drawn valid by construction); slips read as a value: "
        "%d; slips refused for another reason: %d; quoted texts read as syntax: %d\n",
        fauxRefus, formesLues, fautesLues, autresRaisons, syntaxe);
    std::printf("values changed on formulas without quotes against the reading before: %d of %d compared "
                "(%d holding forms read anew)\n",
                changees, comparees, relus);
    for (const QString& d : details)
        std::printf("  %s\n", qPrintable(d.left(300)));
    // Both outcomes are met, or the comparison proves little.
    EXPECT_GT(levees, accords / 5);
    EXPECT_LT(levees, accords * 4 / 5);
    EXPECT_GE(accords * kMorceaux, 5000); // over the three pieces, at least 5000
    EXPECT_EQ(echecs, 0) << fautes.join(u'\n').toStdString();
    // The page leaves out only what data entry refuses too, for the same
    // reason.
    EXPECT_EQ(formulesPageSeule.size(), 0);
    EXPECT_EQ(fauxRefus, 0);
    EXPECT_EQ(fautesLues, 0);
    EXPECT_EQ(autresRaisons, 0);
    EXPECT_EQ(syntaxe, 0);
    EXPECT_EQ(changees, 0);
    // The reading before covers the default table; another seed draws
    // formulas it never read.
    if (!qEnvironmentVariableIsSet("SAISIE_GRAINE") && !qEnvironmentVariableIsSet("SAISIE_TOURS")) {
        EXPECT_GE(comparees, 600);
    }
    // Refusals must not swallow the table.
    EXPECT_LT(refusees.size() * 3, table.size());

    // The page with all of them loads with no uncaught exception.
    SKIP_SANS_OUTIL("chromium");
    if (GetParam() == 0)
        EXPECT_EQ(ErreursChromium(dir.path(), {QStringLiteral("enq.HTM")}), QString());
}

INSTANTIATE_TEST_SUITE_P(Morceaux, FormulesDifferentiellesParMorceaux,
                         ::testing::Range(0, FormulesDifferentiellesParMorceaux::kMorceaux));

// The formulas of respondents' reports: each either written into the page
// or refused, never copied as it is.
TEST_F(FormulesDifferentielles, EachFormulaWrittenOrRefused)
{
    struct Cas
    {
        const char* formule;
        bool ecrite;
    };
    const Cas cas[] = {
        {"SOMME(V1;V2)>0", true},
        {"MAX(V1;V2)>3", true},
        {"@ET(V1>0;V2>0)", true},
        {"@NON(V1=5)", true},
        {"V1=1 000", true},
        {"V1^2=25", true},
        {"NON(V1=5)", true},
        {"ABS(V1)>2", true},
        {"V1=PI", true},
        {"et(V1>0;Ou(V2>0;v3=1))", true},
        {"SI(V1>0;1;0)=1", true},
        {"MOYENNE(V1:V2)>1", true},
        {"REPONDU(V5)=1", true},
        {"V5>3", true},
        {"ET(V1>0;VRAI)", true},
        {"ET(V1>0;VRAIE)", false}, // a word the language does not know
        {"SI(V5=\"a;b\";1;0)=1", true},
        {"RNB(\"ok)\";V5)=1", true},
        {"V1+>0", false},
        {"SOMME(V1;;V3)>0", false},
        {"V1=\"abc\"", true},
        {"V1=1e3", true},
        {"SOMME(2*V1;V2)>0", true},
        {"V1a=1", false},
        {"V2=1,5,5", false},
        {"V6>0", true},
        {"MOD(V1;3)=1", true},
        {"répondu(V1)=1", true},
        {"V1=NR", true},
        {"REPONDU(V4,2)=1", true},
        {"V5=\"l'été\"", true},
        {"NBCAR(V5)>2", true},
        {"ET()", false},
        {"()", false},
        {"V1>0 ET V2>0", false},
        {"V1=<5", false},
        {"(V1>0", false},
        {"V1>0)", false},
        {"V1=>5", false},
        {"V=1", false},
        {"V9=1", false},
        {"V1<V2<V3", false},
        {"SI(V1>0;1)=1", false},
        {"ALEA(5)>1", true},
        {"S3>0", true},
        {"YEAR(V6)>2000", true},
        {"V7>3600", true},
        {"V8=2", true},
        {"@HEURE>0", true},
        {"RANK(V4;2)=1", true},
        {"POSITION(V1;V1:V2)=1", true},
        {"RNB(\"R1\";V3:V4)=1", true},
        // The whole text of several answers follows the order they were
        // chosen in, which the page keeps for boxes.
        {"RNB(V5;V4)=1", true},
        {"RNB(\"R1¤R2\";V4)=1", true},
        {"RNB(\"/ R1 / R2 /\";V1:V8)=1", true},
        {"RNB(V4;V1)=1", true},
        {"YEAR(V1+1)=1900", false},
        {"S4>0", true},
        {"V1=<5", false},
        {"ET(V1>0;;V2>0)", false},
    };
    PageGeneree({});
    TDVS_CtrlFormules traducteur(&doc);
    QString script = QStringLiteral("var Val0,Val1,Val2,Val3,Val4,Val5,Val16,Txt4,r;\n");
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.formule);
        const QString js = traducteur.Execute(doc.GetObjetDV(1), QString::fromUtf8(c.formule));
        EXPECT_EQ(!js.isEmpty(), c.ecrite) << traducteur.Refus().toStdString();
        EXPECT_EQ(traducteur.Refus().isEmpty(), c.ecrite);
        if (!js.isEmpty())
            script += QStringLiteral("r = %1;\n").arg(js);
    }
    SKIP_SANS_OUTIL("node");
    EXPECT_EQ(ErreurNodeCheck(script), QString());
}

// Texts against quoted literals and decimals as typed, in the page, on the
// answers of one respondent; data entry gives the same verdicts (the same
// table runs on data entry alone in the questionnaire's tests).
TEST_F(FormulesDifferentielles, TextsAndDecimalsInThePage)
{
    struct Cas
    {
        const char* formule;
        bool attendu;
    };
    const Cas cas[] = {
        {"V5=\"abc\"", true},
        {"V5<>\"abc\"", false},
        {"\"abc\"=V5", true},
        {"V5=\"ABC\"", false},
        {"V5<\"abd\"", true},
        {"SI(V5=\"abc\";1;0)=1", true},
        {"SI(V5=\"x\";1;0)=1", false},
        {"V2*100=7", true},
        {"0,1*3=0,3", true},
        {"V2*3<>0,21", false},
        {"V2=0,070000001", false},
        {"V2>0,07", false},
        {"V1*0,1=0,7", true},
        {"V1=7", true},
        {"V1+1000000000000000=1000000000000007", true},
        {"V1+1000000000000000=1000000000000008", false}, // integers stay exact
    };
    QStringList formules;
    for (const Cas& c : cas)
        formules.append(QString::fromUtf8(c.formule));
    const QString html = PageGeneree(formules);
    ASSERT_TRUE(erreurs.isEmpty()) << erreurs.join(u'\n').toStdString();
    Vecteur v{7, 0.07, 1, {1}, QStringLiteral("abc"), QDate(2013, 7, 14), std::nullopt};
    TvultarParam p;
    RemplitQuestionnaire(p, v);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.formule);
        TArbre32Dir arbre(&p, FormulaFunctions);
        EXPECT_EQ(arbre.Teste(QString::fromUtf8(c.formule)), c.attendu);
    }
    SKIP_SANS_OUTIL("node");
    const TResultatDom r = ExecuteDom(html, QStringLiteral(R"JS(
(function(){
  var F=document.MRLFLD, leve, sortie="";
  F.Q1.value="7"; F.Q2.value="0,07"; F.Q5.value="abc"; F.Q6.value="14/07/2013";
  window.confirm=function(){ leve=true; return true; };
  for (var j=0;j<%1;j++){
    leve=false; window.CtrlFormulesConfirmes={};
    window["verif_CtrlRepFormule_1_"+j](true);
    sortie+=leve?"1":"0";
  }
  return sortie;
})()
)JS")
                                                .arg(int(std::size(cas))));
    ASSERT_TRUE(r.errors.isEmpty()) << r.errors.join(u'\n').toStdString();
    QString attendu;
    for (const Cas& c : cas)
        attendu += c.attendu ? u'1' : u'0';
    EXPECT_EQ(r.result, attendu);
}

// A range written high to low names the questions it names low to high, in
// data entry's tree (a computed question, a jump's or a control's
// condition) as in the page: «MAX(V3:V1)» is «MAX(V1:V3)», whichever list
// function reads it and whatever stands beside it.
TEST_F(FormulesDifferentielles, ARangeWrittenHighToLowReadsAsLowToHigh)
{
    struct Cas
    {
        const char* formule;
        bool attendu;
    };
    const Cas cas[] = {
        {"MAX(V3:V1)=7", true},
        {"MAX(V3:V1)=MAX(V1:V3)", true},
        {"MIN(V3:V1)=0,07", true},
        {"SOMME(V3:V1)=SOMME(V1:V3)", true},
        {"SOMME(V3:V1)=0", false},
        {"MOYENNE(V2:V1)=MOYENNE(V1;V2)", true},
        {"SUPERIEUR(V2:V1)=7", true},
        {"MAX(V3:V2;V1)=7", true},
        {"SOMME(V3 : V1,2*V1)=SOMME(V1:V3)+14", true},
    };
    QStringList formules;
    for (const Cas& c : cas)
        formules.append(QString::fromUtf8(c.formule));
    const QString html = PageGeneree(formules);
    ASSERT_TRUE(erreurs.isEmpty()) << erreurs.join(u'\n').toStdString();
    Vecteur v{7, 0.07, 1, {1}, QStringLiteral("abc"), QDate(2013, 7, 14), std::nullopt};
    TvultarParam p;
    RemplitQuestionnaire(p, v);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.formule);
        TArbre32Dir arbre(&p, FormulaFunctions);
        EXPECT_EQ(arbre.Teste(QString::fromUtf8(c.formule)), c.attendu);
    }
    SKIP_SANS_OUTIL("node");
    const TResultatDom r = ExecuteDom(html, QStringLiteral(R"JS(
(function(){
  var F=document.MRLFLD, leve, sortie="";
  F.Q1.value="7"; F.Q2.value="0,07"; F.Q5.value="abc"; F.Q6.value="14/07/2013";
  var radios=F.Q3R1;
  for (var i=0;i<radios.length;i++) radios[i].checked=(i==0);
  window.confirm=function(){ leve=true; return true; };
  for (var j=0;j<%1;j++){
    leve=false; window.CtrlFormulesConfirmes={};
    window["verif_CtrlRepFormule_1_"+j](true);
    sortie+=leve?"1":"0";
  }
  return sortie;
})()
)JS")
                                                .arg(int(std::size(cas))));
    ASSERT_TRUE(r.errors.isEmpty()) << r.errors.join(u'\n').toStdString();
    QString attendu;
    for (const Cas& c : cas)
        attendu += c.attendu ? u'1' : u'0';
    EXPECT_EQ(r.result, attendu);
}

// Nesting at the shared bound and past it: the page is generated whatever
// the depth, with the control, or with that one formula refused and
// reported in data entry's words.
TEST_F(FormulesDifferentielles, NestingBoundGivesAPage)
{
    QStringList formules;
    const int profondeurs[] = {199, 200, 201, 1000};
    for (int n : profondeurs)
        formules.append(QStringLiteral("ABS(").repeated(n) + QStringLiteral("V1") +
                        QString(u')').repeated(n) + QStringLiteral("=7"));
    const QString html = PageGeneree(formules);
    ASSERT_FALSE(html.isEmpty());
    EXPECT_TRUE(html.contains(QLatin1String("function verif_CtrlRepFormule_1_0(")));
    EXPECT_TRUE(html.contains(QLatin1String("function verif_CtrlRepFormule_1_1(")));
    EXPECT_FALSE(html.contains(QLatin1String("function verif_CtrlRepFormule_1_2(")));
    EXPECT_FALSE(html.contains(QLatin1String("function verif_CtrlRepFormule_1_3(")));
    ASSERT_EQ(erreurs.size(), 2);
    for (const QString& e : erreurs)
        EXPECT_TRUE(e.contains(QStringLiteral(": Formule trop imbriquée (plus de 200 niveaux)")))
            << e.right(200).toStdString();
    SKIP_SANS_OUTIL("node");
    EXPECT_EQ(ErreursScriptsPages({dir.filePath(QStringLiteral("enq.HTM"))}), QString());
}

// The order in which several answers were chosen, by presentation: boxes
// and lists give it (a list changed to another answer puts that answer
// last); ranks, cursors and a file's lines in one list do not, and what
// reads it is refused there, with that reason.
TEST_F(FormulesDifferentielles, OrderOfChoiceByPresentation)
{
    const QStringList lecteurs = {"RANK(V4;2)=1", "SCORERANK(V4;1)>0", "S4>0", "CNUM(V4)=0"};
    PageGeneree({QStringLiteral("RANK(V4;2)=1")});
    TDVQuali* v4 = nullptr;
    for (int i = 0; i < doc.Count() && !v4; ++i)
        if (auto* q = dynamic_cast<TDVQuali*>(doc.GetObjetDV(i)); q && q->NoVulQuestion() == 4)
            v4 = q;
    ASSERT_NE(v4, nullptr);
    struct Cas
    {
        const char* nom;
        std::function<void()> regle;
        const char* refus; // empty: written
    };
    // Every presentation whose fields show the order data entry keeps (the
    // ranks of a ranked question, the clicks and changes of the others, the
    // one answer of a cursor) is written; a Flash movie, mobile cards and a
    // file's lines in one list are refused, each with its reason.
    const auto presente = [v4](TTypePresQuali p, bool ordonnee) {
        return [v4, p, ordonnee] {
            v4->SetPresentation(p);
            v4->SetOrdonnee(ordonnee);
        };
    };
    const Cas cas[] = {
        {"boxes", [] {}, ""},
        {"lists", presente(TTypePresQuali::tqListe, false), ""},
        {"cursor", presente(TTypePresQuali::tqCurseur, false), ""},
        {"cursor without bar", presente(TTypePresQuali::tqCurseurSansBarre, false), ""},
        {"cursor without picture, ranked", presente(TTypePresQuali::tqCurseurSansImage, true), ""},
        {"image map", presente(TTypePresQuali::tqImageMAP, false), ""},
        {"image map, ranked", presente(TTypePresQuali::tqImageMAP, true), ""},
        {"Flash", presente(TTypePresQuali::tqFlash, false), "présentation 11"},
        {"ordered Flash", presente(TTypePresQuali::tqOrdonneeFlash, true), "présentation 12"},
        {"ordered HTML", presente(TTypePresQuali::tqOrdonneeHTML, false), ""},
        {"Flash tabs", presente(TTypePresQuali::tqTabFlash, false), ""},
        {"HTML tabs", presente(TTypePresQuali::tqTabHTML, false), ""},
        {"blocks clicked", presente(TTypePresQuali::tqSelectRepByHTML, false), ""},
        {"blocks clicked, ranked", presente(TTypePresQuali::tqSelectRepByHTML, true), ""},
        {"ranks", presente(TTypePresQuali::tqCocheNumGauche, true), ""},
        {"ranked lists", presente(TTypePresQuali::tqListe, true), ""},
        {"mobile cards",
         [this, v4] {
             v4->SetPresentation(TTypePresQuali::tqCocheNumGauche);
             v4->SetOrdonnee(false);
             doc.OptionDoc().SetParamExploit(TTypeExploitation::teCAMI);
         },
         "présentation cartes mobiles"},
        {"file",
         [this, v4] {
             doc.OptionDoc().SetParamExploit(TTypeExploitation::teCGI);
             v4->SetUseFichierTexte(true);
         },
         "présentation liste d'un fichier texte"},
    };
    TDVS_CtrlFormules traducteur(&doc);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        c.regle();
        for (const QString& f : lecteurs) {
            SCOPED_TRACE(f.toStdString());
            const bool ecrite = !traducteur.Execute(doc.GetObjetDV(1), f).isEmpty();
            EXPECT_EQ(ecrite, !*c.refus) << traducteur.Refus().toStdString();
            if (*c.refus) {
                EXPECT_EQ(traducteur.Refus(),
                          QStringLiteral("l'ordre dans lequel les réponses de la question 4 sont choisies "
                                         "n'est pas connu de la page (%1)")
                              .arg(QString::fromUtf8(c.refus)));
            }
        }
    }

    // The lists in a page: answer 3 chosen in the first, 2 in the second,
    // then the first emptied and 3 chosen again: 3 stays first, as the
    // lists post them (the first list's answer first).
    v4->SetUseFichierTexte(false);
    v4->SetPresentation(TTypePresQuali::tqListe);
    erreurs.clear();
    doc.GenereHTML(-1, false);
    ASSERT_TRUE(erreurs.isEmpty()) << erreurs.join(u'\n').toStdString();
    QFile fichier(dir.filePath(QStringLiteral("enq.HTM")));
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(fichier.readAll());
    SKIP_SANS_OUTIL("node");
    const TResultatDom r = ExecuteDom(html, QStringLiteral(R"JS(
(function(){
  var L=document.MRLFLD.Q4R1, leve=false, sortie=[];
  window.confirm=function(){ leve=true; return true; };
  var choisit=function(i,v){ L[i].value=v; L[i].dispatchEvent(new Event("change",{bubbles:true})); };
  var teste=function(){
    leve=false; window.CtrlFormulesConfirmes={};
    verif_CtrlRepFormule_1_0(true);
    sortie.push(JSON.stringify(FmOrdreChoix("Q4"))+(leve?"1":"0"));
  };
  choisit(0,"3"); choisit(1,"2"); teste();
  choisit(0,""); choisit(0,"3"); teste();
  return sortie.join(" ");
})()
)JS"));
    ASSERT_TRUE(r.errors.isEmpty()) << r.errors.join(u'\n').toStdString();
    EXPECT_EQ(r.result, QStringLiteral("[3,2]0 [3,2]0"));
}

// A ranked question's answers as data entry keeps them, in rank order:
// rankings given in the page's own fields (the grid of rank radios, the
// "kOr" fields of ordered HTML blocks, one list per rank) give RANK,
// SCORERANK and the answers' text as data entry's tree gives them on the
// same answers.
TEST_F(FormulesDifferentielles, RankedAnswersReadAsDataEntryKeepsThem)
{
    const std::vector<std::vector<int>> classements = {{3, 1, 4}, {1}, {4, 2, 1, 3}, {2, 4}, {}, {1, 3}};
    QStringList formules;
    // Which answers are ranked, without asking for their order: first, so
    // that no function reading the order has run in the page before them.
    for (int r = 1; r <= 4; ++r) {
        formules.append(QStringLiteral("REPONDU(V4,%1)=1").arg(r));
        formules.append(QStringLiteral("V4=%1").arg(r));
    }
    for (int n : {0, 2, 5, 8, 11})
        formules.append(QStringLiteral("NBCAR(V4)=%1").arg(n));
    for (int r = 1; r <= 4; ++r) {
        for (int place = 0; place <= 4; ++place)
            formules.append(QStringLiteral("RANK(V4;%1)=%2").arg(r).arg(place));
        for (const char* points : {"0", "4", "-1,5", "2,25"})
            formules.append(QStringLiteral("SCORERANK(V4;%1)=%2").arg(r).arg(QString::fromUtf8(points)));
    }
    for (const std::vector<int>& c : classements) {
        QStringList libelles;
        for (int k : c)
            libelles.append(QStringLiteral("R%1").arg(k));
        formules.append(QStringLiteral("RNB(\"%1\";V4)=1").arg(libelles.join(QStringLiteral("¤"))));
        formules.append(QStringLiteral("RNB(\"/ %1 /\";V4)=1").arg(libelles.join(QStringLiteral(" / "))));
    }
    PageGeneree(formules);
    TDVQuali* v4 = nullptr;
    for (int i = 0; i < doc.Count() && !v4; ++i)
        if (auto* q = dynamic_cast<TDVQuali*>(doc.GetObjetDV(i)); q && q->NoVulQuestion() == 4)
            v4 = q;
    ASSERT_NE(v4, nullptr);

    // Data entry's verdicts, one line per ranking; and on the same answers
    // as an unranked question posts them, in their fields' order.
    QStringList attendu, attenduPostes;
    for (const std::vector<int>& c : classements)
        for (QStringList* l : {&attendu, &attenduPostes}) {
            Vecteur v = Vecteurs()[0];
            v.v4 = c;
            if (l == &attenduPostes)
                std::sort(v.v4.begin(), v.v4.end());
            TvultarParam p;
            RemplitQuestionnaire(p, v);
            QString ligne;
            for (const QString& f : formules) {
                TArbre32Dir arbre(&p, FormulaFunctions);
                ligne += arbre.Teste(f) ? u'1' : u'0';
            }
            l->append(ligne);
        }
    QJsonArray rangs;
    for (const std::vector<int>& c : classements) {
        QJsonArray l;
        for (int k : c)
            l.append(k);
        rangs.append(l);
    }

    // An image map of four zones, zone k answer k.
    {
        QFile carte(dir.filePath(QStringLiteral("carte.htm")));
        ASSERT_TRUE(carte.open(QIODevice::WriteOnly));
        QByteArray zones;
        for (int k = 0; k < 4; ++k)
            zones += QStringLiteral("<area shape=\"rect\" coords=\"%1,0,%2,9\" href=\"#\" alt=\"z\">")
                         .arg(k * 10)
                         .arg(k * 10 + 9)
                         .toUtf8();
        carte.write("<html><body><img src=\"plan.png\" usemap=\"#m\"><map name=\"m\">" + zones +
                    "</map></body></html>");
    }
    v4->SetFichierMapping(dir.filePath(QStringLiteral("carte.htm")));
    v4->ZoneMapping().SetText(QStringLiteral("1=1\n2=2\n3=3\n4=4"));
    // Box pictures: the answer and its rank held in the answer's hidden
    // field.
    for (const char* image : {"vide.png", "coche.png", "grise.png"}) {
        QFile f(dir.filePath(QString::fromUtf8(image)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("PNG");
    }
    v4->SetImagesCaseEmpty(dir.filePath(QStringLiteral("vide.png")));
    v4->SetImagesCaseChecked(dir.filePath(QStringLiteral("coche.png")));
    v4->SetImagesCaseDisabled(dir.filePath(QStringLiteral("grise.png")));

    struct Cas
    {
        const char* nom;
        TTypePresQuali presentation;
        bool ordonnee;
        bool clics;       // the answers given first to last (else last rank first)
        const char* pose; // JS: gives answer k rank r (from 1) in form F (the lists are all Q4R1)
    };
    const Cas cas[] = {
        {"grid of rank radios", TTypePresQuali::tqCocheNumGauche, true, false, "F['Q4R'+k][r-1].click();"},
        {"grid of rank box pictures", TTypePresQuali::tqCocheNumGauche, true, false,
         "document.getElementById('img_Q4R'+k+'_'+r).click();"},
        {"ordered HTML blocks", TTypePresQuali::tqOrdonneeHTML, true, false, "F['Q4R'+k].value=k+'O'+r;"},
        {"one list per rank", TTypePresQuali::tqListe, true, false,
         "var L=F.Q4R1[r-1]; L.value=String(k); L.dispatchEvent(new Event('change',{bubbles:true}));"},
        // An image map's zones clicked in order: ranked, each takes the
        // first free place; else the answers are posted, and read, in their
        // fields' order.
        {"image map, ranked", TTypePresQuali::tqImageMAP, true, true,
         "document.getElementById('mapQ4_'+k).click();"},
        {"image map", TTypePresQuali::tqImageMAP, false, true,
         "document.getElementById('mapQ4_'+k).click();"},
    };
    TDVS_CtrlFormules traducteur(&doc);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        v4->SetPresentation(c.presentation);
        v4->SetOrdonnee(c.ordonnee);
        v4->SetIsMapping(c.presentation == TTypePresQuali::tqImageMAP);
        const bool images = QByteArray(c.nom).contains("pictures");
        v4->SetUseImagesCase(images);
        v4->SetUseImagesCasePerso(images);
        for (const QString& f : formules)
            ASSERT_FALSE(traducteur.Execute(doc.GetObjetDV(1), f).isEmpty())
                << f.toStdString() << ": " << traducteur.Refus().toStdString();
        erreurs.clear();
        doc.GenereHTML(-1, false);
        ASSERT_TRUE(erreurs.isEmpty()) << erreurs.join(u'\n').toStdString();
        QFile fichier(dir.filePath(QStringLiteral("enq.HTM")));
        ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(fichier.readAll());
        SKIP_SANS_OUTIL("node");
        // Each ranking given over an empty question, from its last rank to
        // its first where the ranks, not the clicks, say the order.
        const TResultatDom r =
            ExecuteDom(html, QStringLiteral(R"JS(
(function(){
  var F=document.MRLFLD, leve, sortie=[], classements=%1;
  window.confirm=function(){ leve=true; return true; };
  var vide=function(){
    var I=document.getElementsByTagName("img");
    for (var m=0;m<I.length;m++) I[m].dvsChecked=false;
    if (window.ObjMAPQ4){
      ClearMap('ObjMAPQ4');
      for (var m=0;m<ObjMAPQ4.length;m++){ ObjMAPQ4[m].Value=0; ObjMAPQ4[m].NomQuest=""; }
    }
    for (var k=1;F['Q4R'+k];k++){
      var O=F['Q4R'+k], L=(!O.type && O.length)?O:[O];
      for (var j=0;j<L.length;j++){ if (L[j].type=="radio") L[j].checked=false; else L[j].value=""; }
    }
  };
  for (var c=0;c<classements.length;c++){
    vide();
    FmOrdreChoix('Q4');
    for (var n=0;n<classements[c].length;n++){
      var r=%4?n+1:classements[c].length-n, k=classements[c][r-1]; %2
    }
    var ligne="";
    for (var j=0;j<%3;j++){
      leve=false; window.CtrlFormulesConfirmes={};
      window["verif_CtrlRepFormule_1_"+j](true);
      ligne+=leve?"1":"0";
    }
    sortie.push(ligne);
  }
  return sortie.join(" ");
})()
)JS")
                                 .arg(QString::fromUtf8(QJsonDocument(rangs).toJson(QJsonDocument::Compact)),
                                      QString::fromUtf8(c.pose))
                                 .arg(formules.size())
                                 .arg(c.clics ? QStringLiteral("true") : QStringLiteral("false")));
        ASSERT_TRUE(r.errors.isEmpty()) << r.errors.join(u'\n').toStdString();
        const QStringList lignes = r.result.split(u' ');
        const QStringList& voulu = c.ordonnee ? attendu : attenduPostes;
        ASSERT_EQ(lignes.size(), voulu.size()) << r.result.toStdString();
        for (qsizetype i = 0; i < voulu.size(); ++i)
            for (qsizetype j = 0; j < formules.size(); ++j)
                EXPECT_EQ(lignes[i].at(j), voulu[i].at(j))
                    << "ranking " << i << ": " << formules[j].toStdString();
    }
}

// The document of a number and five computed questions whose formulas play
// a sound, give a time (H), a number of days (D) or the clock's moment,
// every formula a control of the number, its page generated; and data
// entry's questionnaire made from the same document, the number answered.
class CalculeesSonHorloge : public FormulesDifferentielles
{
protected:
    QString PageCalculees(const QStringList& formules)
    {
        auto nombre = CreateObjetDV<TDVQuanti>(&doc, QStringLiteral("Nombre"));
        nombre->SetMin(-100000);
        nombre->SetMax(100000);
        TObjetDV* porteur = Ajoute(std::move(nombre));
        const char* const calculees[] = {"@SON(bip.wav)", "H(V1*60)", "D(V1)", "@HEURE", "@DATE"};
        for (const char* formule : calculees) {
            auto calcul = CreateObjetDV<TDVCalcul>(&doc, QStringLiteral("Calculée"));
            calcul->SetFormule(QString::fromUtf8(formule));
            Ajoute(std::move(calcul));
        }
        Ajoute(CreateObjetDV<TDVTexte>(&doc, QStringLiteral("Fin")));
        for (const QString& formule : formules) {
            TControlParTypeItem* controle = porteur->Controles().Add();
            controle->UseFormule = true;
            controle->InverseTest = false;
            controle->Formule = formule;
            controle->Message = QStringLiteral("leve");
        }
        EXPECT_TRUE(GenerePage());
        QString html;
        EXPECT_TRUE(LitPage(html));
        return html;
    }
    void Remplit(TvultarParam& p, const QString& reponse)
    {
        for (int i = 0; i < doc.Count(); ++i)
            if (TObjetDV* e = doc.GetObjetDV(i); e && e->NoVulQuestion() > 0 && e->NoVulQuestion() <= 6)
                p.AjouteVraiChamps(std::unique_ptr<TVultarQuestion>(e->GetVultarQuestion()));
        auto* v1 = dynamic_cast<TvultarQuanti*>(p.GetQuestion(1));
        ASSERT_NE(v1, nullptr);
        QString texte = reponse;
        v1->MetReponse(texte);
        p.CreerBuffer();
        for (int q = 2; q <= 6; ++q)
            p.Calcul(q);
    }
    // Each control run in the page for each answer; "1" raised, "0" not,
    // "r" left out of the page.
    QStringList VerdictsPage(const QString& html, const QStringList& reponses, const QStringList& noms)
    {
        const TResultatDom r = ExecuteDom(
            html,
            QStringLiteral(R"JS(
(function(){
  var F=document.MRLFLD, leve, sortie=[], R=%1, Noms=%2;
  Date.now=function(){ return %3; };
  window.confirm=function(){ leve=true; return true; };
  for (var k=0;k<R.length;k++){
    F.Q1.value=R[k];
    var ligne="";
    for (var j=0;j<Noms.length;j++){
      if (!Noms[j]) { ligne+="r"; continue; }
      leve=false; window.CtrlFormulesConfirmes={};
      window[Noms[j]](true);
      ligne+=leve?"1":"0";
    }
    sortie.push(ligne);
  }
  return JSON.stringify(sortie);
})()
)JS")
                .arg(QString::fromUtf8(
                         QJsonDocument(QJsonArray::fromStringList(reponses)).toJson(QJsonDocument::Compact)),
                     QString::fromUtf8(
                         QJsonDocument(QJsonArray::fromStringList(noms)).toJson(QJsonDocument::Compact)))
                .arg(kMaintenant.toMSecsSinceEpoch()));
        EXPECT_TRUE(r.errors.isEmpty()) << r.errors.join(u'\n').toStdString();
        QStringList lignes;
        for (const QJsonValue& l : QJsonDocument::fromJson(r.result.toUtf8()).array())
            lignes.append(l.toString());
        return lignes;
    }
};

// Their value and their text read by the page as data entry reads them.
// Expected verdicts worked out by hand: a sound leaves the question without
// answer and without text; H() writes "hh:mm:ss", D() "Aucun jour",
// "1 jour", "n jours"; no value makes the question not concerned; an
// unanswered number counts 0 in an operation.
TEST_F(CalculeesSonHorloge, ReadAlikeByDataEntryAndThePage)
{
    struct Cas
    {
        const char* formule;
        const char* attendu; // for V1 = 90, 1, 0, unanswered
    };
    const Cas cas[] = {
        {"V2=NR", "1111"},
        {"REPONDU(V2)=0", "1111"},
        {"RNB(NR;V2)+RNB(NC;V2)=1", "1111"},
        {"NBCAR(V2)+VIDE(V2)=0", "1111"},
        {"V3=5400", "1000"},
        {"RNB(\"01:30:00\";V3)=1", "1000"},
        {"RNB(\"00:01:00\";V3)=1", "0100"},
        {"NBCAR(V3)=8", "1111"},
        {"RNB(NC;V3;V4)=1", "0001"},
        {"RNB(\"90 jours\";V4)=1", "1000"},
        {"RNB(\"1 jour\";V4)=1", "0100"},
        {"RNB(\"Aucun jour\";V4)=1", "0010"},
        {"V4=REPONDU(V1)*V1", "1110"},
        {"V5=37815", "1111"},
        {"RNB(\"10:30:15\";V5)=1", "1111"},
        {"RNB(\"14/12/2026\";V6)=1", "1111"},
        {"YEAR(V6)*100+MONTH(V6)=202612", "1111"},
        {"POSITION(V3;V3:V5)=2", "1110"},
        {"REPONDU(V5,1)+REPONDU(V3,1)=0", "1111"},
    };
    QStringList formules, noms;
    for (size_t j = 0; j < std::size(cas); ++j) {
        formules.append(QString::fromUtf8(cas[j].formule));
        noms.append(QStringLiteral("verif_CtrlRepFormule_0_%1").arg(j));
    }
    const QString html = PageCalculees(formules);
    ASSERT_TRUE(erreurs.isEmpty()) << erreurs.join(u'\n').toStdString();

    const QStringList reponses = {QStringLiteral("90"), QStringLiteral("1"), QStringLiteral("0"), QString()};
    FixedClock horloge(kMaintenant);
    ScopedClock portee(horloge);
    for (int k = 0; k < reponses.size(); ++k) {
        TvultarParam p;
        Remplit(p, reponses[k]);
        for (const Cas& c : cas) {
            SCOPED_TRACE(QStringLiteral("%1, V1 = \"%2\"")
                             .arg(QString::fromUtf8(c.formule), reponses[k])
                             .toStdString());
            TArbre32Dir arbre(&p, FormulaFunctions);
            EXPECT_EQ(arbre.Teste(QString::fromUtf8(c.formule)), c.attendu[k] == '1');
        }
    }
    SKIP_SANS_OUTIL("node");
    const QStringList lignes = VerdictsPage(html, reponses, noms);
    ASSERT_EQ(lignes.size(), reponses.size());
    for (int k = 0; k < reponses.size(); ++k)
        for (size_t j = 0; j < std::size(cas); ++j) {
            SCOPED_TRACE(cas[j].formule);
            EXPECT_EQ(lignes[k].at(int(j)), QChar(QLatin1Char(cas[j].attendu[k])))
                << "V1 = \"" << reponses[k].toStdString() << "\"";
        }
}

// Formulas drawn over the number and the five computed questions: their
// values, texts, answer numbers, lists and tests, in comparisons; data
// entry and the page agree on every answer, or both refuse alike. Scores
// of computed questions (by ranges) are not drawn: the page refuses them.
TEST_F(CalculeesSonHorloge, DrawnFormulasAgree)
{
    const quint64 graine = tirage::Graine(20261215u);
    const int nombre = tirage::Tours(150);
    tirage::Annonce(graine, nombre);
    Tirage tireur(tirage::Germe32(graine));
    auto question = [&tireur]() { return QStringLiteral("V%1").arg(1 + tireur.Entre(6)); };
    auto terme = [&]() -> QString {
        switch (tireur.Entre(11)) {
        case 0:
            return tireur.Mot(tireur.Entre(2) ? "NBCAR" : "VIDE") + u'(' + question() + u')';
        case 1:
            return QStringLiteral("RNB(") +
                   (tireur.Entre(3) ? tireur.Parmi({"RQ", "NR", "NC", "1", "\"01:30:00\"", "\"90 jours\"",
                                                    "\"1 jour\"", "\"Aucun jour\"", "\"14/12/2026\"",
                                                    "\"10:30:15\"", "\"\"", "\"00:00:00\""})
                                    : question()) +
                   u';' + tireur.Parmi({"V1:V6", "V2;V3", "V3:V5", "V1,V6", "V4"}) + u')';
        case 2:
            return QStringLiteral("POSITION(") + question() + u';' +
                   tireur.Parmi({"V1:V6", "V3:V5", "V1,V3,V4"}) + tireur.Parmi({"", ";D", ";D;1", ";A;1"}) +
                   u')';
        case 3:
            return tireur.Mot("REPONDU") + u'(' + question() +
                   (tireur.Entre(2) ? QStringLiteral(",%1").arg(tireur.Entre(3)) : QString()) + u')';
        case 4:
            return tireur.Parmi({"CNUM", "VALINT", "VALFLOAT", "YEAR", "MONTH", "DAY"}) + u'(' + question() +
                   u')';
        case 5:
        case 6:
            return tireur.Parmi({"SOMME", "MAX", "MIN", "MOYENNE"}) + QStringLiteral("(V1:V6)");
        default:
            return question();
        }
    };
    QStringList formules, noms;
    for (int i = 0; i < nombre; ++i) {
        QString f = terme();
        if (tireur.Entre(3) == 0)
            f += tireur.Parmi({"+", "-", "*"}) + terme();
        f += tireur.Parmi({"=", "<>", "<", ">", "<=", ">="}) +
             tireur.Parmi({"0", "1", "2", "8", "10", "90", "5400", "37815", "46005", "2026", "NR"});
        formules.append(f);
        noms.append(QStringLiteral("verif_CtrlRepFormule_0_%1").arg(i));
    }
    const QString html = PageCalculees(formules);
    TDVS_CtrlFormules traducteur(&doc);
    QStringList raisons;
    for (int j = 0; j < formules.size(); ++j) {
        const bool ecrite = !traducteur.Execute(doc.GetObjetDV(0), formules[j]).isEmpty();
        raisons.append(ecrite ? QString() : traducteur.Refus());
        if (!ecrite)
            noms[j].clear();
    }
    SKIP_SANS_OUTIL("node");
    const QStringList reponses = {QStringLiteral("90"), QStringLiteral("1"),   QStringLiteral("0"), QString(),
                                  QStringLiteral("-5"), QStringLiteral("1500")};
    const QStringList lignes = VerdictsPage(html, reponses, noms);
    ASSERT_EQ(lignes.size(), reponses.size());
    FixedClock horloge(kMaintenant);
    ScopedClock portee(horloge);
    int evaluations = 0;
    QStringList fautes;
    QSet<int> pageSeule;
    for (int k = 0; k < reponses.size(); ++k) {
        TvultarParam p;
        Remplit(p, reponses[k]);
        for (int j = 0; j < formules.size(); ++j) {
            QString saisie;
            try {
                TArbre32Dir arbre(&p, FormulaFunctions);
                saisie = arbre.Teste(formules[j]) ? QStringLiteral("1") : QStringLiteral("0");
                ++evaluations;
            } catch (const Exception& e) {
                if (e.Message() != raisons[j])
                    fautes.append(QStringLiteral("%1, V1 = \"%2\": data entry refuses (%3), page (%4)")
                                      .arg(formules[j], reponses[k], e.Message(), raisons[j]));
                continue;
            }
            if (!raisons[j].isEmpty()) {
                if (!pageSeule.contains(j))
                    fautes.append(
                        QStringLiteral("%1: left out of the page (%2)").arg(formules[j], raisons[j]));
                pageSeule.insert(j);
            } else if (lignes[k].at(j) != saisie.front())
                fautes.append(QStringLiteral("%1, V1 = \"%2\": data entry %3, page %4")
                                  .arg(formules[j], reponses[k], saisie, lignes[k].at(j)));
        }
    }
    std::printf("formulas: %d; evaluations by data entry: %d; disagreements and refusals by the page alone: "
                "%d; replay: %s\n",
                int(formules.size()), evaluations, int(fautes.size()),
                tirage::Rejoue(graine, nombre).c_str());
    EXPECT_EQ(pageSeule.size(), 0);
    EXPECT_TRUE(fautes.isEmpty()) << fautes.mid(0, 30).join(u'\n').toStdString();
}

// Questions out of the respondent's route. Data entry leaves a question its
// route does not reach not concerned and unanswered; the page shows such a
// question under a display condition that the server finds not met (its
// field TESTQ<n> not "1"), and then writes none of its fields. Every kind
// is shown under a condition of V1 here; each answer set leaves some of them
// out of route (the page's condition fields written as the server writes
// them), and drawn formulas read them: values, texts, answer numbers, the
// tests of RNB (NC among them), a computed question reading one. A computed
// question has no field nor zone in the page, so nothing there tells that a
// route skips it: it is kept on the route here.
class QuestionsHorsRoute : public FormulesDifferentielles
{
protected:
    struct Reponses
    {
        QString v2; // decimal number as typed
        int v3 = 0; // 0: none
        std::set<int> v4;
        QString v5, v6, v7; // text, date, time as typed
        std::set<int> horsRoute;
    };
    QString PageHorsRoute(const QStringList& formules)
    {
        auto nombre = CreateObjetDV<TDVQuanti>(&doc, QStringLiteral("Filtre"));
        nombre->SetMin(-100000);
        nombre->SetMax(100000);
        TObjetDV* porteur = Ajoute(std::move(nombre));
        auto decimal = CreateObjetDV<TDVQuanti>(&doc, QStringLiteral("Décimal"));
        decimal->SetDecimal(2);
        decimal->SetMin(-100000);
        decimal->SetMax(100000);
        Ajoute(std::move(decimal));
        Quali("Une seule", false);
        Quali("Plusieurs", true);
        Ajoute(CreateObjetDV<TDVTexte>(&doc, QStringLiteral("Texte")));
        auto date = CreateObjetDV<TDVDate>(&doc, QStringLiteral("Date"));
        date->SetDateDeb(1);
        date->SetDateFin(80000);
        Ajoute(std::move(date));
        Ajoute(CreateObjetDV<TDVHeure>(&doc, QStringLiteral("Heure")));
        auto calcul = CreateObjetDV<TDVCalcul>(&doc, QStringLiteral("Calculée"));
        calcul->SetFormule(QStringLiteral("V2*2+V1"));
        Ajoute(std::move(calcul));
        Ajoute(CreateObjetDV<TDVTexte>(&doc, QStringLiteral("Fin")));
        TLAffCondItem& conditions = doc.OptionDoc().LstAffCond();
        conditions.SetUseAbsoluteIndexDest(false);
        for (int i = 0; i < doc.Count(); ++i) {
            TObjetDV* e = doc.GetObjetDV(i);
            if (!e || e->NoVulQuestion() < 2 || e->NoVulQuestion() > 8)
                continue;
            e->SetAffichageConditionnel(true);
            auto condition = std::make_unique<TAffCondItem>(&conditions);
            condition->SetObjIndexSrce(porteur);
            condition->SetObjIndexDest(e);
            condition->SetStatut(TTypeAffichage::taAfficher);
            condition->LRep.Assign(QStringList{QStringLiteral("1")});
            conditions.Add(std::move(condition));
        }
        for (const QString& formule : formules) {
            TControlParTypeItem* controle = porteur->Controles().Add();
            controle->UseFormule = true;
            controle->InverseTest = false;
            controle->Formule = formule;
            controle->Message = QStringLiteral("leve");
        }
        EXPECT_TRUE(GenerePage());
        QString html;
        EXPECT_TRUE(LitPage(html));
        return html;
    }
    // Data entry's questionnaire made from the document, answered, the
    // questions out of route left as a new respondent's stand.
    void Remplit(TvultarParam& p, const Reponses& r)
    {
        for (int i = 0; i < doc.Count(); ++i)
            if (TObjetDV* e = doc.GetObjetDV(i); e && e->NoVulQuestion() > 0 && e->NoVulQuestion() <= 8)
                p.AjouteVraiChamps(std::unique_ptr<TVultarQuestion>(e->GetVultarQuestion()));
        auto hors = [&r](int n) { return r.horsRoute.count(n) > 0; };
        QString texte = QStringLiteral("1");
        dynamic_cast<TvultarQuanti&>(*p.GetQuestion(1)).MetReponse(texte);
        for (int n = 2; n <= 7; ++n) {
            TVultarQuestion& q = *p.GetQuestion(n);
            if (hors(n)) {
                q.TypeRep = StatutRep::NonConcerne;
                q.Setnc(true);
                q.Repondu = false;
                continue;
            }
            if (n == 2) {
                texte = r.v2;
                dynamic_cast<TvultarQuanti&>(q).MetReponse(texte);
            } else if (n == 3 || n == 4) {
                auto& quali = dynamic_cast<TvultarQuali&>(q);
                std::set<int> codes = n == 4 ? r.v4 : std::set<int>{};
                if (n == 3 && r.v3 > 0)
                    codes.insert(r.v3);
                int k = 0;
                for (int c : codes)
                    quali.rep[size_t(k++)] = quint8(c);
                quali.LeNbRep = quint8(codes.size());
                quali.SetTypeRep(codes.empty() ? 0 : quali.NbrRep == 1 ? quali.rep[0] : quali.LeNbRep);
            } else if (n == 7) {
                if (!r.v7.isEmpty())
                    dynamic_cast<TvultarHeure&>(q).SetTime(
                        QTime::fromString(r.v7, QStringLiteral("HH:mm:ss")).msecsSinceStartOfDay() /
                        86400000.0);
            } else {
                q.SetString(n == 5 ? r.v5 : r.v6);
            }
        }
        p.CreerBuffer();
        if (hors(8)) {
            TVultarQuestion& q = *p.GetQuestion(8);
            q.TypeRep = StatutRep::NonConcerne;
            q.Setnc(true);
            q.Repondu = false;
        } else {
            p.Calcul(8);
        }
    }
    // The page as the server sends it for these answers: each condition
    // field "1" or "0"; then the answers typed in the fields written.
    QString Verdicts(QString html, const Reponses& r, const QStringList& noms)
    {
        for (int n = 2; n <= 8; ++n) {
            const QRegularExpression champ(QStringLiteral("NAME=\"TESTQ%1\" VALUE=\"[^\"]*\"").arg(n));
            html.replace(
                champ,
                QStringLiteral("NAME=\"TESTQ%1\" VALUE=\"%2\"").arg(n).arg(r.horsRoute.count(n) ? 0 : 1));
        }
        QJsonArray coches;
        for (int c : r.v4)
            coches.append(c);
        const TResultatDom d = ExecuteDom(
            html,
            QStringLiteral(R"JS(
(function(){
  var F=document.MRLFLD, leve, ligne="", erreur=null, Noms=%1, R=%2;
  window.confirm=function(){ leve=true; return true; };
  var Met=function(n,v){ if (F[n]) F[n].value=v; };
  Met("Q1","1"); Met("Q2",R.v2); Met("Q5",R.v5); Met("Q6",R.v6); Met("Q7",R.v7);
  var radios=F.Q3R1;
  if (radios) for (var i=0;i<radios.length;i++) radios[i].checked=(i+1==R.v3);
  for (var i=1;i<=4;i++) if (F["Q4R"+i]) F["Q4R"+i].checked=R.v4.indexOf(i)>=0;
  for (var j=0;j<Noms.length;j++){
    if (!Noms[j]) { ligne+="r"; continue; }
    leve=false; window.CtrlFormulesConfirmes={};
    try { window[Noms[j]](true); ligne+=leve?"1":"0"; }
    catch(e) { ligne+="e"; if (!erreur) erreur=Noms[j]+": "+e.message; }
  }
  return erreur?erreur:ligne;
})()
)JS")
                .arg(QString::fromUtf8(
                         QJsonDocument(QJsonArray::fromStringList(noms)).toJson(QJsonDocument::Compact)),
                     QStringLiteral("{v2:%1,v3:%2,v4:%3,v5:%4,v6:%5,v7:%6}")
                         .arg(QString::fromUtf8(
                                  QJsonDocument(QJsonArray{r.v2}).toJson(QJsonDocument::Compact)) +
                                  QStringLiteral("[0]"),
                              QString::number(r.v3),
                              QString::fromUtf8(QJsonDocument(coches).toJson(QJsonDocument::Compact)),
                              QString::fromUtf8(
                                  QJsonDocument(QJsonArray{r.v5}).toJson(QJsonDocument::Compact)) +
                                  QStringLiteral("[0]"),
                              QString::fromUtf8(
                                  QJsonDocument(QJsonArray{r.v6}).toJson(QJsonDocument::Compact)) +
                                  QStringLiteral("[0]"),
                              QString::fromUtf8(
                                  QJsonDocument(QJsonArray{r.v7}).toJson(QJsonDocument::Compact)) +
                                  QStringLiteral("[0]"))));
        EXPECT_TRUE(d.errors.isEmpty()) << d.errors.join(u'\n').toStdString();
        return d.result;
    }
};

TEST_F(QuestionsHorsRoute, ReadAlikeByDataEntryAndThePage)
{
    const quint64 graine = tirage::Graine(20261216u);
    const int nombre = tirage::Tours(200);
    tirage::Annonce(graine, nombre);
    Tirage tireur(tirage::Germe32(graine));
    auto question = [&tireur]() { return QStringLiteral("V%1").arg(2 + tireur.Entre(7)); };
    auto terme = [&]() -> QString {
        switch (tireur.Entre(10)) {
        case 0:
            return tireur.Mot(tireur.Entre(2) ? "NBCAR" : "VIDE") + u'(' + question() + u')';
        case 1:
        case 2:
            return QStringLiteral("RNB(") +
                   tireur.Parmi({"RQ", "NR", "NC", "NC", "1", "2", "\"R1\"", "\"abc\"", "\"\""}) + u';' +
                   tireur.Parmi({"V2:V8", "V2;V3", "V4:V8", "V8", "V3,V5"}) + u')';
        case 3:
            return QStringLiteral("POSITION(") + question() + u';' + tireur.Parmi({"V2:V8", "V2,V3,V8"}) +
                   tireur.Parmi({"", ";D", ";D;1"}) + u')';
        case 4:
            return tireur.Mot("REPONDU") + u'(' + question() +
                   (tireur.Entre(2) ? QStringLiteral(",%1").arg(tireur.Entre(4)) : QString()) + u')';
        case 5:
            // Several answers ticked with no click seen read in their
            // fields' order on both sides here.
            return tireur.Parmi({"CNUM", "VALINT", "YEAR"}) + u'(' +
                   tireur.Parmi({"V2", "V3", "V4", "V5", "V6", "V7", "V8"}) + u')';
        case 6:
            return tireur.Parmi({"SOMME", "MAX", "MOYENNE"}) + QStringLiteral("(V2:V8)");
        case 7:
            return QStringLiteral("S3");
        default:
            return question();
        }
    };
    QStringList formules, noms;
    for (int i = 0; i < nombre; ++i) {
        QString f = terme();
        if (tireur.Entre(3) == 0)
            f += tireur.Parmi({"+", "-", "*"}) + terme();
        f += tireur.Parmi({"=", "<>", "<", ">", "<=", ">="}) +
             tireur.Parmi({"0", "1", "2", "3", "5", "8", "10", "NR", "2,5", "41469"});
        formules.append(f);
        noms.append(QStringLiteral("verif_CtrlRepFormule_0_%1").arg(i));
    }
    const QString html = PageHorsRoute(formules);
    TDVS_CtrlFormules traducteur(&doc);
    QStringList raisons;
    for (int j = 0; j < formules.size(); ++j) {
        const bool ecrite = !traducteur.Execute(doc.GetObjetDV(0), formules[j]).isEmpty();
        raisons.append(ecrite ? QString() : traducteur.Refus());
        if (!ecrite)
            noms[j].clear();
    }
    const std::vector<Reponses> jeux = {
        {QStringLiteral("2,5"),
         1,
         {1, 3},
         QStringLiteral("abc"),
         QStringLiteral("14/07/2013"),
         QStringLiteral("08:30:00"),
         {}},
        {QStringLiteral("2,5"),
         1,
         {1, 3},
         QStringLiteral("abc"),
         QStringLiteral("14/07/2013"),
         QStringLiteral("08:30:00"),
         {2, 3, 4, 5, 6, 7}},
        {QStringLiteral("3"),
         2,
         {2},
         QStringLiteral("R1"),
         QStringLiteral("01/01/1990"),
         QStringLiteral("12:00:00"),
         {2, 5}},
        {QString(), 0, {}, QString(), QString(), QString(), {3, 4}},
        {QStringLiteral("-1"),
         4,
         {1, 2, 3, 4},
         QStringLiteral("x"),
         QStringLiteral("29/02/2000"),
         QStringLiteral("00:00:01"),
         {6, 7}},
        {QStringLiteral("0,5"),
         3,
         {4},
         QStringLiteral("0"),
         QStringLiteral("31/12/1999"),
         QStringLiteral("23:59:59"),
         {2}},
    };
    SKIP_SANS_OUTIL("node");
    int evaluations = 0;
    QStringList fautes;
    QSet<int> pageSeule;
    for (size_t k = 0; k < jeux.size(); ++k) {
        const QString ligne = Verdicts(html, jeux[k], noms);
        ASSERT_EQ(ligne.size(), formules.size()) << ligne.toStdString();
        TvultarParam p;
        Remplit(p, jeux[k]);
        for (int j = 0; j < formules.size(); ++j) {
            QChar saisie;
            try {
                TArbre32Dir arbre(&p, FormulaFunctions);
                saisie = arbre.Teste(formules[j]) ? u'1' : u'0';
                ++evaluations;
            } catch (const Exception& e) {
                if (e.Message() != raisons[j])
                    fautes.append(QStringLiteral("%1, set %2: data entry refuses (%3), page (%4)")
                                      .arg(formules[j])
                                      .arg(k)
                                      .arg(e.Message(), raisons[j]));
                continue;
            }
            if (!raisons[j].isEmpty()) {
                if (!pageSeule.contains(j))
                    fautes.append(
                        QStringLiteral("%1: left out of the page (%2)").arg(formules[j], raisons[j]));
                pageSeule.insert(j);
            } else if (ligne.at(j) != saisie)
                fautes.append(QStringLiteral("%1, set %2: data entry %3, page %4 (%5)")
                                  .arg(formules[j])
                                  .arg(k)
                                  .arg(saisie)
                                  .arg(ligne.at(j))
                                  .arg(traducteur.Execute(doc.GetObjetDV(0), formules[j]).left(600)));
        }
    }
    std::printf("formulas: %d; evaluations by data entry: %d; disagreements and refusals by the page alone: "
                "%d; replay: %s\n",
                int(formules.size()), evaluations, int(fautes.size()),
                tirage::Rejoue(graine, nombre).c_str());
    EXPECT_EQ(pageSeule.size(), 0);
    EXPECT_TRUE(fautes.isEmpty()) << fautes.mid(0, 20).join(u'\n').toStdString();
}

// The texts of dates shown in the page's formats, as data entry writes them
// under the question's grouping code (VIDE, RNB) and under the kind's own
// (NBCAR).
TEST_F(CalculeesSonHorloge, DateTextsInEachFormat)
{
    auto nombre = CreateObjetDV<TDVQuanti>(&doc, QStringLiteral("Nombre"));
    TObjetDV* porteur = Ajoute(std::move(nombre));
    const TTypeFormatDate formats[] = {TTypeFormatDate::tdAAAAMMJJ, TTypeFormatDate::tdMMJJAAAA,
                                       TTypeFormatDate::tdJJMMAAAA};
    for (TTypeFormatDate format : formats) {
        auto date = CreateObjetDV<TDVDate>(&doc, QStringLiteral("Date"));
        date->SetDateDeb(1);
        date->SetDateFin(80000);
        date->SetFormatDeDate(format);
        Ajoute(std::move(date));
    }
    Ajoute(CreateObjetDV<TDVTexte>(&doc, QStringLiteral("Fin")));
    // The month/day/year question writes the long date with the names of
    // the day and the month under its own grouping code.
    QStringList formules = {QStringLiteral("NBCAR(V3)=10")};
    for (int n : {2, 4})
        for (const char* f : {"NBCAR(V%1)=10", "VIDE(V%1)=10", "RNB(\"2013/07/14\";V%1)=1",
                              "RNB(\"07/14/2013\";V%1)=1", "RNB(\"14/07/2013\";V%1)=1", "RNB(\"\";V%1)=1"})
            formules.append(QString::fromUtf8(f).arg(n));
    for (const QString& formule : formules) {
        TControlParTypeItem* controle = porteur->Controles().Add();
        controle->UseFormule = true;
        controle->InverseTest = false;
        controle->Formule = formule;
        controle->Message = QStringLiteral("leve");
    }
    ASSERT_TRUE(GenerePage());
    EXPECT_TRUE(erreurs.isEmpty()) << erreurs.join(u'\n').toStdString();
    QString html;
    ASSERT_TRUE(LitPage(html));

    TvultarParam p;
    for (int i = 0; i < doc.Count(); ++i)
        if (TObjetDV* e = doc.GetObjetDV(i); e && e->NoVulQuestion() > 0 && e->NoVulQuestion() <= 4)
            p.AjouteVraiChamps(std::unique_ptr<TVultarQuestion>(e->GetVultarQuestion()));
    for (int n = 2; n <= 4; ++n)
        dynamic_cast<TvultarDate&>(*p.GetQuestion(n)).SetDate(DateToDouble(QDate(2013, 7, 14)));
    p.CreerBuffer();
    QString saisie;
    for (const QString& formule : formules) {
        TArbre32Dir arbre(&p, FormulaFunctions);
        saisie += arbre.Teste(formule) ? u'1' : u'0';
    }
    SKIP_SANS_OUTIL("node");
    const TResultatDom r = ExecuteDom(html, QStringLiteral(R"JS(
(function(){
  var F=document.MRLFLD, leve, ligne="";
  window.confirm=function(){ leve=true; return true; };
  F.Q2.value="2013/07/14"; F.Q3.value="07/14/2013"; F.Q4.value="14/07/2013";
  for (var j=0;j<%1;j++){
    leve=false; window.CtrlFormulesConfirmes={};
    var g=window["verif_CtrlRepFormule_0_"+j];
    if (!g) { ligne+="r"; continue; }
    g(true);
    ligne+=leve?"1":"0";
  }
  return ligne;
})()
)JS")
                                                .arg(formules.size()));
    ASSERT_TRUE(r.errors.isEmpty()) << r.errors.join(u'\n').toStdString();
    EXPECT_EQ(r.result, saisie) << formules.join(u' ').toStdString();
}

// The parts of a date answer (ANNEE, MOIS, JOUR, JOURSEM and their English
// names, with "@", in any case), drawn over date questions in the page's
// three formats whose data-entry question holds every display code the
// questionnaire may give it (0 writes «vendredi 14 juillet 1989», a code a
// main window sets only once it has shown the question): data entry reads
// the answer's day whatever its text, as the page does, and both give the
// part the answer's own date has.
TEST_F(CalculeesSonHorloge, DatePartsUnderEveryDisplayCode)
{
    const quint64 graine = tirage::Graine(20261217u);
    const int nombre = tirage::Tours(80);
    tirage::Annonce(graine, nombre);
    auto entier = CreateObjetDV<TDVQuanti>(&doc, QStringLiteral("Nombre"));
    TObjetDV* porteur = Ajoute(std::move(entier));
    const TTypeFormatDate formats[] = {TTypeFormatDate::tdJJMMAAAA, TTypeFormatDate::tdAAAAMMJJ,
                                       TTypeFormatDate::tdMMJJAAAA};
    for (TTypeFormatDate format : formats) {
        auto date = CreateObjetDV<TDVDate>(&doc, QStringLiteral("Date"));
        date->SetDateDeb(1);
        date->SetDateFin(80000);
        date->SetFormatDeDate(format);
        Ajoute(std::move(date));
    }
    Ajoute(CreateObjetDV<TDVTexte>(&doc, QStringLiteral("Fin")));

    // Each answer set: the dates of V2 to V4 (null: unanswered).
    const std::vector<std::array<QDate, 3>> jeux = {
        {QDate(2013, 7, 14), QDate(1989, 7, 14), QDate(2000, 2, 29)},
        {QDate(1900, 1, 1), QDate(), QDate(2024, 12, 31)},
        {QDate(2026, 12, 14), QDate(1999, 12, 31), QDate(2013, 7, 15)},
        {QDate(), QDate(2001, 1, 7), QDate(1970, 6, 30)},
        {QDate(2100, 1, 1), QDate(1955, 3, 1), QDate()},
        {QDate(1990, 1, 2), QDate(2013, 7, 14), QDate(2012, 2, 29)},
        {QDate(1989, 12, 30), QDate(2020, 5, 31), QDate(2004, 8, 8)},
    };
    // Every display code from 0 to 18 over the answer sets and questions.
    auto code = [](size_t jeu, int question) { return qint32((jeu * 3 + size_t(question)) % 19); };

    struct Partie
    {
        QString formule;
        int question; // 2 to 4
        int partie;   // 0 year, 1 month, 2 day, 3 day of the week
        QString signe;
        int valeur;
    };
    Tirage tireur(tirage::Germe32(graine));
    static const char* const noms[] = {"ANNEE", "MOIS", "JOUR", "JOURSEM", "YEAR", "MONTH", "DAY", "DAYWEEK"};
    std::vector<Partie> parties;
    for (int i = 0; i < nombre; ++i) {
        const int k = tireur.Entre(8);
        QString nom = QString::fromLatin1(noms[k]);
        if (tireur.Entre(4) == 0)
            nom = nom.toLower();
        if (tireur.Entre(4) == 0)
            nom = u'@' + nom;
        const int question = 2 + tireur.Entre(3);
        const QDate modele = jeux[size_t(tireur.Entre(int(jeux.size())))][size_t(question - 2)];
        const int partie = k % 4;
        const int juste = !modele.isValid() ? 0
                          : partie == 0     ? modele.year()
                          : partie == 1     ? modele.month()
                          : partie == 2     ? modele.day()
                                            : modele.dayOfWeek() % 7 + 1;
        const QString signe = tireur.Parmi({"=", "=", "<>", "<", ">", "<=", ">="});
        const int valeur = juste + tireur.Parmi({"0", "0", "0", "1", "-1"}).toInt();
        parties.push_back({QStringLiteral("%1(V%2)%3%4").arg(nom).arg(question).arg(signe).arg(valeur),
                           question, partie, signe, valeur});
    }
    QStringList formules;
    for (const Partie& p : parties) {
        formules.append(p.formule);
        TControlParTypeItem* controle = porteur->Controles().Add();
        controle->UseFormule = true;
        controle->InverseTest = false;
        controle->Formule = p.formule;
        controle->Message = QStringLiteral("leve");
    }
    ASSERT_TRUE(GenerePage());
    ASSERT_TRUE(erreurs.isEmpty()) << erreurs.join(u'\n').toStdString();
    QString html;
    ASSERT_TRUE(LitPage(html));

    // The part the answer's date has, and the verdict it gives.
    auto attendu = [](const Partie& p, const QDate& d) {
        const int v = !d.isValid() || d > QDate(2100, 1, 1) ? 0
                      : p.partie == 0                       ? d.year()
                      : p.partie == 1                       ? d.month()
                      : p.partie == 2                       ? d.day()
                                                            : d.dayOfWeek() % 7 + 1;
        const int c = v < p.valeur ? -1 : v > p.valeur ? 1 : 0;
        return p.signe == QLatin1String("=")    ? c == 0
               : p.signe == QLatin1String("<>") ? c != 0
               : p.signe == QLatin1String("<")  ? c < 0
               : p.signe == QLatin1String(">")  ? c > 0
               : p.signe == QLatin1String("<=") ? c <= 0
                                                : c >= 0;
    };
    QStringList saisie, fautes;
    std::set<qint32> codes;
    int evaluations = 0, fausses = 0;
    for (size_t j = 0; j < jeux.size(); ++j) {
        TvultarParam p;
        for (int i = 0; i < doc.Count(); ++i)
            if (TObjetDV* e = doc.GetObjetDV(i); e && e->NoVulQuestion() > 0 && e->NoVulQuestion() <= 4)
                p.AjouteVraiChamps(std::unique_ptr<TVultarQuestion>(e->GetVultarQuestion()));
        for (int n = 2; n <= 4; ++n) {
            auto& date = dynamic_cast<TvultarDate&>(*p.GetQuestion(n));
            if (jeux[j][size_t(n - 2)].isValid())
                date.SetDate(DateToDouble(jeux[j][size_t(n - 2)]));
            date.regroupe = code(j, n - 2);
            codes.insert(date.regroupe);
        }
        p.CreerBuffer();
        QString ligne;
        for (const Partie& partie : parties) {
            TArbre32Dir arbre(&p, FormulaFunctions);
            const bool v = arbre.Teste(partie.formule);
            ++evaluations;
            ligne += v ? u'1' : u'0';
            if (v != attendu(partie, jeux[j][size_t(partie.question - 2)])) {
                ++fausses;
                if (fautes.size() < 20)
                    fautes.append(QStringLiteral("%1, display code %2, date %3: data entry %4")
                                      .arg(partie.formule)
                                      .arg(code(j, partie.question - 2))
                                      .arg(jeux[j][size_t(partie.question - 2)].toString(Qt::ISODate))
                                      .arg(v));
            }
        }
        saisie.append(ligne);
    }
    EXPECT_EQ(codes.size(), 19u);
    std::printf(
        "date parts: %d formulas, %d evaluations by data entry under display codes 0 to 18, %d differ "
        "from the answer's own date\n",
        int(parties.size()), evaluations, fausses);
    EXPECT_EQ(fausses, 0) << fautes.join(u'\n').toStdString();

    SKIP_SANS_OUTIL("node");
    QJsonArray dates;
    for (const auto& jeu : jeux) {
        QJsonArray l;
        l.append(jeu[0].isValid() ? jeu[0].toString(QStringLiteral("dd/MM/yyyy")) : QString());
        l.append(jeu[1].isValid() ? jeu[1].toString(QStringLiteral("yyyy/MM/dd")) : QString());
        l.append(jeu[2].isValid() ? jeu[2].toString(QStringLiteral("MM/dd/yyyy")) : QString());
        dates.append(l);
    }
    const TResultatDom r =
        ExecuteDom(html, QStringLiteral(R"JS(
(function(){
  var F=document.MRLFLD, leve, sortie=[], D=%1;
  window.confirm=function(){ leve=true; return true; };
  for (var k=0;k<D.length;k++){
    F.Q2.value=D[k][0]; F.Q3.value=D[k][1]; F.Q4.value=D[k][2];
    var ligne="";
    for (var j=0;j<%2;j++){
      leve=false; window.CtrlFormulesConfirmes={};
      window["verif_CtrlRepFormule_0_"+j](true);
      ligne+=leve?"1":"0";
    }
    sortie.push(ligne);
  }
  return sortie.join(" ");
})()
)JS")
                             .arg(QString::fromUtf8(QJsonDocument(dates).toJson(QJsonDocument::Compact)))
                             .arg(parties.size()));
    ASSERT_TRUE(r.errors.isEmpty()) << r.errors.join(u'\n').toStdString();
    EXPECT_EQ(r.result, saisie.join(u' ')) << formules.join(u' ').toStdString();
}

// Page generation tells the designer of each computed question whose
// formula data entry will not compute, in data entry's words; data entry
// gives the same reason, and the page's controls read such a question as
// unanswered, as data entry leaves a new respondent's.
TEST_F(FormulesDifferentielles, PageGenerationReportsARefusedComputedFormula)
{
    auto nombre = CreateObjetDV<TDVQuanti>(&doc, QStringLiteral("Nombre"));
    nombre->SetMin(-1000);
    nombre->SetMax(1000);
    TObjetDV* porteur = Ajoute(std::move(nombre));
    const std::pair<const char*, const char*> calculees[] = {
        {"V1*2", ""},
        {"V1=2", "comparaison hors d'une condition"},
        {"V1+", "« + » sans membre droit"},
        {"SOMME(V1;;V1)", "argument vide dans « SOMME »"},
        {"H(V1 V1)", "opérateur manquant entre « V1 » et « V1 »"},
        {"@HEURE", ""},
    };
    for (const auto& [formule, raison] : calculees) {
        auto calcul = CreateObjetDV<TDVCalcul>(&doc, QStringLiteral("Calculée"));
        calcul->SetFormule(QString::fromUtf8(formule));
        Ajoute(std::move(calcul));
    }
    Ajoute(CreateObjetDV<TDVTexte>(&doc, QStringLiteral("Fin")));
    TControlParTypeItem* controle = porteur->Controles().Add();
    controle->UseFormule = true;
    controle->Formule = QStringLiteral("ET(V3=NR;V2=V1*2)");
    controle->Message = QStringLiteral("leve");
    ASSERT_TRUE(GenerePage());

    TvultarParam p;
    for (int i = 0; i < doc.Count(); ++i)
        if (TObjetDV* e = doc.GetObjetDV(i); e && e->NoVulQuestion() > 0 && e->NoVulQuestion() <= 7)
            p.AjouteVraiChamps(std::unique_ptr<TVultarQuestion>(e->GetVultarQuestion()));
    QString texte = QStringLiteral("4");
    dynamic_cast<TvultarQuanti&>(*p.GetQuestion(1)).MetReponse(texte);
    p.CreerBuffer();
    QStringList attendues;
    for (int k = 0; k < int(std::size(calculees)); ++k) {
        const qint32 n = 2 + k;
        SCOPED_TRACE(calculees[k].first);
        p.Calcul(n);
        auto& calcul = dynamic_cast<TvultarCalcul&>(*p.GetQuestion(n));
        EXPECT_EQ(calcul.Refus(), QString::fromUtf8(calculees[k].second));
        if (*calculees[k].second) {
            EXPECT_FALSE(calcul.Repondu);
            attendues.append(MessageRefusCalcul(calcul.Formule(), n, calcul.Refus()));
        }
    }
    EXPECT_EQ(erreurs, attendues);
}

// Computed questions drawn over two numbers: expressions both read (the
// empty text, a number against a quoted text, signed exponents, VRAI among
// their terms), and the slips of a computed formula (a comparison, which
// would give its left side's value; an operator without its right operand;
// an empty item of a list; a word the language does not know). Each refused one is reported by
// page generation with data entry's reason; the controls over every
// computed question (unanswered, above or below a bound) give the same
// verdict on both sides for every answer.
TEST_F(FormulesDifferentielles, DrawnComputedFormulasReadAlike)
{
    const quint64 graine = tirage::Graine(20261218u);
    const int nombre = tirage::Tours(40);
    tirage::Annonce(graine, nombre);
    Tirage tireur(tirage::Germe32(graine));
    auto terme = [&tireur]() {
        return tireur.Parmi({"V1", "V2", "V1", "V2", "3", "0,5", "-V1", "ABS(V2)", "SOMME(V1;V2)",
                             "MAX(V1;V2;1)", "SI(V1>V2;V1;V2)", "(V1-V2)", "MOD(V1;3)", "REPONDU(V2)",
                             "SI(V1=\"\";0;V1)", "SI(V2<>¤¤;V2;1E-2)", "SI(V1=\"4\";1;2)", "VRAI"});
    };
    auto expression = [&]() {
        QString e = terme();
        for (int i = 0, n = tireur.Entre(3); i < n; ++i)
            e += tireur.Parmi({"+", "-", "*", "/"}) + terme();
        return e;
    };
    struct Calculee
    {
        QString formule;
        QString raison;
    };
    std::vector<Calculee> calculees;
    for (int i = 0; i < nombre; ++i) {
        switch (tireur.Entre(10)) {
        case 0:
            calculees.push_back({expression() + tireur.Parmi({"=", ">", "<>", "<="}) + expression(),
                                 QStringLiteral("comparaison hors d'une condition")});
            break;
        case 1: {
            const QString op = tireur.Parmi({"+", "-", "*", "/", "^"});
            calculees.push_back({expression() + op, QStringLiteral("« %1 » sans membre droit").arg(op)});
            break;
        }
        case 2:
            calculees.push_back({QStringLiteral("SOMME(V1;;V2)+") + expression(),
                                 QStringLiteral("argument vide dans « SOMME »")});
            break;
        case 3:
            calculees.push_back(
                {QStringLiteral("V1 V2"), QStringLiteral("opérateur manquant entre « V1 » et « V2 »")});
            break;
        default:
            calculees.push_back({expression(), QString()});
            break;
        }
    }
    auto entier = CreateObjetDV<TDVQuanti>(&doc, QStringLiteral("Un"));
    entier->SetMin(-1000);
    entier->SetMax(1000);
    TObjetDV* porteur = Ajoute(std::move(entier));
    auto second = CreateObjetDV<TDVQuanti>(&doc, QStringLiteral("Deux"));
    second->SetMin(-1000);
    second->SetMax(1000);
    Ajoute(std::move(second));
    for (const Calculee& c : calculees) {
        auto calcul = CreateObjetDV<TDVCalcul>(&doc, QStringLiteral("Calculée"));
        calcul->SetFormule(c.formule);
        Ajoute(std::move(calcul));
    }
    Ajoute(CreateObjetDV<TDVTexte>(&doc, QStringLiteral("Fin")));
    QStringList formules, noms;
    for (int k = 0; k < int(calculees.size()); ++k)
        for (const char* test : {"V%1=NR", "V%1>1", "V%1<-1"}) {
            const QString f = QString::fromLatin1(test).arg(3 + k);
            TControlParTypeItem* controle = porteur->Controles().Add();
            controle->UseFormule = true;
            controle->InverseTest = false;
            controle->Formule = f;
            controle->Message = QStringLiteral("leve");
            noms.append(QStringLiteral("verif_CtrlRepFormule_0_%1").arg(formules.size()));
            formules.append(f);
        }
    ASSERT_TRUE(GenerePage());
    QString html;
    ASSERT_TRUE(LitPage(html));

    const std::vector<std::pair<QString, QString>> reponses = {{QStringLiteral("4"), QStringLiteral("2")},
                                                               {QStringLiteral("-3"), QStringLiteral("7")},
                                                               {QString(), QStringLiteral("5")},
                                                               {QStringLiteral("0"), QString()},
                                                               {QStringLiteral("12"), QStringLiteral("12")}};
    QStringList saisie, fautes, attendues;
    int refusees = 0;
    for (size_t r = 0; r < reponses.size(); ++r) {
        TvultarParam p;
        for (int i = 0; i < doc.Count(); ++i)
            if (TObjetDV* e = doc.GetObjetDV(i);
                e && e->NoVulQuestion() > 0 && e->NoVulQuestion() <= 2 + nombre)
                p.AjouteVraiChamps(std::unique_ptr<TVultarQuestion>(e->GetVultarQuestion()));
        for (int n : {1, 2}) {
            QString texte = n == 1 ? reponses[r].first : reponses[r].second;
            dynamic_cast<TvultarQuanti&>(*p.GetQuestion(n)).MetReponse(texte);
        }
        p.CreerBuffer();
        for (int k = 0; k < int(calculees.size()); ++k) {
            p.Calcul(3 + k);
            const auto& calcul = dynamic_cast<const TvultarCalcul&>(*p.GetQuestion(3 + k));
            if (calcul.Refus() != calculees[size_t(k)].raison)
                fautes.append(QStringLiteral("%1: data entry \"%2\", drawn as \"%3\"")
                                  .arg(calcul.Formule(), calcul.Refus(), calculees[size_t(k)].raison));
            if (r == 0 && !calcul.Refus().isEmpty()) {
                ++refusees;
                attendues.append(MessageRefusCalcul(calcul.Formule(), 3 + k, calcul.Refus()));
            }
        }
        QString ligne;
        for (const QString& formule : formules) {
            TArbre32Dir arbre(&p, FormulaFunctions);
            ligne += arbre.Teste(formule) ? u'1' : u'0';
        }
        saisie.append(ligne);
    }
    std::printf("computed formulas: %d, %d refused; %d controls evaluated by data entry for %d answer sets\n",
                nombre, refusees, int(formules.size()), int(reponses.size()));
    EXPECT_TRUE(fautes.isEmpty()) << fautes.mid(0, 10).join(u'\n').toStdString();
    // Page generation tells each refused computed question, in data entry's
    // words, and leaves no control out.
    EXPECT_EQ(erreurs, attendues);

    SKIP_SANS_OUTIL("node");
    QJsonArray jeux;
    for (const auto& [un, deux] : reponses)
        jeux.append(QJsonArray{un, deux});
    const TResultatDom d = ExecuteDom(
        html, QStringLiteral(R"JS(
(function(){
  var F=document.MRLFLD, leve, sortie=[], R=%1, Noms=%2;
  window.confirm=function(){ leve=true; return true; };
  for (var k=0;k<R.length;k++){
    F.Q1.value=R[k][0]; F.Q2.value=R[k][1];
    var ligne="";
    for (var j=0;j<Noms.length;j++){
      leve=false; window.CtrlFormulesConfirmes={};
      window[Noms[j]](true);
      ligne+=leve?"1":"0";
    }
    sortie.push(ligne);
  }
  return sortie.join(" ");
})()
)JS")
                  .arg(QString::fromUtf8(QJsonDocument(jeux).toJson(QJsonDocument::Compact)),
                       QString::fromUtf8(
                           QJsonDocument(QJsonArray::fromStringList(noms)).toJson(QJsonDocument::Compact))));
    ASSERT_TRUE(d.errors.isEmpty()) << d.errors.join(u'\n').toStdString();
    const QStringList lignes = d.result.split(u' ');
    ASSERT_EQ(lignes.size(), saisie.size()) << d.result.toStdString();
    for (int r = 0; r < saisie.size(); ++r)
        for (int j = 0; j < formules.size(); ++j)
            EXPECT_EQ(lignes[r].at(j), saisie[r].at(j))
                << formules[j].toStdString() << " = " << calculees[size_t(j / 3)].formule.toStdString()
                << ", answers " << r;
}

namespace {

// One formula read side by side: its truth for each respondent of
// Vecteurs(), written from the answers themselves, or the refusal both sides
// give.
struct CoteACote
{
    QString formule;
    std::function<bool(const Vecteur&)> vrai;
    QString refus;
};

CoteACote Vraie(const char* formule, std::function<bool(const Vecteur&)> vrai)
{
    return {QString::fromUtf8(formule), std::move(vrai), QString()};
}

CoteACote Refusee(const char* formule, const char* refus)
{
    return {QString::fromUtf8(formule), {}, QString::fromUtf8(refus)};
}

// The values data entry gives the answers: a number unanswered is the
// missing value; the texts data entry writes them as.
double Val1(const Vecteur& v)
{
    return v.v1 ? *v.v1 : ValeurManquante();
}
QString Texte1(const Vecteur& v)
{
    return v.v1 ? QString::number(qint64(*v.v1)) : QString();
}
QString Libelle3(const Vecteur& v)
{
    return v.v3 ? QStringLiteral("R%1").arg(*v.v3) : QString();
}

// Data entry's verdict: "1", "0", or "R" and the reason it refuses.
QString VerdictSaisie(TvultarParam& p, const QString& formule)
{
    try {
        TArbre32Dir arbre(&p, FormulaFunctions);
        return QString(arbre.Teste(formule) ? u'1' : u'0');
    } catch (const Exception& e) {
        return u'R' + e.Message();
    }
}

} // namespace

// Each row read by data entry and by the page for every respondent: the same
// truth, the one the text gives, or the same refusal with the same reason.
class FormesCoteACote : public FormulesDifferentielles
{
protected:
    // `navigateur`: the page's verdicts are taken in Chromium as well as in
    // jsdom.
    void Lit(const std::vector<CoteACote>& lignes, bool navigateur = false)
    {
        QStringList formules;
        for (const CoteACote& l : lignes)
            formules.append(l.formule);
        const QString html = PageGeneree(formules);
        ASSERT_FALSE(html.isEmpty());
        const std::vector<Vecteur>& vecteurs = Vecteurs();
        TDVS_CtrlFormules traducteur(&doc);
        QJsonArray fonctions;
        QStringList refusPage;
        for (int j = 0; j < int(lignes.size()); ++j) {
            const bool ecrite = !traducteur.Execute(doc.GetObjetDV(1), formules[j]).isEmpty();
            fonctions.append(ecrite ? QStringLiteral("verif_CtrlRepFormule_1_%1").arg(j) : QString());
            refusPage.append(traducteur.Refus());
        }
        FixedClock horloge(kMaintenant);
        ScopedClock portee(horloge);
        HasardFixe hasard;
        ScopedRandom chance(hasard);
        // Data entry as the respondent answered, and as the page posts V4's
        // boxes (in their fields' order), which the page is judged against.
        QStringList saisie, postes, refusSaisie;
        for (const CoteACote& l : lignes) {
            QString ligne, lignePostes, refus;
            for (Vecteur v : vecteurs) {
                TvultarParam p;
                RemplitQuestionnaire(p, v);
                const QString verdict = VerdictSaisie(p, l.formule);
                ligne += verdict.left(1);
                if (verdict.startsWith(u'R'))
                    refus = verdict.mid(1);
                std::sort(v.v4.begin(), v.v4.end());
                TvultarParam q;
                RemplitQuestionnaire(q, v);
                lignePostes += VerdictSaisie(q, l.formule).left(1);
            }
            saisie.append(ligne);
            postes.append(lignePostes);
            refusSaisie.append(refus);
        }
        for (int j = 0; j < int(lignes.size()); ++j) {
            const CoteACote& l = lignes[size_t(j)];
            const std::string f = l.formule.toStdString();
            if (!l.refus.isEmpty()) {
                EXPECT_EQ(refusSaisie[j].toStdString(), l.refus.toStdString()) << f << ": data entry";
                EXPECT_EQ(saisie[j].toStdString(), std::string(vecteurs.size(), 'R'))
                    << f << ": data entry reads it";
                EXPECT_EQ(refusPage[j].toStdString(), l.refus.toStdString()) << f << ": the page";
                EXPECT_TRUE(CitationsAbsentes(l.refus, l.formule).isEmpty()) << f;
                continue;
            }
            QString attendu;
            for (const Vecteur& v : vecteurs)
                attendu += l.vrai(v) ? u'1' : u'0';
            EXPECT_EQ(saisie[j].toStdString(), attendu.toStdString())
                << f << ": data entry" << (refusSaisie[j].isEmpty() ? "" : " refuses: ")
                << refusSaisie[j].toStdString();
            EXPECT_EQ(refusPage[j].toStdString(), "") << f << ": the page refuses";
        }

        SKIP_SANS_OUTIL("node");
        const QString script = ScriptVerdictsPage(fonctions, vecteurs);
        auto compare = [&](const QJsonArray& verdicts, const char* ou) {
            ASSERT_EQ(verdicts.size(), int(vecteurs.size())) << ou;
            for (int j = 0; j < int(lignes.size()); ++j) {
                if (!lignes[size_t(j)].refus.isEmpty() || fonctions[j].toString().isEmpty())
                    continue;
                QString page;
                for (const QJsonValue& ligne : verdicts)
                    page += ligne.toString().at(j);
                EXPECT_EQ(page.toStdString(), postes[j].toStdString())
                    << lignes[size_t(j)].formule.toStdString() << ": the page in " << ou
                    << " against data entry";
            }
        };
        const TResultatDom r = ExecuteDom(html, script);
        ASSERT_TRUE(r.errors.isEmpty()) << r.errors.join(u'\n').toStdString();
        compare(QJsonDocument::fromJson(r.result.toUtf8()).array(), "jsdom");
        if (!navigateur)
            return;
        SKIP_SANS_OUTIL("chromium");
        const TScenarioChromium c = JoueScenarioChromium(dir.path(), QStringLiteral("enq.HTM"),
                                                         {QJsonObject{{QStringLiteral("eval"), script}}});
        ASSERT_TRUE(c.erreurs.isEmpty()) << c.erreurs.join(u'\n').toStdString();
        ASSERT_EQ(c.etapes.size(), 1);
        compare(QJsonDocument::fromJson(c.etapes[0].resultat.toString().toUtf8()).array(), "Chromium");
    }
};

// An empty quoted text is the empty answer, whatever the question's kind.
TEST_F(FormesCoteACote, EmptyTextIsTheEmptyAnswer)
{
    Lit({
        Vraie("V5=\"\"", [](const Vecteur& v) { return v.v5.isEmpty(); }),
        Vraie("V5<>\"\"", [](const Vecteur& v) { return !v.v5.isEmpty(); }),
        Vraie("\"\"=V5", [](const Vecteur& v) { return v.v5.isEmpty(); }),
        Vraie("V5=¤¤", [](const Vecteur& v) { return v.v5.isEmpty(); }),
        Vraie("SI(V5=\"\";1;0)=1", [](const Vecteur& v) { return v.v5.isEmpty(); }),
        Vraie("ET(V5<>\"\";V1>0)", [](const Vecteur& v) { return !v.v5.isEmpty() && Val1(v) > 0; }),
        Vraie("V1=\"\"", [](const Vecteur& v) { return !v.v1; }),
        Vraie("V1<>\"\"", [](const Vecteur& v) { return v.v1.has_value(); }),
        Vraie("V3<>\"\"", [](const Vecteur& v) { return v.v3.has_value(); }),
        Vraie("V4=\"\"", [](const Vecteur& v) { return v.v4.empty(); }),
        // A date past the last one a date question keeps is no answer.
        Vraie("V6=\"\"", [](const Vecteur& v) { return !v.v6.isValid() || v.v6 > QDate(2100, 1, 1); }),
        Vraie("V7<>\"\"", [](const Vecteur& v) { return v.v7.has_value(); }),
    });
}

// A question that holds no text, compared with a quoted text, compares the
// text data entry writes its answer as; any other side is refused.
TEST_F(FormesCoteACote, QuestionsOfEveryKindAgainstQuotedTexts)
{
    Lit({
        Vraie("V1=\"5\"", [](const Vecteur& v) { return Texte1(v) == QLatin1String("5"); }),
        Vraie("V1<>\"5\"", [](const Vecteur& v) { return Texte1(v) != QLatin1String("5"); }),
        Vraie("\"7\"=V1", [](const Vecteur& v) { return Texte1(v) == QLatin1String("7"); }),
        Vraie("V1=\"V1\"", [](const Vecteur&) { return false; }),
        Vraie("V1>=\"2\"", [](const Vecteur& v) { return Texte1(v) >= QLatin1String("2"); }),
        Vraie("V2=\"2,50\"", [](const Vecteur& v) { return v.v2 && *v.v2 == 2.5; }),
        Vraie("V3=\"R2\"", [](const Vecteur& v) { return v.v3 == 2; }),
        Vraie("V3<\"R3\"", [](const Vecteur& v) { return Libelle3(v) < QLatin1String("R3"); }),
        Vraie("SI(V3=¤R1¤;1;0)=1", [](const Vecteur& v) { return v.v3 == 1; }),
        Vraie("V4=\"/ R2 /\"", [](const Vecteur& v) { return v.v4 == std::vector<int>{2}; }),
        Vraie("V6=\"14/07/2013\"", [](const Vecteur& v) { return v.v6 == QDate(2013, 7, 14); }),
        Refusee("V1+1=\"6\"",
                "« V1+1 » comparé à un texte n'est ni un texte entre guillemets ni une question"),
        Refusee("S3=\"10\"", "« S3 » comparé à un texte n'est ni un texte entre guillemets ni une question"),
        Refusee("5=\"5\"", "« 5 » comparé à un texte n'est ni un texte entre guillemets ni une question"),
        Refusee("\"x\"<>ABS(V1)",
                "« ABS(V1) » comparé à un texte n'est ni un texte entre guillemets ni une question"),
        Refusee("SI(V1>0;V5;V1)=\"x\"",
                "« SI(V1>0;V5;V1) » comparé à un texte n'est ni un texte entre guillemets ni une question"),
    });
}

// Numbers with a signed exponent are numbers, alone and within a formula.
TEST_F(FormesCoteACote, SignedExponentsAreNumbers)
{
    Lit({
        Vraie("1E-13>0", [](const Vecteur&) { return true; }),
        Vraie("1E+3=1000", [](const Vecteur&) { return true; }),
        Vraie("2,5E-2*40=1", [](const Vecteur&) { return true; }),
        Vraie("V1>1E-13", [](const Vecteur& v) { return Val1(v) > 1e-13; }),
        Vraie("V1-1E+3<V1", [](const Vecteur& v) { return v.v1.has_value(); }),
        Vraie("-1e-2*V1=V1/-100", [](const Vecteur&) { return true; }),
    });
}

// VRAI, TRUE, FAUX and FALSE, in any case, are 1 and 0.
TEST_F(FormesCoteACote, KeywordsOfTruth)
{
    Lit({
        Vraie("ET(V1>0;VRAI)", [](const Vecteur& v) { return Val1(v) > 0; }),
        Vraie("OU(V1<0;FAUX)", [](const Vecteur& v) { return Val1(v) < 0; }),
        Vraie("SI(V1=10;VRAI;FAUX)=1", [](const Vecteur& v) { return Val1(v) == 10; }),
        Vraie("ET(TRUE;NON(false))", [](const Vecteur&) { return true; }),
        Vraie("Vrai+vrai=2", [](const Vecteur&) { return true; }),
        Vraie("FALSE", [](const Vecteur&) { return false; }),
    });
}

// The library's names that start with another's are read by that other
// one, as MINUSCULE always was by MIN; the text functions over a literal
// are computed when the page is made.
TEST_F(FormesCoteACote, LibraryNamesAndTextFunctionsOfLiterals)
{
    Lit({
        Vraie("LOWERCASE(V1)=-1", [](const Vecteur& v) { return v.v1 && *v.v1 >= -1; }),
        Vraie("MINUSCULE(V1)=V1", [](const Vecteur&) { return true; }),
        Vraie("UPPERCASE(V5)+MAJUSCULE(V5)=0", [](const Vecteur&) { return true; }),
        Vraie("VALINT(\"12\")=12", [](const Vecteur&) { return true; }),
        Vraie("VALFLOAT(\"1,5\")=1,5", [](const Vecteur&) { return true; }),
        Vraie("VALINT(\"1,5\")=0", [](const Vecteur&) { return true; }),
        Vraie("VALFLOAT(¤ -2,25 ¤)*V1=-2,25*V1", [](const Vecteur&) { return true; }),
    });
}

// A reason quotes the formula as it is written, not as the library's key
// folds it.
TEST_F(FormesCoteACote, ReasonsQuoteTheFormulaAsWritten)
{
    Lit({
        Refusee("somme(SI(V1>0;V1:V2;V3))>0", "condition dans la liste de « somme »"),
        Refusee("int( pi )=0", "« int » lit une question, pas « pi »"),
        Refusee("Moyenne(V1;;V2)>0", "argument vide dans « Moyenne »"),
        Refusee("v1 v2>0", "opérateur manquant entre « v1 » et « v2 »"),
    });
}

// The control formulas the language is taught by, read with the value their
// text gives on both sides. A question no element carries and a word that is
// no keyword are refused: translated as they stand, they would leave «==1»
// or an unknown name in the page's script.
TEST_F(FormesCoteACote, ControlFormulasAsTaught)
{
    const auto val2 = [](const Vecteur& v) { return v.v2 ? *v.v2 : ValeurManquante(); };
    Lit({
        Vraie("ET(V1=1;V2<>2)", [val2](const Vecteur& v) { return Val1(v) == 1 && val2(v) != 2; }),
        Vraie("OU(V1=1)", [](const Vecteur& v) { return Val1(v) == 1; }),
        Vraie("SI(V1=1;VRAI;FAUX)", [](const Vecteur& v) { return Val1(v) == 1; }),
        Vraie("NOT(V1>2)", [](const Vecteur& v) { return !(Val1(v) > 2); }),
        Vraie("V1 = 2", [](const Vecteur& v) { return Val1(v) == 2; }),
        Vraie("SOMME(V1;V2)*2>10",
              [](const Vecteur& v) { return (v.v1.value_or(0) + v.v2.value_or(0)) * 2 > 10; }),
        Vraie("SI(V3=1;V4;0)>0", [](const Vecteur& v) { return v.v3 == 1 && !v.v4.empty(); }),
        Vraie("ET(V1>2;NON(V2=1))", [val2](const Vecteur& v) { return Val1(v) > 2 && val2(v) != 1; }),
        Refusee("V99=1", "la question 99 n'existe pas"),
        Refusee("VRAIMENT=1", "mot inconnu « VRAIMENT »"),
    });
}

namespace {

// A date answer data entry keeps: up to the last day a date question holds.
bool DateGardee(const Vecteur& v)
{
    return v.v6.isValid() && v.v6 <= QDate(2100, 1, 1);
}

// V2's text as data entry writes it (two decimals), read back as a number.
std::optional<double> Texte2(const Vecteur& v)
{
    if (!v.v2)
        return std::nullopt;
    return std::round(*v.v2 * 100) / 100;
}

} // namespace

// Every function of the formula object reads a question written with a
// small "v" as it reads it with a capital, in every place of its argument,
// its name in any case: the value the answer's text gives.
TEST_F(FormesCoteACote, SmallLettersNameQuestionsInTheFormulaObject)
{
    Lit(
        {
            Vraie("VALINT(v1)=5", [](const Vecteur& v) { return v.v1 == 5.0; }),
            Vraie("valint( v1 )<0", [](const Vecteur& v) { return v.v1 && *v.v1 < 0; }),
            Vraie("Valint(v1)+1=1", [](const Vecteur& v) { return !v.v1 || *v.v1 == 0; }),
            Vraie("VALINT(V1)+1=1", [](const Vecteur& v) { return !v.v1 || *v.v1 == 0; }),
            Vraie("VALFLOAT(v2)=2,5", [](const Vecteur& v) { return Texte2(v) == 2.5; }),
            Vraie("valfloat(v2)<0", [](const Vecteur& v) { return Texte2(v) && *Texte2(v) < 0; }),
            Vraie("year(v6)=2013", [](const Vecteur& v) { return DateGardee(v) && v.v6.year() == 2013; }),
            Vraie("Mois(v6)=7", [](const Vecteur& v) { return DateGardee(v) && v.v6.month() == 7; }),
            Vraie("@jour(v6)=14", [](const Vecteur& v) { return DateGardee(v) && v.v6.day() == 14; }),
            Vraie("joursem( v6 )=1", [](const Vecteur& v) { return DateGardee(v) && v.v6.dayOfWeek() == 7; }),
            // Blanks between the letter and the number, as the tree reads
            // a question.
            Vraie("MOIS(V 6)=7", [](const Vecteur& v) { return DateGardee(v) && v.v6.month() == 7; }),
            Vraie("YEAR(v 6)=2013", [](const Vecteur& v) { return DateGardee(v) && v.v6.year() == 2013; }),
            Vraie("Jour( V  6 )=14", [](const Vecteur& v) { return DateGardee(v) && v.v6.day() == 14; }),
            Vraie("VALINT(V 1)=5", [](const Vecteur& v) { return v.v1 == 5.0; }),
            Vraie("valint(v 5)<0", [](const Vecteur& v) { return v.v5 == QLatin1String("-5"); }),
            Vraie("VALFLOAT(v 2)=2,5", [](const Vecteur& v) { return Texte2(v) == 2.5; }),
            // A number's text is a day serial: 2 is 1 January 1900.
            Vraie("YEAR(v1)=1900", [](const Vecteur& v) { return v.v1 && *v.v1 >= 2 && *v.v1 <= 366; }),
            Vraie("Day(v5)=11", [](const Vecteur& v) { return v.v5 == QLatin1String("12"); }),
            Vraie("VaLiNt(v5)=12", [](const Vecteur& v) { return v.v5 == QLatin1String("12"); }),
            Vraie("valint(v5)<0", [](const Vecteur& v) { return v.v5 == QLatin1String("-5"); }),
            // A question's text as the test of RNB.
            Vraie("RNB(v3;V3)=1", [](const Vecteur&) { return true; }),
            // Unless the text is a number (an answer number as a test) or
            // holds a double quote (a test loses its double quotes).
            Vraie("rnb(v5;v5:v5)=1",
                  [](const Vecteur& v) {
                      static const QRegularExpression nombre(QStringLiteral("^[+-]?\\d+$"));
                      return !nombre.match(v.v5).hasMatch() && !v.v5.contains(u'"');
                  }),
            Vraie("rank(v4;1)=1", [](const Vecteur& v) { return !v.v4.empty() && v.v4.front() == 1; }),
            Vraie("scorerank( v3 ;1)=10", [](const Vecteur& v) { return v.v3 == 1; }),
            Vraie("position(v1;v1,v1)=1", [](const Vecteur& v) { return v.v1.has_value(); }),
        },
        true);
}

// The quoted arguments of the formula object, between double quotes, single
// quotes or "¤", and values written as they stand: known when the page is
// made, read alike. An argument that names a question within anything else
// reads as no answer nobody meant: refused by both, with one reason.
TEST_F(FormesCoteACote, QuotedArgumentsOfTheFormulaObject)
{
    Lit(
        {
            Vraie("VALINT('12')<13", [](const Vecteur&) { return true; }),
            Vraie("VALINT(' 12 ')=12", [](const Vecteur&) { return true; }),
            Vraie("VALFLOAT('1,5')=1,5", [](const Vecteur&) { return true; }),
            Vraie("valfloat('-2,25')*V1=-2,25*V1", [](const Vecteur&) { return true; }),
            Vraie("VALINT('1,5')=0", [](const Vecteur&) { return true; }),
            Vraie("VALINT('')=0", [](const Vecteur&) { return true; }),
            Vraie("YEAR(\"27/05/2078\")=2078", [](const Vecteur&) { return true; }),
            Vraie("MONTH('27/05/2078')=5", [](const Vecteur&) { return true; }),
            Vraie("Jour(¤27/05/2078¤)=27", [](const Vecteur&) { return true; }),
            Vraie("JOURSEM('14/07/2013')=1", [](const Vecteur&) { return true; }),
            Vraie("DAYWEEK(\"14/07/2013 10:30\")=1", [](const Vecteur&) { return true; }),
            Vraie("annee('x')=0", [](const Vecteur&) { return true; }),
            Vraie("YEAR('')=0", [](const Vecteur&) { return true; }),
            Vraie("YEAR(46005)=2025", [](const Vecteur&) { return true; }),
            Vraie("VALINT(12)=12", [](const Vecteur&) { return true; }),
            Vraie("VALFLOAT( 2,5 )=2,5", [](const Vecteur&) { return true; }),
            Vraie("YEAR('27/05/2078')-YEAR(V6)>0",
                  [](const Vecteur& v) { return !DateGardee(v) || v.v6.year() < 2078; }),
            Refusee("VALINT(V1+1)=0", "« VALINT » lit une question ou un texte, pas « V1+1 »"),
            Refusee("year(v6,V1)=1", "« year » lit une question ou un texte, pas « v6,V1 »"),
            Refusee("VALFLOAT(2*v2)>0", "« VALFLOAT » lit une question ou un texte, pas « 2*v2 »"),
            Refusee("Mois(V 6 1)=1", "« Mois » lit une question ou un texte, pas « V 6 1 »"),
        },
        true);
}

// Dates typed across the century (1900, 1905, the last day of 1919, the
// first of 1920, 29 February 2000, the last day of 2099) compared with the
// text their question shows them as, in the page's three formats. Data
// entry's questions hold every grouping code from 0 to 20 in turn, as the
// screens leave them: a formula reads the date's text in the formulas'
// presentation whatever the code, and every comparison holds on both sides
// as the typed text says.
TEST_F(CalculeesSonHorloge, DatesAcrossTheCenturyUnderEveryDisplayCode)
{
    TObjetDV* porteur = Ajoute(CreateObjetDV<TDVQuanti>(&doc, QStringLiteral("Nombre")));
    struct Format
    {
        TTypeFormatDate format;
        const char* motif;
    };
    const Format formats[] = {{TTypeFormatDate::tdJJMMAAAA, "dd/MM/yyyy"},
                              {TTypeFormatDate::tdAAAAMMJJ, "yyyy/MM/dd"},
                              {TTypeFormatDate::tdMMJJAAAA, "MM/dd/yyyy"}};
    for (const Format& f : formats) {
        auto date = CreateObjetDV<TDVDate>(&doc, QStringLiteral("Date"));
        date->SetDateDeb(1);
        date->SetDateFin(80000);
        date->SetFormatDeDate(f.format);
        Ajoute(std::move(date));
    }
    Ajoute(CreateObjetDV<TDVTexte>(&doc, QStringLiteral("Fin")));
    const QDate dates[] = {QDate(1900, 1, 1), QDate(1905, 6, 15), QDate(1919, 12, 31),
                           QDate(1920, 1, 1), QDate(2000, 2, 29), QDate(2099, 12, 31)};
    constexpr int nbDates = int(std::size(dates));
    // Answer set k gives question n the date k + n (unanswered once in a
    // while).
    constexpr int nbJeux = nbDates + 1;
    auto dateDe = [&](int jeu, int n) {
        const int i = (jeu + n) % (nbDates + 1);
        return i < nbDates ? dates[i] : QDate();
    };
    auto texte = [&](int n, const QDate& d) { return d.toString(QString::fromLatin1(formats[n - 2].motif)); };

    struct Formule
    {
        QString texte;
        std::function<bool(int jeu)> vrai;
    };
    std::vector<Formule> formules;
    for (int n = 2; n <= 4; ++n) {
        for (const QDate& d : dates) {
            const QString t = texte(n, d);
            auto egale = [&, n, d](int jeu) { return dateDe(jeu, n) == d; };
            formules.push_back({QStringLiteral("V%1=\"%2\"").arg(n).arg(t), egale});
            formules.push_back({QStringLiteral("\"%2\"=v%1").arg(n).arg(t), egale});
            formules.push_back({QStringLiteral("V%1<>\"%2\"").arg(n).arg(t),
                                [&, n, d](int jeu) { return dateDe(jeu, n) != d; }});
            formules.push_back({QStringLiteral("RNB(\"%2\";V%1)=1").arg(n).arg(t), egale});
        }
        auto repondue = [&, n](int jeu) { return dateDe(jeu, n).isValid(); };
        formules.push_back({QStringLiteral("VIDE(V%1)=10").arg(n), repondue});
        formules.push_back({QStringLiteral("NBCAR(V%1)=10").arg(n), repondue});
        formules.push_back({QStringLiteral("VALINT(V%1)+VALFLOAT(v%1)=0").arg(n), [](int) { return true; }});
        formules.push_back({QStringLiteral("RNB(V%1;V2:V4)>=1").arg(n), [](int) { return true; }});
    }
    QStringList textes, noms;
    for (size_t j = 0; j < formules.size(); ++j) {
        textes.append(formules[j].texte);
        noms.append(QStringLiteral("verif_CtrlRepFormule_0_%1").arg(j));
        TControlParTypeItem* controle = porteur->Controles().Add();
        controle->UseFormule = true;
        controle->InverseTest = false;
        controle->Formule = formules[j].texte;
        controle->Message = QStringLiteral("leve");
    }
    ASSERT_TRUE(GenerePage());
    EXPECT_TRUE(erreurs.isEmpty()) << erreurs.join(u'\n').toStdString();
    QString html;
    ASSERT_TRUE(LitPage(html));

    QStringList fautes;
    int evaluations = 0;
    for (int jeu = 0; jeu < nbJeux; ++jeu)
        for (qint32 code = 0; code <= 20; ++code) {
            TvultarParam p;
            for (int i = 0; i < doc.Count(); ++i)
                if (TObjetDV* e = doc.GetObjetDV(i); e && e->NoVulQuestion() > 0 && e->NoVulQuestion() <= 4)
                    p.AjouteVraiChamps(std::unique_ptr<TVultarQuestion>(e->GetVultarQuestion()));
            for (int n = 2; n <= 4; ++n) {
                auto& date = dynamic_cast<TvultarDate&>(*p.GetQuestion(n));
                if (dateDe(jeu, n).isValid())
                    date.SetDate(DateToDouble(dateDe(jeu, n)));
                date.regroupe = code;
            }
            p.CreerBuffer();
            for (const Formule& f : formules) {
                ++evaluations;
                const QString verdict = VerdictSaisie(p, f.texte);
                if (verdict != (f.vrai(jeu) ? QStringLiteral("1") : QStringLiteral("0")) &&
                    fautes.size() < 30)
                    fautes.append(QStringLiteral("%1, answers %2, display code %3: data entry %4")
                                      .arg(f.texte)
                                      .arg(jeu)
                                      .arg(code)
                                      .arg(verdict));
            }
        }
    std::printf(
        "dates across the century: %d formulas, %d evaluations by data entry under display codes 0 to "
        "20\n",
        int(formules.size()), evaluations);
    EXPECT_TRUE(fautes.isEmpty()) << fautes.join(u'\n').toStdString();

    SKIP_SANS_OUTIL("node");
    QJsonArray jeux;
    for (int jeu = 0; jeu < nbJeux; ++jeu) {
        QJsonArray l;
        for (int n = 2; n <= 4; ++n)
            l.append(dateDe(jeu, n).isValid() ? texte(n, dateDe(jeu, n)) : QString());
        jeux.append(l);
    }
    const TResultatDom r =
        ExecuteDom(html, QStringLiteral(R"JS(
(function(){
  var F=document.MRLFLD, leve, sortie=[], D=%1;
  window.confirm=function(){ leve=true; return true; };
  for (var k=0;k<D.length;k++){
    F.Q2.value=D[k][0]; F.Q3.value=D[k][1]; F.Q4.value=D[k][2];
    var ligne="";
    for (var j=0;j<%2;j++){
      leve=false; window.CtrlFormulesConfirmes={};
      window["verif_CtrlRepFormule_0_"+j](true);
      ligne+=leve?"1":"0";
    }
    sortie.push(ligne);
  }
  return sortie.join(" ");
})()
)JS")
                             .arg(QString::fromUtf8(QJsonDocument(jeux).toJson(QJsonDocument::Compact)))
                             .arg(formules.size()));
    ASSERT_TRUE(r.errors.isEmpty()) << r.errors.join(u'\n').toStdString();
    QStringList attendu;
    for (int jeu = 0; jeu < nbJeux; ++jeu) {
        QString ligne;
        for (const Formule& f : formules)
            ligne += f.vrai(jeu) ? u'1' : u'0';
        attendu.append(ligne);
    }
    EXPECT_EQ(r.result, attendu.join(u' ')) << textes.join(u' ').toStdString();
}

// A time compared with a quoted text reads the text of its own format,
// whatever grouping code a screen left on it (keyed entry and the table
// grid leave 9, a grouped display others): the same formula gives the same
// value in every mode, at the recalculation and in the page.
TEST_F(CalculeesSonHorloge, TimesReadInTheirFormatUnderEveryDisplayCode)
{
    TObjetDV* porteur = Ajoute(CreateObjetDV<TDVQuanti>(&doc, QStringLiteral("Nombre")));
    constexpr int nbFormats = 5;
    for (int f = 1; f <= nbFormats; ++f) {
        auto heure = CreateObjetDV<TDVHeure>(&doc, QStringLiteral("Heure"));
        heure->SetFormatHeure(f);
        Ajoute(std::move(heure));
    }
    Ajoute(CreateObjetDV<TDVTexte>(&doc, QStringLiteral("Fin")));
    const QTime heures[] = {QTime(0, 0, 1), QTime(9, 5, 7), QTime(12, 30, 0), QTime(23, 59, 59)};
    constexpr int nbHeures = int(std::size(heures));
    constexpr int nbJeux = nbHeures + 1;
    // Answer set k gives question n the time k + n (unanswered once in a while).
    auto heureDe = [&](int jeu, int n) {
        const int i = (jeu + n) % (nbHeures + 1);
        return i < nbHeures ? heures[i] : QTime();
    };
    // The text of each format, as its definition writes it.
    auto texte = [](int format, const QTime& t) -> QString {
        const QString h = t.toString(QStringLiteral("HH")), m = t.toString(QStringLiteral("mm")),
                      x = t.toString(QStringLiteral("ss"));
        switch (format) {
        case 2:
            return h + u'h' + m + u'`';
        case 3:
            return m + u'`' + x + QStringLiteral("``");
        case 4:
            return h + u':' + m;
        case 5:
            return h + u':' + m + u':' + x;
        default:
            return h + u'h' + m + u'`' + x + QStringLiteral("``");
        }
    };
    struct Formule
    {
        QString texte;
        std::function<bool(int jeu)> vrai;
    };
    std::vector<Formule> formules;
    for (int n = 2; n <= nbFormats + 1; ++n) {
        const int format = n - 1;
        for (const QTime& t : heures) {
            const QString e = texte(format, t);
            auto egale = [&, n, format, e](int jeu) {
                return heureDe(jeu, n).isValid() && texte(format, heureDe(jeu, n)) == e;
            };
            formules.push_back({QStringLiteral("V%1=\"%2\"").arg(n).arg(e), egale});
            formules.push_back({QStringLiteral("RNB(\"%2\";V%1)=1").arg(n).arg(e), egale});
        }
        // NBCAR counts the text of the kind's own code: hh:mm:ss.
        formules.push_back(
            {QStringLiteral("NBCAR(V%1)=8").arg(n), [&, n](int jeu) { return heureDe(jeu, n).isValid(); }});
        formules.push_back({QStringLiteral("VIDE(V%1)=%2").arg(n).arg(texte(format, heures[1]).size()),
                            [&, n](int jeu) { return heureDe(jeu, n).isValid(); }});
    }
    for (size_t j = 0; j < formules.size(); ++j) {
        TControlParTypeItem* controle = porteur->Controles().Add();
        controle->UseFormule = true;
        controle->InverseTest = false;
        controle->Formule = formules[j].texte;
        controle->Message = QStringLiteral("leve");
    }
    ASSERT_TRUE(GenerePage());
    EXPECT_TRUE(erreurs.isEmpty()) << erreurs.join(u'\n').toStdString();
    QString html;
    ASSERT_TRUE(LitPage(html));

    QStringList fautes;
    for (int jeu = 0; jeu < nbJeux; ++jeu)
        for (qint32 code = 0; code <= 20; ++code) {
            TvultarParam p;
            for (int i = 0; i < doc.Count(); ++i)
                if (TObjetDV* e = doc.GetObjetDV(i);
                    e && e->NoVulQuestion() > 0 && e->NoVulQuestion() <= nbFormats + 1)
                    p.AjouteVraiChamps(std::unique_ptr<TVultarQuestion>(e->GetVultarQuestion()));
            for (int n = 2; n <= nbFormats + 1; ++n) {
                auto& heure = dynamic_cast<TvultarHeure&>(*p.GetQuestion(n));
                if (heureDe(jeu, n).isValid())
                    heure.SetTime(heureDe(jeu, n).msecsSinceStartOfDay() / 86400000.0);
                heure.regroupe = code;
            }
            p.CreerBuffer();
            for (const Formule& f : formules) {
                const QString verdict = VerdictSaisie(p, f.texte);
                if (verdict != (f.vrai(jeu) ? QStringLiteral("1") : QStringLiteral("0")) && fautes.size() < 30)
                    fautes.append(QStringLiteral("%1, answers %2, display code %3: data entry %4")
                                      .arg(f.texte)
                                      .arg(jeu)
                                      .arg(code)
                                      .arg(verdict));
            }
        }
    EXPECT_TRUE(fautes.isEmpty()) << fautes.join(u'\n').toStdString();

    SKIP_SANS_OUTIL("node");
    QJsonArray jeux;
    for (int jeu = 0; jeu < nbJeux; ++jeu) {
        QJsonArray l;
        for (int n = 2; n <= nbFormats + 1; ++n)
            l.append(heureDe(jeu, n).isValid() ? heureDe(jeu, n).toString(QStringLiteral("HH:mm:ss")) : QString());
        jeux.append(l);
    }
    const TResultatDom r = ExecuteDom(html, QStringLiteral(R"JS(
(function(){
  var F=document.MRLFLD, leve, sortie=[], D=%1;
  window.confirm=function(){ leve=true; return true; };
  for (var k=0;k<D.length;k++){
    for (var n=0;n<D[k].length;n++) F["Q"+(n+2)].value=D[k][n];
    var ligne="";
    for (var j=0;j<%2;j++){
      leve=false; window.CtrlFormulesConfirmes={};
      window["verif_CtrlRepFormule_0_"+j](true);
      ligne+=leve?"1":"0";
    }
    sortie.push(ligne);
  }
  return sortie.join(" ");
})()
)JS")
                                                .arg(QString::fromUtf8(
                                                    QJsonDocument(jeux).toJson(QJsonDocument::Compact)))
                                                .arg(formules.size()));
    ASSERT_TRUE(r.errors.isEmpty()) << r.errors.join(u'\n').toStdString();
    QStringList attendu;
    for (int jeu = 0; jeu < nbJeux; ++jeu) {
        QString ligne;
        for (const Formule& f : formules)
            ligne += f.vrai(jeu) ? u'1' : u'0';
        attendu.append(ligne);
    }
    EXPECT_EQ(r.result, attendu.join(u' '));
}

// A computed question compared with a quoted text reads the text its value
// writes, without the blanks its format pads it with; CNUM, VALFLOAT, VIDE
// and NBCAR read that text too. Both sides, for a number answered or not.
TEST_F(CalculeesSonHorloge, ComputedQuestionsReadAsTheirValuesText)
{
    auto nombre = CreateObjetDV<TDVQuanti>(&doc, QStringLiteral("Nombre"));
    nombre->SetMin(-100000);
    nombre->SetMax(100000);
    TObjetDV* porteur = Ajoute(std::move(nombre));
    const std::pair<const char*, int> calculees[] = {{"V1*2", 2}, {"V1/3", 1}, {"V1*1000", 0}};
    for (const auto& [formule, decimales] : calculees) {
        auto calcul = CreateObjetDV<TDVCalcul>(&doc, QStringLiteral("Calculée"));
        calcul->SetFormule(QString::fromUtf8(formule));
        calcul->SetDecimal(decimales);
        Ajoute(std::move(calcul));
    }
    Ajoute(CreateObjetDV<TDVTexte>(&doc, QStringLiteral("Fin")));
    struct Cas
    {
        const char* formule;
        const char* attendu; // for V1 = 5, -3, 0, unanswered, 12
    };
    // An unanswered number counts 0 in an operation.
    const Cas cas[] = {
        {"V2=\"10,00\"", "10000"},    {"\"-6,00\"=V2", "01000"},        {"V2<>\"10,00\"", "01111"},
        {"V2=\"0,00\"", "00110"},     {"RNB(\"24,00\";V2)=1", "00001"}, {"RNB(\"1,7\";V3:V4)=1", "10000"},
        {"V3=\"-1,0\"", "01000"},     {"V4=\"5000\"", "10000"},         {"V4=\"12000\"", "00001"},
        {"VALFLOAT(V2)=10", "10000"}, {"CNUM(V3)=4", "00001"},          {"VALINT(v4)=-3000", "01000"},
        {"VIDE(V2)=5", "11001"},      {"NBCAR(V4)=1", "00110"},         {"V2=\"   10,00\"", "00000"},
    };
    QStringList formules, noms;
    for (size_t j = 0; j < std::size(cas); ++j) {
        formules.append(QString::fromUtf8(cas[j].formule));
        noms.append(QStringLiteral("verif_CtrlRepFormule_0_%1").arg(j));
        TControlParTypeItem* controle = porteur->Controles().Add();
        controle->UseFormule = true;
        controle->InverseTest = false;
        controle->Formule = formules.back();
        controle->Message = QStringLiteral("leve");
    }
    ASSERT_TRUE(GenerePage());
    EXPECT_TRUE(erreurs.isEmpty()) << erreurs.join(u'\n').toStdString();
    QString html;
    ASSERT_TRUE(LitPage(html));

    const QStringList reponses = {QStringLiteral("5"), QStringLiteral("-3"), QStringLiteral("0"), QString(),
                                  QStringLiteral("12")};
    for (int k = 0; k < reponses.size(); ++k) {
        TvultarParam p;
        for (int i = 0; i < doc.Count(); ++i)
            if (TObjetDV* e = doc.GetObjetDV(i); e && e->NoVulQuestion() > 0 && e->NoVulQuestion() <= 4)
                p.AjouteVraiChamps(std::unique_ptr<TVultarQuestion>(e->GetVultarQuestion()));
        QString texte = reponses[k];
        dynamic_cast<TvultarQuanti&>(*p.GetQuestion(1)).MetReponse(texte);
        p.CreerBuffer();
        for (int q = 2; q <= 4; ++q)
            p.Calcul(q);
        for (const Cas& c : cas) {
            SCOPED_TRACE(QStringLiteral("%1, V1 = \"%2\"")
                             .arg(QString::fromUtf8(c.formule), reponses[k])
                             .toStdString());
            EXPECT_EQ(VerdictSaisie(p, QString::fromUtf8(c.formule)), QString(QLatin1Char(c.attendu[k])));
        }
    }
    SKIP_SANS_OUTIL("node");
    const QStringList lignes = VerdictsPage(html, reponses, noms);
    ASSERT_EQ(lignes.size(), reponses.size());
    for (int k = 0; k < reponses.size(); ++k)
        for (size_t j = 0; j < std::size(cas); ++j) {
            SCOPED_TRACE(cas[j].formule);
            EXPECT_EQ(lignes[k].at(int(j)), QChar(QLatin1Char(cas[j].attendu[k])))
                << "V1 = \"" << reponses[k].toStdString() << "\"";
        }
}
