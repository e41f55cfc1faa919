#include "respondents/tmouvementcles.h"
#include "base/fileoperations.h"

#include "platform/entreessorties.h"
#include "platform/exception.h"
#include "platform/newfile.h"
#include "platform/sauvegardeatomique.h"
#include "platform/winpath.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquestion.h"
#include "questionnaire/tvultarvarclef.h"
#include "respondents/ouverturedonnees.h"
#include "respondents/tvultarsaisie.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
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

quint64 EmpreinteMouvement(const char* octets, qint64 taille)
{
    quint64 h = 14695981039346656037ull;
    for (qint64 i = 0; i < taille; ++i) {
        h ^= quint8(octets[i]);
        h *= 1099511628211ull;
    }
    return h;
}

QString NomTemporaireMouvement(const QString& intention)
{
    const QFileInfo f(intention);
    return f.dir().filePath(QLatin1Char('.') + f.fileName() + QStringLiteral(".~new"));
}

QString CheminDonnees(const QString& nom)
{
    const QString existant = ResolveExistingPath(nom);
    return existant.isEmpty() ? ToNativePath(nom) : existant;
}

bool EcritToutMouvement(int fd, const QByteArray& octets, int& erreur)
{
    return EntreesSorties::EcritA(fd, octets.constData(), octets.size(), 0, &erreur) == octets.size();
}

