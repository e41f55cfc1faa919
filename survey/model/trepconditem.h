#pragma once
// The conditions of the answers of one choice question, gathered by the
// question: one item per answer that has conditions.
#include "platform/tobject.h"
#include "platform/tobjectlist.h"

#include <memory>

class TLAffCondRep;
class TObjetDV;

class TRepCondItem : public TObject
{
public:
    QString ClassName() const override { return QStringLiteral("TRepCondItem"); }

    qint32 NumReponse = 0;              // 1-based number of the answer
    TLAffCondRep* Conditions = nullptr; // the answer's list, not owned
    TObjetDV* ReponseDV = nullptr;      // the answer element
    qint32 IdxReponse = -1;             // position among the question's children
};

class TLRepCond : public TObjectList<TRepCondItem>
{
public:
    using TObjectList::Add;
    // A new empty item, appended.
    TRepCondItem* Add()
    {
        auto item = std::make_unique<TRepCondItem>();
        TRepCondItem* nouveau = item.get();
        Add(std::move(item));
        return nouveau;
    }
};
