// Finding the layout model and its pictures, and sizing the frame bands.
#include "entry/touch/habillagetactile.h"

#include "entry/screens/imagescadre.h"
#include "platform/standardfolders.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

namespace {

// Gives each test its own temporary tree, with "prog" standing for the program's folder; tests add
// only the files they need, so a lookup can find nothing else there.
class HabillageFichiers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(tmp.filePath(QStringLiteral("prog"))));
        StandardFolders::SetModulePath(tmp.filePath(QStringLiteral("prog/Saisie")));
    }
    // The module path is static state that outlives the fixture: without the reset, later tests
    // would look in a temporary folder already deleted.
    void TearDown() override { StandardFolders::Reset(); }
    // Creates the parent folders first, since opening a QFile for writing does not; the file is
    // flushed and closed when `f` goes out of scope at the return.
    QString Ecrit(const QString& relatif)
    {
        const QString chemin = tmp.filePath(relatif);
        QDir().mkpath(QFileInfo(chemin).absolutePath());
        QFile f(chemin);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        return chemin;
    }
    QTemporaryDir tmp;
};

} // namespace

TEST_F(HabillageFichiers, TheModelIsTheNameThenTheModelsFolderThenAnyPcgBesideTheProgram)
{
    // Must run before the first Ecrit, while the program folder still holds no model to fall back
    // on.
    EXPECT_EQ(HabillageTactile::ResoutFichierModele(QStringLiteral("absent.pcg")), QString());
    const QString aside = Ecrit(QStringLiteral("prog/bleu.pcg")); // lower case matches "*.PCG"
    EXPECT_EQ(HabillageTactile::ResoutFichierModele(QString()), aside);
    // The program folder holds a model, so it is the models folder too.
    const QString rouge = Ecrit(QStringLiteral("prog/rouge.pcg"));
    // The folder in this path does not exist, so only the file name can lead to rouge.pcg;
    // bleu.pcg lies beside it, so taking just any model could give the wrong one.
    EXPECT_EQ(HabillageTactile::ResoutFichierModele(QStringLiteral("C:\\ailleurs\\rouge.pcg")), rouge);
    const QString ici = Ecrit(QStringLiteral("etude/vert.pcg"));
    EXPECT_EQ(HabillageTactile::ResoutFichierModele(ici), ici);
}

TEST_F(HabillageFichiers, LocalSearchLooksOnlyBesideTheProgram)
{
    Ecrit(QStringLiteral("modeles/Coche.gif"));
    const QString dossier = tmp.filePath(QStringLiteral("modeles/"));
    QString nom = QStringLiteral("Coche.gif");
    EXPECT_TRUE(HabillageTactile::ChercheImage(nom, dossier, false));
    EXPECT_EQ(nom, tmp.filePath(QStringLiteral("modeles/Coche.gif")));
    // The name is passed by reference and rewritten, to the full path when found and to empty when
    // not, so it is set again before each search.
    nom = QStringLiteral("Coche.gif");
    EXPECT_FALSE(HabillageTactile::ChercheImage(nom, dossier, true));
    EXPECT_EQ(nom, QString());
    const QString programme = Ecrit(QStringLiteral("prog/Coche.gif"));
    nom = QStringLiteral("C:\\x\\Coche.gif");
    EXPECT_TRUE(HabillageTactile::ChercheImage(nom, dossier, true));
    EXPECT_EQ(nom, programme);
}

TEST(HabillageBandes, ThicknessFollowsSettingPictureAndMode)
{
    struct Cas
    {
        const char* nom;
        // For mode 3 the expected thickness scales the picture to the band's length, whatever the
        // setting: 800 / 400 * 50 = 100 for the top band, 600 / 300 * 20 = 40 for the left one.
        qint32 reglage, mode;
        QSize image;
        qint32 longueur;
        bool horizontale;
        qint32 attendu;
    } cas[] = {
        {"no picture, setting 0: hidden", 0, 0, QSize(), 800, true, -1},
        {"no picture, setting 60", 60, 0, QSize(), 800, true, 60},
        {"setting 0: the picture's height", 0, 0, QSize(30, 100), 800, true, 100},
        {"setting wins over the picture", 60, 1, QSize(30, 100), 800, true, 60},
        {"mode 3 top band", 60, 3, QSize(400, 50), 800, true, 100},
        {"mode 3 left band", 40, 3, QSize(20, 300), 600, false, 40},
        {"setting 0, left: the picture's width", 0, 2, QSize(20, 300), 600, false, 20},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(HabillageTactile::EpaisseurBande(c.reglage, c.mode, c.image, c.longueur, c.horizontale),
                  c.attendu);
    }
}

TEST(HabillageBandes, TilesStartAtTheCornerAndTheLastOnesAreCut)
{
    // Each tile is a red square with a blue last column and last row, so a
    // cut tile shows no blue edge.
    QImage tuile(30, 20, QImage::Format_RGB32);
    tuile.fill(Qt::red);
    for (int y = 0; y < 20; ++y)
        tuile.setPixel(29, y, qRgb(0, 0, 255));
    for (int x = 0; x < 30; ++x)
        tuile.setPixel(x, 19, qRgb(0, 0, 255));
    QImage cible(100, 50, QImage::Format_RGB32);
    cible.fill(Qt::white);
    {
        // The inner block ends the painter before the pixels are read back.
        QPainter p(&cible);
        DessineImageEnMosaique(p, tuile, QRect(0, 0, 100, 50), 1.0);
    }
    QList<int> colonnes;
    for (int x = 0; x < 100; ++x)
        if (cible.pixel(x, 0) == qRgb(0, 0, 255))
            colonnes << x;
    EXPECT_EQ(colonnes, (QList<int>{29, 59, 89})); // tiles at 0, 30, 60, 90; the last cut to 10
    QList<int> lignes;
    for (int y = 0; y < 50; ++y)
        if (cible.pixel(0, y) == qRgb(0, 0, 255))
            lignes << y;
    EXPECT_EQ(lignes, (QList<int>{19, 39})); // rows at 0, 20, 40; the last cut to 10
    // This corner is pixel (9, 9) of its tile, hence red; a last tile shrunk to fit instead of cut
    // would show its blue edge here.
    EXPECT_EQ(cible.pixel(99, 49), qRgb(255, 0, 0));
}
