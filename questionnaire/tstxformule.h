#pragma once
#include "questionnaire/tstx.h"

// A formula of a question; it ends at its first ";" in the line ("S" line).
class TStxFormule : public TStx
{
public:
    using TStx::TStx;
    QString ClassName() const override { return QStringLiteral("TStxFormule"); }
    void Charger(TStringList& lignes) override;
    void Sauver(TStringList& lignes, int question) const override;
    bool Assign(const TStx& source) override;

    QString Formule;
};
