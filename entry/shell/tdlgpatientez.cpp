/*
 * Shows a wait window and keeps it painted while a loop occupies the interface thread.
 * TDlgPatientez processes events itself from Progresse, and a request to stop is a flag that the
 * loop has to read. TAttentePatientez shares one such window among nested loops through the stack
 * FNiveaux, whose last entry is the innermost loop, and lends it to lock waits through FAttente.
 * Each Montre needs a matching Cache, or the loop below does not get its meter back.
 */
#include "entry/shell/tdlgpatientez.h"

#include "entry/shell/tmarlmeter.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TDlgPatientez::TDlgPatientez(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("DlgPatientez"));
    setWindowTitle(QStringLiteral("Patientez..."));
    LSousTitre = new QLabel(QStringLiteral("Veuillez patienter ..."), this);
    LSousTitre->setObjectName(QStringLiteral("LSousTitre"));
    LSousTitre->setAlignment(Qt::AlignCenter);
    Meter = new TMarlMeter(this);
    Meter->setObjectName(QStringLiteral("Meter"));
    // The design's meter starts empty.
    Meter->SetLAValeur(0);
    Label1 = new QLabel(QStringLiteral("Impression en cours"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->hide();
    LCompte = new QLabel(this);
    LCompte->setObjectName(QStringLiteral("LCompte"));
    LCompte->setAlignment(Qt::AlignCenter);
    LCompte->hide();
    BtnArret = new QPushButton(QStringLiteral("Arrêter"), this);
    BtnArret->setObjectName(QStringLiteral("BtnArret"));
    BtnArret->hide();
    connect(BtnArret, &QPushButton::clicked, this, [this] { DemandeArret(); });
    auto* mise = new QVBoxLayout(this);
    mise->addWidget(LSousTitre);
    mise->addWidget(Meter);
    mise->addWidget(Label1);
    mise->addWidget(LCompte);
    mise->addWidget(BtnArret, 0, Qt::AlignHCenter);
}

void TDlgPatientez::PermetArret()
{
    FArretPossible = true;
    // Clears a request left by an earlier loop, which would stop the next one at its first step.
    FArret = false;
    // Qt applies a change of modality when the window is next shown, hence the call before
    // `Execute`.
    setWindowModality(Qt::ApplicationModal);
    BtnArret->show();
    BtnArret->setEnabled(true);
    BtnArret->setFocus();
}

void TDlgPatientez::SetCompte(qint32 n, qint32 Total)
{
    LCompte->setText(QStringLiteral("Individu %1 sur %2").arg(n).arg(Total));
    LCompte->show();
}

void TDlgPatientez::DemandeArret()
{
    if (!FArretPossible)
        return;
    // Nothing is interrupted here: the loop goes on until it reads ArretDemande, and the disabled
    // button shows that the request was taken.
    FArret = true;
    BtnArret->setEnabled(false);
    LSousTitre->setText(QStringLiteral("Arrêt en cours ..."));
}

void TDlgPatientez::reject()
{
    // Escape asks a loop that can stop to stop; the loop closes the window.
    if (FArretPossible)
        DemandeArret();
    else
        QDialog::reject();
}

void TDlgPatientez::closeEvent(QCloseEvent* event)
{
    if (FArretPossible) {
        DemandeArret();
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TDlgPatientez::Execute(const QString& Titre, qint32 ValMax)
{
    setWindowTitle(Titre);
    Meter->SetLAValeurMax(ValMax);
    Meter->SetLAValeur(0);
    show();
    // Painted at once, because the loop that follows does not return to the event loop by itself.
    Meter->repaint();
    Peint();
}

void TDlgPatientez::Progresse(qint32 Valeur)
{
    // The meter takes each value, but painting is limited to one per 100 ms when the loop cannot
    // be stopped: 10000 steps of 1 ms give about 100 paintings. The timer is invalid before the
    // first one, which therefore goes through.
    Meter->SetLAValeur(Valeur);
    // A loop that can stop sees a stop asked for at its very next step.
    if (FArretPossible || !FDernierePeinture.isValid() || FDernierePeinture.elapsed() >= 100)
        Peint();
}

void TDlgPatientez::Peint()
{
    // A loop that can stop takes the operator's input too: the window is
    // modal, so only its own button and keys reach it.
    QCoreApplication::processEvents(FArretPossible ? QEventLoop::AllEvents
                                                   : QEventLoop::ExcludeUserInputEvents);
    // Restarted after the events, so the time they took does not count towards the next 100 ms.
    FDernierePeinture.restart();
}

TAttentePatientez::TAttentePatientez(QWidget* Fenetre) : QObject(Fenetre), FFenetre(Fenetre)
{
    TBoucleLongue::Installe(this);
    AttenteVerrou::Installe(this);
}

TAttentePatientez::~TAttentePatientez()
{
    // Both registrations are withdrawn before the object goes, in the reverse order of the
    // constructor, so that neither keeps a pointer to it.
    AttenteVerrou::Retire(this);
    TBoucleLongue::Retire(this);
}

void TAttentePatientez::Montre(const QString& Raison)
{
    if (FDialogue == nullptr)
        FDialogue = new TDlgPatientez(FFenetre);
    // No level is pushed for a wait: FNiveaux keeps the progress of the loops for Retablit.
    FAttente = true;
    FDialogue->LSousTitre->setText(Raison);
    FDialogue->Meter->hide();
    FDialogue->Execute(QStringLiteral("Patientez..."), 0);
}

void TAttentePatientez::Continue()
{
    // The meter is hidden during a wait, so the value 0 does not matter; the call serves to keep
    // the window painted.
    if (FAttente && FDialogue != nullptr)
        FDialogue->Progresse(0);
}

void TAttentePatientez::Retablit()
{
    FAttente = false;
    if (FDialogue == nullptr)
        return;
    FDialogue->LSousTitre->setText(QStringLiteral("Veuillez patienter ..."));
    FDialogue->Meter->show();
    if (FNiveaux.isEmpty()) {
        FDialogue->hide();
        return;
    }
    // Execute puts the meter back to 0, so the saved progress has to be set after it.
    FDialogue->Execute(QStringLiteral("Patientez..."), FNiveaux.last().total);
    FDialogue->Progresse(FNiveaux.last().fait);
}

void TAttentePatientez::Montre(qint32 Total)
{
    if (FDialogue == nullptr)
        FDialogue = new TDlgPatientez(FFenetre);
    // With an outer loop at 50 of 200, an inner loop of 10 shows 0 of 10; its Cache then brings
    // back 50 of 200.
    FNiveaux.append({Total, 0});
    FDialogue->Execute(QStringLiteral("Patientez..."), Total);
}

void TAttentePatientez::Progresse(qint32 Fait)
{
    if (FNiveaux.isEmpty() || FDialogue == nullptr)
        return;
    // Saved as well as shown, since a nested loop or a wait takes over the meter and this value is
    // needed to restore it.
    FNiveaux.last().fait = Fait;
    FDialogue->Progresse(Fait);
}

void TAttentePatientez::Cache()
{
    // The end of a wait on another station gives the loops their window back.
    if (FAttente) {
        Retablit();
        return;
    }
    if (FNiveaux.isEmpty())
        return;
    FNiveaux.removeLast();
    if (FDialogue == nullptr)
        return;
    if (FNiveaux.isEmpty()) {
        FDialogue->hide();
        return;
    }
    FDialogue->Execute(QStringLiteral("Patientez..."), FNiveaux.last().total);
    FDialogue->Progresse(FNiveaux.last().fait);
}
