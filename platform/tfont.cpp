/*
 * SetSize turns points into a negative height in canvas units, and Size turns it back through the
 * same resolution, so changing the resolution alone changes the reported points.
 */
#include "platform/tfont.h"

#include <cmath>

#include <QFont>

namespace {

int MulDivRound(int value, int numerator, int denominator)
{
    return int(std::lround(double(value) * numerator / denominator));
}

} // namespace

TFont::TFont(const QString& name, int size, TFontStyles style, TColor color)
    : FName(name), FStyle(style), FColor(color)
{
    SetSize(size);
}

void TFont::Assign(const TFont& source)
{
    FName = source.FName;
    FStyle = source.FStyle;
    FColor = source.FColor;
    // The receiver's resolution stays, so a different one needs the trip through points: -13 at 96
    // is 10 points, which becomes -35 at 254.
    if (FPixelsPerInch != source.FPixelsPerInch)
        SetSize(source.Size());
    else
        FHeight = source.FHeight;
}

int TFont::Size() const
{
    return -MulDivRound(FHeight, 72, FPixelsPerInch);
}

void TFont::SetSize(int size)
{
    // 10 points at 96 give 13.33, stored as -13; Size gets 9.75 back and rounds it to 10.
    FHeight = -MulDivRound(size, FPixelsPerInch, 72);
}

QFont TFont::ToQFont() const
{
    QFont font(FName);
    // Qt rejects a pixel size of zero or less, so a zero height becomes 1.
    font.setPixelSize(qMax(1, std::abs(FHeight)));
    font.setBold(FStyle.testFlag(TFontStyle::fsBold));
    font.setItalic(FStyle.testFlag(TFontStyle::fsItalic));
    font.setUnderline(FStyle.testFlag(TFontStyle::fsUnderline));
    font.setStrikeOut(FStyle.testFlag(TFontStyle::fsStrikeOut));
    return font;
}

void RegisterFontSubstitutes()
{
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
    QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
    // The Windows dialog face stored in older forms, which has no Liberation twin.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
}
