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
