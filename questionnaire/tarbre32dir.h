#pragma once
#include "questionnaire/tarbre.h"

class TvultarParam;

// Leaf evaluator bound to a questionnaire: the questionnaire, the leaf text,
// and the value to assign (it starts at 0). The formula function library has
// this signature.
using TLeCalcule = void (*)(TvultarParam* questionnaire, const QString& reste, double& valeur);

// Tree whose leaves are resolved against a questionnaire by a plain function.
// Children and sub-trees share this node's evaluator, so the root must
// outlive them (it owns them).
class TArbre32Dir : public TArbre
{
public:
    TArbre32Dir(TvultarParam* Ob, TLeCalcule LC);
    QString ClassName() const override { return QStringLiteral("TArbre32Dir"); }

    void LeCalcule(TObject* Qui, const QString& Reste, double& Valeur);

    TLeCalcule LC = nullptr;
    TvultarParam* o = nullptr; // not owned

protected:
    // A question of the questionnaire: «Vn» within its screens, REPONDU
    // within its questions.
    bool QuestionExiste(qint32 n, bool ecran) const override;
    // The questionnaire's formulas: leaves read by FormulaFunctions.
    bool FeuillesDeLaBibliotheque() const override;
};

// The answer text of the question a leaf «Vn» names, whatever its kind:
// what a comparison with a quoted literal compares.
bool TexteQuestion(TvultarParam* questionnaire, const QString& reste, QString& texte);

// Evaluates one formula against a questionnaire in a single call. The root
// node has `CalculAZero` off, so "0/0" alone is the missing value.
double EvaluateFormula(const QString& Formule, TvultarParam* questionnaire, TLeCalcule LC);
