/*
 * Computes the value of one leaf of a formula: a question's answer or score, a date or time, or a
 * library function with its arguments. FormulaFunctions offers the leaf to the text formula object
 * first; if that declines, it folds the leaf to a key, finds its form in the library table and
 * calls the matching helper. List items go back through EvaluateFormula with FormulaFunctions as
 * their reader, so evaluation is recursive. Question numbers are noted with TReleveEntrees as they
 * are read, and a new form that reads a question must do the same. Results distinguish 0, -1 and
 * the missing value, and the list functions depend on that difference.
 */
#include "questionnaire/formulafunctions.h"

#include "base/listevariables.h"
#include "base/numberfunctions.h"
#include "base/textfunctions.h"
#include "platform/tdatetime.h"
#include "questionnaire/entreesformule.h"
#include "questionnaire/formesbibliotheque.h"
#include "questionnaire/real48.h"
#include "questionnaire/tarbre32dir.h"
#include "questionnaire/texteformule.h"
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultarformule.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultartexte.h"
#include "questionnaire/valeurmanquante.h"

#include <cmath>
#include <functional>
#include <initializer_list>
#include <limits>
#include <optional>
#include <vector>

namespace {

// Reads a closed question as the sum of its codes (a single answer gives its
// code) for as long as it lives, then puts the question's reading back.
class LectureLineaire
{
public:
    // For a question that is not closed, or for null, the cast gives null and the object does
    // nothing.
    explicit LectureLineaire(TVultarQuestion* q) : FQuali(dynamic_cast<TvultarQuali*>(q))
    {
        if (FQuali) {
            FAvant = FQuali->Typereal;
            FQuali->Typereal = TQualireal::TRQLineaire;
        }
    }
    ~LectureLineaire()
    {
        if (FQuali)
            FQuali->Typereal = FAvant;
    }
    // A copy would put the reading back a second time, perhaps while the original still needs the
    // linear one.
    LectureLineaire(const LectureLineaire&) = delete;
    LectureLineaire& operator=(const LectureLineaire&) = delete;

private:
    TvultarQuali* FQuali;
    // Holds the question's own reading only when FQuali is set.
    TQualireal FAvant = TQualireal::TQRNormal;
};

// The question must not be null. The value is computed before `lecture` is destroyed, so it is
// read linearly and the question still leaves with its former reading.
double ValeurLineaire(TVultarQuestion* q)
{
    LectureLineaire lecture(q);
    return q->GetAsreal();
}

// `valeur` is to be used only when the result is true.
bool Entier(const QString& texte, qint32& valeur)
{
    return EstEntier(texte) && LitEntier(texte, valeur);
}

// The run of digits at the start of the text; 0 without one (or beyond the
// int32 range, which names no question either).
qint32 ChiffresDeTete(const QString& texte)
{
    qsizetype fin = 0;
    // isDigit accepts the digits of other scripts as well; the second test keeps to ASCII.
    while (fin < texte.size() && texte[fin].isDigit() && texte[fin].unicode() < 128)
        ++fin;
    // An empty run makes toInt fail, which is how a text without leading digits gives 0.
    bool ok = false;
    const qint32 n = texte.left(fin).toInt(&ok);
    return ok ? n : 0;
}

// The text after the first "(" without the last character: the argument of
// «NOM(argument)» in a key text.
QString Argument(const QString& cle)
{
    const qsizetype p = cle.indexOf(QLatin1Char('('));
    if (p < 0)
        return QString();
    // Only the outer pair goes: «SOMME((V1+2);V3)» gives «(V1+2);V3». The last character is
    // dropped without looking at it, so the key must end with its closing parenthesis.
    QString argument = cle.mid(p + 1);
    argument.chop(1);
    return argument;
}

QString SansLettre(QString texte, std::initializer_list<char> lettres)
{
    // One letter at most is removed: «V12» gives «12», and «12» is unchanged.
    for (char lettre : lettres)
        if (texte.startsWith(QLatin1Char(lettre)))
            return texte.mid(1);
    return texte;
}

// Question n in display order; null out of 1..count or without questionnaire.
TVultarQuestion* Question(TvultarParam* questionnaire, qint32 n)
{
    if (!questionnaire || n < 1 || n > questionnaire->GetNBChamps())
        return nullptr;
    return questionnaire->GetQuestion(n);
}

// The number of a "Vn" or "Sn" argument (the letter optional); 0 for none.
qint32 NumeroArgument(const QString& argument)
{
    qint32 n = 0;
    return Entier(SansLettre(argument, {'S', 'V'}), n) ? n : 0;
}

TVultarQuestion* QuestionArgument(TvultarParam* questionnaire, const QString& argument)
{
    const qint32 n = NumeroArgument(argument);
    // Noted before the lookup, so that the number is recorded even when no question answers to it.
    TReleveEntrees::NoteNumero(n);
    return Question(questionnaire, n);
}

// The item values of a list function; an item may be an expression («V1*2»).
std::vector<double> ValeursListe(TvultarParam* questionnaire, const QString& cle)
{
    std::vector<double> valeurs;
    QList<bool> engendres;
    const QStringList elements = ElementsListeFormule(cle, engendres);
    for (qsizetype k = 0; k < elements.size(); ++k) {
        // Declared inside the loop so that it lasts for one item only: an item that came out of an
        // expanded range is evaluated under it, and the next one, if typed by hand, is not.
        std::optional<TReleveEntrees::NumerosEngendres> range;
        if (k < engendres.size() && engendres[k])
            range.emplace();
        valeurs.push_back(EvaluateFormula(elements[k], questionnaire, FormulaFunctions));
    }
    return valeurs;
}

double Extreme(const std::vector<double>& valeurs, bool plusGrand)
{
    // Needed because 0 cannot serve as a starting value: the greatest of -5 and -2 must be -2. The
    // first value that is not missing is taken as it is, and the others are compared with it.
    bool trouve = false;
    double resultat = 0;
    for (double v : valeurs) {
        if (EstValeurManquante(v))
            continue;
        if (!trouve || (plusGrand ? v > resultat : v < resultat))
            resultat = v;
        trouve = true;
    }
    // An empty list, or one with nothing but missing values, has no extreme and gives the missing
    // value rather than 0.
    return trouve ? resultat : ValeurManquante();
}

// CNUM's question: the text between "(" and the first ")" without its
// first character, whatever that is («CNUM(14)» reads question 4).
qint32 NumeroCnum(const QString& cle)
{
    // In «CNUM(14)» the parentheses are at 4 and 7, so one character is read from position 6: «4».
    // When no number can be read, 0 is returned and nothing is noted.
    const qsizetype ouvre = cle.indexOf(QLatin1Char('('));
    const qsizetype ferme = cle.indexOf(QLatin1Char(')'), ouvre + 1);
    qint32 n = 0;
    if (ouvre < 0 || ferme <= ouvre || !Entier(cle.mid(ouvre + 2, ferme - ouvre - 2), n))
        return 0;
    TReleveEntrees::NoteNumero(n);
    return n;
}

double Cnum(TvultarParam* questionnaire, const QString& cle)
{
    // Without a question the text stays "0" and the result is 0; a question whose text is not a
    // number gives the missing value instead.
    QString texte = QStringLiteral("0");
    if (TVultarQuestion* q = Question(questionnaire, NumeroCnum(cle)))
        texte = TexteFormule(*q);
    return EstNombre(texte) ? ChaineVersReel(texte) : ValeurManquante();
}

// FRAC, DEC, INT and ENT read a single leaf, evaluated here and not by a tree.
double ArgumentFeuille(TvultarParam* questionnaire, const QString& cle)
{
    // Calls the dispatcher again on the argument, so a function may stand inside another:
    // «ENT(FRAC(V2))» evaluates «FRAC(V2)», which evaluates «V2».
    double valeur = 0;
    FormulaFunctions(questionnaire, ArgumentFeuilleFormule(cle), valeur);
    return valeur;
}

double Alea(const QString& cle)
{
    qint32 n = 0;
    if (!Entier(Argument(cle), n) || n < 0)
        return 0;
    // The bound passed is one more than the number written: ALEA(6) passes 7. The largest qint32
    // is passed as it is, since adding 1 would overflow.
    return HasardFormule(n == std::numeric_limits<qint32>::max() ? n : n + 1);
}

// The closing parenthesis is kept: «REPONDU(V5,2)» gives «5,2)». That does no harm, because the
// callers read digits and stop at the first other character.
QString ArgumentRepondu(const QString& cle)
{
    return SansLettre(cle.mid(cle.indexOf(QLatin1Char('(')) + 1), {'V'});
}

double Repondu(TvultarParam* questionnaire, const QString& cle)
{
    const QString argument = ArgumentRepondu(cle);
    const qint32 n = NumeroRepondu(cle);
    TReleveEntrees::NoteNumero(n);
    TVultarQuestion* q = Question(questionnaire, n);
    if (!q)
        return 0;
    // With a comma the test is about one answer: «5,2)» reads question 5, then ReponduRep(2).
    // Without one it is about the question as a whole.
    const qsizetype virgule = argument.indexOf(QLatin1Char(','));
    if (virgule < 0)
        return q->Repondu ? 1 : 0;
    return q->ReponduRep(ChiffresDeTete(argument.mid(virgule + 1))) ? 1 : 0;
}

double ScoreMax(TvultarParam* questionnaire, const QString& cle)
{
    // The scores a question may give, whatever its answer.
    const TReleveEntrees::Suspension definitions;
    // Also the result when no item names a question.
    double resultat = -1;
    QList<bool> engendres;
    const QStringList elements = ElementsListeFormule(cle, engendres);
    for (qsizetype k = 0; k < elements.size(); ++k) {
        std::optional<TReleveEntrees::NumerosEngendres> range;
        if (k < engendres.size() && engendres[k])
            range.emplace();
        // Items are question numbers with an optional letter, not expressions as in the other list
        // functions.
        if (TVultarQuestion* q = QuestionArgument(questionnaire, elements[k]))
            resultat = std::max(resultat, q->GetScoreMax());
    }
    return resultat;
}

double NbCar(TvultarParam* questionnaire, const QString& cle)
{
    TVultarQuestion* q = QuestionArgument(questionnaire, Argument(cle));
    if (!q)
        return 0;
    // Counted under the kind's own grouping code, which the question does
    // not keep: its text elsewhere, VIDE among others, must not depend on
    // whether a formula counted it before.
    return TexteFormule(*q, RegroupeParDefaut(q)).size();
}

double Quantieme(TvultarParam* questionnaire, const QString& cle)
{
    TVultarQuestion* q = QuestionArgument(questionnaire, Argument(cle));
    if (!q)
        return 0;
    const double valeur = ValeurLineaire(q);
    const QDate date = DoubleToDate(valeur);
    // An answer that makes no valid date gives 0, a rank no real day has.
    if (!date.isValid())
        return 0;
    // The + 1 makes 1 January day 1; 1 February, 31 days later, gives 32.
    return valeur - DateToDouble(QDate(date.year(), 1, 1)) + 1;
}

double Vide(TvultarParam* questionnaire, const QString& cle)
{
    TVultarQuestion* q = QuestionArgument(questionnaire, Argument(cle));
    // The result is a length, not a truth value: 0 for an empty text, 5 for a text of five
    // characters. No question counts as empty.
    return q ? TexteFormule(*q).size() : 0;
}

// «@DATE(Vn)» or «@DATE(Sn)»: whether the argument names a question, n
// and whether it is read by its value.
bool NumeroDate(const QString& cle, qint32& n, bool& variable)
{
    // Unlike NumeroArgument, the letter is required, for it decides between value and score. `n`
    // is meaningful only when the result is true.
    const QString argument = Argument(cle);
    variable = argument.startsWith(QLatin1Char('V'));
    if (!(variable || argument.startsWith(QLatin1Char('S'))) || !Entier(argument.mid(1), n))
        return false;
    TReleveEntrees::NoteNumero(n);
    return true;
}

double JourOuDate(TvultarParam* questionnaire, const QString& cle)
{
    // Day 1 is 1 January 1900, whose serial is 2.
    if (!cle.contains(QLatin1Char('(')))
        return DateToDouble(JourFormule()) - 1;
    double valeur = 0;
    qint32 n = 0;
    bool variable = false;
    if (NumeroDate(cle, n, variable)) {
        TVultarQuestion* q = Question(questionnaire, n);
        // A question that does not exist gives -1 + 3 = 2; an argument that cannot be read leaves
        // 0 and gives 3. Neither yields the missing value.
        valeur = !q ? -1 : variable ? ValeurLineaire(q) : q->GetScore();
    }
    return valeur + 3;
}

double Variable(TvultarParam* questionnaire, const QString& cle)
{
    const qint32 n = NumeroVariable(cle);
    TReleveEntrees::NoteNumero(n);
    // The number is checked against NbVraiChamps and looked up by GetQuestionLien, not by display
    // order as Question does. Out of range, the result is -1 and not the missing value, so MOYENNE
    // and SOMME count it.
    if (!questionnaire || n < 1 || n > questionnaire->NbVraiChamps())
        return -1;
    TVultarQuestion* q = questionnaire->GetQuestionLien(n);
    if (!q)
        return -1;
    // With several answers allowed the value is LeNbRep; otherwise it is the code of the answer.
    if (auto* quali = dynamic_cast<TvultarQuali*>(q))
        return quali->NbrRep <= 1 ? ValeurLineaire(quali) : quali->LeNbRep;
    if (dynamic_cast<TvultarTexte*>(q)) {
        // A text screen adds the texts of its "{LINK}" continuations.
        const qint32 m = questionnaire->NumeroSansLien(n);
        // `m` is a number in display order, which the loop below needs to walk the neighbouring
        // questions.
        TVultarQuestion* texte = Question(questionnaire, m);
        if (!texte)
            return -1;
        double valeur = texte->GetAsreal();
        if (questionnaire->UseLink()) {
            // Stops at the first question that is not a linked text. With m = 4, links at 5 and 6
            // and an ordinary question at 7, the sum covers 4, 5 and 6.
            for (qint32 k = m + 1; k <= questionnaire->GetNBChamps(); ++k) {
                TvultarTexte* suite = nullptr;
                {
                    // Whether the screen goes on is the questionnaire's
                    // make, not an answer read.
                    const TReleveEntrees::Suspension structure;
                    suite = dynamic_cast<TvultarTexte*>(questionnaire->GetQuestion(k));
                }
                if (!suite || !suite->isLink())
                    break;
                // The question was fetched under the suspension, so it is noted here explicitly,
                // once it is known to be a continuation whose answer counts.
                TReleveEntrees::NoteQuestion(suite);
                valeur += suite->GetAsreal();
            }
        }
        return valeur;
    }
    // Only the remaining kinds reach this test: an unanswered closed or text question has already
    // returned its own value.
    return q->Repondu ? q->GetAsreal() : ValeurManquante();
}

double Score(TvultarParam* questionnaire, const QString& cle)
{
    qint32 n = -1;
    // Set back to -1 because a failed reading may have changed `n`. A number is noted only when
    // one was read.
    if (!Entier(cle.mid(1), n))
        n = -1;
    else
        TReleveEntrees::NoteNumero(n);
    if (!questionnaire || n < 1 || n > questionnaire->NbVraiChamps())
        return ValeurManquante();
    TVultarQuestion* q = questionnaire->GetQuestionLien(n);
    if (!q || !q->Repondu)
        return ValeurManquante();
    const double score = q->GetScore();
    // The blank score is a marker, not a quantity; turned into the missing value, it is skipped by
    // SOMME, MIN and MAX.
    return score == TVultarQuestion::ScoreVierge ? ValeurManquante() : score;
}

double FractionDuJour()
{
    // A day has 86,400,000 milliseconds: noon gives 0.5, and the result stays below 1.
    return MomentFormule().time().msecsSinceStartOfDay() / 86400000.0;
}

} // namespace

