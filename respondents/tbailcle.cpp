#include "respondents/tbailcle.h"

#include "platform/entreessorties.h"
#include "platform/exception.h"
#include "platform/fichiercompagnon.h"
#include "platform/sauvegardeatomique.h"
#include "platform/sharedfile.h"
#include "platform/winpath.h"

#include <cerrno>
#include <fcntl.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRandomGenerator>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A lease is four lines of UTF-8: the signature, the entry's identity in
// hexadecimal, the station's name, the time the entry took it (ISO 8601,
// local time). A file longer than this holds no lease of this program.
constexpr char kSignatureBail[] = "VULBAIL1";
constexpr qint64 kTailleBailMax = 4096;

QString CheminDonneesBail(const QString& nom)
{
    const QString existant = ResolveExistingPath(nom);
    return existant.isEmpty() ? ToNativePath(nom) : existant;
}

// Opened as every file kept beside a data file: no link followed, no wait,
// a regular file of one name or -1.
int OuvreBail(const QString& chemin, int mode)
{
    return OuvreCompagnon(chemin, mode);
}

bool LitBail(int fd, TEtatBail& etat)
{
    QByteArray octets(kTailleBailMax + 1, '\0');
    const qint64 lus = EntreesSorties::LitA(fd, octets.data(), octets.size(), 0);
    if (lus <= 0 || lus > kTailleBailMax)
        return false;
    octets.truncate(lus);
    const QList<QByteArray> lignes = octets.split('\n');
    if (lignes.size() < 4 || lignes[0] != kSignatureBail)
        return false;
    const QByteArray entree = QByteArray::fromHex(lignes[1]);
    if (entree.isEmpty() || entree.toHex() != lignes[1])
        return false;
    etat.entree = entree;
    etat.poste = QString::fromUtf8(lignes[2]);
    etat.depuis = QDateTime::fromString(QString::fromUtf8(lignes[3]), Qt::ISODate);
    return true;
}

} // namespace

TBailCle::~TBailCle()
{
    Rend();
}

QByteArray TBailCle::NouvelleEntree()
{
    QByteArray entree(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(entree.data()), 4);
    return entree;
}

QString TBailCle::Chemin(const QString& Donnees, qint32 Question, qint32 Cle)
{
    return CheminDonneesBail(Donnees) + QStringLiteral(".%1.%2.bail").arg(Question).arg(Cle);
}

TEtatBail TBailCle::Lit(const QString& Donnees, qint32 Question, qint32 Cle)
{
    TEtatBail etat;
    if (Cle <= 0)
        return etat;
    const int fd = OuvreBail(Chemin(Donnees, Question, Cle), O_RDONLY);
    if (fd < 0)
        return etat;
    etat.existe = true;
    // Its entry holds the lock while it runs: a shared lock refused says it
    // does. Taken, it is given up at once and keeps nobody out.
    if (::flock(fd, LOCK_SH | LOCK_NB) != 0)
        etat.vivant = errno == EWOULDBLOCK || errno == EAGAIN;
    LitBail(fd, etat);
    ::close(fd);
    return etat;
}

void TBailCle::RetireSiLaisse(const QString& Donnees, qint32 Question, qint32 Cle, const QByteArray& Entree)
{
    if (Cle <= 0)
        return;
    const QString chemin = Chemin(Donnees, Question, Cle);
    const QByteArray nom = QFile::encodeName(chemin);
    const int fd = OuvreBail(chemin, O_RDONLY);
    if (fd < 0)
        return;
    TEtatBail etat;
    const bool laisse = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    const bool sien = LitBail(fd, etat) && !Entree.isEmpty() && etat.entree == Entree;
    if ((laisse || sien) && DescripteurEstLeFichier(fd, nom))
        ::unlink(nom.constData());
    ::close(fd);
}

