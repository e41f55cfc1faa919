#include "survey/model/tdvsreprisecriteres.h"

#include "base/streamio.h"
#include "platform/exception.h"

void TDVSRepriseCritere::Init()
{
    TObjectWithStream::Init();
    NonRepondu = false;
    NumQuest = 0;
}

void TDVSRepriseCritere::LoadStream(TStream& block)
{
    if (!block.AtEnd())
        NonRepondu = StreamReadBool(block);
    if (!block.AtEnd())
        NumQuest = StreamReadInt32(block);
}

void TDVSRepriseCritere::SaveStream(TStream& block)
{
    StreamWriteBool(block, NonRepondu);
    StreamWriteInt32(block, NumQuest);
}

void TDVSRepriseCritere::Assign(const TDVSRepriseCritere& Source)
{
    NonRepondu = Source.NonRepondu;
    NumQuest = Source.NumQuest;
}

void TDVSRepriseCriteres::LoadItem(TStream& flx)
{
    auto item = New<TDVSRepriseCritere>();
    try {
        item->LoadFromStream(flx);
    } catch (const Exception&) {
        return;
    }
    Add(std::move(item));
}

void TDVSRepriseCriteres::SaveItem(int index, TStream& flx)
{
    Items(index)->SaveToStream(flx);
}

TDVSRepriseCritere* TDVSRepriseCriteres::Add()
{
    auto item = New<TDVSRepriseCritere>();
    TDVSRepriseCritere* p = item.get();
    Add(std::move(item));
    return p;
}

void TDVSRepriseCriteres::Assign(const TDVSRepriseCriteres& Source)
{
    if (&Source == this)
        return;
    Clear();
    for (int i = 0; i < Source.Count(); ++i)
        Add()->Assign(*Source.Items(i));
}
