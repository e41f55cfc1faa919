#pragma once
#include "questionnaire/tstxquestionp.h"

// Entry settings of a date answer ("D" line).
class TStxDate : public TStxQuestionP
{
public:
    using TStxQuestionP::TStxQuestionP;
    QString ClassName() const override { return QStringLiteral("TStxDate"); }
    // A date item that has been read always has a reference date ("0000"
    // when the line gives none) and a presentation (1 by default).
    void Charger(TStringList& lignes) override;
    void Sauver(TStringList& lignes, int question) const override;
    bool Assign(const TStx& source) override;
    QString AsText() const override;

    // The answer is the system date.
    bool DtSys = false;
    bool Defaut = false;
    // Reference date.
    QString Ref;
    QString DateDef;
    qint32 Presentation = 0;
};
