#pragma once
// The cells of one quota, each stored as a sized block holding its couples.
#include "survey/document/tcombinaison.h"
#include "survey/document/tlisteactualisee.h"

class TListeCombinaison : public TListeActualisee<TCombinaison>
{
public:
    QString ClassName() const override { return QStringLiteral("TListeCombinaison"); }

    void LoadItem(TStream& flx) override;
    void SaveItem(int index, TStream& flx) override;

    // Replaces the cells by copies of the source's: new couples with the same
    // numbers, the same text and quantity.
    void Assign(const TListeCombinaison& Src);
};
