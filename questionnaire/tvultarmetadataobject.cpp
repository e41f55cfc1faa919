/*
 * Groups a metadata definition with a list of data items, adds an answer number in the derived
 * class, and keeps such objects in a list. Streams carry the definition and the number, each in
 * its own length-prefixed sub-block; the data items aren't written here. The derived class calls
 * the base first when loading and saving, which fixes the order of the sub-blocks.
 */
#include "questionnaire/tvultarmetadataobject.h"

#include "base/streamio.h"
#include "platform/exception.h"

// ------------------------------------------------------- TVultarMetaDataObject

template <class F> void TVultarMetaDataObject::LireSousBloc(TStream& block, F read)
{
    try {
        if (block.AtEnd())
            return;
        const qint32 length = StreamReadInt32(block);
        if (length <= 0)
            return;
        // The end is fixed before the callback runs, so the next sub-block starts at the right
        // place however much was read. A length of 8 whose reader takes 4 bytes still moves on by
        // 8; the cap at Size() covers a length running past the block. After an exception the
        // position stays where the failure left it.
        const qint64 end = block.Position() + length;
        read(block);
        block.SetPosition(qMin(end, block.Size()));
    } catch (const Exception& e) {
        SignaleErreur(QStringLiteral("Exception (%1) : %2").arg(e.ClassName(), e.Message()));
    }
}

void TVultarMetaDataObject::Init()
{
    TObjectWithStream::Init();
    InitDefinition();
    FDataList.Clear();
}

void TVultarMetaDataObject::InitDefinition()
{
    FDefinition.Init();
}

void TVultarMetaDataObject::AssignDefinition(const TVultarMetaDataObject& source)
{
    if (&source == this)
        return;
    InitDefinition();
    FDefinition.Assign(source.FDefinition);
}

void TVultarMetaDataObject::AssignAll(const TVultarMetaDataObject& source)
{
    if (&source == this)
        return;
    Init();
    AssignDefinition(source);
    FDataList.Assign(source.FDataList);
}

TVultarMetaDataItem* TVultarMetaDataObject::AddData()
{
    return FDataList.Add();
}

TVultarMetaDataItem* TVultarMetaDataObject::AddData(quint8 aTypeData, quint32 tailleData)
{
    TVultarMetaDataItem* item = FDataList.Add();
    // Set before the item is handed out, because its value is made from them on first use.
    item->SetTypeData(aTypeData);
    item->SetTailleData(tailleData);
    return item;
}

void TVultarMetaDataObject::DeleteData(TVultarMetaDataItem* item)
{
    FDataList.Remove(item);
}

void TVultarMetaDataObject::RazData()
{
    FDataList.Clear();
}

void TVultarMetaDataObject::LoadStream(TStream& block)
{
    LireSousBloc(block, [this](TStream& b) { FDefinition.LoadFromStream(b); });
}

void TVultarMetaDataObject::SaveStream(TStream& block)
{
    // Buffered so that the byte length can be written ahead of the content, as LireSousBloc
    // expects.
    TMemoryStream definition;
    FDefinition.SaveToStream(definition);
    StreamWriteInt32(block, static_cast<qint32>(definition.Size()));
    definition.SaveToStream(block);
}

// ------------------------------------------------ TVultarMetaDataObjectReponse

void TVultarMetaDataObjectReponse::InitDefinition()
{
    TVultarMetaDataObject::InitDefinition();
    FNumReponse = 0;
}

void TVultarMetaDataObjectReponse::AssignDefinition(const TVultarMetaDataObject& source)
{
    if (&source == this)
        return;
    TVultarMetaDataObject::AssignDefinition(source);
    if (auto* other = dynamic_cast<const TVultarMetaDataObjectReponse*>(&source))
        FNumReponse = other->FNumReponse;
}

void TVultarMetaDataObjectReponse::LoadStream(TStream& block)
{
    TVultarMetaDataObject::LoadStream(block);
    // A block that ends after the definition leaves FNumReponse unchanged.
    LireSousBloc(block, [this](TStream& b) {
        if (!b.AtEnd())
            FNumReponse = StreamReadInt32(b);
    });
}

void TVultarMetaDataObjectReponse::SaveStream(TStream& block)
{
    TVultarMetaDataObject::SaveStream(block);
    // Byte length of the one Int32 that follows.
    StreamWriteInt32(block, 4);
    StreamWriteInt32(block, FNumReponse);
}

// --------------------------------------------------- TVultarMetaDataObjectList

TVultarMetaDataObjectReponse* TVultarMetaDataObjectList::Add()
{
    auto object = New<TVultarMetaDataObjectReponse>();
    TVultarMetaDataObjectReponse* raw = object.get();
    Add(std::move(object));
    return raw;
}

void TVultarMetaDataObjectList::LoadItem(TStream& flx)
{
    Add()->LoadFromStream(flx);
}

void TVultarMetaDataObjectList::SaveItem(int index, TStream& flx)
{
    Items(index)->SaveToStream(flx);
}

void TVultarMetaDataObjectList::Assign(const TVultarMetaDataObjectList& source)
{
    if (&source == this)
        return;
    Clear();
    // Takes over definitions and answer numbers only, so the new objects start without data items.
    for (int i = 0; i < source.Count(); ++i)
        Add()->AssignDefinition(*source.Items(i));
}

void TVultarMetaDataObjectList::RazData()
{
    // Empties the data of each object but keeps the objects and their definitions, unlike Clear.
    for (int i = 0; i < Count(); ++i)
        Items(i)->RazData();
}
