#pragma once
// Free-form settings of a slider presentation of a choice question: the
// settings lines (name=value), from which the clickable zone ("zone=left,
// top,width,height") and the vertical flag ("VERTICAL=1") are read.
#include "base/tobjectwithstream.h"
#include "platform/tstringlist.h"

#include <QString>

class TDVPropCurseur : public TObjectWithStream
{
public:
    TDVPropCurseur();
    QString ClassName() const override { return QStringLiteral("TDVPropCurseur"); }

    void LoadStream(TStream& block) override;
    void SaveStream(TStream& block) override;
    void Init() override;
    void Assign(const TDVPropCurseur& Source);

    const TStringList& Parametres() const { return FParametres; }
    // Copies the lines; the zone is read again on next use.
    void SetParametres(const TStringList& Value);

    // The zone, read from the settings the first time after each change;
    // a part that is missing or not an integer counts 0.
    qint32 ZoneLeft();
    qint32 ZoneTop();
    qint32 ZoneWidth();
    qint32 ZoneHeight();
    bool UseZoneClick();
    // "{x:..,y:..,width:..,height:..}", empty without a zone.
    QString EcritureJSON();
    bool IsVertical() const;

private:
    void LitZone();

    bool FIsZoneLu = false;
    TStringList FParametres;
    qint32 FZoneWidth = 0;
    qint32 FZoneTop = 0;
    qint32 FZoneHeight = 0;
    qint32 FZoneLeft = 0;
};
