#pragma once
#include <atomic>

// A recursive lock for state that one thread mostly has to itself, such as
// the column cache's copy of a data file, taken for every respondent of a
// pass. Taking it free is one atomic exchange and leaving it a plain store,
// half what a general mutex pays (two locked operations, about 12 ns here,
// as much as reading the respondent's cell). A thread that finds it taken
// spins a little, then yields, then sleeps in short steps: holders keep it
// for a file read at most. Its lock() and unlock() fit QMutexLocker and
// std::lock_guard.
class TSectionCritique
{
public:
    TSectionCritique() = default;
    TSectionCritique(const TSectionCritique&) = delete;
    TSectionCritique& operator=(const TSectionCritique&) = delete;

    void lock()
    {
        const void* moi = Moi();
        // Only this thread ever writes its own mark here, and clears it
        // before letting go: seeing it means holding the lock.
        if (FProprietaire.load(std::memory_order_relaxed) == moi) {
            ++FProfondeur;
            return;
        }
        if (FPris.exchange(true, std::memory_order_acquire))
            Attend();
        FProprietaire.store(moi, std::memory_order_relaxed);
        FProfondeur = 1;
    }

    void unlock()
    {
        if (--FProfondeur > 0)
            return;
        FProprietaire.store(nullptr, std::memory_order_relaxed);
        FPris.store(false, std::memory_order_release);
    }

private:
    // An address of this thread's own, without a call to the system.
    static const void* Moi()
    {
        static thread_local char marque;
        return &marque;
    }
    void Attend();

    std::atomic<bool> FPris{false};
    std::atomic<const void*> FProprietaire{nullptr};
    int FProfondeur = 0; // the holder's own count
};
