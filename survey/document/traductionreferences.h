#pragma once
// Question references read in one numbering and written in the other. A
// classic questionnaire numbers the screens data entry shows (a "{LINK}"
// text continuation is no screen of its own once the questionnaire holds
// one); the document numbers its elements, and leaves out what it has no
// element for (an identifier, a program question, a key variable). A
// formula, a jump, a display condition or a transition screen's next screen
// names a question: translated, it names the same question in the other
// numbering, or, when that question has no number there, a number that
// names nothing ("V0") or, for a jump, the first question after it that has
// one. Every conversion between the document and its classic questionnaire
// goes through these routines, with the correspondence it keeps between the
// questions and the elements that show them.
#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <vector>

class TObjetDV;
class TvultarParam;
class TVultarQuestion;

// A jump to this number or above goes to the end of the questionnaire.
inline constexpr qint32 SautFinQuestionnaire = 2000;

// Whether a question continues the screen of the text before it: a text
// question whose first title line is "{LINK}".
bool EstSuiteLienReference(const TVultarQuestion* Q);

// The screens of a list of questions in display order (1-based numbers).
class TNumerotationEcrans
{
public:
    TNumerotationEcrans() = default;
    // `Liens`: the continuations share their text's screen (the questionnaire
    // holds one and reads them so).
    TNumerotationEcrans(std::vector<const TVultarQuestion*> Affichage, bool Liens);
    // The screens data entry numbers in Prm.
    static TNumerotationEcrans De(const TvultarParam& Prm);
    // The screens of questions about to be written into one file: read back,
    // the file links its continuations as soon as it holds one.
    static TNumerotationEcrans DUneListe(std::vector<const TVultarQuestion*> Affichage);

    // The question shown at screen n; null when there is none.
    const TVultarQuestion* Question(qint32 Ecran) const;
    // The screen of a question (a continuation: its text's); 0 when the list
    // does not hold it.
    qint32 Ecran(const TVultarQuestion* Q) const;
    qint32 NombreEcrans() const { return qint32(FEcrans.size()); }
    const std::vector<const TVultarQuestion*>& Affichage() const { return FAffichage; }
    // Whether Prm shows these very screens (made by `De`): the same
    // questions in the same order, the same continuations.
    bool MemesEcrans(const TvultarParam& Prm) const;

private:
    std::vector<const TVultarQuestion*> FAffichage;
    std::vector<qint32> FEcrans; // screen n at display index FEcrans[n - 1]
    QHash<const TVultarQuestion*, qint32> FEcranDe;
};

// What a reference names once translated: its number in the other
// numbering (0 for none); the question it names when that question has no
// number there, with the number of the first question after it that has one
// (0 when none does).
struct TCibleReference
{
    qint32 Numero = 0;
    const TVultarQuestion* SansNumero = nullptr;
    qint32 Suivant = 0;
};

// One direction of a translation: the target of a number.
using TSensReferences = std::function<TCibleReference(qint32)>;

// The two numberings of one level of a study: the screens of its
// questionnaire, and the number each question has on the other side (-1 or
// absent for none; several questions may share one, a text and its
// continuations).
class TTraductionReferences
{
public:
    TTraductionReferences(TNumerotationEcrans Ecrans, QHash<const TVultarQuestion*, qint32> Numeros);

    // Screen n of the questionnaire, numbered on the other side.
    TCibleReference VersAutre(qint32 Ecran) const;
    // Number n of the other side, as a screen of the questionnaire; 0 when no
    // question of the questionnaire has it.
    TCibleReference VersQuestionnaire(qint32 Numero) const;
    TSensReferences SensAutre() const;
    TSensReferences SensQuestionnaire() const;

    const TNumerotationEcrans& Ecrans() const { return FEcrans; }
    qint32 NumeroDe(const TVultarQuestion* Q) const { return FNumeros.value(Q, -1); }

private:
    TNumerotationEcrans FEcrans;
    QHash<const TVultarQuestion*, qint32> FNumeros;
    // The first screen each number of the other side is given by.
    QHash<qint32, qint32> FEcranDeNumero;
};

