/*
 * Asks for the study's password in the inherited one-line dialog and tells the caller whether to
 * refuse access.
 */
#include "entry/shell/tmotdepasse.h"

#include "base/textfunctions.h"
#include "platform/messagebox.h"

#include <QLineEdit>
#include <QPushButton>

TMotDePasse::TMotDePasse(QWidget* parent)
    : TDialogueLigne(parent, QStringLiteral("MotDePasse"), QStringLiteral("Mot de passe"),
                     QStringLiteral("Veuillez entrer le mot de passe permettant d'accéder à cette étude :"),
                     true)
{
    connect(OKBtn, &QPushButton::clicked, this, [this] { done(1); });
}

bool TMotDePasse::Execute(const QString& s)
{
    // exec() runs first, so Edit1 is read only after OK, the button that ends with 1. Both sides
    // are normalised alike, so "été" matches "ETE".
    const bool faux = exec() != 1 || MajusculeSansAccent(s) != MajusculeSansAccent(Edit1->text());
    if (faux)
        ShowMessageBox(QStringLiteral("Mot de passe non valide. L'application vas s'arrêter."),
                       SCaptionSaisie, MB_OK);
    return faux;
}
