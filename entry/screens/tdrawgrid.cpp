/*
 * Scrolls, paints and moves through a grid whose cells a subclass draws. Row heights and column
 * widths live in two lists; positions are summed from them and from the scroll bars on each
 * request, so a change of size needs just new scroll ranges and a repaint. Keys and mouse buttons
 * pass through the command guard to the virtual handlers, whose base versions end in SetRow.
 * Leading fixed rows and columns ignore the scroll offset, a rule that CellRect, RowAt, ColAt and
 * paintEvent must apply alike.
 */
#include "entry/screens/tdrawgrid.h"

#include "platform/gardecommande.h"
#include "platform/tcanvas.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

TDrawGrid::TDrawGrid(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setSingleStep(8);
}

void TDrawGrid::SetRowCount(qint32 n)
{
    n = qMax(0, n);
    while (FHauteurs.size() > n)
        FHauteurs.removeLast();
    while (FHauteurs.size() < n)
        FHauteurs.append(FHauteurDefaut);
    // Keeps the current row valid: with row 4 current, going from 5 rows to 3 gives row 2. An
    // empty grid that gains rows starts at row 0, and one that loses them all goes back to -1.
    if (FLigne >= n || (FLigne < 0 && n > 0))
        FLigne = n > 0 ? qBound(0, FLigne, n - 1) : -1;
    AjusteDefilement();
    viewport()->update();
}

void TDrawGrid::SetDefaultRowHeight(qint32 h)
{
    // Heights set one by one are overwritten too, so rows hidden with 0 show again.
    FHauteurDefaut = h;
    for (auto& x : FHauteurs)
        x = h;
    AjusteDefilement();
    viewport()->update();
}

qint32 TDrawGrid::RowHeight(qint32 r) const
{
    return r >= 0 && r < FHauteurs.size() ? FHauteurs[r] : 0;
}

void TDrawGrid::SetRowHeight(qint32 r, qint32 h)
{
    if (r < 0 || r >= FHauteurs.size())
        return;
    FHauteurs[r] = qMax(0, h);
    AjusteDefilement();
    viewport()->update();
}

void TDrawGrid::SetColCount(qint32 n)
{
    // At least one column remains, so FColonne always has a column to point at and the bound below
    // cannot go under 0.
    n = qMax(1, n);
    while (FLargeurs.size() > n)
        FLargeurs.removeLast();
    while (FLargeurs.size() < n)
        FLargeurs.append(64);
    FColonne = qMin(FColonne, n - 1);
    AjusteDefilement();
}

qint32 TDrawGrid::ColWidth(qint32 c) const
{
    return c >= 0 && c < FLargeurs.size() ? FLargeurs[c] : 0;
}

void TDrawGrid::SetColWidth(qint32 c, qint32 w)
{
    if (c >= 0 && c < FLargeurs.size())
        FLargeurs[c] = qMax(0, w);
    AjusteDefilement();
    viewport()->update();
}

void TDrawGrid::SetGridLineWidth(qint32 w)
{
    FEpaisseurLigne = qMax(0, w);
    AjusteDefilement();
    viewport()->update();
}

void TDrawGrid::SetRow(qint32 r)
{
    if (FHauteurs.isEmpty())
        return;
    // The cast gives qBound three values of one type, as its template needs.
    FLigne = qBound(0, r, qint32(FHauteurs.size()) - 1);
    RendVisible(FLigne);
    viewport()->update();
}

// Adds up the sizes that come before the cell. With heights 24, 0, 24 and a line of 1, row 2
// starts at 25: the hidden row takes neither height nor line. The line itself lies outside the
// rectangle, after its right and bottom edges. An index out of range gives a default rectangle.
TRect TDrawGrid::CellRect(qint32 col, qint32 row) const
{
    TRect r;
    if (row < 0 || row >= FHauteurs.size() || col < 0 || col >= FLargeurs.size())
        return r;
    qint32 y = row < FLignesFixes ? 0 : -verticalScrollBar()->value();
    for (qint32 i = 0; i < row; ++i)
        y += FHauteurs[i] + (FHauteurs[i] > 0 ? FEpaisseurLigne : 0);
    qint32 x = col < FColonnesFixes ? 0 : -horizontalScrollBar()->value();
    for (qint32 i = 0; i < col; ++i)
        x += FLargeurs[i] + FEpaisseurLigne;
    return TRect{x, y, x + FLargeurs[col], y + FHauteurs[row]};
}

