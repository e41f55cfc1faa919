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

#include <functional>
#include <vector>

class TVultarQuestion;
class TvultarParam;

// A survey of what the evaluations run while it lives read. Surveys nest:
// the innermost one in progress notes, then hands back to the one before.
// One thread's evaluations are surveyed by that thread's survey only.
class TReleveEntrees
{
public:
    // `SansRefus`: the formula is read as far as it goes where data entry
    // would refuse it (what its text names, not what it computes).
    explicit TReleveEntrees(bool SansRefus = false);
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
    // The evaluator tells each number it reads as a question's: a question
    // named alone (its value, its score, CNUM's, REPONDU's...), or a range
    // of a list as written, with the separator its list parts items by.
    // Noted whether the questionnaire has such a question or not, and
    // under a `Suspension` too: the number is read from the text.
    struct Numero
    {
        qint32 premier = 0;
        qint32 dernier = 0; // a range's second number, as written
        bool plage = false;
        char16_t separateur = 0;
        auto operator<=>(const Numero&) const = default;
    };
    static void NoteNumero(qint32 n);
    static void NotePlage(qint32 Premier, qint32 Dernier, QChar Separateur);
    const std::vector<Numero>& Numeros() const { return FNumeros; }
    // While it lives, the numbers read are the evaluator's making (the
    // items a range gives), not the text's: none is noted.
    class NumerosEngendres
    {
    public:
        NumerosEngendres();
        ~NumerosEngendres();
        NumerosEngendres(const NumerosEngendres&) = delete;
        NumerosEngendres& operator=(const NumerosEngendres&) = delete;

    private:
        bool FAvant;
    };
    // Whether the formula is read as far as it goes even where data entry
    // refuses it (a survey of the references a formula's text holds).
    static bool LectureSansRefus();

    // The texts the evaluations surveyed parsed (every operand and call of
    // every branch read): what the survey costs.
    int Lectures() const { return FLectures; }
    static void NoteLecture();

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
    std::vector<Numero> FNumeros;
    bool FSansRefus = false;
    bool FHorloge = false;
    int FLectures = 0;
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

// A question reference of a formula's text as the evaluator reads it, with
// where its number stands (0-based, end exclusive). A number is a reference
// when the evaluation reads its question by it: changing one of its digits
// changes the question read. So `SOMME(V3V4)` holds two, `CNUM(14)` one, the
// "4" (CNUM drops the character after its "("), `REPONDU(12,2)` one, the 12
// (the 2 is an answer). A range («V3:V5», «5:3» in a text function's list)
// is one reference to the questions between its ends, its `Debut` at its
// first character, with the separator its list parts items by (";" for the
// library's lists, "," for the text functions').
struct TReferenceFormule
{
    qsizetype Debut = 0;
    qsizetype Fin = 0;
    qint32 Numero = 0;
    bool Plage = false;
    // A range: its first number's digits and value (`Debut`..`Fin` spans the
    // whole range then), its second's, its letter as written (none for a bare
    // number), its list's separator.
    qsizetype DebutPremier = 0, FinPremier = 0;
    qsizetype DebutDernier = 0, FinDernier = 0;
    qint32 Dernier = 0;
    QString Lettre;
    QChar Separateur;
};

// The references of a formula's text in text order, read by the very
// evaluation data entry runs (a formula it refuses is read as far as it
// goes; one beyond the bounds every reader applies, or that plays a sound,
// holds none). The "H(" / "D(" wrappers are read through.
std::vector<TReferenceFormule> ReferencesFormule(const QString& Formule);
// The text with the number of each reference replaced by `Nom` of it, a
// range by `Plage` of it when given (else both its numbers by `Nom`): the
// one rewriting of a formula's references.
QString ReecritReferencesFormule(const QString& Formule, const std::function<QString(qint32)>& Nom,
                                 const std::function<QString(const TReferenceFormule&)>& Plage = {});
