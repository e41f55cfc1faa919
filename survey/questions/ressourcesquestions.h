/*
 * Holds the French interface texts of the question elements as inline constants, so that the
 * source files including them share one object per text.
 */
#pragma once
// Texts of the question elements that belong to the interface language.
#include <QString>

inline const QString SQuestionType = QStringLiteral("Type");
inline const QString SQuestionTexte = QStringLiteral("Texte");
inline const QString SQuestionQualitative = QStringLiteral("Qualitative");
// Ends with a colon and a space, so a number can be appended directly.
inline const QString SNbreMaxCaracteres = QStringLiteral("Nbre max. caractères : ");
inline const QString SAutreAPreciser = QStringLiteral("Autre à préciser");
inline const QString SNouveauEnrichissement = QStringLiteral("Nouveau");
inline const QString SRepUnique = QStringLiteral("Unique");
inline const QString SRepMultipleIllimitee = QStringLiteral("Multiple illimitée");
// Has no space at its end; a number appended to it needs one.
inline const QString SRepMultipleLimitee = QStringLiteral("Multiple limitée à");
