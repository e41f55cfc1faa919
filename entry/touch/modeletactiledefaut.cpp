#include "entry/touch/modeletactiledefaut.h"

#include "entry/touch/tobjpcg.h"
#include "platform/exception.h"
#include "platform/tcolor.h"
#include "platform/tfilestream.h"
#include "platform/tfont.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace {

const QString SImageCoche = QStringLiteral("Coche.png");
const QString SImageDecoche = QStringLiteral("NonCoche.png");
const QString SImageTouche = QStringLiteral("Touche.png");
const QString SImageToucheEnfoncee = QStringLiteral("ToucheEnfoncee.png");
const QString SImageAccueil = QStringLiteral("Accueil.png");

// The frame's blue, the layout models' own default for the top and bottom
// bands (10518608).
constexpr TColor kBleuCadre = RGBColor(0x50, 0x80, 0xA0);

// An answer box, 40 pixels square: a white square with a dark edge, ticked
// or not.
QImage Boite(bool cochee)
{
    QImage image(40, 40, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 3));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(2.5, 2.5, 35, 35), 5, 5);
    if (cochee) {
        QPainterPath coche;
        coche.moveTo(9, 21);
        coche.lineTo(17, 29);
        coche.lineTo(31, 11);
        p.setPen(QPen(QColor(20, 130, 40), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(coche);
    }
    return image;
}

// A key of the keypads, 64 pixels square, at rest or pressed.
QImage Touche(bool enfoncee)
{
    QImage image(64, 64, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(90, 90, 90), 2));
    p.setBrush(enfoncee ? QColor(160, 160, 160) : QColor(225, 225, 225));
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 8, 8);
    return image;
}

// The home screen's picture: what to do to begin, on the frame's colour.
QImage Accueil()
{
    QImage image(640, 240, QImage::Format_RGB32);
    image.fill(ToQColor(kBleuCadre));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 4));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(12, 12, 616, 216), 16, 16);
    QFont police(QStringLiteral("Arial"));
    police.setPixelSize(36);
    police.setBold(true);
    p.setFont(police);
    p.drawText(QRect(0, 0, 640, 240), Qt::AlignCenter | Qt::TextWordWrap,
               QStringLiteral("Touchez l'écran pour commencer"));
    return image;
}

void EcritImage(const QString& fichier, const QImage& image)
{
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    if (!image.save(&tampon, "PNG"))
        throw EWriteError(
            QStringLiteral("Impossible d'écrire l'image %1").arg(QDir::toNativeSeparators(fichier)));
    TFileStream::SaveBytesToFile(fichier, octets);
}

} // namespace

namespace ModeleTactileDefaut {

QStringList Images()
{
    return {SImageCoche, SImageDecoche, SImageTouche, SImageToucheEnfoncee, SImageAccueil};
}

void Ecrit(const QString& Dossier)
{
    const QDir dossier(Dossier);
    if (!QDir().mkpath(dossier.path()))
        throw EFCreateError(QStringLiteral("Impossible de créer le dossier %1")
                                .arg(QDir::toNativeSeparators(dossier.path())));

    EcritImage(dossier.filePath(SImageCoche), Boite(true));
    EcritImage(dossier.filePath(SImageDecoche), Boite(false));
    EcritImage(dossier.filePath(SImageTouche), Touche(false));
    EcritImage(dossier.filePath(SImageToucheEnfoncee), Touche(true));
    EcritImage(dossier.filePath(SImageAccueil), Accueil());

    // The model's defaults, then what makes a readable screen of them: dark
    // text on a white question area framed in blue, the standard buttons
    // (no button picture), the pictures above beside the model.
    TObjPCG m;
    m.Charger();
    m.TaCoulCadreC = clWhite;
    m.TaCoulCadreH = m.TaCoulCadreB = m.TaCoulCadreG = m.TaCoulCadreD = kBleuCadre;
    m.TaCoulTheme = kBleuCadre;
    m.TaCoulInfo = RGBColor(240, 240, 240);
    m.TaHautH = 60;
    m.TaHautB = 80;
    m.TaLargG = m.TaLargD = 20;
    const QString arial = QStringLiteral("Arial");
    m.TaPoliceQuest = TFont(arial, 20, TFontStyle::fsBold, clBlack);
    m.TaPoliceRep = TFont(arial, 16, {}, clBlack);
    m.TaPoliceTableau = TFont(arial, 14, {}, clBlack);
    m.TaPoliceTheme = TFont(arial, 18, TFontStyle::fsBold, clWhite);
    m.TaPoliceInfo = TFont(arial, 14, {}, clBlack);
    m.TaPoliceCoche = TFont(arial, 12, TFontStyle::fsBold, clBlack);
    m.TaImgPrec.clear();
    m.TaImgSuiv.clear();
    m.TaImgValider.clear();
    m.TaImgAnnuler.clear();
    m.TaImgRetourDebut.clear();
    m.TaImgCoche = SImageCoche;
    m.TaImgDeCoche = SImageDecoche;
    m.TaImgTexte = SImageTouche;
    m.TaImgTexteDown = SImageToucheEnfoncee;
    m.TaAccueilImage = SImageAccueil;
    m.TaAccueilColor = kBleuCadre;

    // Written whole: no key of an older file stays behind.
    m.FFichier = dossier.filePath(SFichier);
    if (QFile::exists(m.FFichier) && !QFile::remove(m.FFichier))
        throw EFCreateError(QStringLiteral("Impossible de remplacer le fichier %1")
                                .arg(QDir::toNativeSeparators(m.FFichier)));
    m.Enregistrer();
}

} // namespace ModeleTactileDefaut
