/*
 * Splits start-up in two: one step works out what to do before the program's windows exist, the
 * other carries it out on them. A TDemarrage is handed from the first to the second with the
 * decision, the wait window already showing and the exception caught, if there was one. What fails
 * in the first step is thus reported by the second, in the same error box as its own failures.
 */
#include "entry/shell/demarrage.h"

#include "entry/options/dossiersprogramme.h"
#include "entry/shell/tdlgpatientez.h"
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

// Defined here, where TDlgPatientez is complete: the header only declares it, and the unique_ptr
// needs the full type to delete the window.
TDemarrage::TDemarrage() = default;
TDemarrage::TDemarrage(TDemarrage&&) noexcept = default;
TDemarrage::~TDemarrage() = default;

TDemarrage DecideDemarrageProgramme()
{
    TDemarrage demarrage;
    try {
        demarrage.Decision = DecideDemarrage(GetRepertoireExe());
        if (!demarrage.Decision->FichierSauve.isEmpty())
            SauvegardeFichierDonnees(demarrage.Decision->FichierSauve);
        // Made and shown before the windows: the first thing on the screen
        // is the study's opening, not seconds of nothing.
        if (demarrage.Decision->Action == TDecisionDemarrage::TAction::OuvrirEtude)
            demarrage.Ouverture = TFoPrinc::MontreAttenteOuverture(demarrage.Decision->Fichier, nullptr);
    } catch (...) {
        demarrage.Echec = std::current_exception();
    }
    return demarrage;
}

bool DemarreProgramme(TFoPrinc& principal, TFo_Saisie& dialogue, TDemarrage demarrage)
{
    using TAction = TDecisionDemarrage::TAction;
    try {
        if (demarrage.Echec)
            std::rethrow_exception(demarrage.Echec);
        // Has a value whenever Echec is empty: only an exception can leave Decision unset, and
        // that one was rethrown just above.
        const TDecisionDemarrage& decision = *demarrage.Decision;
        switch (decision.Action) {
        case TAction::DialogueDemarrage:
            dialogue.show();
            return true;
        case TAction::NumeroInvalide:
            return Echec(decision.Erreur);
        case TAction::OuvrirEtude:
            if (decision.QuestionnaireProgramme)
                dialogue.CreePid(decision.Fichier);
            principal.ReprendAttenteOuverture(std::move(demarrage.Ouverture));
            // A study named on the command line is one the operator uses: the
            // start dialog offers it next time, as one opened there.
            if (principal.Execute(nullptr, decision.Fichier, decision.Individu, decision.QA, 0) &&
                !decision.QuestionnaireProgramme)
                dialogue.AjouteFichierRecent(decision.Fichier);
            return true;
        }
    } catch (const Exception& e) {
        // The window belongs to the main form or still to demarrage, depending on where the
        // exception arose, so both let go of it before the error box.
        principal.ReprendAttenteOuverture(nullptr);
        demarrage.Ouverture.reset();
        return Echec(e.Message());
    } catch (const std::exception& e) {
        principal.ReprendAttenteOuverture(nullptr);
        demarrage.Ouverture.reset();
        return Echec(QString::fromUtf8(e.what()));
    }
    return true;
}
