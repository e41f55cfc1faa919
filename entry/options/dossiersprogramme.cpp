/*
 * Works out where the program's own files stand, starting from the executable's folder as the
 * system gives it. Callers get that folder with its ".." segments resolved, while the search for
 * layout models also builds candidates from the raw form. Files that may be written are sought
 * beside the executable first, then in the user's application-data folder. Nothing is cached here,
 * so an answer can change when a file or folder appears.
 */
#include "entry/options/dossiersprogramme.h"

#include "base/programfolders.h"
#include "entry/options/textessaisie.h"
#include "platform/standardfolders.h"
#include "platform/winpath.h"

#include <QDir>
#include <QTemporaryFile>

namespace {

// The executable's folder as the system gives it, with its final "/".
QString DossierExeBrut()
{
    return IncludeTrailingPathDelimiter(StandardFolders::ProgramFolder());
}

QString DossierLangue()
{
    return ToNativePath(SDossierLangue());
}

} // namespace

QString GetRepertoireExe()
{
    return NormaliseChemin(DossierExeBrut());
}

QString GetDossierProgramme()
{
    return GetRepertoireExe();
}

QString GetDossierCorrecteur()
{
    return GetRepertoireExe();
}

QString GetDossierEtudes()
{
    return GetRepertoireExe();
}

QString GetDossierModelesBase()
{
    return GetRepertoireExe();
}

QString GetFichierIniAppli(const QString& extension)
{
    return GetRepertoireExe() + ChangeFileExt(ExtractFileName(StandardFolders::ModulePath()), extension);
}

QString GetFichierIniProgramme()
{
    return GetFichierIniAppli(QStringLiteral(".ini"));
}

QString GetFichierAppliOuAppData(const QString& extension, bool creerDossier)
{
    const QString beside = GetFichierIniAppli(extension);
    if (FileExists(beside))
        return beside;
    const QString folder = GetDossierAppDataProduit(GetNumeroProduit());
    if (folder.isEmpty())
        return beside;
    // A caller that merely looks for the file passes false and leaves no empty folder behind.
    if (creerDossier)
        ForceDirectories(folder);
    return ToNativePath(folder) + ExtractFileName(beside);
}

QString GetFichierIniAppliCree()
{
    return GetFichierAppliOuAppData(QStringLiteral(".ini"), true);
}

qint32 GetNumeroProduit()
{
    return ProduitVultar7;
}

QString NormaliseChemin(const QString& path)
{
    const QChar separateur = path.contains(QLatin1Char('/')) ? QLatin1Char('/') : QLatin1Char('\\');
    QString uniforme = path;
    uniforme.replace(QLatin1Char('\\'), separateur).replace(QLatin1Char('/'), separateur);
    QStringList segments = uniforme.split(separateur);
    // Indexes are 0-based: the third segment is index 2.
    qsizetype i = 2;
    while (i < segments.size()) {
        if (segments[i] == QLatin1String("..")) {
            // In "/opt/app/bin/../x" the ".." is at index 4: it goes together with "bin", leaving
            // "/opt/app/x".
            segments.remove(i - 1, 2);
            // The segment that followed has slid to i - 1 and is examined next, which lets a
            // second ".." climb again. The floor of 2 passes over what slid to index 1:
            // "/a/../../b" gives "/../b".
            i = qMax<qsizetype>(i - 1, 2);
        } else {
            ++i;
        }
    }
    return segments.join(separateur);
}

bool ContientModelesPCG(const QString& folder)
{
    const QString local = ResolveExistingPath(folder);
    if (local.isEmpty())
        return false;
    const QDir dir(local);
    // QDir matches name filters without regard to case by default. A working copy ending in
    // "._PCG" does not fit the pattern, so it does not make a folder count as holding models.
    return !dir.entryList({QStringLiteral("*.PCG")}, QDir::Files | QDir::Hidden).isEmpty();
}

QString GetRepertoireModelesPCG()
{
    const QString exe = GetRepertoireExe();
    const QString brut = DossierExeBrut();
    const QString langue = DossierLangue();
    // The order is the priority: among the Models folders, those of the language come before the
    // plain ones.
    const QString candidats[] = {
        exe + langue,
        exe,
        brut + QStringLiteral("../Models/") + langue,
        brut + QStringLiteral("Models/") + langue,
        brut + QStringLiteral("../Models/"),
        brut + QStringLiteral("Models/"),
        brut,
    };
    for (const QString& dossier : candidats)
        if (ContientModelesPCG(dossier))
            return dossier;
    return {};
}

namespace {

// True when a file can be created in `dossier` (tried, then removed).
bool DossierModifiableCadre(const QString& dossier)
{
    // A real creation is tried rather than permissions read. The X's become a unique name, so no
    // existing file is touched, and the destructor removes the trial file.
    QTemporaryFile essai(QDir(dossier).filePath(QStringLiteral("essai_XXXXXX")));
    return essai.open();
}

} // namespace

QString FichierCopieModele()
{
    const QString beside = GetFichierIniAppli(QStringLiteral("._PCG"));
    const QString dossier = ExtractFilePath(beside);
    if (DossierModifiableCadre(dossier))
        return beside;
    const QString config = GetDossierAppDataProduit(GetNumeroProduit());
    if (config.isEmpty())
        return beside;
    return IncludeTrailingPathDelimiter(ToNativePath(config)) + ExtractFileName(beside);
}
