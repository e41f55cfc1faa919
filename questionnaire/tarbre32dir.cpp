#include "questionnaire/tarbre32dir.h"

#include "base/streamio.h"
#include "questionnaire/entreesformule.h"
#include "questionnaire/formulafunctions.h"
#include "questionnaire/texteformule.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquestion.h"
#include "questionnaire/valeurmanquante.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

TArbre32Dir::TArbre32Dir(TvultarParam* Ob, TLeCalcule LC) : LC(LC), o(Ob)
{
    // Without a procedure the tree has no evaluator at all, so evaluating it
    // reports "On calcule obligatoire" instead of calling nothing.
    if (LC)
        SetOnCalcule(
            [this](TObject* qui, const QString& reste, double& valeur) { LeCalcule(qui, reste, valeur); });
    SetOnTexte(
        [this](TObject*, const QString& reste, QString& texte) { return TexteQuestion(o, reste, texte); });
}

bool TArbre32Dir::QuestionExiste(qint32 n, bool ecran) const
{
    if (!o)
        return true;
    return n >= 1 && n <= (ecran ? o->NbVraiChamps() : o->GetNBChamps());
}

bool TArbre32Dir::FeuillesDeLaBibliotheque() const
{
    return LC == FormulaFunctions;
}

bool TexteQuestion(TvultarParam* questionnaire, const QString& reste, QString& texte)
{
    // «V5» in screen numbering, as the variables of the formula function
    // library: the text a formula reads its answer as, whatever its kind (a
    // number with its decimals, a closed answer's label, a date in the
    // formulas' presentation, a computed value without its padding), empty
    // unanswered.
    static const QRegularExpression variable(QStringLiteral("^[Vv](\\d{1,9})$"));
    const QRegularExpressionMatch m = variable.match(TrimCtl(reste));
    if (!m.hasMatch())
        return false;
    const int n = m.captured(1).toInt();
    TReleveEntrees::NoteNumero(n);
    if (!questionnaire || n < 1 || n > questionnaire->NbVraiChamps())
        return false;
    TVultarQuestion* q = questionnaire->GetQuestionLien(n);
    if (!q)
        return false;
    texte = TexteFormule(*q);
    return true;
}

void TArbre32Dir::LeCalcule(TObject* /*Qui*/, const QString& Reste, double& Valeur)
{
    if (LC)
        LC(o, Reste, Valeur);
}

double EvaluateFormula(const QString& Formule, TvultarParam* questionnaire, TLeCalcule LC)
{
    TArbre32Dir arbre(questionnaire, LC);
    arbre.CalculAZero = false;
    arbre.Init(Formule);
    const long double valeur = arbre.Calcule();
    // A result beyond the range of a double cannot be stored as an answer.
    if (std::fabs(valeur) > static_cast<long double>(std::numeric_limits<double>::max()))
        return ValeurManquante();
    return static_cast<double>(valeur);
}
