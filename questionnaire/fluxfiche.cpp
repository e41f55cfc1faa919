#include "questionnaire/fluxfiche.h"

#include <cstring>

void TFluxFiche::Vide(qint64 taille)
{
    // The previous record's bytes are wiped, not only forgotten: a cell
    // that leaves some of its bytes unwritten must find zeros there, as in
    // a stream made for it.
    const qint64 room = qMax<qint64>(qMax<qint64>(taille, 0), FOctets.size());
    FOctets.resize(room);
    if (room > 0)
        std::memset(FOctets.data(), 0, size_t(room));
    FFin = 0;
    FPosition = 0;
}

void TFluxFiche::Agrandit(qint64 taille)
{
    const qint64 avant = FOctets.size();
    const qint64 room = qMax(taille, avant + avant / 2);
    FOctets.resize(room);
    std::memset(FOctets.data() + avant, 0, size_t(room - avant));
}

qint64 TFluxFiche::Read(void* buffer, qint64 count)
{
    if (count <= 0 || FPosition >= FFin)
        return 0;
    const qint64 n = qMin(count, FFin - FPosition);
    std::memcpy(buffer, FOctets.constData() + FPosition, size_t(n));
    FPosition += n;
    return n;
}

qint64 TFluxFiche::Write(const void* buffer, qint64 count)
{
    if (count <= 0)
        return 0;
    const qint64 fin = FPosition + count;
    if (fin > FOctets.size())
        Agrandit(fin);
    std::memcpy(FOctets.data() + FPosition, buffer, size_t(count));
    FPosition = fin;
    if (fin > FFin)
        FFin = fin;
    return count;
}

qint64 TFluxFiche::Seek(qint64 offset, TSeekOrigin origin)
{
    switch (origin) {
    case TSeekOrigin::soBeginning:
        FPosition = offset;
        break;
    case TSeekOrigin::soCurrent:
        FPosition += offset;
        break;
    case TSeekOrigin::soEnd:
        FPosition = FFin + offset;
        break;
    }
    if (FPosition < 0)
        FPosition = 0;
    return FPosition;
}

void TFluxFiche::SetSize(qint64 newSize)
{
    if (newSize < 0)
        newSize = 0;
    if (newSize > FOctets.size())
        Agrandit(newSize);
    // Bytes cut off read as zero if the stream grows over them again.
    if (newSize < FFin)
        std::memset(FOctets.data() + newSize, 0, size_t(FFin - newSize));
    FFin = newSize;
    if (FPosition > newSize)
        FPosition = newSize;
}

const QByteArray& TFluxFiche::Octets()
{
    // Shortened to the bytes written, its room kept: the next Vide() grows
    // it back without allocating.
    if (FOctets.size() != FFin)
        FOctets.resize(FFin);
    return FOctets;
}
