/*
 * Holds the state of one table cell, saves and loads it in a stream, and writes it out as a TD
 * line. GenereHTML turns the layout fields into entries of Params, then prints Params and the
 * content, followed by a script when a condition is set. SaveStream and LoadStream must keep the
 * same field order, since the stream carries no field names. FData is the pointer that callers
 * see, while FDataOwner shares its ownership between cells when the cell is to free it.
 */
#include "base/tcellule.h"

#include "base/fontfunctions.h"
#include "base/streamio.h"
#include "base/systemfunctions.h"
#include "base/ttag.h"
#include "base/webtext.h"
#include "platform/tfont.h"

namespace {

// Values go into Params with their quotes, so that GenereHTML can print each line unchanged, as in
// colspan="2".
QString Quoted(const QString& s)
{
    return QLatin1Char('"') + s + QLatin1Char('"');
}

} // namespace

void SetParamValue(TStringList& params, const QString& name, const QString& value)
{
    const int i = params.IndexOfName(name);
    const QString line = name + QLatin1Char('=') + value;
    // Replacing in place keeps the order of the parameters and stops a repeated generation from
    // adding a second line of the same name.
    if (i >= 0)
        params.Put(i, line);
    else
        params.Add(line);
}

// The condition must be the head of a script "if", such as "if (x)": the first call becomes its
// body, and the "else" line needs that "if" before it.
void AjouteScriptCondition(TStringList& lines, const QString& condition, const QString& id)
{
    lines.Add(QStringLiteral("<SCRIPT>"));
    lines.Add(condition);
    lines.Add(QStringLiteral(" ActiverDesactiveZone('%1',true,false)").arg(id));
    lines.Add(QStringLiteral(" else ActiverDesactiveZone('%1',false,true)").arg(id));
    lines.Add(QStringLiteral("</SCRIPT>"));
}

void WriteLinesText(TStream& s, const TStringList& list)
{
    // An empty list and a list of one empty line both give an empty text, so the two cannot be
    // told apart on reading.
    StreamWriteWideStr(s, list.ToQStringList().join(QLatin1String("\r\n")));
}

void ReadLinesText(TStream& s, TStringList& list)
{
    QString text;
    StreamReadWideStr(s, text);
    list.SetText(text);
}

TCellule::TCellule() = default;

TCellule::~TCellule()
{
    Clear();
}

void TCellule::SetData(TObject* data)
{
    // Setting the same object again must do nothing: the reset below could free it, and the cell
    // would then take hold of a dead pointer.
    if (data == FData)
        return;
    FDataOwner.reset();
    FData = data;
    if (FFreeDataObj && FData)
        FDataOwner.reset(FData);
}

void TCellule::SetFreeDataObj(bool value)
{
    FFreeDataObj = value;
    // The test on FDataOwner prevents a second, separate count on one object, which would free it
    // twice. A cell assigned from an owning cell already shares the owner while its own switch is
    // still false.
    if (value && FData && !FDataOwner)
        FDataOwner.reset(FData);
}

void TCellule::Clear()
{
    // The visible pointer is dropped before the owner, so Data() does not return an object while
    // it is being destroyed.
    FData = nullptr;
    FDataOwner.reset();
    Cacher = false;
    Width = 0;
    Height = 0;
    Color = clWhite;
    Params.Clear();
    Span = 1;
    AlignHorizontal = TTypeHAlign::hDefault;
    AlignVertical = TTypeVAlign::vDefault;
    NumCol = -1;
    NumRow = -1;
}

TFont& TCellule::GetFont()
{
    // Asking for the font is enough to give the cell one: from then on it is saved, and the
    // content goes through PoliceVersBaliseFont. Call HasFont to test without creating it.
    if (!FFont)
        FFont = std::make_unique<TFont>();
    return *FFont;
}

void TCellule::SetFont(const TFont& font)
{
    GetFont().Assign(font);
}

void TCellule::Assign(const TCellule& source)
{
    if (&source == this)
        return;
    Cacher = source.Cacher;
    Width = source.Width;
    Height = source.Height;
    UseColor = source.UseColor;
    Color = source.Color;
    Params.Assign(source.Params);
    Html = source.Html;
    ConditionCacher = source.ConditionCacher;
    // The font is copied by value, so the cells do not share it; without the reset, a target would
    // keep its old font when the source has none.
    if (source.FFont)
        SetFont(*source.FFont);
    else
        FFont.reset();
    IsWidthPercent = source.IsWidthPercent;
    Span = source.Span;
    AlignVertical = source.AlignVertical;
    AlignHorizontal = source.AlignHorizontal;
    NumCol = source.NumCol;
    NumRow = source.NumRow;
    FData = source.FData;
    // Copying the shared pointer joins the source's count, so the object lives until the last of
    // these cells releases it.
    FDataOwner = source.FDataOwner;
}

void TCellule::SaveStream(TStream& block)
{
    StreamWriteBool(block, Cacher);
    StreamWriteInt32(block, Width);
    StreamWriteInt32(block, Height);
    StreamWriteBool(block, UseColor);
    StreamWriteInt32(block, Color);
    WriteLinesText(block, Params);
    StreamWriteWideStr(block, Html);
    StreamWriteWideStr(block, ConditionCacher);
    // The flag tells the reader whether a font text follows; without it the next field would be
    // read from the wrong place.
    StreamWriteBool(block, FFont != nullptr);
    if (FFont)
        StreamWriteWideStr(block, PoliceVersTexte(*FFont));
    StreamWriteBool(block, IsWidthPercent);
    StreamWriteInt32(block, Span);
    StreamWriteByte(block, static_cast<quint8>(AlignVertical));
    StreamWriteByte(block, static_cast<quint8>(AlignHorizontal));
    StreamWriteInt32(block, NumCol);
    StreamWriteInt32(block, NumRow);
    // The handler writes after the fixed fields, and OnLoadCellData must read back what it wrote
    // from that same point.
    if (OnSaveCellData)
        OnSaveCellData(this, NumCol, NumRow, block);
}

