#include "base/tobjectlistwithstream.h"

#include "base/streamframing.h"
#include "base/streamio.h"
#include "platform/exception.h"
#include "platform/tfilestream.h"

#include <QFileInfo>

void TObjectListWithStream::Init()
{
    FVersion = 0;
    FFluxTampon.Clear();
}

void TObjectListWithStream::LoadItems(TStream& flx)
{
    if (flx.Position() >= flx.Size())
        return;
    const qint32 n = StreamReadInt32(flx);
    // Every stored item takes at least one byte; a count far beyond the bytes
    // left cannot come from a saved list.
    if (n > flx.Remaining() + kMaxSurplusItems)
        throw EReadError(SReadError);
    for (qint32 i = 0; i < n; ++i)
        LoadItem(flx);
}

void TObjectListWithStream::SaveItems(TStream& flx)
{
    StreamWriteInt32(flx, Count());
    for (int i = 0; i < Count(); ++i)
        SaveItem(i, flx);
}

void TObjectListWithStream::LoadFromStream(TStream& flx)
{
    Clear();
    // A tail kept by an earlier load would otherwise be written back twice.
    FFluxTampon.Clear();
    TMemoryStream block;
    if (!ReadObjectFrame(flx, FVersion, block))
        return;
    LoadItems(block);
    AppendRest(block, FFluxTampon);
}

void TObjectListWithStream::SaveToStream(TStream& flx)
{
    TMemoryStream block;
    SaveItems(block);
    if (FFluxTampon.Size() > 0) {
        block.Seek(0, TSeekOrigin::soEnd);
        FFluxTampon.SaveToStream(block);
    }
    WriteObjectFrame(flx, FVersion, block);
}

void TObjectListWithStream::LoadFromFile(const QString& fileName)
{
    Init();
    if (!QFileInfo::exists(fileName))
        return;
    TFileStream file(fileName, TFileStream::fmOpenRead);
    LoadFromStream(file);
    FFilename = fileName;
}

void TObjectListWithStream::SaveToFile(const QString& fileName)
{
    TMemoryStream mem;
    SaveToStream(mem);
    TFileStream::SaveBytesToFile(fileName, mem.Data());
    FFilename = fileName;
}
