#pragma once
// Texts of the survey document that belong to the interface language.
#include <QString>

inline const QString SIdentificateurDejaUtilise = QStringLiteral("Erreur : Identificateur déjà utilisé");
inline const QString SIdentificateurVide = QStringLiteral("L'identificateur ne peut pas être vide.");
inline const QString SIndexListeHorsBorne = QStringLiteral("Index liste hors borne");
inline const QString SNoNonValide = QStringLiteral("No non valide.");
inline const QString SObjetNonTrouve = QStringLiteral("Objet non trouvé");
