/*
 * Makes Enter click the button that has the focus, through an event filter set on the window. A
 * key press that does not qualify is let through unchanged.
 */
#include "entry/screens/clavierdialogue.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {

// Sees the keys the focused widget left to its window: a button that takes
// Enter itself never passes it on.
class TEntreeSurBouton : public QObject
{
public:
    explicit TEntreeSurBouton(QWidget* fenetre) : QObject(fenetre), FFenetre(fenetre) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != FFenetre || event->type() != QEvent::KeyPress)
            return false;
        const auto* touche = static_cast<QKeyEvent*>(event);
        // Auto-repeat is left out so that holding Enter down clicks only once.
        if ((touche->key() != Qt::Key_Return && touche->key() != Qt::Key_Enter) || touche->isAutoRepeat() ||
            (touche->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            return false;
        auto* bouton = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
        if (bouton == nullptr || !bouton->isEnabled() || !bouton->isVisible() ||
            !FFenetre->isAncestorOf(bouton))
            return false;
        // Reporting the key as handled keeps it from the window, where it could also press the
        // default button.
        bouton->click();
        return true;
    }

private:
    QWidget* FFenetre;
};

} // namespace

namespace ClavierDialogue {

void EntreeSurBoutonFocalise(QWidget* Fenetre)
{
    // The window is the filter's parent, so the filter is destroyed with it.
    Fenetre->installEventFilter(new TEntreeSurBouton(Fenetre));
}

} // namespace ClavierDialogue
