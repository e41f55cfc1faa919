#include "platform/sectioncritique.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <mutex>
#include <QMutexLocker>
#include <thread>
#include <vector>

// Threads that take the lock, often again within it, never see another
// inside: a plain counter they all add to loses nothing, and the section
// is never held by two at once.
TEST(SectionCritique, ExcludesOtherThreadsAndLetsTheHolderIn)
{
    TSectionCritique section;
    long compte = 0;
    std::atomic<int> dedans{0};
    std::atomic<int> chevauchements{0};
    constexpr int Fils = 4;
    constexpr int Tours = 20000;
    std::vector<std::thread> fils;
    for (int f = 0; f < Fils; ++f)
        fils.emplace_back([&, f] {
            for (int i = 0; i < Tours; ++i) {
                QMutexLocker verrou(&section);
                if (dedans.fetch_add(1) != 0)
                    ++chevauchements;
                // Taken again by its holder, as a load that opens the file does.
                if ((i + f) % 3 == 0) {
                    std::lock_guard encore(section);
                    ++compte;
                } else {
                    ++compte;
                }
                dedans.fetch_sub(1);
            }
        });
    for (std::thread& t : fils)
        t.join();
    EXPECT_EQ(compte, long(Fils) * Tours);
    EXPECT_EQ(chevauchements.load(), 0);
}

// A thread that finds the section held for a while, as during a file
// read, waits and then gets in; once left, it is free for anyone.
TEST(SectionCritique, AWaiterGetsInWhenTheHolderLeaves)
{
    TSectionCritique section;
    std::atomic<bool> tenu{false};
    std::atomic<bool> entre{false};
    std::thread porteur([&] {
        std::lock_guard verrou(section);
        {
            std::lock_guard encore(section);
            tenu = true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        EXPECT_FALSE(entre.load()); // still held after the inner unlock
    });
    while (!tenu)
        std::this_thread::yield();
    {
        std::lock_guard verrou(section);
        entre = true;
    }
    porteur.join();
    EXPECT_TRUE(entre.load());
    std::thread autre([&] { std::lock_guard verrou(section); });
    autre.join();
}