// An intent nobody holds, locked for this opening; -1 when another holds it
// (a store in flight, this process's own included) or it is gone.
int PrendIntention(const QString& chemin)
{
    const QByteArray nom = QFile::encodeName(chemin);
    const int fd = ::open(nom.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    // Removed (or replaced by a newer step) between the opening and the lock.
    struct stat ouvert
    {
    }, nomme{};
    if (::fstat(fd, &ouvert) != 0 || ::stat(nom.constData(), &nomme) != 0 || ouvert.st_ino != nomme.st_ino ||
        ouvert.st_dev != nomme.st_dev) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

TMouvementCles::~TMouvementCles()
{
    if (FFd >= 0)
        ::close(FFd);
}

QString TMouvementCles::NomIntention(const QString& donneesPivot)
{
    return donneesPivot + QStringLiteral(".mvt");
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
    qToLittleEndian<quint64>(EmpreinteMouvement(corps.constData(), corps.size()), tete.data() + 16);
    qToLittleEndian<quint64>(EmpreinteMouvement(tete.constData(), 24), tete.data() + 24);
    return tete + corps;
}

bool TMouvementCles::Lit(const QByteArray& octets)
{
    if (octets.size() < kEnTeteMouvement || std::memcmp(octets.constData(), kSignatureMouvement, 8) != 0 ||
        EmpreinteMouvement(octets.constData(), 24) != qFromLittleEndian<quint64>(octets.constData() + 24))
        return false;
    const qint64 taille = qFromLittleEndian<qint64>(octets.constData() + 8);
    if (taille != octets.size() - kEnTeteMouvement ||
        EmpreinteMouvement(octets.constData() + kEnTeteMouvement, taille) !=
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
    const QString intention = NomIntention(DonneesPivot());
    const QString temporaire = NomTemporaireMouvement(intention);
    const QByteArray octets = Octets();
    const auto refus = [&](int erreur) {
        throw Exception(QStringLiteral("Le déplacement des clés n'a pas pu être noté (%1) : %2")
                            .arg(QFileInfo(intention).fileName(), TexteErreurSysteme(erreur)));
    };
    const QByteArray nomTemporaire = QFile::encodeName(temporaire);
    int fd = ::open(nomTemporaire.constData(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        refus(errno);
    // Locked before it bears its name: no opening may take it for a move
    // left behind while this one runs.
    int erreur = 0;
    if (::flock(fd, LOCK_EX) != 0 && !EntreesSorties::SansVerrous(errno))
        erreur = errno;
    if (erreur == 0 && EcritToutMouvement(fd, octets, erreur) && ::fsync(fd) != 0)
        erreur = errno != 0 ? errno : EIO;
    if (erreur == 0 && ::rename(nomTemporaire.constData(), QFile::encodeName(intention).constData()) != 0)
        erreur = errno;
    if (erreur == 0)
        SynchroniseDossier(QFileInfo(intention).absolutePath(), &erreur);
    if (erreur != 0) {
        ::unlink(nomTemporaire.constData());
        ::close(fd);
        refus(erreur);
    }
    if (FFd >= 0)
        ::close(FFd);
    FFd = fd;
    FChemin = intention;
}

QStringList TMouvementCles::Applique(const std::function<bool(const Place&, qint32)>& concerne,
                                     const std::function<qint32(const Place&)>& vers, bool leve)
{
    QStringList restees;
    for (Groupe& g : groupes) {
        if (g.places.isEmpty())
            continue;
        QList<qint32> autres;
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
                saisie.Enregistrer(p.place);
            }
        } catch (const Exception& e) {
            if (leve)
                throw;
            restees << QStringLiteral("les enregistrements du fichier %1.%2 n'ont pas pu être remis : %3")
                           .arg(ExtractFileName(g.questionnaire), g.extension, e.Message());
            continue;
        }
        if (!autres.isEmpty()) {
            QStringList l;
            for (qint32 p : autres)
                l << QString::number(p);
            restees << QStringLiteral(
                           "les enregistrements %1 du fichier %2.%3 ont changé depuis : laissés tels "
                           "quels")
                           .arg(l.join(QStringLiteral(", ")), ExtractFileName(g.questionnaire), g.extension);
        }
    }
    return restees;
}

void TMouvementCles::Avance()
{
    Applique([](const Place& p, qint32 cle) { return cle == p.origine || cle == p.courante; },
             [](const Place& p) { return p.cible; }, true);
    for (Groupe& g : groupes)
        for (Place& p : g.places)
            p.courante = p.cible;
}

QStringList TMouvementCles::Recule()
{
    const QStringList restees =
        Applique([](const Place& p, qint32 cle) { return cle == p.courante || cle == p.cible; },
                 [](const Place& p) { return p.origine; }, false);
    for (Groupe& g : groupes)
        for (Place& p : g.places)
            p.courante = p.origine;
    return restees;
}

void TMouvementCles::Termine()
{
    if (FFd < 0)
        return;
    const QString& intention = FChemin;
    // Removed while still locked: nobody takes it for a move left behind.
    if (::unlink(QFile::encodeName(intention).constData()) == 0)
        SynchroniseDossier(QFileInfo(intention).absolutePath());
    ::close(FFd);
    FFd = -1;
}

QStringList TMouvementCles::Reprend(const QString& donnees)
{
    QStringList dits;
    const QDir dossier = QFileInfo(donnees).absoluteDir();
    // Read at every opening for entry, each store's included, beside what
    // may be thousands of files: the intents only are looked at.
    for (const QString& nom : FichiersFinissantPar(dossier.path(), QByteArrayLiteral(".mvt"))) {
        const QString chemin = dossier.filePath(nom);
        const int fd = PrendIntention(chemin);
        if (fd < 0)
            continue;
        TMouvementCles m;
        m.FFd = fd;
        m.FChemin = chemin;
        QByteArray octets;
        {
            QFile f;
            if (f.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle) &&
                f.size() <= kTailleMouvementMax)
                octets = f.readAll();
        }
        if (!m.Lit(octets)) {
            // Not proof of a move this program wrote: nothing is touched.
            dits << QStringLiteral("%1 n'est pas un déplacement de clés lisible : laissé tel quel.").arg(nom);
            continue;
        }
        // The files beside the intent are the ones it speaks of (a study
        // moved or copied with it must not reach back into its old folder);
        // only a file found nowhere else is sought where it was.
        const auto ici = [&](QString& questionnaire) {
            const QString local = dossier.filePath(ExtractFileName(questionnaire));
            if (FileExists(local + QStringLiteral(".P")))
                questionnaire = local;
        };
        ici(m.pivotQuestionnaire);
        for (Groupe& g : m.groupes)
            ici(g.questionnaire);
        // What the enclosing record holds now, once its own journal mended
        // it: the number each group's key question holds.
        std::vector<qint32> valeurs(m.groupes.size(), 0);
        {
            TvultarParam param;
            TvultarSaisie saisie;
            try {
                OuvreDonneesEnEcriture(param, saisie, m.pivotQuestionnaire, m.pivotExtension);
            } catch (const Exception& e) {
                // Tried again at the next opening.
                dits << QStringLiteral("%1 : le déplacement de clés interrompu attend (%2).")
                            .arg(nom, e.Message());
                continue;
            }
            if (m.pivotPlace >= 1 && m.pivotPlace <= saisie.NbIndividus()) {
                saisie.SetIndividu(m.pivotPlace);
                for (size_t i = 0; i < m.groupes.size(); ++i)
                    if (m.groupes[i].question >= 0 && m.groupes[i].question < param.NbQuestionsFichier())
                        valeurs[i] = param.QuestionFichier(m.groupes[i].question)->GetAsInteger();
            }
        }
        QStringList restees;
        for (size_t i = 0; i < m.groupes.size(); ++i) {
            const qint32 valeur = valeurs[i];
            if (valeur <= 0) {
                restees << QStringLiteral(
                               "l'individu %1 ne porte aucune clé : les enregistrements du fichier "
                               "%2.%3 restent tels quels")
                               .arg(m.pivotPlace)
                               .arg(ExtractFileName(m.groupes[i].questionnaire), m.groupes[i].extension);
                continue;
            }
            TMouvementCles un;
            un.groupes.push_back(m.groupes[i]);
            restees << un.Applique(
                [](const Place& p, qint32 cle) {
                    return cle == p.origine || cle == p.courante || cle == p.cible;
                },
                [valeur](const Place&) { return valeur; }, false);
        }
        if (!restees.isEmpty())
            dits << QStringLiteral("%1 : déplacement de clés interrompu de l'individu %2 ; %3.")
                        .arg(nom)
                        .arg(m.pivotPlace)
                        .arg(restees.join(QStringLiteral(" ; ")));
        m.Termine();
    }
    return dits;
}
