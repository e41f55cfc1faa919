// Random respondents made from the main window.
#include "entry/shell/tfoprinc.h"

#include "entry/options/dossiersprogramme.h"
#include "entry/shell/generationaleatoire.h"
#include "entry/shell/tgenerationaleatoire.h"
#include "entry/shell/tmarlovcsplitter.h"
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
        if (dialogue.Execute(dossier) && FSaisie)
            GenerationAleatoire(*FSaisie, dialogue.SpinEdit1->value(), dialogue.FichierTxt, this);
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
