/*
 * Stores an object as a version and a block whose fields the descendant reads and writes. Bytes
 * the descendant leaves unread go to `FFluxTampon` and are appended again when saving. File access
 * wraps the stream methods.
 */
#include "base/tobjectwithstream.h"

#include "base/streamframing.h"
#include "platform/tfilestream.h"

#include <QFileInfo>

void TObjectWithStream::Init()
{
    FVersion = 0;
    FFileName.clear();
    FFluxTampon.Clear();
}

void TObjectWithStream::LoadFromStream(TStream& flx)
{
    Init();
    TMemoryStream block;
    if (!ReadObjectFrame(flx, FVersion, block))
        return;
    LoadStream(block);
    AppendRest(block, FFluxTampon);
}

void TObjectWithStream::SaveToStream(TStream& flx)
{
    TMemoryStream block;
    SaveStream(block);
    if (FFluxTampon.Size() > 0) {
        block.Seek(0, TSeekOrigin::soEnd);
        FFluxTampon.SaveToStream(block);
    }
    WriteObjectFrame(flx, FVersion, block);
}

void TObjectWithStream::LoadFromFile(const QString& fileName)
{
    Init();
    if (!QFileInfo::exists(fileName))
        return;
    TFileStream file(fileName, TFileStream::fmOpenRead);
    LoadFromStream(file);
    // Set after loading, because `LoadFromStream` runs `Init`, which clears the name.
    FFileName = fileName;
}

void TObjectWithStream::SaveToFile(const QString& fileName)
{
    // The whole object is built in memory first, so an exception while saving its fields leaves
    // the file untouched.
    TMemoryStream mem;
    SaveToStream(mem);
    TFileStream::SaveBytesToFile(fileName, mem.Data());
    FFileName = fileName;
}
