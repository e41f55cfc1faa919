/*
 * Waits for a lock found taken: tries 0 to 63 spin, 64 to 127 yield, later ones sleep 50
 * microseconds each.
 */
#include "platform/sectioncritique.h"

#include <chrono>
#include <thread>
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

void TSectionCritique::Attend()
{
    for (int essai = 0;; ++essai) {
        // The plain read first spares the cache line an exchange while the lock is held.
        if (!FPris.load(std::memory_order_relaxed) && !FPris.exchange(true, std::memory_order_acquire))
            return;
        if (essai < 64) {
#if defined(__x86_64__) || defined(__i386__)
            _mm_pause();
#endif
            continue;
        }
        if (essai < 128)
            std::this_thread::yield();
        else
            std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
}
