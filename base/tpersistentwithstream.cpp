/*
 * Wraps an object's block in a frame with its version and carries it to or from a stream or a
 * file, leaving the fields themselves to the LoadStream and SaveStream of the descendants.
 */
#include "base/tpersistentwithstream.h"

#include "base/streamframing.h"
#include "platform/tfilestream.h"

#include <QFileInfo>

void TPersistentWithStream::Init()
{
    FVersion = 0;
    FFileName.clear();
    FFluxTampon.Clear();
}

void TPersistentWithStream::LoadFromStream(TStream& flx)
{
    Init();
    TMemoryStream block;
    if (!ReadObjectFrame(flx, FVersion, block))
        return;
    LoadStream(block);
}

void TPersistentWithStream::SaveToStream(TStream& flx)
{
    // The levels write in the order they read, each taking its own entry.
    FFluxTampon.SetPosition(0);
    TMemoryStream block;
    SaveStream(block);
    WriteObjectFrame(flx, FVersion, block);
}

void TPersistentWithStream::LoadFromFile(const QString& fileName)
{
    // The reset comes before the existence test, so a missing file leaves a reset object and not
    // the former contents.
    Init();
    if (!QFileInfo::exists(fileName))
        return;
    TFileStream file(fileName, TFileStream::fmOpenRead);
    LoadFromStream(file);
}

void TPersistentWithStream::SaveToFile(const QString& fileName)
{
    // The whole frame is built in memory first, so an exception in SaveStream leaves the file on
    // disk untouched.
    TMemoryStream mem;
    SaveToStream(mem);
    TFileStream::SaveBytesToFile(fileName, mem.Data());
}

void TPersistentWithStream::GardeFluxTampon(TStream& block, const QString& tag)
{
    SaveFluxFrom(block, FFluxTampon, tag);
}

void TPersistentWithStream::RestitueFluxTampon(TStream& block, const QString& tag)
{
    SaveFluxTo(FFluxTampon, block, tag);
}
