/*
 * Resets, copies and stores the frame settings and tells whether they are ready for use. The
 * stored order begins with the height and width and differs from the order of declaration, so
 * LoadStream and SaveStream have to change together. A record that ends early leaves the remaining
 * settings untouched, which on a fresh object means the defaults.
 */
#include "survey/document/tinfoconteneuriframe.h"

#include "base/streamframing.h"
#include "base/streamio.h"
#include "platform/tmemorystream.h"
#include "platform/winpath.h"

void TInfoConteneurIFRAME::Init()
{
    TObjectWithStream::Init();
    FrameBorder = false;
    IsWidthPercent = false;
    IsHeightPercent = false;
    Height = 0;
    Width = 0;
    Border = 1;
    SourceConteneur.clear();
    NomObjetDestination.clear();
    UseIFRAME = false;
}

void TInfoConteneurIFRAME::Assign(const TInfoConteneurIFRAME& Source)
{
    FrameBorder = Source.FrameBorder;
    IsWidthPercent = Source.IsWidthPercent;
    IsHeightPercent = Source.IsHeightPercent;
    Height = Source.Height;
    Width = Source.Width;
    Border = Source.Border;
    SourceConteneur = Source.SourceConteneur;
    NomObjetDestination = Source.NomObjetDestination;
    UseIFRAME = Source.UseIFRAME;
}

bool TInfoConteneurIFRAME::IsUsed() const
{
    // The disk is asked at each call, so the answer can change while the settings do not, for
    // instance after the page has been moved.
    return FileExists(SourceConteneur) && !NomObjetDestination.isEmpty() && UseIFRAME;
}

void TInfoConteneurIFRAME::LoadStream(TStream& block)
{
    if (block.AtEnd())
        return;
    TMemoryStream bloc;
    // The sub-block is taken from the stream as a whole, so fields added after the known ones are
    // passed over and the data behind it stays aligned.
    ReadSubBlock(block, bloc);
    if (!bloc.AtEnd())
        Height = StreamReadInt32(bloc);
    if (!bloc.AtEnd())
        Width = StreamReadInt32(bloc);
    if (!bloc.AtEnd())
        IsWidthPercent = StreamReadBool(bloc);
    if (!bloc.AtEnd())
        IsHeightPercent = StreamReadBool(bloc);
    if (!bloc.AtEnd())
        FrameBorder = StreamReadBool(bloc);
    if (!bloc.AtEnd())
        Border = StreamReadInt32(bloc);
    if (!bloc.AtEnd())
        StreamReadAnsiStr(bloc, SourceConteneur);
    if (!bloc.AtEnd())
        StreamReadAnsiStr(bloc, NomObjetDestination);
    if (!bloc.AtEnd())
        UseIFRAME = StreamReadBool(bloc);
}

void TInfoConteneurIFRAME::SaveStream(TStream& block)
{
    TMemoryStream bloc;
    StreamWriteInt32(bloc, Height);
    StreamWriteInt32(bloc, Width);
    StreamWriteBool(bloc, IsWidthPercent);
    StreamWriteBool(bloc, IsHeightPercent);
    StreamWriteBool(bloc, FrameBorder);
    StreamWriteInt32(bloc, Border);
    StreamWriteAnsiStr(bloc, SourceConteneur);
    StreamWriteAnsiStr(bloc, NomObjetDestination);
    // A further field has to follow this one, since the reader tells fields apart by their
    // position alone.
    StreamWriteBool(bloc, UseIFRAME);
    WriteSubBlock(block, bloc);
}
