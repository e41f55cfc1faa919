#pragma once
#include "platform/exception.h"

#include <cstdlib>
#include <cstring>
#include <memory>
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

    TGrosArray() : TGrosArray(Taille) {}
    // A buffer of another size (record buffers follow the record's size).
    explicit TGrosArray(qint64 taille);
    qint64 Size() const { return FTaille; }

    // Cells are moved through these by the million in passes over a data
    // file: the bounds check is inline, its failure is not.
    quint8 Byte(qint64 pos) const
    {
        Check(pos, 1);
        return FData.get()[pos - 1];
    }
    void SetByte(qint64 pos, quint8 value)
    {
        Check(pos, 1);
        FData.get()[pos - 1] = value;
    }
    quint16 Word(qint64 pos) const;
    void SetWord(qint64 pos, quint16 value);
    void Read(qint64 pos, void* dest, qint64 count) const
    {
        Check(pos, count);
        if (count > 0)
            std::memcpy(dest, FData.get() + pos - 1, size_t(count));
    }
    void Write(qint64 pos, const void* source, qint64 count)
    {
        Check(pos, count);
        if (count > 0)
            std::memcpy(FData.get() + pos - 1, source, size_t(count));
    }
    QByteArray Mid(qint64 pos, qint64 count) const;
    void Fill(quint8 value) { std::memset(FData.get(), value, size_t(FTaille)); }
    // Zeroes the first `count` bytes: a reader that keeps the buffer zero
    // between records clears what one record wrote, not the whole 256 KiB.
    void EffaceDebut(qint64 count)
    {
        Check(1, count);
        if (count > 0)
            std::memset(FData.get(), 0, size_t(count));
    }
    const quint8* Data() const { return FData.get(); }
    // For whole reads into the buffer; Size() bytes.
    quint8* Data() { return FData.get(); }

private:
    void Check(qint64 pos, qint64 count) const
    {
        if (pos < 1 || count < 0 || pos - 1 + count > Size())
            HorsLimites();
    }
    [[noreturn]] static void HorsLimites();
    struct Liberation
    {
        void operator()(quint8* p) const { std::free(p); }
    };
    // Zeroed by calloc: a fresh 256 KiB buffer comes from pages the system
    // hands out zeroed, so a reader touches only the pages its records use
    // (a zero-filling vector would write, and fault in, all 64 of them).
    std::unique_ptr<quint8[], Liberation> FData;
    qint64 FTaille = 0;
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
