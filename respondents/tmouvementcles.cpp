#include "respondents/tmouvementcles.h"
#include "base/fileoperations.h"

#include "platform/empreinte.h"
#include "platform/entreessorties.h"
#include "platform/exception.h"
#include "platform/fichiercompagnon.h"
#include "platform/newfile.h"
#include "platform/sauvegardeatomique.h"
#include "platform/winpath.h"
#include "questionnaire/fichiersannexes.h"
#include "questionnaire/questiontypes.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquestion.h"
#include "questionnaire/tvultarssquest.h"
#include "questionnaire/tvultarvarclef.h"
#include "respondents/ouverturedonnees.h"
#include "respondents/tclesfichier.h"
#include "respondents/tvultarsaisie.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRandomGenerator>
#include <QtEndian>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Layout of an intent file, integers little-endian:
//   0  8  "VULMVT01"
//   8  8  the size of what follows the header
//  16  8  FNV-1a 64 of what follows the header
//  24  8  FNV-1a 64 of bytes 0..23
//  32     the intent (a little-endian QDataStream, Qt 6.0): the enclosing
//         record's questionnaire, extension and place; the number of
//         groups, then each group's key question, questionnaire,
//         extension, short name, number of places and each place's place,
//         origin, current and target numbers.
constexpr char kSignatureMouvement[] = "VULMVT01";
constexpr qint64 kEnTeteMouvement = 32;
// Nothing this program writes comes near: larger is not an intent of its.
constexpr qint64 kTailleMouvementMax = 16 * 1024 * 1024;

QString CheminDonnees(const QString& nom)
{
    const QString existant = ResolveExistingPath(nom);
    return existant.isEmpty() ? ToNativePath(nom) : existant;
}

// The openings of data files inside a move, a finishing or a reader's view
// of this thread: they must neither finish another move halfway through
// this one nor read through a view of their own.
thread_local int gMouvementsEnCours = 0;

struct MouvementEnCours
{
    MouvementEnCours() { ++gMouvementsEnCours; }
    ~MouvementEnCours() { --gMouvementsEnCours; }
    MouvementEnCours(const MouvementEnCours&) = delete;
    MouvementEnCours& operator=(const MouvementEnCours&) = delete;
};

// A temporary file of an intent (".<name>.mvt.<hex>.~new"): one that no
// live writer holds was left by a cut between its making and its renaming,
// before anything moved. Other temporary files are another writer's
// business.
bool EstTemporaireMouvement(const QString& nom)
{
    return FichierDuTemporaire(QFile::encodeName(nom)).toByteArray().toLower().endsWith(".mvt");
}

// An intent nobody holds, locked for this opening; -1 when another holds it
// (a store in flight, this process's own included) or it is gone, or when
// its name is not a regular file of that one name (`refus` then says what
// it is): a link is not followed, a pipe not waited on.
int PrendIntention(const QString& chemin, TEtatCompagnon& refus)
{
    const QByteArray nom = QFile::encodeName(chemin);
    const int fd = OuvreCompagnon(chemin, O_RDONLY, &refus);
    if (fd < 0)
        return -1;
    // Removed (or replaced by a newer step) between the opening and the lock.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || !DescripteurEstLeFichier(fd, nom)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

QByteArray LitIntention(int fd)
{
    QFile f;
    if (f.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle) && f.size() <= kTailleMouvementMax)
        return f.readAll();
    return {};
}

// The bytes of an intent nobody holds, for a reader: false when a writer
// holds it (a move in flight, or its finishing), it is gone, or its name is
// not a regular file of that one name (`refus` says what it is). The
// reader's lock is shared and let go at once: it keeps nobody out.
bool LitIntentionLaissee(const QString& chemin, QByteArray& octets, TEtatCompagnon& refus)
{
    const int fd = OuvreCompagnon(chemin, O_RDONLY, &refus);
    if (fd < 0)
        return false;
    const bool laissee = ::flock(fd, LOCK_SH | LOCK_NB) == 0;
    if (laissee)
        octets = LitIntention(fd);
    ::close(fd);
    return laissee;
}

