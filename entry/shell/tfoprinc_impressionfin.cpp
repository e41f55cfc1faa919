// The findings report and the answer sheet that follow a stored respondent,
// new, resumed or corrected, as the print options of the window ask.
#include "entry/shell/tfoprinc.h"

#include "entry/options/timpressionrapport.h"
#include "platform/exception.h"
#include "platform/messagebox.h"

#include <QAction>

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
    if (Action(QStringLiteral("ImprimerLaFicheSaisie1"))->isChecked())
        ImprimeFicheCommande(Ind);
}
