/*
 * Stores one finding as two texts and a level byte, and copies it between objects. No field is
 * marked in the stream, so reading must keep the order and version test of writing.
 */
#include "questionnaire/tdekdiv.h"

#include "base/streamio.h"
#include "questionnaire/questiontext.h"

void TDekdiv::SaveToStream(TStream& flx, qint32 versionQ) const
{
    if (versionQ < 2) {
        StreamWriteAnsiStr(flx, FConstat);
        StreamWriteAnsiStr(flx, FObservation);
    } else {
        StreamWriteUtf8Str(flx, FConstat);
        StreamWriteUtf8Str(flx, FObservation);
    }
    StreamWriteByte(flx, FNiveau);
}

void TDekdiv::LoadFromStream(TStream& flx, qint32 versionQ)
{
    if (versionQ < 2) {
        StreamReadAnsiStr(flx, FConstat);
        StreamReadAnsiStr(flx, FObservation);
    } else {
        FConstat = LireUtf8OuAnsi(flx);
        FObservation = LireUtf8OuAnsi(flx);
    }
    FNiveau = StreamReadByte(flx);
}

void TDekdiv::Assign(const TDekdiv* source)
{
    // A null source leaves this finding as it was.
    if (!source)
        return;
    FConstat = source->FConstat;
    FObservation = source->FObservation;
    FNiveau = source->FNiveau;
}
