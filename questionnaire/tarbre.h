#pragma once
#include "platform/exception.h"
#include "platform/tobject.h"

#include <functional>
#include <memory>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// Leaf evaluator of a tree: receives `Qui` (or the node itself when `Qui` is
// not set) and the text of one leaf that the tree does not know (a variable
// such as «V12», a library function such as «SOMME(V1;V2)»), and assigns its
// value. `valeur` starts at 0.
using TOnCalcule = std::function<void(TObject* qui, const QString& reste, double& valeur)>;
// Text of a leaf compared with a quoted literal: true with the answer text
// when the leaf names a question whose answer is a text.
using TOnTexte = std::function<bool(TObject* qui, const QString& reste, QString& texte)>;
// Whether question n exists, for a reader of formulas: «Vn» counts screens
// (`ecran`), REPONDU counts questions in display order.
using TQuestionExiste = std::function<bool(qint32 n, bool ecran)>;

// One node of a parsed formula: an operator node with two operands, or a leaf.
// The text is split at the last top-level occurrence of the operators in the
// order "+-*/^", so every operator is left-associative («2^3^2» is 64) and a
// leading "-" has an empty (zero) left operand. SI/IF conditionals are decided
// once, by `Init`.
//
// Evaluation runs on the 80-bit real of the original (long double here): the
// results of stored questionnaires were computed that way.
class TArbre : public TObject
{
public:
    TArbre() = default;
    TArbre(const TArbre&) = delete;
    TArbre& operator=(const TArbre&) = delete;
    ~TArbre() override;
    QString ClassName() const override { return QStringLiteral("TArbre"); }

    // Frees both children and clears the error.
    void clear();
    // Builds the tree. The leaf evaluator must already be set when the text
    // holds SI/IF, since their conditions are evaluated here.
    void Init(const QString& Formule);
    // Raises "On calcule obligatoire" without a leaf evaluator.
    long double Calcule();
    // Evaluates a condition text (ET/OU/NON at its start, else one comparison)
    // through fresh trees that share this tree's leaf evaluator.
    bool Teste(const QString& Tst);

    const TOnCalcule& OnCalcule() const { return FonCalcule; }
    void SetOnCalcule(TOnCalcule value) { FonCalcule = std::move(value); }
    const TOnTexte& OnTexte() const { return FonTexte; }
    void SetOnTexte(TOnTexte value) { FonTexte = std::move(value); }
    bool EnErreur() const { return FEnErreur; }
    qint32 NumErreur() const { return FNumErreur; }
    const TArbre* ArgG() const { return FArgG.get(); }
    const TArbre* ArgD() const { return FArgD.get(); }

    // Passed to the leaf evaluator; never set by the tree itself. Not owned.
    TObject* Qui = nullptr;
    // A division 0/0 gives 0 instead of the missing value. Only the node the
    // owner creates can have it off: children and fresh sub-trees keep it on,
    // which makes «(0/0)+1» worth 1.
    bool CalculAZero = true;
    // The operator of an operator node, 0 for a leaf.
    QChar Operateur;
    // After `Init`: the whole text of an operator node, the text of a leaf.
    QString Reste;

protected:
    virtual double DoCalcule();
    // Whether question n exists for the formula's references: «Vn» counts
    // screens (`ecran`), REPONDU counts questions. A tree without a
    // questionnaire cannot tell and takes every number.
    virtual bool QuestionExiste(qint32 n, bool ecran) const;
    // Whether the leaves are read by the formula function library (see
    // RefusLecture); a plain tree's leaves are its evaluator's business.
    virtual bool FeuillesDeLaBibliotheque() const { return false; }

private:
    TQuestionExiste Existence() const;

private:
    long double CalculeFeuille();
    long double CalculeFonction(const QString& texte, bool& traitee);
    long double CalculeSousArbre(const QString& texte);
    // Reads the branch of a conditional not taken, for a survey of what the
    // formula reads («avant» and «apres»: the text around the branch within
    // the innermost call it stands in, when `dansUnAppel`).
    void LitBrancheNonPrise(const QString& avant, const QString& branche, const QString& apres,
                            bool dansUnAppel);
    bool TesteComparaison(const QString& Tst);
    QString TexteComparaison(const TArbre& cote) const;

    bool FEnErreur = false;
    qint32 FNumErreur = 0; // 1: division by zero, the only error
    std::unique_ptr<TArbre> FArgG;
    std::unique_ptr<TArbre> FArgD;
    TOnCalcule FonCalcule;
    TOnTexte FonTexte;
};

