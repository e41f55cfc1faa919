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
#include "respondents/tclesfichier.h"
#include "respondents/tfluxsaisie.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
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
// closing left it and no station of this program opened it for entry
// since: every such opening writes a mark of its own beside the file
// ("<data file>.cles", 16 random bytes) under the writers' lock before it
// writes anything. Another writer (an older version, another program)
// changes the file's size or times; only one that rewrites a record in
// place within the file system's clock tick of the closing goes unseen, and
// such writers check no number anyway.
constexpr qsizetype kTailleMarqueCles = 16;

QString NomMarqueCles(const QString& donnees)
{
    return donnees + QStringLiteral(".cles");
}

QByteArray LitMarqueCles(const QString& chemin)
{
    QByteArray m;
    TEtatCompagnon etat;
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

} // namespace

void TvultarSaisie::RepriseIndexCles(const QString& chemin, int fd, bool verrous)
{
    const TEtatCles avant = FEtatCles;
    FEtatCles = {};
    std::unique_ptr<TClesFichier> gardees = std::move(FClesGardees);
    if (!FParam)
        return;
    const bool garde = gardees != nullptr;
    // Its readers are prepared; its index is checked below.
    if (garde)
        FCles = std::move(gardees);
    if (Cles().Questions().empty()) {
        FCles->Oublie();
        return;
    }
    struct stat etat
    {
    };
    const bool connu = verrous && garde && !avant.marque.isEmpty() && FCles->Indexe() &&
                       ::fstat(fd, &etat) == 0 && quint64(etat.st_dev) == avant.device &&
                       quint64(etat.st_ino) == avant.inode && qint64(etat.st_size) == avant.taille &&
                       Nanosecondes(etat.st_mtim) == avant.modification &&
                       Nanosecondes(etat.st_ctim) == avant.changement &&
                       LitMarqueCles(NomMarqueCles(chemin)) == avant.marque;
    if (!connu)
        FCles->Oublie();
    if (!verrous)
        return;
    QByteArray marque(kTailleMarqueCles, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(marque.data()),
                                          qsizetype(kTailleMarqueCles / 4));
    TEtatCompagnon refus;
    if (EcritMarqueCles(NomMarqueCles(chemin), marque, refus)) {
        FEtatCles.marque = marque;
        return;
    }
    if (refus.Refuse() && refus.Nature != TNatureCompagnon::Inaccessible)
        AvertitCompagnon(NomMarqueCles(chemin), TexteRefusCompagnon(NomMarqueCles(chemin), refus));
    // No mark: the stations that kept an index see this opening's writes by
    // the file's times alone, so they must fall after the tick of the last
    // write (file times come from the coarse clock).
    if (::fstat(fd, &etat) != 0)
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
    FClesGardees.reset();
    struct stat etat
    {
    };
    if (!Ferme || FEtatCles.marque.isEmpty() || !FCles || !FCles->Indexe() || FRemise.due || !FFichier ||
        ::fstat(FFichier->Fichier().Handle(), &etat) != 0)
        return;
    FEtatCles.device = quint64(etat.st_dev);
    FEtatCles.inode = quint64(etat.st_ino);
    FEtatCles.taille = qint64(etat.st_size);
    FEtatCles.modification = Nanosecondes(etat.st_mtim);
    FEtatCles.changement = Nanosecondes(etat.st_ctim);
    FClesGardees = std::move(FCles);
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
    cles.Commence(FNbIndividu);
    ++FLecturesCles;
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
}

TDetenteurCle TvultarSaisie::Detenteur(size_t k, qint32 Cle, qint32 Place)
{
    TClesFichier& cles = Cles();
    TDetenteurCle d;
    d.Question = cles.QuestionAffichee(k);
    d.Cle = Cle;
    d.Place = Place;
    d.Fichier = QFileInfo(NomComplet()).fileName();
    d.Libre = LibreSansAttente(k, Cle);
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

TDetenteurCle TvultarSaisie::DetenteurCle(qint32 Question, qint32 Cle, qint32 Sauf)
{
    TDetenteurCle d;
    if (!FOuvert || !FParam || FUseTCPClient)
        return d;
    const std::vector<qint32> questions = Cles().Questions();
    const auto k = size_t(std::find(questions.begin(), questions.end(), Question) - questions.begin());
    if (k >= questions.size())
        return d;
    IndexeCles();
    return Detenteur(k, Cle, FCles->Detenteur(k, Cle, Sauf));
}

QSet<qint32> TvultarSaisie::NumerosEnAttente(size_t k)
{
    try {
        return NumerosAttendus(NiveauxDessous(Cles().SousQuestionnaires(k), NomComplet(), Extension()),
                               Extension());
    } catch (const Exception&) {
        // Unread, they are not known: the file's own numbers still hold.
        return {};
    }
}

qint32 TvultarSaisie::LibreSansAttente(size_t k, qint32 Apres)
{
    TClesFichier& cles = Cles();
    // The records of the levels below that wait under a number no record
    // of this file holds (an entry cut before its record was stored) would
    // be the first holder's: such a number is not free either.
    const QSet<qint32> attendus = NumerosEnAttente(k);
    qint32 v = cles.Libre(k, Apres);
    while (v > 0 && attendus.contains(v))
        v = cles.Libre(k, v);
    return v;
}

QSet<qint32> TvultarSaisie::NumerosRattaches(const QString& NomCourt)
{
    QSet<qint32> numeros;
    ParcourtRattaches(NomCourt, [&](qint32, qint32 cle) { numeros.insert(cle); });
    return numeros;
}

void TvultarSaisie::ParcourtRattaches(const QString& NomCourt,
                                      const std::function<void(qint32, qint32)>& Fait)
{
    if (!FOuvert || !FParam || FUseTCPClient)
        return;
    TClesFichier& cles = Cles();
    const qint64 t = FParam->TailleIndividu;
    if (t <= 0)
        return;
    const qint32 parBloc = qint32(qBound<qint64>(1, OctetsParLecture / t, qint64(1) << 20));
    QByteArray bloc;
    for (qint32 n = 1; n <= FNbIndividu; n += parBloc) {
        const qint32 nombre = qMin(parBloc, FNbIndividu - n + 1);
        bloc.resize(qsizetype(nombre * t));
        if (!LitFichesCles(n, nombre, bloc.data()))
            throw Exception(SErreurLectureCles.arg(QFileInfo(NomComplet()).fileName()));
        for (qint32 i = 0; i < nombre; ++i) {
            QString nom;
            qint32 cle = 0;
            if (cles.CleParent(bloc.constData() + qint64(i) * t, t, nom, cle) && cle > 0 && nom == NomCourt)
                Fait(n + i, cle);
        }
    }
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
    }
}

void TvultarSaisie::NoteCles(qint32 Place, const QByteArray& Fiche)
{
    if (FCles && FCles->Indexe())
        FCles->Note(Place, Fiche.constData(), Fiche.size());
}
