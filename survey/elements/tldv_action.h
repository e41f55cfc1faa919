#pragma once
// The ordered actions of a command element and their "ACTIONFILE" stream,
// stored at the end of the element's block or as a file of its own:
//
//   int32 10, "ACTIONFILE", int32 list version (0), int32 reserved size (0),
//   int32 S, S bytes = int32 count + the action records, then the bytes that
//   followed the action block when the list was read, kept as they were.
//
// Reading never trusts a size or a count: each is checked against the bytes
// left before anything is allocated, and the action loop stops when its
// block is exhausted. An action whose class is not registered is kept whole
// as a placeholder; an action whose reading fails is dropped.
#include "platform/tmemorystream.h"
#include "platform/tobject.h"
#include "platform/tobjectlist.h"
#include "survey/elements/tdv_action.h"

#include <memory>
#include <QString>

class TInfoObjetDV;
class TLObjLangue;
class TObjetDV;

class TLDV_Action : public TObject
{
public:
    explicit TLDV_Action(TObjetDV* aOwner);
    ~TLDV_Action() override;
    TLDV_Action(const TLDV_Action&) = delete;
    TLDV_Action& operator=(const TLDV_Action&) = delete;
    QString ClassName() const override { return QStringLiteral("TLDV_Action"); }

    // Version 0, no action, no file name, no kept tail.
    void Init();

    int Count() const { return FItems.Count(); }
    // Raises the list's index error outside 0 .. Count() - 1.
    TDV_Action* GetItem(int Index) const { return FItems.Items(Index); }
    // Each change of the list renumbers the actions (`Maj`).
    int Add(std::unique_ptr<TDV_Action> Action);
    void Insert(int Index, std::unique_ptr<TDV_Action> Action);
    void Delete(int Index);
    // The first action of that class or of a class derived from it; -1.
    int IndexOfTypeClass(const QString& TypeClass) const;
    template <class T> int IndexOfTypeClass() const { return IndexOfTypeClass(T::StaticClassName()); }

    // A copy of the source's actions of registered classes; a copy from the
    // list itself changes nothing.
    void Assign(const TLDV_Action& Source);
    // Gives every action its position and lets it resolve what it holds by
    // index; nothing is renumbered.
    void Maj();
    // Passes a change of the document to every action.
    void Actualise(TInfoObjetDV& IODV);
    void ListeObjLangue(TLObjLangue& Lst);

    // The stream read from its current position. A stream that does not
    // start with the tag, or whose version is not 0, is left from there:
    // nothing more is read and the actions already there stay. Actions are
    // appended to those already in the list.
    void LoadFromStream(TStream& Stream);
    void SaveToStream(TStream& Stream);
    // Empties the list, then reads the file when it exists (a missing file
    // leaves the list empty) and remembers its name.
    void LoadFromFile(const QString& aFileName);
    // Replaces the file as a whole: a failed save raises the file error and
    // leaves the previous file as it was. The remembered name is unchanged.
    void SaveToFile(const QString& aFileName);

    qint32 Version() const { return FVersion; }
    const QString& FileName() const { return FFileName; }
    TObjetDV* Owner() const { return FOwner; }
    const TMemoryStream& FluxTampon() const { return FFluxTampon; }

private:
    void LitFlux(TStream& Stream);
    void LitBlocActions(TStream& Stream);
    void Annonce(TInfoObjetDV& Notice);

    TObjectList<TDV_Action> FItems;
    qint32 FVersion = 0;
    QString FFileName;
    TObjetDV* FOwner = nullptr; // the command element; not owned
    TMemoryStream FFluxTampon;  // bytes that followed the action block
};
