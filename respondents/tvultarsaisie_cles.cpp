// The numbers that tie the records of a level below: checked by every store,
// under the writers' lock, against what the file holds then.
#include "respondents/tvultarsaisie.h"

#include "platform/attenteverrou.h"
#include "platform/empreinte.h"
#include "platform/entreessorties.h"
#include "platform/exception.h"
#include "platform/fichiercompagnon.h"
#include "platform/tfilestream.h"
#include "platform/winpath.h"
#include "questionnaire/tvultarparam.h"
#include "respondents/niveauxdessous.h"
#include "respondents/nomcourtfichier.h"
#include "respondents/tbailcle.h"
#include "respondents/tclesfichier.h"
#include "respondents/tfluxsaisie.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <limits>
#include <optional>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRandomGenerator>
#include <QStringList>
#include <QtEndian>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace {

const QString SErreurLectureCles =
    QStringLiteral("Les numéros des individus du fichier %1 n'ont pas pu être lus");
// A whole read long enough to be seen: the first, or one made because the
// file changed otherwise than the marks of this program's openings say.
const QString SLectureCles = QStringLiteral("Lecture des numéros des individus du fichier %1...");
const QString SRelectureCles = QStringLiteral(
    "Le fichier %1 a été remplacé ou modifié par un autre programme : ses numéros sont relus en "
    "entier...");

// The data file beside `donnees` whose short name a key cell holds, by
// its own name (the operator never sees the short one); the short name
// when no file, or more than one, has it. Read only for a refusal.
QString NomFichierParent(const QString& donnees, const QString& nomCourt)
{
    const QString existant = ResolveExistingPath(donnees);
    const QFileInfo info(existant.isEmpty() ? ToNativePath(donnees) : existant);
    QStringList trouves;
    for (const QString& f : info.dir().entryList(QDir::Files))
        if (NomCourtFichier(f) == nomCourt)
            trouves << f;
    return trouves.size() == 1 ? trouves.front() : nomCourt;
}

// The window opens the data file for each respondent it stores, so an
// index read at every opening would cost a pass over the whole file per
// store, and a number typed at one station would cost one whenever another
// station stored anything. So every opening for entry of this program
// leaves beside the file, under the writers' lock and before its first
// write, a mark ("<data file>.cles") that says what it writes: its own
// random name, the file's size before its first write (the records it
// appends come after it) and, for an opening made for one store (the
// window's), the record it writes again in place; an opening kept open for
// more that writes a record again says instead that it may have written
// any, before it does. Then the marks of the openings before it, newest
// first, as far as the mark's bound keeps them. An index kept with the
// file as one opening left it follows what came since by reading those
// records alone. It cannot know, and the file is read whole, when the file
// was replaced or shortened, when its mark is unreadable or no longer names
// the one the index was kept with (written by an earlier version, or too
// long ago), when an opening since may have written any record, or when
// the file changed under the same mark (another program, which leaves
// none): such writers change the file's size or times; only one that
// rewrites a record in place within the file system's clock tick of the
// closing goes unseen, and such writers check no number anyway. An earlier
// version's mark (its name alone, 16 bytes) names nothing it wrote.
//
// The mark is one block of the disk, always of the same size, so that
// writing it again is one write over the same sector. Layout, integers
// little-endian: "VULCLE03"; 31 slots, newest first, each an opening's
// name (8 random bytes; zeros: no opening), the count of records the file
// held before its first write (4) and the record it wrote again (4; 0 none,
// -1 any); FNV-1a 64 of every byte before it (8).
constexpr qsizetype kTailleNomMarque = 8;
constexpr char kSignatureMarque[] = "VULCLE03";
constexpr qsizetype kTailleMarque = 512;
constexpr qsizetype kTaillePassage = 16;
constexpr qsizetype kPassagesMarque = (kTailleMarque - 16) / kTaillePassage;
// An earlier version's mark: its opening's name alone.
constexpr qsizetype kTailleMarqueAvant = 16;

struct PassageMarque
{
    QByteArray nom;
    qint32 debut = 0; // records before its first write
    // It may have written any record again (an earlier version's, or one
    // kept open for several stores).
    bool toutes = false;
    qint32 place = 0; // the record it wrote again, 0 for none
};

struct MarqueCles
{
    // Read whole (an absent mark is: it names nothing).
    bool lue = false;
    QList<PassageMarque> passages;
    QByteArray Tete() const { return passages.isEmpty() ? QByteArray() : passages.front().nom; }
};