qint32 NumeroVariable(const QString& cle)
{
    // The first character is skipped unchecked, so the key must be one the "V" form reads.
    // Whatever follows the digits is ignored.
    return ChiffresDeTete(cle.mid(1));
}

qint32 NumeroRepondu(const QString& cle)
{
    return ChiffresDeTete(ArgumentRepondu(cle));
}

QStringList ElementsListeFormule(const QString& cle, QList<bool>& engendres)
{
    QList<PlageListeVariables> plages;
    // Flags left by an earlier call would be taken for those of this list.
    engendres.clear();
    const QString developpe = DevelopperListeVariables(Argument(cle), &plages, &engendres);
    for (const PlageListeVariables& p : std::as_const(plages))
        TReleveEntrees::NotePlage(p.premier, p.dernier, QLatin1Char(';'));
    // The other overload expands the same argument again and splits it; flags and items are then
    // matched by position.
    const QStringList elements = ElementsListeFormule(cle);
    // A list stopped early comes back with an empty item first.
    while (engendres.size() < elements.size())
        engendres.prepend(false);
    return elements;
}

QStringList ElementsListeFormule(const QString& cle)
{
    const QString developpe = DevelopperListeVariables(Argument(cle));
    // The comma separates only when there is no semicolon, so «1,5;2» is two items, 1,5 and 2.
    const QChar separateur = developpe.contains(QLatin1Char(';')) ? QLatin1Char(';') : QLatin1Char(',');
    QStringList elements;
    QString reste = developpe;
    QString gauche, droite;
    // Cut from the right, each piece put in front, so the order is kept: «V1;V2;V3» yields V3,
    // then V2, and V1 is what remains.
    while (CoupeSurDernierSeparateur(separateur, reste, gauche, droite)) {
        elements.prepend(droite);
        reste = gauche;
    }
    // What remains is added in every case, so the list has at least one item, even if it is empty.
    elements.prepend(reste);
    return elements;
}

