#include "platform/sharedfile.h"

#include "platform/attenteverrou.h"
#include "platform/entreessorties.h"
#include "platform/exception.h"
#include "platform/fichiercompagnon.h"
#include "platform/sauvegardeatomique.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <pwd.h>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QPair>
#include <QSysInfo>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr int kPauseMs = 20;

// A note is four lines of UTF-8: the signature, what the station does with
// the file, the station's name, the time it began (ISO 8601, local time).
constexpr char kSignatureTenue[] = "VULTENU1";
constexpr qint64 kTailleTenueMax = 4096;

// The files this process keeps writes out of through the streams below, by
// device and inode, with how many of its streams hold them (one, unless the
// file system keeps no locks).
using TCleFichier = QPair<quint64, quint64>;
QMutex gVerrousTenusVerrou;
QHash<TCleFichier, int> gVerrousTenus;
std::atomic<qint64> gLecturesListeVerrous{0};

// A stream that holds the exclusive lock on its file: known to this
// process for as long as it lives. Let go of in the list before the lock
// is (the stream closes after): a look meanwhile takes the lock for
// another's, and only waits or reads more.
class TFluxVerrouille : public TFileStream
{
public:
    using TFileStream::TFileStream;
    ~TFluxVerrouille() override
    {
        if (!FTenu)
            return;
        QMutexLocker garde(&gVerrousTenusVerrou);
        if (--gVerrousTenus[FCle] <= 0)
            gVerrousTenus.remove(FCle);
    }
    // Called once its lock is held.
    void NoteTenu()
    {
        struct stat info
        {
        };
        if (FTenu || ::fstat(Handle(), &info) != 0)
            return;
        FCle = {quint64(info.st_dev), quint64(info.st_ino)};
        FTenu = true;
        QMutexLocker garde(&gVerrousTenusVerrou);
        ++gVerrousTenus[FCle];
    }

private:
    TCleFichier FCle;
    bool FTenu = false;
};

} // namespace

qint64 LecturesListeVerrous()
{
    return gLecturesListeVerrous;
}

bool TenuParCeProgramme(int fd)
{
    struct stat info
    {
    };
    if (::fstat(fd, &info) != 0)
        return false;
    {
        QMutexLocker garde(&gVerrousTenusVerrou);
        if (gVerrousTenus.contains(TCleFichier{quint64(info.st_dev), quint64(info.st_ino)}))
            return true;
    }
    ++gLecturesListeVerrous;
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return false;
    const QByteArray inode = QByteArray::number(qulonglong(info.st_ino));
    const QByteArray pid = QByteArray::number(qint64(::getpid()));
    bool nous = false;
    for (const QByteArray& ligne : locks.readAll().split('\n')) {
        // "1: FLOCK  ADVISORY  WRITE 6825 fe:00:10954653 0 EOF"
        const QList<QByteArray> champs = ligne.simplified().split(' ');
        if (champs.size() < 6 || champs.at(1) != "FLOCK" || champs.at(3) != "WRITE" ||
            !champs.at(5).endsWith(QByteArray(QByteArray(1, ':') + inode)))
            continue;
        if (champs.at(4) != pid)
            return false;
        nous = true;
    }
    return nous;
}

namespace {

// One try; null with `issue` saying why.
std::unique_ptr<TFileStream> EssaiOuverture(const QString& fileName, TFileStream::Mode mode,
                                            TFilePartage partage, TIssuePartage& issue)
{
    issue = {};
    // A locked creation must not empty the file of the station that holds
    // it: the file is opened as it is, locked, and only then emptied.
    const bool creationVerrouillee = mode == TFileStream::fmCreate && partage == TFilePartage::RefusEcriture;
    std::unique_ptr<TFileStream> flux;
    try {
        if (creationVerrouillee) {
            // Made when absent, without waiting on what may stand there;
            // a file already there is left to the opening below.
            TEtatCompagnon etat;
            const int fd = OuvreFichierOrdinaire(fileName, O_RDWR | O_CREAT | O_EXCL, TLien::Suivi, &etat);
            if (fd >= 0) {
                ::close(fd);
            } else if (etat.Accepte() ||
                       (etat.Nature == TNatureCompagnon::Inaccessible && etat.Erreur != EEXIST)) {
                issue.erreur = EACCES;
                return nullptr;
            }
        }
        const TFileStream::Mode ouverture = creationVerrouillee ? TFileStream::fmOpenReadWrite : mode;
        if (partage == TFilePartage::RefusEcriture)
            flux = std::make_unique<TFluxVerrouille>(fileName, ouverture);
        else
            flux = std::make_unique<TFileStream>(fileName, ouverture);
    } catch (const Exception&) {
        issue.erreur = QFileInfo::exists(fileName) ? EACCES : ENOENT;
        return nullptr;
    }
    if (partage == TFilePartage::LectureRefusEcriture) {
        int cause = 0;
        while (::flock(flux->Handle(), LOCK_SH | LOCK_NB) != 0) {
            cause = errno;
            if (cause != EINTR)
                break;
            cause = 0;
        }
        if (cause != 0 && EntreesSorties::SansVerrous(cause)) {
            issue.sansVerrous = true;
        } else if (cause != 0) {
            // Only a writer's lock refuses a shared one.
            issue.ecritAilleurs = true;
            issue.parCeProgramme = TenuParCeProgramme(flux->Handle());
            if (!issue.parCeProgramme)
                issue.tenue = TTenueAnnoncee::Lit(fileName);
            return nullptr;
        }
    }
    if (partage == TFilePartage::RefusEcriture) {
        int cause = 0;
        while (::flock(flux->Handle(), LOCK_EX | LOCK_NB) != 0) {
            cause = errno;
            if (cause != EINTR)
                break;
            cause = 0;
        }
        if (cause != 0 && EntreesSorties::SansVerrous(cause)) {
            issue.sansVerrous = true;
        } else if (cause != 0) {
            // Held: by a writer, when even a shared lock is refused; else by
            // readers only.
            if (::flock(flux->Handle(), LOCK_SH | LOCK_NB) == 0) {
                ::flock(flux->Handle(), LOCK_UN);
                issue.luAilleurs = true;
            } else {
                issue.ecritAilleurs = true;
                issue.parCeProgramme = TenuParCeProgramme(flux->Handle());
                if (!issue.parCeProgramme)
                    issue.tenue = TTenueAnnoncee::Lit(fileName);
            }
            return nullptr;
        }
        if (cause == 0)
            static_cast<TFluxVerrouille*>(flux.get())->NoteTenu();
    }
    if (creationVerrouillee)
        flux->SetSize(0);
    return flux;
}
} // namespace

