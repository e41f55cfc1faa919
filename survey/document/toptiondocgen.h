#pragma once
// The root of the option documents a survey document carries, one per kind
// of output (data entry, paper forms, mobile surveys), each kept in the
// document's container under an identifier of its own.
#include "base/tpersistentwithstream.h"

#include <QByteArray>
#include <QString>

class TMFParametres;

// Made with `New<T>(parent)` or by name through `ClassesOptionDoc()`, which
// construct and then run the virtual `Init`.
class TOptionDocGen : public TPersistentWithStream
{
public:
    DECLARE_CLASS_NAME(TOptionDocGen, TPersistentWithStream)
    explicit TOptionDocGen(TMFParametres* AParent);

    // The record's block: the identifier in a sub-block of its own.
    void LoadStream(TStream& Flx) override;
    void SaveStream(TStream& Flx) override;
    // A document read from an unregistered class writes back the record it
    // was read from, byte for byte.
    void SaveToStream(TStream& Flx) override;
    // Back to the defaults; the identifier is kept.
    void Init() override;
    // Copies what tells an unregistered class apart, not the identifier;
    // descendants add their own fields.
    virtual void Assign(const TOptionDocGen& Source);
    using TPersistentWithStream::Assign;

    TMFParametres* Parent() const { return FParent; }
    const QString& Identificateur() const { return FIdentificateur; }
    // Raises "L'identificateur ne peut pas être vide." for a blank value;
    // the value is stored untrimmed.
    void SetIdentificateur(const QString& Value);
    bool IsInconnu() const { return FIsInconnu; }
    const QString& ClassNameInconnu() const { return FClassNameInconnu; }
    bool Modified() const { return FModified; }
    void SetModified(bool Value) { FModified = Value; }

    // The container marks a document read under a class name it does not
    // know and hands it the bytes of its record as they were read.
    void MarqueInconnu(const QString& NomClasse, const QByteArray& Enregistrement);
    const QByteArray& EnregistrementInconnu() const { return FEnregistrementInconnu; }

private:
    TMFParametres* FParent = nullptr;
    bool FIsInconnu = false;
    QString FClassNameInconnu; // a short string: at most 255 one-byte characters
    bool FModified = false;
    QString FIdentificateur;
    QByteArray FEnregistrementInconnu;
};
