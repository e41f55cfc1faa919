/*
 * Carries the data of one individual's entry exchange between a stream and a parameter record.
 * SaveToStream writes the fields in a fixed order with no tags, so LoadFromStream has to read them
 * in that same order and with the same widths. The record bytes are sent from FBuffer but received
 * into FFluxParam, with FTailleBuffer giving their length in both directions. SaveToParam then
 * copies FFluxParam into a TvultarParamRecord, so it needs a prior LoadFromStream or Assign that
 * supplied a record.
 */
#include "respondents/tvultartcp_saisieindividu.h"

#include "base/streamio.h"
#include "respondents/tvultarparamrecord.h"

#include <limits>

TVultarTCP_SaisieIndividu::TVultarTCP_SaisieIndividu()
{
    init();
}

void TVultarTCP_SaisieIndividu::init()
{
    FNbIndividu = 0;
    FTailleFichier = 0;
    FIncoherence = false;
    FTailleBuffer = 0;
    FFluxParam.Clear();
    FIndividu = -1;
    FFichierVultarSource.clear();
    FFichierMPSDest.clear();
    FListIndividuImport.Clear();
    FIsDemandeTerminate = false;
}

void TVultarTCP_SaisieIndividu::Assign(const TVultarTCP_SaisieIndividu& source)
{
    if (&source == this)
        return;
    FNbIndividu = source.FNbIndividu;
    FTailleFichier = source.FTailleFichier;
    FIncoherence = source.FIncoherence;
    FFileName = source.FFileName;
    FTailleBuffer = source.FTailleBuffer;
    FFluxParam.Clear();
    FFluxParam.Write(source.FFluxParam.Memory(), source.FFluxParam.Size());
    // Writing leaves the position at the end; rewinding lets the next reader start at the first
    // byte.
    FFluxParam.SetPosition(0);
    FBuffer = source.FBuffer;
    FIndividu = source.FIndividu;
    FFichierVultarSource = source.FFichierVultarSource;
    FFichierMPSDest = source.FFichierMPSDest;
    FListIndividuImport.Assign(source.FListIndividuImport);
    FIDDemande_SaveInMPS = source.FIDDemande_SaveInMPS;
    FIsDemandeTerminate = source.FIsDemandeTerminate;
}

// Writes the leading part of the format, which LoadFromStream also accepts alone: with no bytes
// after the size, it skips the record even when FTailleBuffer is positive.
void TVultarTCP_SaisieIndividu::SaveIndividu(TStream& Flx) const
{
    StreamWriteUnicodeStr(Flx, FFileName);
    StreamWriteInt32(Flx, FIndividu);
    StreamWriteInt32(Flx, FTailleBuffer);
}

void TVultarTCP_SaisieIndividu::SaveToStream(TStream& Flx) const
{
    SaveIndividu(Flx);
    if (FTailleBuffer > 0) {
        // A positive size without data must stop here, because the reader would otherwise take the
        // following fields for record bytes.
        if (!FBuffer)
            throw EWriteError(QStringLiteral("Aucun enregistrement à envoyer pour une taille de %1 octets")
                                  .arg(FTailleBuffer));
        Flx.WriteBuffer(FBuffer, FTailleBuffer);
    }
    StreamWriteInt64(Flx, FNbIndividu);
    StreamWriteBool(Flx, FIncoherence);
    StreamWriteInt64(Flx, FTailleFichier);
    StreamWriteUnicodeStr(Flx, FFichierVultarSource);
    StreamWriteUnicodeStr(Flx, FFichierMPSDest);
    StreamWriteInt64(Flx, FListIndividuImport.Count());
    // Values are held as 32 bits but sent as 64, which is the 8 bytes per item that the reading
    // loop counts on.
    for (qint32 value : FListIndividuImport)
        StreamWriteInt64(Flx, value);
    StreamWriteAnsiStr(Flx, FIDDemande_SaveInMPS.ToString());
    StreamWriteBool(Flx, FIsDemandeTerminate);
}

