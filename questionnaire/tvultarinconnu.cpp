/*
 * Carries the definition through as a length word followed by that many raw bytes.
 */
#include "questionnaire/tvultarinconnu.h"

#include "base/streamio.h"
#include "platform/exception.h"

void TVultarInconnu::LoadFromStream(TStream& Flx)
{
    const qint32 n = StreamReadInt32(Flx);
    FFluxInconnu.Clear();
    // Checked before copying, so a damaged length raises a read error instead of running past the
    // stream's end.
    if (n < 0 || n > Flx.Remaining())
        throw EReadError(SReadError);
    if (n > 0)
        FFluxInconnu.CopyFrom(Flx, n);
    FFluxInconnu.SetPosition(0);
}

void TVultarInconnu::SaveToStream(TStream& Flx)
{
    // Loading starts after this code, so SetTypeQuestion must have supplied it.
    StreamWriteInt32(Flx, TypeQuestion);
    StreamWriteInt32(Flx, qint32(FFluxInconnu.Size()));
    if (FFluxInconnu.Size() > 0)
        Flx.WriteBuffer(FFluxInconnu.Memory(), FFluxInconnu.Size());
}
