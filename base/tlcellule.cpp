/*
 * Builds, copies, streams and writes out one table row. Cells put in through Add, Insert or
 * MakeCellule pass through Adopt, which hands them the row's FreeDataObj and fires OnAddCell;
 * Assign and LoadItem get there by calling Add. Writing the HTML can change the row, because a
 * hidden row with a condition may receive an ID in Params. The stream holds the cells first, then
 * the parameters, the hidden flag and the condition, and loading must follow that order.
 */
#include "base/tlcellule.h"

#include "base/streamio.h"
#include "base/systemfunctions.h"
#include "base/ttag.h"

void TLCellule::Clear()
{
    TObjectListWithStream::Clear();
    Cacher = false;
    ConditionCacher.clear();
}

void TLCellule::Adopt(TCellule* cell)
{
    if (cell)
        cell->SetFreeDataObj(FreeDataObj);
    if (OnAddCell)
        OnAddCell(this, cell);
}

int TLCellule::Add(std::unique_ptr<TCellule> cell)
{
    // The raw pointer is taken first because the unique_ptr is empty after the move.
    TCellule* p = cell.get();
    const int i = TObjectListWithStream::Add(std::move(cell));
    Adopt(p);
    return i;
}

void TLCellule::Insert(int index, std::unique_ptr<TCellule> cell)
{
    TCellule* p = cell.get();
    TObjectListWithStream::Insert(index, std::move(cell));
    Adopt(p);
}

TCellule* TLCellule::MakeCellule(int index)
{
    // The check must come first, as FItems is then indexed directly. An entry that already has a
    // cell is returned as it is, without firing OnAddCell again.
    CheckIndex(index);
    if (!FItems[static_cast<size_t>(index)]) {
        FItems[static_cast<size_t>(index)] = New<TCellule>();
        Adopt(GetCellule(index));
    }
    return GetCellule(index);
}

void TLCellule::Assign(const TLCellule& source)
{
    if (&source == this)
        return;
    Clear();
    // The flag and the handler are copied before the cells, because Add uses both: the copies get
    // the source's FreeDataObj and are announced to the source's handler.
    FreeDataObj = source.FreeDataObj;
    OnAddCell = source.OnAddCell;
    Cacher = source.Cacher;
    ConditionCacher = source.ConditionCacher;
    Params.Assign(source.Params);
    for (int i = 0; i < source.Count(); ++i) {
        const TCellule* cell = source.GetCellule(i);
        if (!cell)
            continue;
        auto copy = New<TCellule>();
        copy->Assign(*cell);
        Add(std::move(copy));
    }
}

void TLCellule::GenereHTML(TStringList& lines)
{
    // A hidden row's script needs an id to find it, as a cell's does.
    if (Cacher && !ConditionCacher.isEmpty() &&
        EnleveGuillemets(Params.Values(QStringLiteral("ID"))).trimmed().isEmpty()) {
        // The row number comes from the first non-empty entry; with 3 the ID ends in "_L3", and a
        // row without cells keeps -1. This has to happen before the opening tag is built from
        // Params.
        int numRow = -1;
        for (int i = 0; i < Count() && numRow < 0; ++i)
            if (TCellule* cell = GetCellule(i))
                numRow = cell->NumRow;
        SetParamValue(Params, QStringLiteral("ID"),
                      QLatin1Char('"') + QStringLiteral("%1_L%2").arg(GetIdentifiantHorodate()).arg(numRow) +
                          QLatin1Char('"'));
    }
    if (Params.Count() == 0) {
        lines.Add(QStringLiteral("<TR>"));
    } else {
        QString open = QStringLiteral("<TR");
        for (int i = 0; i < Params.Count(); ++i)
            open += QLatin1Char(' ') + Params.Strings(i);
        lines.Add(open + QLatin1Char('>'));
    }
    for (int i = 0; i < Count(); ++i)
        if (TCellule* cell = GetCellule(i))
            cell->GenereHTML(lines);
    lines.Add(QStringLiteral("</TR>"));
    // Read again from Params, since the block at the top may just have created it.
    const QString id = EnleveGuillemets(Params.Values(QStringLiteral("ID")));
    if (Cacher && !ConditionCacher.isEmpty() && !id.trimmed().isEmpty()) {
        SetParamValue(Params, QStringLiteral("style"), QStringLiteral("\"display:none\""));
        AjouteScriptCondition(lines, ConditionCacher, id);
    }
}

void TLCellule::LoadItem(TStream& flx)
{
    auto cell = New<TCellule>();
    TCellule* p = cell.get();
    // The cell joins the row before it is read, so OnAddCell sees it with its default content.
    Add(std::move(cell));
    p->LoadFromStream(flx);
}

void TLCellule::SaveItem(int index, TStream& flx)
{
    if (TCellule* cell = GetCellule(index)) {
        cell->SaveToStream(flx);
    } else {
        // An entry never filled is stored as a cell with its defaults, so the
        // count stays true to the entries.
        auto empty = New<TCellule>();
        empty->SaveToStream(flx);
    }
}

void TLCellule::LoadItems(TStream& flx)
{
    TObjectListWithStream::LoadItems(flx);
    // The end tests accept a stream that stops after the cells or after a later field; a member
    // whose field is absent keeps its present value.
    if (!flx.AtEnd())
        ReadLinesText(flx, Params);
    if (!flx.AtEnd())
        Cacher = StreamReadBool(flx);
    if (!flx.AtEnd())
        StreamReadWideStr(flx, ConditionCacher);
}

void TLCellule::SaveItems(TStream& flx)
{
    TObjectListWithStream::SaveItems(flx);
    WriteLinesText(flx, Params);
    StreamWriteBool(flx, Cacher);
    StreamWriteWideStr(flx, ConditionCacher);
}
