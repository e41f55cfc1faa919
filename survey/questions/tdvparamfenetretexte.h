/*
 * Plain values with no link between them: a setter changes its own field, without a range check
 * and without converting a dimension when its unit changes. Whoever sets a width must therefore
 * set the matching unit too.
 */
#pragma once
// The look of the pop-up window in which an open text question shows its
// text: title, background colour, opacity and size, each dimension in pixels
// or in percent of the page.
#include "base/tobjectwithstream.h"
#include "platform/tcolor.h"

#include <QString>

// The numeric values are written to the stream as one byte, so the order is part of the record
// format. New units belong at the end.
enum class TTypeUniteFenetreTexte : quint8 { tuftPixel, tuftPCentVertical, tuftPCentHorizontal };

class TDVParamFenetreTexte : public TObjectWithStream
{
public:
    QString ClassName() const override { return QStringLiteral("TDVParamFenetreTexte"); }

    void LoadStream(TStream& block) override;
    void SaveStream(TStream& block) override;
    void Init() override;
    // Copies the seven settings and nothing of the base class.
    void Assign(const TDVParamFenetreTexte& Source);

    const QString& Titre() const { return FTitre; }
    void SetTitre(const QString& Value) { FTitre = Value; }
    TColor Color() const { return FColor; }
    void SetColor(TColor Value) { FColor = Value; }
    qint32 Opacity() const { return FOpacity; }
    void SetOpacity(qint32 Value) { FOpacity = Value; }
    qint32 Width() const { return FWidth; }
    void SetWidth(qint32 Value) { FWidth = Value; }
    TTypeUniteFenetreTexte WidthUnit() const { return FWidthUnit; }
    void SetWidthUnit(TTypeUniteFenetreTexte Value) { FWidthUnit = Value; }
    qint32 Height() const { return FHeight; }
    void SetHeight(qint32 Value) { FHeight = Value; }
    TTypeUniteFenetreTexte HeightUnit() const { return FHeightUnit; }
    void SetHeightUnit(TTypeUniteFenetreTexte Value) { FHeightUnit = Value; }

private:
    // These starting values are the ones Init restores, so a new object and a reset one are alike.
    // A change here has to be made there too.
    qint32 FOpacity = 0;
    QString FTitre;
    TTypeUniteFenetreTexte FWidthUnit = TTypeUniteFenetreTexte::tuftPixel;
    qint32 FWidth = 0;
    TColor FColor = clWhite;
    TTypeUniteFenetreTexte FHeightUnit = TTypeUniteFenetreTexte::tuftPixel;
    qint32 FHeight = 0;
};