MarqueCles DecodeMarque(const QByteArray& m)
{
    MarqueCles r;
    if (m.isEmpty()) {
        r.lue = true;
        return r;
    }
    if (m.size() == kTailleMarqueAvant) {
        // Named by its first bytes, as the marks after it name it.
        r.lue = true;
        r.passages.append(PassageMarque{m.left(kTailleNomMarque), 0, true, 0});
        return r;
    }
    const qsizetype fin = kTailleMarque - 8;
    if (m.size() != kTailleMarque || std::memcmp(m.constData(), kSignatureMarque, 8) != 0 ||
        EmpreinteFnv1a(m.constData(), fin) != qFromLittleEndian<quint64>(m.constData() + fin))
        return r;
    const QByteArray personne(kTailleNomMarque, '\0');
    for (qsizetype i = 8; i + kTaillePassage <= fin; i += kTaillePassage) {
        PassageMarque p;
        p.nom = m.mid(i, kTailleNomMarque);
        if (p.nom == personne)
            break;
        p.debut = qFromLittleEndian<qint32>(m.constData() + i + kTailleNomMarque);
        const qint32 place = qFromLittleEndian<qint32>(m.constData() + i + kTailleNomMarque + 4);
        if (p.debut < 0 || place < -1)
            return r;
        p.toutes = place < 0;
        p.place = qMax(place, 0);
        r.passages.append(p);
    }
    r.lue = true;
    return r;
}

// The oldest go when the slots are full: an index kept before them is read
// whole.
QByteArray EncodeMarque(const QList<PassageMarque>& passages)
{
    QByteArray m(kTailleMarque, '\0');
    std::memcpy(m.data(), kSignatureMarque, 8);
    for (qsizetype k = 0; k < qMin(passages.size(), kPassagesMarque); ++k) {
        const PassageMarque& p = passages[k];
        char* e = m.data() + 8 + k * kTaillePassage;
        std::memcpy(e, p.nom.constData(), size_t(qMin(p.nom.size(), kTailleNomMarque)));
        qToLittleEndian<qint32>(p.debut, e + kTailleNomMarque);
        qToLittleEndian<qint32>(p.toutes ? -1 : p.place, e + kTailleNomMarque + 4);
    }
    qToLittleEndian<quint64>(EmpreinteFnv1a(m.constData(), kTailleMarque - 8), m.data() + kTailleMarque - 8);
    return m;
}

QString NomMarqueCles(const QString& donnees)
{
    return donnees + QStringLiteral(".cles");
}

// A mark read while its opening writes it again may be torn: read again.
MarqueCles LitMarqueCles(const QString& chemin, TEtatCompagnon* lu = nullptr)
{
    TEtatCompagnon local;
    TEtatCompagnon& etat = lu != nullptr ? *lu : local;
    for (int essai = 0; essai < 3; ++essai) {
        QByteArray m;
        if (!LitCompagnon(chemin, m, kTailleMarque, &etat)) {
            MarqueCles r;
            r.lue = etat.Nature == TNatureCompagnon::Absent;
            return r;
        }
        if (etat.Taille > kTailleMarque)
            return {};
        MarqueCles r = DecodeMarque(m);
        if (r.lue)
            return r;
    }
    return {};
}

// Not synced: the indexes it serves live in memory and die with a cut, and
// a mark a cut tears makes them read the file whole. Written in place,
// never through a link: `refus` says what the name is when it is refused
// for that.
bool EcritMarqueCles(const QString& chemin, const QByteArray& m, TEtatCompagnon& refus)
{
    const int fd = OuvreCompagnon(chemin, O_WRONLY | O_CREAT, &refus);
    if (fd < 0)
        return false;
    int erreur = 0;
    const bool ok = EntreesSorties::EcritA(fd, m.constData(), m.size(), 0, &erreur) == m.size() &&
                    ::ftruncate(fd, off_t(m.size())) == 0;
    return ::close(fd) == 0 && ok;
}

