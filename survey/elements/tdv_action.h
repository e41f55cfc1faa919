#pragma once
// A server action of a command element, stored as one record of the action
// file: class name, version, payload size and payload. The payload holds the
// kind's own data followed by the bytes it did not read (those of a later
// version), which are kept and written back after the kind's data.
//
// Actions are made with `CreateAction<T>` (or by name through the action
// family): construction, then the virtual `Init`.
#include "platform/tmemorystream.h"
#include "survey/elements/tdv_cstmaction.h"

#include <memory>
#include <QString>

class TLObjLangue;
class TStringList;

class TDV_Action : public TDV_CstmAction
{
public:
    DECLARE_CLASS_NAME(TDV_Action, TDV_CstmAction)
    explicit TDV_Action(TLDV_Action* aParent);

    // No data of its own at this level.
    void SaveStream(TStream& Stream) override;
    void LoadStream(TStream& Stream) override;
    // Empties the kept bytes.
    void Init() override;
    // Version (ignored), payload size and payload; the payload is read by
    // the kind and the rest is kept. A size beyond the bytes left raises the
    // stream's read error before anything is allocated.
    void LoadFromStream(TStream& Stream) override;
    void SaveToStream(TStream& Stream) override;
    // The notice's absolute index becomes the action's position.
    void Actualise(TInfoObjetDV& IAct) override;
    // `Init`, then the source's kept bytes; an action assigned from itself
    // is left as it is.
    void Assign(const TPersistent& Source) override;

    // One-line description of the action; empty here.
    virtual QString Information() const;
    // The action's fragment of the generated page; nothing here.
    virtual void GetHTML(TStringList& Lines);
    // Files the action needs beside the generated pages; none here.
    virtual void GetFichierAttached(TStringList& List);
    // Moves the language-dependent file names to a new reference language.
    virtual void ChangeLangueReference(qint32 LangueID);
    // Adds the action's multilingual texts to the translation list.
    virtual void ListeObjLangue(TLObjLangue& Lst);
    // The class name the record is written under.
    virtual QString NomEnregistrement() const { return ClassName(); }

    // A new action for a stored class name, not added to any list: null for
    // an empty name, the registered action class of that name, else a
    // placeholder that keeps the name.
    static std::unique_ptr<TDV_Action> CreateODVFromChaine(TLDV_Action* aParent, const QString& Chaine);

    const TMemoryStream& FluxTampon() const { return FFluxTampon; }

protected:
    TMemoryStream FFluxTampon; // payload bytes the kind did not read
};

template <class T> std::unique_ptr<T> CreateAction(TLDV_Action* aParent)
{
    auto action = std::make_unique<T>(aParent);
    action->Init();
    return action;
}
