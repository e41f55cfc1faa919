/*
 * Keeps two titles on top of the inherited option document and moves them to and from a stream.
 * Reading runs the inherited part first, then takes the titles from their own sub-block in the
 * order saving wrote them: document, then presentation.
 */
#include "survey/document/toptiondoccustom.h"

#include "base/streamframing.h"
#include "base/streamio.h"
#include "platform/exception.h"
#include "platform/tmemorystream.h"

void TOptionDocCustom::Init()
{
    FTitreDocument.clear();
    FTitrePresentation.clear();
    TOptionDocGen::Init();
    FVersion = VersionEcrite;
}

void TOptionDocCustom::LoadStream(TStream& Flx)
{
    TOptionDocGen::LoadStream(Flx);
    if (FVersion <= 0 || Flx.AtEnd())
        return;
    TMemoryStream bloc;
    ReadSubBlockMaybeCut(Flx, bloc);
    // A block that ends early leaves the remaining titles at their current values.
    if (!bloc.AtEnd())
        StreamReadAnsiStr(bloc, FTitreDocument);
    if (!bloc.AtEnd())
        StreamReadAnsiStr(bloc, FTitrePresentation);
}

void TOptionDocCustom::SaveStream(TStream& Flx)
{
    TOptionDocGen::SaveStream(Flx);
    FVersion = VersionEcrite;
    TMemoryStream bloc;
    StreamWriteAnsiStr(bloc, FTitreDocument);
    StreamWriteAnsiStr(bloc, FTitrePresentation);
    WriteSubBlock(Flx, bloc);
}

void TOptionDocCustom::Assign(const TOptionDocGen& Source)
{
    TOptionDocGen::Assign(Source);
}
