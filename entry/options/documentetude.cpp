#include "entry/options/documentetude.h"

#include "platform/exception.h"
#include "platform/fichiercompagnon.h"
#include "platform/sauvegardeatomique.h"
#include "platform/winpath.h"
#include "survey/document/tldvnode.h"

#include <cerrno>
#include <exception>
#include <fcntl.h>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What stands at `Chemin` when it is no file to read: empty for a file (or
// for nothing at all, which the opening says). Looked at before anything
// opens it: opening a pipe would wait for a writer. Unlike a file the
// program keeps beside the data, the document is the operator's own: a link
// to it is followed to its end and a second name of it is read, as its
// saves do.
QString MotifSansFichier(const QString& Chemin)
{
    TEtatCompagnon etat = ExamineCompagnon(Chemin);
    if (etat.Nature == TNatureCompagnon::Lien) {
        struct stat fin
        {
        };
        if (::stat(QFile::encodeName(Chemin).constData(), &fin) != 0) {
            const int erreur = errno;
            if (erreur == ELOOP)
                return QStringLiteral("c'est un lien qui tourne en boucle sans mener à un fichier");
            if (erreur != ENOENT && erreur != ENOTDIR)
                return QStringLiteral("le fichier ne s'ouvre pas en lecture (%1)")
                    .arg(TexteErreurSysteme(erreur));
            const QString cible = QFile::symLinkTarget(Chemin);
            return QStringLiteral("c'est un lien vers %1, qui n'existe pas")
                .arg(cible.isEmpty() ? Chemin : cible);
        }
        etat = ExamineCompagnon(QFileInfo(Chemin).canonicalFilePath());
    }
    switch (etat.Nature) {
    case TNatureCompagnon::Absent:
    case TNatureCompagnon::Ordinaire:
    case TNatureCompagnon::LiensPhysiques:
        return QString();
    case TNatureCompagnon::Dossier:
        return QStringLiteral("c'est un dossier, pas un fichier");
    case TNatureCompagnon::Inaccessible:
        return QStringLiteral("le fichier ne s'ouvre pas en lecture (%1)").arg(etat.Raison());
    case TNatureCompagnon::Lien:
    case TNatureCompagnon::Tube:
    case TNatureCompagnon::Special:
        break;
    }
    return etat.Raison();
}

// Whether the file at `Chemin` opens for reading, and its size; the opening
// waits on nothing, should the name have become a pipe since it was looked at.
bool OuvreDocument(const QString& Chemin, qint64& Taille, QString& Motif)
{
    const int fd =
        ::open(QFile::encodeName(Chemin).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int erreur = errno;
        Motif = QStringLiteral("le fichier ne s'ouvre pas en lecture (%1)").arg(TexteErreurSysteme(erreur));
        return false;
    }
    struct stat info
    {
    };
    const bool vu = ::fstat(fd, &info) == 0;
    const int erreur = errno;
    ::close(fd);
    if (!vu) {
        Motif = QStringLiteral("le fichier ne s'ouvre pas en lecture (%1)").arg(TexteErreurSysteme(erreur));
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        Motif = QStringLiteral("ce n'est pas un fichier ordinaire");
        return false;
    }
    Taille = qint64(info.st_size);
    return true;
}

} // namespace

bool DocumentEtudePresent(const QString& Fichier)
{
    return !ResolveExistingPath(Fichier).isEmpty();
}

bool LitDocumentEtude(TLDVNode& Document, const QString& Fichier, bool ChargerVultar, QString& Motif)
{
    Motif.clear();
    const QString trouve = ResolveExistingPath(Fichier);
    const QString chemin = trouve.isEmpty() ? Fichier : trouve;
    bool lu = false;
    qint64 taille = 0;
    if (!trouve.isEmpty())
        Motif = MotifSansFichier(chemin);
    if (!Motif.isEmpty()) {
        // Said below, as a file that does not read.
    } else if (!OuvreDocument(chemin, taille, Motif)) {
        // Idem.
    } else if (taille == 0) {
        Motif = QStringLiteral("le fichier est vide");
    } else {
        try {
            lu = Document.LoadFromFile(Fichier, ChargerVultar, true);
            if (!lu)
                Motif = QStringLiteral("son contenu n'est pas celui d'un document lisible");
            else if (Document.Count() == 0)
                Motif = QStringLiteral("il ne contient aucun élément");
        } catch (const Exception& e) {
            // The stream's own words for a read past the end say nothing
            // more to the operator than "cut".
            Motif = e.Message() == SReadError
                        ? QStringLiteral("son contenu est coupé ou abîmé")
                        : QStringLiteral("son contenu est coupé ou abîmé (%1)").arg(e.Message());
        } catch (const std::exception& e) {
            Motif = QStringLiteral("son contenu est coupé ou abîmé (%1)").arg(QString::fromUtf8(e.what()));
        } catch (...) {
            Motif = QStringLiteral("son contenu est coupé ou abîmé");
        }
    }
    if (Motif.isEmpty())
        return true;
    // Nothing of a half-read document is kept: the study's is made whole
    // from its questionnaire.
    Document.Clear();
    return false;
}

QString MessageDocumentIllisible(const QString& Fichier, const QString& Motif, const QString& Questionnaire)
{
    return QStringLiteral("Le document de l'étude %1 ne peut pas être lu : %2.\r\n"
                          "L'étude s'ouvre avec le document fait de son questionnaire %3 : les options, "
                          "les langues et les parcours propres à son document ne s'appliquent pas.")
        .arg(Fichier, Motif, Questionnaire);
}
