// Loads arbitrary bytes as a survey document stream, as the same bytes
// after each version the readers tell apart, and as a page template record:
// any input must end in a clean load or a project exception, never a crash
// or an allocation beyond the input's size; whatever loaded must save again.
#include "platform/exception.h"
#include "platform/tmemorystream.h"
#include "survey/document/tdocumenttemplate.h"
#include "survey/document/tldvnode.h"
#include "survey/elements/registreclassesdv.h"

#include <cstring>

namespace {

void ChargeDocument(const QByteArray& bytes)
{
    try {
        TLDVNode document;
        TMemoryStream in(bytes);
        if (document.LoadFromStream(in, nullptr)) {
            TMemoryStream out;
            document.SaveToStream(out);
        }
    } catch (const Exception&) {
    }
}

QByteArray AvecVersion(double version, const QByteArray& bytes)
{
    QByteArray prefixe(8, '\0');
    std::memcpy(prefixe.data(), &version, 8);
    return prefixe + bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool registered = [] {
        RegistreClassesObjetsDV();
        return true;
    }();
    (void)registered;
    // An empty stream is answered with a message box, which a fuzzer has no
    // window for.
    if (size == 0)
        return 0;

    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    ChargeDocument(bytes);
    for (const double version : {2.38, 2.36, 2.28, 1.0})
        ChargeDocument(AvecVersion(version, bytes));
    try {
        TDocumentTemplate modele(nullptr);
        TMemoryStream in(bytes);
        modele.LoadFromStream(in);
        TMemoryStream out;
        modele.SaveToStream(out);
    } catch (const Exception&) {
    }
    return 0;
}
