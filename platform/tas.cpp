#include "platform/tas.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

void PrepareTas()
{
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t Page = std::uintptr_t(2) << 20;
    // Room for what the largest studies allocate (a 20,000-question study
    // takes about 350 MiB): address space only until it is touched. The
    // heap grows by the reserve at a time and is not given back below
    // twice that, so the region marked here is the one the program keeps
    // allocating from.
    constexpr int Reserve = 512 << 20;
    // Setting either turns off the allocator's own tuning of when a large
    // block gets a mapping of its own; the bound is set where that tuning
    // ends, or every buffer of a few hundred kilobytes made again and again
    // (read-ahead blocks, column caches) would be mapped and faulted in
    // afresh each time.
    constexpr int Mapping = 32 << 20;
    if (mallopt(M_TOP_PAD, Reserve) == 0 || mallopt(M_TRIM_THRESHOLD, 2 * Reserve) == 0 ||
        mallopt(M_MMAP_THRESHOLD, Mapping) == 0)
        return;
    const auto haut = [] { return reinterpret_cast<std::uintptr_t>(sbrk(0)); };
    const std::uintptr_t avant = haut();
    // Allocations under the mapping threshold are taken from the heap's
    // free top until it has to grow, which it then does by the reserve;
    // freed, they stay in the heap's top, marked from the lowest of them.
    // Held through volatiles, or the pairs are optimised away.
    constexpr std::size_t Bloc = 64 << 10;
    constexpr int NombreMax = 2048;
    static void* volatile blocs[NombreMax];
    std::uintptr_t debut = avant;
    int nombre = 0;
    while (nombre < NombreMax && haut() == avant) {
        void* bloc = std::malloc(Bloc);
        if (bloc == nullptr)
            break;
        blocs[nombre++] = bloc;
        debut = std::min(debut, reinterpret_cast<std::uintptr_t>(bloc));
    }
    for (int i = 0; i < nombre; ++i)
        std::free(blocs[i]);
    const std::uintptr_t fin = haut();
    const std::uintptr_t premier = (debut + Page - 1) & ~(Page - 1);
    if (fin > premier)
        // Advice only: refused, the heap keeps its ordinary pages.
        (void)madvise(reinterpret_cast<void*>(premier), fin - premier, MADV_HUGEPAGE);
#endif
}
