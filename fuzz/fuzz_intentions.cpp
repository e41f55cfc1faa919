// Reads arbitrary bytes as the intent of a move of keys: as they come, and
// behind a header whose checksums hold, so that the reader of the intent's
// body is reached whatever the bytes. Any input must be refused or read,
// never crash nor allocate beyond its size; an intent read must write back
// bytes that read again into the same intent.
#include "platform/empreinte.h"
#include "respondents/tmouvementcles.h"

#include <cstring>
#include <QtEndian>

namespace {

// `corps` behind the intent's header: signature, size, checksums.
QByteArray AvecEnTete(const QByteArray& corps)
{
    QByteArray tete(32, '\0');
    std::memcpy(tete.data(), "VULMVT01", 8);
    qToLittleEndian<qint64>(corps.size(), tete.data() + 8);
    qToLittleEndian<quint64>(EmpreinteFnv1a(corps.constData(), corps.size()), tete.data() + 16);
    qToLittleEndian<quint64>(EmpreinteFnv1a(tete.constData(), 24), tete.data() + 24);
    return tete + corps;
}

void Lit(const QByteArray& octets)
{
    TMouvementCles m;
    if (!m.Lit(octets))
        return;
    const QByteArray ecrit = m.Octets();
    TMouvementCles relu;
    if (!relu.Lit(ecrit) || relu.Octets() != ecrit)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray octets(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    Lit(octets);
    Lit(AvecEnTete(octets));
    return 0;
}
