#pragma once
// The target list of a survey document: items stored by class name after the
// list's signature "DVC". The document makes the list on first request and
// writes it last in its stream.
#include "base/tobjectliststreamsignature.h"
#include "survey/document/tdvcibleitem.h"

class TLNodeGen;

class TDVCibles : public TObjectListStreamSignature
{
public:
    explicit TDVCibles(TLNodeGen* aOwner) : FOwner(aOwner) {}
    QString ClassName() const override { return QStringLiteral("TDVCibles"); }

    // An item of an empty class name is not made; a count that runs past the
    // end of the block is damage.
    void LoadItem(TStream& flx) override;
    void SaveItem(int index, TStream& flx) override;
    // The base reset, then the signature.
    void Init() override;

    int Add(std::unique_ptr<TDVCibleItem> Item) { return TObjectListWithStream::Add(std::move(Item)); }
    TDVCibleItem* Items(int Index) const
    {
        return static_cast<TDVCibleItem*>(TObjectListWithStream::Items(Index));
    }
    // Copies of the source's items; an empty list for a null source.
    void Assign(const TDVCibles* Source);
    // Hands the notice to every item when an answer or a question was added,
    // inserted, deleted or changed of type; nothing otherwise.
    void Actualise(const TInfoObjetDV& IODV);
    void UpdateAfterLoad();

    TLNodeGen* Owner() const { return FOwner; }

private:
    TLNodeGen* FOwner = nullptr;
};
