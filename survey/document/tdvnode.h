#pragma once
// One entry of the survey document's node list: the element it carries and
// the index of its parent entry (the choice question of an answer).
#include <memory>
#include <QtGlobal>

class TObjetDV;

class TDVNode
{
public:
    TDVNode() = default;
    TDVNode(const TDVNode&) = delete;
    TDVNode& operator=(const TDVNode&) = delete;
    ~TDVNode();

    // Index of the parent entry; -1 for a top-level entry.
    qint32 Pere() const { return FPere; }
    void SetPere(qint32 Value) { FPere = Value; }
    int Level() const { return FPere == -1 ? 0 : 1; }
    TObjetDV* LeObjetDV() const { return FLeObjetDV; }
    // A plain store: the entry never frees what it is given here.
    void SetLeObjetDV(TObjetDV* Value) { FLeObjetDV = Value; }
    bool ToDelete() const { return FToDelete; }
    void SetToDelete(bool Value) { FToDelete = Value; }
    // Never set by the document.
    qint32 TypeQuest() const { return FTypeQuest; }

private:
    friend class TLDVNode;

    bool FToDelete = false;
    qint32 FTypeQuest = 0;
    qint32 FPere = -1;
    TObjetDV* FLeObjetDV = nullptr;
    // The document's hold on an element that no question owns (a top-level
    // element, or an element taken out of the document by a cut); answers
    // belong to their question.
    std::unique_ptr<TObjetDV> FPossede;
};
