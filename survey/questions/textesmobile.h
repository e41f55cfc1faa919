/*
 * Defines the French messages and kind labels as shared inline constants; the first three are
 * patterns that the message-file loader completes with arg before it throws.
 */
#pragma once
// Texts of the mobile-survey options that belong to the interface language.
#include <QString>

// The loader fills %1, then drops the last character with chopped(1) to append the reason, so this
// text must keep ending with a single full stop.
inline const QString SMessagesKordaneIllisible =
    QStringLiteral("Impossible de lire le fichier de messages %1.");
// Both places are filled by one arg call, so a percent sign in the file name is not taken for a
// place.
inline const QString SMessagesKordaneInvalide =
    QStringLiteral("Le fichier de messages %1 n'est pas un XML valide : %2");
inline const QString SMessagesKordaneCle =
    QStringLiteral("L'élément %1 du fichier de messages %2 doit contenir un texte seul.");

inline const QString STypeGPS = QStringLiteral("Coordonnées GPS");
inline const QString STypePhoto = QStringLiteral("Acquisition d'une photo");
inline const QString STypeVideo = QStringLiteral("Acquisition d'une vidéo");
inline const QString STypeAudio = QStringLiteral("Enregistrement audio");
inline const QString STypeSignature = QStringLiteral("Acquisition d'une signature");
inline const QString STypeCodeBarre = QStringLiteral("Acquisition d'un code barre");
inline const QString STypeQRCode = QStringLiteral("Acquisition d'un flash code");
inline const QString STypeChrono = QStringLiteral("Chrono");
inline const QString STypeSautChrono = QStringLiteral("Saut de colonne");
inline const QString STypeFinChrono = QStringLiteral("Fin de chrono");
inline const QString STypeAttachedDocument = QStringLiteral("Document");
inline const QString STypeGrilleCSV = QStringLiteral("Grille de données");
inline const QString STypeRecapData = QStringLiteral("Récapitultatif des saisies");
