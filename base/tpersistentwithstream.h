#pragma once
#include "platform/tmemorystream.h"
#include "platform/tpersistent.h"

#include <QString>

// A persistent object that also takes part in the assign protocol. Its
// unread bytes are kept per class level: each level reads its sub-block, then
// calls `GardeFluxTampon(block, "TLevelClass")`; on saving, each level writes
// its fields and then `RestitueFluxTampon(block, "TLevelClass")`, so every
// level gets its own unknown bytes back at the end of its own sub-block.
class TPersistentWithStream : public TPersistent
{
public:
    TPersistentWithStream() = default;
    DECLARE_CLASS_NAME(TPersistentWithStream, TPersistent)

    virtual void LoadStream(TStream& block) = 0;
    virtual void SaveStream(TStream& block) = 0;

    virtual void LoadFromStream(TStream& flx);
    virtual void SaveToStream(TStream& flx);
    virtual void Init();

    void LoadFromFile(const QString& fileName);
    void SaveToFile(const QString& fileName);

    qint32 Version() const { return FVersion; }
    void SetVersion(qint32 version) { FVersion = version; }
    const QString& FileName() const { return FFileName; }

protected:
    void GardeFluxTampon(TStream& block, const QString& tag);
    void RestitueFluxTampon(TStream& block, const QString& tag);

    qint32 FVersion = 0;
    QString FFileName;
    TMemoryStream FFluxTampon;
};