QString TIssuePartage::Raison() const
{
    if (ecritAilleurs && parCeProgramme)
        return QStringLiteral("le fichier est déjà ouvert en écriture dans ce programme");
    if (ecritAilleurs && !tenue.isEmpty())
        return QStringLiteral("le fichier est ") + tenue;
    if (ecritAilleurs)
        return QStringLiteral("le fichier est en cours d'écriture sur un autre poste");
    if (luAilleurs)
        return QStringLiteral("le fichier est lu sur un autre poste");
    if (erreur != 0)
        return TexteErreurSysteme(erreur);
    return {};
}

std::unique_ptr<TFileStream> OuvrirFichierPartage(const QString& fileName, TFileStream::Mode mode,
                                                  TFilePartage partage, int attenteMs, TIssuePartage* issue)
{
    TIssuePartage derniere;
    std::unique_ptr<TFileStream> flux;
    const auto essai = [&] {
        flux = EssaiOuverture(fileName, mode, partage, derniere);
        return flux != nullptr;
    };
    const auto raison = [&] {
        return QStringLiteral("%1 : %2, attente...").arg(QFileInfo(fileName).fileName(), derniere.Raison());
    };
    AttenteVerrou::Attend(essai, attenteMs, kPauseMs, raison);
    if (issue)
        *issue = derniere;
    return flux;
}

QString NomPoste()
{
    // The machine's name alone would name two stations of one machine (two
    // sessions, or two windows of one user) alike: the user and the
    // program's number tell them apart, as the system's list of programs
    // shows them.
    QString utilisateur;
    if (const passwd* compte = ::getpwuid(::getuid()); compte != nullptr && compte->pw_name != nullptr)
        utilisateur = QString::fromLocal8Bit(compte->pw_name);
    if (utilisateur.isEmpty())
        utilisateur = QString::number(::getuid());
    return QStringLiteral("%1 (%2, programme n° %3)")
        .arg(QSysInfo::machineHostName(), utilisateur)
        .arg(QCoreApplication::applicationPid());
}

QString TTenueAnnoncee::Chemin(const QString& fileName)
{
    return fileName + QStringLiteral(".tenu");
}

TTenueAnnoncee::TTenueAnnoncee(const QString& fileName, const QString& quoi)
{
    const QString chemin = Chemin(fileName);
    // The note only names the holder: a name that is not ours to write
    // (a link, a folder) leaves the file held without one.
    const int fd = OuvreCompagnon(chemin, O_RDWR | O_CREAT);
    if (fd < 0)
        return;
    // Held by another opening of this station's file: that one speaks.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return;
    }
    const QByteArray contenu = QByteArray(kSignatureTenue) + '\n' + quoi.toUtf8() + '\n' +
                               NomPoste().toUtf8() + '\n' +
                               QDateTime::currentDateTime().toString(Qt::ISODate).toUtf8() + '\n';
    if (::ftruncate(fd, 0) != 0 ||
        EntreesSorties::EcritA(fd, contenu.constData(), contenu.size(), 0) != contenu.size()) {
        ::close(fd);
        return;
    }
    FFd = fd;
    FChemin = QFile::encodeName(chemin);
}

TTenueAnnoncee::~TTenueAnnoncee()
{
    if (FFd < 0)
        return;
    // Removed while still locked: a station reading it meanwhile finds the
    // lock, then nothing.
    ::unlink(FChemin.constData());
    ::close(FFd);
}

QString TTenueAnnoncee::Lit(const QString& fileName)
{
    const int fd = OuvreCompagnon(Chemin(fileName), O_RDONLY);
    if (fd < 0)
        return {};
    // A note nobody holds is one a crash left: it names no one.
    if (::flock(fd, LOCK_SH | LOCK_NB) == 0) {
        ::close(fd);
        return {};
    }
    QByteArray octets(kTailleTenueMax + 1, '\0');
    const qint64 lus = EntreesSorties::LitA(fd, octets.data(), octets.size(), 0);
    ::close(fd);
    if (lus <= 0 || lus > kTailleTenueMax)
        return {};
    octets.truncate(lus);
    const QList<QByteArray> lignes = octets.split('\n');
    if (lignes.size() < 4 || lignes[0] != kSignatureTenue || lignes[1].trimmed().isEmpty())
        return {};
    QString texte = QString::fromUtf8(lignes[1]).trimmed();
    const QString poste = QString::fromUtf8(lignes[2]).trimmed();
    texte += poste.isEmpty() ? QStringLiteral(" sur un autre poste")
                             : QStringLiteral(" sur le poste « %1 »").arg(poste);
    const QDateTime depuis = QDateTime::fromString(QString::fromUtf8(lignes[3]).trimmed(), Qt::ISODate);
    if (depuis.isValid())
        texte += QStringLiteral(" depuis %1").arg(depuis.toString(QStringLiteral("HH:mm")));
    return texte;
}
