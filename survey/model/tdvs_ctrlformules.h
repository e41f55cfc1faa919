#pragma once
// Translates an answer-control formula into a script expression that the
// page evaluates. The formula is read as data entry reads it (the same cuts
// at comparison signs, operators and separators) and written as calls of the
// page's formula functions, so that the page computes what data entry
// computes: the missing value of an unanswered number, a division by zero,
// a closed answer's number, a text's length. A formula it cannot read so is
// refused whole, with the reason, rather than copied into the page.
#include "platform/tobject.h"
#include "survey/model/tdvs_valvar.h"

#include <QHash>

class IDocumentDV;
class TObjetDV;

class TDVS_CtrlFormules : public TObject
{
public:
    explicit TDVS_CtrlFormules(IDocumentDV* aLNode);
    QString ClassName() const override { return QStringLiteral("TDVS_CtrlFormules"); }

    // The expression for Formule, question references looked up as seen from
    // aSender; `Variables` then lists the variables it reads, in order of
    // first use. Empty when the formula is refused: `Refus` then tells why.
    QString Execute(TObjetDV* aSender, const QString& Formule);
    const QString& Refus() const { return FRefus; }

    // The answers the expression reads as values: the gate of the field's
    // blur waits for them.
    const TDVS_ValVar& Variables() const { return FVariables; }
    TDVS_ValVar& Variables() { return FVariables; }
    // The answers it only tests for an answer (REPONDU): read without gate.
    const TDVS_ValVar& Testees() const { return FTestees; }
    IDocumentDV* LNode() const { return FLNode; }

private:
    enum class Lecture { Valeur, Teste, Texte };
    void Entre();
    QString Condition(const QString& Texte);
    QString TexteCompare(const QString& Texte);
    QString Expression(const QString& Texte, bool CalculAZero = true);
    QString ExpressionOuZero(const QString& Texte, bool CalculAZero = true);
    QString Feuille(const QString& Texte);
    QString Bibliotheque(const QString& Reste);
    QString Liste(const QString& Cle, const QString& FonctionJvs);
    QString LongueurTexte(const QString& Cle, bool Nbcar);
    // The answer of a question for the expression: its value (Valeur), the
    // variable tested for an answer (Teste), or the variable holding its
    // text as typed (Texte).
    QString Reference(qint32 NoQuestion, Lecture Mode);
    // The element bound to a classic question number, seen from the sender.
    TObjetDV* Element(qint32 NoQuestion) const;
    QString TexteReponse(qint32 NoQuestion);
    // A computed question's value, from its own formula translated here.
    QString ValeurCalculee(TObjetDV* Calculee, int Index);
    // The text functions of the formula object the page computes itself.
    QString FonctionTexte(const QString& Reste);
    QString FonctionsDates(const QString& Cle);
    // PourDate: the plain score @DATE(Sn) reads, 0 when there is none.
    QString Score(const QString& Cle, bool PourDate = false);
    QString ScoreMax(const QString& Cle);
    // The answer numbers of closed question NoQuestion (several answers) in
    // the order they were chosen, as a script array that the page keeps as
    // data entry records clicks; refused where its fields give no order.
    QString OrdreChoix(qint32 NoQuestion);
    // The score data entry's GetScore gives question NoQuestion, a missing
    // score kept as -2147483647, 0 unanswered; refused where the page
    // cannot compute it.
    QString ScoreQuestion(qint32 NoQuestion);
    // RANK and SCORERANK of the formula object; empty when Reste is no
    // such call alone.
    QString RangChoix(const QString& Reste);
    QString SansConditionnelles(const QString& Texte);
    // POSITION and RNB of the formula object, over the questions of a list.
    bool FonctionListeQuestions(const QString& Reste, QString& Js);
    QString Position(const QString& Argument);
    QString Rnb(const QString& Argument);
    // A question as the formula object reads it (FmQo): answered, not
    // concerned, value, answer text, answer numbers held. `Multiple` is set
    // for a closed question with several answers whose whole text follows
    // the order they were chosen in and whose presentation does not give
    // the page that order.
    // `AvecTexte` off (POSITION reads no text): an empty text.
    // A closed question with several answers whose fields hold ranks: its
    // answers are the ones it ranks.
    static bool Rangee(TObjetDV* Element);
    QString QuestionObjet(qint32 NoQuestion, bool* Multiple = nullptr, bool AvecTexte = true);
    // The same for a question on the respondent's route.
    QString QuestionObjetSurRoute(qint32 NoQuestion, bool* Multiple, bool AvecTexte);
    // The answer's text as data entry writes it under a grouping code.
    QString TexteEcrit(qint32 NoQuestion, qint32 Regroupe);
    // The highest classic question number of the document.
    qint32 BorneQuestions() const;
    [[noreturn]] void Refuse(const QString& Raison);

    TDVS_ValVar FVariables;
    TDVS_ValVar FTestees;
    IDocumentDV* FLNode;
    TObjetDV* FSender = nullptr;
    int FProfondeur = 0;
    QString FRefus;
    // Conditionals already translated, each standing in the text for one
    // character of the private-use area.
    QHash<QChar, QString> FConditionnelles;
    // Computed questions whose formula is being translated: one that reads
    // itself, through others or not, is refused.
    QList<int> FCalculees;
};

// The test that lets a formula control run at the blur of its field: every
// variable it reads holds an answer.
QString TestReponduJvs(const TDVS_ValVar& Variables);
