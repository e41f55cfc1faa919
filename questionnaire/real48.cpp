#include "questionnaire/real48.h"

#include <cmath>

namespace {
const QString SOverflow = QStringLiteral("Débordement de virgule flottante");
constexpr double kDeux39 = 549755813888.0; // 2^39
} // namespace

TReal48 DoubleToReal48(double value)
{
    TReal48 out{};
    if (value == 0.0 || std::isnan(value))
        return out;
    if (std::isinf(value))
        throw EOverflow(SOverflow);
    int exp2 = 0;
    const double m = std::frexp(std::fabs(value), &exp2); // m in [0.5, 1)
    int e = exp2 + 128;
    // (2m - 1) has at most 52 significant bits, so the scaled value and the
    // added half unit are exact in a double.
    auto f = static_cast<quint64>(std::floor((2.0 * m - 1.0) * kDeux39 + 0.5));
    if (f >= (quint64(1) << 39)) {
        f = 0;
        ++e;
    }
    if (e <= 0)
        return out;
    if (e > 255)
        throw EOverflow(SOverflow);
    out[0] = static_cast<quint8>(e);
    for (int i = 1; i <= 4; ++i)
        out[i] = static_cast<quint8>((f >> (8 * (i - 1))) & 0xFF);
    out[5] = static_cast<quint8>((f >> 32) & 0x7F);
    if (value < 0)
        out[5] |= 0x80;
    return out;
}

double Real48ToDouble(const TReal48& b)
{
    if (b[0] == 0)
        return 0.0;
    quint64 f = quint64(b[5] & 0x7F) << 32;
    for (int i = 1; i <= 4; ++i)
        f |= quint64(b[i]) << (8 * (i - 1));
    const double v = std::ldexp(1.0 + static_cast<double>(f) / kDeux39, int(b[0]) - 129);
    return (b[5] & 0x80) ? -v : v;
}

void DoubleToReal48(double value, quint8* dest)
{
    const TReal48 r = DoubleToReal48(value);
    std::copy(r.begin(), r.end(), dest);
}

double Real48ToDouble(const quint8* source)
{
    TReal48 r;
    std::copy(source, source + 6, r.begin());
    return Real48ToDouble(r);
}

bool EstValeurManquante(double x)
{
    static const double arrondie = Real48ToDouble(DoubleToReal48(ValeurManquante()));
    return x == ValeurManquante() || x == arrondie;
}
