/*
 * Keeps a grid as a vector of owned rows, where a row or cell entry may stay empty until a call
 * asks for it, and stores it in a framed binary block. SetRowCount and SetColCount move the
 * counters and the entries together, and the Make methods grow the grid through them. Loading and
 * saving pass through the virtual LoadStream and SaveStream, so a derived class can put its own
 * fields inside the same frame. Bytes that LoadStream leaves unread wait in FFluxTampon and are
 * appended again on the next save.
 */
#include "base/tobjtableau.h"

#include "base/streamframing.h"
#include "base/streamio.h"
#include "platform/exception.h"

namespace {

[[noreturn]] void IndexError(int index)
{
    throw EListError(QStringLiteral("Indice de liste hors limites (%1)").arg(index));
}

} // namespace

TObjTableau::TObjTableau() = default;

TObjTableau::~TObjTableau() = default;

void TObjTableau::CelluleAjoutee(TObject*, TCellule*) {}

// The callback holds a bare pointer to this table, so a row made here must not outlive the table
// or move to another one. OwnObjects is read once; changing it later does not reach rows already
// made.
std::unique_ptr<TLCellule> TObjTableau::NouvelleLigne()
{
    auto row = std::make_unique<TLCellule>();
    row->OnAddCell = [this](TObject* sender, TCellule* cell) { CelluleAjoutee(sender, cell); };
    row->FreeDataObj = OwnObjects;
    return row;
}

void TObjTableau::_Clear()
{
    FLignes.clear();
}

// If the table had three columns, the new row starts with three empty entries and SetColCount cuts
// it to one; if it had one, SetColCount returns early because the row already has the right width.
void TObjTableau::Init()
{
    _Clear();
    SetRowCount(1);
    SetColCount(1);
}

void TObjTableau::SetRowCount(qint32 n)
{
    if (n <= 0)
        return;
    // The test is on the rows actually held, not on FRowCount, which _Clear leaves at its old
    // value.
    while (LigneCount() < n) {
        auto row = NouvelleLigne();
        for (qint32 c = 0; c < FColCount; ++c)
            row->Add(nullptr);
        FLignes.push_back(std::move(row));
    }
    FLignes.resize(static_cast<size_t>(n));
    FRowCount = n;
}

void TObjTableau::SetColCount(qint32 n)
{
    if (n <= 0 || n == FColCount)
        return;
    for (auto& row : FLignes) {
        if (!row)
            row = NouvelleLigne();
        while (row->Count() < n)
            row->Add(nullptr);
        while (row->Count() > n)
            row->Delete(row->Count() - 1);
    }
    FColCount = n;
}

TLCellule* TObjTableau::GetLigne(int index) const
{
    if (index < 0 || index >= LigneCount())
        IndexError(index);
    return FLignes[static_cast<size_t>(index)].get();
}

TCellule* TObjTableau::GetCellule(int aCol, int aRow)
{
    TLCellule* row = GetLigne(aRow);
    if (!row)
        return nullptr;
    TCellule* cell = row->MakeCellule(aCol);
    // Set again on each access, since insertCol and insertRow shift cells without renumbering
    // them.
    cell->NumCol = aCol;
    cell->NumRow = aRow;
    return cell;
}

TLCellule* TObjTableau::MakeLigne(int aRow)
{
    if (aRow >= FRowCount)
        SetRowCount(aRow + 1);
    auto& row = FLignes.at(static_cast<size_t>(aRow));
    if (!row) {
        row = NouvelleLigne();
        for (qint32 c = 0; c < FColCount; ++c)
            row->Add(nullptr);
    }
    return row.get();
}

TCellule* TObjTableau::MakeCellule(int aCol, int aRow)
{
    // Columns come first so that MakeLigne makes new rows at full width: on a 0 by 0 table,
    // MakeCellule(2, 1) sets three columns, then makes two rows of three empty entries.
    if (aCol >= FColCount)
        SetColCount(aCol + 1);
    MakeLigne(aRow);
    return GetCellule(aCol, aRow);
}

void TObjTableau::InitCellules()
{
    for (qint32 c = 0; c < FColCount; ++c)
        for (qint32 r = 0; r < FRowCount; ++r)
            if (TCellule* cell = GetCellule(c, r))
                cell->Html = QStringLiteral("&nbsp;");
}

void TObjTableau::insertCol(int index, bool initCell)
{
    for (auto& row : FLignes)
        if (row)
            row->Insert(index, initCell ? New<TCellule>() : nullptr);
    ++FColCount;
}

void TObjTableau::insertRow(int index, bool initCell)
{
    if (index < 0 || index > LigneCount())
        IndexError(index);
    auto row = std::make_unique<TLCellule>();
    // Without cells the row still gets its empty entries, so that GetCellule
    // can make them later.
    for (qint32 c = 0; c < FColCount; ++c)
        row->Add(initCell ? New<TCellule>() : nullptr);
    FLignes.insert(FLignes.begin() + index, std::move(row));
    ++FRowCount;
}

void TObjTableau::Assign(const TObjTableau& source)
{
    // _Clear would otherwise free the very rows about to be copied.
    if (&source == this)
        return;
    _Clear();
    for (const auto& row : source.FLignes) {
        if (!row)
            continue;
        auto copy = std::make_unique<TLCellule>();
        copy->Assign(*row);
        FLignes.push_back(std::move(copy));
    }
    FRowCount = source.FRowCount;
    FColCount = source.FColCount;
}

void TObjTableau::SaveStream(TStream& flx)
{
    TMemoryStream block;
    StreamWriteInt32(block, FRowCount);
    StreamWriteInt32(block, FColCount);
    // The number of entries is stored beside FRowCount because the two can differ, as after
    // _Clear.
    StreamWriteInt32(block, LigneCount());
    for (const auto& row : FLignes) {
        StreamWriteBool(block, row != nullptr);
        if (row)
            row->SaveToStream(block);
    }
    WriteSubBlock(flx, block);
}

void TObjTableau::LoadStream(TStream& flx)
{
    TMemoryStream block;
    ReadSubBlock(flx, block);
    // A block that ends early leaves the remaining fields as they were. Rows are appended, so the
    // caller clears the table first, as LoadFromStream does.
    if (!block.AtEnd())
        FRowCount = StreamReadInt32(block);
    if (!block.AtEnd())
        FColCount = StreamReadInt32(block);
    const qint32 n = !block.AtEnd() ? StreamReadInt32(block) : 0;
    for (qint32 i = 0; i < n && !block.AtEnd(); ++i) {
        if (StreamReadBool(block)) {
            auto row = NouvelleLigne();
            row->LoadFromStream(block);
            FLignes.push_back(std::move(row));
        } else {
            FLignes.push_back(nullptr);
        }
    }
}

void TObjTableau::LoadFromStream(TStream& flx)
{
    _Clear();
    // A tail kept by an earlier load would otherwise be written back twice.
    FFluxTampon.Clear();
    qint32 version = 0;
    TMemoryStream block;
    if (!ReadObjectFrame(flx, version, block))
        return;
    LoadStream(block);
    AppendRest(block, FFluxTampon);
}

void TObjTableau::SaveToStream(TStream& flx)
{
    TMemoryStream block;
    SaveStream(block);
    if (FFluxTampon.Size() > 0) {
        block.Seek(0, TSeekOrigin::soEnd);
        FFluxTampon.SaveToStream(block);
    }
    WriteObjectFrame(flx, 0, block);
}
