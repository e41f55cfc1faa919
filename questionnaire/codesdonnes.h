#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <QtGlobal>

// The answer codes a closed question holds: 256 byte slots that read as
// zero until one is written. Their bytes are allocated by the first write
// (or by a fill with anything but zero) and kept from then on, so a
// questionnaire just loaded carries none, while a question read respondent
// after respondent allocates once. Indexes are those of a
// std::array<quint8, 256> (no bound check).
class TCodesDonnes
{
public:
    static constexpr std::size_t N = 256;

    TCodesDonnes() = default;
    TCodesDonnes(const TCodesDonnes& autre) { *this = autre; }
    TCodesDonnes& operator=(const TCodesDonnes& autre)
    {
        if (this == &autre)
            return *this;
        if (autre.FCodes)
            std::memcpy(Codes(), autre.FCodes.get(), N);
        else if (FCodes)
            std::memset(FCodes.get(), 0, N);
        return *this;
    }

    static constexpr std::size_t size() { return N; }

    quint8 operator[](std::size_t i) const { return FCodes ? FCodes[i] : 0; }
    quint8& operator[](std::size_t i) { return Codes()[i]; }

    void fill(quint8 v)
    {
        if (FCodes || v != 0)
            std::memset(Codes(), v, N);
    }

    quint8* data() { return Codes(); }
    quint8* begin() { return Codes(); }
    quint8* end() { return Codes() + N; }
    const quint8* begin() const { return FCodes ? FCodes.get() : Zeros(); }
    const quint8* end() const { return begin() + N; }
    quint8& back() { return Codes()[N - 1]; }

private:
    quint8* Codes()
    {
        if (!FCodes)
            FCodes.reset(new quint8[N]());
        return FCodes.get();
    }
    static const quint8* Zeros()
    {
        static const quint8 zeros[N] = {};
        return zeros;
    }

    std::unique_ptr<quint8[]> FCodes;
};