qint32 TDrawGrid::RowAt(qint32 y) const
{
    qint32 haut = 0;
    for (qint32 i = 0; i < FHauteurs.size(); ++i) {
        // From the first scrolled row on, positions shift up by the scroll value. With one fixed
        // row of 24, a line of 1 and a scroll of 30, row 1 starts at -5.
        if (i == FLignesFixes)
            haut -= verticalScrollBar()->value();
        // The line under a row belongs to it, so a click there selects the row above the line.
        const qint32 bas = haut + FHauteurs[i] + (FHauteurs[i] > 0 ? FEpaisseurLigne : 0);
        // A scrolled row hidden under the fixed ones is not under the pointer.
        const bool cachee = i >= FLignesFixes && y < HauteurFixe();
        if (FHauteurs[i] > 0 && y >= haut && y < bas && !cachee)
            return i;
        haut = bas;
    }
    return -1;
}

void TDrawGrid::KeyDown(int& Key, Qt::KeyboardModifiers)
{
    if (FHauteurs.isEmpty())
        return;
    // A view 200 high with a default height of 24 moves by 8 rows. The inner bound avoids a
    // division by zero, the outer one makes the key move by at least one row.
    const qint32 page = qMax(1, viewport()->height() / qMax(1, FHauteurDefaut));
    switch (Key) {
    case Qt::Key_Down:
        SetRow(FLigne + 1);
        break;
    case Qt::Key_Up:
        SetRow(FLigne - 1);
        break;
    case Qt::Key_Home:
        SetRow(0);
        break;
    case Qt::Key_End:
        SetRow(RowCount() - 1);
        break;
    case Qt::Key_PageDown:
        SetRow(FLigne + page);
        break;
    case Qt::Key_PageUp:
        SetRow(FLigne - page);
        break;
    default:
        return;
    }
    // Reached after a move and tells keyPressEvent to skip KeyPress; other keys have returned
    // above with their code intact.
    Key = 0;
}

void TDrawGrid::KeyPress(QChar&) {}

void TDrawGrid::MouseDown(QMouseEvent* event)
{
    const qint32 r = RowAt(event->position().toPoint().y());
    if (r >= 0)
        SetRow(r);
}

void TDrawGrid::MouseUp(QMouseEvent*) {}

void TDrawGrid::paintEvent(QPaintEvent*)
{
    // Runs before the painter opens and before any size is read, so heights or widths changed in
    // the hook count in this very paint.
    Paint();
    QPainter painter(viewport());
    TCanvas canvas(painter);
    canvas.SetFont(FPolice);
    const qint32 hauteurVue = viewport()->height();
    const qint32 largeurVue = viewport()->width();
    const qint32 hautFixe = HauteurFixe();
    const qint32 gaucheFixe = LargeurFixe();
    for (qint32 r = 0; r < FHauteurs.size(); ++r) {
        if (FHauteurs[r] <= 0)
            continue;
        for (qint32 c = 0; c < FLargeurs.size(); ++c) {
            const TRect rect = CellRect(c, r);
            if (rect.Bottom < 0 || rect.Top > hauteurVue || rect.Right < 0 || rect.Left > largeurVue)
                continue;
            // Scrolled cells stay out of the fixed band they pass under.
            QRect clip(rect.Left, rect.Top, rect.Width(), rect.Height());
            if (r >= FLignesFixes)
                clip = clip.intersected(QRect(0, hautFixe, largeurVue, qMax(0, hauteurVue - hautFixe)));
            if (c >= FColonnesFixes)
                clip = clip.intersected(QRect(gaucheFixe, 0, qMax(0, largeurVue - gaucheFixe), hauteurVue));
            if (clip.isEmpty())
                continue;
            painter.save();
            painter.setClipRect(clip);
            // The cell gets its whole rectangle even when the clip shows a part of it, so its
            // content keeps its place while it scrolls.
            DrawCell(canvas, c, r, rect, r == FLigne);
            painter.restore();
        }
    }
}

void TDrawGrid::keyPressEvent(QKeyEvent* event)
{
    // A key moves or edits a cell, which may store: the grid's commands run
    // inside the guard.
    GardeCommande([this, event] {
        // A copy, because a handler sets it to 0 to consume the key while the event keeps its own
        // code for the test below.
        int key = event->key();
        KeyDown(key, event->modifiers());
        QString texte = event->text();
        // Escape may come without text; KeyPress then still receives its control character.
        if (texte.isEmpty() && event->key() == Qt::Key_Escape)
            texte = QChar(0x1b);
        if (key != 0 && !texte.isEmpty()) {
            QChar c = texte.at(0);
            KeyPress(c);
        }
    });
    // Accepted even when no handler used the key, so it does not go on to the parent widget.
    event->accept();
}

