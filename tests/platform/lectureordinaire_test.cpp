// A file read by its name is read only when it is a regular file: a pipe, a
// folder, a device, a link to one of them is said with what it is, at once,
// and a link is followed only by a reader that follows it on purpose.
#include "platform/exception.h"
#include "platform/fichiercompagnon.h"
#include "platform/imagefichier.h"
#include "support/lecteurs.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <unistd.h>

TEST(LectureOrdinaire, OnlyARegularFileIsReadAndWhatStandsElseIsSaid)
{
    for (const auto liens : {FormesLues::LienRefuse, FormesLues::LienSuivi}) {
        SCOPED_TRACE(liens == FormesLues::LienSuivi ? "links followed" : "links refused");
        const FormesLues formes(QStringLiteral("MODELE.htm"), liens, "<p>le modèle</p>",
                                QStringLiteral("<p>le modèle</p>"));
        const TLien lien = liens == FormesLues::LienSuivi ? TLien::Suivi : TLien::NonSuivi;
        formes.Verifie(
            [&](const QString& chemin) {
                QByteArray octets;
                TEtatCompagnon etat;
                if (LitFichierOrdinaire(chemin, octets, lien, &etat))
                    return QString::fromUtf8(octets);
                // The same refusal by a descriptor opened for update.
                TEtatCompagnon parEcriture;
                const int fd = OuvreFichierOrdinaire(chemin, O_RDWR, lien, &parEcriture);
                if (fd >= 0)
                    ::close(fd);
                if (fd >= 0 || parEcriture.Nature != etat.Nature)
                    return QStringLiteral("opened for update");
                return TexteRefusLecture(chemin, etat);
            },
            QStringLiteral("le fichier n'existe pas"));
    }
}

// The reader of the files the program may go without (templates, style
// sheets): the operator's own, perhaps shared through a link; a missing one
// is no fault, anything else under its name is said.
TEST(LectureOrdinaire, AnOptionalFileIsReadThroughItsLinkButNeverWaitedOn)
{
    const FormesLues formes(QStringLiteral("MODELE.htm"), FormesLues::LienSuivi, "<p>le modèle</p>",
                            QStringLiteral("<p>le modèle</p>"));
    formes.Verifie(
        [](const QString& chemin) {
            try {
                QByteArray octets;
                return LitFichierFacultatif(chemin, octets) ? QString::fromUtf8(octets)
                                                            : QStringLiteral("(rien)");
            } catch (const Exception& e) {
                return e.Message();
            }
        },
        QStringLiteral("(rien)"));
}

// Pictures named by a study or a setting: through their links, as every
// file the operator chose, but only a regular file that holds a picture.
TEST(LectureOrdinaire, APictureIsReadThroughItsLinkButNeverWaitedOn)
{
    QImage point(3, 2, QImage::Format_RGB32);
    point.fill(Qt::red);
    QByteArray png;
    QBuffer tampon(&png);
    ASSERT_TRUE(tampon.open(QIODevice::WriteOnly) && point.save(&tampon, "PNG"));
    const FormesLues formes(QStringLiteral("FOND.png"), FormesLues::LienSuivi, png,
                            QStringLiteral("image 3x2"));
    const auto lit = [](const QString& chemin) {
        QString raison;
        const QImage image = LitImage(chemin, &raison);
        const QSize taille = TailleImage(chemin);
        if (image.isNull() != !taille.isValid())
            return QStringLiteral("the size and the picture disagree");
        return image.isNull() ? raison : QStringLiteral("image %1x%2").arg(image.width()).arg(image.height());
    };
    formes.Verifie(lit, QStringLiteral("FOND.png : le fichier n'existe pas"));

    // A regular file that holds no picture is said as such.
    QTemporaryDir dossier;
    const QString texte = dossier.filePath(QStringLiteral("FOND.png"));
    QFile f(texte);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write("pas une image") > 0);
    f.close();
    EXPECT_TRUE(lit(texte).contains(QStringLiteral("FOND.png : ce n'est pas une image lisible")))
        << qPrintable(lit(texte));
}
