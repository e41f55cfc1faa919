#pragma once
// Text encodings of files read and written as text: the system ANSI code page
// (Windows-1252), 7-bit ASCII, UTF-8 and UTF-16 in both byte orders. Each has
// a preamble (byte-order mark) that saving writes first; descendants may
// change it. The shared instances live as long as the program.
#include <QByteArray>
#include <QString>

class TEncoding
{
public:
    virtual ~TEncoding() = default;

    virtual QByteArray GetPreamble() const = 0;
    virtual QString GetString(const QByteArray& bytes) const = 0;
    virtual QByteArray GetBytes(const QString& text) const = 0;

    static const TEncoding* ANSI();
    static const TEncoding* ASCII(); // bytes above 127 read as '?'
    static const TEncoding* UTF8();
    static const TEncoding* Unicode(); // UTF-16 little-endian
    static const TEncoding* BigEndianUnicode();

    // Decodes a file's bytes: with an encoding, its own preamble is skipped
    // when present; without one, a byte-order mark selects UTF-8 or UTF-16
    // and anything else is read as ANSI.
    static QString DecodeBytes(const QByteArray& bytes, const TEncoding* encoding);
};

class TUTF8Encoding : public TEncoding
{
public:
    QByteArray GetPreamble() const override { return QByteArray("\xEF\xBB\xBF", 3); }
    QString GetString(const QByteArray& bytes) const override { return QString::fromUtf8(bytes); }
    QByteArray GetBytes(const QString& text) const override { return text.toUtf8(); }
};
