#pragma once
#include "base/tobjectlistwithstream.h"

#include <memory>
#include <QString>

class TRD_DV_TagItem;

// The top-level tag categories of one owner (questionnaire, question,
// survey element), each the root of a tree of `TRD_DV_TagItem`.
class TRD_DV_LTag : public TObjectListWithStream
{
public:
    TRD_DV_LTag() = default;
    QString ClassName() const override { return QStringLiteral("TRD_DV_LTag"); }

    void Init() override;
    void LoadItem(TStream& flx) override;
    void SaveItem(int index, TStream& flx) override;

    TRD_DV_TagItem* Items(int index) const;
    // Takes the tree in as a top-level node: owner this list, no parent.
    int Add(std::unique_ptr<TRD_DV_TagItem> Item);
    TRD_DV_TagItem* Add();
    int IndexOfCategorie(const QString& Categorie) const;
    TRD_DV_TagItem* SearchCategorie(const QString& Categorie) const;
    // Merges one tree, or every tree of a list, into the top level.
    void AddTags(const TRD_DV_TagItem* Source);
    void AddTags(const TRD_DV_LTag* Source);
    // A deep copy; an absent Source leaves the list empty.
    void Assign(const TRD_DV_LTag* Source);
};
