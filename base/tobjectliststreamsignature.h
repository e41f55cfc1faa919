#pragma once
#include "base/tobjectlistwithstream.h"

#include <QByteArray>

// A list stored as a whole file: the signature's bytes (no count), an int32
// header size and header block (int32 `VersionEntete`, then what descendants
// add), then the list's own object record.
class TObjectListStreamSignature : public TObjectListWithStream
{
public:
    TObjectListStreamSignature() = default;
    QString ClassName() const override { return QStringLiteral("TObjectListStreamSignature"); }

    virtual bool CheckSignature(TStream& flx);
    virtual void WriteSignature(TStream& flx);
    virtual void LoadEnteteStream(TStream& block);
    virtual void SaveEnteteStream(TStream& block);
    virtual bool LoadEntete(TStream& flx);
    virtual void SaveEntete(TStream& flx);

    // A signature that does not match loads nothing, without error.
    void LoadFromStream(TStream& flx) override;
    void SaveToStream(TStream& flx) override;
    void Init() override;

    qint32 VersionEntete() const { return FVersionEntete; }
    void SetVersionEntete(qint32 v) { FVersionEntete = v; }
    const QByteArray& Signature() const { return FSignature; }
    void SetSignature(const QByteArray& signature) { FSignature = signature; }

protected:
    qint32 FVersionEntete = 0;
    TMemoryStream FFluxEntete;
    QByteArray FSignature;

private:
    void CheckSignatureSet() const;
};
