/*
 * Keeps one picture in memory as a QImage and loads, builds, turns, filters, draws, saves and
 * copies it. A quarter turn set by ChangeBitmapViewPerspective is not written into FImage: Width,
 * Height, drawing and saving apply it when they read, while the filters and the pixel and
 * rectangle copies work on FImage as stored. Alloue says whether there is a picture, so it must
 * follow each replacement of FImage. The blur, median, emboss, sharpen and hue filters hand a
 * full-size result to AppliqueFiltre, which limits it to FRegion. Operations mostly answer 1 for
 * success or a LEAD_ERREUR code. Free functions at the end paint a picture file into a rectangle,
 * name digit ranks and compare variants.
 */
#include "paper/layout/tleadtools.h"

#include "paper/layout/tmarlcanvas.h"
#include "platform/exception.h"
#include "platform/fichiercompagnon.h"
#include "platform/messagebox.h"
#include "platform/tstream.h"
#include "platform/winpath.h"

#include <algorithm>
#include <cmath>
#include <QBuffer>
#include <QColor>
#include <QImageReader>
#include <QImageWriter>
#include <QTransform>
#include <vector>

namespace {

// One supplier for the whole program, set by SetCanvasImprimanteCourante; while it is empty,
// nothing is taken to be printing.
std::function<TCanvas*()> gLeadCanvasImprimante;

// Depths without their own case, 24 among them, get RGB32, so a picture created with 24 bits is
// reported as 32 by bitsparPixel.
QImage::Format LeadFormatPourBits(qint32 bits)
{
    switch (bits) {
    case 1:
        return QImage::Format_Mono;
    case 8:
        return QImage::Format_Grayscale8;
    case 32:
        return QImage::Format_ARGB32;
    default:
        return QImage::Format_RGB32;
    }
}

QRect LeadQRect(const TRect& r)
{
    // Built from a size because QRect's two-corner form counts the second corner as inside, which
    // would make the rectangle one pixel too wide and too high.
    return QRect(r.Left, r.Top, r.Width(), r.Height());
}

// Each channel of each pixel from its neighbourhood of radius r.
template <class Fn> QImage LeadVoisinage(const QImage& source, int r, Fn fn)
{
    // Pixels are read from src and written to dst, so a pixel already filtered never feeds its
    // neighbours. ARGB32 also makes the QRgb access to the scan lines valid.
    const QImage src = source.convertToFormat(QImage::Format_ARGB32);
    QImage dst(src.size(), QImage::Format_ARGB32);
    const int w = src.width(), h = src.height();
    std::vector<int> valeurs;
    for (int y = 0; y < h; ++y) {
        auto* ligne = reinterpret_cast<QRgb*>(dst.scanLine(y));
        for (int x = 0; x < w; ++x) {
            int canaux[3];
            for (int c = 0; c < 3; ++c) {
                // The list is refilled for each channel, so fn may reorder it freely, as the
                // median does. It holds (2r+1)² values, 9 for r = 1, and at least one for r = 0.
                valeurs.clear();
                for (int dy = -r; dy <= r; ++dy)
                    for (int dx = -r; dx <= r; ++dx) {
                        // Clamping repeats the border pixels outside the picture, so a corner gets
                        // as many values as the middle.
                        const QRgb p = src.pixel(std::clamp(x + dx, 0, w - 1), std::clamp(y + dy, 0, h - 1));
                        valeurs.push_back(c == 0 ? qRed(p) : c == 1 ? qGreen(p) : qBlue(p));
                    }
                canaux[c] = fn(valeurs);
            }
            // Alpha is copied from the centre pixel; only the three colours are filtered.
            ligne[x] = qRgba(canaux[0], canaux[1], canaux[2], qAlpha(src.pixel(x, y)));
        }
    }
    return dst;
}

// Mean of each neighbourhood, rounded down. A radius of 0 gives the same colours back.
QImage LeadFlou(const QImage& source, int r)
{
    return LeadVoisinage(source, r, [](std::vector<int>& v) {
        long total = 0;
        for (int x : v)
            total += x;
        return int(total / long(v.size()));
    });
}

} // namespace

// Size as displayed: under a quarter turn the stored height is the width, so callers can lay out
// the picture without turning it.
qint32 TLeadTools::Width() const
{
    const bool quart =
        FPerspective == LEAD_PERSPECTIVE_QUART_HORAIRE || FPerspective == LEAD_PERSPECTIVE_QUART_ANTIHORAIRE;
    return quart ? FImage.height() : FImage.width();
}

