#pragma once
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class TvultarParam;
class TVultarQuestion;

// What a title formula may read and change while the current question is on
// screen: the window's answer filters and flags, and its moves. Kept apart
// from the window so that the formulas can be run without widgets.
struct TContexteFormule
{
    TvultarParam* Param = nullptr;
    TVultarQuestion* Courante = nullptr;
    QStringList* RepOnly = nullptr;
    QStringList* RepExclu = nullptr;
    bool* Affiche = nullptr;
    bool* ContinueNoSave = nullptr;
    bool AvanceQ = true; // the last move was forward
    bool EnAvant = true;
    std::function<void(bool Auto)> QuestSuiv;
    std::function<void(bool Afficher)> QuestPrec;
    // Starts the countdown of "@DECOMPTE": `T` seconds, then answer `A`
    // (absent when not a whole number); `Montrer` shows the clock.
    std::function<void(std::optional<qint32> T, std::optional<qint32> A, bool Montrer)> Decompte;
};

// Runs the formula of a title "{...}"; any other text does nothing.
void ExecuteFormuleTitre(TContexteFormule& c, const QString& texte);

// One leaf of a title formula: quotas, answer filters, automatic answers and
// text expressions, all acting on the current question and the context.
void FafpOnCalcule(TContexteFormule& c, const QString& Reste);

// "IF(condition;then;else)": runs the chosen branch as a title formula and
// empties the text.
void TraitementIF(TContexteFormule& c, QString& texte);