qint64 Nanosecondes(const timespec& t)
{
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// ---- the index kept beside each data file -------------------------------------
//
// The window opens a data file for each respondent it stores, and every
// road that looks at another level (the members' file from the households',
// the households' from a member's store) opens it afresh as well: an index
// kept by one object would be read again by the next. So the process keeps
// the last index of each data file, with what it matched: the mark the
// opening for entry that kept it wrote and the data file as that opening
// left it (or as a reader found it, when no opening for entry came since).
// Any opening of the file, for entry or reading, takes it while both still
// hold, and an opening for entry of this process follows it with its stores
// until it closes and keeps it again.

struct EtatFichierCles
{
    QByteArray marque;
    quint64 device = 0;
    quint64 inode = 0;
    qint64 taille = 0;
    qint64 modification = 0; // ns
    qint64 changement = 0;   // ns
    bool operator==(const EtatFichierCles&) const = default;
};

struct IndexGarde
{
    QByteArray signature;
    std::shared_ptr<TClesFichier::Index> index;
    // The file as it was when the index held its first `nombre` records
    // exactly, no opening for entry holding it.
    EtatFichierCles etat;
    qint32 nombre = 0;
    // The index holds more than that: what a reader found while an opening
    // for entry held the file, which may write on. Followed from `etat`
    // again each time.
    bool avance = false;
    // The opening for entry of this process that holds the file now and
    // follows the index with its stores; null when none.
    const TvultarSaisie* ecrivain = nullptr;
};

QMutex gIndexGardesVerrou;
std::atomic<qint64> gLecturesClesToutes{0};
std::atomic<qint64> gFichesLuesCles{0};

QHash<QString, IndexGarde>& IndexGardes()
{
    static QHash<QString, IndexGarde> gardes;
    return gardes;
}

// The data file's name as the openings resolve it: the key of its index.
QString CheminDonneesIndex(const QString& nom)
{
    const QString existant = ResolveExistingPath(nom);
    return existant.isEmpty() ? ToNativePath(nom) : existant;
}

bool EtatOuvert(int fd, EtatFichierCles& e)
{
    struct stat etat
    {
    };
    if (::fstat(fd, &etat) != 0)
        return false;
    e.device = quint64(etat.st_dev);
    e.inode = quint64(etat.st_ino);
    e.taille = qint64(etat.st_size);
    e.modification = Nanosecondes(etat.st_mtim);
    e.changement = Nanosecondes(etat.st_ctim);
    return true;
}

// What the openings for entry since an index was kept wrote, as the mark
// names it: the records from `depuis` (1-based) on, and the records before
// it named as written again. `possible` false when the mark cannot say.
struct SuiteCles
{
    bool possible = false;
    qint32 depuis = 0;
    QList<qint32> places;
};

qint32 NombreFiches(qint64 taille, qint64 t)
{
    if (t < 1 || taille <= TvultarSaisie::TailleEntete)
        return 0;
    return qint32(
        qMin<qint64>((taille - TvultarSaisie::TailleEntete) / t, std::numeric_limits<qint32>::max()));
}

SuiteCles Suite(const IndexGarde& garde, const EtatFichierCles& maintenant, const MarqueCles& marque)
{
    SuiteCles s;
    // Replaced (a copy, a backup put back, whatever its size and times) or
    // shortened: nothing the index holds is sure.
    if (maintenant.device != garde.etat.device || maintenant.inode != garde.etat.inode ||
        maintenant.taille < garde.etat.taille || !marque.lue || garde.etat.marque.isEmpty())
        return s;
    qsizetype i = 0;
    while (i < marque.passages.size() && marque.passages[i].nom != garde.etat.marque)
        ++i;
    // Not named any more, or changed under the same mark: a writer that
    // leaves no mark.
    if (i == 0 || i == marque.passages.size())
        return s;
    s.depuis = garde.nombre + 1;
    for (qsizetype k = 0; k < i; ++k) {
        const PassageMarque& p = marque.passages[k];
        if (p.toutes)
            return s;
        s.depuis = qMin(s.depuis, p.debut + 1);
        if (p.place > 0)
            s.places << p.place;
    }
    s.possible = true;
    return s;
}

// No opening for entry holds the file now: a shared lock taken and given
// back at once (where the file system keeps no locks, no writer is told
// apart, and the file's times alone speak, as they always did there).
bool AucunEcrivain(const QString& chemin)
{
    const int fd = OuvreFichierOrdinaire(chemin, O_RDONLY, TLien::Suivi);
    if (fd < 0)
        return false;
    int cause = 0;
    while (::flock(fd, LOCK_SH | LOCK_NB) != 0 && (cause = errno) == EINTR) {
    }
    ::close(fd);
    return cause == 0 || EntreesSorties::SansVerrous(cause);
}

// Notes into `cles` (the index adopted) the records `suite` names, out of
// a file of `nombre` records, read by `lit` (n, count, bytes). False, the
// index to be let go, when they cannot be read or the index holds more
// records than the file.
bool AppliqueSuite(TClesFichier& cles, const SuiteCles& suite, qint32 nombre, qint64 t,
                   const std::function<bool(qint32, qint32, char*)>& lit)
{
    if (!cles.Indexe() || cles.NombreIndexe() > nombre || suite.depuis > cles.NombreIndexe() + 1)
        return false;
    QByteArray fiche(qsizetype(t), '\0');
    for (const qint32 place : suite.places) {
        if (place < 1 || place >= suite.depuis || place > nombre)
            continue;
        if (!lit(place, 1, fiche.data()))
            return false;
        ++gFichesLuesCles;
        cles.Note(place, fiche.constData(), t);
    }
    const qint32 parBloc = qint32(qBound<qint64>(1, TvultarSaisie::OctetsParLecture / t, qint64(1) << 20));
    QByteArray bloc;
    for (qint32 n = qMax(suite.depuis, 1); n <= nombre; n += parBloc) {
        const qint32 combien = qMin(parBloc, nombre - n + 1);
        bloc.resize(qsizetype(combien * t));
        if (!lit(n, combien, bloc.data()))
            return false;
        gFichesLuesCles += combien;
        for (qint32 i = 0; i < combien; ++i)
            cles.Note(n + i, bloc.constData() + qint64(i) * t, t);
    }
    return cles.Indexe() && cles.NombreIndexe() == nombre;
}

} // namespace

