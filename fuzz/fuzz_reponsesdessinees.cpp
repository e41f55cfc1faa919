// Reads arbitrary bytes as the block a drawn table keeps of what it was
// drawn for: as they come (the block's length first), behind a length that
// holds them all, and as the init strings that carry the same description
// (one per line). Any input must be read or raise a project exception,
// never crash nor allocate beyond its size; a description read whole must
// write back what reads again into the same description.
#include "paper/layout/reponsesdessinees.h"
#include "platform/exception.h"
#include "platform/tmemorystream.h"

#include <QtEndian>

namespace {

void LitBloc(const QByteArray& octets)
{
    TReponsesDessinees r;
    try {
        TMemoryStream in(octets);
        r = LitReponsesDessinees(in);
    } catch (const Exception&) {
        return;
    }
    if (!r.Complet)
        return;
    TMemoryStream out;
    EcritReponsesDessinees(out, r);
    TMemoryStream relu(out.Data());
    if (!(LitReponsesDessinees(relu) == r))
        __builtin_trap();
}

void LitChaines(const QByteArray& octets)
{
    const QStringList chaines = QString::fromUtf8(octets).split(QLatin1Char('\n'));
    const TReponsesDessinees r = LitChainesReponsesDessinees(chaines, 0);
    if (!r.Complet)
        return;
    QStringList ecrites;
    AjouteChainesReponsesDessinees(ecrites, r);
    if (!(LitChainesReponsesDessinees(ecrites, 0) == r))
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray octets(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    LitBloc(octets);
    QByteArray longueur(4, '\0');
    qToLittleEndian<qint32>(qint32(octets.size()), longueur.data());
    LitBloc(longueur + octets);
    LitChaines(octets);
    return 0;
}
