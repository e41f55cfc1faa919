/*
 * Finds the model file and pictures of the touch form and works out its geometry, with free
 * functions that share no state. ResoutFichierModele tries its places in turn and stops at the
 * first hit. LieuxModele lists those same places without testing them, and
 * MessageModeleIntrouvable prints that list, so a change to the search order must be made in both.
 */
#include "entry/touch/habillagetactile.h"

#include "entry/options/dossiersprogramme.h"
#include "entry/options/fichiersassocies.h"
#include "platform/winpath.h"

#include <cmath>
#include <QDir>
#include <QScreen>
#include <QWidget>

namespace HabillageTactile {

QString ResoutFichierModele(const QString& nom)
{
    if (!nom.isEmpty() && FileExists(nom))
        return ResolveExistingPath(nom);
    if (!nom.isEmpty()) {
        const QString dossier = GetRepertoireModelesPCG();
        if (!dossier.isEmpty()) {
            const QString candidat = IncludeTrailingPathDelimiter(dossier) + ExtractFileName(nom);
            if (FileExists(candidat))
                return ResolveExistingPath(candidat);
        }
    }
    const QDir programme(GetRepertoireExe());
    // Qt name filters ignore case unless told otherwise, and sorting by name decides which model
    // wins when the folder holds several.
    const QStringList modeles =
        programme.entryList({QStringLiteral("*.PCG")}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    return modeles.isEmpty() ? QString() : programme.filePath(modeles.first());
}

QStringList LieuxModele(const QString& nom)
{
    QStringList lieux;
    if (!nom.isEmpty()) {
        lieux << QDir::toNativeSeparators(nom);
        const QString dossier = GetRepertoireModelesPCG();
        if (!dossier.isEmpty())
            lieux << QDir::toNativeSeparators(IncludeTrailingPathDelimiter(dossier) + ExtractFileName(nom));
    }
    lieux << QDir::toNativeSeparators(GetRepertoireExe() + QStringLiteral("*.pcg"));
    return lieux;
}

QString MessageModeleIntrouvable(const QString& nom)
{
    QString message = QStringLiteral("Le fichier de mise en page est introuvable. Impossible de continuer.");
    message += QStringLiteral("\r\nModèle demandé : ") +
               (nom.isEmpty() ? QStringLiteral("aucun") : QDir::toNativeSeparators(nom));
    message += QStringLiteral("\r\nCherché dans :");
    for (const QString& lieu : LieuxModele(nom))
        message += QStringLiteral("\r\n    ") + lieu;
    return message;
}

bool ChercheImage(QString& nom, const QString& dossier, bool rechercheLocale)
{
    if (!rechercheLocale)
        return ChercheCadreGraphique(nom, dossier);
    const QString candidat = GetRepertoireExe() + ExtractFileName(nom);
    // Without the test for an empty file name, the candidate would be the program folder itself.
    if (!ExtractFileName(nom).isEmpty() && FileExists(candidat)) {
        nom = ResolveExistingPath(candidat);
        return true;
    }
    nom.clear();
    return false;
}

void CouvreEcranTactile(QWidget& Fenetre)
{
    const QScreen* ecran = Fenetre.screen();
    // On a screen 1920 wide, a window of 959 is enlarged and one of 960 is left alone.
    if (ecran != nullptr && Fenetre.width() < ecran->geometry().width() / 2)
        Fenetre.setGeometry(ecran->geometry());
}

qint32 EpaisseurBande(qint32 reglage, qint32 mode, QSize image, qint32 longueur, bool horizontale)
{
    // With no picture there are no proportions to follow, and the divisions below would have a
    // zero divisor.
    if (image.isEmpty())
        return reglage < 1 ? -1 : reglage;
    // A picture 200 wide and 50 high over a horizontal band 1000 long gives 0.25 * 1000 = 250,
    // whatever the setting.
    if (mode == 3) {
        // The band keeps the picture's proportions over its whole length.
        const double rapport =
            horizontale ? double(image.height()) / image.width() : double(image.width()) / image.height();
        return qint32(std::lround(rapport * longueur));
    }
    // A setting below 1 hides a band without a picture, but here it means the picture's own size.
    if (reglage < 1)
        return horizontale ? image.height() : image.width();
    return reglage;
}

} // namespace HabillageTactile
