#pragma once
// An HTML table: the grid plus the attributes of the TABLE element and the
// HTML written before and after it.
#include "base/tobjtableau.h"
#include "platform/tcolor.h"
#include "platform/tstringlist.h"

class TObjTableauHTML : public TObjTableau
{
public:
    TObjTableauHTML() = default;
    QString ClassName() const override { return QStringLiteral("TObjTableauHTML"); }

    void SaveStream(TStream& flx) override;
    void LoadStream(TStream& flx) override;
    // Also every table attribute back to its default.
    void _Clear() override;
    // Appends the lines of the table: header HTML (always, even empty), the
    // TABLE tag, the rows, "</TABLE>" and the footer HTML when there is one.
    virtual void GenereHTML(TStringList& lines);
    // The same lines joined with CR LF, blanks and line breaks trimmed.
    virtual QString GenereHTML();

    void Assign(const TObjTableauHTML& source);
    void AddToEnteteHTML(const QString& chaine) { EnteteHTML += chaine; }

    bool IsWidthPercent = false;
    qint32 CellPadding = -1; // -1: not written
    qint32 Cellspacing = -1; // -1: not written
    qint32 Width = 0;        // 0: not written
    QString Background;      // picture file
    TColor BgColor = clWhite;
    TStringList Params; // extra TABLE parameters, written unchanged
    QString EnteteHTML;
    bool IsBorder = false;
    qint32 Border = 0;
    bool IsBgColor = false;
    QString PiedPageHTML;
};