// The study's questionnaire `questionnaire` (without extension) ties the
// records of a sub-questionnaire by its question `question` (0-based, file
// order), and that question holds a number: the key an intent may follow.
bool EstCleNumerique(const QString& questionnaire, qint32 question)
{
    TvultarParam p;
    try {
        p.SetNom(questionnaire);
        p.SetGereStx(true);
        p.SetFichierStx(!FichiersAnnexes::Trouver(questionnaire, QStringLiteral(".Stx")).isEmpty());
        p.SetEstOuvert(true);
    } catch (const Exception&) {
        return false;
    }
    if (!p.EstOuvert() || question < 0 || question >= p.NbQuestionsFichier())
        return false;
    for (const TvultarSsQuest* ssq : p.SousQuestionnaires()) {
        const TVultarQuestion* cle = p.GetQuestion(QuestionCleSsQuest(*ssq));
        if (cle != nullptr && p.IndexOfQuestion(cle) - 1 == question &&
            (cle->TypeQuestion == TypeQ::Quanti || cle->TypeQuestion == TypeQ::Calcul))
            return true;
    }
    return false;
}

// The intents of a folder and their temporary files as last listed, kept
// while its modification time stays the same (making, renaming or removing
// one changes it): every opening asks, beside thousands of other files in
// some folders.
struct IntentionsDossier
{
    qint64 date = 0;
    // A listing read in the same clock tick as the folder's last change could
    // miss an entry made later in that tick, which would not move the date.
    bool sur = false;
    QStringList noms;
};

QStringList IntentionsDuDossier(const QString& dossier)
{
    static QMutex verrou;
    static QHash<QString, IntentionsDossier> connus;
    struct stat etat
    {
    };
    if (::stat(QFile::encodeName(dossier).constData(), &etat) != 0 || !S_ISDIR(etat.st_mode))
        return {};
    const qint64 date = qint64(etat.st_mtim.tv_sec) * 1000000000 + etat.st_mtim.tv_nsec;
    QMutexLocker garde(&verrou);
    IntentionsDossier& c = connus[dossier];
    if (c.sur && c.date == date)
        return c.noms;
    timespec maintenant{};
    ::clock_gettime(CLOCK_REALTIME, &maintenant);
    c.date = date;
    // Clock ticks of file systems are 10 ms at most.
    c.sur = qint64(maintenant.tv_sec) * 1000000000 + maintenant.tv_nsec - date > 50 * 1000000LL;
    c.noms.clear();
    for (const QString& nom :
         FichiersFinissantPar(dossier, {QByteArrayLiteral(".mvt"), QByteArray(kSuffixeTemporaire)}))
        if (!nom.endsWith(QLatin1String(kSuffixeTemporaire)) || EstTemporaireMouvement(nom))
            c.noms << nom;
    return c.noms;
}

// An intent whose bytes hold but that does not fit the study as it is.
QString TexteContredit(const QString& nom, const QString& raison)
{
    return QStringLiteral(
               "%1 ne correspond pas à l'étude telle qu'elle est (%2) : laissé tel quel, rien n'est "
               "écrit.")
        .arg(nom, raison);
}

// An intent naming files its folder lacks.
QString TexteAilleurs(const QString& nom, const QString& dossier, const QStringList& fichiers)
{
    return QStringLiteral("%1 (dossier %2) nomme des fichiers qui ne sont pas tous dans son dossier : %3 ; "
                          "laissé tel quel, rien n'est écrit.")
        .arg(nom, QDir::toNativeSeparators(dossier), fichiers.join(QStringLiteral(", ")));
}

QString ListePlacesMouvement(const QList<qint32>& places)
{
    QStringList l;
    for (qint32 p : places)
        l << QString::number(p);
    return l.join(QStringLiteral(", "));
}

