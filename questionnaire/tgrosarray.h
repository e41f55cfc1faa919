#pragma once
#include "platform/exception.h"

#include <cstring>
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <vector>

SAISIE_DECLARE_EXCEPTION(ERangeError, Exception)

// The record buffer of the old layout: a byte image of one definition record
// or one respondent record. Positions are 1-based; any access outside the
// buffer raises ERangeError instead of touching memory it does not own.
class TGrosArray
{
public:
    static constexpr qint64 Taille = 262144;

    TGrosArray() : FData(Taille, 0) {}
    // A buffer of another size (record buffers follow the record's size).
    explicit TGrosArray(qint64 taille) : FData(size_t(qMax<qint64>(taille, 0)), 0) {}
    qint64 Size() const { return qint64(FData.size()); }

    // Cells are moved through these by the million in passes over a data
    // file: the bounds check is inline, its failure is not.
    quint8 Byte(qint64 pos) const
    {
        Check(pos, 1);
        return FData[size_t(pos - 1)];
    }
    void SetByte(qint64 pos, quint8 value)
    {
        Check(pos, 1);
        FData[size_t(pos - 1)] = value;
    }
    quint16 Word(qint64 pos) const;
    void SetWord(qint64 pos, quint16 value);
    void Read(qint64 pos, void* dest, qint64 count) const
    {
        Check(pos, count);
        if (count > 0)
            std::memcpy(dest, FData.data() + pos - 1, size_t(count));
    }
    void Write(qint64 pos, const void* source, qint64 count)
    {
        Check(pos, count);
        if (count > 0)
            std::memcpy(FData.data() + pos - 1, source, size_t(count));
    }
    QByteArray Mid(qint64 pos, qint64 count) const;
    void Fill(quint8 value) { std::fill(FData.begin(), FData.end(), value); }
    // Zeroes the first `count` bytes: a reader that keeps the buffer zero
    // between records clears what one record wrote, not the whole 256 KiB.
    void EffaceDebut(qint64 count)
    {
        Check(1, count);
        if (count > 0)
            std::memset(FData.data(), 0, size_t(count));
    }
    const quint8* Data() const { return FData.data(); }
    // For whole reads into the buffer; Size() bytes.
    quint8* Data() { return FData.data(); }

private:
    void Check(qint64 pos, qint64 count) const
    {
        if (pos < 1 || count < 0 || pos - 1 + count > Size())
            HorsLimites();
    }
    [[noreturn]] static void HorsLimites();
    std::vector<quint8> FData;
};
using PGrosArray = TGrosArray*;

// A running position over a TGrosArray with the encodings of definition
// records: words little-endian, short strings (length byte + ANSI bytes),
// text lists (count byte + short strings), optionally in the OEM code page.
class TGrosLecteur
{
public:
    TGrosLecteur(const TGrosArray& buffer, qint64 pos) : FBuf(buffer), FPos(pos) {}
    qint64 Pos() const { return FPos; }
    void Skip(qint64 count) { FPos += count; }
    quint8 ReadByte();
    quint16 ReadWord();
    qint32 ReadInt32();
    double ReadDouble();
    double ReadReal48();
    QString ReadShortStr(bool oem = false);
    QStringList ReadTextList(bool oem = false);
    QString ReadWordText(); // Word length + ANSI characters

private:
    const TGrosArray& FBuf;
    qint64 FPos;
};

class TGrosEcrivain
{
public:
    TGrosEcrivain(TGrosArray& buffer, qint64 pos) : FBuf(buffer), FPos(pos) {}
    qint64 Pos() const { return FPos; }
    // Leaves bytes as the buffer held them.
    void Skip(qint64 count) { FPos += count; }
    void WriteByte(quint8 value);
    void WriteWord(quint16 value);
    void WriteInt32(qint32 value);
    void WriteDouble(double value);
    void WriteReal48(double value);
    void WriteShortStr(const QString& text, bool oem = false);
    void WriteTextList(const QStringList& lines, bool oem = false);
    void WriteWordText(const QString& text);

private:
    TGrosArray& FBuf;
    qint64 FPos;
};
