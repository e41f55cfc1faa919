/*
 * Checks picture loading, saving, filtering and drawing on small images built in memory, so that
 * expected sizes and pixels can be worked out by hand. Most picture tests fill a TLeadTools from a
 * file, a stream or a QImage, apply one operation, then read back its size, pixels or result code.
 * Drawing is checked either through a canvas that records the call or through the pixels left on a
 * page image. Message boxes are captured by a handler installed for the life of one object. The
 * last tests cover digit rank names, interval checks and names under which no regular file stands.
 */
#include "paper/layout/tleadtools.h"
#include "paper/layout/tmarlcanvas.h"
#include "platform/messagebox.h"
#include "platform/tmemorystream.h"
#include "support/ecrivains.h"
#include "support/golden.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QTransform>

namespace {

// RGB32 holds opaque pixels, so a pixel read back can be compared directly with qRgb, whose alpha
// is 255.
QImage ImageRemplie(int w, int h, QColor couleur)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(couleur);
    return image;
}

// Stands in for the bitmap canvas: Draw notes the position and image size and paints nothing. A
// Coin still at (-1, -1) therefore proves that Draw was not called.
class TCanvasQuiRecoit : public TMarlCanvas
{
public:
    explicit TCanvasQuiRecoit(TCanvas* c = nullptr) : TMarlCanvas(c) {}
    QPoint Coin{-1, -1};
    QSize Taille;
    void Draw(int X, int Y, const QImage& Image) override
    {
        Coin = QPoint(X, Y);
        Taille = Image.size();
    }
};

// Records the message boxes shown while it lives.
class TBoitesEnregistrees
{
public:
    TBoitesEnregistrees()
    {
        // The lambda holds this, so the destructor must put the former handler back before Boites
        // goes. Answering IDOK at once lets the calling code run on without a user.
        FAncien = SetMessageBoxHandler([this](const MessageBoxRequest& r) {
            Boites << r;
            return IDOK;
        });
    }
    ~TBoitesEnregistrees() { SetMessageBoxHandler(FAncien); }
    QList<MessageBoxRequest> Boites;

private:
    MessageBoxHandler FAncien;
};

} // namespace

TEST(TLeadTools, ChargeLesFormatsCourants)
{
    QTemporaryDir dossier;
    const QImage source = ImageRemplie(30, 20, QColor(10, 200, 30));
    for (const char* format : {"png", "jpeg", "bmp", "tiff"}) {
        SCOPED_TRACE(format);
        const QString nom = dossier.filePath(QStringLiteral("image.") + QLatin1String(format));
        // The writer is a temporary, destroyed at the end of this statement, so the file is closed
        // before it is loaded below.
        ASSERT_TRUE(QImageWriter(nom, format).write(source));
        TLeadTools lead;
        lead.LoadFromFile(nom);
        EXPECT_TRUE(lead.Alloue);
        // Success is exactly 1; the failing calls in these tests give zero or less.
        EXPECT_EQ(lead.resultLoadFromFile(), 1);
        EXPECT_EQ(lead.Width(), 30);
        EXPECT_EQ(lead.Height(), 20);
        EXPECT_EQ(lead.NomFichier(), nom);
    }
    // A 1 x 1 GIF, which Qt reads but does not write.
    const QString gif = dossier.filePath(QStringLiteral("point.gif"));
    QFile f(gif);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Hex("474946383961 0100 0100 80 00 00 000000 ffffff 21f904 01000000 00 2c 0000 0000 0100 0100 00 "
                "02 02 4401 00 3b"));
    // Closing flushes the buffered bytes; without it the load could find an empty file.
    f.close();
    TLeadTools lead;
    lead.LoadFromFile(gif);
    EXPECT_TRUE(lead.Alloue);
    EXPECT_EQ(lead.Width(), 1);
    // A stored name in another case, with Windows separators.
    TLeadTools casse;
    // The file on disk is point.gif, so where names are case-sensitive this loads only if the name
    // is matched without regard to case and the backslashes are converted.
    casse.LoadFromFile(dossier.path().replace(QLatin1Char('/'), QLatin1Char('\\')) +
                       QStringLiteral("\\POINT.GIF"));
    EXPECT_TRUE(casse.Alloue);

    // From a stream, read from its start whatever its position.
    TMemoryStream flx;
    QFile png(dossier.filePath(QStringLiteral("image.png")));
    ASSERT_TRUE(png.open(QIODevice::ReadOnly));
    const QByteArray octets = png.readAll();
    flx.WriteBuffer(octets.constData(), octets.size());
    TLeadTools depuisFlux;
    depuisFlux.LoadFromStream(flx);
    EXPECT_TRUE(depuisFlux.Alloue);
    EXPECT_EQ(depuisFlux.Width(), 30);
}

