#pragma once
// The document's answer-control groups: each group names elements of the
// document, by absolute index, whose answers the generated page checks
// together. The page script receives them as the arrays LstCtrlRep1,
// LstCtrlRep2, ... of ObjCtrlRep objects.
#include "base/tlistint.h"
#include "base/tobjectlistwithstream.h"
#include "base/tobjectwithstream.h"

#include <functional>

class IDocumentDV;
class TLstControlRep;

class TControleRepItem : public TObjectWithStream
{
public:
    explicit TControleRepItem(TLstControlRep* AParent) : FParent(AParent) {}
    QString ClassName() const override { return QStringLiteral("TControleRepItem"); }

    void LoadStream(TStream& block) override;
    void SaveStream(TStream& block) override;
    void Init() override;
    void Clear() { Init(); }
    void Assign(const TControleRepItem& Source);
    // "Contrôle sur la réponse", two blanks, then "à partir de" and the
    // questions of the group ("Q3, Q5").
    QString Text() const;

    TLstControlRep* Parent() const { return FParent; }
    // Absolute indexes; the first element decides the page of the check.
    TListInt& ListObjetDV() { return FListObjetDV; }
    const TListInt& ListObjetDV() const { return FListObjetDV; }

private:
    TLstControlRep* FParent = nullptr;
    TListInt FListObjetDV;
};

class TLstControlRep : public TTypedListWithStream<TControleRepItem>
{
public:
    explicit TLstControlRep(IDocumentDV* AOwner) : FOwner(AOwner) {}
    QString ClassName() const override { return QStringLiteral("TLstControlRep"); }

    // A group whose record cannot be read is left out.
    void LoadItem(TStream& flx) override;
    void SaveItem(int index, TStream& flx) override;

    using TTypedListWithStream::Add;
    // A new empty group of this list, appended.
    TControleRepItem* Add();
    // Copies every group, then designates the source's document.
    void Assign(const TLstControlRep& Source);
    // The script that fills the arrays of the groups checked on page
    // `NoPage` (1-based); each array keeps its group's place in the whole
    // list. Empty without a document.
    QString GetJvsInitCtrl(int NoPage) const;
    // Every stored index through `Nouvel`, which answers the index the
    // element now has, or -1 for an element that left the document (the
    // index is then removed from its group).
    void MajIndex(const std::function<qint32(qint32)>& Nouvel);

    IDocumentDV* Owner() const { return FOwner; }

private:
    IDocumentDV* FOwner = nullptr;
};
