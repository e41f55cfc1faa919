#pragma once
#include "entry/touch/touchesclavier.h"

#include <QString>

// The touch question controls' rules without their widgets: what a
// character does to an edit box's text, and where the parts of a question
// go on the page.
namespace ReglesTactiles {

struct TEtatEdit
{
    QString Texte;
    qint32 Curseur = 0; // characters before the caret
};

// Insert at the caret (kind -1), delete before it (-3, -4), a blank at the
// end (-5). A control character never enters the text.
void SaisieBase(TEtatEdit& e, QChar ch, TcharSpecial genre);
// Dates take "/" and digits, times ":" and digits (`separateur`).
void SaisieDateHeure(TEtatEdit& e, QChar ch, TcharSpecial genre, QChar separateur);
// Refused (text unchanged) past `champ` characters.
void SaisieTexte(TEtatEdit& e, QChar ch, TcharSpecial genre, qint32 champ);
// Sign keys, one decimal separator (written "."), at most `decimal` digits
// after it; a keystroke that leaves the text unreadable as a number, or
// takes a value that was inside (min, max) above max, is undone. Values
// below min are let through: one types "150" through "1" and "15"; the page
// check refuses what stays below.
void SaisieNumerique(TEtatEdit& e, QChar ch, TcharSpecial genre, qint32 decimal, double min, double max);

// Columns of a closed question: every answer in a row when horizontal, else
// the element's column count, 0 counting as one.
qint32 NbColonnes(bool horizontal, qint32 nbReponses, qint32 nbrColonne);

struct TCase
{
    qint32 Colonne = 0; // 1-based for labels on the left, 0-based otherwise
    qint32 Ligne = 0;   // 0-based
};
// Column and row of answer `i` (0-based) of `n` in `a` columns.
// Disposition 1 (labels left of the boxes) fills rows; disposition 2 fills
// rows when `sensGaucheDroite`, else columns downward.
TCase PlaceReponse(qint32 disposition, bool sensGaucheDroite, qint32 i, qint32 n, qint32 a);

struct TColonnesTableau
{
    qint32 Premiere = 0; // centre of the first column, pixels
    qint32 Largeur = 0;  // column step, pixels
};
// A table's answer columns: `pourCent` of the width, placed by `posHori`.
TColonnesTableau ColonnesTableau(qint32 largeurParent, qint32 pourCent, qint32 posHori, qint32 margeG,
                                 qint32 margeD, qint32 n);

// The question numbers of a comma-separated list that read as integers.
QList<qint32> ListeEntiers(const QString& texte);

// A conditional display formula "Q<n>M<m>" (the Q in either case): true with
// n and m when it has that form.
bool FormuleAffichage(const QString& formule, qint32& question, qint32& reponse);

} // namespace ReglesTactiles
