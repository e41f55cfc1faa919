/*
 * Keeps the settings as text lines and derives the clickable zone from them on demand. The zone
 * accessors go through LitZone, which parses the lines and raises FIsZoneLu. Whatever changes the
 * lines lowers that flag again, so the numbers never outlive the text they came from.
 */
#include "survey/questions/tdvpropcurseur.h"

#include "base/numberfunctions.h"
#include "base/streamio.h"
#include "platform/strtoint.h"
#include "platform/tstream.h"

TDVPropCurseur::TDVPropCurseur()
{
    // Covers changes made directly to the list. The handler holds this object's address and is
    // valid only as long as the object is.
    FParametres.OnChange = [this](TStringList&) { FIsZoneLu = false; };
}

void TDVPropCurseur::Init()
{
    TObjectWithStream::Init();
    FParametres.Clear();
    FZoneWidth = 0;
    FZoneTop = 0;
    FZoneHeight = 0;
    FZoneLeft = 0;
    FIsZoneLu = false;
}

void TDVPropCurseur::Assign(const TDVPropCurseur& Source)
{
    FIsZoneLu = false;
    FParametres.Assign(Source.FParametres);
}

void TDVPropCurseur::SetParametres(const TStringList& Value)
{
    FParametres.Assign(Value);
    FIsZoneLu = false;
}

void TDVPropCurseur::SaveStream(TStream& block)
{
    StreamWriteUnicodeStr(block, FParametres.Text());
}

void TDVPropCurseur::LoadStream(TStream& block)
{
    if (block.AtEnd())
        return;
    QString texte;
    StreamReadUnicodeStr(block, texte);
    FParametres.SetText(texte);
    FIsZoneLu = false;
}

void TDVPropCurseur::LitZone()
{
    if (FIsZoneLu)
        return;
    const QString zone = FParametres.Values(QStringLiteral("zone"));
    FZoneLeft = FZoneTop = FZoneWidth = FZoneHeight = 0;
    if (zone.isEmpty())
        return;
    const QStringList parties = zone.split(u',');
    qint32* cibles[] = {&FZoneLeft, &FZoneTop, &FZoneWidth, &FZoneHeight};
    // Parts are matched by position: "zone=10,20,x" gives left 10, top 20, width 0 and height 0.
    // Parts after the fourth are ignored.
    for (int i = 0; i < 4; ++i) {
        qint32 valeur = 0;
        if (i < parties.size() && EstEntier(parties[i]))
            valeur = StrToIntDef(parties[i], 0);
        *cibles[i] = valeur;
    }
    FIsZoneLu = true;
}

qint32 TDVPropCurseur::ZoneLeft()
{
    LitZone();
    return FZoneLeft;
}

qint32 TDVPropCurseur::ZoneTop()
{
    LitZone();
    return FZoneTop;
}

qint32 TDVPropCurseur::ZoneWidth()
{
    LitZone();
    return FZoneWidth;
}

qint32 TDVPropCurseur::ZoneHeight()
{
    LitZone();
    return FZoneHeight;
}

bool TDVPropCurseur::UseZoneClick()
{
    LitZone();
    // One positive number is enough: "0,0,50,0" counts as a zone, while four zeros or negative
    // numbers do not.
    return FZoneLeft > 0 || FZoneTop > 0 || FZoneWidth > 0 || FZoneHeight > 0;
}

QString TDVPropCurseur::EcritureJSON()
{
    if (!UseZoneClick())
        return QString();
    // The fields can be read directly because UseZoneClick has just parsed the zone.
    return QStringLiteral("{x:%1,y:%2,width:%3,height:%4}").arg(FZoneLeft).arg(FZoneTop).arg(FZoneWidth).arg(FZoneHeight);
}

bool TDVPropCurseur::IsVertical() const
{
    return FParametres.Values(QStringLiteral("VERTICAL")) == QLatin1String("1");
}
