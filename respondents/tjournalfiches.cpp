#include "respondents/tjournalfiches.h"

#include "platform/entreessorties.h"
#include "platform/newfile.h"
#include "platform/sharedfile.h"
#include "platform/tfilestream.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Entry layout, integers little-endian:
//   0  8  "VULJNL02"
//   8  4  kind: 1 a rewrite, 2 an append (at or past the end of the file;
//         its old bytes are what the file held there, zeros past its end)
//  12  4  state: 1 in flight, 2 served or set aside (never acted on)
//  16  8  byte position of the record in the data file
//  24  4  respondent number (1-based; for the reader of a journal by hand)
//  28  4  record size
//  32  8  the data file's size before the write
//  40  8  FNV-1a 64 of bytes 0..39
//  48  8  FNV-1a 64 of the records that follow
//  56  8  zero
//  64     the old bytes, then the new record
// Slot 0 holds the entry of a rewrite, slot 1 the entry of an append.
constexpr char kSignatureJournal[] = "VULJNL02";
constexpr qint64 kTailleEnTete = 64;
constexpr qint64 kSecteur = 512;
constexpr qint64 kBloc = 4096;
constexpr qint32 kReecriture = 1;
constexpr qint32 kAjout = 2;
constexpr qint32 kEnCours = 1;
constexpr qint32 kServie = 2;
constexpr qint64 kTailleEnteteDonnees = 255;

quint64 Empreinte(const char* octets, qint64 taille, quint64 h = 14695981039346656037ull)
{
    for (qint64 i = 0; i < taille; ++i) {
        h ^= quint8(octets[i]);
        h *= 1099511628211ull;
    }
    return h;
}

struct EntreeJournal
{
    bool entiere = false;
    qint32 genre = 0;
    qint32 etat = 0;
    qint64 position = 0;
    qint32 numero = 0;
    qint64 tailleAvant = 0;
    QByteArray ancien, neuf;
};

// A write is whole or it failed, with the system's reason.
bool EcritA(int fd, const char* p, qint64 taille, qint64 position, int& erreur)
{
    return EntreesSorties::EcritA(fd, p, taille, position, &erreur) == taille;
}

bool Synchronise(int fd, int& erreur)
{
    errno = 0;
    if (::fsync(fd) == 0)
        return true;
    erreur = errno != 0 ? errno : EIO;
    return false;
}

// For bytes written in place in a file whose size does not change: the
// data alone, without the times a full sync also commits.
bool SynchroniseDonnees(int fd, int& erreur)
{
    errno = 0;
    if (::fdatasync(fd) == 0)
        return true;
    erreur = errno != 0 ? errno : EIO;
    return false;
}

QByteArray EnTeteEntree(qint32 genre, qint32 etat, qint64 position, qint32 numero, qint32 taille,
                        qint64 tailleFichier, quint64 empreinteFiches)
{
    QByteArray e(int(kTailleEnTete), '\0');
    std::memcpy(e.data(), kSignatureJournal, 8);
    qToLittleEndian<qint32>(genre, e.data() + 8);
    qToLittleEndian<qint32>(etat, e.data() + 12);
    qToLittleEndian<qint64>(position, e.data() + 16);
    qToLittleEndian<qint32>(numero, e.data() + 24);
    qToLittleEndian<qint32>(taille, e.data() + 28);
    qToLittleEndian<qint64>(tailleFichier, e.data() + 32);
    qToLittleEndian<quint64>(Empreinte(e.constData(), 40), e.data() + 40);
    qToLittleEndian<quint64>(empreinteFiches, e.data() + 48);
    return e;
}

qint64 TailleEmplacement(qint64 taille)
{
    return (kTailleEnTete + 2 * taille + kBloc - 1) / kBloc * kBloc;
}

