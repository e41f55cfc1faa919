/*
 * Keeps the bounds, shuffle flag and title of a rotation block and streams them as one sized
 * block, whose field order the reader and the writer must share.
 */
#include "survey/document/trotation.h"

#include "base/streamio.h"
#include "platform/tmemorystream.h"
#include "survey/document/blocstailles.h"

void TRotation::Init()
{
    TObjectWithStream::Init();
    Question_Debut = 0;
    Question_Fin = 0;
    Melange = false;
    Titre.clear();
}

void TRotation::LoadStream(TStream& flx)
{
    if (flx.AtEnd())
        return;
    TMemoryStream bloc;
    LitBlocTaille(flx, bloc);
    // A field missing from the block keeps its present value, so a reused item needs Init first.
    if (!bloc.AtEnd())
        Question_Debut = StreamReadInt32(bloc);
    if (!bloc.AtEnd())
        Question_Fin = StreamReadInt32(bloc);
    if (!bloc.AtEnd())
        Melange = StreamReadBool(bloc);
    if (!bloc.AtEnd())
        StreamReadAnsiStr(bloc, Titre);
}

void TRotation::SaveStream(TStream& flx)
{
    TMemoryStream bloc;
    StreamWriteInt32(bloc, Question_Debut);
    StreamWriteInt32(bloc, Question_Fin);
    StreamWriteBool(bloc, Melange);
    StreamWriteAnsiStr(bloc, Titre);
    EcritBlocTaille(flx, bloc);
}
