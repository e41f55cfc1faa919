#pragma once
#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

// The regional settings the program was designed under: a French Windows
// system. They are fixed here and never taken from the host locale, so that
// stored dates, decimal commas and month names read and write the same on
// every machine. Tests install other settings through ScopedRegionalSettings.
//
// Formats follow the original's date-time pattern letters: d dd ddd dddd,
// m mm mmm mmmm (minutes right after an hour), yy yyyy, h hh, n nn, s ss,
// z zzz; "/" stands for the date separator, ":" for the time separator, and
// text in single or double quotes is copied. Letters are matched without case.
class RegionalSettings
{
public:
    QString ShortDateFormat;
    QString LongDateFormat;
    QString ShortTimeFormat;
    QString LongTimeFormat;
    QChar DateSeparator;
    QChar TimeSeparator;
    QChar DecimalSeparator;
    QChar ThousandSeparator;
    QStringList LongMonthNames;  // 0 = January
    QStringList ShortMonthNames; // 0 = January
    QStringList LongDayNames;    // 0 = Monday (ISO order)
    QStringList ShortDayNames;   // 0 = Monday (ISO order)
    // Two-digit years read by StrToDate land within this many years before
    // the current year and (100 - window) after it.
    int TwoDigitYearCenturyWindow = 50;

    // The French settings: "dd/MM/yyyy", "dddd d MMMM yyyy", "/", ":", ",".
    static RegionalSettings French();

    // The process-wide settings every conversion uses (French unless a test
    // installed others).
    static const RegionalSettings& Current();
    static void SetCurrent(const RegionalSettings& settings);

    QString FormatDateTime(const QString& format, const QDateTime& dateTime) const;
    QString DateToStr(const QDate& date) const;             // short date format
    QString TimeToStr(const QTime& time) const;             // long time format
    QString DateTimeToStr(const QDateTime& dateTime) const; // short date, then the time unless midnight

    // Reads a date written in the order of the short date format, its parts
    // separated by the date separator; a missing year is the current year
    // (from the clock seam). Raises EConvertError "'%s' n'est pas une date
    // correcte" when the text is not a valid date.
    QDate StrToDate(const QString& text) const;
    bool TryStrToDate(const QString& text, QDate& date) const;

    // ISO 8601 week number (weeks start on Monday, week 1 holds 4 January).
    static int WeekOfTheYear(const QDate& date);
};

// Installs settings for the lifetime of the object and restores the previous
// ones afterwards.
class ScopedRegionalSettings
{
public:
    explicit ScopedRegionalSettings(const RegionalSettings& settings);
    ~ScopedRegionalSettings();
    ScopedRegionalSettings(const ScopedRegionalSettings&) = delete;
    ScopedRegionalSettings& operator=(const ScopedRegionalSettings&) = delete;

private:
    RegionalSettings FPrevious;
};
