/*
 * Supplies the default texts of the browser messages and fills language collections with them. One
 * French table feeds everything: a new collection is filled from it by InitMessagesJvs, and a
 * loaded one is topped up from it by CompleteMessagesJvs. The index in the table is the message's
 * position in each set, so a new message may only go at the end, together with a higher
 * kNbMessagesNavigateur.
 */
#include "survey/model/tlmsglanguesjvs.h"

#include <array>

namespace {

const std::array<QString, kNbMessagesNavigateur>& MessagesFrancais()
{
    // The array size is fixed by the constant: too many texts do not compile, but too few would
    // leave empty strings at the end. The texts at positions 26, 30 and 31 carry a %s or %d
    // placeholder.
    static const std::array<QString, kNbMessagesNavigateur> messages = {
        QStringLiteral("Le nombre de caractères maximum accepté est de"),
        QStringLiteral("Veuillez taper un chiffre compris entre"),
        QStringLiteral("et"),
        QStringLiteral("Veuillez taper un chiffre !"),
        QStringLiteral("Veuillez utiliser le format 'jour/mois/année' ex: 13/12/1999."),
        QStringLiteral("Veuillez utiliser le format 'mois/jour/année' ex: 12/13/1999."),
        QStringLiteral("Veuillez utiliser le format 'année/mois/jour' ex: 1999/12/13."),
        QStringLiteral("Veuillez taper une date comprise entre"),
        QStringLiteral("Veuillez utiliser le format 'heure:min' ex: 08:55"),
        QStringLiteral("Veuillez taper une heure comprise entre"),
        QStringLiteral("Le nombre requis de réponses pour cette question est de"),
        QStringLiteral("Cette page utilise des cadres, mais votre navigateur ne les prend pas en charge."),
        QStringLiteral("Mot de passe non valide"),
        QStringLiteral("Veuillez taper une valeur numérique entière."),
        QStringLiteral("Veuillez remplir tous les champs obligatoires."),
        QStringLiteral("Suivant"),
        QStringLiteral("Précédent"),
        QStringLiteral("Annuler"),
        QStringLiteral("Recalculer"),
        QStringLiteral("Envoyer"),
        QStringLiteral("Attention la réponse"),
        QStringLiteral("doit être donnée"),
        QStringLiteral("fois dans le tableau"),
        QStringLiteral("ne peut être donnée que"),
        QStringLiteral("Le nombre de caractères minimum accepté est de"),
        QStringLiteral("L'adresse électronique est incorrecte."),
        QStringLiteral("La somme des valeurs doit valoir %s !"),
        QStringLiteral("Voulez vous supprimer cet individu ?"),
        QStringLiteral("Veuillez choisir un fichier conforme à l'extension attendue"),
        QStringLiteral("Vous devez choisir des réponses uniques."),
        QStringLiteral("Veuillez choisir un fichier ayant une taille minimum de %d octets."),
        QStringLiteral("Veuillez choisir un fichier ayant une taille maximum de %d octets."),
        QStringLiteral("Parcourir"),
        QStringLiteral("Cliquez ici pour voir la séquence"),
        QStringLiteral("Fin de la séquence"),
        QStringLiteral("Désolé, vous ne pouvez visionner la séquence qu'une seule fois."),
        QStringLiteral("Veuillez patienter pendant le chargement de la séquence d'images."),
    };
    return messages;
}

} // namespace

void MessagesNavigateurDefaut(TCstmLMSGLangues& liste)
{
    // Removes the sets of all languages, not just the French one.
    liste.Clear();
    for (const QString& message : MessagesFrancais())
        liste.Add(QStringLiteral("FRA"), message);
}

void InitMessagesJvs(TCstmLMSGLangues& liste)
{
    if (liste.Count() == 0)
        MessagesNavigateurDefaut(liste);
    // Tested after the first step, so it also applies to the French set just made. A collection
    // with two or more languages is left as it is.
    if (liste.Count() == 1)
        liste.AddLangue(QStringLiteral("ENG"));
}

void CompleteMessagesJvs(TCstmLMSGLangues& liste)
{
    // Items(0) below needs at least one set.
    if (liste.Count() == 0)
        return;
    const auto& defauts = MessagesFrancais();
    // The starting position is read once from the first set and used for all. If that set holds 35
    // messages, positions 35 and 36 are appended to each set; with 37 or more nothing is added.
    // The sets are therefore expected to have equal lengths, or the added texts land at the wrong
    // positions in the others.
    for (int p = liste.Items(0)->Count(); p < kNbMessagesNavigateur; ++p)
        for (const auto& set : liste)
            set->Add(defauts[static_cast<size_t>(p)]);
}

void TLMsgLanguesJvs::Init()
{
    // The base Init runs first, because the defaults are only filled into an empty collection.
    TCstmLMSGLangues::Init();
    InitMessagesJvs(*this);
}

void TLMsgLanguesJvs::VerifMessages()
{
    CompleteMessagesJvs(*this);
}
