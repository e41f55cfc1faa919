/*
 * Pairs a type code and size with a value object built only when needed, and keeps such items in
 * an owning list. Only the type and size travel through the item's length-prefixed block, and
 * copying an item leaves its value behind. The type and size must be set before the value is first
 * used, since they decide which object the factory makes.
 */
#include "questionnaire/tvultarmetadataitem.h"

#include "base/streamio.h"
#include "platform/exception.h"

// ---------------------------------------------------------- TVultarMetaDataItem

void TVultarMetaDataItem::Init()
{
    TObjectWithStream::Init();
    FTailleData = 0;
    FTypeData = 0;
    if (FValue)
        FValue->Init();
}

void TVultarMetaDataItem::Assign(const TVultarMetaDataItem& source)
{
    if (&source == this)
        return;
    FTypeData = source.FTypeData;
    FTailleData = source.FTailleData;
    FUserData = source.FUserData;
}

void TVultarMetaDataItem::ClearValue()
{
    FValue.reset();
}

TVultarData* TVultarMetaDataItem::ValData() const
{
    // Built once and kept until ClearValue, so a type or size set afterwards doesn't reshape an
    // existing value.
    if (!FValue)
        FValue = TVultarData::CreateFromTypeData(FTypeData, FTailleData);
    return FValue.get();
}

void TVultarMetaDataItem::SetValData(const TVultarData& value)
{
    TVultarData* own = ValData();
    if (own != &value)
        own->Assign(value);
}

quint32 TVultarMetaDataItem::Size() const
{
    // Asking for the size creates the value too, which settles its type from then on.
    const qint64 size = ValData()->Size();
    return size != 0 ? static_cast<quint32>(size) : FTailleData;
}

void TVultarMetaDataItem::LoadStream(TStream& block)
{
    try {
        if (block.AtEnd())
            return;
        const qint32 length = StreamReadInt32(block);
        if (length <= 0)
            return;
        const qint64 end = block.Position() + length;
        // A short block gives zeros for what it lacks: length 1 reads the type and leaves the size
        // at 0. The fields are set only after both reads, so a read that throws keeps the former
        // definition.
        const quint8 typeData = block.Position() < end && !block.AtEnd() ? StreamReadByte(block) : 0;
        const quint32 tailleData = block.Position() < end && !block.AtEnd() ? StreamReadUInt32(block) : 0;
        // A value made for another type would write bytes of the wrong kind.
        if (typeData != FTypeData || tailleData != FTailleData)
            ClearValue();
        FTypeData = typeData;
        FTailleData = tailleData;
        block.SetPosition(qMin(end, block.Size()));
    } catch (const Exception& e) {
        SignaleErreur(QStringLiteral("Exception (%1) : %2").arg(e.ClassName(), e.Message()));
    }
}

void TVultarMetaDataItem::SaveStream(TStream& block)
{
    StreamWriteInt32(block, 1 + 4);
    StreamWriteByte(block, FTypeData);
    StreamWriteUInt32(block, FTailleData);
}

// ----------------------------------------------------- TVultarListMetaDataItems

TVultarMetaDataItem* TVultarListMetaDataItems::Add()
{
    auto item = New<TVultarMetaDataItem>();
    TVultarMetaDataItem* raw = item.get();
    Add(std::move(item));
    return raw;
}

int TVultarListMetaDataItems::Add(std::unique_ptr<TVultarMetaDataItem> item)
{
    return TTypedListWithStream::Add(std::move(item));
}

int TVultarListMetaDataItems::Add(std::unique_ptr<TObject> item)
{
    // A null pointer fails the cast too, and a refused object is freed with the unique_ptr.
    if (!dynamic_cast<TVultarMetaDataItem*>(item.get()))
        throw Exception(QStringLiteral("TVultarMetaDataItem attendu"));
    return TObjectListWithStream::Add(std::move(item));
}

void TVultarListMetaDataItems::LoadItem(TStream& flx)
{
    // Added before it is read, so an item with an empty block still keeps its place in the list.
    Add()->LoadFromStream(flx);
}

void TVultarListMetaDataItems::SaveItem(int index, TStream& flx)
{
    Items(index)->SaveToStream(flx);
}

void TVultarListMetaDataItems::Assign(const TVultarListMetaDataItems& source)
{
    // Clear would otherwise empty the source before it is copied.
    if (&source == this)
        return;
    Clear();
    for (int i = 0; i < source.Count(); ++i)
        Add()->Assign(*source.Items(i));
}
