/*
 * Carries an element's record through load and save as bytes that are not interpreted. The class
 * name arrives through SetTypeInconnu, LoadFromStream takes the size and payload, and SaveToStream
 * writes all three.
 */
#include "survey/model/tdvinconnu.h"

#include "base/streamio.h"
#include "platform/exception.h"
#include "survey/model/ressourcesobjetsdv.h"

TDVInconnu::TDVInconnu(TObject* AOwner) : TObjetDV(AOwner) {}

QString TDVInconnu::GetTypeObjet() const
{
    return SObjetInconnu;
}

void TDVInconnu::Init(const QString& Fld)
{
    TObjetDV::Init(Fld);
    // Set after the base Init, so that these values are the ones that remain.
    SetLibelle(GetTypeObjet());
    FState = TChampsStringState::ssInvisible;
}

void TDVInconnu::CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie)
{
    TObjetDV::CopySource(Source, TypeCopie);
    // A self-copy stops here, since clearing the payload below would also empty the source.
    if (TypeCopie == TTypeCopie::tcAttrNotes || &Source == this)
        return;
    if (const auto* inconnu = dynamic_cast<const TDVInconnu*>(&Source)) {
        FFluxInconnu.Clear();
        inconnu->FFluxInconnu.SaveToStream(FFluxInconnu);
        FFluxInconnu.SetPosition(0);
        FTypeInconnu = inconnu->FTypeInconnu;
    }
}

void TDVInconnu::LoadFromStream(TStream& Flx)
{
    if (Flx.AtEnd())
        return;
    // Dropped before the size is read, so an empty record does not keep an earlier payload.
    FFluxInconnu.Clear();
    const qint32 taille = StreamReadInt32(Flx);
    if (taille <= 0 || Flx.AtEnd())
        return;
    // Checked before anything is allocated: a damaged size is a read error.
    if (taille > Flx.Remaining())
        throw EReadError(SReadError);
    FFluxInconnu.SetSize(taille);
    Flx.ReadBuffer(const_cast<char*>(FFluxInconnu.Memory()), taille);
    FFluxInconnu.SetPosition(0);
}

void TDVInconnu::SaveToStream(TStream& Flx)
{
    StreamWriteShortStr(Flx, FTypeInconnu.isEmpty() ? ClassName() : FTypeInconnu);
    StreamWriteInt32(Flx, static_cast<qint32>(FFluxInconnu.Size()));
    FFluxInconnu.SaveToStream(Flx);
}
