#pragma once
// Small text helpers for the HTML and JavaScript that the page generators,
// survey elements and the table model write. They keep no state.
#include "platform/tcolor.h"

#include <QFlags>
#include <QString>

class TFont;

// Two upper-case hexadecimal digits each for red, green and blue, no "#".
QString CouleurVersHTML(TColor couleur);

// The HTML size (1 to 7) of the font's point size; sizes outside 0..1000
// give 3.
int HtmlFontSize(const TFont& font);
int HtmlFontSizeFromPoints(int pointSize);
// The text inside FONT markup with the font's face, size, colour, bold,
// italic and strike-out (underline is not written).
QString PoliceVersBaliseFont(const QString& texte, const TFont& font);

// The same six digits under the name page writers use.
inline QString CouleurEnHexa(TColor couleur) { return CouleurVersHTML(couleur); }
// HTML size of the font, as HtmlFontSize.
inline int TaillePoliceHTML(const TFont& font) { return HtmlFontSize(font); }
// A format text with one "%s" where the text goes: FONT with face, size and
// colour, then bold, italic, strike-out and underline opened and closed in
// that same order.
QString PoliceVersFormatHTML(const TFont& font);
// The text (not escaped) inside the markup of PoliceVersFormatHTML.
QString FormatTextePoliceHTML(const TFont& font, const QString& texte);

// Makes a text safe inside a JavaScript string literal delimited by double
// quotes (Guillemet) or apostrophes, including inside a SCRIPT element.
QString EchappeChaineJvs(const QString& texte, bool guillemet);

QString AjouteSlashURL(const QString& adresse);

// True for a web address: not a local path, not an existing file.
bool EstURL(const QString& texte);

enum class TReplaceFlag { rfReplaceAll = 0x1, rfIgnoreCase = 0x2 };
Q_DECLARE_FLAGS(TReplaceFlags, TReplaceFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(TReplaceFlags)

// Replaces the pattern; with `motEntier` only where it stands as a whole word
// (bounded by the text's ends, blanks or punctuation).
QString RemplaceMotEntier(const QString& texte, const QString& ancien, const QString& nouveau,
                          TReplaceFlags options, bool motEntier);
