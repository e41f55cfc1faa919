/*
 * Asks what to do with a questionnaire already filled in. Execute sets the help line and runs the
 * base window, whose button clicks come through BoutonClique before Choisit records them.
 */
#include "entry/shell/trepriseunique.h"

#include "platform/messagebox.h"

#include <QLabel>

TRepriseUnique::TRepriseUnique(QWidget* parent)
    : TFenetreReprise(
          parent, QStringLiteral("RepriseUnique"), QStringLiteral("Reprendre questionnaire unique"),
          QStringLiteral("Votre questionnaire a déjà été renseigné."), QStringLiteral("Vous pouvez :"),
          QStringLiteral("Vérifier les réponses entrées et les renvoyer"),
          QStringLiteral("Recommencer depuis le début"))
{
}

void TRepriseUnique::BoutonClique(qint32 n)
{
    // Any answer but Yes returns before Choisit, so no choice is made.
    if (n == 2 &&
        ShowMessageBox(QStringLiteral("Attention vous allez perdre les informations pour la reprise de "
                                      "questionnaire. Voulez-vous continuer ?"),
                       SCaptionSaisie, MB_YESNO) != IDYES)
        return;
    Choisit(n);
}

qint32 TRepriseUnique::Execute(const QString& Txt)
{
    LabelAide->setText(Txt);
    return Lance();
}
