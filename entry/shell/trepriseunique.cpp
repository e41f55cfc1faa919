#include "entry/shell/trepriseunique.h"

#include "platform/messagebox.h"

#include <QLabel>
#include <QPushButton>

TRepriseUnique::TRepriseUnique(QWidget* parent)
    : TFenetreReprise(
          parent, QStringLiteral("RepriseUnique"), QStringLiteral("Reprendre questionnaire unique"),
          QStringLiteral("Votre questionnaire a déjà été renseigné."), QStringLiteral("Vous pouvez :"),
          QStringLiteral("Vérifier les réponses entrées et les renvoyer"),
          QStringLiteral("Recommencer depuis le début"))
{
    // Starting afresh loses the stored answers: it needs a second word.
    disconnect(Btn2, &QPushButton::clicked, this, nullptr);
    connect(Btn2, &QPushButton::clicked, this, [this] {
        if (ShowMessageBox(QStringLiteral("Attention vous allez perdre les informations pour la reprise de "
                                          "questionnaire. Voulez-vous continuer ?"),
                           SCaptionSaisie, MB_YESNO) == IDYES)
            Choisit(2);
    });
}

qint32 TRepriseUnique::Execute(const QString& Txt)
{
    LabelAide->setText(Txt);
    return Lance();
}
