#pragma once
#include "questionnaire/tstx.h"

// A jump condition ("R" line): while `Formule` holds the route stays on the
// question, otherwise it goes on after question `Suite`. The formula may
// contain ";": the line ends with "Suite;" and the formula is everything
// between the first ";" and that last field.
class TStxConditionnel : public TStx
{
public:
    using TStx::TStx;
    QString ClassName() const override { return QStringLiteral("TStxConditionnel"); }
    void Charger(TStringList& lignes) override;
    void Sauver(TStringList& lignes, int question) const override;
    bool Assign(const TStx& source) override;

    QString Formule;
    qint32 Suite = 0;
};
