/*
 * Holds a page's default flag and a list of element references, with their streaming, copying and
 * refresh. The index read by LoadStream waits for Actualise to find the element; saving computes
 * it anew from the pointer. The list drops the items left without element at each refresh.
 */
#include "survey/document/tdvpagequestcalcul.h"

#include "base/streamio.h"
#include "survey/document/referencesdocument.h"
#include "survey/model/tinfoobjetdv.h"
#include "survey/model/tobjetdv.h"

void TDVListQuestItem::Init()
{
    TObjectWithStream::Init();
    FQuestIdx = -1;
    Quest = nullptr;
}

void TDVListQuestItem::Assign(const TDVListQuestItem& source)
{
    // An index left from an earlier load would not belong to the copied element.
    FQuestIdx = -1;
    Quest = source.Quest;
}

qint32 TDVListQuestItem::QuestIdx() const
{
    return Quest ? Quest->AbsoluteIndex() : -1;
}

void TDVListQuestItem::Actualise(const TInfoObjetDV& IODV)
{
    ActualiseReferenceElement(Quest, FQuestIdx, IODV, DocumentReferences(IODV));
}

void TDVListQuestItem::LoadStream(TStream& block)
{
    // A block is either empty or holds the index.
    if (!block.AtEnd())
        FQuestIdx = StreamReadInt32(block);
}

void TDVListQuestItem::SaveStream(TStream& block)
{
    // Without element the block stays empty, which LoadStream accepts by leaving the index alone.
    if (Quest)
        StreamWriteInt32(block, QuestIdx());
}

void TDVListQuest::LoadItem(TStream& flx)
{
    if (flx.AtEnd())
        return;
    auto item = New<TDVListQuestItem>();
    item->LoadFromStream(flx);
    Add(std::move(item));
}

void TDVListQuest::SaveItem(int index, TStream& flx)
{
    Items(index)->SaveToStream(flx);
}

TDVListQuestItem* TDVListQuest::Add()
{
    auto item = New<TDVListQuestItem>();
    TDVListQuestItem* ajoute = item.get();
    Add(std::move(item));
    return ajoute;
}

void TDVListQuest::Assign(const TDVListQuest& source)
{
    if (&source == this)
        return;
    Clear();
    for (int i = 0; i < source.Count(); ++i)
        Add()->Assign(*source.Items(i));
}

// A null quest finds the first item that has no element.
int TDVListQuest::IndexOfQuest(const TObjetDV* quest) const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Quest == quest)
            return i;
    return -1;
}

void TDVListQuest::Actualise(const TInfoObjetDV& IODV)
{
    // Runs backwards because Delete(i) moves the later items down. The test follows every kind of
    // notice, so loaded items need their load notice first.
    for (int i = Count() - 1; i >= 0; --i) {
        Items(i)->Actualise(IODV);
        if (!Items(i)->Quest)
            Delete(i);
    }
}

void TDVPageQuestCalcul::Init()
{
    TObjectWithStream::Init();
    FListQuest.Init();
    FListQuest.Clear();
    IsDefault = true;
}

void TDVPageQuestCalcul::Assign(const TDVPageQuestCalcul* source)
{
    // Runs before the null test, so a null source leaves the defaults: IsDefault true and an empty
    // list.
    Init();
    if (!source)
        return;
    IsDefault = source->IsDefault;
    FListQuest.Assign(source->FListQuest);
}

void TDVPageQuestCalcul::LoadStream(TStream& block)
{
    if (!block.AtEnd())
        IsDefault = StreamReadBool(block);
    if (!block.AtEnd())
        FListQuest.LoadFromStream(block);
}

void TDVPageQuestCalcul::SaveStream(TStream& block)
{
    StreamWriteBool(block, IsDefault);
    FListQuest.SaveToStream(block);
}
