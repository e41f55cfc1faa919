// The record view at the end of a respondent, and the window's way to the
// answer sheet printing and the printer set-up.
#include "entry/shell/tfoprinc.h"

#include "entry/screens/fichereponses.h"
#include "entry/screens/finimpression.h"
#include "entry/screens/tmarlprinter.h"
#include "entry/shell/tvisufichecourante.h"
#include "platform/exception.h"
#include "platform/messagebox.h"
#include "questionnaire/tvultarparam.h"
#include "respondents/tvultarsaisie.h"
#include "survey/document/tldvnode.h"

bool TFoPrinc::VisualiseFicheCourante(const QString& FichRapport)
{
    if (FVueFiche == nullptr)
        FVueFiche = new TVisuFichecourante(this);
    TVisuFichecourante& vue = *FVueFiche;
    vue.LNodes = FFichierFGE ? FLaListeDeNode.get() : nullptr;
    // The number it is stored under: the one resumed, else the next free one.
    return vue.Execute(FParam.get(), FIndiReprise > 0 ? FIndiReprise : FSaisie->NombreIndividu() + 1,
                       FichRapport);
}

bool TFoPrinc::ImprimeFicheReponses(TvultarSaisie* Sa, const QString& LeFichier, const QString& Texte,
                                    const TListInt* ListQ, bool Sur20, bool Score, bool Correct,
                                    qint32 Individu)
{
    try {
        ::ImprimeFicheReponses(*Sa, LeFichier, Texte, ListQ, Sur20, Score, Correct, Individu);
        return true;
    } catch (const Exception& e) {
        ShowMessageBox(e.Message(), QStringLiteral("Saisie pour Vultar 7"), MB_OK);
    }
    return false;
}

void TFoPrinc::DitFinImpression(qint32 Premier, qint32 Dernier, qint32 Imprimes)
{
    ShowMessageBox(TexteFinImpression(FinImpression(Premier, Dernier, Imprimes)), SCaptionSaisie,
                   MB_OK | MB_ICONINFORMATION);
}

void TFoPrinc::SPrinterSetupDialog1Execute()
{
    try {
        TSPrinterSetupDialog(this).Execute();
    } catch (const Exception& e) {
        ShowMessageBox(e.Message(), QStringLiteral("Saisie pour Vultar 7"), MB_OK);
    }
}