qint32 TLeadTools::Height() const
{
    const bool quart =
        FPerspective == LEAD_PERSPECTIVE_QUART_HORAIRE || FPerspective == LEAD_PERSPECTIVE_QUART_ANTIHORAIRE;
    return quart ? FImage.width() : FImage.height();
}

qint32 TLeadTools::bitsparPixel() const
{
    return Alloue ? FImage.depth() : 0;
}

// The quarter turn is made anew on each call and FImage stays as it is; without one, the stored
// picture is returned, sharing its pixels.
QImage TLeadTools::ImageAffichee() const
{
    if (FPerspective == LEAD_PERSPECTIVE_QUART_HORAIRE)
        return FImage.transformed(QTransform().rotate(90));
    if (FPerspective == LEAD_PERSPECTIVE_QUART_ANTIHORAIRE)
        return FImage.transformed(QTransform().rotate(-90));
    return FImage;
}

bool TLeadTools::VerifieRetour(qint32 resultat) const
{
    // 0 counts as a failure like the negative codes; only a positive result passes.
    if (resultat > 0)
        return true;
    if (!silence)
        ShowMessageBox(QStringLiteral("Erreur LTWIN90 N° : %1").arg(resultat), QStringLiteral("Information"),
                       MB_OK | MB_ICONINFORMATION);
    return false;
}

// Starts from a white picture, since a new QImage has undefined pixels. The answer is 0 in every
// case, so Alloue is what tells whether the picture exists.
qint32 TLeadTools::CreateBitmap(qint32 width, qint32 height, qint32 bitParPixels)
{
    LibereLaImage();
    if (width > 0 && height > 0)
        FImage = QImage(width, height, LeadFormatPourBits(bitParPixels));
    if (!FImage.isNull())
        FImage.fill(Qt::white);
    Alloue = !FImage.isNull();
    return 0;
}

// Reads from donnees when it is given, otherwise from fichier. The old picture is released first,
// so after a failure the object is empty, with Alloue false and the view reset.
qint32 TLeadTools::Charge(const QByteArray* donnees, const QString& fichier)
{
    LibereLaImage();
    QImage image;
    if (donnees) {
        QBuffer buffer;
        buffer.setData(*donnees);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        // Orientation tags in the picture are ignored: the pixels are kept as stored, and only
        // this class's own operations turn them.
        reader.setAutoTransform(false);
        image = reader.read();
    } else {
        // Stored names may be Windows paths in another case.
        // Read through its links, but only a regular file, never waited on.
        const QString chemin = ResolveExistingPath(fichier);
        QByteArray octets;
        if (!LitFichierOrdinaire(chemin.isEmpty() ? ToNativePath(fichier) : chemin, octets, TLien::Suivi)) {
            FPerspective = 0;
            return LEAD_ERREUR_LECTURE;
        }
        QBuffer buffer(&octets);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        reader.setAutoTransform(false);
        image = reader.read();
    }
    FPerspective = 0;
    if (image.isNull())
        return LEAD_ERREUR_FORMAT;
    FImage = image;
    Alloue = true;
    return 1;
}

void TLeadTools::LoadFromFile(const QString& FileName)
{
    FNomFichier = FileName;
    // The result is only kept, with no message shown, so the caller has to look at it or at
    // Alloue.
    FResultLoadFromFile = Charge(nullptr, FileName);
}

void TLeadTools::LoadFromStream(TStream& st)
{
    // Reads the whole stream from its start, wherever the caller left the position.
    st.SetPosition(0);
    QByteArray donnees(st.Size(), Qt::Uninitialized);
    // Cut to the number of bytes really read, so the uninitialized rest of the buffer never
    // reaches the decoder.
    donnees.resize(st.Read(donnees.data(), donnees.size()));
    Charge(&donnees, QString());
}

