/*
 * Puts a signature and a versioned header in front of a stored list. Loading checks the signature,
 * reads the header block, and only then passes the stream to the base class for the items; saving
 * writes the same parts in the same order. Header bytes that `LoadEnteteStream` leaves unread are
 * kept in `FFluxEntete` and written back after the known fields.
 */
#include "base/tobjectliststreamsignature.h"

#include "base/streamframing.h"
#include "base/streamio.h"
#include "platform/exception.h"

void TObjectListStreamSignature::Init()
{
    TObjectListWithStream::Init();
    FVersionEntete = 0;
    FFluxEntete.Clear();
}

void TObjectListStreamSignature::CheckSignatureSet() const
{
    // A signature must be set before any load or save; an empty one or one made of blanks throws
    // before the stream is touched.
    if (FSignature.trimmed().isEmpty())
        throw Exception(QStringLiteral("Signature Error"));
}

bool TObjectListStreamSignature::CheckSignature(TStream& flx)
{
    CheckSignatureSet();
    // Takes exactly the signature's length. A shorter read counts as a mismatch, and the bytes
    // read are not put back.
    QByteArray read(FSignature.size(), '\0');
    const qint64 got = flx.Read(read.data(), read.size());
    return got == FSignature.size() && read == FSignature;
}

void TObjectListStreamSignature::WriteSignature(TStream& flx)
{
    CheckSignatureSet();
    flx.WriteBuffer(FSignature.constData(), FSignature.size());
}

void TObjectListStreamSignature::LoadEnteteStream(TStream& block)
{
    if (block.Position() < block.Size())
        FVersionEntete = StreamReadInt32(block);
}

void TObjectListStreamSignature::SaveEnteteStream(TStream& block)
{
    StreamWriteInt32(block, FVersionEntete);
}

bool TObjectListStreamSignature::LoadEntete(TStream& flx)
{
    if (!CheckSignature(flx))
        return false;
    if (flx.Position() >= flx.Size())
        return false;
    TMemoryStream header;
    ReadSubBlock(flx, header);
    // An empty header is accepted: the items are still loaded, and the header version and kept
    // bytes stay as they were.
    if (header.Size() == 0)
        return true;
    // Emptied first, or bytes kept from an earlier load would be joined to this header's
    // remainder.
    FFluxEntete.Clear();
    LoadEnteteStream(header);
    AppendRest(header, FFluxEntete);
    return true;
}

void TObjectListStreamSignature::SaveEntete(TStream& flx)
{
    WriteSignature(flx);
    TMemoryStream header;
    SaveEnteteStream(header);
    if (FFluxEntete.Size() > 0) {
        header.Seek(0, TSeekOrigin::soEnd);
        FFluxEntete.SaveToStream(header);
    }
    WriteSubBlock(flx, header);
}

void TObjectListStreamSignature::LoadFromStream(TStream& flx)
{
    // The base load is what clears the list, so after a failed header the present items remain.
    if (LoadEntete(flx))
        TObjectListWithStream::LoadFromStream(flx);
}

void TObjectListStreamSignature::SaveToStream(TStream& flx)
{
    SaveEntete(flx);
    TObjectListWithStream::SaveToStream(flx);
}
