#pragma once
// The settings of the document's structure checks.
#include "platform/tobject.h"

#include <QString>

class TDVVerifQuestionnaire : public TObject
{
public:
    QString ClassName() const override { return QStringLiteral("TDVVerifQuestionnaire"); }
    void Clear() { VerifContTableauQuestion = true; }
    void Assign(const TDVVerifQuestionnaire& Source)
    {
        VerifContTableauQuestion = Source.VerifContTableauQuestion;
    }

    // The checks look into the questions of tables.
    bool VerifContTableauQuestion = true;
};
