#include "base/fileoperations.h"

#include "base/logfile.h"
#include "base/numberfunctions.h"
#include "platform/ansicodec.h"
#include "platform/fichiercompagnon.h"
#include "platform/sauvegardeatomique.h"
#include "platform/standardfolders.h"
#include "platform/winpath.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QUrl>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The existing file a stored name designates (case does not count), as a
// file, or an empty text.
QString ExistingFile(const QString& fileName)
{
    const QString path = ResolveExistingPath(fileName);
    return QFileInfo(path).isFile() ? path : QString();
}

// A stored name made local and absolute, with "." and ".." taken by the
// letter as a Windows path is (never through a link to a folder, as the
// system would), before the path layer finds it without regard to case: the
// names checked are then the names written.
QString NomCopie(const QString& path)
{
    return path.isEmpty() ? path : QDir::cleanPath(QFileInfo(ToNativePath(path)).absoluteFilePath());
}

} // namespace

QString AjouteAntiSlash(const QString& path)
{
    return IncludeTrailingPathDelimiter(path);
}

bool MemeFichier(const QString& a, const QString& b)
{
    const QFileInfo infoA(a), infoB(b);
    const QString canonA = infoA.canonicalFilePath();
    if (!canonA.isEmpty() && canonA == infoB.canonicalFilePath())
        return true;
    struct stat statA
    {
    }, statB{};
    return ::stat(QFile::encodeName(a).constData(), &statA) == 0 &&
           ::stat(QFile::encodeName(b).constData(), &statB) == 0 && statA.st_dev == statB.st_dev &&
           statA.st_ino == statB.st_ino;
}

bool CopieFichier(const QString& storedSource, const QString& storedDestination, quint8 overwrite,
                  QString* raison)
{
    const auto echec = [raison](const QString& pourquoi) {
        if (raison != nullptr)
            *raison = pourquoi;
        return false;
    };
    const QString source = ResolveExistingPath(NomCopie(storedSource));
    if (!QFileInfo(source).isFile())
        return echec(
            QStringLiteral("Impossible de copier le fichier %1 : il n'existe pas").arg(storedSource));
    const QString destination = ResolvePathForWrite(NomCopie(storedDestination));
    const auto existe = [&destination] { return QFileInfo::exists(destination); };
    if (existe()) {
        if (overwrite != 1)
            return echec(QStringLiteral("Impossible de copier le fichier %1 vers %2 : le fichier existe")
                             .arg(source, destination));
        // One file under two spellings: there is nothing to copy.
        if (MemeFichier(source, destination))
            return true;
    }
    // The source may be reached through links (the operator's own files),
    // but only a regular file is read, and its opening waits on nothing: a
    // name turned into a pipe since it was looked at would hold the program.
    QFile in;
    mode_t modeSource = 0644;
    {
        TEtatCompagnon etat;
        const int fd = OuvreFichierOrdinaire(source, O_RDONLY, TLien::Suivi, &etat);
        if (fd < 0)
            return echec(etat.Accepte() || etat.Nature == TNatureCompagnon::Inaccessible
                             ? QStringLiteral("Impossible de lire le fichier %1 (%2)")
                                   .arg(source, TexteErreurSysteme(etat.Erreur != 0 ? etat.Erreur : ENOENT))
                             : QStringLiteral("Impossible de copier le fichier %1 : %2")
                                   .arg(storedSource, etat.Raison()));
        struct stat info
        {
        };
        if (::fstat(fd, &info) == 0)
            modeSource = info.st_mode & 07777;
        if (!in.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            return echec(
                QStringLiteral("Impossible de lire le fichier %1 (%2)").arg(source, in.errorString()));
        }
    }
    // Written beside the destination and renamed over it once whole and on
    // the disk: a failed copy never leaves a cut or missing destination.
    // The destination's name is the program's (a file copied into a study's
    // folder, which may come from anywhere): it is taken as it is, and a
    // link, a second name of a file, a pipe or a folder under it is refused
    // with what it is, whatever it leads to untouched.
    TSauvegardeAtomique copie(destination);
    copie.SetCompagnon(true);
    if (!copie.open())
        return echec(copie.errorString());
    while (!in.atEnd()) {
        const QByteArray block = in.read(1 << 16);
        if (block.isEmpty() && in.error() != QFileDevice::NoError)
            return echec(
                QStringLiteral("Impossible de lire le fichier %1 (%2)").arg(source, in.errorString()));
        if (!copie.write(block))
            return echec(copie.errorString());
    }
    if (overwrite != 1 && existe())
        return echec(QStringLiteral("Impossible de copier le fichier %1 vers %2 : le fichier existe")
                         .arg(source, destination));
    // The copy takes the source's permissions before it gets its name.
    ::fchmod(copie.handle(), modeSource);
    if (!copie.commit())
        return echec(copie.errorString());
    return true;
}