QString CleFormule(const QString& reste)
{
    // «Moyenne (v1 ; v2)» becomes «MOYENNE(V1;V2)», the form the library's patterns are written
    // in. Control characters below 30 are then dropped from the end, where Argument would take one
    // for the closing parenthesis.
    QString cle = SupprimeBlancsEtRetours(MajusculeSansAccent(reste));
    while (!cle.isEmpty() && cle.back().unicode() < 30)
        cle.chop(1);
    return cle;
}

QString ArgumentFeuilleFormule(const QString& cle)
{
    // First "(" and last ")", so that inner calls stay whole: «ENT(FRAC(V2))» gives «FRAC(V2)». If
    // the closing parenthesis is missing, the text is taken to its end.
    const qsizetype ouvre = cle.indexOf(QLatin1Char('('));
    const qsizetype ferme = cle.lastIndexOf(QLatin1Char(')'));
    return ferme > ouvre ? cle.mid(ouvre + 1, ferme - ouvre - 1) : cle.mid(ouvre + 1);
}

double ValeurResultatTexte(const QString& texte)
{
    if (EstNombre(texte))
        return ChaineVersReel(texte);
    // An empty text is worth 0, while a text that is not a number is missing.
    return texte.isEmpty() ? 0 : ValeurManquante();
}

