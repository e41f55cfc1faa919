/*
 * Shows a focusable square whose painting, keys and mouse go to hooks set from outside. Each Qt
 * handler calls its hook when one is set; without one, keys and mouse fall back to QWidget, and
 * painting does nothing more. Presses and double clicks first pass through PrendFocusAuClic, which
 * can drop them.
 */
#include "paper/layout/tpanelptbx.h"

#include "platform/tcanvas.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>

TPanelPtbx::TPanelPtbx(QWidget* AOwner) : QWidget(AOwner)
{
    resize(105, 105);
    setFocusPolicy(Qt::StrongFocus);
}

void TPanelPtbx::SetColor(const QColor& value)
{
    FColor = value;
    update();
}

void TPanelPtbx::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // The canvas answers the invalidated area as its clip rectangle.
    painter.setClipRect(event->rect());
    TCanvas canvas(painter);
    canvas.Font().SetName(font().family());
    // pointSize() is -1 for a font sized in pixels; the canvas then keeps its own size.
    if (font().pointSize() > 0)
        canvas.Font().SetSize(font().pointSize());
    canvas.Brush().Color = FromQColor(FColor);
    canvas.Brush().Style = TBrushStyle::bsSolid;
    // A copy runs: the page a handler reaches may unhook the panel while it
    // is being called.
    if (auto gestionnaire = OnPaint)
        gestionnaire(this, canvas);
}

bool TPanelPtbx::focusNextPrevChild(bool next)
{
    // False tells Qt that no other widget took the focus, so it stays here.
    if (FWantTabs)
        return false;
    return QWidget::focusNextPrevChild(next);
}

bool TPanelPtbx::event(QEvent* event)
{
    // Tab is handled before keyPressEvent; with WantTabs it must come to the
    // panel as an ordinary key.
    if (FWantTabs && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Qt reports Shift+Tab as Key_Backtab, so both keys are tested.
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    }
    return QWidget::event(event);
}

void TPanelPtbx::keyPressEvent(QKeyEvent* event)
{
    if (auto gestionnaire = OnKeyDown)
        gestionnaire(this, event);
    else
        QWidget::keyPressEvent(event);
}

bool TPanelPtbx::PrendFocusAuClic(QMouseEvent* event)
{
    // Other buttons pass without moving the focus, and a panel that already has it needs nothing.
    if (event->button() != Qt::LeftButton || hasFocus())
        return true;
    if (!isEnabled() || !(focusPolicy() & Qt::ClickFocus))
        return false;
    setFocus(Qt::MouseFocusReason);
    return true;
}

void TPanelPtbx::keyReleaseEvent(QKeyEvent* event)
{
    if (auto gestionnaire = OnKeyUp)
        gestionnaire(this, event);
    else
        QWidget::keyReleaseEvent(event);
}

void TPanelPtbx::mousePressEvent(QMouseEvent* event)
{
    // A refused press reaches neither the hook nor QWidget.
    if (!PrendFocusAuClic(event))
        return;
    if (auto gestionnaire = OnMouseDown)
        gestionnaire(this, event);
    else
        QWidget::mousePressEvent(event);
}

void TPanelPtbx::mouseMoveEvent(QMouseEvent* event)
{
    if (auto gestionnaire = OnMouseMove)
        gestionnaire(this, event);
    else
        QWidget::mouseMoveEvent(event);
}

void TPanelPtbx::mouseReleaseEvent(QMouseEvent* event)
{
    if (auto gestionnaire = OnMouseUp)
        gestionnaire(this, event);
    else
        QWidget::mouseReleaseEvent(event);
}

void TPanelPtbx::mouseDoubleClickEvent(QMouseEvent* event)
{
    // QWidget's default handler calls mousePressEvent, so the second press of a double click
    // reaches OnMouseDown too.
    if (PrendFocusAuClic(event))
        QWidget::mouseDoubleClickEvent(event);
}
