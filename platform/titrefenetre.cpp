#include "platform/titrefenetre.h"

#include <QApplication>
#include <QFontMetrics>
#include <QScreen>
#include <QString>
#include <QWidget>

namespace {

// The icon and three buttons of a title bar, with their gaps and the bar's
// margins: what the usual window managers draw beside the title.
constexpr int kDecorationsTitre = 130;

} // namespace

int LargeurPourTitre(const QString& Titre)
{
    QFont police = QApplication::font();
    police.setBold(true);
    return QFontMetrics(police).horizontalAdvance(Titre) + kDecorationsTitre;
}

void AjusteAuContenuEtAuTitre(QWidget& Fenetre)
{
    // The height as a first showing gives it (at most two thirds of the
    // screen: a long list scrolls); the width its content and its title
    // ask, up to nine tenths of the screen, for lines read across.
    Fenetre.adjustSize();
    int largeur = qMax(Fenetre.sizeHint().width(), LargeurPourTitre(Fenetre.windowTitle()));
    if (const QScreen* ecran = Fenetre.screen())
        largeur = qMin(largeur, ecran->availableGeometry().width() * 9 / 10);
    if (Fenetre.width() < largeur)
        Fenetre.resize(largeur, Fenetre.height());
}
