#pragma once
#include "platform/tstream.h"
#include <QByteArray>
#include <QString>

// A stream over a growable block of memory. Writing past the end grows it;
// bytes added by SetSize or by a seek past the end read as zero.
class TMemoryStream : public TStream
{
public:
    TMemoryStream() = default;
    explicit TMemoryStream(QByteArray data) : FData(std::move(data)) {}

    qint64 Read(void* buffer, qint64 count) override;
    qint64 Write(const void* buffer, qint64 count) override;
    qint64 Seek(qint64 offset, TSeekOrigin origin) override;
    qint64 Size() const override { return FData.size(); }
    void SetSize(qint64 newSize) override;

    void Clear();
    const char* Memory() const { return FData.constData(); }
    const QByteArray& Data() const { return FData; }

    // Whole-stream transfers: the source is read from its start.
    void LoadFromStream(TStream& source);
    void SaveToStream(TStream& dest) const;
    void LoadFromFile(const QString& fileName);
    void SaveToFile(const QString& fileName) const;

private:
    QByteArray FData;
};
