/*
 * Handles two separate forms of the user information: the definition, which is the status list,
 * and the respondent's record with identifier, dates and flags. The definition must be in place
 * before a record is read, because the record holds flags without their numbers. Saving a record
 * also changes the object: it stamps the modification date and, for an owner above version 22,
 * creates a missing identifier and creation date.
 */
#include "questionnaire/tvultarinfouser.h"

#include "base/streamio.h"
#include "platform/clock.h"
#include "platform/exception.h"
#include "questionnaire/tvultarparama.h"

TVultarInfoUser::TVultarInfoUser(TvultarParamA* owner) : FOwner(owner)
{
    Init();
}

void TVultarInfoUser::Init()
{
    InitStatut();
}

// Statuses 1 to 4 are the default list, which stays until Clear or LoadFromStream replaces it.
void TVultarInfoUser::InitStatut()
{
    FStatut.Clear();
    for (qint32 statut = 1; statut <= 4; ++statut)
        FStatut.Add(statut);
}

void TVultarInfoUser::Clear()
{
    RazData();
    FStatut.Clear();
}

void TVultarInfoUser::RazData()
{
    FIdentification = TGUID();
    FDateCreation = 0.0;
    FDateModification = 0.0;
}

bool TVultarInfoUser::OwnerAbove22() const
{
    // Without an owner the answer is false, so no identifier or date is made on reading.
    return FOwner && FOwner->Version() > 22;
}

TGUID TVultarInfoUser::Identification()
{
    if (FIdentification.D1 == 0 && OwnerAbove22())
        FIdentification = TGUID::NewGuid();
    return FIdentification;
}

double TVultarInfoUser::DateCreation()
{
    if (FDateCreation == 0.0 && OwnerAbove22())
        FDateCreation = Now();
    return FDateCreation;
}

void TVultarInfoUser::SaveRecordStream(TStream& flx)
{
    const qint64 start = flx.Position();
    // The four default statuses give 44 + 4 = 48.
    const qint32 size = RecordSize();
    StreamWriteUInt32(flx, static_cast<quint32>(size));
    StreamWriteGUID(flx, Identification());
    StreamWriteDateTime(flx, DateCreation());
    FDateModification = Now();
    StreamWriteDateTime(flx, FDateModification);
    StreamWriteInt32(flx, FStatut.RecordSize());
    FStatut.SaveRecordStream(flx);
    StreamWriteInt32(flx, 0);
    // Items claiming another size than the byte they write make the length
    // word wrong: it must say what was really written.
    const qint64 end = flx.Position();
    if (end - start != size) {
        flx.SetPosition(start);
        StreamWriteUInt32(flx, static_cast<quint32>(end - start));
        flx.SetPosition(end);
    }
}

void TVultarInfoUser::LoadRecordStream(TStream& flx)
{
    RazData();
    const qint64 start = flx.Position();
    const quint32 n = StreamReadUInt32(flx);
    // A damaged length word can neither send the reader back over the word
    // itself nor past the end of the stream.
    const qint64 end = qBound(qMin(start + 4, flx.Size()), start + static_cast<qint64>(n), flx.Size());
    // A field is read only while the record still has bytes, and the others keep the zeros set by
    // RazData. A length of 20 covers the length word and the identifier, so both dates stay 0.
    if (flx.Position() < end)
        StreamReadGUID(flx, FIdentification);
    if (flx.Position() < end)
        FDateCreation = StreamReadDateTime(flx);
    if (flx.Position() < end)
        FDateModification = StreamReadDateTime(flx);
    if (flx.Position() < end) {
        const qint32 t = StreamReadInt32(flx);
        // The status length is cut to what is left of the record, so the flags cannot be read from
        // the next one.
        if (t != 0)
            FStatut.LoadRecordStream(flx, static_cast<qint32>(qMin<qint64>(t, end - flx.Position())));
        if (flx.Position() < end)
            StreamReadInt32(flx);
    }
    flx.SetPosition(end);
}

void TVultarInfoUser::SaveToStream(TStream& flx)
{
    // The list goes to memory first because its length has to be written before it.
    TMemoryStream list;
    FStatut.SaveToStream(list);
    StreamWriteInt32(flx, static_cast<qint32>(list.Size()));
    if (list.Size() != 0) {
        StreamWriteInt32(flx, FVersion);
        list.SaveToStream(flx);
    }
}

void TVultarInfoUser::LoadFromStream(TStream& flx)
{
    // The default statuses go first, so an empty stream or a zero length leaves no status at all.
    Clear();
    if (flx.AtEnd())
        return;
    const qint32 n = StreamReadInt32(flx);
    if (!flx.AtEnd())
        StreamReadInt32(flx); // the version word, not kept
    if (n <= 0)
        return;
    // The length counts the list alone, without the version word already read.
    if (n > flx.Remaining())
        throw EReadError(SReadError);
    TMemoryStream list;
    list.CopyFrom(flx, n);
    list.SetPosition(0);
    FStatut.LoadFromStream(list);
}