void TVultarTCP_SaisieIndividu::LoadFromStream(TStream& Flx)
{
    // The stream may end after any field. Apart from the individuals list, a field that isn't
    // reached keeps the value it had before the call.
    if (Flx.Remaining() > 0)
        StreamReadUnicodeStr(Flx, FFileName);
    if (Flx.Remaining() > 0)
        FIndividu = StreamReadInt32(Flx);
    if (Flx.Remaining() > 0)
        FTailleBuffer = StreamReadInt32(Flx);
    if (FTailleBuffer > 0 && Flx.Remaining() > 0) {
        // The size comes from the peer: check it against what arrived before
        // taking any memory for it.
        if (Flx.Remaining() < FTailleBuffer)
            throw EReadError(QStringLiteral("Enregistrement incomplet : %1 octets annoncés, %2 reçus")
                                 .arg(FTailleBuffer)
                                 .arg(Flx.Remaining()));
        FFluxParam.Clear();
        FFluxParam.CopyFrom(Flx, FTailleBuffer);
        FFluxParam.SetPosition(0);
    }
    if (Flx.Remaining() > 0)
        FNbIndividu = StreamReadInt64(Flx);
    if (Flx.Remaining() > 0)
        FIncoherence = StreamReadBool(Flx);
    if (Flx.Remaining() > 0)
        FTailleFichier = StreamReadInt64(Flx);
    if (Flx.Remaining() > 0)
        StreamReadUnicodeStr(Flx, FFichierVultarSource);
    if (Flx.Remaining() > 0)
        StreamReadUnicodeStr(Flx, FFichierMPSDest);
    // The list is always replaced, even by nothing when the answer stops
    // before it.
    FListIndividuImport.Clear();
    if (Flx.Remaining() > 0) {
        const qint64 count = StreamReadInt64(Flx);
        // Each value takes 8 bytes: the loop ends with the bytes, whatever
        // the count says.
        for (qint64 i = 0; i < count && Flx.Remaining() >= 8; ++i) {
            const qint64 value = StreamReadInt64(Flx);
            // A -1 is dropped but still uses up one of the announced items: a count of 3 followed
            // by 5, -1, 7 gives a list of 5 and 7.
            if (value == -1)
                continue;
            // Checked before the cast, which would otherwise turn 2147483648 into a different
            // number.
            if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
                throw EReadError(QStringLiteral("Numéro d'individu hors limites : %1").arg(value));
            FListIndividuImport.Add(static_cast<qint32>(value));
        }
    }
    if (Flx.Remaining() > 0) {
        QString text;
        StreamReadAnsiStr(Flx, text);
        TGUID guid;
        // Parsed into a local first, so a malformed text throws with FIDDemande_SaveInMPS
        // unchanged.
        if (!TGUID::FromString(text, guid))
            throw EReadError(QStringLiteral("Identifiant de demande invalide : « %1 »").arg(text.left(40)));
        FIDDemande_SaveInMPS = guid;
    }
    if (Flx.Remaining() > 0)
        FIsDemandeTerminate = StreamReadBool(Flx);
}

void TVultarTCP_SaisieIndividu::SaveToParam(TvultarParamRecord* Param) const
{
    if (!Param)
        return;
    const qint32 taille = Param->TailleIndividu();
    // The sizes must match exactly, since the copy below fills the whole destination: 96 bytes
    // received for a 100-byte record throws before anything is written.
    if (FFluxParam.Size() != taille || !Param->Buffer())
        throw ERecordSizeError(QStringLiteral("L'enregistrement reçu du serveur fait %1 octets au lieu de %2")
                                   .arg(FFluxParam.Size())
                                   .arg(taille));
    if (taille > 0)
        std::memcpy(Param->Buffer(), FFluxParam.Memory(), static_cast<size_t>(taille));
    // Comes after the copy so that it runs with the new bytes in place.
    Param->Actualise();
}