TEST(TLeadTools, FichierIlliblePasDeBoite)
{
    QTemporaryDir dossier;
    const QString nom = dossier.filePath(QStringLiteral("casse.png"));
    QFile f(nom);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\x89PNG pas une image");
    f.close();
    // silence is not set before these two failed loads, so the empty list checked below also
    // proves that a new object starts silent.
    TBoitesEnregistrees boites;
    TLeadTools lead;
    lead.LoadFromFile(nom);
    EXPECT_FALSE(lead.Alloue);
    EXPECT_LE(lead.resultLoadFromFile(), 0);
    EXPECT_EQ(lead.Width(), 0);
    lead.LoadFromFile(dossier.filePath(QStringLiteral("absent.png")));
    EXPECT_FALSE(lead.Alloue);
    EXPECT_TRUE(boites.Boites.isEmpty());

    // Not silent, a failure reports its code.
    lead.silence = false;
    // Both loads failed, so there is no image to save. The two failing calls share the code -2 but
    // word it differently: only the save names the library.
    EXPECT_FALSE(lead.SaveToFile(dossier.filePath(QStringLiteral("x.png")), LEAD_FORMAT_PNG, 24, 0));
    ASSERT_EQ(boites.Boites.size(), 1);
    EXPECT_EQ(boites.Boites[0].Caption, QStringLiteral("Information"));
    EXPECT_EQ(boites.Boites[0].Text, QStringLiteral("Erreur LTWIN90 N° : -2"));
    EXPECT_LE(lead.ConvertFromDDB(QImage()), 0);
    ASSERT_EQ(boites.Boites.size(), 2);
    EXPECT_EQ(boites.Boites[1].Text, QStringLiteral("Erreur : -2"));
}

TEST(TLeadTools, EnregistreDansLeFormatDemande)
{
    QTemporaryDir dossier;
    TLeadTools lead;
    lead.CopyBitmapFrom(ImageRemplie(30, 20, Qt::red));
    // The quarter turn changes the view of the 30 x 20 image; the file must hold the turned
    // picture, hence 20 x 30 when read back.
    lead.ChangeBitmapViewPerspective(LEAD_PERSPECTIVE_QUART_HORAIRE);
    for (qint32 format : {LEAD_FORMAT_PNG, LEAD_FORMAT_BMP, LEAD_FORMAT_JPEG, LEAD_FORMAT_TIF}) {
        SCOPED_TRACE(format);
        // The name has no extension, so the format must come from the argument when saving and
        // from the content when loading.
        const QString nom = dossier.filePath(QStringLiteral("sortie%1").arg(format));
        ASSERT_TRUE(lead.SaveToFile(nom, format, 24, 0));
        TLeadTools relu;
        relu.LoadFromFile(nom);
        EXPECT_TRUE(relu.Alloue);
        // Saved as it is shown.
        EXPECT_EQ(relu.Width(), 20);
        EXPECT_EQ(relu.Height(), 30);
    }
    EXPECT_FALSE(lead.SaveToFile(dossier.filePath(QStringLiteral("x")), 999, 24, 0));
}

// A picture is saved under its own name whole or not at all: whatever
// stands there (a link to a study's data file, a second name, a pipe, a
// folder, a read-only or full disk) is refused, told naming the file.
TEST(TLeadTools, EnregistreSousSonNomEntierOuRien)
{
    const FormesHostiles formes(QStringLiteral("page.png"));
    // The callback returns an empty string when the save succeeds, otherwise the text of the boxes
    // shown. silence must be false here, or a refusal would leave no text to check.
    formes.Verifie([](const QString& nom) {
        TBoitesEnregistrees boites;
        TLeadTools lead;
        lead.silence = false;
        lead.CopyBitmapFrom(ImageRemplie(30, 20, Qt::red));
        if (lead.SaveToFile(nom, LEAD_FORMAT_PNG, 24, 0))
            return QString();
        QStringList dits;
        for (const MessageBoxRequest& b : boites.Boites)
            dits << b.Text;
        return dits.join(QLatin1Char('\n'));
    });
}

