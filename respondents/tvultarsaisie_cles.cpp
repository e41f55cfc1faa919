// The numbers that tie the records of a level below: checked by every store,
// under the writers' lock, against what the file holds then.
#include "respondents/tvultarsaisie.h"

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
#include <limits>
#include <optional>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRandomGenerator>
#include <QStringList>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace {

const QString SErreurLectureCles =
    QStringLiteral("Les numéros des individus du fichier %1 n'ont pas pu être lus");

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
// store. The index a closing kept is used again when the file is as that
// closing left it and no station of this program wrote it since: every
// opening for entry writes a mark of its own beside the file ("<data
// file>.cles", 16 random bytes) under the writers' lock before its first
// write. Another writer (an older version, another program)
// changes the file's size or times; only one that rewrites a record in
// place within the file system's clock tick of the closing goes unseen, and
// such writers check no number anyway.
constexpr qsizetype kTailleMarqueCles = 16;

QString NomMarqueCles(const QString& donnees)
{
    return donnees + QStringLiteral(".cles");
}

QByteArray LitMarqueCles(const QString& chemin, TEtatCompagnon* lu = nullptr)
{
    QByteArray m;
    TEtatCompagnon local;
    TEtatCompagnon& etat = lu != nullptr ? *lu : local;
    if (!LitCompagnon(chemin, m, kTailleMarqueCles, &etat) || etat.Taille != kTailleMarqueCles ||
        m.size() != kTailleMarqueCles)
        return {};
    return m;
}

// Not synced: the indexes it serves live in memory and die with a cut.
// Written in place, never through a link: `refus` says what the name is
// when it is refused for that.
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
    EtatFichierCles etat;
    // The opening for entry of this process that holds the file now and
    // follows the index with its stores; null when none.
    const TvultarSaisie* ecrivain = nullptr;
};

QMutex gIndexGardesVerrou;
std::atomic<qint64> gLecturesClesToutes{0};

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
    if (verrous) {
        // Said at the opening, whether or not it writes (once: the write
        // refused again is not said twice).
        TEtatCompagnon lu;
        FEtatCles.marqueLue = LitMarqueCles(NomMarqueCles(chemin), &lu);
        if (lu.Refuse() && lu.Nature != TNatureCompagnon::Inaccessible)
            AvertitCompagnon(NomMarqueCles(chemin), TexteRefusCompagnon(NomMarqueCles(chemin), lu));
    }
    QMutexLocker garde(&gIndexGardesVerrou);
    auto it = IndexGardes().find(chemin);
    if (it == IndexGardes().end())
        return;
    EtatFichierCles etat;
    const bool connu = verrous && it->ecrivain == nullptr && it->signature == cles.Signature() &&
                       EtatOuvert(fd, etat) && (etat.marque = FEtatCles.marqueLue, etat == it->etat);
    if (connu) {
        cles.Adopte(it->index);
        it->ecrivain = this;
    } else {
        IndexGardes().erase(it);
    }
}

void TvultarSaisie::MarqueAvantEcriture()
{
    if (!FEtatCles.aMarquer || FEtatCles.marquee || !FFichier)
        return;
    FEtatCles.marquee = true;
    QByteArray marque(kTailleMarqueCles, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(marque.data()),
                                          qsizetype(kTailleMarqueCles / 4));
    TEtatCompagnon refus;
    if (FEtatCles.verrous && EcritMarqueCles(NomMarqueCles(FEtatCles.chemin), marque, refus)) {
        FEtatCles.marque = marque;
        return;
    }
    if (refus.Refuse() && refus.Nature != TNatureCompagnon::Inaccessible)
        AvertitCompagnon(NomMarqueCles(FEtatCles.chemin),
                         TexteRefusCompagnon(NomMarqueCles(FEtatCles.chemin), refus));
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
    IndexGardes().insert(FEtatCles.chemin, {FCles->Signature(), FCles->Partage(), etat, nullptr});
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
    // A reader that sees the file's own bytes (no record a crash or a move
    // left is shown otherwise) takes the index kept beside it while the file
    // is as it was when it was kept, and keeps the one it reads.
    const bool partage = FReadOnly && !FChargementMemoire && !FUseTCPClient && FFichier && !FFichier->AVue();
    const QString chemin = partage ? CheminDonneesIndex(NomComplet()) : QString();
    EtatFichierCles avant;
    const bool etatLu = partage && EtatOuvert(FFichier->Fichier().Handle(), avant);
    if (etatLu) {
        avant.marque = LitMarqueCles(NomMarqueCles(chemin));
        QMutexLocker garde(&gIndexGardesVerrou);
        const auto it = IndexGardes().constFind(chemin);
        if (it != IndexGardes().cend() && it->signature == cles.Signature() &&
            (it->ecrivain != nullptr || it->etat == avant)) {
            cles.Adopte(it->index);
            if (cles.Indexe() && cles.NombreIndexe() == FNbIndividu)
                return;
            cles.Oublie();
        }
    }
    cles.Commence(FNbIndividu);
    ++FLecturesCles;
    ++gLecturesClesToutes;
    const qint64 t = FParam->TailleIndividu;
    if (t <= 0)
        return;
    const qint32 parBloc = qint32(qBound<qint64>(1, OctetsParLecture / t, qint64(1) << 20));
    QByteArray bloc;
    for (qint32 n = 1; n <= FNbIndividu; n += parBloc) {
        const qint32 nombre = qMin(parBloc, FNbIndividu - n + 1);
        bloc.resize(qsizetype(nombre * t));
        if (!LitFichesCles(n, nombre, bloc.data())) {
            cles.Oublie();
            throw Exception(SErreurLectureCles.arg(QFileInfo(NomComplet()).fileName()));
        }
        for (qint32 i = 0; i < nombre; ++i)
            cles.Note(n + i, bloc.constData() + qint64(i) * t, t);
    }
    cles.Termine();
    // Kept when nothing wrote the file while it was read.
    EtatFichierCles apres;
    if (etatLu && EtatOuvert(FFichier->Fichier().Handle(), apres)) {
        apres.marque = LitMarqueCles(NomMarqueCles(chemin));
        QMutexLocker garde(&gIndexGardesVerrou);
        const auto it = IndexGardes().constFind(chemin);
        if (apres == avant && (it == IndexGardes().cend() || it->ecrivain == nullptr))
            IndexGardes().insert(chemin, {cles.Signature(), cles.Partage(), avant, nullptr});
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
