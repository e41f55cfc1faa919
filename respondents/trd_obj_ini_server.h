#pragma once
#include "platform/tobject.h"

#include <QString>

// The data server's settings as kept in an ini file: address and port in one
// section, the log in section "LOG", the saving period in section "APPLI".
// The server program reads them; the client only takes its address and port
// (TRD_Obj_TCP_ClientVultar::SetConfiguration).
class TRD_Obj_Ini_Server : public TObject
{
public:
    TRD_Obj_Ini_Server();
    QString ClassName() const override { return QStringLiteral("TRD_Obj_Ini_Server"); }

    virtual void Init();
    // LoadFromIni(NomFichierIni, "PARAM").
    virtual void LoadIni();
    virtual void LoadFromIni(const QString& FileName, const QString& Section);
    virtual void SaveToIni(const QString& FileName, const QString& Section) const;

    const QString& IP() const { return FIP; }
    void SetIP(const QString& value) { FIP = value; }
    qint32 Port() const { return FPort; }
    void SetPort(qint32 value) { FPort = value; }
    qint32 Time_Saving() const { return FTime_Saving; } // ms
    void SetTime_Saving(qint32 value) { FTime_Saving = value; }
    bool UseLog() const { return FUseLog; }
    void SetUseLog(bool value) { FUseLog = value; }
    qint32 LevelLog() const { return FLevelLog; }
    void SetLevelLog(qint32 value) { FLevelLog = value; }
    const QString& PathLog() const { return FPathLog; }
    void SetPathLog(const QString& value) { FPathLog = value; }
    const QString& PrefixLog() const { return FPrefixLog; }
    void SetPrefixLog(const QString& value) { FPrefixLog = value; }
    const QString& NomFichierIni() const { return FNomFichierIni; }
    void SetNomFichierIni(const QString& value) { FNomFichierIni = value; }

    // The maker's documents folder followed by "LOG".
    static QString PathLogDefaut();

private:
    QString FIP;
    qint32 FPort = 7676;
    qint32 FTime_Saving = 60000;
    bool FUseLog = true;
    qint32 FLevelLog = 1000;
    QString FPathLog;
    QString FPrefixLog;
    QString FNomFichierIni;
};

// The data server of respondents: its log goes by default to
// "VULTAR_SERVER\Log" under the maker's documents folder, with the prefix "ES".
class TRD_Obj_Ini_ServerVultar : public TRD_Obj_Ini_Server
{
public:
    QString ClassName() const override { return QStringLiteral("TRD_Obj_Ini_ServerVultar"); }
    void LoadIni() override;

    static QString PathLogVultarDefaut();
};
