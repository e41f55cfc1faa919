#pragma once
#include "questionnaire/tstxquestionp.h"

// Entry settings of a time answer ("H" line).
class TStxHeure : public TStxQuestionP
{
public:
    using TStxQuestionP::TStxQuestionP;
    QString ClassName() const override { return QStringLiteral("TStxHeure"); }
    void Charger(TStringList& lignes) override;
    void Sauver(TStringList& lignes, int question) const override;
    bool Assign(const TStx& source) override;
    QString AsText() const override;

    qint32 Presentation = 0;
    // The answer is the system time.
    bool HrSys = false;
    bool Defaut = false;
    QString HeureDef;
};