void TBailCle::Prend(const QString& Donnees, qint32 Question, qint32 Cle, const QByteArray& Entree)
{
    const QString chemin = Chemin(Donnees, Question, Cle);
    if (FFd >= 0 && FChemin == chemin)
        return;
    const QFileInfo info(chemin);
    const auto refus = [&](int erreur) {
        throw Exception(QStringLiteral("Le numéro %1 n'a pas pu être réservé à cette saisie (%2) : %3")
                            .arg(Cle)
                            .arg(info.fileName(), TexteErreurSysteme(erreur)));
    };
    // Anything but a lease of this program (or nothing) under the name is
    // left as it is, as for every file kept beside the data file.
    if (const TEtatCompagnon nature = ExamineCompagnon(chemin);
        nature.Refuse() && nature.Nature != TNatureCompagnon::Inaccessible)
        throw Exception(QStringLiteral("Le numéro %1 n'a pas pu être réservé à cette saisie : %2")
                            .arg(Cle)
                            .arg(TexteRefusCompagnon(chemin, nature)));
    QByteArray contenu = QByteArray(kSignatureBail) + '\n' + Entree.toHex() + '\n' + NomPoste().toUtf8() +
                         '\n' + QDateTime::currentDateTime().toString(Qt::ISODate).toUtf8() + '\n';
    // Locked before it bears its name, so that nobody takes it for a lease
    // left: the lock is on the descriptor the rename keeps. Not synced: a
    // lease lives no longer than its program, and a power cut ends them
    // all; one left torn reads as left.
    int erreur = 0;
    const int fd = EcritParTemporaire(QFile::encodeName(info.absoluteFilePath()), contenu, 0666,
                                      TPriseNom::Remplace, false, erreur);
    if (fd < 0)
        refus(erreur);
    Rend();
    FFd = fd;
    FChemin = chemin;
    FDonnees = Donnees;
    FQuestion = Question;
    FCle = Cle;
}

void TBailCle::Rend()
{
    if (FFd < 0)
        return;
    const QByteArray nom = QFile::encodeName(FChemin);
    // Still this lease's name (a store of its number may have removed it).
    if (DescripteurEstLeFichier(FFd, nom))
        ::unlink(nom.constData());
    ::close(FFd);
    FFd = -1;
    FChemin.clear();
    FDonnees.clear();
    FQuestion = 0;
    FCle = 0;
}

TVerrouEcrivains::TVerrouEcrivains(const QString& Donnees)
{
    const QString chemin = CheminDonneesBail(Donnees);
    if (!QFileInfo::exists(chemin))
        return;
    TIssuePartage issue;
    FFichier = OuvrirFichierPartage(chemin, TFileStream::fmOpenRead, TFilePartage::RefusEcriture,
                                    kAttenteFichierPartageMs, &issue);
    if (!FFichier)
        FRefus = QFileInfo(chemin).fileName() + QStringLiteral(" : ") +
                 (issue.Raison().isEmpty() ? TexteErreurSysteme(issue.erreur) : issue.Raison());
}

TVerrouEcrivains::~TVerrouEcrivains() = default;

TVerrouQuestionnaire::TVerrouQuestionnaire(const QString& Questionnaire, bool Ecrivain)
{
    const QString chemin = Questionnaire.isEmpty() ? QString() : ResolveExistingPath(Questionnaire);
    if (chemin.isEmpty())
        return;
    TIssuePartage issue;
    FFichier =
        OuvrirFichierPartage(chemin, TFileStream::fmOpenRead,
                             Ecrivain ? TFilePartage::RefusEcriture : TFilePartage::LectureRefusEcriture,
                             kAttenteFichierPartageMs, &issue);
    // A file the system refuses holds no lock for anyone: whoever reads
    // the questions next judges them.
    if (!FFichier && (issue.ecritAilleurs || issue.luAilleurs))
        FRefus = QFileInfo(chemin).fileName() + QStringLiteral(" : ") + issue.Raison();
}

TVerrouQuestionnaire::~TVerrouQuestionnaire() = default;
