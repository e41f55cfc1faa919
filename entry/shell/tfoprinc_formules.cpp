/*
 * Lends the window's state to the free function of the same name: display and no-save flags go as
 * pointers, so that changes come back, while moves and the countdown return as calls on the
 * window.
 */
#include "entry/shell/calculformuletitre.h"
#include "entry/shell/tfoprinc.h"
#include "questionnaire/tvultarparam.h"

void TFoPrinc::ExecuteFormuleTitre(const QString& texte)
{
    TContexteFormule c;
    c.Param = FParam.get();
    c.Courante = FParam->GetQuestion(FQuestion);
    c.RepOnly = &RepOnly;
    c.RepExclu = &RepExclu;
    c.Affiche = &Affiche;
    c.ContinueNoSave = &ContinueNoSave;
    c.AvanceQ = AvanceQ;
    c.EnAvant = EnAvant;
    c.QuestSuiv = [this](bool Auto) { QuestSuiv(Auto); };
    c.QuestPrec = [this](bool Afficher) { QuestPrec(Afficher); };
    c.Decompte = [this](std::optional<qint32> T, std::optional<qint32> A, bool Montrer) {
        LanceDecompte(T, A, Montrer);
    };
    ::ExecuteFormuleTitre(c, texte);
}