bool TLeadTools::SaveToFile(const QString& FileName, qint32 Format, qint32 Bits, qint32 FacteurCompression)
{
    qint32 resultat = LEAD_ERREUR_PAS_IMAGE;
    if (Alloue) {
        QByteArray format;
        switch (Format) {
        case LEAD_FORMAT_GIF:
            format = "gif";
            break;
        case LEAD_FORMAT_TIF:
            format = "tiff";
            break;
        case LEAD_FORMAT_BMP:
            format = "bmp";
            break;
        case LEAD_FORMAT_JPEG:
            format = "jpeg";
            break;
        case LEAD_FORMAT_PNG:
            format = "png";
            break;
        }
        // An unknown Format is refused before anything is encoded, and the file on disk is not
        // touched.
        if (format.isEmpty()) {
            resultat = LEAD_ERREUR_FORMAT;
        } else {
            // Encoded in memory, then put under its name whole, never
            // through what stands there (see fichiercompagnon.h).
            QByteArray octets;
            QBuffer tampon(&octets);
            tampon.open(QIODevice::WriteOnly);
            QImageWriter writer(&tampon, format);
            // Factor 0 is the best quality, 255 the strongest compression.
            writer.setQuality(100 - std::clamp(FacteurCompression, 0, 255) * 100 / 255);
            QImage image = ImageAffichee();
            // Any other Bits value keeps the picture's own format and leaves the choice of depth
            // to the writer.
            if (Bits == 1 || Bits == 8 || Bits == 24)
                image = image.convertToFormat(Bits == 1   ? QImage::Format_Mono
                                              : Bits == 8 ? QImage::Format_Grayscale8
                                                          : QImage::Format_RGB888);
            resultat = writer.write(image) ? 1 : LEAD_ERREUR_ECRITURE;
            QString raison;
            if (resultat == 1 && !RemplaceCompagnon(ResolvePathForWrite(FileName), octets, &raison)) {
                // The file's name and why it was not written say more than
                // the library's number.
                if (!silence)
                    ShowMessageBox(raison, QStringLiteral("Information"), MB_OK | MB_ICONINFORMATION);
                // Leaves here because the reason was already shown; resultat still says 1, since
                // the encoding itself succeeded.
                return false;
            }
        }
    }
    if (resultat == 1)
        return true;
    VerifieRetour(resultat);
    return false;
}

void TLeadTools::Draw(TCanvas* ACanvas, const TRect& Rect)
{
    if (!Alloue || !ACanvas)
        return;
    ACanvas->StretchDraw(Rect, ImageAffichee());
}

void TLeadTools::CopyRect(TCanvas* ACanvas, const TRect& Rect)
{
    if (!Alloue || !ACanvas)
        return;
    // Rect is the part taken from the displayed picture; it is stretched over the canvas's whole
    // clip rectangle.
    const TRect dest = ACanvas->ClipRect();
    ACanvas->Painter().drawImage(LeadQRect(dest), ImageAffichee(), LeadQRect(Rect));
}

qint32 TLeadTools::DrawEfx(TCanvas* ACanvas, const TRect& Rect, qint32 Fx)
{
    Q_UNUSED(Fx);
    if (!Alloue || !ACanvas)
        return 0;
    // Filled before drawing, so transparent parts of the picture show the fill and not what was
    // there before.
    ACanvas->FillRect(Rect);
    ACanvas->StretchDraw(Rect, ImageAffichee());
    VerifieRetour(1);
    return 1;
}

void TLeadTools::PrintImg(TCanvas* ACanvas, qint32 nX, qint32 nY, qint32 nWidth, qint32 nHeight, bool fEndDoc)
{
    // The print job is the printer's to end: the flag asks nothing here.
    Q_UNUSED(fEndDoc);
    if (!Alloue || !ACanvas)
        return;
    ACanvas->StretchDraw(TRect{nX, nY, nX + nWidth, nY + nHeight}, ImageAffichee());
}

qint32 TLeadTools::ConvertFromDDB(const QImage& Bmp)
{
    LibereLaImage();
    const qint32 resultat = Bmp.isNull() ? LEAD_ERREUR_PAS_IMAGE : 1;
    if (resultat > 0)
        FImage = Bmp;
    Alloue = resultat > 0;
    if (!Alloue && !silence)
        ShowMessageBox(QStringLiteral("Erreur : ") + QString::number(resultat), MB_OK);
    return resultat;
}

void TLeadTools::ChangeToDDB(TCanvas* Cv)
{
    Q_UNUSED(Cv);
    const QImage image = ImageAffichee();
    if (image.isNull()) {
        if (!silence)
            ShowMessageBox(QStringLiteral("Erreur"), MB_OK);
        return;
    }
    // A snapshot of the displayed picture, quarter turn included. Later changes to FImage do not
    // reach it, as QImage separates shared pixels when one side is written.
    FImageBmp = image;
    Alloue = true;
}

