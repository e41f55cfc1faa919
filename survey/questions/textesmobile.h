#pragma once
// Texts of the mobile-survey options that belong to the interface language.
#include <QString>

inline const QString SMessagesKordaneIllisible = QStringLiteral("Impossible de lire le fichier de messages %1.");
inline const QString SMessagesKordaneInvalide = QStringLiteral("Le fichier de messages %1 n'est pas un XML valide : %2");
inline const QString SMessagesKordaneCle =
    QStringLiteral("L'élément %1 du fichier de messages %2 doit contenir un texte seul.");
