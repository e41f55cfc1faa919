#pragma once
#include "questionnaire/tstx.h"

// Settings of a sub-questionnaire question: the index it refers to ("X" line).
class TStxSSQuest : public TStx
{
public:
    using TStx::TStx;
    QString ClassName() const override { return QStringLiteral("TStxSSQuest"); }
    void Charger(TStringList& lignes) override;
    void Sauver(TStringList& lignes, int question) const override;
    bool Assign(const TStx& source) override;

    qint32 QuestionIndex = 0;
};
