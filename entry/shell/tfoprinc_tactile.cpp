#include "entry/shell/tfoprinc.h"

#include "entry/shell/tmarlcxcombobox.h"
#include "entry/touch/tfrm_personnaliser.h"
#include "entry/touch/tfrm_saisietactile.h"
#include "platform/winpath.h"
#include "respondents/tvultarsaisie.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

void TFoPrinc::ConnecteTactile()
{
    connect(Action(QStringLiteral("Tactile1")), &QAction::triggered, this, &TFoPrinc::Tactile1Execute);
    connect(Action(QStringLiteral("Personnaliser1")), &QAction::triggered, this,
            &TFoPrinc::Personnaliser1Click);
}

void TFoPrinc::Tactile1Execute()
{
    const qint32 i = cbModelePCG->currentIndex();
    const QString modele = i >= 0 && i < LesModeles.size() ? LesModeles[i] : QString();
    {
        TFrm_SaisieTactile ecran(this);
        hide();
        // The window comes back whatever the screen raised.
        struct TReaffiche
        {
            TFoPrinc* f;
            ~TReaffiche() { f->show(); }
        } reaffiche{this};
        ecran.Execute(FSaisie.get(), FLaListeDeNode.get(), modele);
        PaBasGauche->setText(
            QStringLiteral("Saisie en cours de l'individu %1").arg(FSaisie->NombreIndividu() + 1));
    }
}

void TFoPrinc::Personnaliser1Click()
{
    Tfrm_Personnaliser dlg(this);
    dlg.RepEdit->setText(FRepModele);
    if (dlg.Execute())
        ChargeListeModeles(IncludeTrailingPathDelimiter(dlg.RepEdit->text()));
}