// What a translation could not carry: a reference to a question that has no
// number on the other side, told to the user.
struct TReferenceLaissee
{
    enum class Genre {
        Formule,
        Saut,
        SautReponse,
        Condition,
        SuiteCondition,
        SuiteEcran,
        Titre,
        Information
    };
    Genre genre = Genre::Formule;
    const TVultarQuestion* Question = nullptr; // the question named
    qint32 Reponse = 0;                        // 1-based, for an answer's jump
    qint32 Suivant = 0;                        // where a jump goes instead (0: on to the end)
};

// The references a question holds, read from a classic question or from an
// element: the question's jump, each answer's, the display condition (the
// formula and the question after which the route goes on when it does not
// hold, -1 without one), a computed question's formula, a transition
// screen's next screen (0 for the following one), the title and the
// information text, whose answer markers (and the title's formula) name
// questions too.
struct TReferencesQuestion
{
    qint32 Saut = 0;
    std::vector<qint32> SautsReponses;
    bool AvecCondition = false;
    qint32 SuiteCondition = -1;
    QString Condition;
    bool AvecFormule = false;
    QString Formule;
    bool AvecSuiteEcran = false;
    qint32 SuiteEcran = 0;
    bool AvecTitre = false;
    QString Titre;
    bool AvecInformation = false;
    QString Information;

    static TReferencesQuestion DeQuestion(const TVultarQuestion& Q);
    // Writes them into a classic question that holds these very items (made
    // from the same element).
    void DansQuestion(TVultarQuestion& Q) const;
    static TReferencesQuestion DElement(const TObjetDV& Element);
    void DansElement(TObjetDV& Element) const;

    // Translated by `Sens`; what names a question without a number on the
    // other side is added to `Laissees` when given.
    TReferencesQuestion Traduites(const TSensReferences& Sens, QList<TReferenceLaissee>* Laissees) const;

    bool operator==(const TReferencesQuestion&) const = default;
};

// The prefixes of the question references in a computed question's formula
// ("V3", "S3" for its score) and in a display condition ("Q3M1").
inline const QString PrefixesFormuleReferences = QStringLiteral("VSvs");
inline const QString PrefixesConditionReferences = QStringLiteral("Q");

// A computed question's formula with each question reference translated; a
// question without a number on the other side is named 0. With `Nouvelle`
// (the numbers of questions new to the document, for an edit), a range
// "V3:V6" is the set of the questions between its ends (in either order)
// rather than two numbers: it keeps the questions of the set that stayed,
// in one range when nothing but new questions stands between them, else as
// ranges and single references its list parts items by. A range none of
// whose questions stayed names none ("V0"). Without it, each end of a range
// is translated as a number.
QString TraduitFormuleReferences(const QString& Formule, const TSensReferences& Sens,
                                 QList<const TVultarQuestion*>* Laissees = nullptr,
                                 const std::function<bool(qint32)>& Nouvelle = {});
// A display condition with every reference ("Q3") translated, the same way.
QString TraduitConditionReferences(const QString& Condition, const TSensReferences& Sens,
                                   QList<const TVultarQuestion*>* Laissees = nullptr);
// A title with the questions it names translated: the answer markers
// "#n", "#An" and "#n.k" (the answer index k stays), and the references
// ("Q3", "V3") of its title formulas, between braces, quoted texts left as
// they are. A question without a number on the other side is named 0,
// which quotes nothing.
QString TraduitTitreReferences(const QString& Titre, const TSensReferences& Sens,
                               QList<const TVultarQuestion*>* Laissees = nullptr);
// Whether a formula, a condition or a title names a question (a number
// above 0 in a reference): one that names none is the same in both
// numberings.
bool FormuleCiteQuestions(const QString& Formule);
bool ConditionCiteQuestions(const QString& Condition);
// Whether a formula names no question by one of its references (0).
bool FormuleNommeRien(const QString& Formule);
bool TitreCiteQuestions(const QString& Titre);
// A title as it reads whatever the numbers it names questions by: two
// titles that differ only there are the same title in two numberings.
QString TitreSansReferences(const QString& Titre);
// A block of questions (a rotation's) translated: from the first to the
// last question in it that has a number on the other side; false, and the
// block left as it is, when none has one.
bool TraduitBlocReferences(qint32& Debut, qint32& Fin, const TSensReferences& Sens);
// A jump's target translated: 0 (none) and the end stay; a question without
// a number goes on with the first question after it that has one, or to the
// end; a number that names nothing is the end.
qint32 TraduitSautReference(qint32 Cible, const TSensReferences& Sens, TCibleReference* Lue = nullptr);
