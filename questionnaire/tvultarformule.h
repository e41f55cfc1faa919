#pragma once
#include "base/tstringlistint.h"
#include "platform/tobject.h"

#include <functional>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

class TVultarQuestion;
class TvultarParam;

// A call of a text function as TraitementFormule reads it: its number in
// the table, its name as written (with its "@"), its argument (what stands
// before the "(" and the inside of the parentheses).
struct AppelFormuleObjet
{
    int fonction = -1;
    QString nom;
    QString argument;
};

// The text functions of the formula language: functions whose result is a
// text (rank and score of a chosen answer, position of a value among other
// questions' values, count of questions meeting a test, date parts, the
// current date, integer and real filters). Question arguments count screens
// (a "{LINK}" continuation shares the number of the question before it).
//
// The formula function library makes one of these per leaf it evaluates and
// turns the result text into a number.
class TVultarFormule : public TObject
{
public:
    explicit TVultarFormule(TvultarParam* param = nullptr);
    QString ClassName() const override { return QStringLiteral("TVultarFormule"); }

    TvultarParam* Param() const { return FParam; }

    // Replaces the calls of text functions by their result texts. A call is
    // recognised only at the start of the formula or right after the previous
    // call («1+YEAR(V2)» recognises nothing). True when at least one was.
    bool TraitementFormule(const QString& Formule, QString& Value);
    // The names of the text functions, as the table holds them.
    static QStringList NomsFonctions();

    // Function numbers of the table (French names share the English ones').
    enum Fonction {
        fScoreRank = 0,
        fRank = 1,
        fPosition = 2,
        fRnb = 3,
        fYear = 4,
        fMonth = 5,
        fDay = 6,
        fDayWeek = 7,
        fAnnee = 8,
        fMois = 9,
        fJour = 10,
        fJourSem = 11,
        fNow = 12,
        fMaintenant = 13,
        fValInt = 14,
        fValFloat = 15,
    };

private:
    friend QList<AppelFormuleObjet> AppelsFormuleObjet(const QString& texte, QString* reste);
    // The walk of TraitementFormule: each call recognised is handed to
    // `appel`, whose text takes its place in `Value`.
    bool Parcourt(const QString& Formule, QString& Value,
                  const std::function<QString(const AppelFormuleObjet&)>& appel) const;
    // Number of the function named `nom` (a leading "@" ignored); -1 when none.
    int NumeroFonction(const QString& nom) const;
    QString Executer(int fonction, const QString& argument);

    // A quoted argument (between double quotes, single quotes or "¤", as
    // every reader of formulas quotes a text) without its quotes; otherwise
    // the text functions it holds, or failing them the answer texts of the
    // variables it names.
    QString ResoudreArgument(const QString& argument);

    QString Rang(const QString& argument, bool score);
    QString Position(const QString& argument);
    QString Rnb(const QString& argument);
    QString PartieDate(int fonction, const QString& argument);

    // Question at screen n; null out of 1..NbVraiChamps or without questionnaire.
    TVultarQuestion* QuestionEcran(qint32 n) const;
    bool TesteQuestion(TVultarQuestion& q, const QString& test) const;

    TvultarParam* FParam = nullptr; // not owned
    TStringListInt FListFonctions;
};

// The question numbers of a variable list: items separated by ",", each
// "V"n, n or a range a:b (either order, both ends included); a leading "V"
// or "v" is dropped from each end and items that are not integers are
// ignored.
// Ranges are kept within 1..borne, the numbers that can name a screen.
// `Lue`: the list names questions the evaluation reads, and each number
// and range of it is told to the survey in progress.
std::vector<qint32> ListeVariables(const QString& liste, qint32 borne, bool Lue = false);

// Every call TraitementFormule recognises in `texte`, in order; empty when it
// recognises none. `reste` receives the text around the calls, which
// TraitementFormule writes beside their results.
QList<AppelFormuleObjet> AppelsFormuleObjet(const QString& texte, QString* reste = nullptr);

// How the formula object reads the argument of a date part, VALINT or
// VALFLOAT, for whoever must read it alike (the page's translation, the
// judgement of what data entry refuses):
//   Vide      nothing but blanks: the current date for a date part;
//   Cite      a text between double quotes, single quotes or "¤" (Texte:
//             the text between them, trimmed);
//   Question  a question alone, "V" or "v" and its number (Question);
//   Appel     another call of a text function, read first;
//   Valeur    a text that names no question, read as it stands (Texte:
//             trimmed);
//   Illisible a question named within anything else («V1+1», «V1,V2»,
//             «V 1»): no answer's text would stand there, and both sides
//             refuse it.
struct ArgumentFormuleObjet
{
    enum class Genre { Vide, Cite, Question, Appel, Valeur, Illisible };
    Genre genre = Genre::Vide;
    QString texte;
    qint32 question = 0;
};
ArgumentFormuleObjet LitArgumentFormuleObjet(const QString& argument);
// Whether function number `fonction` reads its argument so: the date parts,
// VALINT and VALFLOAT.
bool LitUnArgumentFormuleObjet(int fonction);
// Why a call of such a function is refused, empty when it is read.
QString RefusArgumentFormuleObjet(const AppelFormuleObjet& appel);
// The question a test of RNB names: "V" or "v" and its number, nothing else.
bool QuestionTestRnb(const QString& test, qint32& numero);

// The formula object's reading of its arguments, for whoever must read them
// alike (the web page's formulas): the parts between the ";" outside double
// quotes and parentheses, the double quotes removed, a last part only when
// it is not empty; the place of the first ";" outside double quotes (-1
// when none); a question number, trimmed, one leading "V" or "v" dropped.
QStringList ArgumentsFormuleObjet(const QString& texte);
qsizetype PointVirguleFormuleObjet(const QString& texte);
bool NumeroQuestionFormuleObjet(const QString& texte, qint32& numero);
