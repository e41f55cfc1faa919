/*
 * Turns a font into one line of settings text and back, prepares a canvas font for a metric page,
 * and maps the colour and pattern numbers of older layouts to drawing constants. Writer and reader
 * share one field order: TexteVersPolice cuts off with TakePart what PoliceVersTexte wrote before
 * each comma, and the remainder holds the style flags. A change to one side must be matched in the
 * other. Nothing is kept between calls.
 */
#include "base/fontfunctions.h"

#include "base/numberfunctions.h"
#include "platform/strtoint.h"

namespace {

// The part before the next "," (empty when there is none, as the stored
// texts have always been read), and the text after that ",".
QString TakePart(QString& text)
{
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    // The text stays whole here, so one without commas reaches the caller's flag loop unchanged.
    if (comma < 0)
        return QString();
    QString part = text.left(comma);
    text.remove(0, comma + 1);
    return part;
}

} // namespace

QString PoliceVersTexte(const TFont& font)
{
    const TFontStyles style = font.Style();
    auto flag = [&](TFontStyle f) { return style.testFlag(f) ? QLatin1Char('1') : QLatin1Char('0'); };
    return QString::number(font.Color()) + QLatin1Char(',') + font.Name() + QLatin1Char(',') +
           QString::number(font.Size()) + QLatin1Char(',') + flag(TFontStyle::fsBold) +
           flag(TFontStyle::fsItalic) + flag(TFontStyle::fsUnderline) + flag(TFontStyle::fsStrikeOut);
}

void TexteVersPolice(TFont& font, const QString& text)
{
    if (QString(text).remove(QLatin1Char(' ')).isEmpty())
        return;

    QString rest = text;
    const QString colourPart = TakePart(rest);
    const QString namePart = TakePart(rest);
    const QString sizePart = TakePart(rest);

    // Three cuts of "0,Arial,10,1000" leave "1000" in rest. An empty size keeps this 10; an
    // unreadable one also discards the colour and name already cut.
    qint32 size = 10;
    if (!sizePart.isEmpty() && !TryStrToInt(sizePart, size)) {
        font.SetName(QStringLiteral("Arial"));
        font.SetSize(10);
        font.SetStyle({});
        font.SetColor(clBlack);
        return;
    }

    font.SetColor(colourPart.isEmpty() ? 0 : TexteVersEntier(colourPart));
    font.SetName(namePart.isEmpty() ? QStringLiteral("Arial") : namePart);
    font.SetSize(size);
    TFontStyles style;
    const TFontStyle flags[] = {TFontStyle::fsBold, TFontStyle::fsItalic, TFontStyle::fsUnderline,
                                TFontStyle::fsStrikeOut};
    // Missing flags count as off: "101" gives bold and underline only.
    for (int i = 0; i < 4 && i < rest.size(); ++i) {
        if (rest.at(i) == QLatin1Char('1'))
            style |= flags[i];
    }
    font.SetStyle(style);
}

void AjustePoliceMetrique(TCanvas& canvas)
{
    if (canvas.IsPrinterCanvas())
        return;
    const int width = canvas.WindowExtent().width();
    if (width != 2100 && width != 2970)
        return;
    // An inch is 254 tenths of a millimetre, so 10 points make 10 * 254 / 72, about 35 units. The
    // size is read before the resolution changes and set again under the new one.
    const int size = canvas.Font().Size();
    canvas.Font().SetPixelsPerInch(254);
    canvas.Font().SetSize(size);
}

TColor IndiceVersCouleur(int index)
{
    static constexpr TColor palette[] = {clBlack, clMaroon,  clGreen, clOlive, clNavy,   clPurple,
                                         clTeal,  clSilver,  clGray,  clRed,   clLime,   clYellow,
                                         clBlue,  clFuchsia, clAqua,  clWhite, clSilver, clGray};
    // The bound follows the table's length; its last two entries repeat silver and gray.
    if (index < 0 || index >= int(std::size(palette)))
        return clSilver;
    return palette[index];
}

TBrushStyle IndiceVersMotifBrosse(int code)
{
    switch (code) {
    case 1:
        return TBrushStyle::bsSolid;
    case 2:
        return TBrushStyle::bsHorizontal;
    case 3:
        return TBrushStyle::bsVertical;
    case 4:
        return TBrushStyle::bsFDiagonal;
    case 5:
        return TBrushStyle::bsBDiagonal;
    case 6:
        return TBrushStyle::bsDiagCross;
    case 7:
        return TBrushStyle::bsCross;
    default:
        return TBrushStyle::bsClear;
    }
}
