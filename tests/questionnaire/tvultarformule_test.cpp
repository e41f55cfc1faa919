/*
 * Runs formula text through TraitementFormule and compares both the returned flag and the text it
 * writes out. Each test appends questions in order, so that the first one added is V1, calls
 * CreerBuffer once they are all there, and then hands Verifie a table of formulas. Tests that
 * depend on the current time install a FixedClock through a ScopedClock before evaluating
 * anything.
 */
#include "questionnaireformules.h"

#include "platform/clock.h"
#include "platform/regionalsettings.h"
#include "questionnaire/tvultarformule.h"

#include <gtest/gtest.h>

using namespace formules;

namespace {

struct Cas
{
    const char* formule;
    const char* attendu;
};

// The flag applies to the whole table, so accepted and refused formulas need separate calls. One
// TVultarFormule serves all the rows, which also shows that a result does not leak into the next
// row.
void Verifie(TvultarParam& p, std::initializer_list<Cas> cas, bool reconnue = true)
{
    TVultarFormule f(&p);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.formule);
        QString valeur;
        EXPECT_EQ(f.TraitementFormule(QString::fromUtf8(c.formule), valeur), reconnue);
        EXPECT_EQ(valeur, QString::fromUtf8(c.attendu));
    }
}

// 14 July 2013 was a Sunday.
const QDateTime Dimanche(QDate(2013, 7, 14), QTime(12, 0));

} // namespace

TEST(TVultarFormule, DatePartsOfAnAnswerOfTheClockAndOfASerial)
{
    FixedClock horloge(Dimanche);
    ScopedClock seam(horloge);
    TvultarParam p;
    // Serials count days, with the time of day as the fraction. 41469 is 14 July 2013, so 41474 is
    // five days later and .25 is six hours.
    Numerique(p, 41474.25); // Friday 19 July 2013, 06:00
    Date(p, QStringLiteral("14/07/2013"));
    Texte(p, QStringLiteral("03/02/2001 10:30"));
    Date(p, QString());
    p.CreerBuffer();

    // Weekdays count from Sunday as 1, hence 6 for the Friday in V1. Empty parentheses take the
    // date from the clock, and text dates are read day first, so 03/02/2001 is in month 2.
    Verifie(p, {
                   {"YEAR(V2)", "2013"},
                   {"MONTH(V2)", "7"},
                   {"DAY(V2)", "14"},
                   {"DAYWEEK(V2)", "1"},
                   {"ANNEE(V1)", "2013"},
                   {"JOUR(V1)", "19"},
                   {"JOURSEM(V1)", "6"},
                   {"MOIS(V3)", "2"},
                   {"@YEAR(V3)", "2001"},
                   {"DAYWEEK()", "1"},
                   {"JOURSEM()", "1"},
                   {"MONTH()", "7"},
                   {"YEAR(\"25/12/1999\")", "1999"},
                   {"DAY(V4)", ""}, // not answered
                   {"YEAR(\"pas une date\")", ""},
               });

    // Moving the clock must be enough to change the answer: six days after the Sunday is a
    // Saturday, day 7.
    horloge.Set(QDateTime(QDate(2013, 7, 20), QTime(9, 0)));
    Verifie(p, {{"DAYWEEK()", "7"}});
}

TEST(TVultarFormule, RecognisedOnlyAtTheStartOrRightAfterACall)
{
    TvultarParam p;
    Date(p, QStringLiteral("14/07/2013"));
    p.CreerBuffer();

    // Results of adjoining calls are simply joined, 2013 and 7 giving 20137. Any other character
    // ends the translation and the rest is copied as it stands, even when it holds another call.
    Verifie(p, {
                   {"YEAR(V1)MONTH(V1)", "20137"},
                   {"YEAR(V1)/MONTH(V1)", "2013/MONTH(V1)"},
                   {"YEAR(V1)+1", "2013+1"},
               });
    // A refused formula comes back unchanged in the output, not empty.
    Verifie(p,
            {
                {"1+YEAR(V1)", "1+YEAR(V1)"},
                {"YEAR", "YEAR"}, // nothing follows the name
                {"SOMME(V1)", "SOMME(V1)"},
            },
            false);
}

TEST(TVultarFormule, NowAndTheIntegerAndRealFilters)
{
    FixedClock horloge(Dimanche);
    ScopedClock seam(horloge);
    TvultarParam p;
    Texte(p, QStringLiteral("12"));
    Texte(p, QStringLiteral("1,5"));
    p.CreerBuffer();

    // Noon is half a day, written with a decimal comma. The filters give back an empty text for
    // what is not a number of their kind, and VALFLOAT keeps the separator as it was typed.
    Verifie(p, {
                   {"NOW()", "41469,5"},
                   {"@NOW()", "41469,5"},
                   {"MAINTENANT()", "41469,5"},
                   {"VALINT(\"12\")", "12"},
                   {"VALINT(\"1.5\")", ""},
                   {"VALINT()", ""},
                   {"VALFLOAT(\"1,5\")", "1,5"},
                   {"VALFLOAT('2.25')", "2.25"},
                   {"VALFLOAT(\"abc\")", ""},
                   {"VALINT(V1)", "12"},
                   {"VALINT(V2)", ""},
                   {"VALFLOAT(V2)", "1,5"},
               });
}

