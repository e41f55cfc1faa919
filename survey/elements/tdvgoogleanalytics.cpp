/*
 * Keeps one analytics parameter object in step with the element that owns it: Init, load, save and
 * copy each handle the base part first and then pass the same request to that object. Actualise
 * flags the shared structure record, and the script text comes from the parameter object.
 */
#include "survey/elements/tdvgoogleanalytics.h"

#include "platform/tstringlist.h"
#include "survey/elements/elementsstream.h"
#include "survey/elements/ressourcescontenus.h"
#include "survey/model/tinfoobjetdv.h"

void TDVGoogleAnalytics::Init(const QString& Fld)
{
    TObjetDV::Init(Fld);
    FParamGoogleAnalytics->Init();
}

QString TDVGoogleAnalytics::GetTypeObjet() const
{
    return SGoogleAnalytics;
}

void TDVGoogleAnalytics::SaveStream(TStream& Flx)
{
    TObjetDV::SaveStream(Flx);
    FParamGoogleAnalytics->SaveToStream(Flx);
}

void TDVGoogleAnalytics::LoadStream(TStream& Flx)
{
    TObjetDV::LoadStream(Flx);
    const qint64 debut = Flx.Position();
    try {
        FParamGoogleAnalytics->LoadFromStream(Flx);
    } catch (const EStreamError&) {
        // Early documents wrote the two texts without their frame.
        Flx.SetPosition(debut);
        // A failed framed read may already have filled part of the parameters, so they are reset
        // before the two bare texts are read from the same start.
        FParamGoogleAnalytics->Init();
        LecteurChamps l(Flx);
        l.Large(FParamGoogleAnalytics->UACode);
        l.Large(FParamGoogleAnalytics->CustomCodeJS);
    }
}

void TDVGoogleAnalytics::Actualise(TInfoObjetDV& IODV)
{
    IODV.ObjInfoStructureDV().SetIsGoogleAnalytics(true);
    TObjetDV::Actualise(IODV);
}

void TDVGoogleAnalytics::GetJvs(TStringList& TSL) const
{
    const QString jvs = GetJvs();
    if (!jvs.isEmpty())
        TSL.Add(jvs);
}

void TDVGoogleAnalytics::CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie)
{
    if (&Source == this)
        return;
    TObjetDV::CopySource(Source, TypeCopie);
    if (const auto* s = dynamic_cast<const TDVGoogleAnalytics*>(&Source))
        FParamGoogleAnalytics->Assign(*s->FParamGoogleAnalytics);
}
