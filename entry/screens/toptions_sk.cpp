/*
 * Shows a modal dialog that asks for a number from 0 to 20. OK and Annuler end the modal loop
 * through accept and reject, and Execute turns that outcome into the edited value or the caller's
 * own.
 */
#include "entry/screens/toptions_sk.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

TOptions_sk::TOptions_sk(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Options_sk"));
    setWindowTitle(QStringLiteral("Configuration de l'historique"));
    auto* grille = new QGridLayout(this);
    Label1 = new QLabel(QStringLiteral("Nombre de questionnaires saisies à afficher "), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    SpinEdit1 = new QSpinBox(this);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    SpinEdit1->setRange(0, 20);
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Annuler"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    grille->addWidget(Label1, 0, 0);
    grille->addWidget(SpinEdit1, 0, 1);
    grille->addWidget(OKBtn, 1, 0);
    grille->addWidget(CancelBtn, 1, 1);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

qint32 TOptions_sk::Execute(qint32 i)
{
    // QSpinBox clamps to its range: given 35 the box shows 20, so OK returns 20 while cancelling
    // still returns 35.
    SpinEdit1->setValue(i);
    return exec() == QDialog::Accepted ? SpinEdit1->value() : i;
}
