/*
 * Checks the events an index sort needs; a derived `Tri` calls this one first.
 */
#include "base/ttrigenerique.h"

#include "platform/exception.h"

void TTriGenerique::ErreurProprietes()
{
    throw Exception(QStringLiteral("Impossible de trier sans les propriétés"));
}

void TTriGenerique::Tri(qint32 /*Nombre*/)
{
    if (!OnCompare || !OnExchange)
        ErreurProprietes();
}
