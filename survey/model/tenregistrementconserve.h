#pragma once
// The stored record of a property object whose class this library does not
// have yet: read in its framing (int32 version, int32 block size, block) and
// written back as read; a new element writes the default record it was given.
#include <QByteArray>

class TStream;

class TEnregistrementConserve
{
public:
    explicit TEnregistrementConserve(QByteArray defaut);

    // Back to the default record.
    void Init() { FOctets = FDefaut; }
    void Assign(const TEnregistrementConserve& source) { FOctets = source.FOctets; }

    // Reads one record at the stream's position. Nothing is read at the end
    // of the stream. A record without block (the stream ends after its
    // version or its size, or the size is 0 or less) keeps the version read
    // and the default block, as an object reset by its `Init` would. A size
    // beyond the bytes left raises the stream's read error.
    void LoadFromStream(TStream& flx);
    void SaveToStream(TStream& flx) const;

    const QByteArray& Octets() const { return FOctets; }

private:
    QByteArray FDefaut;
    QByteArray FOctets;
};
