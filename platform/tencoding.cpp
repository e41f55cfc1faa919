/*
 * Turns file bytes into text and back for each supported encoding. The concrete classes hold no
 * changing state, so each accessor hands out one shared const instance that callers must not
 * delete. DecodeBytes picks an instance from the leading mark when given none, strips that mark
 * and passes the rest to GetString. The UTF-8 and UTF-16 GetBytes add no mark, so whoever saves
 * must write GetPreamble first.
 */
#include "platform/tencoding.h"

#include "platform/ansicodec.h"

namespace {

class TAnsiEncoding : public TEncoding
{
public:
    QByteArray GetPreamble() const override { return {}; }
    QString GetString(const QByteArray& bytes) const override { return FromAnsi(bytes); }
    QByteArray GetBytes(const QString& text) const override { return ToAnsi(text); }
};

class TAsciiEncoding : public TEncoding
{
public:
    QByteArray GetPreamble() const override { return {}; }
    QString GetString(const QByteArray& bytes) const override
    {
        // One output unit per input byte, so the loop fills the uninitialized string completely.
        QString out(bytes.size(), Qt::Uninitialized);
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            const auto b = static_cast<unsigned char>(bytes[i]);
            out[i] = QChar(b < 128 ? b : u'?');
        }
        return out;
    }
    QByteArray GetBytes(const QString& text) const override
    {
        QByteArray out(text.size(), Qt::Uninitialized);
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t c = text.at(i).unicode();
            // Works on UTF-16 units, so a character stored as a surrogate pair becomes two
            // question marks.
            out[i] = c < 128 ? static_cast<char>(c) : '?';
        }
        return out;
    }
};

class TUtf16Encoding : public TEncoding
{
public:
    explicit TUtf16Encoding(bool littleEndian) : FLE(littleEndian) {}
    QByteArray GetPreamble() const override
    {
        return FLE ? QByteArray("\xFF\xFE", 2) : QByteArray("\xFE\xFF", 2);
    }
    QString GetString(const QByteArray& bytes) const override
    {
        // Integer division drops an odd trailing byte, which keeps 2 * i + 1 inside the input.
        QString out(bytes.size() / 2, Qt::Uninitialized);
        for (qsizetype i = 0; i < out.size(); ++i) {
            const auto b0 = static_cast<unsigned char>(bytes[2 * i]);
            const auto b1 = static_cast<unsigned char>(bytes[2 * i + 1]);
            // Bytes 41 00 give U+0041 in little-endian order and U+4100 in big-endian.
            out[i] = QChar(static_cast<char16_t>(FLE ? (b0 | (b1 << 8)) : ((b0 << 8) | b1)));
        }
        return out;
    }
    QByteArray GetBytes(const QString& text) const override
    {
        QByteArray out(text.size() * 2, Qt::Uninitialized);
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t c = text.at(i).unicode();
            const char lo = static_cast<char>(c & 0xFF);
            const char hi = static_cast<char>(c >> 8);
            out[2 * i] = FLE ? lo : hi;
            out[2 * i + 1] = FLE ? hi : lo;
        }
        return out;
    }

private:
    bool FLE;
};

} // namespace

const TEncoding* TEncoding::ANSI()
{
    static const TAnsiEncoding e;
    return &e;
}

const TEncoding* TEncoding::ASCII()
{
    static const TAsciiEncoding e;
    return &e;
}

const TEncoding* TEncoding::UTF8()
{
    static const TUTF8Encoding e;
    return &e;
}

const TEncoding* TEncoding::Unicode()
{
    static const TUtf16Encoding e(true);
    return &e;
}

const TEncoding* TEncoding::BigEndianUnicode()
{
    static const TUtf16Encoding e(false);
    return &e;
}

QString TEncoding::DecodeBytes(const QByteArray& bytes, const TEncoding* encoding)
{
    if (!encoding) {
        // The three marks start with different bytes, so at most one can match and their order
        // does not matter.
        for (const TEncoding* e : {UTF8(), Unicode(), BigEndianUnicode()})
            if (bytes.startsWith(e->GetPreamble())) {
                encoding = e;
                break;
            }
        if (!encoding)
            encoding = ANSI();
    }
    const QByteArray preamble = encoding->GetPreamble();
    // Only the chosen encoding's own mark is removed: with ANSI passed explicitly, a leading EF BB
    // BF is decoded as data.
    if (!preamble.isEmpty() && bytes.startsWith(preamble))
        return encoding->GetString(bytes.mid(preamble.size()));
    return encoding->GetString(bytes);
}
