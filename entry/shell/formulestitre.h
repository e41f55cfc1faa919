#pragma once
#include <QList>
#include <QString>

#include <functional>

// Reads a list of questions such as "Q1,Q3:Q7;": each item is a prefix letter
// and a number; "a:b" lists a to b (nothing when b < a); a number followed by
// "-" is left out.
void ListeQuestionsFormule(const QString& reference, QList<qint32>& liste);

// The text value of question n; empty for a question that does not exist.
using TValeurQuestion = std::function<QString(qint32 n)>;

// A text expression of a title formula: "&" joins parts, GAUCHE(Vn,k),
// DROITE(Vn,k) and STXT(Vn,d,k) cut question n's text value, Vn is that value
// and a quoted text is itself. An expression that cannot be read comes back
// as it was written.
QString FLeftRightStxt(const QString& formule, const TValeurQuestion& valeur);
