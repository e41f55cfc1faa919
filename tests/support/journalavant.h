#pragma once
// The side journal of a data file as the previous version wrote it
// ("VULJNL03"), laid out by hand, for the tests that put such entries where a
// station of that version would: the ring's geometry and one entry.
#include <algorithm>
#include <cstring>
#include <QByteArray>
#include <QtEndian>

namespace journalavant {

inline quint64 Fnv(const QByteArray& octets)
{
    quint64 h = 14695981039346656037ull;
    for (const char c : octets) {
        h ^= quint8(c);
        h *= 1099511628211ull;
    }
    return h;
}

// Bytes of an entry's header.
inline constexpr qint64 TailleEnTete = 96;

// Bytes of a slot for records of `taille` bytes, whole blocks of 4 KiB.
inline qint64 TailleEmplacement(qint64 taille)
{
    return (TailleEnTete + 2 * taille + 4095) / 4096 * 4096;
}

// The slots of the ring: as many as fit in 512 KiB, from 2 to 32.
inline qint32 Emplacements(qint64 taille)
{
    return qint32(std::clamp<qint64>(512 * 1024 / TailleEmplacement(taille), 2, 32));
}

// One entry: a 96-byte header (kind: 1 a rewrite, 2 an append, 3 a point;
// slots, position, number, record size, size before, entry number, first
// pending entry, size at the last sync, two FNV-1a 64 checksums), then the
// old bytes and the new record. `signature` (8 bytes) names the format: the
// previous version's by default; a newer one's keeps the same header.
inline QByteArray Entree(qint32 genre, qint64 position, qint32 numero, qint32 taille, qint64 tailleAvant,
                         qint64 sequence, qint64 base, qint64 tailleSure, const QByteArray& ancien,
                         const QByteArray& neuf, const char* signature = "VULJNL03")
{
    QByteArray e(96, '\0');
    std::memcpy(e.data(), signature, 8);
    qToLittleEndian<qint32>(genre, e.data() + 8);
    qToLittleEndian<qint32>(Emplacements(taille), e.data() + 12);
    qToLittleEndian<qint64>(position, e.data() + 16);
    qToLittleEndian<qint32>(numero, e.data() + 24);
    qToLittleEndian<qint32>(taille, e.data() + 28);
    qToLittleEndian<qint64>(tailleAvant, e.data() + 32);
    qToLittleEndian<qint64>(sequence, e.data() + 40);
    qToLittleEndian<qint64>(base, e.data() + 48);
    qToLittleEndian<qint64>(tailleSure, e.data() + 56);
    qToLittleEndian<quint64>(Fnv(ancien + neuf), e.data() + 64);
    qToLittleEndian<quint64>(Fnv(e.left(72)), e.data() + 72);
    return e + ancien + neuf;
}

} // namespace journalavant
