/*
 * Holds one formula as text and stores it as a single ANSI string; a load from an exhausted stream
 * keeps the text already held.
 */
#include "survey/document/tactformule.h"

#include "base/streamio.h"
#include "platform/tstream.h"

void TActFormule::Init()
{
    TObjectWithStream::Init();
    Formule.clear();
}

void TActFormule::LoadStream(TStream& block)
{
    if (!block.AtEnd())
        StreamReadAnsiStr(block, Formule);
}

void TActFormule::SaveStream(TStream& block)
{
    StreamWriteAnsiStr(block, Formule);
}

void TActFormule::Assign(const TActFormule& Source)
{
    Formule = Source.Formule;
}
