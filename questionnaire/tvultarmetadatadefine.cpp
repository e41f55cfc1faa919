/*
 * Describes a set of metadata by an answer count and a list of items, stored in that order, which
 * LoadStream and SaveStream must share.
 */
#include "questionnaire/tvultarmetadatadefine.h"

#include "base/streamio.h"

void TVultarMetaDataDefine::Init()
{
    TObjectWithStream::Init();
    FDatas.Clear();
}

void TVultarMetaDataDefine::Assign(const TVultarMetaDataDefine& source)
{
    if (&source == this)
        return;
    Init();
    FDatas.Assign(source.FDatas);
    FNbReponses = source.FNbReponses;
}

quint32 TVultarMetaDataDefine::MaxDataSize() const
{
    quint32 result = 0;
    for (int i = 0; i < FDatas.Count(); ++i)
        result = qMax(result, FDatas.Items(i)->Size());
    return result;
}

void TVultarMetaDataDefine::LoadStream(TStream& block)
{
    // An empty block leaves the count and the items as they are, without an error.
    if (block.AtEnd())
        return;
    FNbReponses = StreamReadInt32(block);
    FDatas.LoadFromStream(block);
}

void TVultarMetaDataDefine::SaveStream(TStream& block)
{
    StreamWriteInt32(block, FNbReponses);
    FDatas.SaveToStream(block);
}
