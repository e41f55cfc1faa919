#pragma once
#include "questionnaire/tvultarquestion.h"

// Type code 6: a program question behaves exactly as the base class.
class TvultarProg : public TVultarQuestion
{
public:
    TvultarProg() { TypeQuestion = TypeQ::Prog; }
    QString ClassName() const override { return QStringLiteral("TvultarProg"); }
};
