#pragma once
// The stream a respondent's record is composed in. It reads and writes as a
// memory stream does (writing past the end grows it, the bytes a seek or a
// size leaves between read as zero), but emptying it keeps its room: every
// record of an entry is as long as the one before, so the room made for the
// first serves every other, and no byte of a previous record survives.
#include "platform/tstream.h"

#include <QByteArray>

class TFluxFiche : public TStream
{
public:
    // Empty, with room for `taille` bytes at least, every byte of it zero.
    void Vide(qint64 taille);

    qint64 Read(void* buffer, qint64 count) override;
    qint64 Write(const void* buffer, qint64 count) override;
    qint64 Seek(qint64 offset, TSeekOrigin origin) override;
    qint64 Size() const override { return FFin; }
    void SetSize(qint64 newSize) override;

    // The bytes written, exactly Size() of them; valid until the next write
    // or emptying.
    const QByteArray& Octets();
    char* Memoire() { return FOctets.data(); }

private:
    void Agrandit(qint64 taille);

    // The room: every byte from FFin to its end is zero.
    QByteArray FOctets;
    qint64 FFin = 0;
};