TEST(TLeadTools, PerspectiveQuartDeTour)
{
    TLeadTools lead;
    lead.CopyBitmapFrom(ImageRemplie(40, 10, Qt::white));
    // The same object goes through each value in turn, so a perspective must replace the one
    // before. If turns added up, 8 after 4 would bring the size back to 40 x 10 instead of 10 x
    // 40.
    for (qint32 p : {0, 4, 8, 1}) {
        SCOPED_TRACE(p);
        lead.ChangeBitmapViewPerspective(p);
        const bool quart = p == 4 || p == 8;
        EXPECT_EQ(lead.Width(), quart ? 10 : 40);
        EXPECT_EQ(lead.Height(), quart ? 40 : 10);
        EXPECT_EQ(lead.ImageAffichee().size(), QSize(lead.Width(), lead.Height()));
    }
}

TEST(TLeadTools, Binarise)
{
    QImage image(3, 1, QImage::Format_RGB32);
    // Lightness is the mean of the largest and smallest channels: (200 + 60) / 2 = 130, above the
    // threshold of 127. The mean of the three channels, about 107, would turn this pixel black, so
    // it tells the two measures apart.
    image.setPixel(0, 0, qRgb(200, 60, 60));   // lightness 130
    image.setPixel(1, 0, qRgb(120, 120, 130)); // 125
    image.setPixel(2, 0, qRgb(128, 128, 128)); // 128: above
    TLeadTools lead;
    lead.CopyBitmapFrom(image);
    EXPECT_EQ(lead.Binarise(127), 1);
    EXPECT_EQ(lead.GetPixelColor(0, 0), TColor(0xFFFFFF));
    EXPECT_EQ(lead.GetPixelColor(1, 0), TColor(0));
    EXPECT_EQ(lead.GetPixelColor(2, 0), TColor(0xFFFFFF));

    // An image that already has one bit per pixel must succeed too and keep its format.
    QImage mono(2, 1, QImage::Format_Mono);
    mono.fill(0);
    TLeadTools un;
    un.CopyBitmapFrom(mono);
    EXPECT_EQ(un.Binarise(127), 1);
    EXPECT_EQ(un.LaImage().format(), QImage::Format_Mono);
}

TEST(TLeadTools, FiltresEtTransformations)
{
    // A black dot on white: smoothing (sharpen below 0) spreads it, blurring
    // too, the median removes it.
    QImage point = ImageRemplie(9, 9, Qt::white);
    point.setPixel(4, 4, qRgb(0, 0, 0));
    TLeadTools adouci;
    adouci.CopyBitmapFrom(point);
    adouci.SharpenBitmap(-300);
    EXPECT_GT(qRed(adouci.LaImage().pixel(4, 4)), 0);
    EXPECT_LT(qRed(adouci.LaImage().pixel(3, 4)), 255);
    TLeadTools median;
    median.CopyBitmapFrom(point);
    // A window centred on the dot holds one black pixel among white ones, so its median is white.
    median.MedianFilter(3);
    EXPECT_EQ(median.LaImage().pixel(4, 4), qRgb(255, 255, 255));
    // Inside a region only.
    TLeadTools flou;
    flou.CopyBitmapFrom(point);
    // The right edge is exclusive: columns 0 to 3 are inside and the dot in column 4 is not. The
    // dot stays black, yet column 3 darkens, so the blur reads neighbours beyond the region but
    // writes only within it.
    flou.SetRegionRect(TRect{0, 0, 4, 9});
    flou.FlouterImage(3);
    EXPECT_EQ(flou.LaImage().pixel(4, 4), qRgb(0, 0, 0));
    EXPECT_NE(flou.LaImage().pixel(3, 4), qRgb(255, 255, 255));

    QImage gauche = ImageRemplie(4, 2, Qt::white);
    gauche.setPixel(0, 0, qRgb(0, 0, 0));
    TLeadTools miroir;
    miroir.CopyBitmapFrom(gauche);
    // Column 0 of 4 goes to 4 - 1 - 0 = 3. The vertical flip then works on that result and takes
    // row 0 of 2 to row 1.
    miroir.MiroirHori();
    EXPECT_EQ(miroir.GetPixelColor(3, 0), TColor(0));
    miroir.MiroirVerti();
    EXPECT_EQ(miroir.GetPixelColor(3, 1), TColor(0));

    TLeadTools tourne;
    tourne.CopyBitmapFrom(ImageRemplie(40, 10, Qt::black));
    // Angles are in hundredths of a degree, so 9000 is 90 degrees. One pixel of tolerance allows
    // for rounding of the turned bounds.
    tourne.RotateBitmap(9000);
    EXPECT_NEAR(tourne.Width(), 10, 1);
    EXPECT_NEAR(tourne.Height(), 40, 1);

    TLeadTools rogne;
    rogne.CopyBitmapFrom(ImageRemplie(40, 30, Qt::black));
    // The offset is lost on both sides: 40 - 2 * 5 = 30 and 30 - 2 * 5 = 20.
    rogne.MoveImage(QPoint(5, 5));
    EXPECT_EQ(rogne.Width(), 30);
    EXPECT_EQ(rogne.Height(), 20);

    TLeadTools vide;
    EXPECT_LE(vide.MedianFilter(3), 0);
    // Starts true so that the final check proves the failed copy cleared it.
    bool ok = true;
    QImage dest;
    EXPECT_LE(vide.CopyBitmapRect(dest, TRect{0, 0, 1, 1}, ok), 0);
    EXPECT_FALSE(ok);
}

