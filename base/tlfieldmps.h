#pragma once
#include "platform/tobject.h"
#include "platform/tobjectlist.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

class TCodecMPS;

// One named field of a `TLFieldMPS`; name and value are held in the ANSI
// code page.
class TfieldMPS : public TObject
{
public:
    TfieldMPS(const QByteArray& fieldName, const QByteArray& valeur, bool isIdent, TCodecMPS* owner)
        : FFieldName(fieldName), FValeur(valeur), FIsIdent(isIdent), FOwner(owner)
    {
    }
    QString ClassName() const override { return QStringLiteral("TfieldMPS"); }

    const QByteArray& FieldName() const { return FFieldName; }
    const QByteArray& Valeur() const { return FValeur; }
    void SetValeur(const QByteArray& valeur) { FValeur = valeur; }
    bool IsIdent() const { return FIsIdent; }
    TCodecMPS* Owner() const { return FOwner; }

private:
    QByteArray FFieldName;
    QByteArray FValeur;
    bool FIsIdent = false;
    TCodecMPS* FOwner = nullptr; // not owned
};

// A list of named fields, the parameter of the survey objects' field-list
// operations. Every change stamps `DateModif`.
class TLFieldMPS : public TObject, public TObjectList<TfieldMPS>
{
public:
    explicit TLFieldMPS(TCodecMPS* owner = nullptr) : FOwner(owner) {}
    QString ClassName() const override { return QStringLiteral("TLFieldMPS"); }

    // The new field's index, or -1 when `AddSameFieldname` is false and the
    // name is already there.
    int Add(const QString& fieldName, const QString& valeur, bool isIdent);
    // First field whose name matches without regard to case; -1 when none.
    int IndexOfFieldName(const QString& fieldName) const;
    void Clear() override;
    void Delete(int index);

    TCodecMPS* Owner() const { return FOwner; }
    const QDateTime& DateModif() const { return FDateModif; }
    bool AddSameFieldname() const { return FAddSameFieldname; }
    void SetAddSameFieldname(bool value) { FAddSameFieldname = value; }
    bool IsAutoriser() const { return FIsAutoriser; }
    void SetIsAutoriser(bool value) { FIsAutoriser = value; }
    const QString& Information() const { return FInformation; }
    void SetInformation(const QString& value) { FInformation = value; }
    qint32 Version() const { return FVersion; }

private:
    TCodecMPS* FOwner = nullptr; // not owned
    QDateTime FDateModif;
    bool FAddSameFieldname = true;
    bool FIsAutoriser = true;
    QString FInformation;
    qint32 FVersion = 1;
};
