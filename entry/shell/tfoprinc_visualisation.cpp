// The data view of the main window.
#include "entry/shell/tfoprinc.h"

#include "entry/screens/tsaisietableauav.h"
#include "entry/screens/tvultargrid.h"
#include "entry/shell/tfrm_visualisationdonnees.h"

#include <QAction>

void TFoPrinc::ConnecteVisualisation()
{
    connect(Action(QStringLiteral("Visualisationdesrponses1")), &QAction::triggered, this,
            Garde([this] { Visualisationdesrponses1Click(); }));
}

void TFoPrinc::Visualisationdesrponses1Click()
{
    Tfrm_VisualisationDonnees visualisation(this);
    // The sheet's headers take the colour of the graphic table's questions.
    if (SaisieTableau2 != nullptr && SaisieTableau2->CouleurQuestion != -1)
        visualisation.Eg->FixedColor = SaisieTableau2->CouleurQuestion;
    visualisation.Execute(FLeFichier);
}
