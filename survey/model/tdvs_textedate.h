#pragma once
#include <QString>
#include <QtGlobal>

class TvultarDate;

// The page's expression writing a date question's text as data entry writes
// it under grouping code Regroupe (its day and month names, its separators
// and orders from the regional settings the page is generated under).
// Valeur is the expression of the day serial, null when unanswered. Empty
// when the settings' formats cannot be written (a format calling itself).
QString TexteDateJs(const TvultarDate& Question, qint32 Regroupe, const QString& Valeur);

// The regional settings the page reads a date text under
// (FmDateTexteReglages): the order of the short date format, the date and
// time separators, the window of two-digit years.
QString ReglagesDatesJs();
