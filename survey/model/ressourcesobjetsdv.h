#pragma once
// Texts of the survey elements that belong to the interface language.
#include <QString>

inline const QString SPageNo = QStringLiteral("Page No");
inline const QString SObjetInconnu = QStringLiteral("Objet inconnu");
inline const QString SControleSurLaReponse = QStringLiteral("Contrôle sur la réponse");
inline const QString SAPartirDe = QStringLiteral("à partir de");
