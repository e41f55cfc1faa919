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
    Fenetre.adjustSize();
    int largeur = LargeurPourTitre(Fenetre.windowTitle());
    if (const QScreen* ecran = Fenetre.screen())
        largeur = qMin(largeur, ecran->availableGeometry().width());
    if (Fenetre.width() < largeur)
        Fenetre.resize(largeur, Fenetre.height());
}
