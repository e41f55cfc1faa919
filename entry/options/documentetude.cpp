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
#include <unistd.h>

namespace {

// Whether the file at `Chemin` opens for reading, and its size; otherwise
// what stands there. The opening waits on nothing (opening a pipe would wait
// for a writer). Unlike a file the program keeps beside the data, the
// document is the operator's own: a link to it is followed to its end and a
// second name of it is read, as its saves do.
bool OuvreDocument(const QString& Chemin, qint64& Taille, QString& Motif)
{
    TEtatCompagnon etat;
    const int fd = OuvreFichierOrdinaire(Chemin, O_RDONLY, TLien::Suivi, &etat);
    if (fd >= 0) {
        ::close(fd);
        Taille = etat.Taille;
        return true;
    }
    const auto illisible = [&](int erreur) {
        return QStringLiteral("le fichier ne s'ouvre pas en lecture (%1)").arg(TexteErreurSysteme(erreur));
    };
    switch (etat.Nature) {
    case TNatureCompagnon::Absent:
        if (!etat.Vers.isEmpty()) {
            const QString cible = QFile::symLinkTarget(Chemin);
            Motif = QStringLiteral("c'est un lien vers %1, qui n'existe pas")
                        .arg(cible.isEmpty() ? Chemin : cible);
        } else {
            Motif = illisible(etat.Erreur != 0 ? etat.Erreur : ENOENT);
        }
        break;
    case TNatureCompagnon::Dossier:
        Motif = QStringLiteral("c'est un dossier, pas un fichier");
        break;
    case TNatureCompagnon::Inaccessible:
        Motif = etat.Erreur == ELOOP
                    ? QStringLiteral("c'est un lien qui tourne en boucle sans mener à un fichier")
                    : illisible(etat.Erreur);
        break;
    default:
        Motif = etat.Raison();
        break;
    }
    return false;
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
    if (!OuvreDocument(chemin, taille, Motif)) {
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
