#include "respondents/copiedonnees.h"

#include "platform/entreessorties.h"
#include "platform/fichiercompagnon.h"
#include "platform/sauvegardeatomique.h"
#include "platform/sharedfile.h"
#include "platform/tfilestream.h"
#include "respondents/tjournalfiches.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <QFile>
#include <unistd.h>

namespace {

// A data file may hold hundreds of megabytes: it goes over in pieces of this
// size, whatever its size.
constexpr qint64 kMorceau = 1 << 20;

} // namespace

TCopieDonnees CopieFichierDonnees(const QString& donnees, const QString& cible)
{
    TCopieDonnees copie;
    // The reason the system gives when the file itself cannot be read; a
    // file it lets us read but whose lock stays held is being written.
    // The look waits on nothing, and what is no regular file is said.
    TEtatCompagnon etat;
    const int essai = OuvreFichierOrdinaire(donnees, O_RDONLY, TLien::Suivi, &etat);
    if (essai < 0) {
        copie.raison =
            etat.Nature == TNatureCompagnon::Absent || etat.Nature == TNatureCompagnon::Inaccessible
                ? TexteErreurSysteme(etat.Erreur != 0 ? etat.Erreur : ENOENT)
                : etat.Raison();
        return copie;
    }
    ::close(essai);
    // A reader's lock: it keeps every writer out for the whole copy, so
    // that no store is in flight, and a station that comes to store
    // meanwhile is told the file is read here, not written; other readers
    // go on.
    TIssuePartage issue;
    const std::unique_ptr<TFileStream> verrou =
        OuvrirFichierPartage(donnees, TFileStream::fmOpenRead, TFilePartage::LectureRefusEcriture,
                             kAttenteFichierPartageMs, &issue);
    if (!verrou) {
        copie.raison = issue.ecritAilleurs
                           ? QStringLiteral("le fichier de saisie est en cours d'écriture sur un autre poste")
                           : issue.Raison();
        return copie;
    }
    // Where the file system keeps no locks the copy is made all the same:
    // nothing could keep a writer out anyway.
    const int fd = verrou->Handle();
    int erreur = 0;
    const qint64 taille = EntreesSorties::TailleOuverte(fd, &erreur);
    if (taille < 0) {
        copie.raison = TexteErreurSysteme(erreur);
        return copie;
    }
    // What the journal proves is laid over the pieces it falls in, and the
    // copy takes the size the opening for entry would give the file.
    QList<QPair<qint64, QByteArray>> fiches;
    qint64 tailleCopie = taille;
    const qint64 t = TJournalFiches::TailleFiches(donnees);
    if (t > 0) {
        const TJournalFiches::Constat constat = TJournalFiches::Constate(donnees, fd, t);
        copie.douteux = constat.douteux;
        if (constat.rejoue) {
            fiches = constat.fiches;
            tailleCopie = constat.tailleFinale;
        }
    }
    // The copy is a file of the study's folder: a link under its name is
    // refused, never written through.
    TSauvegardeAtomique sauve(cible);
    sauve.SetCompagnon(true);
    if (!sauve.open()) {
        copie.raison = sauve.errorString();
        return copie;
    }
    QByteArray morceau;
    for (qint64 debut = 0; debut < tailleCopie; debut += kMorceau) {
        const qint64 n = qMin(kMorceau, tailleCopie - debut);
        morceau.resize(qsizetype(n));
        const qint64 presents = qBound<qint64>(0, taille - debut, n);
        if (EntreesSorties::LitA(fd, morceau.data(), presents, debut) != presents) {
            copie.raison = TexteErreurSysteme(EIO);
            return copie;
        }
        std::fill(morceau.begin() + presents, morceau.end(), '\0');
        for (const auto& [position, fiche] : std::as_const(fiches)) {
            const qint64 de = qMax(debut, position);
            const qint64 a = qMin(debut + n, position + qint64(fiche.size()));
            if (de < a)
                std::copy(fiche.constBegin() + (de - position), fiche.constBegin() + (a - position),
                          morceau.begin() + (de - debut));
        }
        if (!sauve.write(morceau))
            break;
    }
    if (!sauve.commit()) {
        copie.raison = sauve.errorString();
        return copie;
    }
    copie.faite = true;
    return copie;
}
