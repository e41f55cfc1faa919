// The findings report and the answer sheet that follow a stored respondent,
// new, resumed or corrected, as the print options of the window ask.
#include "entry/shell/tfoprinc.h"

#include "entry/options/timpressionrapport.h"
#include "entry/screens/finimpression.h"
#include "platform/exception.h"
#include "platform/messagebox.h"

#include <QAction>
#include <QStatusBar>

namespace {

const QString kCaptionImpressionFin = QStringLiteral("Saisie pour Vultar 7");

} // namespace

QString TFoPrinc::CreeRapportFin(qint32 Ind)
{
    if (!imprRap || !Action(QStringLiteral("ImprimeRapport1"))->isChecked())
        return {};
    try {
        imprRap->CreeRapportHTML(Ind);
    } catch (const Exception& e) {
        // The respondent is stored or about to be: a page that could not be
        // written costs the page only, and must not be linked or opened.
        ShowMessageBox(e.Message(), kCaptionImpressionFin, MB_OK);
        return {};
    }
    return imprRap->LeFichierHTML();
}

void TFoPrinc::OuvreRapportFin()
{
    if (imprRap && !imprRap->LeFichierHTML().isEmpty())
        imprRap->OuvrirRapportHTML();
}

void TFoPrinc::ImprimeFicheFin(qint32 Ind)
{
    // Printed on its own at each stored respondent: its word goes to the
    // status line, where the next respondent's entry does not wait on it.
    if (Action(QStringLiteral("ImprimerLaFicheSaisie1"))->isChecked() && ImprimeFicheCommande(Ind))
        statusBar()->showMessage(TexteFinImpression(FinImpression(qMax(0, Ind), qMax(0, Ind), 1)), 20000);
}
