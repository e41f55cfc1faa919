#include "questionnaire/tarbre32dir.h"

#include "questionnaire/valeurmanquante.h"

#include <cmath>
#include <limits>

TArbre32Dir::TArbre32Dir(TvultarParam* Ob, TLeCalcule LC) : LC(LC), o(Ob)
{
    // Without a procedure the tree has no evaluator at all, so evaluating it
    // reports "On calcule obligatoire" instead of calling nothing.
    if (LC)
        SetOnCalcule(
            [this](TObject* qui, const QString& reste, double& valeur) { LeCalcule(qui, reste, valeur); });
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
