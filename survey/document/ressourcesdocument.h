#pragma once
// Texts of the survey document that belong to the interface language.
#include <QString>

inline const QString SIdentificateurDejaUtilise = QStringLiteral("Erreur : Identificateur déjà utilisé");
inline const QString SIdentificateurVide = QStringLiteral("L'identificateur ne peut pas être vide.");
inline const QString SIndexListeHorsBorne = QStringLiteral("Index liste hors borne");
inline const QString SNoNonValide = QStringLiteral("No non valide.");
inline const QString SObjetNonTrouve = QStringLiteral("Objet non trouvé");

// The document file and its checks.
inline const QString SCaptionInformation = QStringLiteral("Information");
inline const QString SEnquete = QStringLiteral("Enquête");

// Conversions between the document and the classic questionnaire.
inline const QString SFichierNExistePas = QStringLiteral("Le fichier %1 n'existe pas.");
inline const QString STypeQuestionVultarNonGere =
    QStringLiteral("Le type de question Vultar n'est pas géré ou inconnu. (%1)");
inline const QString SErreurStructureVultar = QStringLiteral("Erreur sur la structure Vultar (%1)");
inline const QString SFinDeTableau = QStringLiteral("Fin de tableau");
inline const QString SClasseElementNonEnregistree =
    QStringLiteral("Cet élément ne peut pas être créé : sa classe n'est pas enregistrée. (%1)");
