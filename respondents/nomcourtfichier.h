#pragma once
#include <QString>

// The short (8.3) form of a data file's name that sub-questionnaire records
// keep to find their respondent: a name that fits 8.3 is its own, upper
// case with French accents folded; a longer one keeps six letters, "~1" and
// three letters of its extension. Older data hold only such names.
QString NomCourtFichier(const QString& Chemin);
