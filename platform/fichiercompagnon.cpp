/*
 * Opens, reads, replaces and appends to files by name after checking what stands under that name.
 * Ouvre is the shared core: it looks at the name, opens it without waiting, then looks again at
 * the descriptor it got. The reading functions pass that descriptor to LitTout, which closes it.
 * Ordinary files may have several names and be reached through a link, while companions must be
 * regular files of one name. Replacement goes through TSauvegardeAtomique instead. What was found
 * travels in a TEtatCompagnon, from which the French messages are built.
 */
#include "platform/fichiercompagnon.h"

#include "platform/entreessorties.h"
#include "platform/exception.h"
#include "platform/lignesfacultatives.h"
#include "platform/sauvegardeatomique.h"
#include "platform/tstringlist.h"
#include "platform/winpath.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The type is tested before the count of names, because a folder commonly has st_nlink above 1 and
// must still come out as Dossier. A regular file with st_nlink 2 gives LiensPhysiques; with 1 or 0
// it gives Ordinaire. Vers stays empty here, since a stat structure does not hold a link's text.
TEtatCompagnon EtatDe(const struct stat& info)
{
    TEtatCompagnon etat;
    etat.Noms = qint64(info.st_nlink);
    etat.Taille = qint64(info.st_size);
    if (S_ISLNK(info.st_mode))
        etat.Nature = TNatureCompagnon::Lien;
    else if (S_ISDIR(info.st_mode))
        etat.Nature = TNatureCompagnon::Dossier;
    else if (S_ISFIFO(info.st_mode))
        etat.Nature = TNatureCompagnon::Tube;
    else if (!S_ISREG(info.st_mode))
        etat.Nature = TNatureCompagnon::Special;
    // Some network and FUSE file systems count no names at all (0).
    else if (info.st_nlink > 1)
        etat.Nature = TNatureCompagnon::LiensPhysiques;
    else
        etat.Nature = TNatureCompagnon::Ordinaire;
    return etat;
}

QString TexteLien(const QByteArray& nom)
{
    QByteArray texte(PATH_MAX, Qt::Uninitialized);
    const ssize_t n = ::readlink(nom.constData(), texte.data(), size_t(texte.size()));
    // readlink cuts a long text without an error, so a result that fills the buffer may be
    // incomplete. It is dropped, and Raison then says only that the name is a link.
    if (n < 0 || n >= texte.size())
        return {};
    texte.truncate(n);
    return QFile::decodeName(texte);
}

TEtatCompagnon Inaccessible(int erreur)
{
    TEtatCompagnon etat;
    // ENOENT alone means that the name is free. Another error, such as EACCES on a parent folder,
    // must not pass for Absent, which Accepte lets through.
    etat.Nature = erreur == ENOENT ? TNatureCompagnon::Absent : TNatureCompagnon::Inaccessible;
    etat.Erreur = erreur;
    return etat;
}

TEtatCompagnon ExamineNom(const QByteArray& nom)
{
    struct stat info
    {
    };
    // The EIO fallback keeps Erreur from being 0, which Raison reads as no error.
    if (::lstat(nom.constData(), &info) != 0)
        return Inaccessible(errno != 0 ? errno : EIO);
    TEtatCompagnon etat = EtatDe(info);
    if (etat.Nature == TNatureCompagnon::Lien)
        etat.Vers = TexteLien(nom);
    return etat;
}

} // namespace

QString TEtatCompagnon::Raison() const
{
    switch (Nature) {
    case TNatureCompagnon::Absent:
    case TNatureCompagnon::Ordinaire:
        // An accepted nature can still carry an error: LitTout leaves Ordinaire with EIO after a
        // failed read, and a missing name is Absent with ENOENT.
        return Erreur != 0 ? TexteErreurSysteme(Erreur) : QString();
    case TNatureCompagnon::Lien:
        return Vers.isEmpty() ? QStringLiteral("c'est un lien symbolique")
                              : QStringLiteral("c'est un lien symbolique vers %1").arg(Vers);
    case TNatureCompagnon::LiensPhysiques:
        // Noms includes the name being examined, so a count of 3 is told as 2 other names.
        return QStringLiteral("ce fichier porte aussi %1 autre(s) nom(s) (lien physique)").arg(Noms - 1);
    case TNatureCompagnon::Dossier:
        return QStringLiteral("c'est un dossier");
    case TNatureCompagnon::Tube:
        return QStringLiteral("c'est un tube nommé, pas un fichier");
    case TNatureCompagnon::Special:
        return QStringLiteral("c'est un périphérique ou une socket, pas un fichier");
    case TNatureCompagnon::Inaccessible:
        break;
    }
    return TexteErreurSysteme(Erreur);
}

