#pragma once
#include <QString>

// The original's integer reader: leading blanks skipped, an optional sign,
// decimal digits or hexadecimal after "$" or "0x" (hexadecimal covers the 32
// bits, so "$FFFFFFFF" is -1), nothing after. False on any error or overflow.
bool TryStrToInt(const QString& text, qint32& value);
qint32 StrToIntDef(const QString& text, qint32 defaultValue);
