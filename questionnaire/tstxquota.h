#pragma once
#include "base/tlist2int.h"
#include "base/tlistint.h"
#include "platform/tobjectlist.h"
#include "questionnaire/tstx.h"

// A dynamic quota of the questionnaire ("F;" line): the questions it counts
// and the combinations of (question, answer) pairs that make its cells.
class TStxQuota : public TStx
{
public:
    using TStx::TStx;
    QString ClassName() const override { return QStringLiteral("TStxQuota"); }
    // Never fails: a damaged line keeps what was read before the damage.
    void Charger(TStringList& lignes) override;
    // Quotas belong to the questionnaire: `question` is not written.
    void Sauver(TStringList& lignes, int question) const override;
    // Copies all but `TSL`.
    bool Assign(const TStx& source) override;

    TListInt Question;
    TObjectList<TList2Int> Combinaison;
    // A name in braces may hold ";".
    QString NomQuota;
    // Working lines of the entry screens, never stored.
    TStringList TSL;
};
