#pragma once
#include <QString>

// Integer and decimal tests and conversions of texts read from questionnaires
// and answers. Decimal texts use a comma; the readers accept both "," and ".".

// Digits with an optional leading sign, or "$" and hexadecimal digits.
// "$" alone and "$+-" pass (their reading then fails); "-" alone does not.
bool EstEntier(const QString& text);
// Digits, one "," or "." (never first) and a sign only in first position; a
// lone sign and a trailing separator pass.
bool EstNombre(const QString& text);

// The integer of the text once CR LF pairs and blanks are removed (decimal,
// or hexadecimal after "$"); 0 when the text is not an integer or overflows.
qint32 TexteVersEntier(const QString& text);
// Reads an int32 the way the original's integer reader did: leading blanks
// skipped, optional sign, decimal or "$"/"0x" hexadecimal (up to FFFFFFFF,
// wrapping to negative), nothing after. False on any error or overflow.
bool LitEntier(const QString& text, qint32& value); // same as TryStrToInt

// "," and "." both read as the decimal point, blanks removed; 0 when the text
// is not a number.
double ChaineVersReel(const QString& text);
// Fixed notation with `decimals` decimals, right-aligned in `width` (never
// cut), with a decimal comma.
QString ReelVersChaine(int width, int decimals, double value);

QString EntierVersTexte(qint32 value);
QString EntierSurDeuxChiffres(qint32 value); // "7" -> "07"; "123" and "-5" unchanged
// True when bit (bitNumber - 1) mod 32 of the mask is set; bitNumber is 1-based.
bool BitActif(qint32 bitNumber, qint32 mask);

// General format with up to 15 significant digits and a decimal comma:
// fixed notation for exponents from -4 to 14 ("1234,5", "0,0001"),
// otherwise scientific ("1,5E20", "1E-5").
QString ReelVersTexteVariant(double value);
QString FlottantVersTexte(float value);
// Reads what ReelVersTexteVariant writes: an optional sign, digits, the
// decimal separator of the regional settings and an optional exponent
// ("1,5E20"). False, the value untouched, for any other text.
bool LitReelGeneral(const QString& text, double& value);

// The nearest integer, a half going to the even neighbour (12.5 -> 12,
// 13.5 -> 14), as the original's rounding did; whatever the floating-point
// rounding mode in force.
qint64 ArrondiAuPair(double value);
