/*
 * Asks whether to go on with a questionnaire already begun. The constructor hands the base window
 * its fixed texts; Execute then names the respondent and the data file, and returns what Lance
 * gives.
 */
#include "entry/shell/tpoursuite.h"

#include <QLabel>

TPoursuite::TPoursuite(QWidget* parent)
    : TFenetreReprise(parent, QStringLiteral("Poursuite"), QStringLiteral("Poursuivre ..."),
                      QStringLiteral("Poursuite d'un questionnaire déjà commencé"),
                      QStringLiteral("Ce questionnaire a déjà été partiellement renseigné."),
                      QStringLiteral("Poursuivre là où vous vous êtes arrêtés"),
                      QStringLiteral("Recommencer depuis le début"))
{
    LabelAide->setText(QStringLiteral("Choisissez comment reprendre la saisie."));
}

qint32 TPoursuite::Execute(qint32 n, const QString& Fichier)
{
    // The file name goes in last, so a "%1" inside it is not taken for the respondent's place.
    LabelTexte->setText(QStringLiteral("Ce questionnaire a déjà été partiellement renseigné.\n"
                                       "Individu %1 du fichier %2.")
                            .arg(n)
                            .arg(Fichier));
    return Lance();
}
