// The record view at the end of a respondent, and the window's way to the
// answer sheet printing and the printer set-up.
#include "entry/shell/tfoprinc.h"

#include "entry/shell/tvisufichecourante.h"
#include "questionnaire/tvultarparam.h"
#include "respondents/tvultarsaisie.h"
#include "survey/document/tldvnode.h"

bool TFoPrinc::VisualiseFicheCourante()
{
    TVisuFichecourante vue(this);
    vue.LNodes = FFichierFGE ? FLaListeDeNode.get() : nullptr;
    // The findings report joins the view once it is built at the end of a
    // respondent; until then the view offers no link.
    return vue.Execute(FParam.get(), FSaisie->NombreIndividu() + 1, QString());
}

void TFoPrinc::ImprimeFicheReponses(TvultarSaisie* Sa, const QString& LeFichier, const QString& Texte,
                                    const TListInt* ListQ, bool Sur20, bool Score, bool Correct,
                                    qint32 Individu)
{
    if (!OnImprimeFicheReponses)
        return;
    TDemandeFicheReponses demande;
    demande.Sa = Sa;
    demande.LeFichier = LeFichier;
    demande.Texte = Texte;
    demande.ListQ = ListQ;
    demande.Sur20 = Sur20;
    demande.Score = Score;
    demande.Correct = Correct;
    demande.Individu = Individu;
    OnImprimeFicheReponses(demande);
}

void TFoPrinc::SPrinterSetupDialog1Execute()
{
    if (OnConfigurationImprimante)
        OnConfigurationImprimante();
}
