#pragma once
// The formulas of an assignment action or of a regrouping rule.
#include "survey/document/tactformule.h"
#include "survey/document/tlactobjets.h"

class TLActFormule : public TLActObjets<TActFormule>
{
public:
    QString ClassName() const override { return QStringLiteral("TLActFormule"); }
};
