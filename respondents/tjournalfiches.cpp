#include "respondents/tjournalfiches.h"

#include "platform/entreessorties.h"
#include "platform/fichiercompagnon.h"
#include "platform/newfile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Entry layout, integers little-endian:
//   0  8  "VULJNL04" ("VULJNL03": written by the earlier format, whose
//         pending records are written forward)
//   8  4  kind: 1 a rewrite, 2 an append (at or past the end of the file;
//         its old bytes are what the file held there, zeros past its end),
//         3 a point (the data file synced: no record follows)
//  12  4  the number of slots in the ring
//  16  8  byte position of the record in the data file
//  24  4  respondent number (1-based; for the reader of a journal by hand)
//  28  4  record size
//  32  8  the data file's size before the write
//  40  8  the entry's number (1, 2, ...; slot = number modulo the slots)
//  48  8  the first entry whose record may not be on the disk yet
//  56  8  the data file's size at its last sync
//  64  8  FNV-1a 64 of the records that follow
//  72  8  FNV-1a 64 of bytes 0..71
//  80 16  zero
//  96     the old bytes, then the new record
// Entries start at the slots' starts (whole blocks of 4 KiB), and nowhere
// else. A later format keeps its headers there too, its signature ("VULJNL"
// and its number) first and the checksum of its first 72 bytes at 72: this
// version knows a header of another format only by both, so that a record's
// bytes, which a block boundary may cut anywhere, are never taken for one.
constexpr char kSignatureJournal[] = "VULJNL04";
constexpr char kSignatureAvant[] = "VULJNL03";
constexpr qint64 kTailleEnTete = 96;
constexpr qint64 kSecteur = 512;
constexpr qint64 kBloc = 4096;
constexpr qint32 kReecriture = 1;
constexpr qint32 kAjout = 2;
constexpr qint32 kPoint = 3;
constexpr qint64 kTailleEnteteDonnees = 255;
// The ring: as many slots as fit in this many bytes, within these bounds.
constexpr qint64 kOctetsAnneau = 512 * 1024;
constexpr qint64 kEmplacementsMin = 2;
constexpr qint64 kEmplacementsMax = 32;
// The part of a journal looked through for headers of a known format
// before it is emptied: far more than any ring.
constexpr qint64 kTailleJournalExaminee = 4 * 1024 * 1024;

constexpr quint64 kPremierFnv = 1099511628211ull;

constexpr quint64 PuissanceFnv(int n)
{
    quint64 p = 1;
    for (int i = 0; i < n; ++i)
        p *= kPremierFnv;
    return p;
}

// FNV-1a 64. A record's bytes are mostly zeros (the room of its fields,
// the old bytes past the end of the file): a zero byte only multiplies, so
// eight of them are one multiplication by the prime's eighth power.
quint64 Empreinte(const char* octets, qint64 taille, quint64 h = 14695981039346656037ull)
{
    constexpr quint64 kPremier8 = PuissanceFnv(8);
    qint64 i = 0;
    for (; taille - i >= 8; i += 8) {
        quint64 mot;
        std::memcpy(&mot, octets + i, 8);
        if (mot == 0) {
            h *= kPremier8;
            continue;
        }
        const auto* o = reinterpret_cast<const uchar*>(octets + i);
        h = (h ^ o[0]) * kPremierFnv;
        h = (h ^ o[1]) * kPremierFnv;
        h = (h ^ o[2]) * kPremierFnv;
        h = (h ^ o[3]) * kPremierFnv;
        h = (h ^ o[4]) * kPremierFnv;
        h = (h ^ o[5]) * kPremierFnv;
        h = (h ^ o[6]) * kPremierFnv;
        h = (h ^ o[7]) * kPremierFnv;
    }
    for (; i < taille; ++i) {
        h ^= quint8(octets[i]);
        h *= kPremierFnv;
    }
    return h;
}

