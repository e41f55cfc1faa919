#pragma once
#include "platform/exception.h"
#include "questionnaire/valeurmanquante.h"

#include <array>
#include <bit>
#include <QtEndian>
#include <QtGlobal>

// The six-byte real of old-layout records: byte 0 the biased exponent (0 means
// zero), bytes 1..5 a 39-bit fraction with the sign in bit 7 of byte 5. A
// double goes through it with at most 40 significant bits.
using TReal48 = std::array<quint8, 6>;

SAISIE_DECLARE_EXCEPTION(EOverflow, Exception)

// Rounds half a unit of the last kept bit away from zero. Raises EOverflow for
// magnitudes that need an exponent above 255 (2^127 and beyond); values too
// small for the exponent become zero.
TReal48 DoubleToReal48(double value);
double Real48ToDouble(const TReal48& bytes);
void DoubleToReal48(double value, quint8* dest);

// Inline, and the fraction's low four bytes read as one word: a column read
// decodes a cell for every respondent of a file, and the call and the byte
// by byte assembly were a fifth of its work.
inline double Real48ToDouble(const quint8* source)
{
    if (source[0] == 0)
        return 0.0;
    const quint64 f = quint64(qFromLittleEndian<quint32>(source + 1)) | (quint64(source[5] & 0x7F) << 32);
    // Exponents 1..255 of the cell are -128..126: always a normal double.
    const quint64 signe = quint64(source[5] >> 7) << 63;
    return std::bit_cast<double>(signe | (quint64(int(source[0]) - 129 + 1023) << 52) | (f << 13));
}

// The missing value of computed results (ValeurManquante), recognised also
// in the rounded form it takes after a trip through a six-byte real cell.
bool EstValeurManquante(double x);
