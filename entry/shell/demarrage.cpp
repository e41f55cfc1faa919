#include "entry/shell/demarrage.h"

#include "entry/options/dossiersprogramme.h"
#include "entry/shell/decisiondemarrage.h"
#include "entry/shell/tfo_saisie.h"
#include "entry/shell/tfoprinc.h"
#include "platform/applicationcontrol.h"
#include "platform/exception.h"
#include "platform/messagebox.h"

namespace {

bool Echec(const QString& message)
{
    ShowMessageBox(message, ApplicationControl::Current().Title(), MB_OK | MB_ICONERROR);
    ApplicationControl::Current().Terminate();
    return false;
}

} // namespace

bool DemarreProgramme(TFoPrinc& principal, TFo_Saisie& dialogue)
{
    using TAction = TDecisionDemarrage::TAction;
    try {
        const TDecisionDemarrage decision = DecideDemarrage(GetRepertoireExe());
        if (!decision.FichierSauve.isEmpty())
            SauvegardeFichierDonnees(decision.FichierSauve);
        switch (decision.Action) {
        case TAction::DialogueDemarrage:
            dialogue.show();
            return true;
        case TAction::NumeroInvalide:
            return Echec(decision.Erreur);
        case TAction::OuvrirEtude:
            if (decision.QuestionnaireProgramme)
                dialogue.CreePid(decision.Fichier);
            // A study named on the command line is one the operator uses: the
            // start dialog offers it next time, as one opened there.
            if (principal.Execute(nullptr, decision.Fichier, decision.Individu, decision.QA, 0) &&
                !decision.QuestionnaireProgramme)
                dialogue.AjouteFichierRecent(decision.Fichier);
            return true;
        }
    } catch (const Exception& e) {
        return Echec(e.Message());
    } catch (const std::exception& e) {
        return Echec(QString::fromUtf8(e.what()));
    }
    return true;
}
