#pragma once
#include "platform/tobject.h"

#include <QString>

// Where a data-server client connects, as kept in an ini file: keys "IP" and
// "Port" of one section ("PARAM" for the program's own file).
class TRD_Obj_Ini_Client : public TObject
{
public:
    TRD_Obj_Ini_Client();
    QString ClassName() const override { return QStringLiteral("TRD_Obj_Ini_Client"); }

    virtual void Init();
    // LoadFromIni(NomFichierIni, "PARAM").
    virtual void LoadIni();
    virtual void LoadFromIni(const QString& FileName, const QString& Section);
    virtual void SaveToIni(const QString& FileName, const QString& Section) const;

    const QString& IP() const { return FIP; }
    void SetIP(const QString& value) { FIP = value; }
    qint32 Port() const { return FPort; }
    void SetPort(qint32 value) { FPort = value; }
    const QString& NomFichierIni() const { return FNomFichierIni; }
    void SetNomFichierIni(const QString& value) { FNomFichierIni = value; }

private:
    QString FIP;
    qint32 FPort = 7676;
    QString FNomFichierIni;
};

// The data-server client's own settings; they behave as the generic ones.
class TRD_Obj_Ini_ClientVultar : public TRD_Obj_Ini_Client
{
public:
    QString ClassName() const override { return QStringLiteral("TRD_Obj_Ini_ClientVultar"); }
};
