#pragma once
// What a question laid out as a row of a table of questions reads of the
// table start: sizes, colours and conditions of its columns, the row font and
// alignment, and its place in a chain of linked tables. The table-start
// class is built higher up and implements this.
#include "platform/tcolor.h"

#include <QString>

class TFont;

class ITableauCellules
{
public:
    virtual ~ITableauCellules() = default;
    // Answer columns of the table (at least 2).
    virtual int NbColonnesTableau() = 0;
    // The colour given to a column (0-based); false when it has none.
    virtual bool CouleurColonneTableau(int NoCol, TColor& Couleur) const = 0;
    virtual bool LibelleLigneADroiteTableau() const = 0;
    // Row labels: 0 left, 1 centre, 2 right.
    virtual int AlignementLibelleLigne() const = 0;
    // Null while the rows use the document's answer font.
    virtual const TFont* PoliceLigneTableau() const = 0;
    virtual bool EstLieAvecSuivant() const = 0;
    virtual bool EstLieAvecPrecedent() const = 0;
    // The script test of the column's display condition; empty when no
    // condition hides that column.
    virtual QString ConditionColonneHTML(int NoCol) = 0;
};