// The records of `fichier` a step wrote, for the operator.
QString TexteRemises(const QList<qint32>& places, const QString& fichier, qint32 valeur)
{
    if (valeur <= 0)
        return QStringLiteral("les enregistrements %1 du fichier %2 ne sont plus rattachés à aucun individu")
            .arg(ListePlacesMouvement(places), fichier);
    return QStringLiteral("les enregistrements %1 du fichier %2 portent sa clé %3")
        .arg(ListePlacesMouvement(places), fichier)
        .arg(valeur);
}

} // namespace

TMouvementCles::~TMouvementCles()
{
    if (FFd >= 0)
        ::close(FFd);
}

QString TMouvementCles::DonneesPivot() const
{
    return CheminDonnees(pivotQuestionnaire + QLatin1Char('.') + pivotExtension);
}

QByteArray TMouvementCles::Octets() const
{
    QByteArray corps;
    {
        QDataStream d(&corps, QIODevice::WriteOnly);
        d.setVersion(QDataStream::Qt_6_0);
        d.setByteOrder(QDataStream::LittleEndian);
        d << pivotQuestionnaire << pivotExtension << pivotPlace << qint32(groupes.size());
        for (const Groupe& g : groupes) {
            d << g.question << g.questionnaire << g.extension << g.nomCourt << qint32(g.places.size());
            for (const Place& p : g.places)
                d << p.place << p.origine << p.courante << p.cible;
        }
    }
    QByteArray tete(int(kEnTeteMouvement), '\0');
    std::memcpy(tete.data(), kSignatureMouvement, 8);
    qToLittleEndian<qint64>(corps.size(), tete.data() + 8);
    qToLittleEndian<quint64>(EmpreinteFnv1a(corps.constData(), corps.size()), tete.data() + 16);
    qToLittleEndian<quint64>(EmpreinteFnv1a(tete.constData(), 24), tete.data() + 24);
    return tete + corps;
}

bool TMouvementCles::Lit(const QByteArray& octets)
{
    if (octets.size() < kEnTeteMouvement || std::memcmp(octets.constData(), kSignatureMouvement, 8) != 0 ||
        EmpreinteFnv1a(octets.constData(), 24) != qFromLittleEndian<quint64>(octets.constData() + 24))
        return false;
    const qint64 taille = qFromLittleEndian<qint64>(octets.constData() + 8);
    if (taille != octets.size() - kEnTeteMouvement ||
        EmpreinteFnv1a(octets.constData() + kEnTeteMouvement, taille) !=
            qFromLittleEndian<quint64>(octets.constData() + 16))
        return false;
    QDataStream d(octets.mid(int(kEnTeteMouvement)));
    d.setVersion(QDataStream::Qt_6_0);
    d.setByteOrder(QDataStream::LittleEndian);
    qint32 n = 0;
    d >> pivotQuestionnaire >> pivotExtension >> pivotPlace >> n;
    groupes.clear();
    for (qint32 i = 0; i < n && d.status() == QDataStream::Ok; ++i) {
        Groupe g;
        qint32 k = 0;
        d >> g.question >> g.questionnaire >> g.extension >> g.nomCourt >> k;
        for (qint32 j = 0; j < k && d.status() == QDataStream::Ok; ++j) {
            Place p;
            d >> p.place >> p.origine >> p.courante >> p.cible;
            g.places.append(p);
        }
        groupes.push_back(std::move(g));
    }
    return d.status() == QDataStream::Ok && d.atEnd();
}

void TMouvementCles::Ecrit()
{
    // A name of this move's own, kept for each of its writings.
    QString intention = FChemin;
    if (intention.isEmpty())
        intention =
            DonneesPivot() + QStringLiteral(".%1.%2.mvt")
                                 .arg(pivotPlace)
                                 .arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0'));
    const QByteArray octets = Octets();
    const auto refus = [&](int erreur) {
        throw Exception(QStringLiteral("Le déplacement des clés n'a pas pu être noté (%1) : %2")
                            .arg(QFileInfo(intention).fileName(), TexteErreurSysteme(erreur)));
    };
    // Locked before it bears its name: no opening may take it for a move
    // left behind while this one runs. Renamed already when only the
    // folder's sync failed: the intent it replaced is gone, this one stays
    // for the next opening, which finds what the files hold.
    int erreur = 0;
    const int fd = EcritParTemporaire(QFile::encodeName(QFileInfo(intention).absoluteFilePath()), octets,
                                      0666, TPriseNom::Remplace, true, erreur);
    if (fd < 0)
        refus(erreur);
    // The earlier writing, replaced, goes with its lock.
    if (FFd >= 0)
        ::close(FFd);
    FFd = fd;
    FChemin = intention;
}

