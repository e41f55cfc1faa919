#pragma once
#include <QDate>
#include <QDateTime>

// Source of the current date and time. Code asks Clock::Current() (or the
// free helpers below) instead of the system so that tests can fix the time.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime Now() const = 0;

    static const Clock& Current();
    // Installs a clock (not owned); nullptr restores the system clock.
    // Returns the clock that was installed before.
    static const Clock* SetCurrent(const Clock* clock);
};

class SystemClock final : public Clock
{
public:
    QDateTime Now() const override;
};

// A clock that stands still until told otherwise.
class FixedClock final : public Clock
{
public:
    explicit FixedClock(const QDateTime& now) : FNow(now) {}
    QDateTime Now() const override { return FNow; }
    void Set(const QDateTime& now) { FNow = now; }
    void Advance(qint64 milliseconds) { FNow = FNow.addMSecs(milliseconds); }

private:
    QDateTime FNow;
};

class ScopedClock
{
public:
    explicit ScopedClock(const Clock& clock) : FPrevious(Clock::SetCurrent(&clock)) {}
    ~ScopedClock() { Clock::SetCurrent(FPrevious); }
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    const Clock* FPrevious;
};

QDateTime CurrentDateTime(); // Clock::Current().Now()
QDate Today();
double Now(); // the current date-time as a TDateTime double
