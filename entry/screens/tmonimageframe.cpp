#include "entry/screens/tmonimageframe.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

TMonImageFrame::TMonImageFrame(QWidget* parent) : QWidget(parent) {}

QString TMonImageFrame::FichierBitmapTemporaire() const
{
    return QDir::temp().filePath(objectName() + QStringLiteral("__.bmp"));
}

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
    // whatever format it was read from, the scaling sees the same pixels;
    // the copy is not left behind.
    const QString fichier = B.FichierBitmapTemporaire();
    if (B.Picture->save(fichier, "BMP")) {
        const QImage copie(fichier);
        if (!copie.isNull())
            p.drawImage(cible, copie.scaled(cible.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    QFile::remove(fichier);
}