TMouvementCles::Bilan TMouvementCles::Applique(const std::function<bool(const Place&, qint32)>& concerne,
                                               const std::function<qint32(const Place&)>& vers, bool leve)
{
    // The openings of the files it writes finish no other move meanwhile.
    const MouvementEnCours garde;
    Bilan bilan;
    FLaissees.assign(groupes.size(), {});
    for (size_t indexGroupe = 0; indexGroupe < groupes.size(); ++indexGroupe) {
        Groupe& g = groupes[indexGroupe];
        if (g.places.isEmpty())
            continue;
        const QString fichier = ExtractFileName(g.questionnaire) + QLatin1Char('.') + g.extension;
        QList<qint32> autres;
        QList<qint32> remises;
        qint32 valeurRemise = 0;
        try {
            TvultarParam param;
            TvultarSaisie saisie;
            OuvreDonneesEnEcriture(param, saisie, g.questionnaire, g.extension);
            for (const Place& p : std::as_const(g.places)) {
                if (p.place < 1 || p.place > saisie.NbIndividus()) {
                    autres << p.place;
                    continue;
                }
                saisie.SetIndividu(p.place);
                auto* clef = dynamic_cast<TvultarVarClef*>(param.GetQuestion(1));
                if (clef == nullptr || clef->rep.Nom != g.nomCourt || !concerne(p, clef->rep.Individu)) {
                    autres << p.place;
                    continue;
                }
                const qint32 valeur = vers(p);
                if (clef->rep.Individu == valeur)
                    continue;
                clef->rep.Individu = valeur;
                clef->SetTypeRep(valeur > 0 ? 1 : 255);
                // The key alone changes: a computed question keeps its cell
                // unless its formula reads the key.
                std::vector<bool> changees(size_t(qMax(param.NbQuestionsFichier(), 0)), false);
                if (const qint32 i = param.IndexOfQuestion(clef); i >= 1 && size_t(i) <= changees.size())
                    changees[size_t(i - 1)] = true;
                param.TientCalculsSaufSuivants(changees);
                saisie.Enregistrer(p.place);
                remises << p.place;
                valeurRemise = valeur;
            }
        } catch (const Exception& e) {
            // A file that cannot be written may need no writing: every
            // record already where this step takes it, or changed since.
            if (!leve && remises.isEmpty() && RienAEcrire(g, concerne, vers))
                continue;
            FInacheve = true;
            bilan.acheve = false;
            if (leve)
                throw;
            if (!remises.isEmpty())
                bilan.remises << TexteRemises(remises, fichier, valeurRemise);
            bilan.restees << QStringLiteral("les enregistrements du fichier %1 n'ont pas pu être remis : %2")
                                 .arg(fichier, e.Message());
            continue;
        }
        if (!remises.isEmpty())
            bilan.remises << TexteRemises(remises, fichier, valeurRemise);
        FLaissees[indexGroupe] = autres;
        if (!autres.isEmpty())
            bilan.restees << QStringLiteral(
                                 "les enregistrements %1 du fichier %2 ont changé depuis : laissés tels "
                                 "quels")
                                 .arg(ListePlacesMouvement(autres), fichier);
    }
    return bilan;
}

