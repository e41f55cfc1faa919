// Reads arbitrary bytes as a data-server answer, both as they arrive and
// deciphered: any input must end in a clean load or a project exception,
// never a crash or an allocation beyond the input's size; a payload read
// whole must write back and read again to the same fields.
#include "base/tcodecmps.h"
#include "platform/exception.h"
#include "platform/tmemorystream.h"
#include "respondents/tvultartcp_saisieindividu.h"

#include <cstddef>
#include <cstdint>

namespace {

void Charge(const QByteArray& bytes)
{
    TMemoryStream in(bytes);
    TVultarTCP_SaisieIndividu p;
    try {
        p.LoadFromStream(in);
    } catch (const Exception&) {
        return;
    }
    p.SetBuffer(p.TailleBuffer() > 0 && p.FluxParam().Size() == p.TailleBuffer() ? p.FluxParam().Memory()
                                                                                 : nullptr);
    if (p.TailleBuffer() > 0 && !p.Buffer())
        return;
    TMemoryStream out;
    p.SaveToStream(out);
    out.SetPosition(0);
    TVultarTCP_SaisieIndividu q;
    q.LoadFromStream(out);
    if (q.Filename() != p.Filename() || q.Individu() != p.Individu() || q.NbIndividu() != p.NbIndividu() ||
        q.ListIndividuImport().Count() != p.ListIndividuImport().Count() ||
        !(q.IDDemande_SaveInMPS() == p.IDDemande_SaveInMPS()))
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    Charge(bytes);
    TMemoryStream chiffre(bytes);
    TMemoryStream clair;
    DecryptStream(chiffre, clair, CodecCleProtocole());
    Charge(clair.Data());
    return 0;
}
