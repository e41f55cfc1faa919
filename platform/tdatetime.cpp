#include "platform/tdatetime.h"

#include <cmath>

namespace {
const QDate Epoch(1899, 12, 30);
constexpr qint64 MSecsPerDay = 24LL * 60 * 60 * 1000;
} // namespace

double DateToDouble(const QDate& date)
{
    return double(Epoch.daysTo(date));
}

double DateTimeToDouble(const QDateTime& dateTime)
{
    const double days = DateToDouble(dateTime.date());
    const double fraction = double(dateTime.time().msecsSinceStartOfDay()) / double(MSecsPerDay);
    // Before the epoch the day part is negative but the time still counts forward.
    return days >= 0 ? days + fraction : days - fraction;
}

QDate DoubleToDate(double value)
{
    return DoubleToDateTime(value).date();
}

QDateTime DoubleToDateTime(double value)
{
    // Day numbers outside the years 1 to 9999 name no date the stored formats
    // can hold; they only come from damaged data (and would overflow below).
    if (!std::isfinite(value) || value < -693594.0 || value >= 2958466.0)
        return {};
    double whole = std::trunc(value);
    qint64 msecs = qint64(std::llround(std::fabs(value - whole) * double(MSecsPerDay)));
    if (msecs >= MSecsPerDay) { // rounding reached the next midnight
        msecs -= MSecsPerDay;
        whole += value >= 0 ? 1 : -1;
    }
    const QDate date = Epoch.addDays(qint64(whole));
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(int(msecs)));
}