QString TMouvementCles::Contredit() const
{
    const auto absent = [](const QString& questionnaire, const QString& extension) -> QString {
        if (!FileExists(questionnaire + QStringLiteral(".P")))
            return QStringLiteral("le questionnaire %1 n'existe pas")
                .arg(ExtractFileName(questionnaire) + QStringLiteral(".P"));
        const QString donnees = questionnaire + QLatin1Char('.') + extension;
        if (!FileExists(donnees))
            return QStringLiteral("le fichier %1 n'existe pas").arg(ExtractFileName(donnees));
        return {};
    };
    // A move without an enclosing record may come before its data file.
    if (pivotPlace > 0)
        if (const QString r = absent(pivotQuestionnaire, pivotExtension); !r.isEmpty())
            return r;
    for (const Groupe& g : groupes)
        if (const QString r = absent(g.questionnaire, g.extension); !r.isEmpty())
            return r;
    if (pivotPlace <= 0)
        return {};
    QList<qint32> vues;
    for (const Groupe& g : groupes) {
        if (vues.contains(g.question))
            continue;
        vues << g.question;
        if (!EstCleNumerique(pivotQuestionnaire, g.question))
            return QStringLiteral("la question %1 du fichier %2 n'est pas la question numérique qui rattache "
                                  "ses sous-questionnaires")
                .arg(g.question + 1)
                .arg(ExtractFileName(pivotQuestionnaire) + QLatin1Char('.') + pivotExtension);
    }
    return {};
}

std::vector<qint32> TMouvementCles::ClesPivot(TvultarParam& param, TvultarSaisie& saisie) const
{
    std::vector<qint32> valeurs(groupes.size(), 0);
    if (pivotPlace < 1 || pivotPlace > saisie.NbIndividus())
        return valeurs;
    saisie.SetIndividu(pivotPlace);
    for (size_t i = 0; i < groupes.size(); ++i)
        if (groupes[i].question >= 0 && groupes[i].question < param.NbQuestionsFichier())
            valeurs[i] = param.QuestionFichier(groupes[i].question)->GetAsInteger();
    return valeurs;
}

bool TMouvementCles::RienAEcrire(const Groupe& g, const std::function<bool(const Place&, qint32)>& concerne,
                                 const std::function<qint32(const Place&)>& vers)
{
    try {
        TvultarParam param;
        TvultarSaisie saisie;
        if (!OuvreDonneesEnLecture(param, saisie, g.questionnaire, g.extension))
            return false;
        for (const Place& p : g.places) {
            if (p.place < 1 || p.place > saisie.NbIndividus())
                continue;
            saisie.SetIndividu(p.place);
            const auto* clef = dynamic_cast<const TvultarVarClef*>(param.GetQuestion(1));
            if (clef != nullptr && clef->rep.Nom == g.nomCourt && concerne(p, clef->rep.Individu) &&
                clef->rep.Individu != vers(p))
                return false;
        }
        return true;
    } catch (const Exception&) {
        return false;
    }
}

void TMouvementCles::Avance()
{
    FInacheve = false;
    Applique([](const Place& p, qint32 cle) { return cle == p.origine || cle == p.courante; },
             [](const Place& p) { return p.cible; }, true);
    for (Groupe& g : groupes)
        for (Place& p : g.places)
            p.courante = p.cible;
}

QStringList TMouvementCles::Recule()
{
    FInacheve = false;
    const Bilan bilan =
        Applique([](const Place& p, qint32 cle) { return cle == p.courante || cle == p.cible; },
                 [](const Place& p) { return p.origine; }, false);
    for (Groupe& g : groupes)
        for (Place& p : g.places)
            p.courante = p.origine;
    return bilan.restees;
}

QList<qint32> TMouvementCles::Laissees(size_t groupe) const
{
    return groupe < FLaissees.size() ? FLaissees[groupe] : QList<qint32>();
}

bool TMouvementCles::Termine()
{
    if (FFd < 0)
        return !FInacheve;
    const bool fini = !FInacheve;
    // Removed while still locked: nobody takes it for a move left behind.
    // Left, its lock given up, when records it lists still wait.
    if (fini && ::unlink(QFile::encodeName(FChemin).constData()) == 0)
        SynchroniseDossier(QFileInfo(FChemin).absolutePath());
    ::close(FFd);
    FFd = -1;
    return fini;
}