TEST(TLeadTools, RedressementDUnePageInclinee)
{
    // Horizontal bars turned by 3 degrees come back straight.
    QImage page = ImageRemplie(400, 300, Qt::white);
    {
        // The inner block ends the painter before the page is transformed.
        QPainter painter(&page);
        for (int y = 40; y < 280; y += 40)
            painter.fillRect(40, y, 320, 4, Qt::black);
    }
    TLeadTools lead;
    lead.CopyBitmapFrom(page.transformed(QTransform().rotate(3), Qt::SmoothTransformation));
    qint32 angle = 0;
    EXPECT_EQ(lead.Redressement(angle), 1);
    // 3 degrees is 300 in hundredths; the detected angle may be off by 0.2 degree.
    EXPECT_NEAR(angle, 300, 20);
}

TEST(DessineImageDansRect, TaillesSelonLesOptions)
{
    QTemporaryDir dossier;
    const QString nom = dossier.filePath(QStringLiteral("p.png"));
    ASSERT_TRUE(ImageRemplie(100, 50, Qt::blue).save(nom));
    QImage ecran = ImageRemplie(10, 10, Qt::white);
    QPainter painter(&ecran);
    TCanvas canvas(painter);
    struct Cas
    {
        bool Adoucir, Proportions;
        QSize Taille;
    };
    // The picture is 100 x 50 and the rectangle 400 x 400. Keeping proportions takes the smaller
    // factor, min(4, 8) = 4, giving 400 x 200. With neither option the picture keeps its own size;
    // smoothing alone stretches it to the whole rectangle. The corner is the rectangle's top left
    // each time, with no centring.
    const Cas cas[] = {
        {false, true, {400, 200}},
        {false, false, {100, 50}},
        {true, false, {400, 400}},
        {true, true, {400, 200}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(QString::number(c.Adoucir) + QString::number(c.Proportions));
        TCanvasQuiRecoit cv(&canvas);
        DessineImageDansRect(cv, TRect{20, 30, 420, 430}, nom, c.Adoucir, c.Proportions);
        EXPECT_EQ(cv.Coin, QPoint(20, 30));
        EXPECT_EQ(cv.Taille, c.Taille);
    }
    TCanvasQuiRecoit absent(&canvas);
    DessineImageDansRect(absent, TRect{0, 0, 10, 10}, dossier.filePath(QStringLiteral("absent.png")), false,
                         false);
    EXPECT_EQ(absent.Coin, QPoint(-1, -1));
}

TEST(DessineImageDansRect, SurLImprimanteDirectement)
{
    QTemporaryDir dossier;
    const QString nom = dossier.filePath(QStringLiteral("p.png"));
    ASSERT_TRUE(ImageRemplie(100, 50, Qt::black).save(nom));
    QImage page = ImageRemplie(500, 500, Qt::white);
    {
        QPainter painter(&page);
        TCanvas imprimante(painter, true);
        // The lambda refers to a local canvas, so it must be reset before this block ends or later
        // drawing would reach a destroyed object.
        SetCanvasImprimanteCourante([&] { return &imprimante; });
        TCanvasQuiRecoit cv(&imprimante);
        DessineImageDansRect(cv, TRect{20, 30, 420, 430}, nom, false, true);
        SetCanvasImprimanteCourante(nullptr);
        EXPECT_EQ(cv.Coin, QPoint(-1, -1)); // no temporary bitmap
    }
    // The 400 x 200 result placed at (20, 30) covers columns 20 to 419 and rows 30 to 229; row 231
    // is below it.
    EXPECT_EQ(page.pixel(20, 30), qRgb(0, 0, 0));
    EXPECT_EQ(page.pixel(419, 229), qRgb(0, 0, 0));
    EXPECT_EQ(page.pixel(419, 231), qRgb(255, 255, 255));
}

TEST(TLeadTools, ImpressionEtDessin)
{
    TLeadTools lead;
    lead.CopyBitmapFrom(ImageRemplie(10, 10, Qt::black));
    QImage page = ImageRemplie(100, 100, Qt::white);
    {
        QPainter painter(&page);
        TCanvas imprimante(painter, true);
        // The last four numbers are left, top, width and height: the print covers columns 10 to 39
        // and rows 20 to 59, which makes (40, 60) the first point outside diagonally.
        lead.PrintImg(&imprimante, 10, 20, 30, 40, false);
    }
    EXPECT_EQ(page.pixel(10, 20), qRgb(0, 0, 0));
    EXPECT_EQ(page.pixel(39, 59), qRgb(0, 0, 0));
    EXPECT_EQ(page.pixel(40, 60), qRgb(255, 255, 255));
}

TEST(Procedures, NomRangChiffreEtVariantDansIntervalle)
{
    EXPECT_EQ(NomRangChiffre(0), QStringLiteral("Unité"));
    EXPECT_EQ(NomRangChiffre(9), QStringLiteral("Milliard"));
    // A rank without a name of its own falls back to a power of ten.
    EXPECT_EQ(NomRangChiffre(4), QStringLiteral("10^4"));

    const auto I = [](qint64 v) { return TVariant::FromInt(v); };
    struct Cas
    {
        TVariant V, Min, Max;
        bool Inclusif, Attendu;
    };
    // With the flag true, a value equal to a bound counts as outside, and reversed bounds are put
    // in order, so 5 lies within 10 to 0. With it false, reversed bounds contain nothing.
    const Cas cas[] = {
        {I(0), I(0), I(10), true, false},       {I(5), I(0), I(10), false, true},
        {I(12), I(10), I(0), true, false},      {I(5), I(10), I(0), true, true},
        {I(5), I(10), I(0), false, false},      {I(10), I(0), I(10), true, false},
        {TVariant(), I(0), I(10), true, false}, // cannot compare
    };
    for (size_t i = 0; i < std::size(cas); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(VariantDansIntervalle(cas[i].V, cas[i].Min, cas[i].Max, cas[i].Inclusif), cas[i].Attendu);
    }
}

// A picture's name under which stands no file (a pipe, a folder, a device,
// a link to a pipe) is a picture that does not read, at once: the opening
// never waits on a writer that never comes.
TEST(TLeadTools, ANameThatIsNoFileDoesNotReadAndIsNeverWaitedOn)
{
    QTemporaryDir dossier;
    const QString tube = dossier.filePath(QStringLiteral("tube.bmp"));
    ASSERT_TRUE(FaitTube(tube));
    const QString repertoire = dossier.filePath(QStringLiteral("dossier.bmp"));
    ASSERT_TRUE(QDir().mkpath(repertoire));
    const QString versTube = dossier.filePath(QStringLiteral("lien.bmp"));
    ASSERT_TRUE(FaitLienSymbolique(tube, versTube));
    const QString versPeripherique = dossier.filePath(QStringLiteral("zero.bmp"));
    // This device never reaches an end, so reading it to the end would not finish.
    ASSERT_TRUE(FaitLienSymbolique(QStringLiteral("/dev/zero"), versPeripherique));
    for (const QString& nom : {tube, repertoire, versTube, versPeripherique}) {
        SCOPED_TRACE(nom.toStdString());
        // The load runs in a separate process with a time bound, so a blocked read gives an empty
        // result instead of hanging the whole test run.
        const std::optional<QByteArray> issue = DansUnProcessus([&] {
            TLeadTools lead;
            lead.LoadFromFile(nom);
            // The suffix appears only if an image was allocated, so matching the bare error code
            // also proves that none was.
            return QByteArray(QByteArray::number(lead.resultLoadFromFile()) + (lead.Alloue ? " alloue" : ""));
        });
        ASSERT_TRUE(issue.has_value()) << "the reading waited past its bound";
        EXPECT_EQ(*issue, QByteArray::number(LEAD_ERREUR_LECTURE));
    }
}
