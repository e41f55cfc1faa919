#pragma once
#include <QString>

#include <functional>
#include <memory>

class TAlanArbre;

// The value of one leaf: `Valeur` comes in empty and goes out as the leaf's
// text. The tree never interprets a leaf itself.
using TAlanOnCalcule = std::function<void(TAlanArbre* Qui, const QString& Reste, QString& Valeur)>;

// A condition or action text of the questionnaire as a tree of logical
// operators (OR, AND, NOT) over leaves valued by a callback, with the French
// conditional forms "@SI(", "@ET(", "@OU(" and "@NON(" resolved on the way.
//
// Two habits of stored questionnaires are kept on purpose: operators are
// found as plain substrings (a leaf such as "ORDRE=2" splits at its OR), and
// the conditions of "@SI(" compare their sides as texts ("10<9" holds).
class TAlanArbre
{
public:
    TAlanArbre() = default;
    TAlanArbre(const TAlanArbre&) = delete;
    TAlanArbre& operator=(const TAlanArbre&) = delete;
    ~TAlanArbre() = default;

    void clear();
    // Builds the tree of a text, replacing any previous one. The callback must
    // be set first: an "@SI(" condition is evaluated while building.
    void Init(const QString& Formule);
    // The tree's value as text. Throws when no callback is set.
    QString Calcule();
    // A condition of "@SI(": "@NON(", "@ET(", "@OU(" or a comparison of two
    // sides evaluated as trees.
    bool Teste(const QString& Tst);

    const TAlanOnCalcule& AlanOnCalcule() const { return FAlanOnCalcule; }
    void SetAlanOnCalcule(TAlanOnCalcule f) { FAlanOnCalcule = std::move(f); }

    TAlanArbre* ArgG() const { return FArgG.get(); }
    TAlanArbre* ArgD() const { return FArgD.get(); }

    QString Operateur; // "OR", "AND" or "NOT"; the leaf text on a leaf
    QString Reste;     // the leaf text still to evaluate, empty on an operator node

protected:
    virtual QString DoCalcule();

private:
    QString CalculeOperateur();
    QString CalculeFeuille();
    QString EvalueTexte(const QString& texte);

    std::unique_ptr<TAlanArbre> FArgG;
    std::unique_ptr<TAlanArbre> FArgD;
    TAlanOnCalcule FAlanOnCalcule;
};

// The text up to, not including, the first ";" at parenthesis depth 0; the
// whole text when there is none.
QString PremierArgument(const QString& texte);
