#pragma once
// Languages are named outside by the three-letter abbreviation of a Windows
// locale ("FRA", "ENG") and inside by its locale identifier (LCID). The
// program carries its own table of locales so that the answers never depend
// on the host's locale database.
#include <QString>

// The LCID of an abbreviation (compared without case); -1 when unknown.
qint32 GetIDLangue(const QString& langueExt);
// The abbreviation of an LCID; empty when unknown.
QString GetExtLangue(qint32 langueID);
// "Français" for FRA, "Anglais" for ENG, the locale's name for the others,
// "Inconnu" for an LCID outside the table.
QString GetNomLangue(qint32 langueID);

inline const QString SLangueFrancais = QStringLiteral("Français");
inline const QString SLangueAnglais = QStringLiteral("Anglais");
inline const QString SLangueInconnue = QStringLiteral("Inconnu");
