#pragma once
#include "questionnaire/tstx.h"

// Conditional answers: pairs of lines "... Formule : <formula>" and the line
// after it, kept as texts in `FormRep`. The item writes nothing.
class TStxRepCond : public TStx
{
public:
    using TStx::TStx;
    QString ClassName() const override { return QStringLiteral("TStxRepCond"); }
    void Charger(TStringList& lignes) override;
    // Copies `NumReponse` from any item; `FormRep` stays as it is.
    bool Assign(const TStx& source) override;

    TStringList FormRep;
};
