#pragma once
// One row of an HTML table: its cells (an entry may still be empty) and the
// TR element's parameters, visibility and script condition.
#include "base/tcellule.h"
#include "base/tobjectlistwithstream.h"
#include "platform/tstringlist.h"

class TLCellule : public TObjectListWithStream
{
public:
    TLCellule() = default;
    QString ClassName() const override { return QStringLiteral("TLCellule"); }

    // Also shows the row and forgets its condition; parameters stay.
    void Clear() override;

    // A cell or an empty entry (none); the cell takes the row's FreeDataObj,
    // and OnAddCell is fired in both cases.
    int Add(std::unique_ptr<TCellule> cell);
    void Insert(int index, std::unique_ptr<TCellule> cell);
    // The entry at the index (none when empty); EListError out of range.
    TCellule* GetCellule(int index) const { return static_cast<TCellule*>(Items(index)); }
    // Puts a cell into an empty entry, with the same rules as Add.
    TCellule* MakeCellule(int index);
    void MoveCell(int oldIndex, int newIndex) { Move(oldIndex, newIndex); }
    // Copies of the non-empty entries: the cells after an empty one move left.
    void Assign(const TLCellule& source);
    void GenereHTML(TStringList& lines);

    void LoadItem(TStream& flx) override;
    void SaveItem(int index, TStream& flx) override;
    void LoadItems(TStream& flx) override;
    void SaveItems(TStream& flx) override;

    TStringList Params; // parameters of the TR element
    bool Cacher = false;
    QString ConditionCacher;
    TNotifyEventAddCell OnAddCell;
    bool FreeDataObj = false;

private:
    void Adopt(TCellule* cell);
};
