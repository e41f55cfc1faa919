#pragma once
// The mandatory-answer tests of the page script and the reminders drawn on
// unanswered questions.
#include <QString>

class TStringList;

// Couleur: the reminder colour as "#RRGGBB".
void GenJvsTraiteResult(TStringList& Lines, const QString& Couleur);
void GenJvsVerifRadioB(TStringList& Lines);
void GenJvsVerifValueMultiple(TStringList& Lines);
// Keeps one answer per rank column of a ranking grid.
void GenJvsVerifOrdonnees(TStringList& Lines);