qint32 TLeadTools::LeadToBmp(QImage& DelphiBitmap, qint32 bitParPixels) const
{
    if (!Alloue)
        return LEAD_ERREUR_PAS_IMAGE;
    // A depth other than 1 or 8 gives 24-bit RGB. Without a picture, DelphiBitmap is left
    // untouched.
    const QImage::Format format = bitParPixels == 1   ? QImage::Format_Mono
                                  : bitParPixels == 8 ? QImage::Format_Grayscale8
                                                      : QImage::Format_RGB888;
    DelphiBitmap = ImageAffichee().convertToFormat(format);
    return 1;
}

QImage TLeadTools::RotationFine(double degres, const QColor& fond) const
{
    const QTransform rotation = QTransform().rotate(degres);
    // The turned picture can reach into negative coordinates, so its frame is measured first. A
    // 100 x 50 picture turned by 90 degrees covers x from -50 to 0 and y from 0 to 100.
    const QRect cadre = rotation.mapRect(QRectF(FImage.rect())).toAlignedRect();
    QImage resultat(cadre.size(), QImage::Format_ARGB32);
    resultat.fill(fond);
    QPainter painter(&resultat);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Brings the frame's corner to 0,0. The rotation is combined after it, so each point is turned
    // first and then shifted; the other order would send the shift in a turned direction.
    painter.translate(-cadre.topLeft());
    painter.setTransform(rotation, true);
    painter.drawImage(0, 0, FImage);
    painter.end();
    // One-bit and grey pictures get their format back; others become RGB32 without alpha, the
    // corners already being filled with fond.
    return FImage.depth() == 1 ? resultat.convertToFormat(QImage::Format_Mono)
                               : resultat.convertToFormat(FImage.format() == QImage::Format_Grayscale8
                                                              ? QImage::Format_Grayscale8
                                                              : QImage::Format_RGB32);
}

void TLeadTools::RotateBitmap(qint32 Angle)
{
    VerifieRetour(RotateBitmap(Angle, true));
}

qint32 TLeadTools::RotateBitmap(qint32 angleDeg, bool flagResize)
{
    // The picture always grows to hold the turned one.
    Q_UNUSED(flagResize);
    if (!Alloue)
        return LEAD_ERREUR_PAS_IMAGE;
    // The angle is in hundredths of a degree, clockwise when positive: 4500 turns by 45 degrees.
    // The turn starts from the stored picture, and a quarter turn of the view is dropped.
    FImage = RotationFine(angleDeg / 100.0, Qt::white);
    FPerspective = 0;
    return 1;
}

qint32 TLeadTools::RotateBitmapFond(qint32 Angle, TColor couleurFond)
{
    if (!Alloue)
        return LEAD_ERREUR_PAS_IMAGE;
    // Only the three low bytes, the colour itself, are kept from couleurFond.
    FImage = RotationFine(Angle / 100.0, ToQColor(TColor(quint32(couleurFond) & 0x00FFFFFF)));
    FPerspective = 0;
    return 1;
}

qint32 TLeadTools::MiroirHori()
{
    if (!Alloue)
        return LEAD_ERREUR_PAS_IMAGE;
    FImage = FImage.mirrored(true, false);
    return 1;
}

qint32 TLeadTools::MiroirVerti()
{
    if (!Alloue)
        return LEAD_ERREUR_PAS_IMAGE;
    FImage = FImage.mirrored(false, true);
    return 1;
}

qint32 TLeadTools::ChangeBitmapViewPerspective(qint32 perspective)
{
    if (!Alloue)
        return LEAD_ERREUR_PAS_IMAGE;
    FPerspective = perspective;
    return 1;
}

TColor TLeadTools::GetPixelColor(qint32 X, qint32 Y) const
{
    // X and Y refer to the stored picture, before any quarter turn of the view. Outside it, or
    // without a picture, the answer is 0.
    if (!Alloue || !FImage.valid(X, Y))
        return TColor(0);
    return FromQColor(QColor(FImage.pixel(X, Y)));
}

