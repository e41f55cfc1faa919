#pragma once
// What Enter does in the program's windows: it runs the button that has the
// keyboard, as Space does. A dialog's own rule only covers its auto-default
// push buttons; a tool button, a push button made not to take Enter (so
// that Enter elsewhere presses the default button) or any button of a
// window that is not a dialog would otherwise pass Enter on to the default
// button, or to nothing.
class QWidget;

namespace ClavierDialogue {

// From now on, Enter on a focused, enabled button of `Fenetre` clicks it.
void EntreeSurBoutonFocalise(QWidget* Fenetre);

} // namespace ClavierDialogue
