/*
 * Keeps a record image in a zeroed byte buffer, and reads and writes typed fields in it. Reader
 * and writer each hold their own 1-based position and move it past every field, so calls must
 * follow the record's field order. Each write method has a read method for the same bytes, and the
 * two must change together. A field that overruns the buffer raises ERangeError.
 */
#include "questionnaire/tgrosarray.h"

#include "platform/ansicodec.h"
#include "questionnaire/real48.h"

#include <cstring>
#include <new>

// One byte is allocated even for size 0, so a null from calloc means failure; FTaille stays 0 and
// the bounds check refuses any byte.
TGrosArray::TGrosArray(qint64 taille)
    : FData(static_cast<quint8*>(std::calloc(size_t(qMax<qint64>(taille, 1)), 1))), FTaille(qMax<qint64>(taille, 0))
{
    if (!FData)
        throw std::bad_alloc();
}

void TGrosArray::HorsLimites()
{
    throw ERangeError(QStringLiteral("Erreur de vérification des limites"));
}

quint16 TGrosArray::Word(qint64 pos) const
{
    Check(pos, 2);
    // Byte pos - 1 is the low half: 34 then 12 in hexadecimal reads as 0x1234.
    return quint16(FData.get()[pos - 1] | (FData.get()[pos] << 8));
}

void TGrosArray::SetWord(qint64 pos, quint16 value)
{
    // Both bytes are checked before either is stored, so a refused write changes nothing.
    Check(pos, 2);
    FData.get()[pos - 1] = quint8(value & 0xFF);
    FData.get()[pos] = quint8(value >> 8);
}

QByteArray TGrosArray::Mid(qint64 pos, qint64 count) const
{
    Check(pos, count);
    return QByteArray(reinterpret_cast<const char*>(FData.get() + pos - 1), count);
}

quint8 TGrosLecteur::ReadByte()
{
    return FBuf.Byte(FPos++);
}

quint16 TGrosLecteur::ReadWord()
{
    const quint16 w = FBuf.Word(FPos);
    FPos += 2;
    return w;
}

qint32 TGrosLecteur::ReadInt32()
{
    quint8 b[4];
    FBuf.Read(FPos, b, 4);
    FPos += 4;
    return qint32(quint32(b[0]) | quint32(b[1]) << 8 | quint32(b[2]) << 16 | quint32(b[3]) << 24);
}

double TGrosLecteur::ReadDouble()
{
    quint8 b[8];
    FBuf.Read(FPos, b, 8);
    FPos += 8;
    quint64 bits = 0;
    // Runs from the last byte down, so b[7] ends as the top one.
    for (int i = 7; i >= 0; --i)
        bits = (bits << 8) | b[i];
    double d;
    std::memcpy(&d, &bits, 8);
    return d;
}

double TGrosLecteur::ReadReal48()
{
    quint8 b[6];
    FBuf.Read(FPos, b, 6);
    FPos += 6;
    return Real48ToDouble(b);
}

QString TGrosLecteur::ReadShortStr(bool oem)
{
    const quint8 n = ReadByte();
    const QByteArray bytes = FBuf.Mid(FPos, n);
    // n counts encoded bytes, not decoded characters.
    FPos += n;
    return oem ? FromOem(bytes) : FromAnsi(bytes);
}

QStringList TGrosLecteur::ReadTextList(bool oem)
{
    QStringList lines;
    const quint8 c = ReadByte();
    for (int i = 0; i < c; ++i)
        lines << ReadShortStr(oem);
    return lines;
}

QString TGrosLecteur::ReadWordText()
{
    const quint16 n = ReadWord();
    const QByteArray bytes = FBuf.Mid(FPos, n);
    FPos += n;
    return FromAnsi(bytes);
}

void TGrosEcrivain::WriteByte(quint8 value)
{
    FBuf.SetByte(FPos++, value);
}

void TGrosEcrivain::WriteWord(quint16 value)
{
    FBuf.SetWord(FPos, value);
    FPos += 2;
}

void TGrosEcrivain::WriteInt32(qint32 value)
{
    const auto u = quint32(value);
    // Low byte first: -2 is stored as FE FF FF FF.
    const quint8 b[4] = {quint8(u), quint8(u >> 8), quint8(u >> 16), quint8(u >> 24)};
    FBuf.Write(FPos, b, 4);
    FPos += 4;
}

void TGrosEcrivain::WriteDouble(double value)
{
    quint64 bits;
    std::memcpy(&bits, &value, 8);
    quint8 b[8];
    for (int i = 0; i < 8; ++i)
        b[i] = quint8(bits >> (8 * i));
    FBuf.Write(FPos, b, 8);
    FPos += 8;
}

void TGrosEcrivain::WriteReal48(double value)
{
    quint8 b[6];
    DoubleToReal48(value, b);
    FBuf.Write(FPos, b, 6);
    FPos += 6;
}

void TGrosEcrivain::WriteShortStr(const QString& text, bool oem)
{
    // Cut after encoding, because the length byte counts bytes and holds 255 at most.
    const QByteArray bytes = (oem ? ToOem(text) : ToAnsi(text)).left(255);
    WriteByte(quint8(bytes.size()));
    FBuf.Write(FPos, bytes.constData(), bytes.size());
    FPos += bytes.size();
}

void TGrosEcrivain::WriteTextList(const QStringList& lines, bool oem)
{
    // The count byte wraps as the stored format does; only that many follow.
    const quint8 c = quint8(lines.size() & 0xFF);
    WriteByte(c);
    for (int i = 0; i < c; ++i)
        WriteShortStr(lines[i], oem);
}

void TGrosEcrivain::WriteWordText(const QString& text)
{
    // Cut before the length is written, so length and bytes agree; 65535 is the word's largest
    // value.
    const QByteArray bytes = ToAnsi(text).left(65535);
    WriteWord(quint16(bytes.size()));
    FBuf.Write(FPos, bytes.constData(), bytes.size());
    FPos += bytes.size();
}