qint32 TLeadTools::Binarise(qint32 seuilLuminosite)
{
    // A one-bit picture already has two colours, so it is left alone.
    if (!Alloue || FImage.depth() == 1)
        return 1;
    QImage image = FImage.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* ligne = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int r = qRed(ligne[x]), g = qGreen(ligne[x]), b = qBlue(ligne[x]);
            // Lightness is halfway between the strongest and weakest channel: pure red gives (255
            // + 0) / 2 = 127, which turns white under a threshold of 126 but black under 127.
            const int lum = (std::max({r, g, b}) + std::min({r, g, b})) / 2;
            ligne[x] = lum > seuilLuminosite ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
        }
    }
    // Still 32 bits per pixel, though only black and white remain. FRegion is not consulted: the
    // whole picture is changed.
    FImage = image;
    return 1;
}

qint32 TLeadTools::AppliqueCouleur(TColor couleur, qint32 flags)
{
    if (!Alloue)
        return LEAD_ERREUR_PAS_IMAGE;
    // Colour is removed first, so the fill blends with grey levels only; flags is passed on as a
    // QPainter composition mode number.
    QImage image = FImage.convertToFormat(QImage::Format_Grayscale8).convertToFormat(QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode(flags));
    painter.fillRect(image.rect(), ToQColor(couleur));
    painter.end();
    FImage = image;
    return 1;
}

qint32 TLeadTools::CombineBitmap(TLeadTools& ImageDest, const TRect& Rect, const QPoint& Point,
                                 qint32 flags) const
{
    if (!Alloue || !ImageDest.Alloue)
        return LEAD_ERREUR_PAS_IMAGE;
    QPainter painter(&ImageDest.FImage);
    painter.setCompositionMode(QPainter::CompositionMode(flags));
    // The source part starts at Point and has the size of Rect, so nothing is scaled. It is
    // painted straight into the destination's stored picture.
    painter.drawImage(LeadQRect(Rect), FImage, QRect(Point, QSize(Rect.Width(), Rect.Height())));
    return 1;
}

qint32 TLeadTools::CopyBitmapRect(QImage& ImageDest, const TRect& Rect, bool& IsErreur) const
{
    const qint32 resultat = Alloue ? 1 : LEAD_ERREUR_PAS_IMAGE;
    if (resultat == 1)
        ImageDest = FImage.copy(LeadQRect(Rect));
    // True on success, whatever the name says.
    IsErreur = VerifieRetour(resultat);
    return resultat;
}

void TLeadTools::CopyBitmapRect(TLeadTools& LeadToolsDest, const TRect& Rect) const
{
    // The destination is emptied even when there is nothing to copy, so it never keeps an old
    // picture.
    LeadToolsDest.LibereLaImage();
    if (!Alloue)
        return;
    LeadToolsDest.FImage = FImage.copy(LeadQRect(Rect));
    LeadToolsDest.Alloue = !LeadToolsDest.FImage.isNull();
}

void TLeadTools::CopyBitmapRectFrom(const QImage& ImageSrce, const TRect& Rect)
{
    LibereLaImage();
    if (!ImageSrce.isNull())
        FImage = ImageSrce.copy(LeadQRect(Rect));
    Alloue = !FImage.isNull();
}

void TLeadTools::CopyBitmapFrom(const QImage& Image)
{
    LibereLaImage();
    FImage = Image;
    Alloue = !FImage.isNull();
}

void TLeadTools::CopyBitmapTo(QImage& Image) const
{
    if (Alloue)
        Image = FImage;
}

void TLeadTools::MoveImage(const QPoint& Pt)
{
    if (!Alloue)
        return;
    // Crops the same margin from opposite sides. With 100 x 80 and Pt (10, 5) the corners are (10,
    // 5) and (89, 74), both included, which leaves 80 x 70.
    FImage = FImage.copy(
        QRect(QPoint(Pt.x(), Pt.y()), QPoint(FImage.width() - Pt.x() - 1, FImage.height() - Pt.y() - 1)));
    Alloue = !FImage.isNull();
}

qint32 TLeadTools::SetRegionRect(const TRect& rect)
{
    // The region is in stored-picture pixels and is recorded even without a picture. Loading
    // another picture does not clear it; LibererRegion does.
    FRegion = QRegion(LeadQRect(rect));
    return Alloue ? 1 : LEAD_ERREUR_PAS_IMAGE;
}

qint32 TLeadTools::SetRegionEllipse(const TRect& rect)
{
    FRegion = QRegion(LeadQRect(rect), QRegion::Ellipse);
    return Alloue ? 1 : LEAD_ERREUR_PAS_IMAGE;
}

qint32 TLeadTools::LibererRegion()
{
    FRegion = QRegion();
    return 1;
}

