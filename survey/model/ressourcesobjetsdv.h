#pragma once
// Texts of the survey elements that belong to the interface language.
#include <QString>

inline const QString SPageNo = QStringLiteral("Page No");
inline const QString SObjetInconnu = QStringLiteral("Objet inconnu");
inline const QString SControleSurLaReponse = QStringLiteral("Contrôle sur la réponse");
inline const QString SAPartirDe = QStringLiteral("à partir de");

// Labels of the comparison and containment operators of conditions.
inline const QString SOperateurEgal = QStringLiteral("Egal");
inline const QString SOperateurDifferent = QStringLiteral("Différent");
inline const QString SOperateurSuperieur = QStringLiteral("Supérieur");
inline const QString SOperateurInferieur = QStringLiteral("Inférieur");
inline const QString SOperateurSuperieurEgal = QStringLiteral("Supérieur ou égal");
inline const QString SOperateurInferieurEgal = QStringLiteral("Inférieur ou égal");
inline const QString SOperateurContient = QStringLiteral("Contient");
inline const QString SOperateurCommencePar = QStringLiteral("Commence par");
inline const QString SOperateurFinitPar = QStringLiteral("Finit par");