TEtatCompagnon ExamineCompagnon(const QString& chemin)
{
    if (chemin.isEmpty())
        return Inaccessible(ENOENT);
    return ExamineNom(QFile::encodeName(chemin));
}

QString TexteRefusCompagnon(const QString& chemin, const TEtatCompagnon& Etat)
{
    const QString nom = QFileInfo(chemin).fileName();
    if (Etat.Nature == TNatureCompagnon::Lien || Etat.Nature == TNatureCompagnon::LiensPhysiques)
        return QStringLiteral("%1 n'est ni lu ni écrit : %2 (ce vers quoi il mène n'est pas touché).")
            .arg(nom, Etat.Raison());
    return QStringLiteral("%1 n'est ni lu ni écrit : %2.").arg(nom, Etat.Raison());
}

namespace {

// `unSeulNom`: a regular file under several names is refused too (a
// companion written through it would change the file under its other names).
int Ouvre(const QString& chemin, int drapeaux, TLien lien, bool unSeulNom, TEtatCompagnon& e)
{
    const bool suivi = lien == TLien::Suivi;
    const QByteArray nom = QFile::encodeName(chemin);
    // Read, a file is the same under each of its names.
    const auto juge = [unSeulNom](TEtatCompagnon etat) {
        // Only the nature changes: a file with 2 names becomes Ordinaire but keeps Noms at 2, so
        // the caller can still tell.
        if (!unSeulNom && etat.Nature == TNatureCompagnon::LiensPhysiques)
            etat.Nature = TNatureCompagnon::Ordinaire;
        return etat;
    };
    // Looked at before it is opened: a device or a pipe is not even
    // opened (opening some devices acts on them).
    e = juge(chemin.isEmpty() ? Inaccessible(ENOENT) : ExamineNom(nom));
    QString vers;
    if (suivi && e.Nature == TNatureCompagnon::Lien) {
        // Saved first, because the next assignment to e replaces the link's state with its
        // target's. A link to a pipe ends as Tube, and a dangling link as Absent through ENOENT.
        vers = e.Vers;
        struct stat info
        {
        };
        e = juge(::stat(nom.constData(), &info) == 0 ? EtatDe(info) : Inaccessible(errno != 0 ? errno : EIO));
    }
    // Failure exits go through here to put the followed link's text back into e, where
    // RaisonRefusLecture looks for it. When the state is itself a Lien, Vers already holds the
    // right text and is kept.
    const auto refuse = [&] {
        if (e.Nature != TNatureCompagnon::Lien)
            e.Vers = vers;
        return -1;
    };
    if (e.Refuse())
        return refuse();
    // Refuse() is false for Absent, so a missing name needs its own exit when nothing is to be
    // created.
    if (e.Nature == TNatureCompagnon::Absent && (drapeaux & O_CREAT) == 0)
        return refuse();
    // What the name is may change between the look and the opening: the
    // opening itself waits on nothing (nor follows a link unless told), and
    // what it opened is looked at again.
    errno = 0;
    // O_NONBLOCK keeps a pipe from holding the call, O_NOCTTY keeps a terminal from becoming the
    // controlling one, and O_NOFOLLOW makes a link in the last position fail with ELOOP. The mode
    // 0666 serves only when O_CREAT makes the file, and is reduced by the umask.
    const int fd = ::open(nom.constData(),
                          drapeaux | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (suivi ? 0 : O_NOFOLLOW), 0666);
    if (fd < 0) {
        const int erreur = errno != 0 ? errno : EIO;
        // Made a link meanwhile: said as such.
        e = erreur == ELOOP && !suivi ? juge(ExamineNom(nom)) : Inaccessible(erreur);
        // The second look may find an acceptable name again, for instance when the link has just
        // been removed. The opening still failed, so its error is kept and -1 does not come with
        // an accepted state. ENOENT is left as Absent.
        if (e.Accepte() && erreur != ENOENT) {
            e.Nature = TNatureCompagnon::Inaccessible;
            e.Erreur = erreur;
        }
        return refuse();
    }
    struct stat info
    {
    };
    if (::fstat(fd, &info) != 0) {
        const int erreur = errno != 0 ? errno : EIO;
        ::close(fd);
        e = Inaccessible(erreur);
        // Set explicitly because Inaccessible() turns ENOENT into Absent, which would be untrue of
        // something that was opened.
        e.Nature = TNatureCompagnon::Inaccessible;
        return refuse();
    }
    // This judgement is on the descriptor, so it holds for what will be read or written even if
    // the name has changed since. It also replaces Taille and Noms with the values of the opened
    // file.
    e = juge(EtatDe(info));
    if (e.Refuse()) {
        ::close(fd);
        return refuse();
    }
    // A regular file never waits; its reads and writes are the usual ones.
    const int etatFd = ::fcntl(fd, F_GETFL);
    // Only O_NONBLOCK is removed from the flags read back; O_APPEND must survive for
    // AjouteCompagnon.
    if (etatFd >= 0)
        ::fcntl(fd, F_SETFL, etatFd & ~O_NONBLOCK);
    return fd;
}

// The bytes of the regular file open as `fd` (its size in `e`), closed.
bool LitTout(int fd, QByteArray& octets, qint64 maximum, TEtatCompagnon& e)
{
    // With a size of 10 and a maximum of 4, 4 bytes are asked for; a negative maximum counts as 0.
    // Bytes added after the fstat in Ouvre are not asked for.
    const qint64 voulu = qBound<qint64>(0, e.Taille, qMax<qint64>(0, maximum));
    octets.resize(qsizetype(voulu));
    const qint64 lus = EntreesSorties::LitA(fd, octets.data(), voulu, 0);
    ::close(fd);
    if (lus < 0) {
        octets.clear();
        // The nature stays Ordinaire, so a caller must rely on the false result and Erreur, not on
        // Refuse(), to notice a failed read.
        e.Erreur = EIO;
        return false;
    }
    // The file may have shrunk since its size was taken; the buffer keeps only what was really
    // read.
    octets.truncate(qsizetype(lus));
    return true;
}

} // namespace

