#include "questionnaire/real48.h"

#include <algorithm>
#include <bit>

namespace {
const QString SOverflow = QStringLiteral("Débordement de virgule flottante");
} // namespace

// Both directions work on the bits of the double: cells are converted by the
// million in passes over a data file, and the bits give the very values the
// exponent-and-fraction arithmetic gives (every step of it is exact).
void DoubleToReal48(double value, quint8* dest)
{
    // Built aside: a value that overflows leaves the destination as it was.
    quint8 out[6] = {};
    const quint64 bits = std::bit_cast<quint64>(value);
    const int exposant = int((bits >> 52) & 0x7FF); // biased by 1023
    const quint64 mantisse = bits & ((quint64(1) << 52) - 1);
    if (exposant == 0x7FF && mantisse == 0)
        throw EOverflow(SOverflow);
    // 52 fraction bits rounded to 39, half a unit up; a carry out of the
    // fraction moves to the next exponent.
    quint64 f = (mantisse + (quint64(1) << 12)) >> 13;
    int e = exposant - 1023 + 129;
    if (f >= (quint64(1) << 39)) {
        f = 0;
        ++e;
    }
    // Zero, NaN and doubles below the normal range (far below the cell's
    // smallest exponent) are zero.
    if (exposant != 0 && exposant != 0x7FF && e > 0) {
        if (e > 255)
            throw EOverflow(SOverflow);
        out[0] = quint8(e);
        for (int i = 1; i <= 4; ++i)
            out[i] = quint8((f >> (8 * (i - 1))) & 0xFF);
        out[5] = quint8(((f >> 32) & 0x7F) | ((bits >> 63) << 7));
    }
    std::copy(out, out + 6, dest);
}

TReal48 DoubleToReal48(double value)
{
    TReal48 out{};
    DoubleToReal48(value, out.data());
    return out;
}

double Real48ToDouble(const TReal48& bytes)
{
    return Real48ToDouble(bytes.data());
}

bool EstValeurManquante(double x)
{
    static const double arrondie = Real48ToDouble(DoubleToReal48(ValeurManquante()));
    return x == ValeurManquante() || x == arrondie;
}