// The entry at `emplacement`, whole only when both checksums hold and its
// records have `taille` bytes.
EntreeJournal LitEntreeJournal(int fd, qint64 emplacement, qint64 taille)
{
    EntreeJournal e;
    QByteArray tete(int(kTailleEnTete), '\0');
    if (EntreesSorties::LitA(fd, tete.data(), kTailleEnTete, emplacement) != kTailleEnTete ||
        std::memcmp(tete.constData(), kSignatureJournal, 8) != 0 ||
        Empreinte(tete.constData(), 40) != qFromLittleEndian<quint64>(tete.constData() + 40) ||
        qFromLittleEndian<qint32>(tete.constData() + 28) != taille)
        return e;
    e.genre = qFromLittleEndian<qint32>(tete.constData() + 8);
    e.etat = qFromLittleEndian<qint32>(tete.constData() + 12);
    e.position = qFromLittleEndian<qint64>(tete.constData() + 16);
    e.numero = qFromLittleEndian<qint32>(tete.constData() + 24);
    e.tailleAvant = qFromLittleEndian<qint64>(tete.constData() + 32);
    if ((e.genre != kReecriture && e.genre != kAjout) || e.position < kTailleEnteteDonnees ||
        e.tailleAvant < 0)
        return e;
    QByteArray fiches(int(2 * taille), '\0');
    if (EntreesSorties::LitA(fd, fiches.data(), fiches.size(), emplacement + kTailleEnTete) !=
            fiches.size() ||
        Empreinte(fiches.constData(), fiches.size()) != qFromLittleEndian<quint64>(tete.constData() + 48))
        return e;
    e.ancien = fiches.left(int(taille));
    e.neuf = fiches.right(int(taille));
    e.entiere = true;
    return e;
}

// True when each 512-byte sector of the file in `lu` (the `n` bytes found
// at `position`) holds `neuf` up to some byte and, after it, `reste` (null:
// zeros): what a write of `neuf` over `reste` leaves when some of its
// blocks were lost or it stopped part-way.
bool Explique(const char* lu, qint64 n, const char* neuf, const char* reste, qint64 position)
{
    qint64 debut = 0;
    while (debut < n) {
        const qint64 fin = qMin(n, ((position + debut) / kSecteur + 1) * kSecteur - position);
        qint64 i = debut;
        while (i < fin && lu[i] == neuf[i])
            ++i;
        for (; i < fin; ++i)
            if (lu[i] != (reste ? reste[i] : '\0'))
                return false;
        debut = fin;
    }
    return true;
}

qint32 NumeroDeFiche(qint64 position, qint64 taille)
{
    return qint32((position - kTailleEnteteDonnees) / taille + 1);
}

} // namespace

TJournalFiches::TJournalFiches(const QString& donnees, int fdDonnees)
    : FDonnees(donnees), FFdDonnees(fdDonnees)
{
}

TJournalFiches::~TJournalFiches()
{
    if (FFd >= 0)
        ::close(FFd);
}

QString TJournalFiches::NomJournal(const QString& donnees)
{
    return donnees + QStringLiteral(".jnl");
}

