#pragma once
// One cell of an HTML table: its content, size, colours, font, span,
// alignment, free TD parameters and an optional script condition that shows
// or hides it.
#include "base/tobjectwithstream.h"
#include "platform/tcolor.h"
#include "platform/tstringlist.h"

#include <functional>
#include <memory>
#include <QString>

class TFont;

enum class TTypeHAlign : quint8 { hDefault = 0, hLeft = 1, hCenter = 2, hRight = 3 };
enum class TTypeVAlign : quint8 { vDefault = 0, vTop = 1, vMiddle = 2, vBottom = 3 };

class TCellule;
using TNotifyEventAddCell = std::function<void(TObject* sender, TCellule* cell)>;
using TNotifyEventSaveCellData = std::function<void(TObject* sender, qint32 aCol, qint32 aRow, TStream& flx)>;
using TNotifyEventLoadCellData = std::function<void(TObject* sender, TStream& flx)>;

class TCellule : public TObjectWithStream
{
public:
    TCellule();
    ~TCellule() override;
    QString ClassName() const override { return QStringLiteral("TCellule"); }

    // Drops (or frees, with FreeDataObj) Data and resets the layout fields;
    // Html, ConditionCacher, UseColor, IsWidthPercent and Font stay.
    void Clear();
    // Every stored field and the Data reference; events and FreeDataObj are
    // not copied.
    void Assign(const TCellule& source);

    void LoadStream(TStream& block) override;
    void SaveStream(TStream& block) override;

    // Appends the TD line (and its script lines). Sets the cell's own
    // parameters as it goes, so a second generation can differ.
    void GenereHTML(TStringList& lines);

    // Made empty on first call.
    TFont& GetFont();
    bool HasFont() const { return FFont != nullptr; }
    void SetFont(const TFont& font);

    // A caller object shown in the cell. With FreeDataObj the cells sharing
    // it (copies included) free it once the last of them lets it go.
    TObject* Data() const { return FData; }
    void SetData(TObject* data);
    bool FreeDataObj() const { return FFreeDataObj; }
    void SetFreeDataObj(bool value);

    bool Cacher = false;
    qint32 Height = 0; // pixels; 0 for none
    qint32 Width = 0;  // pixels or percent; 0 for none
    TColor Color = clWhite;
    TStringList Params; // name=value lines of the TD element, values quoted
    QString Html;
    QString ConditionCacher;
    bool IsWidthPercent = false;
    bool UseColor = false;
    qint32 Span = 1;
    TTypeHAlign AlignHorizontal = TTypeHAlign::hDefault;
    TTypeVAlign AlignVertical = TTypeVAlign::vDefault;
    qint32 NumRow = -1;
    qint32 NumCol = -1;
    TNotifyEventSaveCellData OnSaveCellData;
    TNotifyEventLoadCellData OnLoadCellData;

private:
    TObject* FData = nullptr;
    std::shared_ptr<TObject> FDataOwner;
    bool FFreeDataObj = false;
    std::unique_ptr<TFont> FFont;
};

// Sets name=value in a parameter list: the first line of that name, or a new
// one.
void SetParamValue(TStringList& params, const QString& name, const QString& value);
// The five script lines that show or hide an element by its identifier.
void AjouteScriptCondition(TStringList& lines, const QString& condition, const QString& id);
// A string list stored as one text: its lines joined with CR LF.
void WriteLinesText(TStream& s, const TStringList& list);
void ReadLinesText(TStream& s, TStringList& list);
