#pragma once
// Writes expected records by hand, field by field, independently of the
// stream routines under test: little-endian integers, one-byte booleans,
// counted ANSI (Windows-1252), UTF-16 and UTF-8 texts.
#include <cstring>
#include <QByteArray>
#include <QString>

class Octets
{
public:
    Octets& i32(qint32 v)
    {
        for (int i = 0; i < 4; ++i)
            d.append(static_cast<char>((static_cast<quint32>(v) >> (8 * i)) & 0xFF));
        return *this;
    }
    Octets& i16(quint16 v)
    {
        d.append(static_cast<char>(v & 0xFF));
        d.append(static_cast<char>(v >> 8));
        return *this;
    }
    Octets& u8(quint8 v)
    {
        d.append(static_cast<char>(v));
        return *this;
    }
    Octets& b(bool v) { return u8(v ? 1 : 0); }
    Octets& dbl(double v)
    {
        quint64 bits = 0;
        std::memcpy(&bits, &v, 8);
        for (int i = 0; i < 8; ++i)
            d.append(static_cast<char>((bits >> (8 * i)) & 0xFF));
        return *this;
    }
    // Fixture texts keep to the characters that Windows-1252 and Latin-1
    // encode alike.
    Octets& ansi(const QString& s)
    {
        const QByteArray bytes = s.toLatin1();
        i32(static_cast<qint32>(bytes.size()));
        d.append(bytes);
        return *this;
    }
    Octets& u16(const QString& s)
    {
        i32(static_cast<qint32>(s.size() * 2));
        for (QChar c : s)
            i16(c.unicode());
        return *this;
    }
    Octets& utf8(const QString& s)
    {
        const QByteArray bytes = s.toUtf8();
        i32(static_cast<qint32>(bytes.size()));
        d.append(bytes);
        return *this;
    }
    Octets& court(const QByteArray& latin)
    {
        u8(static_cast<quint8>(latin.size()));
        d.append(latin);
        return *this;
    }
    Octets& hex(const char* text)
    {
        d.append(QByteArray::fromHex(QByteArray(text).replace(' ', "")));
        return *this;
    }
    Octets& brut(const QByteArray& bytes)
    {
        d.append(bytes);
        return *this;
    }
    // An int32 size, then the block.
    Octets& bloc(const Octets& contenu)
    {
        i32(static_cast<qint32>(contenu.d.size()));
        d.append(contenu.d);
        return *this;
    }
    // An element record: class name, payload size, payload.
    Octets& enregistrement(const QByteArray& classe, const Octets& charge)
    {
        court(classe);
        return bloc(charge);
    }

    QByteArray d;
};
