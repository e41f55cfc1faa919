/*
 * Prompts for a password on the shared one-line dialogue; OK ends it with code 1, which Execute
 * reports as true without judging the text.
 */
#include "entry/shell/taskpwd.h"

#include <QPushButton>

TAskPwd::TAskPwd(QWidget* parent)
    : TDialogueLigne(
          parent, QStringLiteral("AskPwd"), QStringLiteral("Demande de mot de passe"),
          QStringLiteral("Veuillez indiquer le mot de passe de cette étude pour saisir des individus :"),
          true)
{
    connect(OKBtn, &QPushButton::clicked, this, [this] { done(1); });
}

bool TAskPwd::Execute()
{
    return exec() == 1;
}
