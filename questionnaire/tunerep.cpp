/*
 * Stores answer codes as an int32 count followed by that many int32 codes, the same bytes in both
 * layouts. LoadStream accepts a stream that ends early, while Load checks the count first and
 * raises.
 */
#include "questionnaire/tunerep.h"

#include "base/streamio.h"
#include "platform/exception.h"
#include "platform/tstream.h"

namespace {

qint32 CodesEcrits(qint32 nb)
{
    return qBound(0, nb, TuneRepQuali::kMaxCodes);
}

} // namespace

void TuneRepQuali::Clear()
{
    Nb = 0;
    rep.fill(0);
}

void TuneRepQuali::SaveStream(TStream& flx) const
{
    const qint32 n = CodesEcrits(Nb);
    StreamWriteInt32(flx, n);
    for (qint32 i = 0; i < n; ++i)
        StreamWriteInt32(flx, rep[static_cast<size_t>(i)]);
}

void TuneRepQuali::LoadStream(TStream& flx)
{
    if (flx.AtEnd())
        return;
    const qint32 stored = StreamReadInt32(flx);
    for (qint32 i = 0; i < stored && !flx.AtEnd(); ++i) {
        const qint32 code = StreamReadInt32(flx);
        if (i < kMaxCodes)
            rep[static_cast<size_t>(i)] = code;
    }
    // Nb follows the stored count, bounded to the array: a count of 300 gives 250, a negative one
    // 0.
    Nb = CodesEcrits(stored);
}

void TuneRepQuali::Save(TStream& flx) const
{
    SaveStream(flx);
}

void TuneRepQuali::Load(TStream& flx)
{
    Clear();
    if (flx.Remaining() < 4)
        throw EReadError(SReadError);
    const qint32 stored = StreamReadInt32(flx);
    // Dividing the remaining bytes avoids overflowing on a huge count: 12 bytes left allow at most
    // 3 codes.
    if (stored < 0 || stored > flx.Remaining() / 4)
        throw EReadError(SReadError);
    for (qint32 i = 0; i < stored; ++i) {
        const qint32 code = StreamReadInt32(flx);
        if (i < kMaxCodes)
            rep[static_cast<size_t>(i)] = code;
    }
    Nb = CodesEcrits(stored);
}
