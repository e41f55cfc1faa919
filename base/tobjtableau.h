#pragma once
// A grid of cells written out as an HTML table. RowCount and ColCount are
// counters kept by the sizing operations; rows and cells are made on demand
// (a row entry or a cell entry may be empty).
#include "base/tlcellule.h"
#include "platform/tmemorystream.h"
#include "platform/tobject.h"

#include <memory>
#include <vector>

class TObjTableau : public TObject
{
public:
    TObjTableau();
    ~TObjTableau() override;
    TObjTableau(const TObjTableau&) = delete;
    TObjTableau& operator=(const TObjTableau&) = delete;
    QString ClassName() const override { return QStringLiteral("TObjTableau"); }

    virtual void SaveStream(TStream& flx);
    virtual void LoadStream(TStream& flx);
    // Every row the table makes itself reports its new cells here.
    virtual void CelluleAjoutee(TObject* sender, TCellule* cell);
    // Frees the rows; the counters stay.
    virtual void _Clear();
    // One row of one empty cell entry.
    virtual void Init();
    // Every cell made, holding "&nbsp;".
    virtual void InitCellules();
    // int32 version (0), int32 size, the block (the known fields, then the
    // bytes an earlier load did not understand).
    virtual void LoadFromStream(TStream& flx);
    virtual void SaveToStream(TStream& flx);

    qint32 RowCount() const { return FRowCount; }
    void SetRowCount(qint32 n);
    qint32 ColCount() const { return FColCount; }
    void SetColCount(qint32 n);
    qint32 Version() const { return 0; }
    bool OwnObjects = false;

    int LigneCount() const { return static_cast<int>(FLignes.size()); }
    // The row entry (none when empty); EListError out of range.
    TLCellule* GetLigne(int index) const;
    // The cell (made when the entry is empty), its NumCol and NumRow set;
    // none when the row entry is empty. EListError out of range.
    TCellule* GetCellule(int aCol, int aRow);
    // The cell, its row and column made first when the table is smaller:
    // writers fill tables cell by cell without sizing them beforehand.
    TCellule* MakeCellule(int aCol, int aRow);
    // The row, made (with the rows before it) when missing.
    TLCellule* MakeLigne(int aRow);
    void insertCol(int index, bool initCell);
    void insertRow(int index, bool initCell);
    void Assign(const TObjTableau& source);

protected:
    std::unique_ptr<TLCellule> NouvelleLigne();
    std::vector<std::unique_ptr<TLCellule>> FLignes;

private:
    qint32 FRowCount = 0;
    qint32 FColCount = 0;
    TMemoryStream FFluxTampon;
};
