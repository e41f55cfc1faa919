#pragma once
#include <QString>

// Data-file codes of a study. A study's data file is its questionnaire path
// with the extension replaced by "." and the code: "S" or "G" followed by
// digits (normally three), or "SE".

// The code of the data file for what the operator typed in `saisie`, for the
// study `etude` (its questionnaire path): upper-cased without accents; "SE"
// stays; a letter S or G is kept as the prefix, otherwise the prefix is "S"
// and the whole text is the number. The number must be digits. When the
// study has a data file with exactly that code ("S7"), that code; else the
// number padded with "0" to three digits ("7" gives "S007", "G12" "G012",
// "1234" "S1234"). Empty when the text is not a code.
QString GetExtensionEtude(const QString& etude, const QString& saisie);

// True when the file's extension, trimmed and upper-cased, is "S" or "G"
// followed by one or more digits ("ENQ.S001", "ENQ.g12").
bool IsExtensionEtude(const QString& fichier);
