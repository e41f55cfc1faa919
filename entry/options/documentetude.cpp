#include "entry/options/documentetude.h"

#include "platform/exception.h"
#include "platform/winpath.h"
#include "survey/document/tldvnode.h"

#include <cerrno>
#include <exception>
#include <QFile>
#include <sys/stat.h>

namespace {

// What stands at `Chemin` when it is no file to read: empty for a file (or
// for nothing at all, which the opening says). Looked at before anything
// opens it: opening a pipe would wait for a writer.
QString MotifSansFichier(const QString& Chemin)
{
    const QByteArray nom = QFile::encodeName(Chemin);
    struct stat etat
    {
    };
    if (::lstat(nom.constData(), &etat) != 0)
        return QString();
    if (S_ISLNK(etat.st_mode) && ::stat(nom.constData(), &etat) != 0) {
        if (errno == ELOOP)
            return QStringLiteral("c'est un lien qui tourne en boucle sans mener à un fichier");
        const QString cible = QFile::symLinkTarget(Chemin);
        return QStringLiteral("c'est un lien vers %1, qui n'existe pas")
            .arg(cible.isEmpty() ? Chemin : cible);
    }
    if (S_ISDIR(etat.st_mode))
        return QStringLiteral("c'est un dossier, pas un fichier");
    if (!S_ISREG(etat.st_mode))
        return QStringLiteral("ce n'est pas un fichier ordinaire");
    return QString();
}

} // namespace

bool DocumentEtudePresent(const QString& Fichier)
{
    return !ResolveExistingPath(Fichier).isEmpty();
}

bool LitDocumentEtude(TLDVNode& Document, const QString& Fichier, bool ChargerVultar, QString& Motif)
{
    Motif.clear();
    const QString chemin = ResolveExistingPath(Fichier);
    QFile fichier(chemin.isEmpty() ? Fichier : chemin);
    bool lu = false;
    if (!chemin.isEmpty())
        Motif = MotifSansFichier(chemin);
    if (!Motif.isEmpty()) {
        // Said below, as a file that does not read.
    } else if (!fichier.open(QIODevice::ReadOnly)) {
        Motif = QStringLiteral("le fichier ne s'ouvre pas en lecture (%1)").arg(fichier.errorString());
    } else if (fichier.size() == 0) {
        Motif = QStringLiteral("le fichier est vide");
    } else {
        fichier.close();
        try {
            lu = Document.LoadFromFile(Fichier, ChargerVultar, true);
            if (!lu)
                Motif = QStringLiteral("son contenu n'est pas celui d'un document lisible");
            else if (Document.Count() == 0)
                Motif = QStringLiteral("il ne contient aucun élément");
        } catch (const Exception& e) {
            Motif = QStringLiteral("son contenu est coupé ou abîmé (%1)").arg(e.Message());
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
