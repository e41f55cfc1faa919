#pragma once
// Page-script functions of date questions: the calendars (from the
// document's calendar script file), reading a date in the document's date
// order (1 year/month/day, 2 month/day/year, else day/month/year), the range
// check and the handler that fills another date field and compares dates.
class TStringList;

void GenJvsCalendrier(TStringList& Lines);
