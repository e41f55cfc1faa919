/*
 * Keeps a picture by its file name and paints it in the drawing's rectangle, on the screen or on
 * the printer. The name is what gets saved, so the picture is read again from disk on loading and
 * on copying. Interactive changes go through a setter that refuses an unreadable picture, while
 * document loading takes the tolerant path. Natural sizes come from the pixel counts and the
 * display resolution, and painting works out its own scale from the target rectangle.
 */
#include "paper/layout/tflottantimage.h"

#include "base/streamio.h"
#include "paper/layout/centiemes.h"
#include "paper/layout/tcustompage.h"
#include "paper/layout/tmarlcanvas.h"
#include "platform/exception.h"
#include "platform/tcanvas.h"
#include "platform/tinifile.h"
#include "platform/tstream.h"
#include "platform/winpath.h"

#include <cmath>
#include <QPainter>

namespace {

QString ImageCheminExistant(const QString& Nom)
{
    if (Nom.trimmed().isEmpty())
        return QString();
    const QString chemin = ResolveExistingPath(Nom);
    return !chemin.isEmpty() && FileExists(chemin) ? chemin : QString();
}

// Halves go to the even neighbour under the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
qint32 ImageArrondi(double v)
{
    return qint32(std::nearbyint(v));
}

} // namespace

void TFlottantImage::Init(TCustomPage* Page, const QStringList& Chaines)
{
    TCustomObjetFlottant::Init(Page, Chaines);
    FPlace.Top = 0;
    FPlace.Left = 0;
    FStretch = true;
    FAlignment = TOMRAlignH::taLeftJustify;
    FDejaDessine = false;
    CalculRect();
}

void TFlottantImage::CopySource(const TCustomOMR& Source)
{
    TCustomObjetFlottant::CopySource(Source);
    if (const auto* i = dynamic_cast<const TFlottantImage*>(&Source)) {
        // The name is copied and the file read again, so a copy can throw just as SetNomFichier
        // does.
        SetNomFichier(i->FNomFichier);
        SetStretch(i->FStretch);
    }
}

void TFlottantImage::SetNomFichier(const QString& Value)
{
    FNomFichier = Value;
    const QString chemin = ImageCheminExistant(Value);
    if (chemin.isEmpty())
        return;
    // The trial load goes into a separate object, so that a file giving no picture throws before
    // FFichierImage is touched.
    TLeadTools essai;
    essai.LoadFromFile(chemin);
    if (essai.LaImage().isNull())
        throw Exception(QStringLiteral("Impossible de charger l'image."));
    FFichierImage.LoadFromFile(chemin);
    SetMustRefresh(true);
}

void TFlottantImage::ChargeImageLue()
{
    const QString chemin = ImageCheminExistant(FNomFichier);
    if (chemin.isEmpty())
        return;
    FFichierImage.LoadFromFile(chemin);
    SetMustRefresh(true);
}

void TFlottantImage::SetStretch(bool Value)
{
    if (Value == FStretch)
        return;
    FStretch = Value;
    SetMustRefresh(true);
}

void TFlottantImage::SetAlignment(TOMRAlignH Value)
{
    if (Value == FAlignment)
        return;
    FAlignment = Value;
    SetMustRefresh(true);
}

void TFlottantImage::SaveChampsFlottant(TStream& S)
{
    StreamWriteAnsiStr(S, FNomFichier);
    StreamWriteBool(S, FStretch);
}

void TFlottantImage::LoadChampsFlottant(TStream& S)
{
    if (S.Remaining() >= 4) {
        const qint64 debut = S.Position();
        // The length is read ahead and compared with the bytes left, so that a damaged one raises
        // EReadError before the string is read. The position then goes back, because the string
        // read starts at that length.
        if (StreamReadInt32(S) > S.Remaining())
            throw EReadError(SReadError);
        S.SetPosition(debut);
        StreamReadAnsiStr(S, FNomFichier);
        ChargeImageLue();
    } else {
        // Under four bytes cannot hold a length. Skipping them keeps the stretch flag from being
        // read out of the remains.
        S.Seek(0, TSeekOrigin::soEnd);
    }
    if (S.Remaining() >= 1)
        FStretch = StreamReadBool(S);
}

void TFlottantImage::Sauvegarde(TStream& S)
{
    // Calls the TOMR_GCustom block directly, so this form lacks the index, page and model fields
    // that SaveToStream adds. Chargement must read in the same order.
    TOMR_GCustom::Sauvegarde(S);
    SaveChampsFlottant(S);
}

void TFlottantImage::Chargement(TStream& S)
{
    TOMR_GCustom::Chargement(S);
    LoadChampsFlottant(S);
}

void TFlottantImage::LoadSectionOMR1(const TIniFile& Fich, const QString& Section, qint32 version,
                                     const QStringList&)
{
    FNomFichier =
        Fich.ReadString(Section, version != 0 ? QStringLiteral("LN") : QStringLiteral("LeNom"), QString());
    ChargeImageLue();
}

