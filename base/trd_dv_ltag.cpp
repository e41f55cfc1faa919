/*
 * Keeps the roots of tag trees and merges, copies, loads and saves them. Look-ups compare
 * categories through MemeCategorie, and a merge goes down a tree by handing each child to the
 * AddTags of the matching root. Loading and copying add an empty root first and let it fill
 * itself, so its owner is known before its children are created.
 */
#include "base/trd_dv_ltag.h"

#include "base/trd_dv_tagitem.h"

void TRD_DV_LTag::Init()
{
    TObjectListWithStream::Init();
    Clear();
}

TRD_DV_TagItem* TRD_DV_LTag::Items(int index) const
{
    return static_cast<TRD_DV_TagItem*>(TObjectListWithStream::Items(index));
}

int TRD_DV_LTag::Add(std::unique_ptr<TRD_DV_TagItem> Item)
{
    Item->SetOwner(this);
    Item->SetParent(nullptr);
    return TObjectListWithStream::Add(std::move(Item));
}

TRD_DV_TagItem* TRD_DV_LTag::Add()
{
    auto node = New<TRD_DV_TagItem>(this, nullptr);
    TRD_DV_TagItem* raw = node.get();
    Add(std::move(node));
    return raw;
}

int TRD_DV_LTag::IndexOfCategorie(const QString& Categorie) const
{
    for (int i = 0; i < Count(); ++i)
        if (MemeCategorie(Items(i)->Categorie(), Categorie))
            return i;
    return -1;
}

TRD_DV_TagItem* TRD_DV_LTag::SearchCategorie(const QString& Categorie) const
{
    const int i = IndexOfCategorie(Categorie);
    return i < 0 ? nullptr : Items(i);
}

// A category already present is reused and keeps its own spelling: merging colour with red and
// Blue into Colour with Red gives Colour with Red and Blue.
void TRD_DV_LTag::AddTags(const TRD_DV_TagItem* Source)
{
    if (!Source)
        return;
    TRD_DV_TagItem* cible = SearchCategorie(Source->Categorie());
    if (!cible) {
        cible = Add();
        cible->SetCategorie(Source->Categorie());
    }
    for (int i = 0; i < Source->Count(); ++i)
        cible->AddTags(Source->Items(i));
}

void TRD_DV_LTag::AddTags(const TRD_DV_LTag* Source)
{
    if (!Source || Source == this)
        return;
    for (int i = 0; i < Source->Count(); ++i)
        AddTags(Source->Items(i));
}

void TRD_DV_LTag::Assign(const TRD_DV_LTag* Source)
{
    if (Source == this)
        return;
    Init();
    if (!Source)
        return;
    for (int i = 0; i < Source->Count(); ++i)
        Add()->Assign(Source->Items(i));
}

void TRD_DV_LTag::LoadItem(TStream& flx)
{
    Add()->LoadFromStream(flx);
}

void TRD_DV_LTag::SaveItem(int index, TStream& flx)
{
    Items(index)->SaveToStream(flx);
}