bool TJournalFiches::OuvreJournal(bool cree, int& erreur)
{
    if (FFd >= 0)
        return true;
    const QByteArray nom = QFile::encodeName(NomJournal(FDonnees));
    FFd = ::open(nom.constData(), O_RDWR | O_CLOEXEC);
    if (FFd >= 0)
        return true;
    if (errno != ENOENT || !cree) {
        erreur = errno;
        return false;
    }
    FFd = ::open(nom.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (FFd < 0) {
        erreur = errno;
        return false;
    }
    // The journal's name must outlive a power cut before anything relies on
    // the entries written into it.
    if (!Synchronise(FFd, erreur) || !SynchroniseDossier(QFileInfo(FDonnees).absolutePath(), &erreur)) {
        ::close(FFd);
        FFd = -1;
        ::unlink(nom.constData());
        return false;
    }
    return true;
}

bool TJournalFiches::EcritEntree(qint64 emplacement, qint32 genre, qint64 position, qint32 numero,
                                 qint64 tailleFichier, const QByteArray& ancien, const QByteArray& octets,
                                 int& erreur)
{
    const QByteArray fiches = ancien + octets;
    const QByteArray entree = EnTeteEntree(genre, kEnCours, position, numero, qint32(octets.size()),
                                           tailleFichier, Empreinte(fiches.constData(), fiches.size())) +
                              fiches;
    return EcritA(FFd, entree.constData(), entree.size(), emplacement, erreur);
}

void TJournalFiches::Marque(qint64 emplacement)
{
    // Only the header changes: its state says the entry is not to be acted
    // on. Not synced: a mark lost leaves an entry that matches the file.
    QByteArray tete(int(kTailleEnTete), '\0');
    if (FFd < 0 || EntreesSorties::LitA(FFd, tete.data(), kTailleEnTete, emplacement) != kTailleEnTete ||
        std::memcmp(tete.constData(), kSignatureJournal, 8) != 0)
        return;
    const QByteArray marquee = EnTeteEntree(
        qFromLittleEndian<qint32>(tete.constData() + 8), kServie,
        qFromLittleEndian<qint64>(tete.constData() + 16), qFromLittleEndian<qint32>(tete.constData() + 24),
        qFromLittleEndian<qint32>(tete.constData() + 28), qFromLittleEndian<qint64>(tete.constData() + 32),
        qFromLittleEndian<quint64>(tete.constData() + 48));
    int ignore = 0;
    EcritA(FFd, marquee.constData(), marquee.size(), emplacement, ignore);
}

TJournalFiches::Constat TJournalFiches::Constate(const QString& donnees, int fdDonnees, qint64 taille)
{
    Constat c;
    if (taille <= 0 || taille > TailleFicheMax)
        return c;
    const int fd = ::open(QFile::encodeName(NomJournal(donnees)).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return c;
    const EntreeJournal reecriture = LitEntreeJournal(fd, 0, taille);
    const EntreeJournal ajout = LitEntreeJournal(fd, TailleEmplacement(taille), taille);
    ::close(fd);
    struct stat info
    {
    };
    if (::fstat(fdDonnees, &info) != 0)
        return c;
    const qint64 tailleFichier = info.st_size;
    c.tailleFichier = tailleFichier;
    QByteArray lu(int(taille), '\0');

    if (reecriture.entiere && reecriture.genre == kReecriture && reecriture.etat == kEnCours) {
        c.entrees = true;
        const qint64 p = reecriture.position;
        // A rewrite never changes the size: a file that does not hold the
        // whole record is not the one written.
        if (p + taille <= tailleFichier && EntreesSorties::LitA(fdDonnees, lu.data(), taille, p) == taille &&
            lu != reecriture.neuf && lu != reecriture.ancien) {
            if (Explique(lu.constData(), taille, reecriture.neuf.constData(), reecriture.ancien.constData(),
                         p)) {
                c.rejoue = true;
                c.position = p;
                c.fiche = reecriture.neuf;
            } else {
                c.douteux.append(NumeroDeFiche(p, taille));
            }
        }
    }

    if (ajout.entiere && ajout.genre == kAjout && ajout.etat == kEnCours) {
        c.entrees = true;
        const qint64 p = ajout.position;
        const qint64 avant = qBound(p, ajout.tailleAvant, p + taille);
        const qint64 n = qMin(taille, tailleFichier - p);
        const bool lue = n > 0 && EntreesSorties::LitA(fdDonnees, lu.data(), n, p) == n;
        const bool intact =
            tailleFichier == ajout.tailleAvant &&
            (n <= 0 || (lue && std::memcmp(lu.constData(), ajout.ancien.constData(), size_t(n)) == 0));
        if (!intact && lue && !(n == taille && lu == ajout.neuf) &&
            Explique(lu.constData(), n, ajout.neuf.constData(), ajout.ancien.constData(), p)) {
            if (p + taille >= tailleFichier) {
                // The file's last record, and the append's own torn bytes:
                // never reported stored. The file goes back to what it held.
                c.coupe = true;
                c.tailleCoupee = avant;
                c.queue = ajout.ancien.left(int(avant - p));
                c.debutQueue = p;
            } else {
                // Records follow it (another writer's): not for us to drop.
                c.douteux.append(NumeroDeFiche(p, taille));
            }
        }
    }
    return c;
}

bool TJournalFiches::Reprend(qint64 taille, bool cree, int& erreur, Constat* constat)
{
    erreur = 0;
    if (taille <= 0 || taille > TailleFicheMax)
        return true;
    FTaille = taille;
    const bool present = QFileInfo::exists(NomJournal(FDonnees));
    if (!present && !cree)
        return true;
    if (!OuvreJournal(cree, erreur))
        return false;
    // Both slots exist from now on: an entry is then written in place, and
    // synced without the file's metadata.
    struct stat infoJournal
    {
    };
    if (::fstat(FFd, &infoJournal) != 0) {
        erreur = errno;
        return false;
    }
    if (infoJournal.st_size < 2 * TailleEmplacement(taille)) {
        errno = 0;
        if (::ftruncate(FFd, off_t(2 * TailleEmplacement(taille))) != 0) {
            erreur = errno != 0 ? errno : EIO;
            return false;
        }
        if (!Synchronise(FFd, erreur))
            return false;
    }
    const Constat c = Constate(FDonnees, FFdDonnees, taille);
    if (constat)
        *constat = c;
    // The data file first, synced; the entries set aside only then, so that
    // a cut in between finds them again, and they prove the same.
    if (c.rejoue && (!EcritA(FFdDonnees, c.fiche.constData(), c.fiche.size(), c.position, erreur) ||
                     !Synchronise(FFdDonnees, erreur)))
        return false;
    if (c.coupe) {
        errno = 0;
        if (::ftruncate(FFdDonnees, off_t(c.tailleCoupee)) != 0) {
            erreur = errno != 0 ? errno : EIO;
            return false;
        }
        if (!c.queue.isEmpty() &&
            !EcritA(FFdDonnees, c.queue.constData(), c.queue.size(), c.debutQueue, erreur))
            return false;
        if (!Synchronise(FFdDonnees, erreur))
            return false;
    }
    if (c.entrees) {
        Marque(0);
        Marque(TailleEmplacement(taille));
        if (!Synchronise(FFd, erreur))
            return false;
    }
    return true;
}

bool TJournalFiches::Prepare(qint64 position, qint32 numero, const QByteArray& octets, qint64 tailleFichier,
                             int& erreur)
{
    erreur = 0;
    FEntree = -1;
    const qint64 taille = octets.size();
    if (taille <= 0 || taille > TailleFicheMax)
        return true;
    // A journal that could not be made at the opening is made now. Where
    // none can be (a folder closed to writing), a record is still appended
    // without its entry: a cut that tears it then leaves it counted, and the
    // opening says the file does not fit; a rewrite is refused.
    if ((FFd < 0 || FTaille != taille) && !Reprend(taille, true, erreur)) {
        if (FFd >= 0 || position < tailleFichier)
            return false;
        erreur = 0;
        return true;
    }
    // The bytes the record replaces, as the file holds them (zeros past
    // its end).
    QByteArray ancien(int(taille), '\0');
    const qint64 presents = qBound<qint64>(0, tailleFichier - position, taille);
    if (presents > 0 && EntreesSorties::LitA(FFdDonnees, ancien.data(), presents, position) != presents) {
        erreur = EIO;
        return false;
    }
    if (position + taille <= tailleFichier) {
        // An append entry of this record would no longer describe it.
        const EntreeJournal ajout = LitEntreeJournal(FFd, TailleEmplacement(taille), taille);
        if (ajout.entiere && ajout.etat == kEnCours && ajout.position == position)
            Marque(TailleEmplacement(taille));
        FEntree = 0;
        if (!EcritEntree(FEntree, kReecriture, position, numero, tailleFichier, ancien, octets, erreur)) {
            FEntree = -1;
            return false;
        }
    } else {
        FEntree = TailleEmplacement(taille);
        if (!EcritEntree(FEntree, kAjout, position, numero, tailleFichier, ancien, octets, erreur)) {
            FEntree = -1;
            return false;
        }
    }
    // On the disk before the data file may hold any of the record.
    if (!SynchroniseDonnees(FFd, erreur)) {
        FEntree = -1;
        return false;
    }
    return true;
}

bool TJournalFiches::Confirme(int& erreur)
{
    erreur = 0;
    if (FEntree >= 0)
        Marque(FEntree);
    FEntree = -1;
    return true;
}

void TJournalFiches::Abandonne()
{
    if (FEntree >= 0)
        Marque(FEntree);
    FEntree = -1;
}

bool TJournalFiches::Supprime(const QString& donnees, int& erreur)
{
    erreur = 0;
    const QByteArray nom = QFile::encodeName(NomJournal(donnees));
    if (::unlink(nom.constData()) != 0) {
        if (errno == ENOENT)
            return true;
        erreur = errno;
        return false;
    }
    return SynchroniseDossier(QFileInfo(donnees).absolutePath(), &erreur);
}

TJournalFiches::Constat TJournalFiches::ReprendSiPossible(const QString& donnees, qint64 taille)
{
    Constat c;
    if (!QFileInfo::exists(NomJournal(donnees)))
        return c;
    {
        const int fd = ::open(QFile::encodeName(donnees).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return c;
        c = Constate(donnees, fd, taille);
        ::close(fd);
    }
    if (!c.rejoue && !c.coupe)
        return c;
    // Mended on the disk when this process may write the file and no writer
    // is at work (a writer mends it at its own opening).
    struct stat info
    {
    };
    const QByteArray nom = QFile::encodeName(donnees);
    if (::stat(nom.constData(), &info) != 0 || (info.st_mode & 0222) == 0 ||
        ::access(nom.constData(), W_OK) != 0)
        return c;
    std::unique_ptr<TFileStream> verrou =
        OuvrirFichierPartage(donnees, TFileStream::fmOpenReadWrite, TFilePartage::RefusEcriture, 0);
    if (!verrou)
        return c;
    TJournalFiches journal(donnees, verrou->Handle());
    Constat fait;
    int erreur = 0;
    if (!journal.Reprend(taille, false, erreur, &fait))
        return Constate(donnees, verrou->Handle(), taille);
    // Mended: only what looked damaged is left to say.
    Constat reste;
    reste.douteux = fait.douteux;
    return reste;
}
