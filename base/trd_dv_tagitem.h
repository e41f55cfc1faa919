#pragma once
#include "base/tobjectlistwithstream.h"

#include <memory>
#include <QString>

class TRD_DV_LTag;

// One node of a tag tree: a category, or a tag inside it, holding child
// nodes in turn (owned). Every node of a tree knows the list the tree belongs
// to (`Owner`) and, below the top level, the node holding it (`Parent`).
// Stored as a list record whose block holds the category sub-block, then the
// children; unknown trailing bytes are kept and written back.
class TRD_DV_TagItem : public TObjectListWithStream
{
public:
    TRD_DV_TagItem(TRD_DV_LTag* AOwner = nullptr, TRD_DV_TagItem* AParent = nullptr);
    QString ClassName() const override { return QStringLiteral("TRD_DV_TagItem"); }

    void Init() override;
    void LoadItem(TStream& flx) override;
    void SaveItem(int index, TStream& flx) override;
    void LoadItems(TStream& flx) override;
    void SaveItems(TStream& flx) override;

    TRD_DV_TagItem* Items(int index) const;
    // Takes the node in: its tree gets this node's owner, and this node as parent.
    int Add(std::unique_ptr<TRD_DV_TagItem> Item);
    // A new empty child.
    TRD_DV_TagItem* Add();
    // First child of that category, the letters A to Z compared without case.
    TRD_DV_TagItem* SearchCategorie(const QString& Categorie) const;
    // Merges a tree into the children: Source's category is found (or added)
    // among them, then each child of Source is merged into it in turn.
    void AddTags(const TRD_DV_TagItem* Source);
    // A deep copy of Source (empty when Source is absent).
    void Assign(const TRD_DV_TagItem* Source);

    const QString& Categorie() const { return FCategorie; }
    void SetCategorie(const QString& value) { FCategorie = value; }
    TRD_DV_TagItem* Parent() const { return FParent; }
    void SetParent(TRD_DV_TagItem* value) { FParent = value; }
    TRD_DV_LTag* Owner() const { return FOwner; }
    // Sets the owner of this node and of all its descendants.
    void SetOwner(TRD_DV_LTag* value);

private:
    TRD_DV_TagItem* FParent = nullptr; // not owned
    TRD_DV_LTag* FOwner = nullptr;     // not owned
    QString FCategorie;
};

// Categories compare on the letters A to Z without case, other letters exactly.
bool MemeCategorie(const QString& a, const QString& b);
