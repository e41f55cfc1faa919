#pragma once
// The root of the server actions that a command element carries: a data
// version, the list that owns the action and the action's position in it.
#include "platform/tclassregistry.h"
#include "platform/tpersistent.h"

#include <QtGlobal>

class TInfoObjetDV;
class TLDV_Action;
class TStream;

class TDV_CstmAction : public TPersistent
{
public:
    DECLARE_CLASS_NAME(TDV_CstmAction, TPersistent)
    // The position is the parent's count + 1 (-1 without a parent) until the
    // list first renumbers its actions.
    explicit TDV_CstmAction(TLDV_Action* aParent);
    TDV_CstmAction(const TDV_CstmAction&) = delete;
    TDV_CstmAction& operator=(const TDV_CstmAction&) = delete;

    // The kind's own data inside the action's payload.
    virtual void SaveStream(TStream& Stream) = 0;
    virtual void LoadStream(TStream& Stream) = 0;
    virtual void Init() = 0;
    // The rest of an action record whose class name the caller has read.
    virtual void LoadFromStream(TStream& Stream) = 0;
    // The whole action record, class name first.
    virtual void SaveToStream(TStream& Stream) = 0;
    // A change of the document, or the list's renumbering.
    virtual void Actualise(TInfoObjetDV& IAct) = 0;

    // Always 0: written into every record, never read back.
    qint32 Version() const { return FVersion; }
    TLDV_Action* Parent() const { return FParent; }
    void SetParent(TLDV_Action* Value) { FParent = Value; }
    // 0-based position in the owning list.
    qint32 AbsoluteIndex() const { return FAbsoluteIndex; }
    void SetAbsoluteIndex(qint32 Value) { FAbsoluteIndex = Value; }

protected:
    qint32 FVersion = 0;
    TLDV_Action* FParent = nullptr; // not owned: the list owns the action
    qint32 FAbsoluteIndex = -1;
};
