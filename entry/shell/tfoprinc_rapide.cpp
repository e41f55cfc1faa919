#include "tfoprinc.h"

#include "entry/screens/tsaisierapide.h"
#include "platform/exception.h"
#include "platform/messagebox.h"
#include "respondents/tvultarsaisie.h"

#include <QAction>
#include <QLabel>

void TFoPrinc::ConnecteSaisieRapide()
{
    connect(Action(QStringLiteral("Rapide1")), &QAction::triggered, this, Garde([this] { Rapide1Execute(); }));
}

void TFoPrinc::Rapide1Execute()
{
    if (!FSaisie || FSaisie->Param() == nullptr)
        return;
    if (!AutreModePermis())
        return;
    hide();
    qint32 premier = 0;
    qint32 reprise = -1;
    try {
        // Entry keeps its file closed and read-only between stores; the
        // screen appends, so the mode is set while the file is closed.
        FSaisie->SetOuvert(false);
        FSaisie->SetReadOnly(false);
        TSaisieRapide rapide(this);
        rapide.SetIndividuRepris(IndividuReprisPourAutreMode(), ReprisePourAutreMode());
        // Read however the run ends: what it stored before a fault stays
        // stored.
        struct TPremier
        {
            TSaisieRapide& ecran;
            qint32& premier;
            qint32& reprise;
            ~TPremier()
            {
                premier = ecran.PremierEnregistre();
                reprise = ecran.IndividuRepris();
            }
        } garde{rapide, premier, reprise};
        rapide.Execute(*FSaisie);
    } catch (const Exception& e) {
        ShowMessageBox(e.Message());
    } catch (const std::exception&) {
    }
    // The window comes back whatever the screen did, with its file as it
    // keeps it.
    try {
        FSaisie->SetOuvert(false);
        FSaisie->SetReadOnly(true);
        FSaisie->NombreIndividu();
    } catch (const std::exception&) {
    }
    show();
    RetourDUnAutreMode(premier, false, reprise);
}

bool TFoPrinc::AutreModePermis()
{
    if (!FCorrection)
        return true;
    ShowMessageBox(QStringLiteral("Une correction est en cours : ce mode de saisie enregistre de nouveaux "
                                  "individus. Terminez ou arrêtez d'abord la correction."),
                   QStringLiteral("Saisie pour Vultar 7"), MB_OK | MB_ICONWARNING);
    // The ribbon pressed the mode's button before running it.
    MontreAffichageEnVigueur();
    return false;
}

bool TFoPrinc::RetourDUnAutreMode(qint32 PremierEnregistre, bool IndividuEntame, qint32 RepriseRestante)
{
    bool suivant = false;
    // Dropped in the mode (its row put back to zero, its return to the
    // start): the answers the window holds are no longer that respondent's,
    // and a store of the window must not go over it.
    if (FIndiReprise > 0 && RepriseRestante == 0 && PremierEnregistre != FIndiReprise)
        SetIndiReprise(-1);
    if (PremierEnregistre > 0) {
        // The lists were read from the file before the mode stored its
        // texts: read again at the next check.
        LesQuestionsUnique.clear();
        EnregistreConstats(PremierEnregistre);
        // The respondent taken up again went back over its own record, as
        // the window's own store would have written it: nothing is left to
        // resume, and the next respondent is a new one.
        if (FIndiReprise > 0 && PremierEnregistre == FIndiReprise)
            SetIndiReprise(-1);
        if (!IndividuEntame) {
            IndividuSuivant();
            suivant = true;
        }
    }
    AfficheIndividuEnCours();
    MontreAffichageEnVigueur();
    return suivant;
}

void TFoPrinc::MontreAffichageEnVigueur()
{
    for (const char* nom : {"Rapide1", "Kilometrique1", "Tactile1"})
        Action(QString::fromLatin1(nom))->setChecked(false);
    Action(QStringLiteral("Graphique1"))->setChecked(NouvelAffichage);
    Action(QStringLiteral("Classique1"))->setChecked(!NouvelAffichage);
}

void TFoPrinc::AfficheIndividuEnCours()
{
    if (FCorrection) {
        PaBasGauche->setText(QStringLiteral("Correction en cours - Individu : %1").arg(FIndiv));
        return;
    }
    if (FIndiReprise > 0) {
        // Named: the operator knows which stored respondent is written over.
        PaBasGauche->setText(QStringLiteral("Reprise de l'individu %1").arg(FIndiReprise));
        return;
    }
    // Counted from the file: the other modes store behind the window's back.
    PaBasGauche->setText(
        QStringLiteral("Saisie en cours de l'individu %1").arg(FSaisie->NombreIndividu() + 1));
}
