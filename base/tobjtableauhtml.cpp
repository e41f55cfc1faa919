#include "base/tobjtableauhtml.h"

#include "base/streamio.h"
#include "base/ttag.h"
#include "base/webtext.h"
#include "platform/winpath.h"

namespace {

bool HasBytes(const TStream& s)
{
    return s.Position() < s.Size();
}

} // namespace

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
    if (HasBytes(flx))
        Width = StreamReadInt32(flx);
    if (HasBytes(flx))
        IsWidthPercent = StreamReadBool(flx);
    if (HasBytes(flx))
        CellPadding = StreamReadInt32(flx);
    if (HasBytes(flx))
        Cellspacing = StreamReadInt32(flx);
    if (HasBytes(flx))
        IsBgColor = StreamReadBool(flx);
    if (HasBytes(flx))
        BgColor = StreamReadInt32(flx);
    if (HasBytes(flx))
        StreamReadWideStr(flx, Background);
    if (HasBytes(flx))
        ReadLinesText(flx, Params);
    if (HasBytes(flx))
        StreamReadWideStr(flx, EnteteHTML);
    if (HasBytes(flx))
        StreamReadWideStr(flx, PiedPageHTML);
    if (HasBytes(flx))
        IsBorder = StreamReadBool(flx);
    if (HasBytes(flx))
        Border = StreamReadInt32(flx);
}

void TObjTableauHTML::GenereHTML(TStringList& lines)
{
    lines.Add(EnteteHTML);
    TTag table;
    table.SetName(QStringLiteral("TABLE"));
    if (Width > 0)
        table.AjouteParam(IsWidthPercent ? QStringLiteral("WIDTH=%1%").arg(Width)
                                         : QStringLiteral("WIDTH=%1").arg(Width));
    if (IsBorder)
        table.AjouteParam(QStringLiteral("BORDER=%1").arg(Border));
    if (!Background.isEmpty())
        table.AjouteParam(QStringLiteral("BACKGROUND=\"") + ExtractFileName(Background) + QLatin1Char('"'));
    if (IsBgColor)
        table.AjouteParam(QStringLiteral("BGCOLOR=\"") + CouleurVersHTML(BgColor) + QLatin1Char('"'));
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
    return TrimCtl(lines.ToQStringList().join(QLatin1String("\r\n")));
}