void TvultarSaisie::RepriseIndexCles(const QString& chemin, int fd, bool verrous)
{
    FEtatCles = {};
    FEtatCles.chemin = chemin;
    FEtatCles.verrous = verrous;
    if (!FParam)
        return;
    TClesFichier& cles = Cles();
    cles.Oublie();
    if (cles.Questions().empty() && !cles.ACleParent())
        return;
    FEtatCles.aMarquer = true;
    MarqueCles marque;
    if (verrous) {
        // Said at the opening, whether or not it writes (once: the write
        // refused again is not said twice).
        TEtatCompagnon lu;
        marque = LitMarqueCles(NomMarqueCles(chemin), &lu);
        FEtatCles.marqueLue = marque.Tete();
        if (lu.Refuse() && lu.Nature != TNatureCompagnon::Inaccessible)
            AvertitCompagnon(NomMarqueCles(chemin), TexteRefusCompagnon(NomMarqueCles(chemin), lu));
        // What this opening's mark names after its own passage.
        if (marque.lue && !marque.passages.isEmpty())
            FEtatCles.histoire = EncodeMarque(marque.passages);
    }
    QMutexLocker garde(&gIndexGardesVerrou);
    auto it = IndexGardes().find(chemin);
    if (it == IndexGardes().end())
        return;
    EtatFichierCles etat;
    const bool connu =
        verrous && it->ecrivain == nullptr && it->signature == cles.Signature() && EtatOuvert(fd, etat);
    etat.marque = FEtatCles.marqueLue;
    if (connu && etat == it->etat && !it->avance) {
        cles.Adopte(it->index);
        it->ecrivain = this;
        return;
    }
    // Under the writers' lock nobody else writes: what the stations since
    // wrote, as their marks name it, is read now, and the index holds what
    // the file does.
    const qint64 t = FParam->TailleIndividu;
    if (connu && t > 0) {
        const SuiteCles suite = Suite(*it, etat, marque);
        if (suite.possible) {
            cles.Adopte(it->index);
            const auto lit = [&](qint32 n, qint32 combien, char* octets) {
                const qint64 taille = qint64(combien) * t;
                return EntreesSorties::LitA(fd, octets, taille, TailleEntete + qint64(n - 1) * t) == taille;
            };
            const qint32 nombre = NombreFiches(etat.taille, t);
            if (AppliqueSuite(cles, suite, nombre, t, lit)) {
                it->etat = etat;
                it->nombre = nombre;
                it->avance = false;
                it->ecrivain = this;
                return;
            }
            cles.Oublie();
        }
    }
    IndexGardes().erase(it);
}

void TvultarSaisie::MarqueAvantEcriture(qint64 position, qint64 tailleAvant)
{
    if (!FEtatCles.aMarquer || !FFichier)
        return;
    const qint64 t = FParam ? FParam->TailleIndividu : 0;
    const bool reecrite = position < tailleAvant && t > 0;
    const qint32 place = reecrite ? qint32((position - TailleEntete) / t + 1) : 0;
    if (FEtatCles.marquee) {
        // Said before it is written: an opening that may write more again
        // than a mark names, every index kept is read whole after it.
        if (!reecrite || FEtatCles.marque.isEmpty() || FEtatCles.toutes || FEtatCles.place == place)
            return;
        FEtatCles.toutes = true;
        FEtatCles.place = 0;
        if (EcritPassage())
            return;
        // The mark this opening wrote before must not stay to name less
        // than it writes: emptied, it names nobody.
        if (const int fd = OuvreCompagnon(NomMarqueCles(FEtatCles.chemin), O_WRONLY); fd >= 0) {
            if (::ftruncate(fd, 0) != 0)
                EntreesSorties::EcritA(fd, "\0", 1, 0);
            ::close(fd);
        }
        return;
    }
    FEtatCles.marquee = true;
    QByteArray marque(kTailleNomMarque, Qt::Uninitialized);
    do
        QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(marque.data()),
                                              qsizetype(kTailleNomMarque / 4));
    while (marque == QByteArray(kTailleNomMarque, '\0'));
    FEtatCles.debut = NombreFiches(tailleAvant, t);
    // One store names its record; an opening kept open for more (a move of
    // numbers, a recalculation) may write many again: no list is kept of
    // them, which would cost a write of the mark for each.
    if (reecrite && FEtatCles.unique)
        FEtatCles.place = place;
    else if (reecrite)
        FEtatCles.toutes = true;
    if (FEtatCles.verrous) {
        FEtatCles.marque = marque;
        if (EcritPassage())
            return;
    }
    // No mark (or none that means anything where no lock keeps two writers
    // apart): the stations that kept an index see this opening's writes by
    // the file's times alone, so they must fall after the tick of the last
    // write (file times come from the coarse clock).
    struct stat etat
    {
    };
    if (::fstat(FFichier->Fichier().Handle(), &etat) != 0)
        return;
    for (int i = 0; i < 50; ++i) {
        timespec maintenant{};
        ::clock_gettime(CLOCK_REALTIME_COARSE, &maintenant);
        if (Nanosecondes(maintenant) > Nanosecondes(etat.st_mtim) &&
            Nanosecondes(maintenant) > Nanosecondes(etat.st_ctim))
            break;
        const timespec attente{0, 1000000};
        ::nanosleep(&attente, nullptr);
    }
}

