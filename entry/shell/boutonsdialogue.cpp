/*
 * Builds the closing row of a dialog: both buttons are children of the dialog, while the row
 * itself has no parent until the caller adds it to a layout.
 */
#include "entry/shell/boutonsdialogue.h"

#include <QHBoxLayout>
#include <QPushButton>

QHBoxLayout* LigneOKAnnuler(QWidget* Dialogue, QPushButton*& OKBtn, QPushButton*& CancelBtn)
{
    OKBtn = new QPushButton(QStringLiteral("OK"), Dialogue);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Annuler"), Dialogue);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(OKBtn);
    boutons->addWidget(CancelBtn);
    return boutons;
}
