/*
 * Adds the TABLE attributes and the surrounding HTML to the grid, stores them after the grid's own
 * block, and writes the whole as lines of HTML. The base class calls _Clear, SaveStream and
 * LoadStream virtually, so its Init, LoadFromStream and SaveToStream cover these attributes too.
 * Both GenereHTML overloads share one path: the string form joins what the list form writes.
 */
#include "base/tobjtableauhtml.h"

#include "base/streamio.h"
#include "base/ttag.h"
#include "base/webtext.h"
#include "platform/winpath.h"

// A load starts with this call, so attributes absent from a shorter stream come out at these
// defaults instead of keeping the previous table's values.
void TObjTableauHTML::_Clear()
{
    TObjTableau::_Clear();
    IsWidthPercent = false;
    CellPadding = -1;
    Cellspacing = -1;
    Width = 0;
    Background.clear();
    BgColor = clWhite;
    Params.Clear();
    EnteteHTML.clear();
    IsBorder = false;
    Border = 0;
    IsBgColor = false;
    PiedPageHTML.clear();
}

void TObjTableauHTML::Assign(const TObjTableauHTML& source)
{
    if (&source == this)
        return;
    // The base copy calls the virtual _Clear, which resets the attributes here, so it has to run
    // before they are copied.
    TObjTableau::Assign(source);
    IsWidthPercent = source.IsWidthPercent;
    CellPadding = source.CellPadding;
    Cellspacing = source.Cellspacing;
    Width = source.Width;
    Background = source.Background;
    BgColor = source.BgColor;
    Params.Assign(source.Params);
    EnteteHTML = source.EnteteHTML;
    IsBorder = source.IsBorder;
    Border = source.Border;
    IsBgColor = source.IsBgColor;
    PiedPageHTML = source.PiedPageHTML;
}

// The order of the fields is the format: LoadStream reads them by position, without names or tags,
// so a new field belongs at the end of both methods.
void TObjTableauHTML::SaveStream(TStream& flx)
{
    TObjTableau::SaveStream(flx);
    StreamWriteInt32(flx, Width);
    StreamWriteBool(flx, IsWidthPercent);
    StreamWriteInt32(flx, CellPadding);
    StreamWriteInt32(flx, Cellspacing);
    StreamWriteBool(flx, IsBgColor);
    StreamWriteInt32(flx, BgColor);
    StreamWriteWideStr(flx, Background);
    WriteLinesText(flx, Params);
    StreamWriteWideStr(flx, EnteteHTML);
    StreamWriteWideStr(flx, PiedPageHTML);
    StreamWriteBool(flx, IsBorder);
    StreamWriteInt32(flx, Border);
}

void TObjTableauHTML::LoadStream(TStream& flx)
{
    TObjTableau::LoadStream(flx);
    if (!flx.AtEnd())
        Width = StreamReadInt32(flx);
    if (!flx.AtEnd())
        IsWidthPercent = StreamReadBool(flx);
    if (!flx.AtEnd())
        CellPadding = StreamReadInt32(flx);
    if (!flx.AtEnd())
        Cellspacing = StreamReadInt32(flx);
    if (!flx.AtEnd())
        IsBgColor = StreamReadBool(flx);
    if (!flx.AtEnd())
        BgColor = StreamReadInt32(flx);
    if (!flx.AtEnd())
        StreamReadWideStr(flx, Background);
    if (!flx.AtEnd())
        ReadLinesText(flx, Params);
    if (!flx.AtEnd())
        StreamReadWideStr(flx, EnteteHTML);
    if (!flx.AtEnd())
        StreamReadWideStr(flx, PiedPageHTML);
    if (!flx.AtEnd())
        IsBorder = StreamReadBool(flx);
    if (!flx.AtEnd())
        Border = StreamReadInt32(flx);
}

void TObjTableauHTML::GenereHTML(TStringList& lines)
{
    lines.Add(EnteteHTML);
    TTag table;
    table.SetName(QStringLiteral("TABLE"));
    // A Width of 80 gives WIDTH=80% or WIDTH=80, depending on IsWidthPercent.
    if (Width > 0)
        table.AjouteParam(IsWidthPercent ? QStringLiteral("WIDTH=%1%").arg(Width)
                                         : QStringLiteral("WIDTH=%1").arg(Width));
    if (IsBorder)
        table.AjouteParam(QStringLiteral("BORDER=%1").arg(Border));
    // The folder is dropped, so the page refers to the picture by its bare file name.
    if (!Background.isEmpty())
        table.AjouteParam(QStringLiteral("BACKGROUND=\"") + ExtractFileName(Background) + QLatin1Char('"'));
    if (IsBgColor)
        table.AjouteParam(QStringLiteral("BGCOLOR=\"") + CouleurVersHTML(BgColor) + QLatin1Char('"'));
    // Zero is a real value here and is written; a negative one leaves the attribute out.
    if (CellPadding >= 0)
        table.AjouteParam(QStringLiteral("CELLPADDING=\"%1\"").arg(CellPadding));
    if (Cellspacing >= 0)
        table.AjouteParam(QStringLiteral("CELLSPACING=\"%1\"").arg(Cellspacing));
    for (int i = 0; i < Params.Count(); ++i)
        table.AjouteParam(Params.Strings(i));
    lines.Add(table.Text());
    // An empty row entry has nothing to write.
    for (const auto& row : FLignes)
        if (row)
            row->GenereHTML(lines);
    lines.Add(QStringLiteral("</TABLE>"));
    if (!PiedPageHTML.isEmpty())
        lines.Add(PiedPageHTML);
}

QString TObjTableauHTML::GenereHTML()
{
    TStringList lines;
    GenereHTML(lines);
    // An empty EnteteHTML puts a blank line at the head of the list; the trim removes it from the
    // string.
    return TrimCtl(lines.ToQStringList().join(QLatin1String("\r\n")));
}
