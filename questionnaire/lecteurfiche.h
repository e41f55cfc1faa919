#pragma once
// Reads the cells of a record held in memory exactly as the stream readers
// (base/streamio.h) read them from a memory stream over the same bytes: a
// short read gives zero bytes for what is missing and the position stops at
// the end; only a double cut short raises, as its stream reader does. The
// whole-record reader decodes every cell of every respondent through this
// instead of a virtual call per field.
#include "platform/exception.h"

#include <cstring>
#include <QtEndian>
#include <QtGlobal>

struct LecteurFiche
{
    const char* fiche;
    qint64 taille;
    qint64 pos; // 0-based

    qint64 Disponibles(qint64 n) const { return pos < taille ? qMin(n, taille - pos) : qint64(0); }

    template <class T> T Lit()
    {
        if (pos >= 0 && taille - pos >= qint64(sizeof(T))) {
            const T v = qFromLittleEndian<T>(fiche + pos);
            pos += qint64(sizeof(T));
            return v;
        }
        uchar octets[sizeof(T)] = {};
        const qint64 k = Disponibles(qint64(sizeof(T)));
        if (k > 0)
            std::memcpy(octets, fiche + pos, size_t(k));
        pos += k;
        return qFromLittleEndian<T>(octets);
    }
    quint8 Octet() { return Lit<quint8>(); }
    quint32 UInt32() { return Lit<quint32>(); }
    qint32 Int32() { return Lit<qint32>(); }
    double Double()
    {
        if (pos >= taille)
            return 0.0;
        if (taille - pos < 8) {
            pos = taille;
            throw EReadError(SReadError);
        }
        const quint64 bits = Lit<quint64>();
        double v;
        std::memcpy(&v, &bits, 8);
        return v;
    }
    // As a block's end is reached: never past the end of the record.
    void Positionne(qint64 fin) { pos = fin < taille ? fin : taille; }
};
