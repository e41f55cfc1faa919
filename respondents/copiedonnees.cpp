#include "respondents/copiedonnees.h"

#include "platform/entreessorties.h"
#include "platform/sauvegardeatomique.h"
#include "platform/sharedfile.h"
#include "platform/tfilestream.h"
#include "respondents/tjournalfiches.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <QFile>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString RaisonSysteme(int erreur)
{
    return QString::fromLocal8Bit(std::strerror(erreur));
}

} // namespace

TCopieDonnees CopieFichierDonnees(const QString& donnees, const QString& cible)
{
    TCopieDonnees copie;
    // The reason the system gives when the file itself cannot be read; a
    // file it lets us read but whose lock stays held is being written.
    const int essai = ::open(QFile::encodeName(donnees).constData(), O_RDONLY | O_CLOEXEC);
    if (essai < 0) {
        copie.raison = RaisonSysteme(errno);
        return copie;
    }
    ::close(essai);
    const std::unique_ptr<TFileStream> verrou =
        OuvrirFichierPartage(donnees, TFileStream::fmOpenRead, TFilePartage::RefusEcriture);
    if (!verrou) {
        copie.raison = QStringLiteral("le fichier de saisie est en cours d'écriture sur un autre poste");
        return copie;
    }
    const int fd = verrou->Handle();
    struct stat info
    {
    };
    if (::fstat(fd, &info) != 0) {
        copie.raison = RaisonSysteme(errno);
        return copie;
    }
    QByteArray octets(qsizetype(info.st_size), '\0');
    if (EntreesSorties::LitA(fd, octets.data(), octets.size(), 0) != octets.size()) {
        copie.raison = RaisonSysteme(EIO);
        return copie;
    }
    const qint64 taille = TJournalFiches::TailleFiches(donnees);
    if (taille > 0) {
        const TJournalFiches::Constat constat = TJournalFiches::Constate(donnees, fd, taille);
        copie.douteux = constat.douteux;
        if (constat.rejoue) {
            for (const auto& [position, fiche] : constat.fiches) {
                if (octets.size() < position + fiche.size())
                    octets.resize(qsizetype(position + fiche.size()), '\0');
                octets.replace(qsizetype(position), fiche.size(), fiche);
            }
            octets.resize(qsizetype(constat.tailleFinale), '\0');
        }
    }
    QString raison;
    if (!SauveFichierAtomique(cible, octets, &raison)) {
        copie.raison = raison;
        return copie;
    }
    copie.faite = true;
    return copie;
}
