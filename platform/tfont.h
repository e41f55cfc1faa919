#pragma once
#include "platform/tcolor.h"

#include <QFlags>
#include <QString>

class QFont;

enum class TFontStyle {
    fsBold = 0x1,
    fsItalic = 0x2,
    fsUnderline = 0x4,
    fsStrikeOut = 0x8,
};
Q_DECLARE_FLAGS(TFontStyles, TFontStyle)
Q_DECLARE_OPERATORS_FOR_FLAGS(TFontStyles)

// A font as settings and layouts describe it: face name, size in points, style and
// colour, plus the resolution that turns points into canvas units. Assigning
// a font keeps the receiver's resolution and carries the point size over,
// which is how a canvas measuring in tenths of a millimetre keeps its fonts
// the right height.
class TFont
{
public:
    TFont() = default;
    TFont(const QString& name, int size, TFontStyles style = {}, TColor color = clBlack);

    void Assign(const TFont& source);

    const QString& Name() const { return FName; }
    void SetName(const QString& name) { FName = name; }
    // Points; may be negative in stored data, which then means a height in
    // canvas units (see Height).
    int Size() const;
    void SetSize(int size);
    // Canvas units; negative = character height without internal leading,
    // the only form this program produces.
    int Height() const { return FHeight; }
    void SetHeight(int height) { FHeight = height; }
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles style) { FStyle = style; }
    TColor Color() const { return FColor; }
    void SetColor(TColor color) { FColor = color; }
    int PixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(int pixelsPerInch) { FPixelsPerInch = pixelsPerInch; }

    // The Qt font whose pixel size is the character height in canvas units.
    QFont ToQFont() const;

    bool operator==(const TFont&) const = default;

private:
    QString FName = QStringLiteral("Arial");
    int FHeight = -13; // 10 points at 96 pixels per inch
    TFontStyles FStyle;
    TColor FColor = clBlack;
    int FPixelsPerInch = 96;
};

// The layouts and settings name Windows faces; on Linux the metric-compatible
// Liberation faces stand in for them. Call once at start-up, before any text
// is measured.
void RegisterFontSubstitutes();
