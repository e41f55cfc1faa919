#pragma once
// The rules of a regrouping action.
#include "survey/document/tactregrp.h"
#include "survey/document/tlactobjets.h"

class TLActRegrp : public TLActObjets<TActRegrp>
{
public:
    QString ClassName() const override { return QStringLiteral("TLActRegrp"); }
};