struct EntreeJournal
{
    bool entiere = false;
    // Written by the earlier format: its store was reported done with the
    // entry alone.
    bool avant = false;
    qint32 genre = 0;
    qint64 position = 0;
    qint32 numero = 0;
    qint64 tailleAvant = 0;
    qint64 sequence = 0;
    qint64 base = 0;
    qint64 tailleSure = 0;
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

qint64 TailleEmplacement(qint64 taille)
{
    return (kTailleEnTete + 2 * taille + kBloc - 1) / kBloc * kBloc;
}

qint64 NombreEmplacements(qint64 taille)
{
    return qBound(kEmplacementsMin, kOctetsAnneau / TailleEmplacement(taille), kEmplacementsMax);
}

// The header of an entry written over the first kTailleEnTete bytes of `e`.
void EnTeteEntree(char* e, qint32 genre, qint64 position, qint32 numero, qint32 taille, qint64 tailleFichier,
                  qint64 sequence, qint64 base, qint64 tailleSure, quint64 empreinteFiches)
{
    std::memset(e, 0, size_t(kTailleEnTete));
    std::memcpy(e, kSignatureJournal, 8);
    qToLittleEndian<qint32>(genre, e + 8);
    qToLittleEndian<qint32>(qint32(NombreEmplacements(taille)), e + 12);
    qToLittleEndian<qint64>(position, e + 16);
    qToLittleEndian<qint32>(numero, e + 24);
    qToLittleEndian<qint32>(taille, e + 28);
    qToLittleEndian<qint64>(tailleFichier, e + 32);
    qToLittleEndian<qint64>(sequence, e + 40);
    qToLittleEndian<qint64>(base, e + 48);
    qToLittleEndian<qint64>(tailleSure, e + 56);
    qToLittleEndian<quint64>(empreinteFiches, e + 64);
    qToLittleEndian<quint64>(Empreinte(e, 72), e + 72);
}

// The entry in slot `emplacement`, whole only when both checksums hold and
// its records have `taille` bytes; without `fiches`, its header alone.
EntreeJournal LitEntreeJournal(int fd, qint64 emplacement, qint64 taille, bool fiches = true)
{
    EntreeJournal e;
    const qint64 debut = emplacement * TailleEmplacement(taille);
    QByteArray tete(int(kTailleEnTete), '\0');
    if (EntreesSorties::LitA(fd, tete.data(), kTailleEnTete, debut) != kTailleEnTete ||
        (std::memcmp(tete.constData(), kSignatureJournal, 8) != 0 &&
         std::memcmp(tete.constData(), kSignatureAvant, 8) != 0) ||
        Empreinte(tete.constData(), 72) != qFromLittleEndian<quint64>(tete.constData() + 72) ||
        qFromLittleEndian<qint32>(tete.constData() + 28) != taille ||
        qFromLittleEndian<qint32>(tete.constData() + 12) != NombreEmplacements(taille))
        return e;
    e.avant = std::memcmp(tete.constData(), kSignatureAvant, 8) == 0;
    e.genre = qFromLittleEndian<qint32>(tete.constData() + 8);
    e.position = qFromLittleEndian<qint64>(tete.constData() + 16);
    e.numero = qFromLittleEndian<qint32>(tete.constData() + 24);
    e.tailleAvant = qFromLittleEndian<qint64>(tete.constData() + 32);
    e.sequence = qFromLittleEndian<qint64>(tete.constData() + 40);
    e.base = qFromLittleEndian<qint64>(tete.constData() + 48);
    e.tailleSure = qFromLittleEndian<qint64>(tete.constData() + 56);
    if (e.sequence <= 0 || e.sequence % NombreEmplacements(taille) != emplacement || e.base <= 0 ||
        e.base > e.sequence + 1 || e.tailleSure < 0)
        return e;
    if (e.genre == kPoint) {
        e.entiere = true;
        return e;
    }
    if ((e.genre != kReecriture && e.genre != kAjout) || e.position < kTailleEnteteDonnees ||
        e.tailleAvant < 0)
        return e;
    if (!fiches) {
        e.entiere = true;
        return e;
    }
    QByteArray octets(int(2 * taille), '\0');
    if (EntreesSorties::LitA(fd, octets.data(), octets.size(), debut + kTailleEnTete) != octets.size() ||
        Empreinte(octets.constData(), octets.size()) != qFromLittleEndian<quint64>(tete.constData() + 64))
        return e;
    e.ancien = octets.left(int(taille));
    e.neuf = octets.right(int(taille));
    e.entiere = true;
    return e;
}

// True when each 512-byte sector of the file in `lu` (the `n` bytes found
// at `position`) is what writes of the `versions` after the first one, in
// order, leave over it when some of their blocks were lost or they stopped
// part-way: going through a sector, each byte belongs to a version, never
// to a later one than the byte before it.
bool Explique(const char* lu, qint64 n, const QList<QByteArray>& versions, qint64 position)
{
    qint64 debut = 0;
    while (debut < n) {
        const qint64 fin = qMin(n, ((position + debut) / kSecteur + 1) * kSecteur - position);
        qsizetype v = versions.size() - 1;
        for (qint64 i = debut; i < fin; ++i) {
            while (v >= 0 && versions[v][qsizetype(i)] != lu[i])
                --v;
            if (v < 0)
                return false;
        }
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
    // Its entries go to the name itself: a link there would have them
    // written into the file it leads to (another data file, this one).
    const QString journal = NomJournal(FDonnees);
    TEtatCompagnon etat;
    FFd = OuvreCompagnon(journal, O_RDWR, &etat);
    if (FFd >= 0)
        return true;
    if (etat.Refuse() && etat.Nature != TNatureCompagnon::Inaccessible) {
        FRefus = TexteRefusCompagnon(journal, etat);
        erreur = ErreurCompagnon;
        return false;
    }
    if (etat.Nature != TNatureCompagnon::Absent || !cree) {
        erreur = etat.Erreur != 0 ? etat.Erreur : ENOENT;
        return false;
    }
    FFd = OuvreCompagnon(journal, O_RDWR | O_CREAT, &etat);
    if (FFd < 0) {
        if (etat.Refuse() && etat.Nature != TNatureCompagnon::Inaccessible) {
            FRefus = TexteRefusCompagnon(journal, etat);
            erreur = ErreurCompagnon;
        } else {
            erreur = etat.Erreur != 0 ? etat.Erreur : EIO;
        }
        return false;
    }
    // The journal's name must outlive a power cut before anything relies on
    // the entries written into it.
    if (!Synchronise(FFd, erreur) || !SynchroniseDossier(QFileInfo(FDonnees).absolutePath(), &erreur)) {
        ::close(FFd);
        FFd = -1;
        ::unlink(QFile::encodeName(journal).constData());
        return false;
    }
    return true;
}

bool TJournalFiches::SynchroniseDonnees(int& erreur)
{
    return FSynchroDonnees ? FSynchroDonnees(erreur) : Synchronise(FFdDonnees, erreur);
}

bool TJournalFiches::EcritEntree(qint32 genre, qint64 position, qint32 numero, qint64 tailleFichier,
                                 const char* neuf, qint64 taille, int& erreur)
{
    // FEcrite holds the header's room, then the old bytes (`taille` of
    // them, none for a point); the record follows them from where the
    // caller holds it.
    if (FEcrite.size() < kTailleEnTete)
        FEcrite.resize(kTailleEnTete);
    char* entree = FEcrite.data();
    EnTeteEntree(entree, genre, position, numero, qint32(FTaille), tailleFichier, FSequence, FBase,
                 FTailleSure, Empreinte(neuf, taille, Empreinte(entree + kTailleEnTete, taille)));
    const qint64 debut = FSequence % NombreEmplacements(FTaille) * TailleEmplacement(FTaille);
    // Two writes, one sync: an entry whose second write did not get there
    // fails its checksum, as one cut short does.
    if (EcritA(FFd, entree, kTailleEnTete + taille, debut, erreur) &&
        (taille == 0 || EcritA(FFd, neuf, taille, debut + kTailleEnTete + taille, erreur)) &&
        EntreesSorties::SynchroniseDonnees(FFd, &erreur)) {
        ++FSequence;
        FEnSuspens = genre != kPoint;
        return true;
    }
    // Not written: an entry that reached the disk anyway must not be taken
    // for one that was. Its number goes to the next entry.
    const QByteArray vide(int(kTailleEnTete), '\0');
    int ignore = 0;
    if (EcritA(FFd, vide.constData(), vide.size(), debut, ignore))
        EntreesSorties::SynchroniseDonnees(FFd);
    return false;
}

bool TJournalFiches::NoteSynchro(int& erreur)
{
    const qint64 taille = EntreesSorties::TailleOuverte(FFdDonnees, &erreur);
    if (taille < 0)
        return false;
    FBase = FSequence;
    FTailleSure = taille;
    return true;
}

bool TJournalFiches::Point(int& erreur)
{
    if (!NoteSynchro(erreur) || !EcritEntree(kPoint, 0, 0, FTailleSure, nullptr, 0, erreur))
        return false;
    FBase = FSequence;
    return true;
}

namespace {

// A whole header of a journal format this version does not know ("VULJNL"
// and another number, its checksum right) at the start of a slot of the
// ring for records of `taille` bytes: where entries are written, whatever
// their format. The blocks in between hold records, whose bytes are a
// respondent's answers.
bool FormatInconnu(int fd, qint64 taille)
{
    char tete[kTailleEnTete];
    for (qint64 i = 0; i < NombreEmplacements(taille); ++i)
        if (EntreesSorties::LitA(fd, tete, kTailleEnTete, i * TailleEmplacement(taille)) == kTailleEnTete &&
            std::memcmp(tete, "VULJNL", 6) == 0 && std::memcmp(tete, kSignatureJournal, 8) != 0 &&
            std::memcmp(tete, kSignatureAvant, 8) != 0 &&
            Empreinte(tete, 72) == qFromLittleEndian<quint64>(tete + 72))
            return true;
    return false;
}

} // namespace

bool TJournalFiches::Vide(int& erreur)
{
    // Any header of either known format, whatever record size it was
    // written for, and the ring's own size back: the file cut to nothing,
    // made whole again in holes, and synced. A cut before the sync leaves
    // entries the data file already holds, or none.
    const qint64 fin = qMin(EntreesSorties::TailleOuverte(FFd), kTailleJournalExaminee);
    bool entrees = false;
    char tete[8];
    for (qint64 debut = 0; debut + 8 <= fin && !entrees; debut += kBloc)
        entrees =
            EntreesSorties::LitA(FFd, tete, 8, debut) == 8 &&
            (std::memcmp(tete, kSignatureJournal, 8) == 0 || std::memcmp(tete, kSignatureAvant, 8) == 0);
    FSequence = 1;
    FBase = 1;
    FEnSuspens = false;
    if (!entrees)
        return true;
    const qint64 taille = NombreEmplacements(FTaille) * TailleEmplacement(FTaille);
    errno = 0;
    if (::ftruncate(FFd, 0) != 0 || ::ftruncate(FFd, off_t(taille)) != 0) {
        erreur = errno != 0 ? errno : EIO;
        return false;
    }
    return Synchronise(FFd, erreur);
}

namespace {

// What the pending records of a journal make of the file, judged on its
// bytes (see the class comment): `avant` for entries of the earlier format,
// written forward; the others put back as they were when torn.
void Juge(TJournalFiches::Constat& c, const std::vector<const EntreeJournal*>& fiches, bool complete,
          bool avant, qint64 tailleSure, int fdDonnees, qint64 taille)
{
    const qint64 tailleFichier = c.tailleFichier;
    // The file before the writes, and as the writes leave it.
    const qint64 tailleInitiale = avant ? tailleSure : fiches.front()->tailleAvant;
    qint64 tailleFinale = tailleInitiale;
    for (const EntreeJournal* e : fiches)
        tailleFinale = qMax(tailleFinale, e->position + taille);
    bool prouve = complete && tailleInitiale <= tailleFichier && tailleFichier <= tailleFinale;
    bool neuf = tailleFichier == tailleFinale;
    bool vieux = tailleFichier == tailleInitiale;
    // Place by place: the versions written there, the first one being what
    // it held before.
    std::vector<qint64> places;
    for (const EntreeJournal* e : fiches)
        if (std::find(places.begin(), places.end(), e->position) == places.end())
            places.push_back(e->position);
    std::vector<QByteArray> anciens;
    QByteArray lu(int(taille), '\0');
    for (const qint64 p : places) {
        QList<QByteArray> versions;
        for (const EntreeJournal* e : fiches)
            if (e->position == p) {
                if (versions.isEmpty())
                    versions.append(e->ancien);
                versions.append(e->neuf);
            }
        anciens.push_back(versions.first());
        const qint64 n = qBound<qint64>(0, tailleFichier - p, taille);
        const bool lue = n == 0 || EntreesSorties::LitA(fdDonnees, lu.data(), n, p) == n;
        c.trouves.append({p, lu.left(int(n))});
        if (!lue || !complete || !Explique(lu.constData(), n, versions, p)) {
            prouve = false;
            c.douteux.append(NumeroDeFiche(p, taille));
            continue;
        }
        neuf =
            neuf && n == taille && std::memcmp(lu.constData(), versions.last().constData(), size_t(n)) == 0;
        vieux = vieux && std::memcmp(lu.constData(), versions.first().constData(), size_t(n)) == 0;
    }
    if (!prouve) {
        // Without proof nothing is written; a place that matches its
        // entries is not in doubt, but the file as a whole is not theirs.
        if (c.douteux.isEmpty() && !complete)
            for (const qint64 p : places)
                c.douteux.append(NumeroDeFiche(p, taille));
        return;
    }
    c.douteux.clear();
    if (avant) {
        // Acknowledged with their entries: the file becomes what they wrote.
        c.rejoue = !neuf;
        c.tailleFinale = tailleFinale;
        if (c.rejoue)
            for (const EntreeJournal* e : fiches)
                c.fiches.append({e->position, e->neuf});
        return;
    }
    // A record whole, old or new, is what its store left; a torn one goes
    // back to what it was, the file to its size before.
    c.rejoue = !neuf && !vieux;
    c.tailleFinale = c.rejoue ? tailleInitiale : tailleFichier;
    if (c.rejoue)
        for (size_t i = 0; i < places.size(); ++i)
            c.fiches.append(
                {places[i], anciens[i].left(int(qBound<qint64>(0, tailleInitiale - places[i], taille)))});
}

} // namespace

TJournalFiches::Constat TJournalFiches::Constate(const QString& donnees, int fdDonnees, qint64 taille)
{
    Constat c;
    if (taille <= 0 || taille > TailleFicheMax)
        return c;
    TEtatCompagnon etat;
    const int fd = OuvreCompagnon(NomJournal(donnees), O_RDONLY, &etat);
    if (fd < 0) {
        if (etat.Refuse() && etat.Nature != TNatureCompagnon::Inaccessible)
            c.refus = TexteRefusCompagnon(NomJournal(donnees), etat);
        return c;
    }
    // The headers first, newest first; the records only of the last whole
    // entry and of those still pending before it.
    const qint64 k = NombreEmplacements(taille);
    std::vector<EntreeJournal> entrees;
    for (qint64 i = 0; i < k; ++i) {
        EntreeJournal e = LitEntreeJournal(fd, i, taille, false);
        if (e.entiere)
            entrees.push_back(std::move(e));
    }
    // A station of the earlier version reads only its own entries and
    // numbers its entries on from them over a ring it shares with ours;
    // this version empties the ring whenever it sets its entries aside, so
    // entries of the earlier format beside ours were written after ours (by
    // that station, after a crash of ours), whatever their numbers: they
    // alone are judged.
    if (std::any_of(entrees.begin(), entrees.end(), [](const EntreeJournal& e) { return e.avant; }))
        entrees.erase(
            std::remove_if(entrees.begin(), entrees.end(), [](const EntreeJournal& e) { return !e.avant; }),
            entrees.end());
    std::sort(entrees.begin(), entrees.end(),
              [](const EntreeJournal& a, const EntreeJournal& b) { return a.sequence > b.sequence; });
    qint64 base = 0;
    for (auto it = entrees.begin(); it != entrees.end();) {
        if (base > 0 && it->sequence < base) {
            it = entrees.erase(it);
            continue;
        }
        if (it->genre != kPoint)
            *it = LitEntreeJournal(fd, it->sequence % k, taille);
        // The newest entry torn: the one before it is the last.
        if (!it->entiere) {
            it = entrees.erase(it);
            continue;
        }
        if (base == 0)
            base = it->base;
        ++it;
    }
    std::reverse(entrees.begin(), entrees.end());
    ::close(fd);
    struct stat info
    {
    };
    if (entrees.empty() || ::fstat(fdDonnees, &info) != 0)
        return c;
    c.tailleFichier = info.st_size;
    const EntreeJournal& derniere = entrees.back();
    c.derniere = derniere.sequence;
    // The entries still pending, in order: every number from the last
    // entry's base to it, each whole and of the last one's format.
    std::vector<const EntreeJournal*> suite;
    for (const EntreeJournal& e : entrees)
        if (e.sequence >= derniere.base)
            suite.push_back(&e);
    bool complete = qint64(suite.size()) == derniere.sequence - derniere.base + 1;
    std::vector<const EntreeJournal*> fiches;
    for (const EntreeJournal* e : suite) {
        complete = complete && e->avant == derniere.avant;
        if (e->genre != kPoint)
            fiches.push_back(e);
    }
    if (fiches.empty())
        return c;
    c.entrees = true;
    Juge(c, fiches, complete, derniere.avant, derniere.tailleSure, fdDonnees, taille);
    return c;
}

bool TJournalFiches::Reprend(qint64 taille, bool cree, int& erreur, Constat* constat)
{
    erreur = 0;
    if (taille <= 0 || taille > TailleFicheMax)
        return true;
    FTaille = taille;
    // Whatever is under its name counts: a link or a pipe is refused below.
    const bool present = ExamineCompagnon(NomJournal(FDonnees)).Nature != TNatureCompagnon::Absent;
    if (!present && !cree)
        return true;
    if (!OuvreJournal(cree, erreur))
        return false;
    Constat c = Constate(FDonnees, FFdDonnees, taille);
    // Written by a newer version: what its entries prove is not ours to
    // judge, nor may ours overwrite them. (Readers, which write nothing,
    // need not look.)
    c.inconnu = FormatInconnu(FFd, taille);
    if (constat)
        *constat = c;
    if (c.inconnu) {
        erreur = ErreurFormatInconnu;
        return false;
    }
    // The data file first, synced; the entries set aside only then, so that
    // a cut in between finds them again, and they prove the same. Readers
    // of other openings never see a record half mended.
    if (c.rejoue) {
        EntreesSorties::VerrouPlage verrou(FFdDonnees, true, 0, 0);
        if (verrou.Occupe()) {
            erreur = EWOULDBLOCK;
            return false;
        }
        for (const auto& [position, fiche] : c.fiches)
            if (!EcritA(FFdDonnees, fiche.constData(), fiche.size(), position, erreur))
                return false;
        struct stat info
        {
        };
        if (::fstat(FFdDonnees, &info) != 0) {
            erreur = errno;
            return false;
        }
        errno = 0;
        if (info.st_size > c.tailleFinale && ::ftruncate(FFdDonnees, off_t(c.tailleFinale)) != 0) {
            erreur = errno != 0 ? errno : EIO;
            return false;
        }
    }
    if (!SynchroniseDonnees(erreur))
        return false;
    // The ring starts empty, its entries set aside: a station of the earlier
    // version, which reads only entries of its own format, then numbers its
    // own from 1 over a ring that holds nothing else.
    if (!Vide(erreur))
        return false;
    // The whole ring exists from now on: an entry is then written in place,
    // and synced without the file's metadata.
    struct stat infoJournal
    {
    };
    if (::fstat(FFd, &infoJournal) != 0) {
        erreur = errno;
        return false;
    }
    const qint64 tailleJournal = NombreEmplacements(taille) * TailleEmplacement(taille);
    if (infoJournal.st_size < tailleJournal) {
        errno = 0;
        if (::ftruncate(FFd, off_t(tailleJournal)) != 0) {
            erreur = errno != 0 ? errno : EIO;
            return false;
        }
        if (!Synchronise(FFd, erreur))
            return false;
    }
    return NoteSynchro(erreur);
}

bool TJournalFiches::Prepare(qint64 position, qint32 numero, const QByteArray& octets, qint64 tailleFichier,
                             int& erreur)
{
    erreur = 0;
    // A failed write not put back keeps its entry, the proof the next
    // opening needs to put it back: no other entry may follow it.
    if (FEntree) {
        erreur = EIO;
        return false;
    }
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
    // its end), go where the entry is written from, its room kept from one
    // store to the next: an append's are zeros, as the last append left
    // them.
    if (FEcrite.size() < kTailleEnTete + taille)
        FEcrite.resize(kTailleEnTete + taille);
    char* ancien = FEcrite.data() + kTailleEnTete;
    const qint64 presents = qBound<qint64>(0, tailleFichier - position, taille);
    if (presents > 0 || FZerosAncien < taille)
        std::memset(ancien + presents, 0, size_t(taille - presents));
    if (presents > 0) {
        FZerosAncien = 0;
        if (EntreesSorties::LitA(FFdDonnees, ancien, presents, position) != presents) {
            erreur = EIO;
            return false;
        }
    } else {
        FZerosAncien = qMax(FZerosAncien, taille);
    }
    // Every store syncs the data file before it is done, so the entry before
    // this one is served; should one not be (a caller that never confirmed),
    // the data file is synced before its slot is reused.
    if (FSequence - NombreEmplacements(taille) >= FBase) {
        if (!SynchroniseDonnees(erreur))
            return false;
        FBase = FSequence;
        FTailleSure = tailleFichier;
    }
    if (!EcritEntree(position + taille <= tailleFichier ? kReecriture : kAjout, position, numero,
                     tailleFichier, octets.constData(), taille, erreur))
        return false;
    FEntree = true;
    return true;
}

void TJournalFiches::Confirme()
{
    if (!FEntree)
        return;
    FEntree = false;
    int ignore = 0;
    NoteSynchro(ignore);
}

void TJournalFiches::Abandonne()
{
    FEntree = false;
    int ignore = 0;
    if (FFd >= 0)
        Point(ignore);
}

bool TJournalFiches::Ferme(int& erreur)
{
    erreur = 0;
    if (FFd < 0 || FEntree || FSequence == 1)
        return true;
    // Every store synced the data file already; only an entry whose store
    // was never confirmed (its slot reused) needs it. The journal is then
    // left empty: the data file holds every store, and a station of the
    // earlier version starts on a ring with nothing of ours in it.
    if (FSequence != FBase && !SynchroniseDonnees(erreur))
        return false;
    return Vide(erreur);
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

TJournalFiches::Constat TJournalFiches::ConstateLecteur(const QString& donnees, qint64 taille)
{
    Constat c;
    const TEtatCompagnon journal = ExamineCompagnon(NomJournal(donnees));
    if (journal.Nature == TNatureCompagnon::Absent)
        return c;
    if (journal.Refuse() && journal.Nature != TNatureCompagnon::Inaccessible) {
        c.refus = TexteRefusCompagnon(NomJournal(donnees), journal);
        return c;
    }
    const int fd = OuvreFichierOrdinaire(donnees, O_RDONLY, TLien::Suivi);
    if (fd < 0)
        return c;
    // Shared with other readers, refused while a writer holds the file: its
    // entry in flight is its own, and it mended the file at its opening.
    // Where the file system keeps no locks no writer can be told apart: the
    // journal's view is applied all the same (it holds only while the file
    // keeps the bytes it was judged on).
    int cause = 0;
    while (::flock(fd, LOCK_SH | LOCK_NB) != 0 && (cause = errno) == EINTR) {
    }
    if (cause != 0 && !EntreesSorties::SansVerrous(cause)) {
        c.occupe = true;
        ::close(fd);
        return c;
    }
    c = Constate(donnees, fd, taille);
    ::close(fd);
    return c;
}

qint64 TJournalFiches::TailleFiches(const QString& donnees)
{
    const int fd = OuvreCompagnon(NomJournal(donnees), O_RDONLY);
    if (fd < 0)
        return 0;
    // Slots start on block boundaries: the first whole header names the
    // record size, which its own slot and count must then agree with.
    qint64 taille = 0;
    struct stat info
    {
    };
    const qint64 fin = ::fstat(fd, &info) == 0 ? qint64(info.st_size) : 0;
    QByteArray tete(int(kTailleEnTete), '\0');
    for (qint64 debut = 0; taille == 0 && debut + kTailleEnTete <= fin; debut += kBloc) {
        if (EntreesSorties::LitA(fd, tete.data(), kTailleEnTete, debut) != kTailleEnTete ||
            (std::memcmp(tete.constData(), kSignatureJournal, 8) != 0 &&
             std::memcmp(tete.constData(), kSignatureAvant, 8) != 0) ||
            Empreinte(tete.constData(), 72) != qFromLittleEndian<quint64>(tete.constData() + 72))
            continue;
        const qint64 t = qFromLittleEndian<qint32>(tete.constData() + 28);
        if (t > 0 && t <= TailleFicheMax && debut % TailleEmplacement(t) == 0 &&
            LitEntreeJournal(fd, debut / TailleEmplacement(t), t, false).entiere)
            taille = t;
    }
    ::close(fd);
    return taille;
}