// Puts a filter's result into FImage. resultat must have FImage's size, because it is laid at 0,0
// and clipped to the region, everything outside keeping its old pixels. The former format is
// restored, so filtering does not change the depth.
void TLeadTools::AppliqueFiltre(const QImage& resultat)
{
    const QImage::Format format = FImage.depth() == 1 ? QImage::Format_Mono : FImage.format();
    // An empty region means no limit: the whole picture takes the result.
    if (FRegion.isEmpty()) {
        FImage = resultat.convertToFormat(format);
        return;
    }
    QImage image = FImage.convertToFormat(QImage::Format_ARGB32);
    QPainter painter(&image);
    painter.setClipRegion(FRegion);
    painter.drawImage(0, 0, resultat);
    painter.end();
    FImage = image.convertToFormat(format);
}

qint32 TLeadTools::FlouterImage(qint32 level)
{
    if (!Alloue)
        return LEAD_ERREUR_PAS_IMAGE;
    if (level < 1)
        return LEAD_ERREUR_PARAMETRE;
    // level is a window width halved to a radius: 1 changes nothing, 3 averages 3 x 3 pixels, and
    // 4 gives radius 2, so 5 x 5.
    AppliqueFiltre(LeadFlou(FImage, level / 2));
    return 1;
}

qint32 TLeadTools::MedianFilter(qint32 taille)
{
    if (!Alloue)
        return LEAD_ERREUR_PAS_IMAGE;
    if (taille < 1)
        return LEAD_ERREUR_PARAMETRE;
    AppliqueFiltre(LeadVoisinage(FImage, taille / 2, [](std::vector<int>& v) {
        // Only the middle value has to be in place, so a partial ordering is enough. The count is
        // odd, 9 values for taille 3 with the median at index 4, and each channel gets its own
        // median.
        std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
        return v[v.size() / 2];
    }));
    return 1;
}

qint32 TLeadTools::EmbossBitmap(qint32 Direction, qint32 Width)
{
    if (!Alloue)
        return LEAD_ERREUR_PAS_IMAGE;
    const double rad = Direction * M_PI / 180;
    // Direction is in degrees, counter-clockwise from the right; the sine is negated because y
    // grows downwards. Direction 45 with Width 1 gives dx = 1, dy = -1.
    const int dx = qRound(std::cos(rad) * std::max(1, Width)),
              dy = -qRound(std::sin(rad) * std::max(1, Width));
    const QImage gris = FImage.convertToFormat(QImage::Format_Grayscale8);
    QImage resultat(gris.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < gris.height(); ++y)
        for (int x = 0; x < gris.width(); ++x) {
            const int a = qGray(gris.pixel(std::clamp(x + dx, 0, gris.width() - 1),
                                           std::clamp(y + dy, 0, gris.height() - 1)));
            const int b = qGray(gris.pixel(std::clamp(x - dx, 0, gris.width() - 1),
                                           std::clamp(y - dy, 0, gris.height() - 1)));
            // Flat areas come out mid-grey at 128 and edges lighter or darker: a = 200 and b = 100
            // give 228.
            resultat.scanLine(y)[x] = uchar(std::clamp(128 + a - b, 0, 255));
        }
    AppliqueFiltre(resultat);
    return 1;
}

qint32 TLeadTools::SharpenBitmap(qint32 Force)
{
    if (!Alloue)
        return LEAD_ERREUR_PAS_IMAGE;
    const QImage src = FImage.convertToFormat(QImage::Format_ARGB32);
    const QImage flou = LeadFlou(src, 1);
    QImage resultat(src.size(), QImage::Format_ARGB32);
    // Moves each pixel away from (sharpen) or towards (smooth) its
    // neighbourhood's mean.
    const double k = std::clamp(Force, -1000, 1000) / 1000.0;
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x) {
            const QRgb p = src.pixel(x, y), f = flou.pixel(x, y);
            auto canal = [k](int v, int m) { return std::clamp(qRound(v + k * (v - m)), 0, 255); };
            resultat.setPixel(x, y,
                              qRgba(canal(qRed(p), qRed(f)), canal(qGreen(p), qGreen(f)),
                                    canal(qBlue(p), qBlue(f)), qAlpha(p)));
        }
    AppliqueFiltre(resultat);
    return 1;
}

