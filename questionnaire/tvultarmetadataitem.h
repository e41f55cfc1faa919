#pragma once
#include "base/tobjectlistwithstream.h"
#include "base/tobjectwithstream.h"
#include "questionnaire/tvultardata.h"

#include <memory>

// One metadata item: a data type code, a size and a value created on first
// use. Only the type and size are stored in the item's block; the value goes
// through the record or the metadata side store.
class TVultarMetaDataItem : public TObjectWithStream
{
public:
    TVultarMetaDataItem() = default;
    QString ClassName() const override { return QStringLiteral("TVultarMetaDataItem"); }

    void LoadStream(TStream& block) override;
    void SaveStream(TStream& block) override;
    void Init() override;

    // Type, size and user data; never the value.
    void Assign(const TVultarMetaDataItem& source);
    // Frees the value; the next use creates a fresh one.
    void ClearValue();

    // The value, made from `TypeData` and `TailleData` when first asked for.
    TVultarData* ValData() const;
    // The item's value takes a copy of `value`'s content.
    void SetValData(const TVultarData& value);
    bool HasValue() const { return FValue != nullptr; }

    // The value's claimed size, or `TailleData` when that is 0.
    quint32 Size() const;

    quint8 TypeData() const { return FTypeData; }
    void SetTypeData(quint8 value) { FTypeData = value; }
    quint32 TailleData() const { return FTailleData; }
    void SetTailleData(quint32 value) { FTailleData = value; }
    // Data the caller hangs on the item (the metadata store keeps a record
    // number there). Shared, so that items copied by `Assign` never free it
    // twice.
    const std::shared_ptr<TObject>& UserData() const { return FUserData; }
    void SetUserData(std::shared_ptr<TObject> value) { FUserData = std::move(value); }

protected:
    // Receives the text of an error met while reading the block; reading
    // goes on with what was read.
    virtual void SignaleErreur(const QString&) {}

private:
    std::shared_ptr<TObject> FUserData;
    quint8 FTypeData = 0;
    quint32 FTailleData = 0;
    mutable std::unique_ptr<TVultarData> FValue;
};

class TVultarListMetaDataItems : public TTypedListWithStream<TVultarMetaDataItem>
{
public:
    TVultarListMetaDataItems() = default;
    QString ClassName() const override { return QStringLiteral("TVultarListMetaDataItems"); }

    using TTypedListWithStream::Items;
    // Appends a new empty item.
    TVultarMetaDataItem* Add();
    int Add(std::unique_ptr<TVultarMetaDataItem> item);
    // Raises "TVultarMetaDataItem attendu" for any other kind of object.
    int Add(std::unique_ptr<TObject> item);

    void LoadItem(TStream& flx) override;
    void SaveItem(int index, TStream& flx) override;
    // Copies of the source's items (type, size, user data).
    void Assign(const TVultarListMetaDataItems& source);
};
