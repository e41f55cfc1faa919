#pragma once
// The quotas of a survey document, kept so that they survive in the document
// and can be written back to the classic questionnaire and the quota file.
#include "survey/document/tgroupequota.h"
#include "survey/document/tlisteactualisee.h"

class TListeQuota : public TListeActualisee<TGroupeQuota>
{
public:
    QString ClassName() const override { return QStringLiteral("TListeQuota"); }

    void LoadItem(TStream& flx) override;
    void SaveItem(int index, TStream& flx) override;

    // Replaces the quotas by copies of the source's; a quota whose copy
    // fails is left out.
    void Assign(const TListeQuota& Source);
};
