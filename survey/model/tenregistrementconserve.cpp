/*
 * Carries a record through loading and saving as raw bytes, reading its version and size only to
 * find where it ends.
 */
#include "survey/model/tenregistrementconserve.h"

#include "base/streamio.h"
#include "platform/exception.h"
#include "platform/tstream.h"

// FOctets copies the member, not the parameter, which has already been moved from.
TEnregistrementConserve::TEnregistrementConserve(QByteArray defaut)
    : FDefaut(std::move(defaut)), FOctets(FDefaut)
{
}

void TEnregistrementConserve::LoadFromStream(TStream& flx)
{
    if (flx.AtEnd())
        return;
    const qint64 debut = flx.Position();
    StreamReadInt32(flx); // the version, kept in the bytes
    qint32 taille = 0;
    if (!flx.AtEnd())
        taille = StreamReadInt32(flx);
    if (taille <= 0 || flx.AtEnd()) {
        const qint64 fin = flx.Position();
        flx.SetPosition(debut);
        QByteArray version(4, '\0');
        flx.Read(version.data(), 4);
        flx.SetPosition(fin);
        // The default's first 4 bytes, its version, give way to those read.
        FOctets = version + FDefaut.mid(4);
        return;
    }
    // Checked before the allocation, so a damaged size cannot ask for a huge buffer.
    if (taille > flx.Remaining())
        throw EReadError(SReadError);
    // The 8 header bytes count too: a size of 20 keeps 28 bytes.
    const qint64 longueur = flx.Position() - debut + taille;
    flx.SetPosition(debut);
    QByteArray octets(longueur, Qt::Uninitialized);
    flx.ReadBuffer(octets.data(), longueur);
    FOctets = std::move(octets);
}

void TEnregistrementConserve::SaveToStream(TStream& flx) const
{
    if (!FOctets.isEmpty())
        flx.WriteBuffer(FOctets.constData(), FOctets.size());
}