bool TvultarSaisie::EcritPassage()
{
    QList<PassageMarque> passages;
    passages.append(PassageMarque{FEtatCles.marque, FEtatCles.debut, FEtatCles.toutes, FEtatCles.place});
    if (!FEtatCles.histoire.isEmpty())
        passages += DecodeMarque(FEtatCles.histoire).passages;
    const QString chemin = NomMarqueCles(FEtatCles.chemin);
    TEtatCompagnon refus;
    if (EcritMarqueCles(chemin, EncodeMarque(passages), refus))
        return true;
    // Written part-way, or not at all: the mark names nothing sure any more.
    FEtatCles.marque.clear();
    if (refus.Refuse() && refus.Nature != TNatureCompagnon::Inaccessible)
        AvertitCompagnon(chemin, TexteRefusCompagnon(chemin, refus));
    return false;
}

void TvultarSaisie::GardeIndexCles(bool Ferme)
{
    if (FEtatCles.chemin.isEmpty())
        return;
    QMutexLocker garde(&gIndexGardesVerrou);
    // Whatever was kept is kept again below only as this opening leaves it.
    IndexGardes().remove(FEtatCles.chemin);
    // An opening that wrote nothing leaves the mark it found (or none): the
    // file is as that mark's opening left it, or as a reader found it.
    const QByteArray marque = FEtatCles.marquee ? FEtatCles.marque : FEtatCles.marqueLue;
    EtatFichierCles etat;
    if (!Ferme || !FEtatCles.verrous || (FEtatCles.marquee && marque.isEmpty()) || !FCles ||
        !FCles->Indexe() || FRemise.due || !FFichier || !EtatOuvert(FFichier->Fichier().Handle(), etat))
        return;
    etat.marque = marque;
    IndexGardes().insert(FEtatCles.chemin,
                         {FCles->Signature(), FCles->Partage(), etat, FCles->NombreIndexe(), false, nullptr});
}

void TvultarSaisie::OublieIndexCles()
{
    if (FCles)
        FCles->Oublie();
    if (FEtatCles.chemin.isEmpty())
        return;
    QMutexLocker garde(&gIndexGardesVerrou);
    const auto it = IndexGardes().find(FEtatCles.chemin);
    if (it != IndexGardes().end() && it->ecrivain == this)
        IndexGardes().erase(it);
}

qint64 TvultarSaisie::LecturesClesToutes()
{
    return gLecturesClesToutes;
}

qint64 TvultarSaisie::FichesLuesClesToutes()
{
    return gFichesLuesCles;
}

TClesFichier& TvultarSaisie::Cles()
{
    if (!FCles)
        FCles = std::make_unique<TClesFichier>();
    if (FParam)
        FCles->Prepare(*FParam, FVersion >= 1);
    return *FCles;
}

std::vector<qint32> TvultarSaisie::QuestionsCles()
{
    if (!FParam || FUseTCPClient)
        return {};
    return Cles().Questions();
}

bool TvultarSaisie::LitFichesCles(qint32 n, qint32 nombre, char* octets)
{
    const qint64 t = FParam->TailleIndividu;
    const qint64 position = TailleEntete + qint64(n - 1) * t;
    const qint64 taille = qint64(nombre) * t;
    if (FVersion < 1 && FChargementMemoire) {
        if (position + taille > FFileMemory.Size())
            return false;
        std::memcpy(octets, FFileMemory.Memory() + position, size_t(taille));
        return true;
    }
    if (!FFichier)
        return false;
    if (!FReadOnly) {
        // The writers' lock this opening holds keeps every other writer out;
        // a reader's lock of its own over the record a store holds would
        // give that store's lock up.
        return EntreesSorties::LitA(FFichier->Fichier().Handle(), octets, taille, position) == taille;
    }
    try {
        FFichier->SetPosition(position);
        return FFichier->Read(octets, taille) == taille;
    } catch (const Exception&) {
        return false;
    }
}

