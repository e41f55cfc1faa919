#include "entry/touch/tstdlgdebut.h"

#include "entry/touch/habillagetactile.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

TStDlgDebut::TStDlgDebut(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("StDlgDebut"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    arrierePlan = new QLabel(this);
    arrierePlan->setObjectName(QStringLiteral("arrierePlan"));
    arrierePlan->hide();
    fond = new QLabel(this);
    fond->setObjectName(QStringLiteral("fond"));
    for (QLabel* l : {arrierePlan, fond})
        l->installEventFilter(this);
}

bool TStDlgDebut::execute(const QCursor& curseur, const QString& image, const QPixmap& ecran,
                          const QRect& non, const QRect& oui)
{
    rOui = oui;
    rNon = non;
    const QPixmap p(image);
    fond->setPixmap(p);
    fond->resize(p.size());
    resize(p.size());
    arrierePlan->setPixmap(ecran);
    arrierePlan->resize(ecran.size());
    if (!ecran.isNull())
        resize(ecran.size());
    arrierePlan->move(0, 0);
    arrierePlan->setCursor(curseur);
    arrierePlan->show();
    fond->move(HabillageTactile::Moitie(width() - fond->width()),
               HabillageTactile::Moitie(height() - fond->height()));
    fond->raise();
    fond->setCursor(curseur);
    setCursor(curseur);
    QApplication::processEvents();
    return exec() == QDialog::Accepted;
}

bool TStDlgDebut::eventFilter(QObject* o, QEvent* e)
{
    if (o != fond && o != arrierePlan)
        return QDialog::eventFilter(o, e);
    if (e->type() == QEvent::MouseButtonPress) {
        const QPoint p = static_cast<QMouseEvent*>(e)->position().toPoint();
        downOui = rOui.contains(p);
        downNon = !downOui && rNon.contains(p);
        return true;
    }
    if (e->type() == QEvent::MouseButtonRelease) {
        const QPoint p = static_cast<QMouseEvent*>(e)->position().toPoint();
        if (downOui && rOui.contains(p))
            accept();
        else if (downNon && rNon.contains(p))
            reject();
        return true;
    }
    return false;
}

void TStDlgDebut::keyReleaseEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape)
        reject();
}

bool ConfirmeParImage(const QCursor& curseur, const QString& image, const QRect& oui, const QPixmap& fond,
                      const QRect& non, QWidget* parent)
{
    bool resultat = false;
    {
        TStDlgDebut dlg(parent);
        resultat = dlg.execute(curseur, image, fond, non, oui);
    }
    QApplication::setOverrideCursor(curseur);
    QApplication::restoreOverrideCursor();
    QApplication::processEvents();
    return resultat;
}

bool MontreImage(const QCursor& curseur, const QString& image, const QRect& zone, const QPixmap& fond,
                 QWidget* parent)
{
    return ConfirmeParImage(curseur, image, zone, fond, zone, parent);
}
