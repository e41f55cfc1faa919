/*
 * Keeps a picture as bitmap bytes and paints it scaled into its place on the page. Loading a file
 * fills both the bytes and the decoded image, while bytes set directly are decoded on the first
 * request and then cached. A record stores the path and, if SaveIm is set, the bytes, which on
 * loading replace whatever the path gave.
 */
#include "paper/layout/tomr_image.h"

#include "base/streamio.h"
#include "paper/layout/centiemes.h"
#include "paper/layout/tcustompage.h"
#include "paper/layout/tmarlcanvas.h"
#include "paper/layout/tomr_texte.h"
#include "platform/exception.h"
#include "platform/tstream.h"
#include "platform/winpath.h"

#include <QBuffer>
#include <QFile>

void TOMR_Image::Init(TCustomPage* Page, const QStringList& Chaines)
{
    TCustomOMR_QOMB::Init(Page, Chaines);
    // SetChemin keeps the old bytes when the file cannot be loaded, so they are cleared first.
    FOctets.clear();
    FImage = QImage();
    FDecodee = false;
    if (Chaines.size() >= 3) {
        SetChemin(Chaines.at(0));
        HAv = omr1::Entier(Chaines, 1, 0);
        HAP = omr1::Entier(Chaines, 2, 0);
        Centree = omr1::Entier(Chaines, 3, 0);
        if (Centree < 0 || Centree > 2)
            Centree = 0;
        SetWidth(omr1::Entier(Chaines, 4, 0));
        SetHeight(omr1::Entier(Chaines, 5, 0));
        SaveIm = true;
    }
}

void TOMR_Image::SetChemin(const QString& Value)
{
    FChemin = Value;
    const QString fichier = Value.isEmpty() ? QString() : ResolveExistingPath(Value);
    if (fichier.isEmpty() || !FileExists(fichier))
        return;
    QImage image(fichier);
    if (image.isNull())
        return;
    // Stored records hold bitmap files whatever the picture was loaded from.
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    image.save(&tampon, "BMP");
    FOctets = octets;
    FImage = image;
    FDecodee = true;
}

void TOMR_Image::SetOctetsImage(const QByteArray& Value)
{
    FOctets = Value;
    FImage = QImage();
    FDecodee = false;
}

const QImage& TOMR_Image::Image() const
{
    if (!FDecodee) {
        FImage = QImage::fromData(FOctets);
        // Set even when decoding fails, so unusable bytes are tried once and not at every paint.
        FDecodee = true;
    }
    return FImage;
}

void TOMR_Image::Sauvegarde(TStream& S)
{
    TCustomOMR_QOMB::Sauvegarde(S);
    omr1::EcritChaine(S, FChemin);
    StreamWriteInt32(S, HAv);
    StreamWriteInt32(S, HAP);
    StreamWriteInt32(S, Centree);
    StreamWriteBool(S, SaveIm);
    if (SaveIm) {
        StreamWriteInt32(S, qint32(FOctets.size()));
        S.WriteBuffer(FOctets.constData(), FOctets.size());
    }
}

void TOMR_Image::Chargement(TStream& S)
{
    TCustomOMR_QOMB::Chargement(S);
    QString chemin;
    if (omr1::LitChaine(S, chemin))
        SetChemin(chemin);
    omr1::LitEntier(S, HAv);
    omr1::LitEntier(S, HAP);
    omr1::LitEntier(S, Centree);
    omr1::LitBool(S, SaveIm);
    qint32 n = 0;
    if (SaveIm && omr1::LitEntier(S, n)) {
        // Checked before allocating, so a damaged size raises a read error instead of asking for a
        // huge or negative length.
        if (n < 0 || n > S.Remaining())
            throw EReadError(SReadError);
        QByteArray octets(n, '\0');
        S.ReadBuffer(octets.data(), n);
        SetOctetsImage(octets);
    }
}

void TOMR_Image::Paint(qint32 PPP, TMarlCanvas& Cv, qint32 PlusX, qint32 PlusY)
{
    TCustomOMR_QOMB::Paint(PPP, Cv, PlusX, PlusY);
    const QImage& image = Image();
    if (image.isNull() || image.height() <= 0 || image.width() <= 0)
        return;
    TRect r = Place(PPP);
    r = TRect{r.Left + PlusX, r.Top + PlusY + CentiemeVersPixel(HAv, PPP), r.Right + PlusX,
              r.Bottom + PlusY - CentiemeVersPixel(HAP, PPP)};
    const qint32 hCible = r.Bottom - r.Top;
    const qint32 wDessin = r.Right - r.Left;
    // Fits the height first: a 400 by 200 picture in a 300 by 100 area scales by 0.5 to 200 wide.
    // Centree 0 keeps that width, while 1 and 2 stretch it to 300.
    double echelle = double(hCible) / image.height();
    if (image.width() * echelle > wDessin) {
        // In an area 150 wide the width decides: scale 0.375, height 75, placed 12 pixels down
        // from the top.
        echelle = double(wDessin) / image.width();
        const qint32 h = qint32(image.height() * echelle);
        r.Top += (hCible - h) / 2;
        r.Bottom = r.Top + h;
    } else if (Centree == 0) {
        r.Right = r.Left + qint32(image.width() * echelle);
    }
    if (FParent != nullptr && FParent->rotation == 2)
        Cv.StretchDraw(r, image.transformed(QTransform().rotate(180)));
    else
        Cv.StretchDraw(r, image);
}
