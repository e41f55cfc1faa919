#pragma once
#include <QString>

// Date integers (year x 10000 + month x 100 + day, 0 for no date) and the time
// texts of date and time questions and formula functions. Dates are written
// and read with the process-wide RegionalSettings.
//
// Two-digit years: y below 100 becomes 1900 + y when y > 20, else 2000 + y.
//
// Date format codes: 1 d/m/y, 2 m/y, 3 d/m, 4 m/d/y, 5 y/m/d (d/m/y for
// DateTimeVersTexte), any other d/m/y; "/" being the date separator.
// Time format codes: 2 hours and minutes, 3 minutes and seconds, any other
// hours, minutes and seconds.

qint32 EncodeDateEntier(qint32 day, qint32 month, qint32 year);       // year unchanged
qint32 EncodeDateEntierSiecle(qint32 day, qint32 month, qint32 year); // two-digit-year rule
void DecodeDateEntier(qint32 date, qint32& day, qint32& month, qint32& year);

// "ddmmyy": no range check (day 32 passes). 0 when 4 characters or fewer or a
// part cannot be read.
qint32 JJMMAAVersDateEntier(const QString& text);
// "ddmmyyyy": 0 when 4 characters or fewer, a part cannot be read, or the day
// or month is out of range; any year is accepted.
qint32 JJMMAAAAVersDateEntier(const QString& text);
// A date written with "/", "-" or the date separator: "31/12/99" gives
// 19991231; "32/01/2014" and "1/2" give 0.
qint32 TexteVersDateEntier(const QString& text);

// The date in the short date format; EConvertError for an impossible date.
QString DateEntierVersTexteCourt(qint32 date);
QString DateEntierVersTexte(qint32 date, qint32 formatCode);
// `dateTime` is a TDateTime double (days since 1899-12-30); the parts keep the
// widths the short date format gives them.
QString DateTimeVersTexte(double dateTime, qint32 formatCode);
// Day, month and year are the first three runs of digits (missing year 1901,
// missing month 01), read with the date reader of the regional settings.
// Raises EConvertError when they make no date.
double TexteVersDateTime(const QString& text);

QString SecondesVersTexteCompact(qint32 seconds); // "hhmmss"
QString SecondesVersHHMMSS(qint32 seconds);       // "hh:mm:ss"
QString SecondesVersTexteHeure(qint32 seconds, qint32 formatCode);
// "hhmmss", "0" appended until six characters ("0130" is 5400); 0 when a pair
// cannot be read.
qint32 HHMMSSVersSecondes(const QString& text);
qint32 HHMMSSVersDuree(const QString& text, qint32 formatCode);
// Reads "12:30:15", "1h30", "2`30" (` marks minutes) and compact texts; a
// format code from 0 to 9 reads a duration in that format, any other code
// hours, minutes and seconds.
qint32 TexteVersSecondes(const QString& text, qint32 formatCode);
