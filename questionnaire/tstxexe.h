#pragma once
#include "questionnaire/tstx.h"

// A program launched from a question ("A" line).
class TStxExe : public TStx
{
public:
    using TStx::TStx;
    QString ClassName() const override { return QStringLiteral("TStxExe"); }
    void Charger(TStringList& lignes) override;
    void Sauver(TStringList& lignes, int question) const override;
    bool Assign(const TStx& source) override;

    QString Chemin;
};
