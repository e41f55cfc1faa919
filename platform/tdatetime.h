#pragma once
#include <QDate>
#include <QDateTime>

// TDateTime as stored by the original: a double counting days since
// 1899-12-30, the fraction being the time of day (for dates before that day
// the fraction still counts forward from midnight: -1.25 is 1899-12-29 06:00).
// These two functions are the one conversion between that number and Qt's
// date-time; the time is local wall-clock time, rounded to the millisecond.
double DateTimeToDouble(const QDateTime& dateTime);
QDateTime DoubleToDateTime(double value);
double DateToDouble(const QDate& date);
QDate DoubleToDate(double value);
