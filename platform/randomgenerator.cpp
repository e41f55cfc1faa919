/*
 * Draws go through the installed generator, held as a bare pointer that this code never deletes,
 * or through one shared, securely seeded generator when that pointer is null.
 */
#include "platform/randomgenerator.h"

#include <QRandomGenerator>

namespace {

class SystemRandom final : public RandomGenerator
{
public:
    SystemRandom() : FGenerator(QRandomGenerator::securelySeeded()) {}

    qint32 Random(qint32 range) override
    {
        return range <= 0 ? 0 : qint32(FGenerator.bounded(quint32(range)));
    }

    double RandomReal() override { return FGenerator.generateDouble(); }

private:
    QRandomGenerator FGenerator;
};

RandomGenerator& ProcessGenerator()
{
    // Built on the first draw that finds no generator installed, then kept for the whole run.
    static SystemRandom generator;
    return generator;
}

RandomGenerator* TheCurrentGenerator = nullptr;

} // namespace

RandomGenerator& RandomGenerator::Current()
{
    return TheCurrentGenerator ? *TheCurrentGenerator : ProcessGenerator();
}

RandomGenerator* RandomGenerator::SetCurrent(RandomGenerator* generator)
{
    RandomGenerator* previous = TheCurrentGenerator;
    TheCurrentGenerator = generator;
    return previous;
}

quint32 SeededRandom::Next()
{
    FSeed = FSeed * 134775813u + 1u;
    return FSeed;
}

qint32 SeededRandom::Random(qint32 range)
{
    if (range <= 0)
        return 0;
    // Scales the draw by its high bits instead of a remainder: a draw of 2147483648 with range 6
    // gives 12884901888 / 2^32 = 3.
    return qint32((quint64(Next()) * quint64(range)) >> 32);
}

double SeededRandom::RandomReal()
{
    return double(Next()) / 4294967296.0;
}

qint32 Random(qint32 range)
{
    return RandomGenerator::Current().Random(range);
}