qint32 TLeadTools::ModifTSI(qint32 teinte, qint32 saturation, qint32 intensite)
{
    if (!Alloue)
        return LEAD_ERREUR_PAS_IMAGE;
    QImage image = FImage.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            QColor c = QColor::fromRgba(image.pixel(x, y)).toHsv();
            // A grey has no hue, which Qt marks with -1, and must keep it. The double modulo
            // handles negative shifts: hue 10 with teinte -30 gives -20, then 340.
            const int h = c.hsvHue() < 0 ? -1 : ((c.hsvHue() + teinte) % 360 + 360) % 360;
            // Intensity and saturation are changes in thousandths: 500 multiplies by 1.5, and
            // -1000 brings the value to 0.
            const int v = std::clamp(qRound(c.value() * (1 + intensite / 1000.0)), 0, 255);
            const int s = std::clamp(qRound(c.hsvSaturation() * (1 + saturation / 1000.0)), 0, 255);
            c.setHsv(h, s, v, c.alpha());
            image.setPixel(x, y, c.rgba());
        }
    AppliqueFiltre(image);
    return 1;
}

// Answers the angle found and drops the result code, so a missing picture also gives 0.
qint32 TLeadTools::Redressement()
{
    qint32 angle = 0;
    Redressement(angle);
    return angle;
}

// Finds the page's tilt in hundredths of a degree, clockwise when positive, and turns the stored
// picture back by it. Tilts are searched from -10 to +10 degrees in steps of 0.1.
qint32 TLeadTools::Redressement(qint32& angle)
{
    angle = 0;
    if (!Alloue)
        return LEAD_ERREUR_PAS_IMAGE;
    // Projection profile: the text lines of a straight page make the row
    // sums of dark pixels the most uneven. Measured on a reduced copy.
    QImage petit = FImage.width() > 800 ? FImage.scaledToWidth(800) : FImage;
    petit = petit.convertToFormat(QImage::Format_Grayscale8);
    std::vector<QPoint> sombres;
    for (int y = 0; y < petit.height(); ++y) {
        const uchar* ligne = petit.constScanLine(y);
        for (int x = 0; x < petit.width(); ++x)
            if (ligne[x] < 128)
                sombres.emplace_back(x, y);
    }
    // Without dark pixels there is nothing to measure: the page counts as straight and stays
    // unchanged.
    if (sombres.empty())
        return 1;
    double meilleurScore = -1;
    int meilleur = 0;
    const double cx = petit.width() / 2.0, cy = petit.height() / 2.0;
    std::vector<int> lignes;
    for (int centiemes = -1000; centiemes <= 1000; centiemes += 10) {
        const double rad = centiemes / 100.0 * M_PI / 180;
        const double s = std::sin(rad), c = std::cos(rad);
        lignes.assign(size_t(petit.height() + petit.width()) * 2 + 1, 0);
        // Turned rows can be negative, so they are shifted by height plus width. For a reduced
        // page of 800 x 1000 the shift is 1800 and there are 3601 counters.
        const int decal = petit.height() + petit.width();
        for (const QPoint& p : sombres) {
            // Row of the pixel once the page is turned back by the tried angle around its centre;
            // the column does not matter for row sums.
            const int yr = qRound(-(p.x() - cx) * s + (p.y() - cy) * c + cy);
            ++lignes[size_t(std::clamp(yr + decal, 0, int(lignes.size()) - 1))];
        }
        double score = 0;
        // Squaring rewards concentration: 20 dark pixels in one row score 400, but only 200 when
        // split over two rows.
        for (int n : lignes)
            score += double(n) * n;
        if (score > meilleurScore + 1e-9) {
            meilleurScore = score;
            meilleur = centiemes;
        }
    }
    angle = meilleur;
    // The reduction kept the proportions, so the angle measured on the small copy holds for the
    // full-size picture.
    if (meilleur != 0)
        FImage = RotationFine(-meilleur / 100.0, Qt::white);
    return 1;
}

void TLeadTools::InitBitmap()
{
    FImage = QImage();
    FPerspective = 0;
}

// FPerspective and FRegion are left alone, which is why Charge resets the view itself.
void TLeadTools::LibereLaImage()
{
    FImage = QImage();
    Alloue = false;
}

void SetCanvasImprimanteCourante(std::function<TCanvas*()> fournisseur)
{
    gLeadCanvasImprimante = std::move(fournisseur);
}

// The supplier is asked on every call, so the answer follows the current print job; null means
// there is no printer canvas.
TCanvas* CanvasImprimanteCourante()
{
    return gLeadCanvasImprimante ? gLeadCanvasImprimante() : nullptr;
}

