#pragma once
// The rotation groups of a survey document, kept so that they survive in the
// document and can be written back to the classic questionnaire. Questions
// are designated by their classic question numbers.
#include "survey/document/tgrouperotation.h"
#include "survey/document/tlisteactualisee.h"

class TListeRotation : public TListeActualisee<TGroupeRotation>
{
public:
    QString ClassName() const override { return QStringLiteral("TListeRotation"); }

    // Each group is a sized block holding the group's own items record.
    void LoadItem(TStream& flx) override;
    void SaveItem(int index, TStream& flx) override;
};
