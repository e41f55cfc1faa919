#pragma once
// A window's title shows whole in the desktop's title bar only when the
// window is wide enough for it: the title's text in the bar's (bold) font
// and, beside it, the window's icon and the bar's buttons.
class QString;
class QWidget;

// The width, in pixels, a window titled `Titre` needs.
int LargeurPourTitre(const QString& Titre);

// Sizes `Fenetre`, not yet shown, to its content and widens it, when
// narrower, to what its title needs: its height as its first showing would
// give it, its width up to nine tenths of its screen.
void AjusteAuContenuEtAuTitre(QWidget& Fenetre);
