#pragma once
// The properties that one application attaches to a survey element (the
// paper-form layout under the name "OMR"). Descendants add their data after
// the base block and are created by class name through the property-set
// family (classespropappli.h).
#include "base/tpersistentwithstream.h"

#include <QByteArray>
#include <QString>

class TPropObj;
class TStringList;

class TPropAppli : public TPersistentWithStream
{
public:
    DECLARE_CLASS_NAME(TPropAppli, TPersistentWithStream)
    // Descendants make their own sub-objects before `Init` runs; make sets
    // through the family or with construction followed by `Init`.
    explicit TPropAppli(TPropObj* AParent) : FParent(AParent) {}

    // The block opens with an int32 placeholder, written 0 and not read;
    // descendants read and write after it.
    void LoadStream(TStream& block) override;
    void SaveStream(TStream& block) override;
    void Init() override;
    // The flags and identifier; the version is not copied, except for a set
    // read under a class name this program does not know, whose whole
    // record is copied so that it is written back as it was read.
    virtual void Assign(const TPropAppli& Source);
    using TPersistent::Assign;
    // Adds the names of the files the set refers to; none here.
    virtual void GetFichierAttached(TStringList& TSL);

    // Reads the record of a set whose class name `nom` is not registered:
    // its version and its whole block are kept and written back unchanged.
    void LitEnregistrementInconnu(TStream& Flx, const QString& nom);

    TPropObj* Parent() const { return FParent; }
    void SetParent(TPropObj* Value) { FParent = Value; }
    bool IsInconnu() const { return FIsInconnu; }
    // The class name as read, at most 255 one-byte characters.
    const QString& ClassNameInconnu() const { return FClassNameInconnu; }
    // Raised by descendants when one of their properties changes; not stored.
    bool Modified() const { return FModified; }
    void SetModified(bool Value) { FModified = Value; }
    const QString& Identificateur() const { return FIdentificateur; }
    void SetIdentificateur(const QString& Value) { FIdentificateur = Value; }

private:
    TPropObj* FParent;
    bool FIsInconnu = false;
    QString FClassNameInconnu;
    bool FModified = false;
    QString FIdentificateur;
    // The block of a set of an unknown class, as read.
    QByteArray FBlocInconnu;
};