int OuvreFichierOrdinaire(const QString& chemin, int drapeaux, TLien lien, TEtatCompagnon* etat)
{
    TEtatCompagnon local;
    return Ouvre(chemin, drapeaux, lien, false, etat != nullptr ? *etat : local);
}

bool LitFichierOrdinaire(const QString& chemin, QByteArray& octets, TLien lien, TEtatCompagnon* etat,
                         qint64 maximum)
{
    TEtatCompagnon local;
    TEtatCompagnon& e = etat != nullptr ? *etat : local;
    octets.clear();
    const int fd = Ouvre(chemin, O_RDONLY, lien, false, e);
    // LitTout closes the descriptor whether it succeeds or fails, so nothing is left to close
    // here.
    return fd >= 0 && LitTout(fd, octets, maximum, e);
}

bool LitFichierFacultatif(const QString& chemin, QByteArray& octets)
{
    const QString trouve = ResolveExistingPath(chemin);
    TEtatCompagnon etat;
    // When no existing path is found, the converted name is tried all the same, so that the
    // opening itself says what is wrong.
    if (LitFichierOrdinaire(trouve.isEmpty() ? ToNativePath(chemin) : trouve, octets, TLien::Suivi, &etat))
        return true;
    octets.clear();
    if (etat.Nature == TNatureCompagnon::Absent && (etat.Erreur == 0 || etat.Erreur == ENOENT))
        return false;
    throw EFOpenError(TexteRefusLecture(chemin, etat));
}

QString TexteRefusLecture(const QString& chemin, const TEtatCompagnon& etat)
{
    return QStringLiteral("Impossible de lire le fichier %1 : %2").arg(chemin, RaisonRefusLecture(etat));
}

QString RaisonRefusLecture(const TEtatCompagnon& etat)
{
    QString raison = etat.Nature == TNatureCompagnon::Absent && (etat.Erreur == ENOENT || etat.Erreur == 0)
                         ? QStringLiteral("le fichier n'existe pas")
                         : etat.Raison();
    // Vers beside a nature other than Lien means that a link was followed. A dangling link to
    // B.htm gives "c'est un lien symbolique vers B.htm, et le fichier n'existe pas".
    if (etat.Nature != TNatureCompagnon::Lien && !etat.Vers.isEmpty())
        raison = QStringLiteral("c'est un lien symbolique vers %1, et %2").arg(etat.Vers, raison);
    return raison;
}

int OuvreCompagnon(const QString& chemin, int drapeaux, TEtatCompagnon* etat)
{
    TEtatCompagnon local;
    return Ouvre(chemin, drapeaux, TLien::NonSuivi, true, etat != nullptr ? *etat : local);
}

