/*
 * Appends timestamped lines to a daily log file and works out the folder that holds it.
 * WriteLogLine builds the dated name itself when the caller gives no file, and gets the folder
 * from GetDossierLog. That folder is remembered in one static value until ResetDossierLog empties
 * it.
 */
#include "base/logfile.h"

#include "base/fileoperations.h"
#include "base/pathfunctions.h"
#include "base/programfolders.h"
#include "base/systemfunctions.h"
#include "platform/clock.h"
#include "platform/regionalsettings.h"
#include "platform/winpath.h"

#include <optional>

namespace {

std::optional<QString>& DossierLog()
{
    static std::optional<QString> dossier;
    return dossier;
}

} // namespace

QString GetDossierLog()
{
    if (!DossierLog()) {
        QString dossier = GetDossierDocumentsEditeur();
        if (dossier.isEmpty())
            dossier = ExtractFilePath(GetNomModule());
        DossierLog() =
            IncludeTrailingPathDelimiter(IncludeTrailingPathDelimiter(dossier) + QStringLiteral("log"));
    }
    // Runs even when the path is already known, so a folder deleted meanwhile is there again
    // before the next write.
    ForceDirectories(*DossierLog());
    return *DossierLog();
}

void ResetDossierLog()
{
    DossierLog().reset();
}

bool WriteLogLine(const QString& message, const QString& fichierLog)
{
    try {
        // One clock reading serves both the file name and the line, so a line written around
        // midnight lands in its own day's file.
        const QDateTime now = CurrentDateTime();
        const RegionalSettings& rs = RegionalSettings::Current();
        QString fichier = fichierLog;
        if (fichier.trimmed().isEmpty()) {
            const QString nom = ChangeFileExt(ExtractFileName(GetNomModule()), QStringLiteral(".log"));
            fichier =
                GetDossierLog() +
                AjouteSuffixeNom(nom, QLatin1Char('_') + rs.FormatDateTime(QStringLiteral("yyyymmdd"), now));
        }
        const QString ligne =
            rs.FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss:zzz"), now) + QLatin1Char(' ') + message;
        AjouteLigneFichier(ligne, ResolvePathForWrite(fichier));
        return true;
    } catch (...) {
        return false;
    }
}
