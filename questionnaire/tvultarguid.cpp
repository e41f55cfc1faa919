/*
 * Keeps one GUID as the answer of a question and makes it lazily. Saving, printing or copying from
 * a question goes through GetGUID, which stores a fresh value when the first part is 0, so these
 * calls can change the object they read. Met and Recup wrap the stream methods to move the cell,
 * one status byte and 16 GUID bytes, to and from a record buffer.
 */
#include "questionnaire/tvultarguid.h"

#include "base/streamio.h"
#include "platform/tmemorystream.h"
#include "questionnaire/tgrosarray.h"

TVultarGUID::TVultarGUID()
{
    TypeQuestion = TypeQ::Guid;
}

TGUID TVultarGUID::GetGUID()
{
    if (FGUID.D1 == 0)
        FGUID = TGUID::NewGuid();
    return FGUID;
}

void TVultarGUID::SetGUID(const TGUID& value)
{
    FGUID = value;
    TypeRep = value.D1 != 0 ? StatutRep::Indetermine : StatutRep::SansReponse;
}

void TVultarGUID::SaveRecordStream(TStream& Flx)
{
    const TGUID g = GetGUID(); // a record written for the first time gets its GUID
    StreamWriteByte(Flx, TypeRep);
    StreamWriteGUID(Flx, g);
    SetTypeRep(TypeRep);
}

void TVultarGUID::LoadRecordStream(TStream& Flx)
{
    TypeRep = StreamReadByte(Flx);
    StreamReadGUID(Flx, FGUID);
}

void TVultarGUID::Met(qint64& pos, TGrosArray& Pga)
{
    TMemoryStream s;
    SaveRecordStream(s);
    Pga.Write(pos, s.Memory(), s.Size());
    pos += Taille;
}

void TVultarGUID::Recup(qint64& pos, const TGrosArray& Pga, qint32)
{
    TMemoryStream s(Pga.Mid(pos, Taille));
    LoadRecordStream(s);
    pos += Taille;
}

void TVultarGUID::RazData()
{
    TVultarQuestion::RazData();
    FGUID = TGUID();
}

void TVultarGUID::Assign(const TVultarQuestion* source)
{
    TVultarQuestion::Assign(source);
    // The const is cast away because GetGUID may write to the source: a source without a GUID gets
    // one here, and both questions then share it.
    if (auto* q = dynamic_cast<TVultarGUID*>(const_cast<TVultarQuestion*>(source)))
        SetGUID(q->GetGUID());
}

void TVultarGUID::AssignRep(const TVultarQuestion* source, bool AllData)
{
    TVultarQuestion::AssignRep(source, AllData);
    if (auto* q = dynamic_cast<TVultarGUID*>(const_cast<TVultarQuestion*>(source)))
        SetGUID(q->GetGUID());
}

void TVultarGUID::EcrireDefinition(TStream& Flx)
{
    TVultarQuestion::EcrireDefinition(Flx);
    EcrireBlocVide(Flx);
}

void TVultarGUID::LireDefinition(TStream& Flx)
{
    TVultarQuestion::LireDefinition(Flx);
    fTailleQuestion = 0;
    SauterBloc(Flx);
}