qint32 TFlottantImage::Resolution() const
{
    const qint32 r = FParent != nullptr ? FParent->ResolutionAffichage() : 96;
    // The result is used as a divisor, so it never falls below 1. Without a page, 96 is assumed.
    return qMax(1, r);
}

qint32 TFlottantImage::LargeurOrigine() const
{
    const qint32 w = ImageWidth();
    if (w < 0 || w > 1000000)
        return -1;
    // An inch is 2540 hundredths of a millimetre: 300 pixels at 96 per inch give 7937.5, rounded
    // to 7938.
    return ImageArrondi(double(w) * 2540.0 / Resolution());
}

qint32 TFlottantImage::HauteurOrigine() const
{
    // Measured like the width: height × resolution / 254 gave a figure in
    // no unit at all (113 for a picture 300 pixels high at 96).
    const qint32 h = ImageHeight();
    if (h < 0 || h > 1000000)
        return -1;
    return ImageArrondi(double(h) * 2540.0 / Resolution());
}

void TFlottantImage::GetTailleImageInitMM(qint32& L, qint32& H) const
{
    // Without a page, L and H keep whatever the caller put in them.
    if (FParent == nullptr)
        return;
    L = ImageArrondi(double(ImageWidth()) * 2540.0 / Resolution());
    H = ImageArrondi(double(ImageHeight()) * 2540.0 / Resolution());
}

void TFlottantImage::RetourTailleOrig()
{
    if (FParent == nullptr)
        return;
    qint32 w = ImageArrondi(double(ImageWidth()) * 2540.0 / Resolution());
    qint32 h = ImageArrondi(double(ImageHeight()) * 2540.0 / Resolution());
    // Both sides are halved together to keep the proportions. For a page 21000 wide, a picture of
    // 50000 by 30000 becomes 25000 by 15000, then 12500 by 7500. The second loop does the same for
    // the height.
    while (w > FParent->TailleHorizontalReel()) {
        w /= 2;
        h /= 2;
    }
    while (h > FParent->TailleVerticalReel()) {
        w /= 2;
        h /= 2;
    }
    SetWidth(w);
    SetHeight(h);
}

void TFlottantImage::PaintBitmap(TCanvas& Canvas, const TRect& DestRect, const QImage& Bitmap)
{
    Canvas.StretchDraw(DestRect, Bitmap);
}

void TFlottantImage::Paint(qint32 PPP, TMarlCanvas& Cv, qint32 PlusX, qint32 PlusY)
{
    SetMustRefresh(false);
    if (FFichierImage.LaImage().isNull() || Cv.Canvas() == nullptr)
        return;
    TRect r = RectPeinture(PPP, PlusX, PlusY);
    // Without stretching, the smaller of the two ratios is used so that the whole picture fits. A
    // 100 by 100 picture in a rectangle 400 wide and 200 high, with a divisor of 1, gets scale 2
    // and is drawn 200 by 200. Centred, it loses 100 on either side; vertically it stays at the
    // top.
    if (!FStretch && ImageWidth() > 0 && ImageHeight() > 0) {
        const double diviseur = Cv.Diviseur != 0.0 ? Cv.Diviseur : 1.0;
        const double echelle =
            qMin(double(r.Bottom - r.Top) / ImageHeight(), double(r.Right - r.Left) / ImageWidth()) /
            diviseur;
        const qint32 w = ImageArrondi(ImageWidth() * echelle);
        switch (FAlignment) {
        case TOMRAlignH::taCenter: {
            const qint32 marge = qAbs(r.Right - r.Left) - w;
            r.Left += marge / 2;
            r.Right -= marge / 2;
            break;
        }
        case TOMRAlignH::taRightJustify:
            r.Left = r.Right - w;
            break;
        case TOMRAlignH::taLeftJustify:
            r.Right = r.Left + w;
            break;
        }
        r.Bottom = r.Top + ImageArrondi(ImageHeight() * echelle);
    }
    TCanvas* imprimante = CanvasImprimanteCourante();
    // The printer gets the picture directly in the computed rectangle, without the intermediate
    // screen buffer below.
    if (imprimante != nullptr && Cv.IsSameCanvas(imprimante)) {
        FFichierImage.PrintImg(Cv.Canvas(), r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top, false);
        return;
    }
    const qint32 w = r.Right - r.Left;
    const qint32 h = r.Bottom - r.Top;
    // A QImage with a zero or negative side is null and cannot be painted on.
    if (w <= 0 || h <= 0)
        return;
    QImage tampon(w, h, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so whatever the picture does not cover would otherwise
    // show garbage.
    tampon.fill(Qt::white);
    {
        // The inner scope ends the painter before the buffer is drawn to the canvas.
        QPainter peintre(&tampon);
        TCanvas c(peintre);
        FFichierImage.Draw(&c, TRect{0, 0, w, h});
    }
    Cv.Draw(r.Left, r.Top, tampon);
}
