#pragma once
#include "platform/tfont.h"
#include "platform/trect.h"

#include <QString>
#include <QStringList>

// Text measured in hundredths of a millimetre for the paper forms, and the
// comma-separated tokens of the first-generation layout records.
//
// Metrics come from one shared measuring font over the Liberation faces that
// stand in for the Windows ones, without kerning, hinting or font merging, so
// that a layout measures the same on every machine and matches the widths the
// forms were designed with.

// Takes the text up to the first comma as the token and removes both from
// the text; without a comma the whole text is the token.
void LitChaineOMR1(QString& Texte, QString& Token);
// The same, answering the token as an integer; an empty token (or one that is
// not an integer: old records are hand-edited) reads as 0.
qint32 LitEntierOMR1(QString& Texte);
// The four style flags of a font item, bold, italic, underline and
// strike-out in that order, each a token set when it reads 1.
TFontStyles LitStylesOMR1(QString& Texte);

// Width and height (ascent + descent) of the text set in the font, at 2540
// units per inch.
void MesureTexte(const QString& NomFont, qint32 Taille, TFontStyles Style, qint32& Largeur, qint32& Hauteur,
                 const QString& Texte);
// Width and height of the text set in the font at a pixel height, in device
// pixels: the page view measures at its panel's resolution.
void MesureTextePixels(const QString& NomFont, qint32 TaillePixels, TFontStyles Style, qint32& Largeur,
                       qint32& Hauteur, const QString& Texte);
// Characters of the first line when the text is wrapped to the width: the
// last break character that fits ends the line, else the last character that
// fits, never fewer than one.
qint32 PositionCoupureTexte(const QString& NomFont, qint32 Taille, TFontStyles Style, qint32 Largeur,
                            const QString& Texte);
// Lines of the wrapped text times the height of one line; 0 for no text.
qint32 HauteurTexteCoupe(const QString& NomFont, qint32 Taille, TFontStyles Style, qint32 Largeur,
                         const QString& Texte);
// The text's lines, cut after each carriage return, trimmed; an empty line
// becomes a single blank so that it still takes a row.
void DecoupeLignes(QStringList& Lignes, const QString& Texte);

class TMarlCanvas;

// Draws the text wrapped in R (hundredths of a millimetre) on a device of
// PPP dots per inch, shifted by (PlusX, PlusY) device units. CentrageH: 0 left,
// 1 centred, 2 right; CentrageV: 0 top, 1 middle, 2 bottom. Angle in tenths
// of a degree: 0 by lines (or one character at a time), 1800 upside down,
// any other along slanted baselines starting DepX from the left. Answers the
// wrapped height. The canvas font is the measuring font and is left as found.
qint32 DessineTexteDansRect(TMarlCanvas& Cv, qint32 PPP, const QString& Texte, qint32 CentrageV,
                            qint32 CentrageH, qint32 DepY, qint32 DepX, qint32 Angle, qint32 PlusY,
                            qint32 PlusX, bool CarParCar, const TRect& R);