void FormulaFunctions(TvultarParam* questionnaire, const QString& reste, double& valeur)
{
    // The value of a key no form reads, and the starting point of SOMME below.
    valeur = 0;
    const QString cle = CleFormule(reste);

    {
        // Tried before the table, and on the trimmed text rather than the key, because folding
        // would alter the capitals, accents and blanks of a quoted text.
        TVultarFormule formule(questionnaire);
        QString texte;
        if (formule.TraitementFormule(reste.trimmed(), texte)) {
            valeur = ValeurResultatTexte(texte);
            return;
        }
    }

    const EntreeBibliotheque* forme = FormeDeCle(cle);
    if (!forme)
        return;
    switch (forme->forme) {
    case FormeBibliotheque::Cnum:
        valeur = Cnum(questionnaire, cle);
        break;
    case FormeBibliotheque::Frac: {
        const double x = ArgumentFeuille(questionnaire, cle);
        // The sign is kept: -2.75 gives -0.75.
        valeur = x - std::trunc(x);
        break;
    }
    case FormeBibliotheque::Ent:
        // Cut towards zero, so -2.75 gives -2 and not -3.
        valeur = std::trunc(ArgumentFeuille(questionnaire, cle));
        break;
    case FormeBibliotheque::Superieur:
        // The result never falls below -1, even for an empty list; MAX has no such floor.
        valeur = -1;
        for (double v : ValeursListe(questionnaire, cle))
            valeur = std::max(valeur, v);
        break;
    case FormeBibliotheque::Alea:
        valeur = Alea(cle);
        break;
    case FormeBibliotheque::Inferieur:
        valeur = -1;
        for (double v : ValeursListe(questionnaire, cle))
            valeur = std::min(valeur, v);
        break;
    case FormeBibliotheque::Moyenne: {
        double somme = 0;
        int nombre = 0;
        for (double v : ValeursListe(questionnaire, cle)) {
            // Skipped values do not count in the divisor either: 4, a missing value and 8 give 12
            // / 2 = 6.
            if (EstValeurManquante(v) || v == TVultarQuestion::ScoreVierge)
                continue;
            somme += v;
            ++nombre;
        }
        valeur = nombre > 0 ? somme / nombre : ValeurManquante();
        break;
    }
    case FormeBibliotheque::Somme:
        // Missing values are skipped, and a list with nothing else sums to 0, where MOYENNE would
        // give the missing value.
        for (double v : ValeursListe(questionnaire, cle))
            if (!EstValeurManquante(v))
                valeur += v;
        break;
    case FormeBibliotheque::Repondu:
        valeur = Repondu(questionnaire, cle);
        break;
    case FormeBibliotheque::Min:
        valeur = Extreme(ValeursListe(questionnaire, cle), false);
        break;
    case FormeBibliotheque::ScoreMax:
        valeur = ScoreMax(questionnaire, cle);
        break;
    case FormeBibliotheque::Max:
        valeur = Extreme(ValeursListe(questionnaire, cle), true);
        break;
    case FormeBibliotheque::NbCar:
        valeur = NbCar(questionnaire, cle);
        break;
    case FormeBibliotheque::Quantieme:
        valeur = Quantieme(questionnaire, cle);
        break;
    case FormeBibliotheque::Heure:
        // Whole seconds since midnight: both operands are integers, so 3,600,900 milliseconds give
        // 3600.
        valeur = MomentFormule().time().msecsSinceStartOfDay() / 1000;
        break;
    case FormeBibliotheque::Date:
        valeur = JourOuDate(questionnaire, cle);
        break;
    case FormeBibliotheque::Vide:
        valeur = Vide(questionnaire, cle);
        break;
    case FormeBibliotheque::Secondes:
        valeur = FractionDuJour();
        break;
    case FormeBibliotheque::Jour:
        valeur = JourFormule().day();
        break;
    case FormeBibliotheque::Mois:
        valeur = JourFormule().month();
        break;
    case FormeBibliotheque::NonRepondu:
        valeur = ValeurManquante();
        break;
    case FormeBibliotheque::Annee:
        valeur = JourFormule().year();
        break;
    case FormeBibliotheque::Vrai:
        valeur = 1;
        break;
    case FormeBibliotheque::Variable:
        valeur = Variable(questionnaire, cle);
        break;
    case FormeBibliotheque::Score:
        valeur = Score(questionnaire, cle);
        break;
    // These keep the 0 set at the start. For FAUX that is its value; the other two come here only
    // when the text formula object has declined the leaf.
    case FormeBibliotheque::Casse:
    case FormeBibliotheque::Esperluette:
    case FormeBibliotheque::Faux:
        break;
    }
}
