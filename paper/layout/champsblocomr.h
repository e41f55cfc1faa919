#pragma once
// Fields of a property-set block, each read only while its bytes remain:
// an older, shorter block keeps the values the set was given by `Init`.
#include "base/streamio.h"
#include "platform/tstream.h"

#include <QString>

inline bool LitChampBoolOMR(TStream& S, bool& Valeur)
{
    if (S.Remaining() < 1)
        return false;
    Valeur = StreamReadBool(S);
    return true;
}

inline bool LitChampOctetOMR(TStream& S, quint8& Valeur)
{
    if (S.Remaining() < 1)
        return false;
    Valeur = StreamReadByte(S);
    return true;
}

inline bool LitChampEntierOMR(TStream& S, qint32& Valeur)
{
    if (S.Remaining() < 4) {
        S.Seek(0, TSeekOrigin::soEnd);
        return false;
    }
    Valeur = StreamReadInt32(S);
    return true;
}

inline bool LitChampAnsiOMR(TStream& S, QString& Valeur)
{
    if (S.Remaining() < 4) {
        S.Seek(0, TSeekOrigin::soEnd);
        return false;
    }
    StreamReadAnsiStr(S, Valeur);
    return true;
}

inline QString DrapeauOMR(bool Valeur)
{
    return Valeur ? QStringLiteral("1") : QStringLiteral("0");
}
