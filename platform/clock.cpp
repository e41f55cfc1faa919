#include "platform/clock.h"

#include "platform/tdatetime.h"

#include <limits>

namespace {
constexpr qint64 MSecsPerDay = 24LL * 60 * 60 * 1000;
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
    if (&Clock::Current() != &TheSystemClock)
        return DateTimeToDouble(CurrentDateTime());
    // The local time of the system clock costs the system a look at its
    // time-zone file on every call; records read by the million stamp the
    // time each. The offset from UTC is asked once a minute instead: zones
    // change their offset on whole minutes.
    thread_local qint64 minuteConnue = std::numeric_limits<qint64>::min();
    thread_local qint64 decalageMs = 0;
    const qint64 utc = QDateTime::currentMSecsSinceEpoch();
    const qint64 minute = utc >= 0 ? utc / 60000 : (utc - 59999) / 60000;
    if (minute != minuteConnue) {
        const QDateTime local = QDateTime::fromMSecsSinceEpoch(utc, Qt::LocalTime);
        decalageMs = qint64(local.offsetFromUtc()) * 1000;
        minuteConnue = minute;
    }
    const qint64 local = utc + decalageMs;
    const qint64 jour = local >= 0 ? local / MSecsPerDay : (local - (MSecsPerDay - 1)) / MSecsPerDay;
    const qint64 dansJour = local - jour * MSecsPerDay;
    // The same sum as DateTimeToDouble: whole days since 1899-12-30, then
    // the fraction of the day.
    const double jours = double(jour + 25569);
    const double fraction = double(dansJour) / double(MSecsPerDay);
    return jours >= 0 ? jours + fraction : jours - fraction;
}
