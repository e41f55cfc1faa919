#pragma once
#include "questionnaire/tstx.h"

// The correction file of a question ("C" line). Its line carries no answer
// number.
class TStxCorrige : public TStx
{
public:
    using TStx::TStx;
    QString ClassName() const override { return QStringLiteral("TStxCorrige"); }
    void Charger(TStringList& lignes) override;
    void Sauver(TStringList& lignes, int question) const override;
    bool Assign(const TStx& source) override;

    QString Fichier;
};
