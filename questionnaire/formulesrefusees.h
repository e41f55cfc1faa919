#pragma once
#include <QString>
#include <QStringList>

class TvultarParam;

// The formulas of a questionnaire that data entry will not read, each named
// by its question (display position) with its reason: the formulas of
// computed questions, which compute nothing (a stored value is kept), and
// the conditions of "R" items, which hold (the question is asked). Told to
// the operator when the study opens.
QStringList FormulesRefusees(TvultarParam& Param);

// What the operator reads for a condition that cannot be read.
QString MessageRefusConditionnel(const QString& Formule, qint32 Question, const QString& Refus);
