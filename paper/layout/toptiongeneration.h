#pragma once
// How a new layout treats the floating drawings of the old one.
#include "platform/tobject.h"

// Which floating drawings are destroyed when a layout is erased: all, those
// tied to no item, or none.
enum class TOMR_CasserGraph : qint32 { cgTous, cgNonLies, cgAucun };

class TOptionGeneration : public TObject
{
public:
    TOptionGeneration() { Init(); }
    QString ClassName() const override { return QStringLiteral("TOptionGeneration"); }

    void Init() { CasserGraph = TOMR_CasserGraph::cgTous; }

    TOMR_CasserGraph CasserGraph = TOMR_CasserGraph::cgTous;
};
