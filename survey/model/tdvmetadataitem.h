#pragma once
// One metadata field of a question or an answer of the survey document, and
// the list of such fields. A field has a type code of the classic metadata
// (code 8: the size of an open-text question; code 9: the metadata of
// another question), a size, maybe a question it refers to, and fields
// added automatically with it. Make objects with `New<T>()`.
#include "base/tobjectlistwithstream.h"
#include "base/tobjectwithstream.h"

#include <memory>

class TDVMetaDataItems;
class TInfoObjetDV;
class TObjetDV;

class TDVMetaDataItem : public TObjectWithStream
{
public:
    explicit TDVMetaDataItem(TDVMetaDataItems* AOwner = nullptr);
    ~TDVMetaDataItem() override;
    QString ClassName() const override { return QStringLiteral("TDVMetaDataItem"); }

    void LoadStream(TStream& block) override;
    void SaveStream(TStream& block) override;
    void Init() override;
    // Type, size, referred question and automatic fields; nothing from null.
    void Assign(const TDVMetaDataItem* Source);
    // Follows the referred question through a load, a deletion or a change
    // of type; the automatic fields are left alone.
    void Actualise(const TInfoObjetDV& Info);

    TDVMetaDataItems* Owner() const { return FOwner; }
    void SetOwner(TDVMetaDataItems* Value) { FOwner = Value; }
    quint8 TypeData() const { return FTypeData; }
    void SetTypeData(quint8 Value) { FTypeData = Value; }
    quint32 TailleData() const { return FTailleData; }
    void SetTailleData(quint32 Value) { FTailleData = Value; }
    TObjetDV* RefQuestion() const { return FRefQuestion; }
    void SetRefQuestion(TObjetDV* Value);
    // The referred question's absolute index, refreshed from it; -1 without
    // one. An index read from a stream stays until the load resolves it.
    qint32 RefQuestionIdx();
    TDVMetaDataItems& DatasAuto() { return *FDatasAuto; }
    const TDVMetaDataItems& DatasAuto() const { return *FDatasAuto; }

private:
    TDVMetaDataItems* FOwner;
    TObjetDV* FRefQuestion = nullptr;
    quint8 FTypeData = 0;
    std::unique_ptr<TDVMetaDataItems> FDatasAuto;
    quint32 FTailleData = 0;
    qint32 FRefQuestionIdx = -1;
};

class TDVMetaDataItems : public TTypedListWithStream<TDVMetaDataItem>
{
public:
    QString ClassName() const override { return QStringLiteral("TDVMetaDataItems"); }

    // The field joins this list.
    int Add(std::unique_ptr<TDVMetaDataItem> Item);
    // A new field, appended.
    TDVMetaDataItem* Add();
    // Raises "Erreur : TDVMetaDataItem attendu" for any other kind of object.
    int Add(std::unique_ptr<TObject> AObject);
    int Add(quint8 TypeData, quint32 Taille, TObjetDV* RefQuestion);
    // Emptied, then a copy of each source field; stays empty for null.
    void Assign(const TDVMetaDataItems* Source);
    void Actualise(const TInfoObjetDV& Info);
    // The first field of that type; null.
    TDVMetaDataItem* SearchFirstTypeData(quint8 TypeData) const;

    void LoadItem(TStream& flx) override;
    void SaveItem(int index, TStream& flx) override;
};
