#pragma once
#include "platform/tfont.h"
#include "platform/trect.h"

#include <QAbstractScrollArea>
#include <QList>

class TCanvas;

// An owner-drawn grid of one or more columns and rows of their own heights
// (0 hides a row): the base of the entry screens' answer lists and tables.
// Subclasses draw each cell through the canvas layer and take the keys in
// two steps, as the screens expect: KeyDown with the key code (the base
// moves the current row), then KeyPress with the character it typed. A
// handler consumes its key by setting it to 0.
class TDrawGrid : public QAbstractScrollArea
{
    Q_OBJECT

public:
    explicit TDrawGrid(QWidget* parent = nullptr);

    qint32 RowCount() const { return qint32(FHauteurs.size()); }
    // New rows take the default height.
    void SetRowCount(qint32 n);
    qint32 DefaultRowHeight() const { return FHauteurDefaut; }
    // Gives every row that height.
    void SetDefaultRowHeight(qint32 h);
    qint32 RowHeight(qint32 r) const;
    void SetRowHeight(qint32 r, qint32 h);
    qint32 ColCount() const { return qint32(FLargeurs.size()); }
    void SetColCount(qint32 n);
    qint32 ColWidth(qint32 c) const;
    void SetColWidth(qint32 c, qint32 w);
    // The font cells are drawn and measured with.
    const TFont& GridFont() const { return FPolice; }
    TFont& GridFont() { return FPolice; }
    qint32 GridLineWidth() const { return FEpaisseurLigne; }
    void SetGridLineWidth(qint32 w);

    // The current row; -1 while the grid has no rows.
    qint32 Row() const { return FLigne; }
    // Bounded to the rows; scrolls it into view.
    void SetRow(qint32 r);
    // The cell in viewport coordinates (scroll applied).
    TRect CellRect(qint32 col, qint32 row) const;
    // The row at a viewport height, -1 below the last row.
    qint32 RowAt(qint32 y) const;

    // Sheets of several columns: a current column, leading rows and
    // columns that stay in place while the rest scrolls (headers), and a
    // horizontal scroll bar once the grid shows one. None by default.
    qint32 Col() const { return FColonne; }
    // Bounded to the columns; scrolls it into view.
    void SetCol(qint32 c);
    qint32 FixedRows() const { return FLignesFixes; }
    void SetFixedRows(qint32 n);
    qint32 FixedCols() const { return FColonnesFixes; }
    void SetFixedCols(qint32 n);
    // The column at a viewport abscissa, -1 right of the last column.
    qint32 ColAt(qint32 x) const;

protected:
    virtual void DrawCell(TCanvas& Canvas, qint32 col, qint32 row, const TRect& rect, bool courante) = 0;
    // The grid's own moves: arrows, page keys, Home and End.
    virtual void KeyDown(int& Key, Qt::KeyboardModifiers Shift);
    virtual void KeyPress(QChar& Key);
    // Button down selects the row under the pointer.
    virtual void MouseDown(QMouseEvent* event);
    virtual void MouseUp(QMouseEvent* event);
    // Runs before each paint.
    virtual void Paint() {}

    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    qint32 HauteurTotale() const;
    void AjusteDefilement();
    void RendVisible(qint32 r);

    TFont FPolice;
    QList<qint32> FHauteurs;
    QList<qint32> FLargeurs{64};
    qint32 FHauteurDefaut = 24;
    qint32 FEpaisseurLigne = 1;
    qint32 FLigne = -1;
    qint32 FColonne = 0;
    qint32 FLignesFixes = 0;
    qint32 FColonnesFixes = 0;
    qint32 LargeurTotale() const;
    qint32 HauteurFixe() const;
    qint32 LargeurFixe() const;
};
