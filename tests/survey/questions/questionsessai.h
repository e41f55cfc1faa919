#pragma once
// Helpers of the question tests: the part of an element record that a
// question class appends after the three level blocks it inherits, and the
// reading of a record made of a new element's level blocks and a tail
// written by hand.
#include "platform/tmemorystream.h"
#include "survey/model/octets.h"
#include "survey/model/tobjetdv.h"

#include <QByteArray>
#include <QtEndian>

// The inherited level blocks (each an int32 size and its bytes) of a record
// payload: three, or two up to version 2.3 (no answer-bearing block then).
inline qsizetype TailleBlocsHerites(const QByteArray& charge, double version = 2.38)
{
    qsizetype pos = 0;
    for (int niveau = 0; niveau < (version > 2.3 ? 3 : 2); ++niveau) {
        const qint32 taille = qFromLittleEndian<qint32>(charge.constData() + pos);
        pos += 4 + taille;
    }
    return pos;
}

inline QByteArray ChargeElement(TObjetDV& element)
{
    TMemoryStream flux;
    element.SaveStream(flux);
    return flux.Data();
}

// What the class writes after its inherited blocks.
inline QByteArray PartiePropre(TObjetDV& element)
{
    const QByteArray charge = ChargeElement(element);
    return charge.mid(TailleBlocsHerites(charge, element.GetVersion()));
}

// Reads into `element` the inherited blocks of `modele` followed by `propre`.
inline void LitPartiePropre(TObjetDV& element, TObjetDV& modele, const QByteArray& propre)
{
    const QByteArray charge = ChargeElement(modele);
    TMemoryStream flux(charge.left(TailleBlocsHerites(charge, modele.GetVersion())) + propre);
    element.LoadStream(flux);
}
