#pragma once
// The script variables a translated formula needs: each line a variable name,
// its object the script expression that gives its value.
#include "platform/tobject.h"
#include "platform/tstringlist.h"

class TDVS_ValObject : public TObject
{
public:
    TDVS_ValObject(const QString& javaScript, qint32 idxLDV) : FIdxLDV(idxLDV), FJavaScript(javaScript) {}
    QString ClassName() const override { return QStringLiteral("TDVS_ValObject"); }
    // Absolute index of the element the variable reads; -1 when none.
    qint32 IdxLDV() const { return FIdxLDV; }
    const QString& JavaScript() const { return FJavaScript; }
    void SetJavaScript(const QString& value) { FJavaScript = value; }

private:
    qint32 FIdxLDV;
    QString FJavaScript;
};

class TDVS_ValVar : public TStringList
{
public:
    TDVS_ValVar() : TStringList(true) {}
    QString ClassName() const override { return QStringLiteral("TDVS_ValVar"); }

    using TStringList::Add;
    int Add(const QString& S, const QString& Value, qint32 IdxLDV);
    // Adds under the first free name among Variable, Variable1 ... Variable9999
    // and answers it; when all are taken nothing is added and Variable comes
    // back.
    QString AddVar(const QString& Variable, const QString& Test, qint32 IdxLDV);
    QString AddVar(const QString& Variable) { return AddVar(Variable, QString(), -1); }
    bool setTestToVar(const QString& Variable, const QString& Test);
    // "name=expression".
    QString GetDeclaration(int Index) const;
    TDVS_ValObject* GetValObject(int Index) const;
};