bool TMouvementCles::Relocalise(const QString& dossier, QStringList* Noms)
{
    // The files beside the intent are the ones it speaks of: a study moved
    // or copied with it must not reach back into its old folder, and an
    // intent one study's folder holds never writes another's. Applied half
    // here and half where its files were, it would give a member the
    // household number of another study.
    const QDir d(dossier);
    QStringList noms;
    bool tous = true;
    // A file found nowhere is the intent's own contradiction, said as such
    // by Contredit; one found only where it came from is another study's.
    const auto examine = [&](const QString& questionnaire, const QString& extension) {
        const QString local = d.filePath(ExtractFileName(questionnaire));
        const QString nom = ExtractFileName(questionnaire) + QLatin1Char('.') + extension;
        const bool ailleurs =
            !FileExists(local + QStringLiteral(".P")) && FileExists(questionnaire + QStringLiteral(".P"));
        tous = tous && !ailleurs;
        if (!noms.contains(nom) && !noms.contains(nom + QStringLiteral(" (absent de ce dossier)")))
            noms << (ailleurs ? nom + QStringLiteral(" (absent de ce dossier)") : nom);
    };
    if (!pivotQuestionnaire.isEmpty())
        examine(pivotQuestionnaire, pivotExtension);
    for (const Groupe& g : std::as_const(groupes))
        examine(g.questionnaire, g.extension);
    if (Noms != nullptr)
        *Noms = noms;
    if (!tous)
        return false;
    const auto ici = [&](QString& questionnaire) {
        const QString local = d.filePath(ExtractFileName(questionnaire));
        if (!questionnaire.isEmpty() && FileExists(local + QStringLiteral(".P")))
            questionnaire = local;
    };
    ici(pivotQuestionnaire);
    for (Groupe& g : groupes)
        ici(g.questionnaire);
    return true;
}