void TvultarSaisie::IndexeCles()
{
    TClesFichier& cles = Cles();
    // An opening for entry, or the in-memory copy, is written by this
    // component alone: what its stores noted is what the file holds.
    const bool seul = !FReadOnly || (FVersion < 1 && FChargementMemoire);
    if (seul && cles.Indexe() && cles.NombreIndexe() == FNbIndividu)
        return;
    const qint64 t = FParam->TailleIndividu;
    // A reader that sees the file's own bytes (no record a crash or a move
    // left is shown otherwise) takes the index kept beside it, follows what
    // other stations wrote since, and keeps the one it reads.
    const bool partage =
        FReadOnly && !FChargementMemoire && !FUseTCPClient && FFichier && !FFichier->AVue() && t > 0;
    const QString chemin = partage ? CheminDonneesIndex(NomComplet()) : QString();
    EtatFichierCles avant;
    MarqueCles marqueAvant;
    // What is read with no opening for entry holding the file, before and
    // after, is what the file holds: it may be kept as such.
    bool sur = partage && AucunEcrivain(chemin);
    const bool etatLu = partage && EtatOuvert(FFichier->Fichier().Handle(), avant);
    // Why a kept index could not be followed, for the operator.
    bool releve = false;
    const auto sansEcrivain = [&](const EtatFichierCles& e) {
        EtatFichierCles apres;
        if (!sur || !EtatOuvert(FFichier->Fichier().Handle(), apres))
            return false;
        apres.marque = LitMarqueCles(NomMarqueCles(chemin)).Tete();
        return apres == e && AucunEcrivain(chemin);
    };
    if (etatLu) {
        marqueAvant = LitMarqueCles(NomMarqueCles(chemin));
        avant.marque = marqueAvant.Tete();
        QMutexLocker garde(&gIndexGardesVerrou);
        const auto it = IndexGardes().find(chemin);
        if (it != IndexGardes().end() && it->signature == cles.Signature()) {
            if (it->ecrivain != nullptr || (it->etat == avant && !it->avance)) {
                cles.Adopte(it->index);
                if (cles.Indexe() && cles.NombreIndexe() == FNbIndividu)
                    return;
                cles.Oublie();
            } else if (const SuiteCles suite = Suite(*it, avant, marqueAvant); suite.possible) {
                // The records other stations wrote since, as their marks
                // name them: read alone, into the index kept (every reader
                // of this process shares it).
                cles.Adopte(it->index);
                const auto lit = [this](qint32 n, qint32 combien, char* octets) {
                    return LitFichesCles(n, combien, octets);
                };
                if (AppliqueSuite(cles, suite, FNbIndividu, t, lit)) {
                    ++FSuivisCles;
                    if (sansEcrivain(avant)) {
                        it->etat = avant;
                        it->nombre = FNbIndividu;
                        it->avance = false;
                    } else {
                        it->avance = true;
                    }
                    return;
                }
                cles.Oublie();
                IndexGardes().erase(it);
                releve = true;
            } else {
                releve = true;
            }
        }
    }
    cles.Commence(FNbIndividu);
    ++FLecturesCles;
    ++gLecturesClesToutes;
    if (t <= 0)
        return;
    const QString fichier = QFileInfo(NomComplet()).fileName();
    AttenteVerrou::Travail travail(
        [&] { return releve ? SRelectureCles.arg(fichier) : SLectureCles.arg(fichier); });
    const qint32 parBloc = qint32(qBound<qint64>(1, OctetsParLecture / t, qint64(1) << 20));
    QByteArray bloc;
    for (qint32 n = 1; n <= FNbIndividu; n += parBloc) {
        travail.Avance();
        const qint32 nombre = qMin(parBloc, FNbIndividu - n + 1);
        bloc.resize(qsizetype(nombre * t));
        if (!LitFichesCles(n, nombre, bloc.data())) {
            cles.Oublie();
            throw Exception(SErreurLectureCles.arg(fichier));
        }
        gFichesLuesCles += nombre;
        for (qint32 i = 0; i < nombre; ++i)
            cles.Note(n + i, bloc.constData() + qint64(i) * t, t);
    }
    cles.Termine();
    // Kept when nothing wrote the file while it was read.
    if (etatLu && sansEcrivain(avant)) {
        QMutexLocker garde(&gIndexGardesVerrou);
        const auto it = IndexGardes().constFind(chemin);
        if (it == IndexGardes().cend() || it->ecrivain == nullptr)
            IndexGardes().insert(chemin,
                                 {cles.Signature(), cles.Partage(), avant, FNbIndividu, false, nullptr});
    }
}

