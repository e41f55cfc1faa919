/*
 * Remembers the first section's size in FPosition, updated by drags and by SetPosition, and
 * applies it again after every resize.
 */
#include "entry/shell/tmarlovcsplitter.h"

TMarlOvcSplitter::TMarlOvcSplitter(Qt::Orientation orientation, QWidget* parent)
    : QSplitter(orientation, parent)
{
    setChildrenCollapsible(true);
    connect(this, &QSplitter::splitterMoved, this, [this](int pos, int) { FPosition = pos; });
}

qint32 TMarlOvcSplitter::Position() const
{
    const QList<int> tailles = sizes();
    return tailles.isEmpty() ? FPosition : tailles.first();
}

void TMarlOvcSplitter::SetPosition(qint32 Value)
{
    FPosition = qMax(0, Value);
    const int total = orientation() == Qt::Horizontal ? width() : height();
    // A width of 400 with a 5-pixel handle and position 100 leaves 295 for the second section,
    // which is never asked to be smaller than 1.
    const int reste = qMax(0, total - handleWidth() - FPosition);
    setSizes({FPosition, reste > 0 ? reste : 1});
}

void TMarlOvcSplitter::GaucheVisibleInvisible(qint32 seuil, qint32 largeur)
{
    if (orientation() != Qt::Horizontal)
        return;
    SetPosition(seuil < Position() ? 0 : largeur);
    const int client = width();
    FPositionRelative = client > 0 ? double(FPosition) / client : 0.0;
}

void TMarlOvcSplitter::resizeEvent(QResizeEvent* event)
{
    QSplitter::resizeEvent(event);
    // QSplitter shares a new size out among its sections, so the first one is put back to its
    // stored size.
    SetPosition(FPosition);
    if (ApresResize)
        ApresResize();
}