QStringList TMouvementCles::Reprend(const QString& donnees)
{
    QStringList dits;
    if (gMouvementsEnCours > 0)
        return dits;
    const MouvementEnCours garde;
    const QDir dossier = QFileInfo(donnees).absoluteDir();
    // Asked at every opening for entry, each store's included.
    for (const QString& nom : IntentionsDuDossier(dossier.path())) {
        if (nom.endsWith(QLatin1String(kSuffixeTemporaire))) {
            SupprimeTemporaireAbandonne(QFile::encodeName(dossier.filePath(nom)));
            continue;
        }
        const QString chemin = dossier.filePath(nom);
        TEtatCompagnon refus;
        const int fd = PrendIntention(chemin, refus);
        if (fd < 0) {
            if (refus.Refuse() && refus.Nature != TNatureCompagnon::Inaccessible)
                dits << TexteRefusCompagnon(chemin, refus);
            continue;
        }
        TMouvementCles m;
        m.FFd = fd;
        m.FChemin = chemin;
        if (!m.Lit(LitIntention(fd))) {
            // Not proof of a move this program wrote: nothing is touched.
            dits << QStringLiteral("%1 n'est pas un déplacement de clés lisible : laissé tel quel.").arg(nom);
            m.FInacheve = true;
            continue;
        }
        if (QStringList noms; !m.Relocalise(dossier.path(), &noms)) {
            dits << TexteAilleurs(nom, dossier.path(), noms);
            m.FInacheve = true;
            continue;
        }
        // Whole bytes prove it was written, not that it fits the study as
        // it is now: a file it names gone (opening it for writing would
        // make it), a key that is not the number its records follow.
        if (const QString contredit = m.Contredit(); !contredit.isEmpty()) {
            dits << TexteContredit(nom, contredit);
            m.FInacheve = true;
            continue;
        }
        const bool sansPivot = m.pivotPlace <= 0;
        const QString fichierPivot =
            ExtractFileName(m.pivotQuestionnaire) + QLatin1Char('.') + m.pivotExtension;
        const QString tete =
            sansPivot
                ? QStringLiteral("%1 : déplacement de clés interrompu d'un individu pas encore enregistré "
                                 "du fichier %2")
                      .arg(nom, fichierPivot)
                : QStringLiteral("%1 : déplacement de clés interrompu de l'individu %2 du fichier %3")
                      .arg(nom)
                      .arg(m.pivotPlace)
                      .arg(fichierPivot);
        const QString attente = QStringLiteral("il reste noté et sera repris à la prochaine ouverture");
        // What the enclosing record holds now, once its own journal mended
        // it: the number each group's key question holds. Its file stays
        // open for writing until the records follow it: no station stores
        // the enclosing record with another number meanwhile. A move
        // without an enclosing record names the number of each record.
        TvultarParam param;
        TvultarSaisie saisie;
        std::vector<qint32> valeurs(m.groupes.size(), 0);
        if (!sansPivot) {
            try {
                OuvreDonneesEnEcriture(param, saisie, m.pivotQuestionnaire, m.pivotExtension);
            } catch (const Exception& e) {
                dits << tete + QStringLiteral(" : il attend (%1) ; ").arg(e.Message()) + attente +
                            QLatin1Char('.');
                m.FInacheve = true;
                continue;
            }
            valeurs = m.ClesPivot(param, saisie);
        }
        Bilan bilan;
        for (size_t i = 0; i < m.groupes.size(); ++i) {
            const Groupe& g = m.groupes[i];
            const qint32 valeur = valeurs[i];
            if (sansPivot) {
                TMouvementCles un;
                un.groupes.push_back(g);
                const Bilan b = un.Applique(
                    [](const Place& p, qint32 cle) {
                        return cle == p.origine || cle == p.courante || cle == p.cible;
                    },
                    [](const Place& p) { return p.cible; }, false);
                bilan.remises << b.remises;
                bilan.restees << b.restees;
                bilan.acheve = bilan.acheve && b.acheve;
                continue;
            }
            if (valeur <= 0) {
                // Nothing to follow yet: the operator gives the enclosing
                // record a number, and the next opening brings them to it.
                QList<qint32> places;
                for (const Place& p : g.places)
                    places << p.place;
                if (!places.isEmpty()) {
                    bilan.acheve = false;
                    bilan.restees << QStringLiteral(
                                         "il ne porte aucune clé : les enregistrements %1 du fichier %2 "
                                         "attendent qu'il en porte une")
                                         .arg(ListePlacesMouvement(places), ExtractFileName(g.questionnaire) +
                                                                                QLatin1Char('.') +
                                                                                g.extension);
                }
                continue;
            }
            TMouvementCles un;
            un.groupes.push_back(g);
            const Bilan b = un.Applique(
                [](const Place& p, qint32 cle) {
                    return cle == p.origine || cle == p.courante || cle == p.cible;
                },
                [valeur](const Place&) { return valeur; }, false);
            bilan.remises << b.remises;
            bilan.restees << b.restees;
            bilan.acheve = bilan.acheve && b.acheve;
        }
        m.FInacheve = !bilan.acheve;
        QStringList lignes = bilan.remises + bilan.restees;
        if (!bilan.acheve)
            lignes << attente;
        if (!lignes.isEmpty())
            dits << tete + QStringLiteral(" ; ") + lignes.join(QStringLiteral(" ; ")) + QLatin1Char('.');
        m.Termine();
    }
    return dits;
}

