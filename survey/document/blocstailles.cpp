/*
 * Wraps the shared sub-block routines, adding a check that the count is there before a read, and
 * tests announced item counts against the bytes left.
 */
#include "survey/document/blocstailles.h"

#include "base/streamframing.h"
#include "platform/exception.h"
#include "platform/tmemorystream.h"

void LitBlocTaille(TStream& flx, TMemoryStream& bloc)
{
    if (flx.Remaining() < 4)
        throw EReadError(SReadError);
    ReadSubBlock(flx, bloc);
}

void EcritBlocTaille(TStream& flx, const TMemoryStream& bloc)
{
    WriteSubBlock(flx, bloc);
}

void VerifieNombre(const TStream& flx, qint64 count, qint64 tailleMin)
{
    // Ten items of 4 bytes need 40 bytes left; a zero or negative count passes, so the caller
    // deals with it.
    if (count > 0 && count * tailleMin > flx.Remaining())
        throw EReadError(SReadError);
}
