#include "platform/winpath.h"

#include <atomic>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <sys/stat.h>

namespace {

std::atomic<quint64> gListages{0};

// A folder's entries by their names folded for a comparison without case,
// as read at the folder's modification time `Date` (nanoseconds).
struct ListageDossier
{
    qint64 Date = 0;
    // A listing read in the same clock tick as the folder's last change could
    // miss an entry made later in that tick, which would not move the date.
    bool Sur = false;
    // The names as on disk, by their key without regard to case.
    QHash<QByteArray, QByteArray> Noms;
};

QMutex& VerrouListages()
{
    static QMutex verrou;
    return verrou;
}

QHash<QString, ListageDossier>& Listages()
{
    static QHash<QString, ListageDossier> listages;
    return listages;
}

// The key of a name without regard to case: its case-folded UTF-8 bytes.
// Most names are plain ASCII and fold byte by byte: a folder of thousands
// of files is read without making a string of each name.
QByteArray CleSansCasse(QByteArrayView octets)
{
    for (const char c : octets)
        if (static_cast<unsigned char>(c) >= 0x80)
            return QFile::decodeName(octets.toByteArray()).toCaseFolded().toUtf8();
    QByteArray cle = octets.toByteArray();
    for (char& c : cle)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return cle;
}

qint64 Nanosecondes(const timespec& t)
{
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// The entry of `folder` named `name` without regard to case, from a listing
// kept while the folder's modification time stays the same: reading the
// settings of a study in a folder of thousands of files must not read the
// folder at every key.
QString EntreeSansCasse(const QString& folder, const QString& name)
{
    const QString dossier = folder.isEmpty() ? QStringLiteral(".") : folder;
    const QByteArray chemin = QFile::encodeName(dossier);
    struct stat etat
    {
    };
    if (::stat(chemin.constData(), &etat) != 0 || !S_ISDIR(etat.st_mode))
        return {};
    const qint64 date = Nanosecondes(etat.st_mtim);
    const QByteArray cle = CleSansCasse(QFile::encodeName(name));
    QMutexLocker verrou(&VerrouListages());
    ListageDossier& listage = Listages()[dossier];
    if (!listage.Sur || listage.Date != date) {
        timespec maintenant{};
        ::clock_gettime(CLOCK_REALTIME, &maintenant);
        listage.Noms.clear();
        listage.Date = date;
        // Clock ticks of file systems are 10 ms at most.
        listage.Sur = Nanosecondes(maintenant) - date > 50 * 1000000LL;
        DIR* d = ::opendir(chemin.constData());
        if (d == nullptr) {
            listage.Sur = false;
            return {};
        }
        ++gListages;
        while (const dirent* e = ::readdir(d)) {
            if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0)
                continue;
            const QByteArrayView entree(static_cast<const char*>(e->d_name));
            // Of names that differ only in case, the same one every time.
            QByteArray& garde = listage.Noms[CleSansCasse(entree)];
            if (garde.isEmpty() || QFile::decodeName(entree.toByteArray()) < QFile::decodeName(garde))
                garde = entree.toByteArray();
        }
        ::closedir(d);
    }
    return QFile::decodeName(listage.Noms.value(cle));
}

QHash<QChar, QString>& DriveRoots()
{
    static QHash<QChar, QString> roots;
    return roots;
}

bool IsDriveLetterPath(const QString& path)
{
    return path.size() >= 2 && path[1] == QLatin1Char(':') && path[0].unicode() < 128 && path[0].isLetter();
}

bool IsUncPath(const QString& path)
{
    return path.size() >= 2 && IsPathDelimiter(path[0]) && IsPathDelimiter(path[1]);
}

qsizetype LastDelimiter(const QString& path)
{
    for (qsizetype i = path.size() - 1; i >= 0; --i)
        if (IsPathDelimiter(path[i]) || (i == 1 && IsDriveLetterPath(path)))
            return i;
    return -1;
}

// Finds `name` in `folder`, exactly or else without regard to case.
QString MatchEntry(const QString& folder, const QString& name)
{
    const QString exact = folder.isEmpty() ? name : folder + QLatin1Char('/') + name;
    if (name == QLatin1String(".") || name == QLatin1String("..") || QFileInfo::exists(exact))
        return exact;
    const QString entry = EntreeSansCasse(folder, name);
    if (entry.isEmpty())
        return {};
    return folder.isEmpty() ? entry : folder + QLatin1Char('/') + entry;
}

} // namespace

quint64 FolderListings()
{
    return gListages;
}

void CountFolderListing()
{
    ++gListages;
}

bool IsPathDelimiter(QChar c)
{
    return c == QLatin1Char('\\') || c == QLatin1Char('/');
}

QString ExtractFileDrive(const QString& path)
{
    if (IsDriveLetterPath(path))
        return path.left(2);
    if (IsUncPath(path)) {
        // "\\server\share": up to the delimiter after the share name.
        qsizetype i = 2;
        int delimiters = 0;
        while (i < path.size()) {
            if (IsPathDelimiter(path[i]) && ++delimiters == 2)
                break;
            ++i;
        }
        return path.left(i);
    }
    if (path.startsWith(QLatin1Char('/')))
        return QStringLiteral("/");
    return {};
}