QList<TMouvementCles::FicheVue> TMouvementCles::VueLecteur(const QString& donnees, QStringList* Refus)
{
    QList<FicheVue> vues;
    if (gMouvementsEnCours > 0)
        return vues;
    const QFileInfo info(donnees);
    const QString dossier = info.absolutePath();
    const QStringList noms = IntentionsDuDossier(dossier);
    if (noms.isEmpty())
        return vues;
    // Its own openings read the files as they are.
    const MouvementEnCours garde;
    for (const QString& nom : noms) {
        if (nom.endsWith(QLatin1String(kSuffixeTemporaire)))
            continue;
        QByteArray octets;
        TMouvementCles m;
        TEtatCompagnon refus;
        const QString chemin = QDir(dossier).filePath(nom);
        if (!LitIntentionLaissee(chemin, octets, refus)) {
            if (Refus != nullptr && refus.Refuse() && refus.Nature != TNatureCompagnon::Inaccessible)
                *Refus << TexteRefusCompagnon(chemin, refus);
            continue;
        }
        if (!m.Lit(octets))
            continue;
        if (QStringList ceux; !m.Relocalise(dossier, &ceux)) {
            if (Refus != nullptr)
                *Refus << TexteAilleurs(nom, dossier, ceux);
            continue;
        }
        if (const QString contredit = m.Contredit(); !contredit.isEmpty()) {
            if (Refus != nullptr)
                *Refus << TexteContredit(nom, contredit);
            continue;
        }
        std::vector<size_t> siens;
        for (size_t i = 0; i < m.groupes.size(); ++i) {
            const QFileInfo f(
                CheminDonnees(m.groupes[i].questionnaire + QLatin1Char('.') + m.groupes[i].extension));
            if (f.absolutePath() == dossier &&
                f.fileName().compare(info.fileName(), Qt::CaseInsensitive) == 0)
                siens.push_back(i);
        }
        if (siens.empty())
            continue;
        // What the enclosing record holds now, as a reader sees it; a move
        // without one names each record's number.
        const bool sansPivot = m.pivotPlace <= 0;
        std::vector<qint32> valeurs(m.groupes.size(), 0);
        if (!sansPivot) {
            TvultarParam param;
            TvultarSaisie saisie;
            if (!OuvreDonneesEnLecture(param, saisie, m.pivotQuestionnaire, m.pivotExtension))
                continue;
            try {
                valeurs = m.ClesPivot(param, saisie);
            } catch (const Exception&) {
                continue;
            }
        }
        for (size_t i : siens) {
            const Groupe& g = m.groupes[i];
            if (!sansPivot && valeurs[i] <= 0)
                continue;
            TvultarParam param;
            TvultarSaisie saisie;
            if (!OuvreDonneesEnLecture(param, saisie, g.questionnaire, g.extension))
                continue;
            const qint32 indexCle = param.IndexOfQuestion(param.GetQuestion(1)) - 1;
            for (const Place& p : g.places) {
                if (p.place < 1 || p.place > saisie.NbIndividus())
                    continue;
                const qint64 position =
                    TvultarSaisie::TailleEntete + qint64(p.place - 1) * param.TailleIndividu;
                if (std::any_of(vues.cbegin(), vues.cend(),
                                [&](const FicheVue& v) { return v.position == position; }))
                    continue;
                try {
                    saisie.SetIndividu(p.place);
                } catch (const Exception&) {
                    continue;
                }
                auto* clef = dynamic_cast<TvultarVarClef*>(param.GetQuestion(1));
                if (clef == nullptr || clef->rep.Nom != g.nomCourt)
                    continue;
                const qint32 valeur = sansPivot ? p.cible : valeurs[i];
                const qint32 cle = clef->rep.Individu;
                if (cle == valeur || (cle != p.origine && cle != p.courante && cle != p.cible))
                    continue;
                const QByteArray trouvee = param.FicheLue();
                if (trouvee.size() != param.TailleIndividu)
                    continue;
                clef->rep.Individu = valeur;
                clef->SetTypeRep(valeur > 0 ? 1 : 255);
                const std::vector<QByteArray> cellules = param.CellulesCourantes(trouvee);
                const qint64 debut = param.PositionCellule(trouvee, indexCle);
                if (indexCle < 0 || size_t(indexCle) >= cellules.size() || debut < 0 ||
                    debut + cellules[size_t(indexCle)].size() > trouvee.size() ||
                    cellules[size_t(indexCle)].isEmpty())
                    continue;
                QByteArray vue = trouvee;
                vue.replace(debut, cellules[size_t(indexCle)].size(), cellules[size_t(indexCle)]);
                vues << FicheVue{position, trouvee, vue};
            }
        }
    }
    return vues;
}
