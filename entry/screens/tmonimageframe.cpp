#include "entry/screens/tmonimageframe.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPainter>

TMonImageFrame::TMonImageFrame(QWidget* parent) : QWidget(parent) {}

void TMonImageFrame::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    PeintImageComposant(*this, p);
}

void PeintImageComposant(TMonImageFrame& B, QPainter& p)
{
    if (!B.Picture || B.Picture->isNull())
        return;
    if (B.Position <= 4) {
        p.drawPixmap(0, 0, *B.Picture);
        return;
    }
    const QWidget* parent = B.parentWidget();
    const QRect cible(0, 0, parent ? parent->width() : B.width(), parent ? parent->height() : B.height());
    if (B.Stretch) {
        p.drawPixmap(cible, *B.Picture);
        return;
    }
    // The unstretched picture is scaled from a plain bitmap copy, so that
    // whatever format it was read from, the scaling sees the same pixels.
    // The copy is made in memory: a file of a name known in the shared
    // temporary folder could be a link anybody put there, written through.
    QByteArray octets;
    QBuffer tampon(&octets);
    if (tampon.open(QIODevice::WriteOnly) && B.Picture->save(&tampon, "BMP")) {
        QImage copie;
        if (copie.loadFromData(octets, "BMP"))
            p.drawImage(cible, copie.scaled(cible.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
}
