/*
 * Reads a picture, or just its size, from a regular file opened with OuvreFichierOrdinaire.
 * OuvreImage hands the descriptor to the caller's QFile, and QImageReader works on that device, so
 * the name is not opened a second time.
 */
#include "platform/imagefichier.h"

#include "platform/fichiercompagnon.h"

#include <fcntl.h>
#include <QFile>
#include <QImageReader>
#include <unistd.h>

namespace {

// `fichier` opened on `chemin` without waiting; false with
// the reason when it is not a regular file that opens.
bool OuvreImage(const QString& chemin, QFile& fichier, QString* raison)
{
    TEtatCompagnon etat;
    const int fd = OuvreFichierOrdinaire(chemin, O_RDONLY, TLien::Suivi, &etat);
    if (fd < 0) {
        if (raison != nullptr)
            *raison = TexteRefusLecture(chemin, etat);
        return false;
    }
    // AutoCloseHandle makes the QFile close the descriptor when it is closed or destroyed. If
    // open() fails, ownership has not passed, hence the explicit close.
    if (!fichier.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        if (raison != nullptr)
            *raison =
                QStringLiteral("Impossible de lire le fichier %1 : %2").arg(chemin, fichier.errorString());
        return false;
    }
    return true;
}

} // namespace

QImage LitImage(const QString& chemin, QString* raison)
{
    QFile fichier;
    if (!OuvreImage(chemin, fichier, raison))
        return {};
    QImageReader lecteur(&fichier);
    const QImage image = lecteur.read();
    // Here the file did open, so the reason comes from the decoder and not from the file's state.
    if (image.isNull() && raison != nullptr)
        *raison = QStringLiteral("Impossible de lire le fichier %1 : ce n'est pas une image lisible (%2)")
                      .arg(chemin, lecteur.errorString());
    return image;
}

QSize TailleImage(const QString& chemin)
{
    QFile fichier;
    if (!OuvreImage(chemin, fichier, nullptr))
        return {};
    return QImageReader(&fichier).size();
}
