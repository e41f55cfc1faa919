/*
 * Lays out the label, edit and buttons shared by the derived dialogs, which supply the texts.
 * Annuler alone is connected here: a derived class connects OKBtn itself, so that it can check the
 * edit before closing with result 1.
 */
#include "entry/shell/tdialogueligne.h"

#include "entry/shell/boutonsdialogue.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TDialogueLigne::TDialogueLigne(QWidget* parent, const QString& nom, const QString& titre,
                               const QString& libelle, bool motDePasse)
    : QDialog(parent)
{
    setObjectName(nom);
    setWindowTitle(titre);
    Label1 = new QLabel(libelle, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    if (motDePasse)
        Edit1->setEchoMode(QLineEdit::Password);
    // Creating the buttons after the edit puts them after it in the default tab order.
    auto* boutons = LigneOKAnnuler(this, OKBtn, CancelBtn);
    auto* mise = new QVBoxLayout(this);
    mise->addWidget(Label1);
    mise->addWidget(Edit1);
    mise->addLayout(boutons);
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(2); });
}
