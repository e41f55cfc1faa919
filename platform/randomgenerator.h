#pragma once
#include <QtGlobal>

// The process-wide pseudo-random generator (seeded once at first use), behind
// a seam so that tests draw a known sequence.
class RandomGenerator
{
public:
    virtual ~RandomGenerator() = default;
    // A whole number in 0 .. range - 1; 0 when range is 0 or less.
    virtual qint32 Random(qint32 range) = 0;
    // A real in [0, 1).
    virtual double RandomReal() = 0;

    static RandomGenerator& Current();
    // Installs a generator (not owned); nullptr restores the process-wide one.
    // Returns the generator that was installed before.
    static RandomGenerator* SetCurrent(RandomGenerator* generator);
};

// A reproducible generator: the classic linear congruential sequence
// (seed x 134775813 + 1 modulo 2^32), the draw taken from the high bits.
class SeededRandom final : public RandomGenerator
{
public:
    explicit SeededRandom(quint32 seed = 0) : FSeed(seed) {}
    void SetSeed(quint32 seed) { FSeed = seed; }
    quint32 Seed() const { return FSeed; }
    qint32 Random(qint32 range) override;
    double RandomReal() override;

private:
    quint32 Next();
    quint32 FSeed;
};

class ScopedRandom
{
public:
    explicit ScopedRandom(RandomGenerator& generator) : FPrevious(RandomGenerator::SetCurrent(&generator)) {}
    ~ScopedRandom() { RandomGenerator::SetCurrent(FPrevious); }
    ScopedRandom(const ScopedRandom&) = delete;
    ScopedRandom& operator=(const ScopedRandom&) = delete;

private:
    RandomGenerator* FPrevious;
};

// RandomGenerator::Current().Random(range)
qint32 Random(qint32 range);
