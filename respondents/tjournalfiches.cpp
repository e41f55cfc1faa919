#include "respondents/tjournalfiches.h"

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
//   0  8  "VULJNL01"
//   8  8  sequence number (orders the copies of last records)
//  16  8  byte position of the record in the data file
//  24  4  respondent number (1-based; for the reader of a journal by hand)
//  28  4  record size
//  32  8  FNV-1a 64 of bytes 0..31 and of the record
//  40     the record
constexpr char kSignatureJournal[] = "VULJNL01";
constexpr qint64 kTailleEnTete = 40;
constexpr qint64 kSecteur = 512;
constexpr qint64 kBloc = 4096;
constexpr qint64 kTailleEnteteDonnees = 255;

quint64 Empreinte(const char* octets, qint64 taille, quint64 h = 14695981039346656037ull)
{
    for (qint64 i = 0; i < taille; ++i) {
        h ^= quint8(octets[i]);
        h *= 1099511628211ull;
    }
    return h;
}

struct Entree
{
    bool entiere = false;
    qint64 seq = 0;
    qint64 position = 0;
    QByteArray fiche;
};

bool EcritA(int fd, const char* p, qint64 taille, qint64 position, int& erreur)
{
    qint64 fait = 0;
    while (fait < taille) {
        errno = 0;
        const ssize_t n = ::pwrite(fd, p + fait, size_t(taille - fait), off_t(position + fait));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            erreur = errno != 0 ? errno : ENOSPC;
            return false;
        }
        fait += n;
    }
    return true;
}

qint64 LitA(int fd, char* p, qint64 taille, qint64 position)
{
    qint64 lus = 0;
    while (lus < taille) {
        const ssize_t n = ::pread(fd, p + lus, size_t(taille - lus), off_t(position + lus));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        lus += n;
    }
    return lus;
}

bool Synchronise(int fd, int& erreur)
{
    errno = 0;
    if (::fsync(fd) == 0)
        return true;
    erreur = errno != 0 ? errno : EIO;
    return false;
}

QByteArray EnTete(qint64 seq, qint64 position, qint32 numero, const QByteArray& fiche)
{
    QByteArray e(int(kTailleEnTete), '\0');
    std::memcpy(e.data(), kSignatureJournal, 8);
    qToLittleEndian<qint64>(seq, e.data() + 8);
    qToLittleEndian<qint64>(position, e.data() + 16);
    qToLittleEndian<qint32>(numero, e.data() + 24);
    qToLittleEndian<qint32>(qint32(fiche.size()), e.data() + 28);
    const quint64 h = Empreinte(fiche.constData(), fiche.size(), Empreinte(e.constData(), 32));
    qToLittleEndian<quint64>(h, e.data() + 32);
    return e;
}

// The entry at `emplacement`, whole only when its checksum holds and its
// record has `taille` bytes.
Entree LitEntree(int fd, qint64 emplacement, qint64 taille)
{
    Entree e;
    QByteArray tete(int(kTailleEnTete), '\0');
    if (LitA(fd, tete.data(), kTailleEnTete, emplacement) != kTailleEnTete ||
        std::memcmp(tete.constData(), kSignatureJournal, 8) != 0)
        return e;
    if (qFromLittleEndian<qint32>(tete.constData() + 28) != taille)
        return e;
    e.fiche.resize(qsizetype(taille));
    if (LitA(fd, e.fiche.data(), taille, emplacement + kTailleEnTete) != taille)
        return e;
    const quint64 h = Empreinte(e.fiche.constData(), taille, Empreinte(tete.constData(), 32));
    if (h != qFromLittleEndian<quint64>(tete.constData() + 32))
        return e;
    e.seq = qFromLittleEndian<qint64>(tete.constData() + 8);
    e.position = qFromLittleEndian<qint64>(tete.constData() + 16);
    e.entiere = e.position >= kTailleEnteteDonnees;
    return e;
}

qint64 TailleEmplacement(qint64 taille)
{
    return (kTailleEnTete + taille + kBloc - 1) / kBloc * kBloc;
}

// The entry for a write in place, then the two copies of last records.
qint64 Emplacement(int numero, qint64 taille)
{
    return numero * TailleEmplacement(taille);
}

// Which data file the journal belongs to, in the slot after the entries:
// "VULJNLID", the device and inode numbers of the data file, their checksum.
// A data file put in place by other means (a backup copied back, a study
// copied elsewhere) is not the one the entries describe.
constexpr char kSignatureIdentite[] = "VULJNLID";
constexpr qint64 kTailleIdentite = 32;

