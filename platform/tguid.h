#pragma once
#include <array>
#include <QString>
#include <QtGlobal>

// A GUID in its standard layout: Data1, Data2 and Data3 are stored
// little-endian, Data4 as its eight bytes in order.
struct TGUID
{
    quint32 D1 = 0;
    quint16 D2 = 0;
    quint16 D3 = 0;
    std::array<quint8, 8> D4{};

    static TGUID NewGuid();
    // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper case.
    QString ToString() const;
    // Accepts the form above with or without braces; false on anything else.
    static bool FromString(const QString& text, TGUID& out);
    bool IsNull() const;
    bool operator==(const TGUID&) const = default;
};
