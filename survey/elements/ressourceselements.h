/*
 * Holds the French texts of the page elements, the jump conditions and the command actions as
 * constants shared by the whole program. Some are complete labels, others are patterns to be
 * filled in, and the two marker styles are not interchangeable: %1 and %2 are for QString::arg, %s
 * for a printf-style Format. Changing a text means keeping its markers.
 */
#pragma once
// Texts of the page elements that belong to the interface language.
#include <QString>

inline const QString SDebutTableau = QStringLiteral("Début de tableau");
inline const QString SFinTableau = QStringLiteral("Fin de tableau");
// The column comes first and the colour second: 3 and "bleu" give "la colonne 3 a pour couleur :
// bleu". The numbered markers may change places in the sentence without touching the callers.
inline const QString SColonneCouleur = QStringLiteral("la colonne %1 a pour couleur : %2");
inline const QString STheme = QStringLiteral("Thème");
inline const QString SFinTheme = QStringLiteral("Fin de thème");
inline const QString SImage = QStringLiteral("Image");
inline const QString STexte = QStringLiteral("Texte");
inline const QString SSautDePage = QStringLiteral("Saut de page");
inline const QString SDebutSousQuestionnaire = QStringLiteral("Début sous questionnaire");
inline const QString SFinSousQuestionnaire = QStringLiteral("Fin sous questionnaire");
inline const QString SIndexSousQuestionnaire = QStringLiteral("Index sous questionnaire");
inline const QString SSousQuestionnaire = QStringLiteral("Sous questionnaire");
inline const QString SAjouter = QStringLiteral("Ajouter");
inline const QString SModifier = QStringLiteral("Modifier");
inline const QString SSupprimer = QStringLiteral("Supprimer");
inline const QString SPrecedent = QStringLiteral("Précédent");
inline const QString SSuivant = QStringLiteral("Suivant");
inline const QString SEnvoyer = QStringLiteral("Envoyer");
inline const QString SRecalculer = QStringLiteral("Recalculer");
inline const QString SAnnuler = QStringLiteral("Annuler");

// Readable jump conditions.
inline const QString SSi = QStringLiteral("Si");
// The condition words have no spaces around them, so the code that joins them has to add its own.
inline const QString SAlors = QStringLiteral("Alors");
inline const QString SEt = QStringLiteral("et");
inline const QString SOu = QStringLiteral("ou");
inline const QString SSinon = QStringLiteral("sinon");
inline const QString SAllerALaPage = QStringLiteral("Aller à la page");
inline const QString SNonRepondu = QStringLiteral("Non Répondu");
// The two quota texts take the same single argument, so either can be chosen before filling it in:
// 4 gives "Quota 4 est atteint".
inline const QString SQuotaAtteint = QStringLiteral("Quota %1 est atteint");
inline const QString SQuotaNonAtteint = QStringLiteral("Quota %1 n'est pas atteint");
inline const QString SContinuerEnPage = QStringLiteral("continuer en page contenue dans");

// Descriptions of the command actions.
inline const QString SInstallerEnquete = QStringLiteral("Installer l'enquête dans le répertoire : %s");
// The values are taken in order, first the table and then the database; unlike %1 and %2, these
// markers cannot be swapped without swapping the arguments. The final space is part of the text.
inline const QString SAjouterTable = QStringLiteral("Ajouter à la table %s de la base %s ");
inline const QString SRecupererTable =
    QStringLiteral("Récupérer les données à partir de la table %s de la base %s ");
inline const QString SExporterExcel = QStringLiteral("Exporter vers un fichier Excel : %s");
// This description and those below have no marker and are used as they are.
inline const QString SAffectation = QStringLiteral("Affectation de données");
inline const QString SRegroupementIndividus =
    QStringLiteral("Création de nouveaux individus à partir de regroupement");
inline const QString SEnregistrementPage = QStringLiteral("Enregistrement de la page HTML en cours");
inline const QString SEnregistrementPDF = QStringLiteral("Enregistrement des pages HTML en PDF");
inline const QString SAjoutIndividusCSV =
    QStringLiteral("Ajouter des individus via un fichier CSV en dupliquant l'individu en cours");
inline const QString SEnvoiMessagesIndividus = QStringLiteral("Envoyer des messages à plusieurs individus");
inline const QString SAjoutIndividusBase = QStringLiteral("Ajouter des individus à une base externe");
inline const QString SCalculerHoraire = QStringLiteral("Calculer horaire");
inline const QString SEnregistrementRecap = QStringLiteral("Enregistrement d'un fichier récapitulatif");