QString GetRepTemp()
{
    return IncludeTrailingPathDelimiter(StandardFolders::Folder(StandardFolders::Temp));
}

QString GetFichierTemp(const QString& folder, const QString& prefix, const QString& extension)
{
    const QString dir =
        folder.trimmed().isEmpty() ? GetRepTemp() : IncludeTrailingPathDelimiter(ResolvePathForWrite(folder));
    QString suffix = extension.trimmed();
    if (suffix.isEmpty())
        suffix = QStringLiteral(".tmp");
    else if (!suffix.startsWith(QLatin1Char('.')))
        suffix.prepend(QLatin1Char('.'));

    // The file is created with its final name in one step (exclusive
    // creation), rather than naming a ".tmp" file and hoping the name with
    // the wanted extension is still free when the caller writes it.
    QTemporaryFile file(dir + prefix + QStringLiteral("XXXXXX") + suffix);
    file.setAutoRemove(false);
    if (!file.open())
        throw EFCreateError(QStringLiteral("Impossible de créer un fichier temporaire dans ") + dir);
    const QString name = file.fileName();
    file.close();
    // QTemporaryFile creates owner-only files; a temporary file of this
    // program is an ordinary file.
    QFile::setPermissions(name, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                    QFileDevice::ReadOther);
    return name;
}

void AjouteLigneFichier(const QString& line, const QString& fileName)
{
    // A line goes at the end of the file of that name only, whole or not at
    // all: a link there is not followed, a pipe not waited on (see
    // fichiercompagnon.h).
    QString raison;
    if (!AjouteCompagnon(ResolvePathForWrite(fileName), ToAnsi(line) + QByteArrayLiteral("\r\n"), &raison))
        throw EInOutError(QStringLiteral("Erreur E/S : ") + raison);
}