bool LitCompagnon(const QString& chemin, QByteArray& octets, qint64 maximum, TEtatCompagnon* etat)
{
    TEtatCompagnon local;
    TEtatCompagnon& e = etat != nullptr ? *etat : local;
    octets.clear();
    const int fd = OuvreCompagnon(chemin, O_RDONLY, &e);
    return fd >= 0 && LitTout(fd, octets, maximum, e);
}

bool RemplaceCompagnon(const QString& chemin, const QByteArray& octets, QString* raison)
{
    TSauvegardeAtomique f(chemin);
    f.SetCompagnon(true);
    // Each step runs only if the one before succeeded, so commit() is not reached after a failed
    // write.
    if (f.open() && f.write(octets) && f.commit())
        return true;
    if (raison != nullptr)
        *raison = f.errorString();
    return false;
}

bool AjouteCompagnon(const QString& chemin, const QByteArray& octets, QString* raison)
{
    TEtatCompagnon etat;
    // O_APPEND places each write at the current end of the file, even if another process has
    // lengthened it meanwhile.
    const int fd = OuvreCompagnon(chemin, O_WRONLY | O_CREAT | O_APPEND, &etat);
    if (fd < 0) {
        // A refused nature gets the refusal text; a system error, or a missing parent folder
        // (Absent with ENOENT), gets the system's text.
        if (raison != nullptr)
            *raison = etat.Refuse() && etat.Nature != TNatureCompagnon::Inaccessible
                          ? TexteRefusCompagnon(chemin, etat)
                          : QStringLiteral("Impossible d'écrire dans le fichier %1 : %2")
                                .arg(chemin, etat.Raison());
        return false;
    }
    struct stat avant
    {
    };
    // The length is taken before writing, to know where to cut back. If 25 of 40 bytes reach a
    // file of 100, ftruncate brings it back to 100. When fstat fails, nothing is written.
    int erreur = ::fstat(fd, &avant) == 0 ? 0 : errno;
    if (erreur == 0) {
        erreur = EcritToutDescripteur(fd, octets.constData(), octets.size());
        // A line cut short would be read as the start of the next one.
        if (erreur != 0)
            while (::ftruncate(fd, avant.st_size) != 0 && errno == EINTR) {
            }
    }
    ::close(fd);
    if (erreur != 0 && raison != nullptr)
        *raison = QStringLiteral("Impossible d'écrire dans le fichier %1 : %2")
                      .arg(chemin, TexteErreurSysteme(erreur));
    return erreur == 0;
}

void EcritCompagnon(const QString& chemin, const QByteArray& octets)
{
    QString raison;
    if (!RemplaceCompagnon(chemin, octets, &raison))
        throw EWriteError(raison);
}

void LitLignesCompagnon(const QString& chemin, TStringList& lignes)
{
    QByteArray octets;
    TEtatCompagnon etat;
    // An absent file goes on with empty octets, so the list's former lines are replaced by none.
    // When this throws, the list has not been touched.
    if (!LitCompagnon(chemin, octets, 64 * 1024 * 1024, &etat) && etat.Nature != TNatureCompagnon::Absent)
        throw EFOpenError(
            etat.Refuse()
                ? TexteRefusCompagnon(chemin, etat)
                : QStringLiteral("Impossible de lire le fichier %1 (%2)").arg(chemin, etat.Raison()));
    // The list's present encoding is the starting value, which DecodeText may change through the
    // pointer. It is stored back so that EcritLignesCompagnon encodes with the same one.
    TTextEncoding encodage = lignes.Encoding();
    lignes.SetText(TStringList::DecodeText(octets, &encodage));
    lignes.SetEncoding(encodage);
}

bool LitLignesFacultatives(const QString& chemin, TStringList& lignes)
{
    QByteArray octets;
    // A false result leaves octets empty and the list is still reset; an exception leaves before
    // the list is changed.
    const bool lu = LitFichierFacultatif(chemin, octets);
    TTextEncoding encodage = lignes.Encoding();
    lignes.SetText(TStringList::DecodeText(octets, &encodage));
    lignes.SetEncoding(encodage);
    return lu;
}

void EcritLignesCompagnon(const QString& chemin, const TStringList& lignes)
{
    EcritCompagnon(chemin, TStringList::EncodeText(lignes.Text(), lignes.Encoding()));
}