TDetenteurCle TvultarSaisie::Detenteur(size_t k, qint32 Cle, qint32 Place, bool AvecLibre)
{
    TClesFichier& cles = Cles();
    TDetenteurCle d;
    d.Question = cles.QuestionAffichee(k);
    d.Cle = Cle;
    d.Place = Place;
    d.Fichier = QFileInfo(NomComplet()).fileName();
    cles.Bornes(k, d.BorneMin, d.BorneMax);
    if (AvecLibre)
        d.Libre = LibreSansAttente(k, Cle);
    else
        d.BorneMin = d.BorneMax = 0;
    if (Place < 1)
        return d;
    const qint64 t = FParam->TailleIndividu;
    QByteArray fiche(qsizetype(t), '\0');
    if (LitFichesCles(Place, 1, fiche.data())) {
        d.Texte = cles.PremierTexte(fiche.constData(), t);
        d.Membre = cles.CleParent(fiche.constData(), t, d.FichierParent, d.CleParent);
        if (d.Membre)
            d.FichierParent = NomFichierParent(NomComplet(), d.FichierParent);
    }
    return d;
}

TDetenteurCle TvultarSaisie::DetenteurEnCours(size_t k, qint32 Cle, const TEtatBail& Bail)
{
    TDetenteurCle d = Detenteur(k, Cle, 0);
    d.EnCours = true;
    d.Poste = Bail.poste;
    d.Depuis = Bail.depuis;
    d.Membre = Cles().ACleParent();
    return d;
}

TEtatBail TvultarSaisie::BailAutre(size_t k, qint32 Cle)
{
    TClesFichier& cles = Cles();
    if (k >= cles.Questions().size() || Cle <= 0 || FUseTCPClient || FChargementMemoire)
        return {};
    TEtatBail bail = TBailCle::Lit(NomComplet(), cles.Questions()[k], Cle);
    // This entry's own lease holds nothing against it.
    if (bail.vivant && !FEntree.isEmpty() && bail.entree == FEntree)
        bail.vivant = false;
    return bail;
}

TDetenteurCle TvultarSaisie::DetenteurCle(qint32 Question, qint32 Cle, qint32 Sauf, bool AvecLibre)
{
    TDetenteurCle d;
    if (!FParam || FUseTCPClient)
        return d;
    const std::vector<qint32> questions = Cles().Questions();
    const auto k = size_t(std::find(questions.begin(), questions.end(), Question) - questions.begin());
    if (k >= questions.size())
        return d;
    // No data file yet (the first record to come): no record holds a
    // number, while records of a level below may wait under some.
    if (!FOuvert) {
        if (FileExists(NomComplet()))
            return d;
        FCles->Oublie();
    } else {
        IndexeCles();
        if (const qint32 place = FCles->Detenteur(k, Cle, Sauf); place > 0)
            return Detenteur(k, Cle, place);
    }
    // No record holds it; an entry still running may, its records stored
    // before it.
    if (const TEtatBail bail = BailAutre(k, Cle); bail.vivant)
        return DetenteurEnCours(k, Cle, bail);
    return Detenteur(k, Cle, 0, AvecLibre);
}

TAttentesNiveaux TvultarSaisie::Attentes(size_t k)
{
    return TAttentesNiveaux(NiveauxDessous(Cles().SousQuestionnaires(k), NomComplet(), Extension()),
                            Extension());
}

QSet<qint32> TvultarSaisie::NumerosEnAttente(size_t k)
{
    try {
        return Attentes(k).Numeros();
    } catch (const Exception&) {
        // Unread, they are not known: the file's own numbers still hold.
        return {};
    }
}

qint32 TvultarSaisie::LibreSansAttente(size_t k, qint32 Apres)
{
    TClesFichier& cles = Cles();
    qint32 bas = 1;
    qint32 haut = 0;
    cles.Bornes(k, bas, haut);
    // The records of the levels below that wait under a number no record
    // of this file holds (an entry cut before its record was stored) would
    // be the first holder's, and an entry still running holds its own: such
    // a number is not free either. Above the number refused first, then
    // from the question's lowest: never one the question does not take.
    std::optional<TAttentesNiveaux> attentes;
    try {
        attentes.emplace(Attentes(k));
    } catch (const Exception&) {
    }
    const auto libre = [&](qint32 debut, qint32 fin) -> qint32 {
        for (qint32 v = debut; v > 0 && v <= fin;) {
            v = cles.Libre(k, v - 1);
            if (v <= 0 || v > fin)
                return 0;
            bool attend = false;
            try {
                attend = attentes && attentes->Attend(v);
            } catch (const Exception&) {
            }
            if (!attend && !BailAutre(k, v).vivant)
                return v;
            if (v == std::numeric_limits<qint32>::max())
                return 0;
            ++v;
        }
        return 0;
    };
    if (const qint32 v =
            libre(qMax(qMax(Apres, 0) + (Apres < std::numeric_limits<qint32>::max() ? 1 : 0), bas), haut);
        v > 0)
        return v;
    return libre(bas, qMin(Apres, haut));
}