// Text helpers of the formula language, also used outside the tree. They
// read the text into pieces (TLectureFormule): what stands between quotes is
// text, never a sign, a separator, a parenthesis or a keyword.

// The first conditional call of a formula folded to capitals without
// accents (MajusculeSansAccent): the position of its keyword ("@SI(", "SI(",
// "@IF(" or "IF(", looked for in that order) and, in `Longueur`, the length
// of the keyword with its "("; -1 when the formula holds none. Data entry and
// the page's translation find conditionals by this one rule.
qsizetype ChercheConditionnelle(const QString& Plie, qsizetype& Longueur);

// Removes the first and last characters, once, when the first opens a
// parenthesis still open just before the last character.
QString OteParentheses(const QString& texte);
// Splits at the last occurrence of `op` at parenthesis depth 0 (start
// positions 1 to length - length(op), 1-based). False when there is none.
bool CoupeSurOperateur(const QString& op, const QString& texte, QString& gauche, QString& droite);
// The inside of a leading parenthesised group; empty when the text does not
// start with "(" or the group never closes.
QString ContenuParentheses(const QString& texte);
// The text as the tree reads it: trimmed, enclosing parentheses stripped, a
// stray closing one dropped.
QString NormaliseFormule(const QString& texte);
// A condition cut at its first comparison sign outside parentheses: the
// left text, the run of signs and the right text. Without a sign, the whole
// text is the left one and the sign is empty.
void CoupeComparaison(const QString& condition, QString& gauche, QString& signe, QString& droite);
// A quoted literal: the text is one quoted text (a double quote or a "¤",
// closed by the same character on the last one).
bool EstLitteralFormule(const QString& texte);
// Split at the last ";" outside quoted texts and parentheses. False when
// there is none.
bool CoupeSurDernierArgument(const QString& texte, QString& gauche, QString& droite);
// The pieces between the ";" outside quoted texts and parentheses, every
// one kept (the last one too, empty or not).
QStringList CoupeArgumentsFormule(const QString& texte);
// The ")" that closes the "(" at `ouvrante` (0-based), outside quoted
// texts; -1 when it never closes.
qsizetype FermetureFormule(const QString& texte, qsizetype ouvrante);

// The bounds every reader of a formula applies, data entry and the page
// alike: a formula longer than this, or nested deeper in parentheses, is
// refused whole with the reason RefusFormule gives. A chain of operators
// deeper than TramesFormuleMax levels of the tree is refused by both with
// the nesting's words.
constexpr qsizetype LongueurFormuleMax = 32768;
constexpr int ProfondeurFormuleMax = 200;
constexpr int TramesFormuleMax = 1000;
// How deep a formula's parentheses nest.
int ProfondeurFormule(const QString& texte);
// Why a formula is refused before it is read, empty when it is not. Data
// entry raises it as an error, the page reports it to the designer.
QString RefusFormule(const QString& texte);
QString MessageFormuleTropImbriquee();

// Why a formula is refused whole, empty when it is read: the bounds above,
// then the slips data entry would otherwise read as some value nobody meant
// (parentheses that do not pair, an unknown comparison sign, a comparison
// chained to another, an empty condition or argument, a conditional without
// its three parts, an operator without an operand, a question that does not
// exist). The whole text is looked at, every branch and every argument,
// whatever the answers: a formula is refused or read the same way for every
// respondent. Data entry raises the reason when it reads the formula (`Init`
// and `Teste` of the outermost tree), the page's translation reports it to
// the designer and leaves that formula out. `Condition` reads the text as
// `Teste` does, else as `Init` does.
//
// `Bibliotheque`: the leaves are read by the formula function library, whose
// words are known (a word it does not know, two values side by side, a
// quoted text or a comparison where a value is read, an empty item of a
// list are refused). A tree with a leaf evaluator of its own leaves its
// leaves to it.
QString RefusLecture(const QString& texte, bool Condition, const TQuestionExiste& existe,
                     bool Bibliotheque = true);
// What the outermost tree raises with that reason.
SAISIE_DECLARE_EXCEPTION(ERefusFormule, Exception)
QString MessageQuestionInexistante(qint32 n);
// Two values of a formula compared: -1, 0 or 1. Integers compare exactly;
// other values are equal when they differ by at most 1e-12 of the larger
// magnitude, so that decimals typed with a comma compare as typed (0,07*100
// is 7, 0,1*3 is 0,3) although binary doubles hold neither exactly. The
// page's FmCompare applies the same rule with the same double operations.
int CompareValeursFormule(double a, double b);
