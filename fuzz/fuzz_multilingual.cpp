// Loads arbitrary bytes as a multilingual text, a list of them, a set of
// message lists and an HTML table: any input must end in a clean load or a
// project exception, and what loads must save again.
#include "base/tcstmlmsglangues.h"
#include "base/tlobjlangue.h"
#include "base/tobjlangue.h"
#include "base/tobjtableauhtml.h"
#include "platform/exception.h"
#include "platform/tmemorystream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        TMemoryStream in(bytes);
        TObjLangue texte;
        texte.LoadFromStream(in);
        TMemoryStream out;
        texte.SaveToStream(out);
    } catch (const Exception&) {
    }
    try {
        TMemoryStream in(bytes);
        TLObjLangue liste;
        liste.LoadFromStream(in);
        TMemoryStream out;
        liste.SaveToStream(out);
    } catch (const Exception&) {
    }
    try {
        TMemoryStream in(bytes);
        TCstmLMSGLangues messages;
        messages.LoadFromStream(in);
        TMemoryStream out;
        messages.SaveToStream(out);
    } catch (const Exception&) {
    }
    try {
        TMemoryStream in(bytes);
        TObjTableauHTML table;
        table.LoadFromStream(in);
        TMemoryStream out;
        table.SaveToStream(out);
        table.GenereHTML();
    } catch (const Exception&) {
    }
    return 0;
}
