#pragma once

#include <array>
#include <cstddef>
#include <memory>

// A fixed array of N values that read as T() until one is written. The
// values are allocated by the first write (or by a fill with anything but
// T()) and kept from then on, so a questionnaire just loaded carries none,
// while a question read respondent after respondent allocates once. Indexes
// are those of a std::array<T, N> (no bound check).
template <class T, std::size_t N> class TTableauALaDemande
{
public:
    TTableauALaDemande() = default;
    TTableauALaDemande(const TTableauALaDemande& autre) { *this = autre; }
    TTableauALaDemande& operator=(const TTableauALaDemande& autre)
    {
        if (this == &autre)
            return *this;
        if (autre.FValeurs)
            Valeurs() = *autre.FValeurs;
        else if (FValeurs)
            FValeurs->fill(T());
        return *this;
    }

    static constexpr std::size_t size() { return N; }

    const T& operator[](std::size_t i) const { return FValeurs ? (*FValeurs)[i] : Vides()[i]; }
    T& operator[](std::size_t i) { return Valeurs()[i]; }

    void fill(const T& v)
    {
        if (FValeurs || !(v == T()))
            Valeurs().fill(v);
    }

    T* data() { return Valeurs().data(); }
    T* begin() { return Valeurs().data(); }
    T* end() { return Valeurs().data() + N; }
    const T* begin() const { return FValeurs ? FValeurs->data() : Vides().data(); }
    const T* end() const { return begin() + N; }
    T& back() { return Valeurs()[N - 1]; }

private:
    std::array<T, N>& Valeurs()
    {
        if (!FValeurs)
            FValeurs = std::make_unique<std::array<T, N>>();
        return *FValeurs;
    }
    static const std::array<T, N>& Vides()
    {
        static const std::array<T, N> vides{};
        return vides;
    }

    std::unique_ptr<std::array<T, N>> FValeurs;
};
