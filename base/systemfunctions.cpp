/*
 * Answers questions about the system and the running program: where its folders are, what its path
 * and version are, and what time it is. It also opens files and changes the interface language.
 * Most of the work is handed to the platform layer, and this code adds the fallbacks, path
 * clean-up and text formats. It keeps no changing state of its own, so each call asks the platform
 * again.
 */
#include "base/systemfunctions.h"

#include "base/languageswitch.h"
#include "platform/clock.h"
#include "platform/shellopen.h"
#include "platform/standardfolders.h"
#include "platform/tregistry.h"
#include "platform/winpath.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

QString ExpandEnvironment(const QString& text)
{
    // At least one character is needed between the signs, so "%%" is not taken for a variable. The
    // pattern is compiled once and reused.
    static const QRegularExpression variable(QStringLiteral("%([^%]+)%"));
    QString out;
    qsizetype last = 0;
    auto it = variable.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        // Copies the plain text between the previous match and this one; the return below adds
        // what follows the last match.
        out += text.mid(last, m.capturedStart() - last);
        const QByteArray name = m.captured(1).toLocal8Bit();
        // An unknown variable stays as written, as the system leaves it.
        out += qEnvironmentVariableIsSet(name.constData()) ? qEnvironmentVariable(name.constData())
                                                           : m.captured(0);
        last = m.capturedEnd();
    }
    return out + text.mid(last);
}

QString Hex(int value, int width)
{
    // The width is a minimum: 10 with width 2 gives "0A", and a longer number is not cut.
    return QString::number(value, 16).toUpper().rightJustified(width, QLatin1Char('0'));
}

} // namespace

QString GetDossierSpecial(int dossier)
{
    switch (dossier) {
    case CSIDL_PERSONAL:
        return StandardFolders::Folder(StandardFolders::Documents);
    case CSIDL_APPDATA:
        return StandardFolders::Folder(StandardFolders::AppData);
    case CSIDL_LOCAL_APPDATA:
        return StandardFolders::Folder(StandardFolders::LocalAppData);
    case CSIDL_COMMON_APPDATA:
        return StandardFolders::Folder(StandardFolders::CommonAppData);
    case CSIDL_COMMON_DOCUMENTS:
        return StandardFolders::Folder(StandardFolders::CommonDocuments);
    default:
        return {};
    }
}

QString GetDossierDocumentsCommuns()
{
    const QString folder = GetDossierSpecial(CSIDL_COMMON_DOCUMENTS);
    if (!folder.isEmpty())
        return folder;
    // Reached only when the platform has no shared documents folder. A key that cannot be opened
    // gives an empty text.
    TRegistry reg(HKEY_LOCAL_MACHINE);
    if (!reg.OpenKeyReadOnly(
            QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders")))
        return {};
    return ExpandEnvironment(reg.ReadString(QStringLiteral("Common Documents")));
}

QString GetDossierAppData()
{
    return GetDossierSpecial(CSIDL_APPDATA);
}

QString GetNomModule()
{
    QString path = StandardFolders::ModulePath();
    if (path.startsWith(QLatin1String("\\\\?\\")))
        path.remove(0, 4);
    return path;
}

TMarlInfoFileVersion GetVersionFichier(const QString& fileName)
{
    TMarlInfoFileVersion version;
    const QString file = ResolveExistingPath(fileName);
    // Canonical paths are compared, so a relative path or a symbolic link to the program still
    // matches.
    if (file.isEmpty() ||
        QFileInfo(file).canonicalFilePath() != QFileInfo(GetNomModule()).canonicalFilePath())
        return version;
    const QStringList parts = QCoreApplication::applicationVersion().split(QLatin1Char('.'));
    qint32* fields[] = {&version.VersionMajor, &version.VersionMinor, &version.BuildMajor,
                        &version.BuildMinor};
    // Missing or non-numeric parts stay zero: "7.2" gives 7, 2, 0, 0. Parts after the fourth are
    // ignored.
    for (int i = 0; i < 4 && i < parts.size(); ++i)
        *fields[i] = parts[i].toInt();
    return version;
}

QString GetIdentifiantHorodate()
{
    // The clock is read once, so that date and time belong to the same instant even around
    // midnight.
    const QDateTime now = CurrentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    // Fixed widths make identifiers sort as text in order of time.
    return Hex(d.year(), 4) + Hex(d.month(), 2) + Hex(d.day(), 2) + Hex(t.hour(), 2) + Hex(t.minute(), 2) +
           Hex(t.second(), 2) + Hex(t.msec(), 4);
}

bool ExecuteFichier(const QString& fichier, const QString& parametres)
{
    // The system's limit on each text.
    return ShellOpen::Open(fichier.left(2048), parametres.left(2048));
}

bool ChangeLangueInterface(const QString& nomValeur, const QString& codeLangue, bool changerMaintenant)
{
    // Saved even when the switch is not wanted now, so the choice is recorded in both cases.
    SaveLocaleOverride(nomValeur, codeLangue);
    if (changerMaintenant)
        SwitchLanguageByCode(codeLangue);
    return true;
}
