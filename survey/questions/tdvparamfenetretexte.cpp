/*
 * Resets, copies and streams the settings of the window. The record is title, colour, opacity,
 * then width and height, each followed by its unit. Loading tests for the end before each field,
 * so a shorter record still loads.
 */
#include "survey/questions/tdvparamfenetretexte.h"

#include "base/streamio.h"
#include "platform/tstream.h"

namespace {

// Unit bytes beyond the known units read as pixels.
TTypeUniteFenetreTexte UniteFenetreLue(quint8 octet)
{
    // The last unit has the value 2, so byte 2 is kept and byte 3 becomes pixels. A unit added at
    // the end of the enumeration needs this bound moved.
    return octet <= static_cast<quint8>(TTypeUniteFenetreTexte::tuftPCentHorizontal)
               ? static_cast<TTypeUniteFenetreTexte>(octet)
               : TTypeUniteFenetreTexte::tuftPixel;
}

} // namespace

void TDVParamFenetreTexte::Init()
{
    TObjectWithStream::Init();
    FOpacity = 0;
    FTitre.clear();
    FWidthUnit = TTypeUniteFenetreTexte::tuftPixel;
    FWidth = 0;
    FColor = clWhite;
    FHeightUnit = TTypeUniteFenetreTexte::tuftPixel;
    FHeight = 0;
}

void TDVParamFenetreTexte::Assign(const TDVParamFenetreTexte& Source)
{
    FOpacity = Source.FOpacity;
    FTitre = Source.FTitre;
    FWidthUnit = Source.FWidthUnit;
    FWidth = Source.FWidth;
    FColor = Source.FColor;
    FHeightUnit = Source.FHeightUnit;
    FHeight = Source.FHeight;
}

void TDVParamFenetreTexte::SaveStream(TStream& block)
{
    StreamWriteUnicodeStr(block, FTitre);
    StreamWriteInt32(block, static_cast<qint32>(FColor));
    StreamWriteInt32(block, FOpacity);
    StreamWriteInt32(block, FWidth);
    // The unit takes one byte right after its four-byte dimension, and LoadStream reads the pair
    // in this order.
    StreamWriteByte(block, static_cast<quint8>(FWidthUnit));
    StreamWriteInt32(block, FHeight);
    StreamWriteByte(block, static_cast<quint8>(FHeightUnit));
}

// Fields beyond the end of the block keep their present values, so an object used again needs Init
// first if old settings must not show through.
void TDVParamFenetreTexte::LoadStream(TStream& block)
{
    if (!block.AtEnd())
        StreamReadUnicodeStr(block, FTitre);
    if (!block.AtEnd())
        FColor = static_cast<TColor>(StreamReadInt32(block));
    if (!block.AtEnd())
        FOpacity = StreamReadInt32(block);
    if (!block.AtEnd())
        FWidth = StreamReadInt32(block);
    if (!block.AtEnd())
        FWidthUnit = UniteFenetreLue(StreamReadByte(block));
    if (!block.AtEnd())
        FHeight = StreamReadInt32(block);
    if (!block.AtEnd())
        FHeightUnit = UniteFenetreLue(StreamReadByte(block));
}
