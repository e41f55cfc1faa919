#pragma once
#include "questionnaire/tstx.h"

// Number of decimals of a computed question ("G" line).
class TStxCalcule : public TStx
{
public:
    using TStx::TStx;
    QString ClassName() const override { return QStringLiteral("TStxCalcule"); }
    void Charger(TStringList& lignes) override;
    void Sauver(TStringList& lignes, int question) const override;
    bool Assign(const TStx& source) override;

    qint32 NbDecimal = 0;
};
