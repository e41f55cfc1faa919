#pragma once
#include "questionnaire/tstx.h"

// A questionnaire file run as a sub-questionnaire ("Q" line).
class TStxQuestion : public TStx
{
public:
    using TStx::TStx;
    QString ClassName() const override { return QStringLiteral("TStxQuestion"); }
    void Charger(TStringList& lignes) override;
    void Sauver(TStringList& lignes, int question) const override;
    bool Assign(const TStx& source) override;

    QString Chemin;
};
