/*
 * Asks for the folder that holds the model files, typed in RepEdit or picked with the browse
 * button. Execute only reports how the dialog was closed; the folder itself stays in RepEdit for
 * the caller to set before and read after.
 */
#include "entry/touch/tfrm_personnaliser.h"

#include "entry/screens/tdlgparcour.h"
#include "platform/gardecommande.h"
#include "platform/winpath.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

Tfrm_Personnaliser::Tfrm_Personnaliser(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm_Personnaliser"));
    setWindowTitle(QStringLiteral("Personnaliser"));
    auto* label = new QLabel(QStringLiteral("Répertoire des fichiers modèles"), this);
    RepEdit = new QLineEdit(this);
    RepEdit->setObjectName(QStringLiteral("RepEdit"));
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Annuler"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    Button1 = new QPushButton(QStringLiteral("Parcourir"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    auto* grille = new QGridLayout(this);
    grille->addWidget(label, 0, 0, 1, 3);
    grille->addWidget(RepEdit, 1, 0, 1, 3);
    grille->addWidget(Button1, 2, 0);
    grille->addWidget(OKBtn, 2, 1);
    grille->addWidget(CancelBtn, 2, 2);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    // Browsing closes the dialog as accepted even if no folder was picked, and RepEdit then keeps
    // its earlier text.
    connect(Button1, &QPushButton::clicked, this, CommandeGardee(this, [this] {
                Button1Click();
                accept(); // the design gives the browse button the OK result too
            }));
}

bool Tfrm_Personnaliser::Execute()
{
    return exec() == QDialog::Accepted;
}

// Starts browsing from the folder now in RepEdit; an empty answer leaves it alone. The final
// separator is added to a browsed folder only, so typed text reaches the caller as entered.
void Tfrm_Personnaliser::Button1Click()
{
    QString dossier;
    {
        TDlgParcour parcour(this);
        dossier = parcour.Execute2(RepEdit->text(), false);
    }
    if (dossier.isEmpty())
        return;
    RepEdit->setText(IncludeTrailingPathDelimiter(dossier));
}