QStringList ListeFichiersDonnees(const QString& questionnaireFile)
{
    const QString folder = ExtractFilePath(questionnaireFile);
    const QString base = ExtractFileName(ChangeFileExt(questionnaireFile, QString()));
    const QString found = folder.isEmpty() ? QStringLiteral(".") : ResolveExistingPath(folder);
    QStringList result;
    if (found.isEmpty())
        return result;
    // One pass over the folder, names compared as they come: a study's
    // folder may hold thousands of other files, and a filtered, sorted
    // listing per pattern costs a matching and a sort of every one of them.
    // Read without Qt's iterator, which makes a file information of each
    // entry; only the study's own names are asked what they are (any entry
    // but a folder, as files, hidden and system entries together give).
    const QString debut = base + QLatin1Char('.');
    QStringList groupes[2]; // ".g*", then ".s*"
    const QByteArray dossier = QFile::encodeName(found);
    DIR* d = ::opendir(dossier.constData());
    if (d == nullptr)
        return result;
    while (const dirent* e = ::readdir(d)) {
        const char* octets = e->d_name;
        const QString name = QFile::decodeName(octets);
        if (name.size() <= debut.size() || !name.startsWith(debut, Qt::CaseInsensitive))
            continue;
        const QChar genre = name.at(debut.size()).toLower();
        if (genre != QLatin1Char('g') && genre != QLatin1Char('s'))
            continue;
        struct stat etat
        {
        };
        const QByteArray chemin = dossier + '/' + octets;
        if (::stat(chemin.constData(), &etat) == 0 && S_ISDIR(etat.st_mode))
            continue;
        groupes[genre == QLatin1Char('g') ? 0 : 1].append(name);
    }
    ::closedir(d);
    for (QStringList& groupe : groupes) {
        std::sort(groupe.begin(), groupe.end(), [](const QString& a, const QString& b) {
            const int c = a.compare(b, Qt::CaseInsensitive);
            return c != 0 ? c < 0 : a < b;
        });
        for (const QString& name : groupe)
            result.append(folder + name);
    }
    for (qsizetype i = result.size() - 1; i >= 0; --i) {
        const QString extension = ExtractFileExt(result.at(i));
        const bool keep = extension.toUpper() == QStringLiteral(".SE") || EstEntier(extension.mid(2));
        if (!keep)
            result.removeAt(i);
    }
    return result;
}

QStringList FichiersFinissantPar(const QString& dossier, const QByteArray& fin)
{
    return FichiersFinissantPar(dossier, QList<QByteArray>{fin});
}

QStringList FichiersFinissantPar(const QString& dossier, const QList<QByteArray>& fins)
{
    QStringList noms;
    const QByteArray chemin = QFile::encodeName(dossier.isEmpty() ? QStringLiteral(".") : dossier);
    DIR* d = ::opendir(chemin.constData());
    if (d == nullptr)
        return noms;
    while (const dirent* e = ::readdir(d)) {
        const size_t longueur = std::strlen(e->d_name);
        const bool finit = std::any_of(fins.cbegin(), fins.cend(), [&](const QByteArray& fin) {
            return longueur >= size_t(fin.size()) && qstrnicmp(e->d_name + longueur - size_t(fin.size()),
                                                               fin.constData(), qsizetype(fin.size())) == 0;
        });
        if (!finit)
            continue;
        struct stat etat
        {
        };
        const QByteArray complet = chemin + '/' + e->d_name;
        if (::stat(complet.constData(), &etat) != 0 || S_ISDIR(etat.st_mode))
            continue;
        noms.append(QFile::decodeName(e->d_name));
    }
    ::closedir(d);
    std::sort(noms.begin(), noms.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    return noms;
}

QStringList ListeFichiersQuestionnaire(const QString& questionnaireFile)
{
    QStringList result = ListeFichiersDonnees(questionnaireFile);
    if (result.isEmpty())
        return result;
    QString questionnaire = ExistingFile(ChangeFileExt(result.constFirst(), QStringLiteral(".p")));
    if (questionnaire.isEmpty())
        questionnaire = ExistingFile(ChangeFileExt(questionnaireFile, QStringLiteral(".p")));
    if (!questionnaire.isEmpty())
        result.append(questionnaire);
    return result;
}

bool EstFichierDonnees(const QString& fileName)
{
    const QString extension = ExtractFileExt(fileName).mid(1).toUpper();
    if (!extension.startsWith(QLatin1Char('S')) && !extension.startsWith(QLatin1Char('G')))
        return false;
    const QString rest = extension.mid(1);
    return rest == QStringLiteral("E") || EstEntier(rest);
}

bool OuvreURL(const QString& address)
{
    const QString target = address.trimmed().isEmpty() ? SAdresseEditeur : address.trimmed();
    // The address travels as one URL to the desktop's opener (an argument
    // list, never a command line), so blanks or quotes in it cannot add
    // arguments or commands.
    const QUrl url = QUrl::fromUserInput(target);
    if (!url.isValid())
        return false;
    return QDesktopServices::openUrl(url);
}
