#include "platform/clock.h"

#include "platform/tdatetime.h"

namespace {
const SystemClock TheSystemClock;
const Clock* TheCurrentClock = &TheSystemClock;
} // namespace

const Clock& Clock::Current()
{
    return *TheCurrentClock;
}

const Clock* Clock::SetCurrent(const Clock* clock)
{
    const Clock* previous = TheCurrentClock;
    TheCurrentClock = clock ? clock : &TheSystemClock;
    return previous;
}

QDateTime SystemClock::Now() const
{
    return QDateTime::currentDateTime();
}

QDateTime CurrentDateTime()
{
    return Clock::Current().Now();
}

QDate Today()
{
    return CurrentDateTime().date();
}

double Now()
{
    return DateTimeToDouble(CurrentDateTime());
}