void TDrawGrid::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    GardeCommande([this, event] { MouseDown(event); });
}

void TDrawGrid::mouseReleaseEvent(QMouseEvent* event)
{
    GardeCommande([this, event] { MouseUp(event); });
}

void TDrawGrid::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    AjusteDefilement();
}

qint32 TDrawGrid::HauteurTotale() const
{
    qint32 total = 0;
    for (const qint32 h : FHauteurs)
        total += h + (h > 0 ? FEpaisseurLigne : 0);
    return total;
}

void TDrawGrid::AjusteDefilement()
{
    // Content 500 high in a view of 200 scrolls from 0 to 300; content that fits gives an empty
    // range, which also brings the value back to 0.
    verticalScrollBar()->setRange(0, qMax(0, HauteurTotale() - viewport()->height()));
    verticalScrollBar()->setPageStep(qMax(1, viewport()->height()));
    horizontalScrollBar()->setRange(0, qMax(0, LargeurTotale() - viewport()->width()));
    horizontalScrollBar()->setPageStep(qMax(1, viewport()->width()));
}

qint32 TDrawGrid::LargeurTotale() const
{
    qint32 total = 0;
    // A column of width 0 still counts its line, unlike a hidden row. CellRect, ColAt and
    // LargeurFixe count the same way and must stay in step.
    for (const qint32 w : FLargeurs)
        total += w + FEpaisseurLigne;
    return total;
}

qint32 TDrawGrid::HauteurFixe() const
{
    qint32 total = 0;
    // The second test matters when more fixed rows are asked for than the grid has.
    for (qint32 i = 0; i < FLignesFixes && i < FHauteurs.size(); ++i)
        total += FHauteurs[i] + (FHauteurs[i] > 0 ? FEpaisseurLigne : 0);
    return total;
}

qint32 TDrawGrid::LargeurFixe() const
{
    qint32 total = 0;
    for (qint32 i = 0; i < FColonnesFixes && i < FLargeurs.size(); ++i)
        total += FLargeurs[i] + FEpaisseurLigne;
    return total;
}

void TDrawGrid::SetCol(qint32 c)
{
    FColonne = qBound(0, c, qint32(FLargeurs.size()) - 1);
    const TRect rect = CellRect(FColonne, qMax(0, FLigne));
    QScrollBar* barre = horizontalScrollBar();
    // Scrolls right far enough to show the right edge, but not so far that the left edge slips
    // under the fixed columns. With a view of 200 and 65 of fixed columns, a cell from 180 to 300
    // scrolls by 100, while one from 180 to 380 scrolls by 115 and not 180.
    if (FColonne >= FColonnesFixes) {
        if (rect.Left < LargeurFixe())
            barre->setValue(barre->value() + rect.Left - LargeurFixe());
        else if (rect.Right > viewport()->width())
            barre->setValue(barre->value() +
                            qMin(rect.Right - viewport()->width(), rect.Left - LargeurFixe()));
    }
    viewport()->update();
}

void TDrawGrid::SetFixedRows(qint32 n)
{
    // The scroll ranges count fixed and scrolled rows together, so they need no new computation
    // here.
    FLignesFixes = qMax(0, n);
    viewport()->update();
}

void TDrawGrid::SetFixedCols(qint32 n)
{
    FColonnesFixes = qMax(0, n);
    viewport()->update();
}

qint32 TDrawGrid::ColAt(qint32 x) const
{
    qint32 gauche = 0;
    for (qint32 i = 0; i < FLargeurs.size(); ++i) {
        // Same walk as in RowAt, across the widths.
        if (i == FColonnesFixes)
            gauche -= horizontalScrollBar()->value();
        const qint32 droite = gauche + FLargeurs[i] + FEpaisseurLigne;
        const bool cachee = i >= FColonnesFixes && x < LargeurFixe();
        if (x >= gauche && x < droite && !cachee)
            return i;
        gauche = droite;
    }
    return -1;
}

void TDrawGrid::RendVisible(qint32 r)
{
    const TRect rect = CellRect(0, r);
    QScrollBar* barre = verticalScrollBar();
    if (r < FLignesFixes)
        return;
    // Moves by the smallest amount that shows the row: with 25 of fixed rows, a top at 5 scrolls
    // back by 20. The bar keeps the value within its range, so AjusteDefilement must have run
    // after the last change of size.
    if (rect.Top < HauteurFixe())
        barre->setValue(barre->value() + rect.Top - HauteurFixe());
    else if (rect.Bottom > viewport()->height())
        barre->setValue(barre->value() + rect.Bottom - viewport()->height());
}
