#pragma once
#include "base/tobjectlistwithstream.h"
#include "base/tobjectwithstream.h"
#include "questionnaire/tvultarmetadatadefine.h"
#include "questionnaire/tvultarmetadataitem.h"

// A metadata definition plus the items holding values. Only the definition
// is stored in the object's block; the values travel through the metadata
// side store.
class TVultarMetaDataObject : public TObjectWithStream
{
public:
    TVultarMetaDataObject() = default;
    QString ClassName() const override { return QStringLiteral("TVultarMetaDataObject"); }

    void LoadStream(TStream& block) override;
    void SaveStream(TStream& block) override;
    void Init() override;

    virtual void AssignDefinition(const TVultarMetaDataObject& source);
    // `Init`, the definition, then copies of the data items (definitions
    // only, no values).
    virtual void AssignAll(const TVultarMetaDataObject& source);
    virtual void InitDefinition();

    TVultarMetaDataItem* AddData();
    TVultarMetaDataItem* AddData(quint8 aTypeData, quint32 tailleData = 0);
    // Frees the item when it belongs to the list; anything else is ignored.
    void DeleteData(TVultarMetaDataItem* item);
    void RazData();

    int DataCount() const { return FDataList.Count(); }
    TVultarListMetaDataItems& DataList() { return FDataList; }
    const TVultarListMetaDataItems& DataList() const { return FDataList; }
    TVultarMetaDataDefine& Definition() { return FDefinition; }
    const TVultarMetaDataDefine& Definition() const { return FDefinition; }
    void SetDefinition(const TVultarMetaDataDefine& value) { FDefinition.Assign(value); }

protected:
    virtual void SignaleErreur(const QString&) {}
    // Reads a sub-block of `block` (int32 length, then `read`) and positions
    // after it, or at the block's end when the length runs past it.
    template <class F> void LireSousBloc(TStream& block, F read);

private:
    TVultarListMetaDataItems FDataList;
    TVultarMetaDataDefine FDefinition;
};

// The metadata of one answer of a question.
class TVultarMetaDataObjectReponse : public TVultarMetaDataObject
{
public:
    TVultarMetaDataObjectReponse() = default;
    QString ClassName() const override { return QStringLiteral("TVultarMetaDataObjectReponse"); }

    void LoadStream(TStream& block) override;
    void SaveStream(TStream& block) override;
    void AssignDefinition(const TVultarMetaDataObject& source) override;
    void InitDefinition() override;

    // 1-based answer number.
    qint32 NumReponse() const { return FNumReponse; }
    void SetNumReponse(qint32 value) { FNumReponse = value; }

private:
    qint32 FNumReponse = 0;
};

class TVultarMetaDataObjectList : public TTypedListWithStream<TVultarMetaDataObjectReponse>
{
public:
    TVultarMetaDataObjectList() = default;
    QString ClassName() const override { return QStringLiteral("TVultarMetaDataObjectList"); }

    using TTypedListWithStream::Add;
    // Appends a new per-answer object.
    TVultarMetaDataObjectReponse* Add();

    void LoadItem(TStream& flx) override;
    void SaveItem(int index, TStream& flx) override;
    // One new per-answer object per source object, with its definition.
    void Assign(const TVultarMetaDataObjectList& source);
    void RazData();
};
