#pragma once
// The rotation groups of a survey document, kept so that they survive in the
// document and can be written back to the classic questionnaire. Questions
// are designated by their classic question numbers.
#include "base/tobjectlistwithstream.h"
#include "survey/document/tgrouperotation.h"

class TListeRotation : public TTypedListWithStream<TGroupeRotation>
{
public:
    QString ClassName() const override { return QStringLiteral("TListeRotation"); }

    // Each group is a sized block holding the group's own items record.
    void LoadItem(TStream& flx) override;
    void SaveItem(int index, TStream& flx) override;

    // Null when the index is outside the list.
    TGroupeRotation* GetItem(int Index) const;
    // Renumbers the blocks' bounds through an insertion or a deletion.
    void Actualise(const TInfoObjetDV& IODV);
};