TEST(TVultarFormule, RankAndScoreOfAChosenAnswer)
{
    TvultarParam p;
    Numerique(p, 3);
    // The braces give the chosen answers in order, so answer 5 has rank 1, answer 3 rank 2 and
    // answer 1 rank 3.
    TvultarQuali& multiple = Ferme(p, 4, 6, {5, 3, 1});
    // The scores of a multiple question are the points of each rank.
    multiple.FLesScores.Add(10);
    multiple.FLesScores.Add(20);
    multiple.FLesScores.Add(30);
    // With a single answer the score follows the answer and not the rank: answer 2 is chosen, so
    // SCORERANK(V3;1) gives the second score, 7.
    TvultarQuali& unique = Ferme(p, 1, 3, {2});
    unique.FLesScores.Add(1);
    unique.FLesScores.Add(7);
    Ferme(p, 4, 6, {});
    p.CreerBuffer();

    Verifie(p, {
                   {"RANK(V2;3)", "2"},
                   {"RANK(V2;5)", "1"},
                   {"RANK(2;1)", "3"},
                   {"RANK(V2;4)", ""}, // not chosen
                   {"RANK(V2;0)", ""},
                   {"RANK(V2)", ""},
                   {"RANK(V3;2)", "1"}, // single answer
                   {"RANK(V1;9)", "1"}, // not a closed question
                   {"RANK(V4;1)", ""},  // not answered
                   {"RANK(V9;1)", ""},  // no such screen
                   {"SCORERANK(V2;3)", "20"},
                   {"SCORERANK(V2;1)", "30"},
                   {"SCORERANK(V2;4)", ""},
                   {"SCORERANK(V3;1)", "7"},
               });
}

TEST(TVultarFormule, PositionOfAValueAmongOthers)
{
    struct Exemple
    {
        std::initializer_list<double> valeurs;
        const char* formule;
        const char* attendu;
    };
    // The order is ascending unless D is given, in either case. With a final 1, equal values share
    // the best place: among 10, 30, 20, 30 both 30s are first descending and third ascending. A
    // range may run backwards, and one reaching far past the last question must still give a
    // result.
    const Exemple exemples[] = {
        {{10, 30, 20, 40}, "POSITION(V2;V1:V4)", "3"},
        {{10, 30, 20, 40}, "POSITION(V2;V1:V4;D)", "2"},
        {{10, 30, 20, 40}, "POSITION(V2;V1:V4;d)", "2"},
        {{10, 30, 20, 40}, "POSITION(V2;V4:V1;A)", "3"},
        {{10, 30, 20, 40}, "POSITION(V4;\"V1,V2,V3,V4\")", "4"},
        {{10, 30, 20, 30}, "POSITION(V2;V1:V4;D;1)", "1"},
        {{10, 30, 20, 30}, "POSITION(V4;V1:V4;D;1)", "1"},
        {{10, 30, 20, 30}, "POSITION(V4;V1:V4;A;1)", "3"},
        {{10, 30, 20, 40}, "POSITION(V2;V1:V4;D;1)", "2"},
        {{10, 30, 20, 40}, "POSITION(V2;V1,V3)", ""}, // V2 not listed
        {{10, 30, 20, 40}, "POSITION(V2)", ""},
        {{10, 30, 20, 40}, "POSITION(X;V1:V4)", ""},
        {{10, 30, 20, 40}, "POSITION(V5;V1:V5)", ""}, // not answered
        {{10, 30, 20, 40}, "POSITION(V1;V1:V2000000000)", "1"},
    };
    for (const Exemple& e : exemples) {
        SCOPED_TRACE(e.formule);
        TvultarParam p;
        for (double v : e.valeurs)
            Numerique(p, v);
        // This leaves V5 unanswered in each row. It has no position of its own and does not push
        // V1 back when a range includes it.
        Numerique(p, std::nullopt);
        p.CreerBuffer();
        Verifie(p, {{e.formule, e.attendu}});
    }
}

TEST(TVultarFormule, NumberOfQuestionsMeetingATest)
{
    TvultarParam p;
    Numerique(p, 2);                                // 1
    Numerique(p, std::nullopt);                     // 2
    Ferme(p, 3, 4, {2, 4});                         // 3
    Texte(p, QStringLiteral("Paris"));              // 4
    TvultarQuanti& nc = Numerique(p, std::nullopt); // 5
    // Status 255 means not concerned, which differs from merely unanswered: NC counts V5 alone,
    // while NR counts V2 and V5.
    nc.SetTypeRep(255);
    Texte(p, QStringLiteral("r4")); // 6
    p.CreerBuffer();

    // A test written R4 matches both the chosen answer 4 of V3 and the text of V6, giving 2, while
    // a bare 4 matches V3 only. When the test is itself a question, its answer is used: V6 holds
    // "r4", which V3 meets.
    Verifie(p, {
                   {"RNB(RQ;V1:V6)", "4"},
                   {"RNB(rq;V1:V6)", "4"},
                   {"RNB(NR;V1:V6)", "2"},
                   {"RNB(NC;V1:V6)", "1"},
                   {"RNB(RQ)", "0"},
                   {"RNB(4;V1:V6)", "1"},         // answer 4 chosen
                   {"RNB(\"paris\";V1:V6)", "1"}, // the text, without case
                   {"RNB(R4;V1:V6)", "2"},        // a chosen label or the text
                   {"RNB(V6;V3)", "1"},           // the test from an answer
                   {"RNB(RQ;V1;V1:V2;V4)", "2"},  // each question once
                   {"RNB(RQ;V1:V99)", "4"},
               });
}
