/*
 * Answers where the standard folders and the running program are. An override set by SetFolder,
 * SetRoot or SetModulePath wins over what Qt or the system reports, until Reset drops them all.
 * The overrides live in function-local statics with no lock around them, so set them before other
 * threads ask.
 */
#include "platform/standardfolders.h"

#include <optional>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>

namespace {

QHash<int, QString>& Overrides()
{
    static QHash<int, QString> overrides;
    return overrides;
}

std::optional<QString>& ModuleOverride()
{
    // An optional tells a path set to empty from no override at all.
    static std::optional<QString> path;
    return path;
}

QString SystemFolder(StandardFolders::Kind kind)
{
    switch (kind) {
    // Without overrides, both document kinds share one folder, as do AppData and LocalAppData
    // below.
    case StandardFolders::Documents:
    case StandardFolders::CommonDocuments:
        return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    case StandardFolders::AppData:
    case StandardFolders::LocalAppData:
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    case StandardFolders::CommonAppData: {
        const QStringList all = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
        // The list starts with the user's own writable folder, so a single entry means no common
        // one, and the result is empty.
        return all.size() > 1 ? all.last() : QString();
    }
    case StandardFolders::Config:
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    case StandardFolders::Temp:
        return QDir::tempPath();
    }
    return {};
}

} // namespace

QString StandardFolders::Folder(Kind kind)
{
    // An override holding an empty string still counts: the lookup tests for the key, not the
    // text.
    const auto it = Overrides().constFind(kind);
    return it != Overrides().constEnd() ? *it : SystemFolder(kind);
}

void StandardFolders::SetFolder(Kind kind, const QString& folder)
{
    Overrides().insert(kind, folder);
}

void StandardFolders::SetRoot(const QString& root)
{
    // Made absolute now, so a later change of current folder does not move the overrides: root
    // "/tmp/t" gives "/tmp/t/Documents".
    const QString base = QDir(root).absolutePath() + QLatin1Char('/');
    SetFolder(Documents, base + QStringLiteral("Documents"));
    SetFolder(CommonDocuments, base + QStringLiteral("CommonDocuments"));
    SetFolder(AppData, base + QStringLiteral("AppData"));
    SetFolder(LocalAppData, base + QStringLiteral("LocalAppData"));
    SetFolder(CommonAppData, base + QStringLiteral("CommonAppData"));
    SetFolder(Config, base + QStringLiteral("Config"));
    SetFolder(Temp, base + QStringLiteral("Temp"));
}

void StandardFolders::Reset()
{
    Overrides().clear();
    ModuleOverride().reset();
}

QString StandardFolders::ModulePath()
{
    if (ModuleOverride())
        return *ModuleOverride();
    // Qt needs the application object to give its path; before that exists, the /proc link is
    // resolved instead.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

QString StandardFolders::ProgramFolder()
{
    // Asked by every element a document makes: the folder of an absolute
    // path does not hang on the current folder, so it is worked out once
    // for the path the module has.
    const QString module = ModulePath();
    // One pair per thread, so no lock is needed. The path itself is the key: after SetModulePath
    // or Reset a different path misses and is worked out again.
    thread_local QString dernierModule, dernierDossier;
    if (!dernierModule.isNull() && module == dernierModule)
        return dernierDossier;
    const QString dossier = QFileInfo(module).absolutePath();
    // A relative path is not kept, since its folder changes with the current one.
    if (QDir::isAbsolutePath(module)) {
        dernierModule = module;
        dernierDossier = dossier;
    }
    return dossier;
}

void StandardFolders::SetModulePath(const QString& path)
{
    ModuleOverride() = path;
}
