// Reads arbitrary bytes as a survey document's header: as the whole header
// block, and as the tail of a header this version writes, where the byte
// that says how the document's references count comes first. Any input
// must load or raise a project exception, never crash nor allocate beyond
// its size. Behind a whole header, a mark of 0 to 2 loads as that reading
// and a save writes it back, read again the same; any other mark is
// refused, never read as one of those.
#include "base/streamio.h"
#include "platform/exception.h"
#include "platform/tmemorystream.h"
#include "survey/document/ressourcesdocument.h"
#include "survey/document/tldvnode.h"

#include <QtEndian>

namespace {

// The header a new document writes, without its length.
QByteArray EnteteEcrite()
{
    TLDVNode document;
    TMemoryStream flux;
    document.SaveToStream(flux);
    const QByteArray octets = flux.Data();
    return octets.mid(12, qFromLittleEndian<qint32>(octets.constData() + 8));
}

// A stream of the current version holding `entete` as its header and an
// empty element block.
QByteArray Document(const QByteArray& entete)
{
    TMemoryStream flux;
    StreamWriteDouble(flux, 2.38);
    StreamWriteInt32(flux, qint32(entete.size()));
    flux.WriteBuffer(entete.constData(), entete.size());
    StreamWriteInt32(flux, 0);
    return flux.Data();
}

void Charge(const QByteArray& octets)
{
    try {
        TLDVNode document;
        TMemoryStream in(octets);
        if (document.LoadFromStream(in, nullptr)) {
            TMemoryStream out;
            document.SaveToStream(out);
        }
    } catch (const Exception&) {
    }
}

// `queue` after the header a new document writes: its first byte is the
// mark.
void ChargeMarque(const QByteArray& entete, const QByteArray& queue)
{
    const int marque = queue.isEmpty() ? 0 : quint8(queue.front());
    TLDVNode document;
    try {
        TMemoryStream in(Document(entete + queue));
        if (!document.LoadFromStream(in, nullptr))
            __builtin_trap();
    } catch (const Exception& e) {
        if (marque <= 2 || e.Message() != SMarqueReferencesInconnue.arg(marque))
            __builtin_trap();
        return;
    }
    if (marque > 2 || document.ReferencesDocument() != (marque >= 1) ||
        document.TitresDocument() != (marque == 2))
        __builtin_trap();
    TMemoryStream out;
    document.SaveToStream(out);
    out.SetPosition(0);
    TLDVNode relu;
    if (!relu.LoadFromStream(out, nullptr) || relu.ReferencesDocument() != document.ReferencesDocument() ||
        relu.TitresDocument() != document.TitresDocument())
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QByteArray entete = EnteteEcrite();
    const QByteArray octets(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    Charge(Document(octets));
    ChargeMarque(entete, octets);
    return 0;
}
