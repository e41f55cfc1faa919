#pragma once
// The custom layout screens of a study, kept as ini-style lines inside the
// entry options. Only the lines record lives here; the screens themselves
// are built by the window that shows them.
#include "base/tobjectlistwithstream.h"

#include <QStringList>

class TSaisieMEPVultar : public TObjectListWithStream
{
public:
    TSaisieMEPVultar() = default;
    QString ClassName() const override { return QStringLiteral("TSaisieMEPVultar"); }

    // Version 0 (the only one written): the whole block is the lines, each
    // ended by a carriage return and line feed.
    void LoadItems(TStream& flx) override;
    void SaveItems(TStream& flx) override;
    // The item list stays empty; these are never reached for version 0.
    void LoadItem(TStream& flx) override;
    void SaveItem(int index, TStream& flx) override;
    void Assign(const TSaisieMEPVultar& Source) { ListeSMEP = Source.ListeSMEP; }

    QStringList ListeSMEP;
};
