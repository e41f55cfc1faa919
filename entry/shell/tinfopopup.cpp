/*
 * Sizes a help window to its text and pins one of its corners to a point of the owner window. The
 * caller sets Ancre first, since PlaceBase uses it to choose the point and Repositionne to choose
 * the corner. PlaceBase only stores the point; the window moves at the next Repositionne or
 * Affiche.
 */
#include "entry/shell/tinfopopup.h"

#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TInfoPopup::TInfoPopup(QWidget* Proprietaire)
    : QWidget(Proprietaire,
              Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      FProprietaire(Proprietaire)
{
    setObjectName(QStringLiteral("InfoPopup"));
    setWindowTitle(QStringLiteral("Indication"));
    QPalette fond = palette();
    fond.setColor(QPalette::Window, Qt::white);
    setPalette(fond);
    setAutoFillBackground(true);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    auto* mise = new QVBoxLayout(this);
    mise->setContentsMargins(10, 10, 10, 10);
    mise->addWidget(Memo1);
}

void TInfoPopup::Affiche(const QString& s)
{
    Memo1->setPlainText(s);
    const QFontMetrics mesure(Memo1->font());
    const QStringList lignes = s.split(QLatin1Char('\n'));
    int largeur = 0;
    for (const QString& ligne : lignes)
        largeur = std::max(largeur, mesure.horizontalAdvance(ligne));
    // Three lines of 15 pixels, the widest 200, give a window of 250 by 105. The resize must come
    // before Repositionne, which subtracts width and height for the right and bottom corners.
    resize(largeur + 50,
           static_cast<int>(lignes.size()) * mesure.boundingRect(QStringLiteral("Ij")).height() + 60);
    Repositionne();
    show();
}

void TInfoPopup::Repositionne()
{
    QPoint coin;
    switch (Ancre) {
    case 0:
        coin = QPoint(BaseV, BaseH);
        break;
    case 1:
        coin = QPoint(BaseV - width(), BaseH);
        break;
    case 2:
        coin = QPoint(BaseV, BaseH - height());
        break;
    case 3:
        coin = QPoint(BaseV - width(), BaseH - height());
        break;
    default:
        return;
    }
    // A tool window is moved in screen coordinates, so the owner's point is converted; without an
    // owner it is taken as a screen position.
    move(FProprietaire ? FProprietaire->mapToGlobal(coin) : coin);
}

void TInfoPopup::PlaceBase(qint32 Haut, qint32 Bas, qint32 Largeur)
{
    if (Ancre < 0 || Ancre > 3)
        return;
    // Odd anchors are the right-hand ones: with Ancre 3 and Largeur 800, BaseV is 785 and BaseH is
    // Bas.
    BaseH = Ancre < 2 ? Haut : Bas;
    BaseV = Ancre % 2 == 0 ? 12 : Largeur - 15;
}
