#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

// A table of N slots that holds only the slots written so far: a question
// keeps its range bounds or answer weights here, and most use a handful of
// the possible slots. It reads as a zero-filled std::array<T, N> would: an
// unwritten slot gives T{}, a write through a non-const index extends the
// table up to that slot. Indexes are those of the array (no bound check, as
// with std::array).
template <typename T, std::size_t N>
class TTableauExtensible
{
public:
    static constexpr std::size_t size() { return N; }

    T operator[](std::size_t i) const { return i < FValeurs.size() ? FValeurs[i] : T{}; }
    T& operator[](std::size_t i)
    {
        if (i >= FValeurs.size())
            FValeurs.resize(i + 1);
        return FValeurs[i];
    }

    // Every slot to `v`; filling with T{} gives the memory back.
    void fill(const T& v)
    {
        if (v == T{}) {
            FValeurs.clear();
            FValeurs.shrink_to_fit();
        } else {
            FValeurs.assign(N, v);
        }
    }

    // Slot by slot, unwritten slots counting as T{}.
    friend bool operator==(const TTableauExtensible& a, const TTableauExtensible& b)
    {
        const std::size_t n = std::max(a.FValeurs.size(), b.FValeurs.size());
        for (std::size_t i = 0; i < n; ++i)
            if (!(a[i] == b[i]))
                return false;
        return true;
    }

private:
    std::vector<T> FValeurs;
};