QByteArray Identite(int fdDonnees)
{
    struct stat info
    {
    };
    if (::fstat(fdDonnees, &info) != 0)
        return {};
    QByteArray id(int(kTailleIdentite), '\0');
    std::memcpy(id.data(), kSignatureIdentite, 8);
    qToLittleEndian<quint64>(quint64(info.st_dev), id.data() + 8);
    qToLittleEndian<quint64>(quint64(info.st_ino), id.data() + 16);
    qToLittleEndian<quint64>(Empreinte(id.constData(), 24), id.data() + 24);
    return id;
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

bool TJournalFiches::SecteurNul(const char* octets, qint64 taille, qint64 position)
{
    qint64 debut = 0;
    while (debut < taille) {
        const qint64 fin = qMin(taille, ((position + debut) / kSecteur + 1) * kSecteur - position);
        bool nul = true;
        for (qint64 i = debut; i < fin && nul; ++i)
            nul = octets[i] == 0;
        if (nul)
            return true;
        debut = fin;
    }
    return false;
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

bool TJournalFiches::EcritEntree(qint64 emplacement, qint64 seq, qint64 position, qint32 numero,
                                 const QByteArray& octets, int& erreur)
{
    const QByteArray entree = EnTete(seq, position, numero, octets) + octets;
    return EcritA(FFd, entree.constData(), entree.size(), emplacement, erreur);
}

bool TJournalFiches::Reprend(qint64 taille, bool cree, int& erreur)
{
    erreur = 0;
    if (taille <= 0 || taille > TailleFicheMax)
        return true;
    const bool present = QFileInfo::exists(NomJournal(FDonnees));
    if (!present && !cree)
        return true;
    if (!OuvreJournal(cree, erreur))
        return false;
    FTailleEmplacement = TailleEmplacement(taille);
    // A journal of another file (or of records of another size) says nothing
    // of this one: its entries are dropped and the file taken as it is.
    const QByteArray identite = Identite(FFdDonnees);
    QByteArray lue(int(kTailleIdentite), '\0');
    const bool existait = !identite.isEmpty() &&
                          LitA(FFd, lue.data(), kTailleIdentite, Emplacement(3, taille)) == kTailleIdentite &&
                          lue == identite;
    if (!existait) {
        const QByteArray zeros(int(kTailleEnTete), '\0');
        for (int i = 0; i < 3; ++i)
            if (!EcritA(FFd, zeros.constData(), zeros.size(), Emplacement(i, taille), erreur))
                return false;
        if (identite.isEmpty() ||
            !EcritA(FFd, identite.constData(), identite.size(), Emplacement(3, taille), erreur) ||
            !Synchronise(FFd, erreur))
            return false;
    }

    // A whole entry of a write in place: that write may have reached the
    // disk in part, so it is made again.
    const Entree enPlace = LitEntree(FFd, Emplacement(0, taille), taille);
    if (enPlace.entiere) {
        if (!EcritA(FFdDonnees, enPlace.fiche.constData(), taille, enPlace.position, erreur) ||
            !Synchronise(FFdDonnees, erreur))
            return false;
        const QByteArray zeros(int(kTailleEnTete), '\0');
        if (!EcritA(FFd, zeros.constData(), zeros.size(), Emplacement(0, taille), erreur) ||
            !Synchronise(FFd, erreur))
            return false;
    }

    const Entree copies[2] = {LitEntree(FFd, Emplacement(1, taille), taille),
                              LitEntree(FFd, Emplacement(2, taille), taille)};
    FSeq = 0;
    for (const Entree& c : copies)
        if (c.entiere)
            FSeq = qMax(FSeq, c.seq);

    struct stat info
    {
    };
    if (::fstat(FFdDonnees, &info) != 0) {
        erreur = errno;
        return false;
    }
    const qint64 tailleFichier = info.st_size;
    if (tailleFichier < kTailleEnteteDonnees + taille || (tailleFichier - kTailleEnteteDonnees) % taille != 0)
        return true; // no record, or a cut tail the opening reports
    const qint64 position = tailleFichier - taille;
    QByteArray derniere(int(taille), '\0');
    if (LitA(FFdDonnees, derniere.data(), taille, position) != taille) {
        erreur = EIO;
        return false;
    }
    if (!SecteurNul(derniere.constData(), taille, position))
        return true;
    const Entree* meilleure = nullptr;
    for (const Entree& c : copies) {
        if (!c.entiere || c.position != position)
            continue;
        if (c.fiche == derniere)
            return true; // a record whose zeros are its own
        if (meilleure == nullptr || c.seq > meilleure->seq)
            meilleure = &c;
    }
    if (meilleure != nullptr) {
        // Its copy was on the disk before the append was reported: the
        // append is completed.
        return EcritA(FFdDonnees, meilleure->fiche.constData(), taille, position, erreur) &&
               Synchronise(FFdDonnees, erreur);
    }
    if (!existait) {
        // The journal is new: this record was written before it, and is
        // taken as it is from now on.
        ++FSeq;
        return EcritEntree(Emplacement(1 + int(FSeq & 1), taille), FSeq, position,
                           qint32((position - kTailleEnteteDonnees) / taille + 1), derniere, erreur) &&
               Synchronise(FFd, erreur);
    }
    // A torn append, never reported stored: the file ends before it.
    errno = 0;
    if (::ftruncate(FFdDonnees, off_t(position)) != 0) {
        erreur = errno != 0 ? errno : EIO;
        return false;
    }
    return Synchronise(FFdDonnees, erreur);
}

bool TJournalFiches::Prepare(qint64 position, qint32 numero, const QByteArray& octets, qint64 tailleFichier,
                             int& erreur)
{
    erreur = 0;
    FEntreeEnPlace = false;
    FCopieASynchroniser = false;
    FCopie = -1;
    const qint64 taille = octets.size();
    if (taille <= 0 || taille > TailleFicheMax)
        return true;
    const bool enPlace = position < tailleFichier;
    const bool copie = position + taille >= tailleFichier && SecteurNul(octets.constData(), taille, position);
    if (!enPlace && !copie)
        return true;
    // A journal that could not be made at the opening is made now, owned by
    // this file.
    if (FFd < 0 && !Reprend(taille, true, erreur))
        return false;
    if (enPlace && !EcritEntree(Emplacement(0, taille), 0, position, numero, octets, erreur))
        return false;
    if (copie) {
        ++FSeq;
        FCopie = Emplacement(1 + int(FSeq & 1), taille);
        if (!EcritEntree(FCopie, FSeq, position, numero, octets, erreur))
            return false;
    }
    if (enPlace) {
        if (!Synchronise(FFd, erreur))
            return false;
        FEntreeEnPlace = true;
    } else {
        // The copy and the append are synced one after the other, both before
        // the record is reported stored: a power cut that keeps the record
        // but not its copy hits a record never reported.
        FCopieASynchroniser = true;
    }
    return true;
}

bool TJournalFiches::Confirme(int& erreur)
{
    erreur = 0;
    FCopie = -1;
    if (FCopieASynchroniser) {
        FCopieASynchroniser = false;
        if (!Synchronise(FFd, erreur))
            return false;
    }
    if (FEntreeEnPlace) {
        FEntreeEnPlace = false;
        // Should the entry stay, it holds what the file now holds: writing it
        // again at the next opening changes nothing.
        const QByteArray zeros(int(kTailleEnTete), '\0');
        int ignore = 0;
        if (EcritA(FFd, zeros.constData(), zeros.size(), 0, ignore))
            Synchronise(FFd, ignore);
    }
    return true;
}

void TJournalFiches::Abandonne()
{
    FCopieASynchroniser = false;
    const QByteArray zeros(int(kTailleEnTete), '\0');
    int ignore = 0;
    bool efface = false;
    // The copy of a record the file no longer holds must not complete a
    // later append at the same place.
    if (FCopie >= 0)
        efface = EcritA(FFd, zeros.constData(), zeros.size(), FCopie, ignore);
    FCopie = -1;
    if (FEntreeEnPlace)
        efface = EcritA(FFd, zeros.constData(), zeros.size(), 0, ignore) || efface;
    FEntreeEnPlace = false;
    if (efface)
        Synchronise(FFd, ignore);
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

bool TJournalFiches::Rattache(const QString& donnees, qint64 taille)
{
    if (taille <= 0 || taille > TailleFicheMax || !QFileInfo::exists(NomJournal(donnees)))
        return false;
    const int fd = ::open(QFile::encodeName(donnees).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const QByteArray identite = Identite(fd);
    ::close(fd);
    const int journal = ::open(QFile::encodeName(NomJournal(donnees)).constData(), O_RDWR | O_CLOEXEC);
    if (journal < 0)
        return false;
    int erreur = 0;
    const bool ok = !identite.isEmpty() &&
                    EcritA(journal, identite.constData(), identite.size(), Emplacement(3, taille), erreur) &&
                    Synchronise(journal, erreur);
    ::close(journal);
    return ok;
}

void TJournalFiches::ReprendSiPossible(const QString& donnees, qint64 taille)
{
    if (!QFileInfo::exists(NomJournal(donnees)))
        return;
    std::unique_ptr<TFileStream> verrou =
        OuvrirFichierPartage(donnees, TFileStream::fmOpenReadWrite, TFilePartage::RefusEcriture, 0);
    if (!verrou)
        return; // a writer is at work (it repaired the file), or the file may not be written
    TJournalFiches journal(donnees, verrou->Handle());
    int erreur = 0;
    journal.Reprend(taille, false, erreur);
}
