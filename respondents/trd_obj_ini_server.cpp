/*
 * Holds the data server's settings, fills them with defaults and moves them to and from an ini
 * file. The caller chooses the section of the address and port, while the log and saving period
 * keep fixed sections whatever it passes. The derived class loads through the base first, then
 * reads two log settings again under defaults of its own.
 */
#include "respondents/trd_obj_ini_server.h"

#include "base/programfolders.h"
#include "platform/tinifile.h"

namespace {

const QString SSectionLog = QStringLiteral("LOG");
const QString SSectionAppli = QStringLiteral("APPLI");

} // namespace

TRD_Obj_Ini_Server::TRD_Obj_Ini_Server()
{
    TRD_Obj_Ini_Server::Init();
}

QString TRD_Obj_Ini_Server::PathLogDefaut()
{
    return GetDossierDocumentsEditeur() + QStringLiteral("LOG");
}

void TRD_Obj_Ini_Server::Init()
{
    FIP = QStringLiteral("127.0.0.1");
    FPort = 7676;
    FTime_Saving = 60000;
    FUseLog = true;
    FLevelLog = 1000;
    FPathLog = PathLogDefaut();
    FPrefixLog = QStringLiteral("LOG");
    FNomFichierIni.clear();
}

void TRD_Obj_Ini_Server::LoadIni()
{
    LoadFromIni(FNomFichierIni, QStringLiteral("PARAM"));
}

// The defaults repeat those of Init, so a key absent from the file resets its field instead of
// leaving the previous value. A default changed in one place must be changed in both.
void TRD_Obj_Ini_Server::LoadFromIni(const QString& FileName, const QString& Section)
{
    const TIniFile ini(FileName);
    FIP = ini.ReadString(Section, QStringLiteral("IP"), QStringLiteral("127.0.0.1"));
    FPort = ini.ReadInteger(Section, QStringLiteral("Port"), 7676);
    FUseLog = ini.ReadBool(SSectionLog, QStringLiteral("UseLog"), true);
    FLevelLog = ini.ReadInteger(SSectionLog, QStringLiteral("LevelLog"), 1000);
    FPathLog = ini.ReadString(SSectionLog, QStringLiteral("PathLog"), PathLogDefaut());
    FPrefixLog = ini.ReadString(SSectionLog, QStringLiteral("PrefixLog"), QStringLiteral("LOG"));
    FTime_Saving = ini.ReadInteger(SSectionAppli, QStringLiteral("Time_Saving"), 60000);
}

void TRD_Obj_Ini_Server::SaveToIni(const QString& FileName, const QString& Section) const
{
    TIniFile ini(FileName);
    ini.WriteString(Section, QStringLiteral("IP"), FIP);
    ini.WriteInteger(Section, QStringLiteral("Port"), FPort);
    ini.WriteBool(SSectionLog, QStringLiteral("UseLog"), FUseLog);
    ini.WriteInteger(SSectionLog, QStringLiteral("LevelLog"), FLevelLog);
    ini.WriteString(SSectionLog, QStringLiteral("PathLog"), FPathLog);
    ini.WriteString(SSectionLog, QStringLiteral("PrefixLog"), FPrefixLog);
    ini.WriteInteger(SSectionAppli, QStringLiteral("Time_Saving"), FTime_Saving);
}

QString TRD_Obj_Ini_ServerVultar::PathLogVultarDefaut()
{
    return GetDossierDocumentsEditeur() + QStringLiteral("VULTAR_SERVER\\Log");
}

void TRD_Obj_Ini_ServerVultar::LoadIni()
{
    // The base load must come first: it also fills the log path and prefix, with its own defaults
    // when the keys are absent. The two reads below replace them, so a missing PrefixLog ends as
    // "ES", not "LOG".
    TRD_Obj_Ini_Server::LoadIni();
    const TIniFile ini(NomFichierIni());
    SetPathLog(ini.ReadString(QStringLiteral("LOG"), QStringLiteral("PathLog"), PathLogVultarDefaut()));
    SetPrefixLog(ini.ReadString(QStringLiteral("LOG"), QStringLiteral("PrefixLog"), QStringLiteral("ES")));
}
