/*
 * Builds a one-line entry dialog and runs it modally. Execute fills the field and blocks until the
 * window closes; it returns only whether the entry was accepted, so the caller reads the new text
 * from Edit1 afterwards.
 */
#include "entry/screens/tsk_enrichissement.h"

#include "platform/gardecommande.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

Tsk_Enrichissement::Tsk_Enrichissement(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("sk_Enrichissement"));
    setWindowTitle(QStringLiteral("Ajouter un enrichissement"));
    auto* grille = new QGridLayout(this);
    label1 = new QLabel(QStringLiteral("Enrichissement :"), this);
    label1->setObjectName(QStringLiteral("label1"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Annuler"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    grille->addWidget(label1, 0, 0);
    grille->addWidget(Edit1, 0, 1);
    grille->addWidget(OKBtn, 1, 0);
    grille->addWidget(CancelBtn, 1, 1);
    connect(OKBtn, &QPushButton::clicked, this, CommandeGardee(this, &Tsk_Enrichissement::OKBtnClick));
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void Tsk_Enrichissement::OKBtnClick()
{
    // Trimming serves this test alone: three blanks keep the dialog open, while " abc " is
    // accepted and stays in Edit1 with its blanks.
    if (!Edit1->text().trimmed().isEmpty())
        accept();
}

bool Tsk_Enrichissement::Execute(const QString& s)
{
    Edit1->setText(s);
    return exec() == QDialog::Accepted;
}
