#pragma once
#include "questionnaire/tstxquestionp.h"

// Entry settings of a numeric answer ("N" line).
class TStxQuanti : public TStxQuestionP
{
public:
    using TStxQuestionP::TStxQuestionP;
    QString ClassName() const override { return QStringLiteral("TStxQuanti"); }
    void Charger(TStringList& lignes) override;
    void Sauver(TStringList& lignes, int question) const override;
    bool Assign(const TStx& source) override;
    QString AsText() const override;

    // The unit, a short text of at most 255 characters.
    QString Unite;
    // An answer outside the limits is accepted.
    bool HorsLim = false;
    // Range and step of the gauge.
    qint32 Min = 0;
    qint32 Max = 0;
    qint32 Pas = 0;
    // Position of the gauge while entering; never stored.
    qint32 Curseur = 0;
};
