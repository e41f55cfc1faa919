/*
 * Loads a separate copy of a frame's picture and paints it as repeated tiles. ChargeImageCadre
 * fills the bitmap, size and mode its caller holds; a bitmap it left null makes
 * DessineImageEnMosaique draw nothing.
 */
#include "entry/screens/imagescadre.h"

#include "platform/imagefichier.h"
#include "platform/winpath.h"

#include <limits>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QRect>

void ChargeImageCadre(qint32& taille, const QString& fichier, QImage& bitmap, qint32& mode)
{
    bitmap = QImage();
    taille = 0;
    if (mode != 1)
        return;
    const QString local = ResolveExistingPath(fichier);
    // A missing file leaves mode at 1, unlike an unreadable one, which sets it to -1.
    if (local.isEmpty())
        return;
    const QImage lue = LitImage(local);
    if (lue.isNull()) {
        bitmap = QImage();
        mode = -1;
        return;
    }
    bitmap = lue;
    taille = qint32(qMin<qint64>(QFileInfo(local).size(), std::numeric_limits<qint32>::max()));
    if (taille == 0)
        taille = 1; // a picture was read: the copy exists whatever the file's reported size
}

void DessineImageEnMosaique(QPainter& canvas, const QImage& bitmap, const QRect& rect, double facteur)
{
    if (bitmap.isNull() || facteur <= 0 || rect.isEmpty())
        return;
    // The loops below step by l and h, so a size of 0 would never end: 3 pixels at 0.1 round to 0.
    const qint32 l = qMax(1, qRound(bitmap.width() * facteur));
    const qint32 h = qMax(1, qRound(bitmap.height() * facteur));
    const QImage tuile =
        facteur == 1.0 ? bitmap : bitmap.scaled(l, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    canvas.save();
    // Intersecting keeps any clip the caller had already set.
    canvas.setClipRect(rect, Qt::IntersectClip);
    for (qint32 y = rect.top(); y <= rect.bottom(); y += h)
        for (qint32 x = rect.left(); x <= rect.right(); x += l)
            canvas.drawImage(QPoint(x, y), tuile);
    canvas.restore();
}
