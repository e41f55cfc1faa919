// "&Recalculer toutes les questions": every stored respondent walked again
// along its route, then a fresh respondent.
#include "entry/shell/tfoprinc.h"

#include "entry/shell/recalculindividus.h"
#include "entry/shell/rotationquestions.h"
#include "entry/shell/tdlgpatientez.h"
#include "platform/exception.h"
#include "platform/messagebox.h"
#include "questionnaire/tvultarparam.h"
#include "respondents/tvultarsaisie.h"
#include "survey/document/tldvnode.h"

void TFoPrinc::Recalculer1Click()
{
    if (LeMessageParle(QStringLiteral("Attention cette action ne sauvegarde pas l'individu en cours\r\n"
                                      "Voulez vous continuer ?"),
                       SCaptionSaisie, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    TDlgPatientez patientez(this);
    patientez.Execute(QStringLiteral("Recalcul en cours"), FSaisie->NbIndividus());
    QString erreur;
    qint32 gardes = 0;
    TBilanRecalcul bilan;
    try {
        gardes = RecalculerIndividus(
            *FSaisie, &patientez, [this](qint32 individu) { SignaleBoucle(individu); }, &bilan);
    } catch (const Exception& e) {
        erreur = e.Message();
    } catch (const std::exception& e) {
        erreur = QString::fromUtf8(e.what());
    }
    // The answers now hold the last stored respondent: whatever happened,
    // entry goes on with an empty one in a new order.
    ListQ.clear();
    ListQTheme.clear();
    FParam->RAZTotal();
    // A respondent taken up again is dropped with its answers: the next
    // respondent is a new one, appended, not written over it.
    if (FIndiReprise > 0)
        SetIndiReprise(-1);
    LAfficheAlea.clear();
    FParam->MelangeQuestion();
    if (FLaListeDeNode)
        AppliquerRotations(*FParam, FLaListeDeNode->ListeRotation());
    NumeroterQuestions();
    patientez.hide();
    if (!erreur.isEmpty())
        ShowMessageBox(erreur, SCaptionSaisie, MB_OK);
    // The formulas refused were told each at its question: what became of
    // the respondents' values is told here.
    if (gardes > 0)
        ShowMessageBox(QStringLiteral("%1 individu(s) gardent la valeur enregistrée de questions calculées "
                                      "dont la formule n'est pas calculée")
                           .arg(gardes),
                       SCaptionSaisie, MB_OK | MB_ICONWARNING);
    // The one store that renews every stored value says what it changed.
    ShowMessageBox(TexteBilanRecalcul(bilan, !erreur.isEmpty()), SCaptionSaisie, MB_OK | MB_ICONINFORMATION);
}
