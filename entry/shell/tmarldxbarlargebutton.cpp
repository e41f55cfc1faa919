/*
 * Runs the tool button's own handling of each press, move and release, then passes the event to
 * the matching callback if one is set, with the position in whole pixels relative to the button.
 */
#include "entry/shell/tmarldxbarlargebutton.h"

#include <QMouseEvent>

TMarldxBarLargeButton::TMarldxBarLargeButton(QWidget* parent) : QToolButton(parent)
{
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
}

void TMarldxBarLargeButton::mousePressEvent(QMouseEvent* e)
{
    QToolButton::mousePressEvent(e);
    if (OnMouseDown)
        OnMouseDown(this, e->button(), e->modifiers(), e->position().toPoint().x(),
                    e->position().toPoint().y());
}

void TMarldxBarLargeButton::mouseMoveEvent(QMouseEvent* e)
{
    QToolButton::mouseMoveEvent(e);
    if (OnMouseMove)
        OnMouseMove(this, e->modifiers(), e->position().toPoint().x(), e->position().toPoint().y());
}

void TMarldxBarLargeButton::mouseReleaseEvent(QMouseEvent* e)
{
    // The base class emits clicked() from here, so click handlers run before OnMouseUp.
    QToolButton::mouseReleaseEvent(e);
    if (OnMouseUp)
        OnMouseUp(this, e->button(), e->modifiers(), e->position().toPoint().x(),
                  e->position().toPoint().y());
}
