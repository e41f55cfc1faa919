#pragma once
// Numbers typed as answers and numbers shown with a question's format text.
#include <initializer_list>
#include <QString>

class TSuiteTexte;

// Reads a typed number: "," and "." both stand for the decimal point and
// blanks are ignored. False, with `valeur` untouched, when the text is not a
// number (an empty text included).
bool LitReel(const QString& texte, double& valeur);

// Formats `valeurs`, in order, into the "%f" conversions of `format`
// ("%8.2f": at least 8 characters, right-aligned, 2 decimals; "%-8.2f" left
// aligned; "%%" a percent sign), with the regional decimal separator. The
// precision defaults to 2; a conversion without a value left is kept as
// it is written.
QString FormatReels(const QString& format, std::initializer_list<double> valeurs);

// What FormatReels writes of one value with its blanks taken out, as an
// answer of a number question is shown: without padding it then removes.
QString FormatReelSansBlancs(const QString& format, double valeur);

// The same text given to `suite` in pieces, without making it.
void FormatReelSansBlancs(const QString& format, double valeur, TSuiteTexte& suite);
