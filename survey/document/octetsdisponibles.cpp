/*
 * Trims the requested size to what the stream still holds before allocating, so ReadBuffer is
 * never asked for more.
 */
#include "survey/document/octetsdisponibles.h"

#include "platform/tstream.h"

QByteArray LitOctetsDisponibles(TStream& flx, qint64 n)
{
    const qint64 taille = qMin(n, flx.Remaining());
    if (taille <= 0)
        return QByteArray();
    QByteArray octets(taille, Qt::Uninitialized);
    flx.ReadBuffer(octets.data(), taille);
    return octets;
}
