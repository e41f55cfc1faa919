// The data view of the main window.
#include "entry/shell/tfoprinc.h"

#include "entry/shell/tfrm_visualisationdonnees.h"

#include <QAction>

void TFoPrinc::ConnecteVisualisation()
{
    connect(Action(QStringLiteral("Visualisationdesrponses1")), &QAction::triggered, this,
            [this] { Visualisationdesrponses1Click(); });
}

void TFoPrinc::Visualisationdesrponses1Click()
{
    Tfrm_VisualisationDonnees visualisation(this);
    visualisation.Execute(FLeFichier);
}
