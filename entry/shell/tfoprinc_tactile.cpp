#include "entry/shell/tfoprinc.h"

#include "entry/options/toptiondocvultar.h"
#include "entry/shell/tmarlcxcombobox.h"
#include "entry/touch/apercucadre.h"
#include "entry/touch/tfrm_gestionmodeles.h"
#include "entry/touch/tfrm_optionsmiseenpage.h"
#include "entry/touch/tfrm_optionstactile.h"
#include "entry/touch/tfrm_personnaliser.h"
#include "entry/touch/tfrm_saisietactile.h"
#include "platform/winpath.h"
#include "respondents/tvultarsaisie.h"
#include "survey/document/tldvnode.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

void TFoPrinc::ConnecteTactile()
{
    connect(Action(QStringLiteral("Tactile1")), &QAction::triggered, this, Garde(&TFoPrinc::Tactile1Execute));
    connect(Action(QStringLiteral("Personnaliser1")), &QAction::triggered, this,
            Garde(&TFoPrinc::Personnaliser1Click));
    connect(Action(QStringLiteral("MiseEnPageTactile1")), &QAction::triggered, this,
            Garde(&TFoPrinc::ActMepTactileExecute));
    connect(Action(QStringLiteral("MiseEnPage1")), &QAction::triggered, this, Garde(&TFoPrinc::Miseenpage1Click));
}

void TFoPrinc::Tactile1Execute()
{
    if (!AutreModePermis())
        return;
    const qint32 i = cbModelePCG->currentIndex();
    const QString modele = i >= 0 && i < LesModeles.size() ? LesModeles[i] : QString();
    qint32 premier = 0;
    qint32 reprise = -1;
    {
        TFrm_SaisieTactile ecran(this);
        ecran.SetIndividuRepris(IndividuReprisPourAutreMode(), ReprisePourAutreMode());
        hide();
        // The window comes back whatever the screen raised, with what it
        // stored.
        struct TReaffiche
        {
            TFoPrinc* f;
            TFrm_SaisieTactile& ecran;
            qint32& premier;
            qint32& reprise;
            ~TReaffiche()
            {
                premier = ecran.PremierEnregistre();
                reprise = ecran.IndividuRepris();
                f->show();
            }
        } reaffiche{this, ecran, premier, reprise};
        ecran.Execute(FSaisie.get(), FLaListeDeNode.get(), modele);
    }
    RetourDUnAutreMode(premier, false, reprise);
}

void TFoPrinc::Personnaliser1Click()
{
    Tfrm_Personnaliser dlg(this);
    dlg.RepEdit->setText(FRepModele);
    if (dlg.Execute())
        ChargeListeModeles(IncludeTrailingPathDelimiter(dlg.RepEdit->text()));
}

QString TFoPrinc::ModeleCourant() const
{
    const qint32 i = cbModelePCG->currentIndex();
    return i >= 0 && i < LesModeles.size() ? LesModeles[i] : FichierModele;
}

void TFoPrinc::ActMepTactileExecute()
{
    // The study's options are made on first use when the document has none.
    auto* options =
        FLaListeDeNode ? dynamic_cast<TOptionDocVultar*>(FLaListeDeNode->ParametresVultar()) : nullptr;
    TFrm_OptionsTactile dlg(this);
    EditeurModele::Protege([&] { dlg.Execute(ModeleCourant(), FRepModele, options); });
}

void TFoPrinc::Miseenpage1Click()
{
    Tfrm_OptionsMiseEnPage dlg(this);
    bool ok = false;
    EditeurModele::Protege([&] { ok = dlg.Execute(ModeleCourant(), FRepModele, true); });
    if (ok)
        AfficherLeCadreGraphique(dlg.FichierModele);
}

void TFoPrinc::sb_ModelesClick()
{
    Tfrm_GestionModeles dlg(this);
    dlg.OnApplique = [this](const QString& f) { AfficherLeCadreGraphique(f); };
    const QString montre = cbModelePCG->currentText();
    const bool ok = dlg.Execute(ModeleCourant(), FRepModele);
    cbModelePCG->clear();
    for (int i = 0; i < dlg.lbModelePCG->count(); ++i)
        cbModelePCG->addItem(dlg.lbModelePCG->item(i)->text());
    LesModeles = dlg.lesModeles;
    // Refilling selected the first item: the frame in use keeps its item
    // (the one applied last, if any); a frame not listed by file, as the
    // kept copy, keeps the item of its name.
    qint32 courant = qint32(LesModeles.indexOf(FichierModele));
    if (courant < 0)
        courant = cbModelePCG->findText(montre);
    cbModelePCG->setCurrentIndex(courant);
    // OK without a selected model keeps the frame shown rather than
    // redrawing it from no file.
    if (ok && !dlg.Fichier.isEmpty())
        AfficherLeCadreGraphique(dlg.Fichier);
}
