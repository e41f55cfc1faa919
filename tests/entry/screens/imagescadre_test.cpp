// Frame pictures loaded for tiling and drawn as tiles.
#include "entry/screens/imagescadre.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

namespace {

QImage TuileCadre()
{
    // 4 × 2: red left half, blue right half.
    QImage t(4, 2, QImage::Format_RGB32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            t.setPixel(x, y, x < 2 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
    return t;
}

} // namespace

TEST(DessineImageEnMosaique, RepeatsFromTheTopLeftAndClipsToTheRectangle)
{
    struct Cas
    {
        double facteur;
        int pas; // width of a half tile once scaled
    };
    for (const Cas c : {Cas{1.0, 2}, Cas{2.0, 4}}) {
        SCOPED_TRACE(c.facteur);
        QImage page(30, 20, QImage::Format_RGB32);
        page.fill(Qt::white);
        {
            QPainter p(&page);
            DessineImageEnMosaique(p, TuileCadre(), QRect(5, 3, 11, 7), c.facteur);
        }
        // Inside: the colour follows the tile's column from the rectangle's
        // left (a scaled tile may blend the columns where its halves meet).
        for (int y = 3; y < 10; ++y)
            for (int x = 5; x < 16; ++x) {
                const int dansDemi = (x - 5) % c.pas;
                if (c.facteur != 1.0 && (dansDemi == 0 || dansDemi == c.pas - 1))
                    continue;
                const bool rouge = ((x - 5) / c.pas) % 2 == 0;
                ASSERT_EQ(page.pixel(x, y), rouge ? qRgb(255, 0, 0) : qRgb(0, 0, 255)) << x << "," << y;
            }
        // Nothing outside.
        for (const QPoint pt : {QPoint(4, 5), QPoint(16, 5), QPoint(8, 2), QPoint(8, 10)})
            EXPECT_EQ(page.pixel(pt), qRgb(255, 255, 255)) << pt.x() << "," << pt.y();
    }
}

TEST(ChargeImageCadre, OnlyATiledPieceWithAReadablePictureKeepsACopy)
{
    QTemporaryDir dir;
    const QString bonne = dir.filePath(QStringLiteral("bonne.png"));
    ASSERT_TRUE(TuileCadre().save(bonne));
    const QString abimee = dir.filePath(QStringLiteral("abimee.png"));
    {
        QFile f(abimee);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("pas une image");
    }
    struct Cas
    {
        QString fichier;
        qint32 mode, modeApres;
        bool copie;
    };
    const Cas cas[] = {
        {bonne, 1, 1, true},
        {bonne, 0, 0, false},
        {bonne, 2, 2, false},
        {abimee, 1, -1, false},
        {dir.filePath(QStringLiteral("absente.png")), 1, 1, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.fichier.toStdString() + " " + std::to_string(c.mode));
        // A previous copy is always let go first.
        qint32 taille = 10;
        QImage bitmap = TuileCadre();
        qint32 mode = c.mode;
        ChargeImageCadre(taille, c.fichier, bitmap, mode);
        EXPECT_EQ(mode, c.modeApres);
        EXPECT_EQ(taille > 0, c.copie);
        EXPECT_EQ(!bitmap.isNull(), c.copie);
        if (c.copie) {
            EXPECT_EQ(bitmap.size(), QSize(4, 2));
        }
    }
}