// On the printer, the picture is drawn directly at its place in R. Elsewhere it is first drawn
// into a white bitmap of the target size, which is then put on CV at R's corner.
void DessineImageDansRect(TMarlCanvas& CV, const TRect& R, const QString& fichier, bool Adoucir,
                          bool GarderProportions)
{
    TLeadTools lead;
    lead.LoadFromFile(fichier);
    // Nothing to paint, and no size to scale by.
    if (!lead.Alloue || lead.Width() <= 0 || lead.Height() <= 0)
        return;
    TCanvas* imprimante = CanvasImprimanteCourante();
    const bool surImprimante = imprimante != nullptr && CV.IsSameCanvas(imprimante);
    TRect cible = R;
    QPoint coin;
    if (!surImprimante) {
        coin = QPoint(R.Left, R.Top);
        // Off the printer the target is relative to the bitmap, so it starts at 0,0; coin keeps
        // the real place, and abs accepts an R with swapped sides.
        cible = TRect{0, 0, std::abs(R.Width()), std::abs(R.Height())};
    }
    if (GarderProportions) {
        // The smaller ratio makes both sides fit: 400 x 200 in a 200 x 200 target scales by 0.5 to
        // 200 x 100, against the top left corner and not centred.
        const double echelle =
            std::min(double(cible.Height()) / lead.Height(), double(cible.Width()) / lead.Width());
        cible.Right = cible.Left + qRound(lead.Width() * echelle);
        cible.Bottom = cible.Top + qRound(lead.Height() * echelle);
    }
    if (!surImprimante && !GarderProportions && !Adoucir) {
        // A smaller picture is not enlarged.
        if (lead.Width() < cible.Width())
            cible.Right = lead.Width();
        if (lead.Height() < cible.Height())
            cible.Bottom = lead.Height();
    }
    if (Adoucir)
        lead.SharpenBitmap(-300);
    if (surImprimante) {
        lead.Draw(imprimante, cible);
        return;
    }
    if (cible.Width() <= 0 || cible.Height() <= 0)
        return;
    QImage bitmap(cible.Width(), cible.Height(), QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    {
        QPainter painter(&bitmap);
        TCanvas canvas(painter);
        lead.Draw(&canvas, cible);
    }
    CV.Draw(coin.x(), coin.y(), bitmap);
}

// n is a power of ten. Ranks without a name of their own are written as a power, so 4 gives 10^4.
QString NomRangChiffre(qint32 n)
{
    switch (n) {
    case 0:
        return QStringLiteral("Unité");
    case 1:
        return QStringLiteral("Dizaine");
    case 2:
        return QStringLiteral("Centaine");
    case 3:
        return QStringLiteral("Millier");
    case 6:
        return QStringLiteral("Million");
    case 9:
        return QStringLiteral("Milliard");
    default:
        return QStringLiteral("10^") + QString::number(n);
    }
}

namespace {

bool LeadEstTexte(const TVariant& v)
{
    return v.VarType() == varString || v.VarType() == varUString || v.VarType() == varOleStr;
}

// -1, 0 or 1; throws when the two values cannot be compared.
int LeadCompareVariants(const TVariant& a, const TVariant& b)
{
    if (a.IsEmpty() || a.IsNull() || b.IsEmpty() || b.IsNull())
        throw Exception(QStringLiteral("Comparaison de variants impossible"));
    if (LeadEstTexte(a) && LeadEstTexte(b)) {
        const int c = QString::compare(a.AsString(), b.AsString());
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    const double x = a.AsDouble(), y = b.AsDouble();
    return x < y ? -1 : x > y ? 1 : 0;
}

} // namespace

// Both bounds are excluded, whatever Inclusif says. That flag also accepts bounds given in reverse
// order: 5 with Min 10 and Max 1 is inside only when it is set.
bool VariantDansIntervalle(const TVariant& V, const TVariant& Min, const TVariant& Max, bool Inclusif)
{
    try {
        if (LeadCompareVariants(Min, V) < 0 && LeadCompareVariants(V, Max) < 0)
            return true;
        return Inclusif && LeadCompareVariants(Max, V) < 0 && LeadCompareVariants(V, Min) < 0;
    } catch (const std::exception&) {
        // Values that cannot be compared count as outside the interval, so callers need not handle
        // the exception.
        return false;
    }
}
