// The operator's findings, the HTML findings report and the text export of
// the main window.
#include "entry/shell/tfoprinc.h"

#include "entry/options/exportetexte.h"
#include "entry/options/timpressionrapport.h"
#include "entry/options/toptiondocvultar.h"
#include "entry/options/tvultardekrapport.h"
#include "entry/shell/toptrap.h"
#include "entry/shell/tsa_rapportfrm.h"
#include "platform/exception.h"
#include "platform/messagebox.h"
#include "questionnaire/tvultarparam.h"
#include "respondents/tvultarsaisie.h"
#include "survey/document/tldvnode.h"

#include <QAction>
#include <QPushButton>

// Wires the findings and text export commands of the main window and holds the objects behind
// them. ConnecteRapports creates the findings holder; OuvreRapports then hands it the respondent
// store and builds the report object on both, so connecting has to come first. The findings follow
// the respondent when EnregistreConstats is called with its number, while the report and the text
// export run on demand.
void TFoPrinc::ConnecteRapports()
{
    LesRapports = std::make_unique<TvultarDekRapport>();
    connect(Action(QStringLiteral("Rapport")), &QAction::triggered, this,
            Garde([this] { RapportExecute(); }));
    connect(sb_AddConstat, &QPushButton::clicked, this, Garde([this] { RapportExecute(); }));
    connect(Action(QStringLiteral("ActRapport2")), &QAction::triggered, this,
            Garde([this] { ActRapport2Execute(); }));
    connect(Action(QStringLiteral("ActExportText")), &QAction::triggered, this,
            Garde([this] { ActExportTextExecute(); }));
    connect(SBExportText, &QPushButton::clicked, this, Garde([this] { ActExportTextExecute(); }));
}

void TFoPrinc::OuvreRapports()
{
    // Only raw pointers are handed over, so this has to run again whenever FSaisie holds another
    // object; otherwise the findings and the report would go on reading the previous one.
    LesRapports->SetSaisie(FSaisie.get());
    imprRap = std::make_unique<TImpressionRapport>();
    imprRap->Saisie = FSaisie.get();
    imprRap->LesRapports = LesRapports.get();
}

void TFoPrinc::RapportExecute()
{
    TDekdiv* d = LesRapports->Dek(FQuestion);
    if (d == nullptr)
        return;
    TSa_RapportFrm dialogue(this);
    dialogue.Execute(*d);
}

void TFoPrinc::ActRapport2Execute()
{
    // imprRap is empty until OuvreRapports has run; until then the command does nothing.
    if (!imprRap)
        return;
    TOptRap dialogue(this);
    dialogue.Execute(*imprRap);
}

void TFoPrinc::EnregistreConstats(qint32 Individu)
{
    try {
        LesRapports->EnregistrerIndividu(Individu);
        // The next respondent has no number yet: its notes must go under the
        // respondent stored after it, not over the one just written (which
        // the notes held were just written as).
        if (!FCorrection && FIndiReprise == -1)
            LesRapports->ChargeIndividu(0);
    } catch (const Exception& e) {
        // The error stops here and the caller is not told. The switch to number 0 is skipped too
        // when the write itself fails.
        ShowMessageBox(e.Message(), SCaptionSaisie, MB_OK);
    }
}

void TFoPrinc::ActExportTextExecute()
{
    if (!FLaListeDeNode)
        return;
    auto* o = dynamic_cast<TOptionDocVultar*>(FLaListeDeNode->ParametresVultar());
    if (o == nullptr)
        return;
    QString fichier;
    // Only 0 counts as success below, so starting from -1 reports a failure while the file name is
    // being built in the same way as a failed write.
    qint32 resultat = -1;
    try {
        fichier = TraduitNomFichierExport(o->FichierETexte, *FSaisie, *FParam);
        resultat = ExporteTexte(fichier, o->DelimiteurETexte, o->SeparateurETexte, o->LibelleETexte,
                                !o->ValeurETexte, FSaisie->NomComplet(), QString(), QString(),
                                !o->UneColQMultiETexte, o->SepaQMultiETexte == QStringLiteral("/"));
    } catch (const Exception&) {
        // A write that failed is an export that failed, said as such.
        resultat = -1;
    }
    if (resultat != 0)
        ShowMessageBox(QStringLiteral("Erreur pendant l'exportation"), SCaptionSaisie, MB_OK);
    else
        ShowMessageBox(QStringLiteral("Les données ont bien été exportées dans %1 .").arg(fichier),
                       SCaptionSaisie, MB_OK);
}
