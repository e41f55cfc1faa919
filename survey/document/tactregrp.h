#pragma once
// One rule of a regrouping action: the classic questions regrouped, the
// formulas of the rule and the number of occurrences. Make rules with
// `New<T>()`.
#include "base/tlistint.h"
#include "base/tobjectwithstream.h"
#include "survey/document/tlactformule.h"

#include <QString>

class TActRegrp : public TObjectWithStream
{
public:
    QString ClassName() const override { return QStringLiteral("TActRegrp"); }

    // Int32 question count, the numbers, the formula list record, Int32
    // NbOccurence; each part read only while bytes remain.
    void LoadStream(TStream& block) override;
    void SaveStream(TStream& block) override;
    void Init() override;
    // The questions, the formulas (copied) and the number of occurrences.
    void Assign(const TActRegrp& Source);

    // "Regroupement(Q3, Q7)"; empty without questions.
    QString Information() const;

    TLActFormule& Formules() { return FFormules; }
    const TLActFormule& Formules() const { return FFormules; }
    TListInt& Questions() { return FQuestions; }
    const TListInt& Questions() const { return FQuestions; }

    qint32 NbOccurence = 1;

private:
    TLActFormule FFormules;
    TListInt FQuestions; // classic question numbers
};
