/*
 * Keeps a client's server address and port, set to defaults at construction and then read from or
 * written to an ini file section; LoadIni reads the file named beforehand through
 * SetNomFichierIni.
 */
#include "respondents/trd_obj_ini_client.h"

#include "platform/tinifile.h"

TRD_Obj_Ini_Client::TRD_Obj_Ini_Client()
{
    TRD_Obj_Ini_Client::Init();
}

void TRD_Obj_Ini_Client::Init()
{
    FIP = QStringLiteral("127.0.0.1");
    FPort = 7676;
    FNomFichierIni.clear();
}

void TRD_Obj_Ini_Client::LoadIni()
{
    LoadFromIni(FNomFichierIni, QStringLiteral("PARAM"));
}

void TRD_Obj_Ini_Client::LoadFromIni(const QString& FileName, const QString& Section)
{
    // A missing key puts its default back, not the value held before.
    const TIniFile ini(FileName);
    FIP = ini.ReadString(Section, QStringLiteral("IP"), QStringLiteral("127.0.0.1"));
    FPort = ini.ReadInteger(Section, QStringLiteral("Port"), 7676);
}

void TRD_Obj_Ini_Client::SaveToIni(const QString& FileName, const QString& Section) const
{
    TIniFile ini(FileName);
    ini.WriteString(Section, QStringLiteral("IP"), FIP);
    ini.WriteInteger(Section, QStringLiteral("Port"), FPort);
}
