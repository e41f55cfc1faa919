#pragma once
// What a formula reads, told by the code that evaluates it: the formula is
// evaluated once, as its computed question evaluates it, with a survey that
// notes every question the evaluation reads and whether it reads what
// changes by itself (today's date, the time of day, a random draw). There is
// no second reading of the formula language: a list written «V3V4», CNUM's
// digits, a range written high to low, a text function's list are read as
// their value reads them, because it is their value's reading.
//
// The answers only steer which branch of a conditional is taken and whether
// a condition of ET/OU is decided early; while a survey is in progress
// every branch and every condition is read too, so that what is noted holds
// whatever the answers: a formula does not read a question only on the
// answers it was surveyed with.
#include <QDate>
#include <QDateTime>
#include <QString>

#include <vector>

class TVultarQuestion;
class TvultarParam;

// A survey of what the evaluations run while it lives read. Surveys nest:
// the innermost one in progress notes, then hands back to the one before.
// One thread's evaluations are surveyed by that thread's survey only.
class TReleveEntrees
{
public:
    TReleveEntrees();
    ~TReleveEntrees();
    TReleveEntrees(const TReleveEntrees&) = delete;
    TReleveEntrees& operator=(const TReleveEntrees&) = delete;

    // The questions read, in the order first read, each once.
    const std::vector<const TVultarQuestion*>& Questions() const { return FQuestions; }
    // Today's date, the time of day or a random draw: a value computed
    // again is not the one computed before, whatever the answers.
    bool Horloge() const { return FHorloge; }

    // Whether an evaluation is being surveyed on this thread: it then reads
    // every branch and draws no chance.
    static bool EnCours();
    // The evaluator tells what it reads: a question's answer, or the clock.
    static void NoteQuestion(const TVultarQuestion* Question);
    static void NoteHorloge();
    // Whether a branch not taken within a call may be read within the
    // whole formula it stands in (an item of a list read as the list reads
    // it). The budget bounds the readings a formula made of many such
    // conditionals asks for; past it the branch is read alone, as a formula
    // of its own.
    static bool LectureDansLeTexte();

    // While it lives, what is read is what the questionnaire defines, not
    // an answer (SCOREMAX reads the scores a question may give): nothing is
    // noted, and the evaluation runs as it does unsurveyed.
    class Suspension
    {
    public:
        Suspension();
        ~Suspension();
        Suspension(const Suspension&) = delete;
        Suspension& operator=(const Suspension&) = delete;

    private:
        TReleveEntrees* FReleve;
    };

private:
    std::vector<const TVultarQuestion*> FQuestions;
    bool FHorloge = false;
    int FBudget = 64;
    TReleveEntrees* FPrecedent = nullptr;
};

// The clock and chance as formulas read them, noted to the survey in
// progress. A survey draws no chance (the study's sequence of draws stays
// where entry left it) and `Hasard` then gives 0.
QDateTime MomentFormule();
QDate JourFormule();
qint32 HasardFormule(qint32 Borne);

// The text a computed question's formula is evaluated as: the "H(" and "D("
// wrappers taken off (with the last character).
QString FormuleEvaluee(const QString& Formule);
// Whether the formula plays a sound rather than computing a value.
bool FormuleSonore(const QString& Formule);

struct TEntreesFormule
{
    std::vector<const TVultarQuestion*> Questions;
    bool Horloge = false;
};

// What formula `Formule` of a computed question reads over `Questionnaire`:
// the questionnaire's formula evaluator run once under a survey. A formula
// that plays a sound reads nothing; one data entry refuses is surveyed up
// to its refusal. The answers the questions hold are left as they are.
TEntreesFormule EntreesFormule(TvultarParam& Questionnaire, const QString& Formule);
