#pragma once
// A rotation group of the document: blocks of consecutive classic questions
// shown in a shuffled order. Its item record in the rotation list is the
// count and the blocks, followed by a sized block holding the group's title
// and shuffle flag. Make groups with `New<T>()`.
#include "survey/document/tlisteactualisee.h"
#include "survey/document/trotation.h"

class TGroupeRotation : public TListeActualisee<TRotation>
{
public:
    QString ClassName() const override { return QStringLiteral("TGroupeRotation"); }

    void LoadItem(TStream& flx) override;
    void SaveItem(int index, TStream& flx) override;
    void LoadItems(TStream& flx) override;
    void SaveItems(TStream& flx) override;
    void Init() override;

    QString Titre;
    bool Melange = false; // shuffle the blocks
};
