#pragma once
// What an object writes to a stream of its own, and reading an object from
// bytes, for the record tests.
#include "platform/tmemorystream.h"

#include <QByteArray>

template <class Objet> QByteArray Ecrit(Objet& objet)
{
    TMemoryStream flx;
    objet.SaveToStream(flx);
    return flx.Data();
}

template <class Objet> void Lit(Objet& objet, const QByteArray& octets)
{
    TMemoryStream flx(octets);
    objet.LoadFromStream(flx);
}