QList<qint32> TvultarSaisie::Rattaches(const QString& NomCourt, qint32 Cle)
{
    if (!FOuvert || !FParam || FUseTCPClient || Cle <= 0 || !Cles().ACleParent())
        return {};
    IndexeCles();
    return FCles->Rattaches(NomCourt, Cle);
}

bool TvultarSaisie::Attend(const QString& NomCourt, qint32 Cle)
{
    if (!FOuvert || !FParam || FUseTCPClient || Cle <= 0 || !Cles().ACleParent())
        return false;
    IndexeCles();
    return FCles->Attend(NomCourt, Cle);
}

QSet<qint32> TvultarSaisie::NumerosRattaches(const QString& NomCourt)
{
    if (!FOuvert || !FParam || FUseTCPClient || !Cles().ACleParent())
        return {};
    IndexeCles();
    return FCles->NumerosRattaches(NomCourt);
}

TDetenteurCle TvultarSaisie::DecritFiche(qint32 Question, qint32 Cle, qint32 Place)
{
    if (!FOuvert || !FParam || FUseTCPClient || Place < 1 || Place > NbIndividus())
        return {};
    const std::vector<qint32> questions = Cles().Questions();
    const auto k = size_t(std::find(questions.begin(), questions.end(), Question) - questions.begin());
    if (k >= questions.size())
        return {};
    IndexeCles();
    return Detenteur(k, Cle, Place);
}

QList<qint32> TvultarSaisie::ClesTenues(qint32 Question)
{
    if (!FOuvert || !FParam || FUseTCPClient)
        return {};
    const std::vector<qint32> questions = Cles().Questions();
    const auto k = size_t(std::find(questions.begin(), questions.end(), Question) - questions.begin());
    if (k >= questions.size())
        return {};
    IndexeCles();
    return FCles->Tenues(k);
}

QSet<qint32> TvultarSaisie::NumerosQuiLient(qint32 Question, QSet<qint32>* Attente)
{
    if (Attente)
        Attente->clear();
    if (!FParam || FUseTCPClient)
        return {};
    const std::vector<qint32> questions = Cles().Questions();
    const auto k = size_t(std::find(questions.begin(), questions.end(), Question) - questions.begin());
    if (k >= questions.size())
        return {};
    const QSet<qint32> attendus = NumerosEnAttente(k);
    if (Attente)
        *Attente = attendus;
    QSet<qint32> numeros = attendus;
    if (FOuvert) {
        IndexeCles();
        for (qint32 v : FCles->Tenues(k))
            numeros.insert(v);
    }
    return numeros;
}

void TvultarSaisie::VerifieCles(qint32 Place, const QByteArray& Fiche)
{
    FBauxLaisses.clear();
    if (!FParam || (FVersion < 1 && FUseTCPClient))
        return;
    TClesFichier& cles = Cles();
    if (cles.Questions().empty())
        return;
    IndexeCles();
    const qint64 t = FParam->TailleIndividu;
    for (size_t k = 0; k < cles.Questions().size(); ++k) {
        const qint32 v = cles.Valeur(k, Fiche.constData(), t);
        // A record written again with the number it holds changes nothing:
        // a number two records held before (a file of an earlier version)
        // stays theirs until the operator mends it.
        if (v <= 0 || (Place <= cles.NombreIndexe() && cles.ValeurA(k, Place) == v))
            continue;
        if (const qint32 autre = cles.Detenteur(k, v, Place); autre > 0)
            throw ECleDejaPrise(Detenteur(k, v, autre));
        // An entry still running holds it, its records stored under it; a
        // lease its entry left (or this entry's own) goes once the record
        // holds the number.
        const TEtatBail bail = BailAutre(k, v);
        if (bail.vivant)
            throw ECleDejaPrise(DetenteurEnCours(k, v, bail));
        if (bail.existe)
            FBauxLaisses.push_back({cles.Questions()[k], v});
    }
}

void TvultarSaisie::RetireBauxLaisses()
{
    for (const auto& [question, cle] : FBauxLaisses)
        TBailCle::RetireSiLaisse(NomComplet(), question, cle, FEntree);
    FBauxLaisses.clear();
}

void TvultarSaisie::NoteCles(qint32 Place, const QByteArray& Fiche)
{
    if (FCles && FCles->Indexe())
        FCles->Note(Place, Fiche.constData(), Fiche.size());
}
