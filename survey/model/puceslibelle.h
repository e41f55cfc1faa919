#pragma once
// The bullet and picture-link pieces that labels and tables of questions
// share, and the one-cell tables that space or separate rows.
#include "platform/tcolor.h"

#include <QString>

class TObjetDV;
class TStringList;

// The element uses a question bullet and its file exists.
bool IsPuceQuestionValide(const TObjetDV& Element);
// A picture that opens `Lien` in a new window. A link with a drive is
// written as its bare file name (the file is copied beside the pages); the
// picture always is.
QString GenLienImage(const QString& ImageFile, const QString& Lien);
// The element uses a table bullet and its file exists.
bool IsPuceTableauValide(const TObjetDV& Element);
// The openers of the two-cell bullet layout: four lines, the label cell left
// open for the caller to close (`FermeTableauHTML`).
void GenDebutPuceTableau(const TObjetDV& Element, TStringList& Lignes);
void GenDebutPuceQuestion(const TObjetDV& DebutTableau, TStringList& Lignes);
void GenDebutPuceImage(const QString& ImageFile, TStringList& Lignes);
void GenDebutPuceLien(const QString& ImageFile, const QString& Lien, TStringList& Lignes);
// "top", "middle" or "bottom"; anything else reads as the middle.
QString AlignementPuce(int Align);
// A one-cell table used as a spacer or a coloured line. Align: 0 left,
// 1 centre, 2 right, anything else none.
QString GenTableVide(int Align, int Height, int Width, bool WidthInPercent, TColor Colour, bool Transparent);
QString GenTableImage(int Align, int Width, bool WidthInPercent, const QString& ImageFile);
