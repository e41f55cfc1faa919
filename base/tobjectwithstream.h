#pragma once
#include "platform/tmemorystream.h"
#include "platform/tobject.h"

#include <QString>

// A plain persistent object: stored as int32 version, int32 block size and
// the block. Bytes of the block that `LoadStream` leaves unread are kept and
// written back after the known fields at every save, so an older program
// loses nothing of a newer file. Make instances with `New<T>()`.
class TObjectWithStream : public TObject
{
public:
    TObjectWithStream() = default;
    QString ClassName() const override { return QStringLiteral("TObjectWithStream"); }

    // Reads the object's fields from its block; descendants read each field
    // only while the block has bytes left, so older blocks keep the defaults.
    virtual void LoadStream(TStream& block) = 0;
    virtual void SaveStream(TStream& block) = 0;

    virtual void LoadFromStream(TStream& flx);
    virtual void SaveToStream(TStream& flx);
    virtual void Init();

    // A missing file leaves the object as `Init` made it, without error.
    void LoadFromFile(const QString& fileName);
    // Replaces the file atomically; a failed save leaves the old file intact.
    void SaveToFile(const QString& fileName);

    qint32 Version() const { return FVersion; }
    void SetVersion(qint32 version) { FVersion = version; }
    const QString& FileName() const { return FFileName; }
    const TMemoryStream& FluxTampon() const { return FFluxTampon; }

protected:
    qint32 FVersion = 0;
    QString FFileName;
    TMemoryStream FFluxTampon;
};
