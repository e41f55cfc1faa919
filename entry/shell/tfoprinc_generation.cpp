// Random respondents made from the main window.
#include "entry/shell/tfoprinc.h"

#include "entry/options/dossiersprogramme.h"
#include "entry/options/questionssaisie.h"
#include "entry/shell/generationaleatoire.h"
#include "entry/shell/tgenerationaleatoire.h"
#include "entry/shell/tmarlovcsplitter.h"
#include "platform/messagebox.h"
#include "questionnaire/tvultarparam.h"
#include "respondents/tvultarsaisie.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QSpinBox>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

void TFoPrinc::ConnecteGeneration()
{
    connect(Action(QStringLiteral("GenerationAleatoire1")), &QAction::triggered, this,
            Garde([this] { Gnrationalatoire1Click(); }));
}

void TFoPrinc::Gnrationalatoire1Click()
{
    QString dossier =
        QDir::cleanPath(GetDossierProgramme() + QStringLiteral("../Models/FRA")) + QLatin1Char('/');
    if (!QDir(dossier).exists())
        dossier.clear();
    try {
        TGenerationaleatoire dialogue(this);
        if (dialogue.Execute(dossier) && FSaisie && FParam) {
            // Drawn on a questionnaire and a data file of their own, opened
            // on the study's files: the respondent under way in the window
            // (its answers, route, answers set aside, display order), or the
            // one taken up again, stays as it is.
            TvultarParam param;
            TvultarSaisie saisie;
            struct TDetache
            {
                TvultarSaisie& s;
                ~TDetache()
                {
                    s.SetOuvert(false);
                    s.SetParam(nullptr);
                }
            } detache{saisie};
            param.SetNom(FParam->Nom());
            param.SetFichierStx(FParam->FichierStx());
            param.SetEstOuvert(true);
            param.SetGereStx(true);
            saisie.SetParam(&param);
            saisie.SetExtension(FSaisie->Extension());
            // Drawn along the route every mode takes: a screen leads where
            // the document shows it leading, not where the classic file
            // left it.
            if (param.EstOuvert() && FLaListeDeNode)
                AppliqueSuitesTransitions(param, *FLaListeDeNode);
            // Scored as the window scores: its document's modes.
            if (param.EstOuvert())
                param.CopieReglesScores(*FParam);
            if (param.EstOuvert() && param.NBChamps() > 0)
                GenerationAleatoire(saisie, dialogue.SpinEdit1->value(), dialogue.FichierTxt, this);
            else
                LeMessageParle(QStringLiteral("Le questionnaire %1 n'a pas pu être ouvert : aucun individu "
                                              "n'a été généré.")
                                   .arg(FParam->Nom()),
                               SCaptionSaisie, MB_OK | MB_ICONWARNING);
        }
    } catch (...) {
        // The entry goes on with the respondents made before the fault.
    }
    LAfficheAlea.clear();
    if (FSaisie && PaBasGauche) {
        AfficheIndividuEnCours();
        PaBasGauche->repaint();
    }
    NumeroterQuestions();
}

void TFoPrinc::AchangeDeQuestion()
{
    // A collapsed tree has nothing to show; walking it would only cost time.
    if (!OvcSplitterListe_Question->isEnabled() || OvcSplitterListe_Question->Position() <= 10)
        return;
    for (QTreeWidgetItemIterator it(VST); *it != nullptr; ++it) {
        if ((*it)->data(0, Qt::UserRole).toInt() != FQuestion)
            continue;
        if (VST->selectionMode() != QAbstractItemView::MultiSelection &&
            VST->selectionMode() != QAbstractItemView::ExtendedSelection)
            VST->clearSelection();
        VST->setCurrentItem(*it);
        (*it)->setSelected(true);
        return;
    }
}
