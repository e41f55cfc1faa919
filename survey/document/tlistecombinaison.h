#pragma once
// The cells of one quota, each stored as a sized block holding its couples.
#include "base/tobjectlistwithstream.h"
#include "survey/document/tcombinaison.h"

class TListeCombinaison : public TTypedListWithStream<TCombinaison>
{
public:
    QString ClassName() const override { return QStringLiteral("TListeCombinaison"); }

    void LoadItem(TStream& flx) override;
    void SaveItem(int index, TStream& flx) override;

    TCombinaison* GetItem(int Index) const;
    // Replaces the cells by copies of the source's: new couples with the same
    // numbers, the same text and quantity.
    void Assign(const TListeCombinaison& Src);
    void Actualise(const TInfoObjetDV& IODV);
};
