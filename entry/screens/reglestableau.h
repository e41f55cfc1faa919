#pragma once
#include "platform/trect.h"

#include <functional>
#include <optional>
#include <QList>
#include <QString>
#include <QStringList>

// The widget-free rules of the table entry grid: where a cell's question and
// answer code live, how column widths are evened out, and which cells get a
// border. Grid columns and rows are 0-based with column 0 and row 0 holding
// the titles and headers.
namespace reglestableau {

// The row entries of every table (`R` per table) and the tables' columns.
struct Juxtaposition
{
    // For each data column (grid column - 1), the table it belongs to.
    QList<qint32> TableDeColonne;
    // For each table, the data columns of all tables up to it (cumulative).
    QList<qint32> ColonnesCumulees;
    // Rows of the first table; every table has as many row entries.
    qint32 R = 0;
};

struct Cellule
{
    qint32 IndexListe = -1; // 0-based entry of the row list; -1 outside
    qint32 Code = 0;        // 1-based answer code
    qint32 Table = -1;
};

// The cell of grid column c and grid row r in the normal sense (in the
// transposed display the caller swaps them). Outside the data cells or the
// known columns: IndexListe -1.
Cellule Adresse(const Juxtaposition& j, qint32 c, qint32 r);

// Evens out the widths of each table's columns (`largeurs`, one per data
// column) against the grid width; the widths to apply, or nothing when the
// grid is to be left as it is.
std::optional<QList<qint32>> AjusteLargeurs(qint32 largeurColonne0, const QList<qint32>& largeurs,
                                            const QList<qint32>& colonnesCumulees, qint32 largeurGrille);

// Widening passes of the data columns while the grid has room: `hauteur`
// measures a header at a width, `ligneLaPlusLarge` gives its widest line.
// `largeurs` holds every grid column, column 0 included.
void ElargitColonnes(QList<qint32>& largeurs, const QStringList& entetes, qint32 largeurGrille,
                     const std::function<qint32(const QString&, qint32)>& hauteur,
                     const std::function<qint32(const QString&)>& ligneLaPlusLarge);

// Right borders of a cell (headers indexed by grid column - 1).
// Closed and title cells: none when the cell's header is empty or the next
// one exists and is empty.
bool BordureDroiteA(const QStringList& entetes, qint32 colonne);
// Editor cells: always for the last column, else only between two headers
// that are both written.
bool BordureDroiteB(const QStringList& entetes, qint32 colonne, qint32 nombreColonnes);
// Header cells: `valeur` is the header index (grid column).
bool BordureDroiteC(const QStringList& entetes, qint32 valeur, bool avecImages);

// The first grid column (normal sense) of a juxtaposed table gets a black
// line before it.
bool SeparateurAvant(const QList<qint32>& colonnesCumulees, qint32 colonne);

// The rectangle moved by (dx, dy).
inline TRect Decale(const TRect& r, qint32 dx, qint32 dy)
{
    return TRect{r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy};
}

// Rank k as shown in a ticked cell: its number, or the letter a, b, c…
QString TexteRang(qint32 k, bool numEnChiffre);

} // namespace reglestableau
