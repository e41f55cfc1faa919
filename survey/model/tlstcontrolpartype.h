#pragma once
// The controls of a survey element, stored in the element's block.
#include "base/tobjectlistwithstream.h"
#include "survey/model/tcontrolpartypeitem.h"

class TLstControlParType : public TTypedListWithStream<TControlParTypeItem>
{
public:
    QString ClassName() const override { return QStringLiteral("TLstControlParType"); }

    void LoadItem(TStream& flx) override;
    void SaveItem(int index, TStream& flx) override;

    using TTypedListWithStream::Add;
    // A new control with its defaults, appended.
    TControlParTypeItem* Add();
    void Assign(const TLstControlParType& source);

    void Actualise(const TInfoObjetDV& iodv);
    // True when the list holds controls and every one is a formula.
    bool UseFormule() const;
    // The item's own index; else the first control sharing its source
    // question, a value, the message or an operator with it; -1.
    int IndexOfItem(const TControlParTypeItem* item) const;
};
