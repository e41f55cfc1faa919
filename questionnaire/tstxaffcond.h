#pragma once
#include "questionnaire/tstx.h"

// Displays answer `NumReponse` only while `Formule` holds ("P" line). The
// formula is the rest of the line and may contain ";".
class TStxAffCond : public TStx
{
public:
    using TStx::TStx;
    QString ClassName() const override { return QStringLiteral("TStxAffCond"); }
    void Charger(TStringList& lignes) override;
    void Sauver(TStringList& lignes, int question) const override;
    bool Assign(const TStx& source) override;

    QString Formule;
};
