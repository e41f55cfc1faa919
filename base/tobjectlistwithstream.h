#pragma once
#include "platform/tmemorystream.h"
#include "platform/tobject.h"
#include "platform/tobjectlist.h"

#include <QString>

// An owning list stored as one object record whose block is an int32 count
// followed by the items; unread bytes of the block are kept and written back.
class TObjectListWithStream : public TObject, public TObjectList<TObject>
{
public:
    TObjectListWithStream() = default;
    QString ClassName() const override { return QStringLiteral("TObjectListWithStream"); }

    // Creates one item, adds it, and lets it read itself from the stream.
    virtual void LoadItem(TStream& flx) = 0;
    virtual void SaveItem(int index, TStream& flx) = 0;
    virtual void LoadItems(TStream& flx);
    virtual void SaveItems(TStream& flx);

    virtual void LoadFromStream(TStream& flx);
    virtual void SaveToStream(TStream& flx);
    virtual void LoadFromFile(const QString& fileName);
    virtual void SaveToFile(const QString& fileName);
    virtual void Init();

    qint32 Version() const { return FVersion; }
    void SetVersion(qint32 version) { FVersion = version; }
    const QString& Filename() const { return FFilename; }
    void SetFilename(const QString& name) { FFilename = name; }
    const TMemoryStream& FluxTampon() const { return FFluxTampon; }

protected:
    // Items of a count beyond what the block can hold are created with their
    // defaults, as long as the excess stays small; a larger count is damage.
    static constexpr qint64 kMaxSurplusItems = 1024;

    QString FFilename;
    qint32 FVersion = 0;
    TMemoryStream FFluxTampon;
};

// Typed access for descendants whose items are all of one class.
template <class T, class Base = TObjectListWithStream> class TTypedListWithStream : public Base
{
public:
    T* Items(int index) const { return static_cast<T*>(Base::Items(index)); }
    int Add(std::unique_ptr<T> item) { return Base::Add(std::move(item)); }
};
