#pragma once
#include "questionnaire/tstxquestionp.h"

// Entry settings of a closed answer ("U" line). Its "¤" marks are matched
// without regard to case or French accents.
class TStxQuali : public TStxQuestionP
{
public:
    using TStxQuestionP::TStxQuestionP;
    QString ClassName() const override { return QStringLiteral("TStxQuali"); }
    void Charger(TStringList& lignes) override;
    void Sauver(TStringList& lignes, int question) const override;
    bool Assign(const TStx& source) override;
    QString AsText() const override;

    // Minimum number of answers.
    qint32 Min = 0;
    QString FichierMap;
    // Answers may be added while entering; a line without its mark clears it.
    bool AjouterRep = true;
};