void TCellule::LoadStream(TStream& block)
{
    // The end is tested before each field, so a block that stops early leaves the remaining fields
    // at the values they had.
    if (!block.AtEnd())
        Cacher = StreamReadBool(block);
    if (!block.AtEnd())
        Width = StreamReadInt32(block);
    if (!block.AtEnd())
        Height = StreamReadInt32(block);
    if (!block.AtEnd())
        UseColor = StreamReadBool(block);
    if (!block.AtEnd())
        Color = StreamReadInt32(block);
    if (!block.AtEnd())
        ReadLinesText(block, Params);
    if (!block.AtEnd())
        StreamReadWideStr(block, Html);
    if (!block.AtEnd())
        StreamReadWideStr(block, ConditionCacher);
    if (!block.AtEnd() && StreamReadBool(block) && !block.AtEnd()) {
        QString text;
        StreamReadWideStr(block, text);
        TexteVersPolice(GetFont(), text);
    }
    if (!block.AtEnd())
        IsWidthPercent = StreamReadBool(block);
    if (!block.AtEnd())
        Span = StreamReadInt32(block);
    // The byte is cast without a range test; GenereHTML writes an alignment only for 1 to 3, so
    // another value produces no attribute.
    if (!block.AtEnd())
        AlignVertical = static_cast<TTypeVAlign>(StreamReadByte(block));
    if (!block.AtEnd())
        AlignHorizontal = static_cast<TTypeHAlign>(StreamReadByte(block));
    if (!block.AtEnd())
        NumCol = StreamReadInt32(block);
    if (!block.AtEnd())
        NumRow = StreamReadInt32(block);
    if (OnLoadCellData)
        OnLoadCellData(this, block);
}

void TCellule::GenereHTML(TStringList& lines)
{
    // A hidden cell with no condition produces no line and leaves Params unchanged. With a
    // condition the cell is written even when `Cacher` is set, and the script has the decision.
    if (Cacher && ConditionCacher.isEmpty())
        return;
    // A field at its default writes nothing, so a "colspan", "height" or "width" line that the
    // caller put in Params stays in force.
    if (Span > 1)
        SetParamValue(Params, QStringLiteral("colspan"), Quoted(QString::number(Span)));
    if (Height > 0)
        SetParamValue(Params, QStringLiteral("height"), Quoted(QString::number(Height)));
    // A Width of 50 gives width="50%" with IsWidthPercent and width="50" without it.
    if (Width > 0)
        SetParamValue(Params, QStringLiteral("width"),
                      Quoted(QString::number(Width) + (IsWidthPercent ? QStringLiteral("%") : QString())));
    // Both tables are indexed by the enum value, so vMiddle = 2 gives "middle"; a change to either
    // enum must be made here too.
    static const char* const vAlign[] = {"", "top", "middle", "bottom"};
    static const char* const hAlign[] = {"", "left", "center", "right"};
    const auto v = static_cast<quint8>(AlignVertical);
    const auto h = static_cast<quint8>(AlignHorizontal);
    if (v >= 1 && v <= 3)
        SetParamValue(Params, QStringLiteral("valign"), Quoted(QString::fromLatin1(vAlign[v])));
    if (h >= 1 && h <= 3)
        SetParamValue(Params, QStringLiteral("align"), Quoted(QString::fromLatin1(hAlign[h])));
    if (UseColor)
        SetParamValue(Params, QStringLiteral("bgcolor"), Quoted(CouleurVersHTML(Color)));

    QString id;
    if (!ConditionCacher.isEmpty()) {
        // The script needs the bare identifier, while Params holds it in quotes.
        id = EnleveGuillemets(Params.Values(QStringLiteral("ID")));
        if (id.trimmed().isEmpty()) {
            // Column and row keep cells apart when they share a time stamp: column 2, row 5 ends
            // in "_2_5". The result is stored in Params, so the TD carries the identifier the
            // script names, and a later generation reuses it.
            id = QStringLiteral("%1_%2_%3").arg(GetIdentifiantHorodate()).arg(NumCol).arg(NumRow);
            SetParamValue(Params, QStringLiteral("ID"), Quoted(id));
        }
    }

    // The font markup goes into a local text and not back into Html, so generating again does not
    // nest it.
    const QString content = FFont ? PoliceVersBaliseFont(Html, *FFont) : Html;
    if (Params.Count() == 0) {
        lines.Add(QStringLiteral("<TD>") + content + QStringLiteral("</TD>"));
    } else {
        QString open = QStringLiteral("<TD");
        for (int i = 0; i < Params.Count(); ++i)
            open += QLatin1Char(' ') + Params.Strings(i);
        lines.Add(open + QLatin1Char('>') + content + QStringLiteral("</TD>"));
    }
    if (!ConditionCacher.isEmpty()) {
        SetParamValue(Params, QStringLiteral("style"), QStringLiteral("\"display:none\""));
        AjouteScriptCondition(lines, ConditionCacher, id);
    }
}
