#pragma once
// The expansion of a formula's variable list (DevelopperListeVariables),
// telling what it read: for the evaluation's survey of the references a
// formula's text holds.
#include <QChar>
#include <QList>
#include <QString>

// A range of a variable list as written: its letter and its two numbers in
// the order they stand.
struct PlageListeVariables
{
    QChar lettre;
    int premier = 0;
    int dernier = 0;
};
// The expansion DevelopperListeVariables makes ("V1;V3:V5;S2" gives
// "V1;V3;V4;V5;S2"), telling each range it reads (`plages`) and, for each
// item of the result in order, whether a range made it rather than the text
// (`engendres`).
QString DevelopperListeVariables(const QString& list, QList<PlageListeVariables>* plages,
                                 QList<bool>* engendres);
