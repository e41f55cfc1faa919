#pragma once
// An item of a document's target list. Items are stored by class name and
// re-created through the target-item family; an item of a class this
// program does not know becomes a `TDVCibleInconnu`, which writes its bytes
// back unchanged. No concrete target class is defined here.
#include "base/tpersistentwithstream.h"
#include "platform/tclassregistry.h"

#include <memory>
#include <QString>

class TDVCibles;
class TInfoObjetDV;

class TDVCibleItem : public TPersistentWithStream
{
public:
    DECLARE_CLASS_NAME(TDVCibleItem, TPersistentWithStream)

    explicit TDVCibleItem(TDVCibles* aOwner) : FOwner(aOwner) {}

    // The block of this level: Int32 inner length and the inner bytes, which
    // this level keeps whole and writes back. A descendant reads and writes
    // its own fields first, then hands over to this level.
    void LoadStream(TStream& block) override;
    void SaveStream(TStream& block) override;
    // AnsiString class name, then the object record.
    void SaveToStream(TStream& flx) override;

    using TPersistentWithStream::Assign;
    virtual void Assign(const TDVCibleItem* Source);
    // Follows a change of the document; nothing at this level.
    virtual void Actualise(const TInfoObjetDV& IODV);
    // Runs once the whole document is loaded; nothing at this level.
    virtual void UpdateAfterLoad();

    // Class-level texts: a descendant hides them with its own.
    static QString Description() { return QString(); }
    static QString Title() { return QString(); }
    static qint32 Tag() { return -1; }

    TDVCibles* Owner() const { return FOwner; }

    // Null for an empty name; an instance of the registered target class of
    // that name; otherwise an unknown item keeping the name.
    static std::unique_ptr<TDVCibleItem> CreateFromClassName(TDVCibles* aOwner, const QString& aClassName);
    // Null at the end of the stream or for an empty class name; otherwise the
    // item made from the name, loaded from the stream.
    static std::unique_ptr<TDVCibleItem> CreateFromStream(TDVCibles* aOwner, TStream& Flx);
    // Null for a null source; otherwise an item of the source's class,
    // assigned from it.
    static std::unique_ptr<TDVCibleItem> CreateFromCible(TDVCibles* aOwner, const TDVCibleItem* Cible);

protected:
    TDVCibles* FOwner = nullptr;
};

// The family of target items created by class name with their list.
struct FabriqueCible
{
    template <class T> static std::unique_ptr<TDVCibleItem> Create(TDVCibles* aOwner)
    {
        auto item = std::make_unique<T>(aOwner);
        item->Init();
        return item;
    }
};

using TClassesCibles = TClassFamily<TDVCibleItem, FabriqueCible, TDVCibles*>;

// The process-wide target-item family. This program registers no target
// class of its own.
TClassesCibles& ClassesCibles();

template <class T> void RegisterCible()
{
    ClassesCibles().Register<T>();
}
