/*
 * Carries a target item of unknown class through load, copy and save as raw bytes.
 * CreateFromStream has already read the class name, so loading starts at the version; saving puts
 * the kept name back in front.
 */
#include "survey/document/tdvcibleinconnu.h"

#include "base/streamio.h"
#include "platform/exception.h"

void TDVCibleInconnu::Init()
{
    FTypeInconnu.clear();
    TDVCibleItem::Init();
}

void TDVCibleInconnu::LoadFromStream(TStream& Flx)
{
    if (Flx.AtEnd())
        return;
    FFluxInconnu.Clear();
    FVersionLu = StreamReadInt32(Flx);
    if (Flx.AtEnd())
        return;
    const qint32 longueur = StreamReadInt32(Flx);
    if (longueur <= 0 || Flx.AtEnd())
        return;
    // Checked before copying, so a length beyond what is left raises EReadError.
    if (longueur > Flx.Remaining())
        throw EReadError(SReadError);
    FFluxInconnu.CopyFrom(Flx, longueur);
}

void TDVCibleInconnu::SaveToStream(TStream& Flx)
{
    StreamWriteAnsiStr(Flx, FTypeInconnu);
    StreamWriteInt32(Flx, FVersionLu);
    StreamWriteInt32(Flx, static_cast<qint32>(FFluxInconnu.Size()));
    FFluxInconnu.SaveToStream(Flx);
}

void TDVCibleInconnu::Assign(const TDVCibleItem* Source)
{
    TDVCibleItem::Assign(Source);
    const auto* inconnu = dynamic_cast<const TDVCibleInconnu*>(Source);
    if (!inconnu || inconnu == this)
        return;
    FFluxInconnu = TMemoryStream(inconnu->FFluxInconnu.Data());
    FVersionLu = inconnu->FVersionLu;
    // CreateFromCible named the copy after ClassName(); this puts the kept name in its place.
    FTypeInconnu = inconnu->FTypeInconnu;
}
