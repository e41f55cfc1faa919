#include "platform/ansicodec.h"

#include <array>
#include <cstring>

namespace {

// 0x80..0x9F of Windows-1252; the five unassigned bytes map to the C1
// control of the same value, as the system conversion does, so they survive a
// round trip.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// 0x80..0xFF of code page 850.
constexpr std::array<char16_t, 128> kCp850High = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x00C1, 0x00C2, 0x00C0, 0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x00A4, 0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE, 0x00CF, 0x2518, 0x250C,
    0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580, 0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4, 0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6,
    0x00A7, 0x00F7, 0x00B8, 0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0};

// Texts of every record read pass through here: one look-up per byte.
constexpr std::array<char16_t, 256> kCp1252Table = [] {
    std::array<char16_t, 256> t{};
    for (size_t b = 0; b < t.size(); ++b)
        t[b] = b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : char16_t(b);
    return t;
}();

char16_t Cp1252ToUnicode(unsigned char b)
{
    return kCp1252Table[b];
}

char Cp1252FromUnicode(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (size_t i = 0; i < kCp1252High.size(); ++i)
        if (kCp1252High[i] == c)
            return static_cast<char>(0x80 + i);
    return '?';
}

char Cp850FromUnicode(char16_t c)
{
    if (c < 0x80)
        return static_cast<char>(c);
    for (size_t i = 0; i < kCp850High.size(); ++i)
        if (kCp850High[i] == c)
            return static_cast<char>(0x80 + i);
    return '?';
}

} // namespace

void ToAnsiDans(const QChar* text, qsizetype count, char* out)
{
    // Every text answer of every record comes through here, almost all of
    // it ASCII, which the code page keeps as it is: four characters at a
    // time while they are.
    qsizetype i = 0;
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    for (; count - i >= 4; i += 4) {
        quint64 quatre;
        std::memcpy(&quatre, text + i, 8);
        if (quatre & 0xFF80FF80FF80FF80ull)
            break;
        out[i] = char(quatre);
        out[i + 1] = char(quatre >> 16);
        out[i + 2] = char(quatre >> 32);
        out[i + 3] = char(quatre >> 48);
    }
#endif
    for (; i < count; ++i) {
        const char16_t c = text[i].unicode();
        out[i] = c < 0x80 ? char(c) : Cp1252FromUnicode(c);
    }
}

QByteArray ToAnsi(const QString& text)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    ToAnsiDans(text.constData(), text.size(), out.data());
    return out;
}

QString FromAnsi(const char* bytes, qsizetype count)
{
    QString out(count, Qt::Uninitialized);
    for (qsizetype i = 0; i < count; ++i)
        out[i] = QChar(Cp1252ToUnicode(static_cast<unsigned char>(bytes[i])));
    return out;
}

QString FromAnsi(const QByteArray& bytes)
{
    return FromAnsi(bytes.constData(), bytes.size());
}

void FromAnsiDans(const char* bytes, qsizetype count, QString& cible)
{
    // Assigning a new string would free the old one and allocate another
    // for every cell read; an unshared string of the room needed is reused.
    if (count <= 0 || !cible.isDetached() || cible.capacity() < count) {
        cible = FromAnsi(bytes, count);
        return;
    }
    cible.resize(count);
    char16_t* out = reinterpret_cast<char16_t*>(cible.data());
    for (qsizetype i = 0; i < count; ++i)
        out[i] = kCp1252Table[static_cast<unsigned char>(bytes[i])];
}

QByteArray ToOem(const QString& text)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        out[i] = Cp850FromUnicode(text.at(i).unicode());
    return out;
}

QString FromOem(const QByteArray& bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes.at(i));
        out[i] = QChar(b < 0x80 ? char16_t(b) : kCp850High[b - 0x80]);
    }
    return out;
}
