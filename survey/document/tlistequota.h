#pragma once
// The quotas of a survey document, kept so that they survive in the document
// and can be written back to the classic questionnaire and the quota file.
#include "base/tobjectlistwithstream.h"
#include "survey/document/tgroupequota.h"

class TListeQuota : public TTypedListWithStream<TGroupeQuota>
{
public:
    QString ClassName() const override { return QStringLiteral("TListeQuota"); }

    void LoadItem(TStream& flx) override;
    void SaveItem(int index, TStream& flx) override;

    TGroupeQuota* GetItem(int Index) const;
    // Replaces the quotas by copies of the source's; a quota whose copy
    // fails is left out.
    void Assign(const TListeQuota& Source);
    void Actualise(const TInfoObjetDV& IODV);
};
