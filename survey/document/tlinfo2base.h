#pragma once
// The field values of a database action, or the field correspondences of an
// import from a file. The list frames its own record and hands its items the
// description event it holds.
#include "platform/tobject.h"
#include "platform/tobjectlist.h"
#include "survey/document/tinfo2baseitem.h"

class TLInfo2Base : public TObject, public TObjectList<TInfo2BaseItem>
{
public:
    QString ClassName() const override { return QStringLiteral("TLInfo2Base"); }

    // Empties the list; version 0.
    virtual void Init();

    // Gives the item the list's description forwarder, appends it and
    // returns its index.
    int Add(std::unique_ptr<TInfo2BaseItem> Item);
    // Replaces the items by copies of the source's; one whose copy fails is
    // left out.
    void Assign(const TLInfo2Base& Source);
    // First item whose field name matches without regard to case; -1.
    int IndexOfFieldName(const QString& Value) const;

    // Int32 version, Int32 block length, then the count and the items.
    // Loading appends to the items present; the version read is not kept.
    void SaveToStream(TStream& Flx) const;
    void LoadFromStream(TStream& Flx);

    qint32 Version() const { return FVersion; }
    void SetVersion(qint32 Value) { FVersion = Value; }
    // The description of every item; without it items describe themselves
    // with an empty text.
    const TNotifyInformationBaseItem& OnInformationItem() const { return FOnInformationItem; }
    void SetOnInformationItem(TNotifyInformationBaseItem Value) { FOnInformationItem = std::move(Value); }

private:
    qint32 FVersion = 0;
    TNotifyInformationBaseItem FOnInformationItem;
};
