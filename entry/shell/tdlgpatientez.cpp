#include "entry/shell/tdlgpatientez.h"

#include "entry/shell/tmarlmeter.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLabel>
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
    auto* mise = new QVBoxLayout(this);
    mise->addWidget(LSousTitre);
    mise->addWidget(Meter);
    mise->addWidget(Label1);
}

void TDlgPatientez::Execute(const QString& Titre, qint32 ValMax)
{
    setWindowTitle(Titre);
    Meter->SetLAValeurMax(ValMax);
    Meter->SetLAValeur(0);
    show();
    Meter->repaint();
    Peint();
}

void TDlgPatientez::Progresse(qint32 Valeur)
{
    Meter->SetLAValeur(Valeur);
    if (!FDernierePeinture.isValid() || FDernierePeinture.elapsed() >= 100)
        Peint();
}

void TDlgPatientez::Peint()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    FDernierePeinture.restart();
}

TAttentePatientez::TAttentePatientez(QWidget* Fenetre) : QObject(Fenetre), FFenetre(Fenetre)
{
    TBoucleLongue::Installe(this);
    AttenteVerrou::Installe(this);
}

TAttentePatientez::~TAttentePatientez()
{
    AttenteVerrou::Retire(this);
    TBoucleLongue::Retire(this);
}

void TAttentePatientez::Montre(const QString& Raison)
{
    if (FDialogue == nullptr)
        FDialogue = new TDlgPatientez(FFenetre);
    FAttente = true;
    FDialogue->LSousTitre->setText(Raison);
    FDialogue->Meter->hide();
    FDialogue->Execute(QStringLiteral("Patientez..."), 0);
}

void TAttentePatientez::Continue()
{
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
    FDialogue->Execute(QStringLiteral("Patientez..."), FNiveaux.last().total);
    FDialogue->Progresse(FNiveaux.last().fait);
}

void TAttentePatientez::Montre(qint32 Total)
{
    if (FDialogue == nullptr)
        FDialogue = new TDlgPatientez(FFenetre);
    FNiveaux.append({Total, 0});
    FDialogue->Execute(QStringLiteral("Patientez..."), Total);
}

void TAttentePatientez::Progresse(qint32 Fait)
{
    if (FNiveaux.isEmpty() || FDialogue == nullptr)
        return;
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
