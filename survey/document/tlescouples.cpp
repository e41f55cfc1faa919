/*
 * Stores the couple as one sized block: saving gathers both integers in memory before writing them
 * out, while loading leaves unchanged whichever field an empty stream or short block does not
 * reach.
 */
#include "survey/document/tlescouples.h"

#include "base/streamio.h"
#include "platform/tmemorystream.h"
#include "survey/document/blocstailles.h"

void TLesCouples::Init()
{
    TObjectWithStream::Init();
    Question = 0;
    Reponse = 0;
}

void TLesCouples::LoadStream(TStream& flx)
{
    if (flx.AtEnd())
        return;
    TMemoryStream bloc;
    LitBlocTaille(flx, bloc);
    if (!bloc.AtEnd())
        Question = StreamReadInt32(bloc);
    if (!bloc.AtEnd())
        Reponse = StreamReadInt32(bloc);
}

void TLesCouples::SaveStream(TStream& flx)
{
    TMemoryStream bloc;
    StreamWriteInt32(bloc, Question);
    StreamWriteInt32(bloc, Reponse);
    EcritBlocTaille(flx, bloc);
}