bool HasDrive(const QString& path)
{
    return !ExtractFileDrive(path).isEmpty();
}

QString ExtractFilePath(const QString& path)
{
    return path.left(LastDelimiter(path) + 1);
}

QString ExtractFileDir(const QString& path)
{
    // The final delimiter goes, unless it follows the drive's colon or another
    // delimiter ("C:\x" gives "C:\", "/x" gives "/").
    qsizetype i = LastDelimiter(path) + 1; // 1-based position of the delimiter
    auto isDelimiterAt = [&](qsizetype pos) {
        const QChar c = path[pos - 1];
        return IsPathDelimiter(c) || c == QLatin1Char(':');
    };
    if (i > 1 && IsPathDelimiter(path[i - 1]) && !isDelimiterAt(i - 1))
        --i;
    return path.left(i);
}

QString ExtractFileName(const QString& path)
{
    return path.mid(LastDelimiter(path) + 1);
}

QString ExtractFileExt(const QString& path)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot < 0 || dot < LastDelimiter(path))
        return {};
    return path.mid(dot);
}

QString ChangeFileExt(const QString& path, const QString& extension)
{
    const QString ext = ExtractFileExt(path);
    return path.left(path.size() - ext.size()) + extension;
}

QString IncludeTrailingPathDelimiter(const QString& path)
{
    if (path.isEmpty() || IsPathDelimiter(path.back()))
        return path;
    const bool windowsStyle = path.contains(QLatin1Char('\\')) && !path.contains(QLatin1Char('/'));
    return path + (windowsStyle || IsDriveLetterPath(path) ? QLatin1Char('\\') : QLatin1Char('/'));
}

QString ExcludeTrailingPathDelimiter(const QString& path)
{
    QString out = path;
    if (out.size() > 1 && IsPathDelimiter(out.back()))
        out.chop(1);
    return out;
}

bool SameFileExt(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

void SetDriveRoot(QChar drive, const QString& folder)
{
    DriveRoots().insert(drive.toUpper(), folder);
}

void ClearDriveRoots()
{
    DriveRoots().clear();
}

QString ToNativePath(const QString& path)
{
    QString out = path;
    if (IsDriveLetterPath(out)) {
        const QString root = DriveRoots().value(out[0].toUpper());
        QString rest = out.mid(2);
        if (!rest.isEmpty() && !IsPathDelimiter(rest[0]))
            rest.prepend(QLatin1Char('/'));
        out = (root.isEmpty() ? QString() : ExcludeTrailingPathDelimiter(root)) + rest;
        if (out.isEmpty())
            out = root.isEmpty() ? QStringLiteral("/") : root;
    }
    out.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return out;
}

QString ResolveExistingPath(const QString& path)
{
    if (path.isEmpty())
        return {};
    const QString native = ToNativePath(path);
    if (QFileInfo::exists(native))
        return native;
    const bool absolute = native.startsWith(QLatin1Char('/'));
    QString current = absolute ? QStringLiteral("/") : QString();
    const QStringList parts = native.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        const QString folder = current == QLatin1String("/") ? QString() : current;
        QString found = MatchEntry(absolute && folder.isEmpty() ? QStringLiteral("/") : folder, part);
        if (found.isEmpty())
            return {};
        if (found.startsWith(QLatin1String("//")))
            found.remove(0, 1);
        current = found;
    }
    return current;
}

QString ResolvePathForWrite(const QString& path)
{
    const QString existing = ResolveExistingPath(path);
    if (!existing.isEmpty())
        return existing;
    const QString native = ToNativePath(path);
    const QString folder = ExtractFileDir(native);
    if (folder.isEmpty())
        return native;
    const QString existingFolder = ResolveExistingPath(folder);
    return existingFolder.isEmpty() ? native
                                    : IncludeTrailingPathDelimiter(existingFolder) + ExtractFileName(native);
}

bool FileExists(const QString& path)
{
    const QString found = ResolveExistingPath(path);
    return !found.isEmpty() && QFileInfo(found).isFile();
}

bool DirectoryExists(const QString& path)
{
    const QString found = ResolveExistingPath(path);
    return !found.isEmpty() && QFileInfo(found).isDir();
}

bool ForceDirectories(const QString& path)
{
    if (path.trimmed().isEmpty())
        return false;
    if (DirectoryExists(path))
        return true;
    const QString native = ExcludeTrailingPathDelimiter(ToNativePath(path));
    // Reuse the existing folders of the path, whatever their case.
    const QString parent = ExtractFileDir(native);
    if (!parent.isEmpty() && parent != native && !DirectoryExists(parent) && !ForceDirectories(parent))
        return false;
    const QString existingParent = parent.isEmpty() ? QString() : ResolveExistingPath(parent);
    const QString target = existingParent.isEmpty()
                               ? native
                               : IncludeTrailingPathDelimiter(existingParent) + ExtractFileName(native);
    return QDir().mkpath(target) && QFileInfo(target).isDir();
}
