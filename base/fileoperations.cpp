#include "base/fileoperations.h"

#include "platform/ansicodec.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QUrl>

namespace {

bool IsInteger(const QString& text)
{
    if (text.isEmpty())
        return false;
    if (text.at(0) == QLatin1Char('$')) {
        if (text.size() == 1)
            return true;
        for (qsizetype i = 1; i < text.size(); ++i) {
            const QChar c = text.at(i);
            const bool hex = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                             (c >= QLatin1Char('A') && c <= QLatin1Char('F')) ||
                             (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
            if (!hex && (text.size() == 2 || (c != QLatin1Char('+') && c != QLatin1Char('-'))))
                return false;
        }
        return true;
    }
    const QChar first = text.at(0);
    if (text.size() == 1)
        return first.isDigit() && first.unicode() < 128;
    if (first != QLatin1Char('+') && first != QLatin1Char('-') &&
        !(first >= QLatin1Char('0') && first <= QLatin1Char('9')))
        return false;
    for (qsizetype i = 1; i < text.size(); ++i) {
        if (!(text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9')))
            return false;
    }
    return true;
}

// Folder part of a file name with its final separator, empty for a bare
// name (as the file names in the list are built).
QString FolderOf(const QString& fileName)
{
    const qsizetype slash = fileName.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : fileName.left(slash + 1);
}

// The file name with its last extension replaced by `extension` (".p").
QString ChangeExtension(const QString& fileName, const QString& extension)
{
    const qsizetype slash = fileName.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return (dot > slash ? fileName.left(dot) : fileName) + extension;
}

// Extension of a file name with its ".", empty when it has none.
QString ExtensionOf(const QString& fileName)
{
    const qsizetype slash = fileName.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot > slash ? fileName.mid(dot) : QString();
}

// Stored names come from Windows, where case does not count: the file that
// exists under `fileName` in any case, or an empty text.
QString ExistingFileAnyCase(const QString& fileName)
{
    if (QFileInfo(fileName).isFile())
        return fileName;
    const QString folder = FolderOf(fileName);
    const QString name = fileName.mid(folder.size());
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return folder + entry;
    }
    return QString();
}

} // namespace

QString AjouteAntiSlash(const QString& path)
{
    if (path.isEmpty() || path.endsWith(QLatin1Char('\\')) || path.endsWith(QLatin1Char('/')))
        return path;
    // A stored Windows path gets a backslash; a path of this system a slash.
    return path + (path.contains(QLatin1Char('\\')) ? QLatin1Char('\\') : QLatin1Char('/'));
}

void CopieFichierEcrase(const QString& source, const QString& destination)
{
    CopieFichier(source, destination, 1);
}

bool CopieFichier(const QString& source, const QString& destination, quint8 overwrite)
{
    if (!QFileInfo(source).isFile())
        return false;
    if (QFileInfo::exists(destination)) {
        if (overwrite != 1)
            return false;
        if (QFileInfo(source).canonicalFilePath() == QFileInfo(destination).canonicalFilePath())
            return true;
    }
    // Copy beside the destination first, then rename over it, so a failed
    // copy never leaves a half-written destination.
    const QFileInfo target(destination);
    QTemporaryFile temporary(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                             QStringLiteral(".XXXXXX"));
    if (!temporary.open())
        return false;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    while (!in.atEnd()) {
        const QByteArray block = in.read(1 << 16);
        if (block.isEmpty() && in.error() != QFileDevice::NoError)
            return false;
        if (temporary.write(block) != block.size())
            return false;
    }
    if (!temporary.flush())
        return false;
    temporary.setPermissions(in.permissions());
    if (overwrite == 1)
        QFile::remove(destination);
    else if (QFileInfo::exists(destination))
        return false;
    if (!temporary.rename(destination))
        return false;
    temporary.setAutoRemove(false);
    return true;
}

QString GetRepTemp()
{
    QString folder = QDir::tempPath();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

QString GetFichierTemp(const QString& folder, const QString& prefix, const QString& extension)
{
    QString dir = folder.trimmed().isEmpty() ? GetRepTemp() : folder;
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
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
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        throw EInOutError(QStringLiteral("Erreur E/S : ") + fileName + QStringLiteral(" (") +
                          file.errorString() + QLatin1Char(')'));
    const QByteArray bytes = ToAnsi(line) + QByteArrayLiteral("\r\n");
    if (file.write(bytes) != bytes.size() || !file.flush())
        throw EInOutError(QStringLiteral("Erreur E/S : ") + fileName + QStringLiteral(" (") +
                          file.errorString() + QLatin1Char(')'));
}

QStringList ListeFichiersDonnees(const QString& questionnaireFile)
{
    const QString folder = FolderOf(questionnaireFile);
    const QString base = ChangeExtension(questionnaireFile, QString()).mid(folder.size());
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    QStringList result;
    for (const QString& pattern : {QStringLiteral(".g*"), QStringLiteral(".s*")}) {
        const QStringList matches = dir.entryList({base + pattern}, QDir::Files | QDir::Hidden | QDir::System,
                                                  QDir::Name | QDir::IgnoreCase);
        for (const QString& name : matches)
            result.append(folder + name);
    }
    for (qsizetype i = result.size() - 1; i >= 0; --i) {
        const QString extension = ExtensionOf(result.at(i));
        const bool keep = extension.toUpper() == QStringLiteral(".SE") || IsInteger(extension.mid(2));
        if (!keep)
            result.removeAt(i);
    }
    return result;
}

QStringList ListeFichiersQuestionnaire(const QString& questionnaireFile)
{
    QStringList result = ListeFichiersDonnees(questionnaireFile);
    if (result.isEmpty())
        return result;
    QString questionnaire = ExistingFileAnyCase(ChangeExtension(result.constFirst(), QStringLiteral(".p")));
    if (questionnaire.isEmpty())
        questionnaire = ExistingFileAnyCase(ChangeExtension(questionnaireFile, QStringLiteral(".p")));
    if (!questionnaire.isEmpty())
        result.append(questionnaire);
    return result;
}

bool EstFichierDonnees(const QString& fileName)
{
    const QString extension = ExtensionOf(fileName).mid(1).toUpper();
    if (!extension.startsWith(QLatin1Char('S')) && !extension.startsWith(QLatin1Char('G')))
        return false;
    const QString rest = extension.mid(1);
    return rest == QStringLiteral("E") || IsInteger(rest);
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
