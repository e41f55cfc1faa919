/*
 * Asks for a first and a last number and accepts them when they are in order. Execute fits both
 * fields to the given maximum before showing the dialog, and OKBtnClick then decides whether it
 * may close.
 */
#include "entry/shell/tdiachxindiv.h"

#include "entry/shell/boutonsdialogue.h"
#include "platform/gardecommande.h"
#include "platform/messagebox.h"
#include "platform/titrefenetre.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TDiaChxIndiv::TDiaChxIndiv(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DiaChxIndiv"));
    setWindowTitle(QStringLiteral("Choix des individus à imprimer"));
    auto* mise = new QVBoxLayout(this);
    auto* champs = new QFormLayout;
    Se1 = new QSpinBox(this);
    Se1->setObjectName(QStringLiteral("Se1"));
    Se2 = new QSpinBox(this);
    Se2->setObjectName(QStringLiteral("Se2"));
    for (QSpinBox* s : {Se1, Se2}) {
        s->setRange(1, 500000);
        s->setValue(1);
    }
    champs->addRow(QStringLiteral("De :"), Se1);
    champs->addRow(QStringLiteral("à :"), Se2);
    mise->addLayout(champs);
    auto* boutons = LigneOKAnnuler(this, OKBtn, CancelBtn);
    mise->addLayout(boutons);
    connect(OKBtn, &QPushButton::clicked, this, CommandeGardee(this, &TDiaChxIndiv::OKBtnClick));
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

bool TDiaChxIndiv::Execute(qint32 max)
{
    // Qt pulls a value above the new maximum down to it: a start of 80 left by an earlier run
    // becomes 50 when `max` is 50.
    Se1->setMaximum(max);
    Se2->setMaximum(max);
    Se2->setValue(max);
    AjusteAuContenuEtAuTitre(*this);
    return exec() == QDialog::Accepted;
}

void TDiaChxIndiv::OKBtnClick()
{
    // Equal bounds select a single respondent: 7 to 7 is accepted, while 8 to 7 shows the message
    // and keeps both values.
    if (Se2->value() >= Se1->value()) {
        accept();
        return;
    }
    ShowMessageBox(QStringLiteral("La valeur de départ doit être inférieur ou égal à la valeur de fin."),
                   QStringLiteral("Attention"), MB_OK);
}
