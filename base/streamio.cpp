/*
 * Turns single values into bytes on a stream and back, with the low byte first whatever the
 * machine's own order. Integers go through one pair of templates, and counted texts through one
 * pair of helpers that put an int32 byte count before the bytes. Strings, fixed fields, lists,
 * variants and mixed sequences are built on these. Apart from variants, nothing stored tells the
 * kind of a value, so a reader must ask for the same kinds in the same order as the writer wrote
 * them.
 */
#include "base/streamio.h"

#include "platform/ansicodec.h"
#include "platform/exception.h"
#include "platform/tstream.h"
#include "platform/tstringlist.h"

#include <cstring>
#include <QtEndian>
#include <QVarLengthArray>

namespace {

// Fixed-width readers do not check for the end of the stream; a short read
// gives zero bytes for what is missing rather than stale memory.
template <class T> T ReadLE(TStream& s)
{
    unsigned char b[sizeof(T)] = {};
    s.Read(b, sizeof(T));
    using U = std::make_unsigned_t<T>;
    // The bytes 34 12 give 0x1234. Decoding as unsigned and casting last lets negative numbers
    // come back unchanged.
    return static_cast<T>(qFromLittleEndian<U>(b));
}

template <class T> void WriteLE(TStream& s, T value)
{
    using U = std::make_unsigned_t<T>;
    // Made unsigned so that the shifts below work on the plain bit pattern: a qint32 of -2 is
    // written as FE FF FF FF.
    const U v = static_cast<U>(value);
    unsigned char b[sizeof(T)];
    for (size_t i = 0; i < sizeof(T); ++i)
        b[i] = static_cast<unsigned char>(v >> (8 * i));
    s.WriteBuffer(b, sizeof(T));
}

// A stored count can be anything on a damaged file: never allocate more than
// the bytes that remain.
QByteArray ReadCounted(TStream& s, qint64 n)
{
    n = qMin(n, s.Remaining());
    QByteArray bytes(n, Qt::Uninitialized);
    const qint64 got = n > 0 ? s.Read(bytes.data(), n) : 0;
    // The result may be shorter than the stored count. Text readers then return what was there
    // instead of raising an error.
    bytes.resize(got);
    return bytes;
}

void WriteCounted(TStream& s, const QByteArray& bytes)
{
    // The count is in bytes of the encoded form, not in characters, so callers encode the text
    // before coming here.
    StreamWriteInt32(s, static_cast<qint32>(bytes.size()));
    if (!bytes.isEmpty())
        s.WriteBuffer(bytes.constData(), bytes.size());
}

QByteArray ToUtf16Bytes(const QString& text)
{
    QByteArray out(text.size() * 2, Qt::Uninitialized);
    // Works on code units, so a character outside the basic plane passes through as its two
    // surrogates. U+00E9 becomes E9 00.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        out[2 * i] = static_cast<char>(c & 0xFF);
        out[2 * i + 1] = static_cast<char>(c >> 8);
    }
    return out;
}

QString FromUtf16Bytes(const QByteArray& bytes)
{
    // Halving drops an odd last byte: 5 bytes give 2 code units.
    QString out(bytes.size() / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < out.size(); ++i)
        out[i] = QChar(static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                             (static_cast<unsigned char>(bytes[2 * i + 1]) << 8)));
    return out;
}

// Ends a fixed field at `end`, lengthening the stream with zeros when needed.
void FinishFieldWrite(TStream& s, qint64 end)
{
    // The stream only grows when the field runs past its end. Inside an existing stream, just the
    // position moves to the next field.
    if (s.Size() < end)
        s.SetSize(end);
    s.SetPosition(end);
}

void FinishFieldRead(TStream& s, qint64 end)
{
    // A last field cut short leaves the position at the stream's end, not beyond it, so later end
    // checks still hold.
    s.SetPosition(end > s.Size() ? s.Size() : end);
}

} // namespace

QString TrimCtl(const QString& text)
{
    qsizetype b = 0;
    qsizetype e = text.size();
    while (b < e && text.at(b).unicode() <= 32)
        ++b;
    // The test against b stops the scan on a text made only of blanks: for three spaces both ends
    // are 3 and the result is empty.
    while (e > b && text.at(e - 1).unicode() <= 32)
        --e;
    return (b == 0 && e == text.size()) ? text : text.mid(b, e - b);
}

void StreamWriteByte(TStream& s, quint8 value)
{
    s.WriteBuffer(&value, 1);
}
quint8 StreamReadByte(TStream& s)
{
    return ReadLE<quint8>(s);
}
void StreamWriteBool(TStream& s, bool value)
{
    StreamWriteByte(s, value ? 1 : 0);
}
bool StreamReadBool(TStream& s)
{
    // Any byte other than zero counts as true, although the writer stores only 0 or 1. A missing
    // byte reads as false.
    return StreamReadByte(s) != 0;
}
void StreamWriteInt16(TStream& s, quint16 value)
{
    WriteLE(s, value);
}
quint16 StreamReadInt16(TStream& s)
{
    return ReadLE<quint16>(s);
}
void StreamWriteInt32(TStream& s, qint32 value)
{
    WriteLE(s, value);
}
qint32 StreamReadInt32(TStream& s)
{
    return ReadLE<qint32>(s);
}
void StreamWriteUInt32(TStream& s, quint32 value)
{
    WriteLE(s, value);
}
quint32 StreamReadUInt32(TStream& s)
{
    return ReadLE<quint32>(s);
}
void StreamWriteInt64(TStream& s, qint64 value)
{
    WriteLE(s, value);
}
qint64 StreamReadInt64(TStream& s)
{
    return ReadLE<qint64>(s);
}
void StreamWriteUInt64(TStream& s, quint64 value)
{
    WriteLE(s, value);
}
quint64 StreamReadUInt64(TStream& s)
{
    return ReadLE<quint64>(s);
}

void StreamWriteDouble(TStream& s, double value)
{
    quint64 bits;
    // The bit pattern is copied, not converted, so every value keeps its exact bits, including
    // infinities and negative zero.
    std::memcpy(&bits, &value, 8);
    unsigned char b[8];
    for (int i = 0; i < 8; ++i)
        b[i] = static_cast<unsigned char>(bits >> (8 * i));
    s.WriteBuffer(b, 8);
}

double StreamReadDouble(TStream& s)
{
    // A stream already at its end gives 0.0. Otherwise all eight bytes are asked for at once,
    // without the zero filling that the integer readers do.
    if (s.Position() >= s.Size())
        return 0.0;
    unsigned char b[8];
    s.ReadBuffer(b, 8);
    const quint64 bits = qFromLittleEndian<quint64>(b);
    double v;
    std::memcpy(&v, &bits, 8);
    return v;
}

void StreamWriteDateTime(TStream& s, double value)
{
    StreamWriteDouble(s, value);
}
double StreamReadDateTime(TStream& s)
{
    return StreamReadDouble(s);
}

void StreamWriteRect(TStream& s, const TRect& r)
{
    // Four int32 values, 16 bytes in all. The reader must keep this same order.
    StreamWriteInt32(s, r.Left);
    StreamWriteInt32(s, r.Top);
    StreamWriteInt32(s, r.Right);
    StreamWriteInt32(s, r.Bottom);
}

void StreamReadRect(TStream& s, TRect& r)
{
    r.Left = StreamReadInt32(s);
    r.Top = StreamReadInt32(s);
    r.Right = StreamReadInt32(s);
    r.Bottom = StreamReadInt32(s);
}

void StreamWriteGUID(TStream& s, const TGUID& g)
{
    // Takes 4 + 2 + 2 + 8 = 16 bytes. The first three parts are stored low byte first, the last
    // eight bytes as they stand.
    StreamWriteUInt32(s, g.D1);
    StreamWriteInt16(s, g.D2);
    StreamWriteInt16(s, g.D3);
    s.WriteBuffer(g.D4.data(), 8);
}

void StreamReadGUID(TStream& s, TGUID& g)
{
    g.D1 = StreamReadUInt32(s);
    g.D2 = StreamReadInt16(s);
    g.D3 = StreamReadInt16(s);
    // Cleared first because a short read fills only part of the array; old bytes must not remain
    // in the rest.
    g.D4.fill(0);
    s.Read(g.D4.data(), 8);
}

void StreamWriteShortStr(TStream& s, const QString& text)
{
    // Cut after encoding, since the one-byte count can hold at most 255 and it counts bytes.
    const QByteArray bytes = ToAnsi(text).left(255);
    StreamWriteByte(s, static_cast<quint8>(bytes.size()));
    if (!bytes.isEmpty())
        s.WriteBuffer(bytes.constData(), bytes.size());
}

void StreamReadShortStr(TStream& s, QString& text)
{
    text.clear();
    // An ended stream gives an empty text, the same result as a stored count of zero.
    if (s.Position() >= s.Size())
        return;
    const quint8 n = StreamReadByte(s);
    if (n > 0)
        text = FromAnsi(ReadCounted(s, n));
}

void StreamWriteAnsiStr(TStream& s, const QString& text)
{
    // Trimmed before encoding so that the count matches the bytes really written: " AB " is stored
    // as the count 2 and then AB.
    WriteCounted(s, ToAnsi(TrimCtl(text)));
}

void StreamReadAnsiStr(TStream& s, QString& text)
{
    const qint32 n = StreamReadInt32(s);
    // A count of zero or below takes no more than its own four bytes. Trimming again covers blanks
    // stored by a writer that did not trim.
    text = n <= 0 ? QString() : TrimCtl(FromAnsi(ReadCounted(s, n)));
}

void StreamWriteAnsiStrBrut(TStream& s, const QString& text)
{
    // Nothing is trimmed here, so leading and trailing blanks survive, provided the text is also
    // read back with StreamReadAnsiStrBrut.
    WriteCounted(s, ToAnsi(text));
}

void StreamReadAnsiStrBrut(TStream& s, QString& text)
{
    const qint32 n = StreamReadInt32(s);
    text = n < 1 ? QString() : FromAnsi(ReadCounted(s, n));
}

void StreamWriteAnsiBytes(TStream& s, const QByteArray& bytes)
{
    // Goes through text to share the trimmed form, so blanks and control bytes at either end are
    // lost here too.
    StreamWriteAnsiStr(s, FromAnsi(bytes));
}

QByteArray StreamReadAnsiBytes(TStream& s)
{
    QString text;
    StreamReadAnsiStr(s, text);
    return ToAnsi(text);
}

void StreamWriteUtf8Str(TStream& s, const QString& text)
{
    // The count can exceed the number of characters: a single U+00E9 is stored as the count 2 and
    // then C3 A9.
    WriteCounted(s, TrimCtl(text).toUtf8());
}

void StreamReadUtf8Str(TStream& s, QString& text)
{
    const qint32 n = StreamReadInt32(s);
    text = n <= 0 ? QString() : TrimCtl(QString::fromUtf8(ReadCounted(s, n)));
}

void StreamWriteUnicodeStr(TStream& s, const QString& text)
{
    // The count is in bytes, twice the number of code units: "AB" is stored as 4 and then 41 00 42
    // 00.
    WriteCounted(s, ToUtf16Bytes(TrimCtl(text)));
}

void StreamReadUnicodeStr(TStream& s, QString& text)
{
    const qint32 n = StreamReadInt32(s);
    // An odd count is never written; its last byte is consumed and dropped.
    text = n < 1 ? QString() : TrimCtl(FromUtf16Bytes(ReadCounted(s, n)));
}

void StreamWriteWideStr(TStream& s, const QString& text)
{
    StreamWriteUnicodeStr(s, text);
}
void StreamReadWideStr(TStream& s, QString& text)
{
    StreamReadUnicodeStr(s, text);
}

qsizetype AnsiFieldBytes(const QString& text, quint32 w, char* out)
{
    // Every text answer of a record comes through here: its bytes are cut
    // and trimmed where they are, as `StreamWriteAnsiStr` would trim the
    // text they decode to (a byte and its character are both at most a
    // blank or neither).
    const qsizetype n = qMin(text.size(), static_cast<qsizetype>(w));
    // The first four bytes are left free for the count, which is known only after trimming. For "
    // AB " with w = 3, the cut leaves " AB", the move gives "AB" with the third byte zeroed, the
    // count is 2 and the result 6.
    char* bytes = out + 4;
    ToAnsiDans(text.constData(), n, bytes);
    qsizetype b = 0;
    qsizetype e = n;
    while (b < e && static_cast<unsigned char>(bytes[b]) <= 32)
        ++b;
    while (e > b && static_cast<unsigned char>(bytes[e - 1]) <= 32)
        --e;
    // The two ranges can overlap, which memmove allows and memcpy does not.
    if (b > 0)
        std::memmove(bytes, bytes + b, static_cast<size_t>(e - b));
    // What was trimmed off is not left behind in the room.
    if (e - b < n)
        std::memset(bytes + (e - b), 0, static_cast<size_t>(n - (e - b)));
    qToLittleEndian<qint32>(static_cast<qint32>(e - b), out);
    return 4 + (e - b);
}

void StreamWriteAnsiField(TStream& s, const QString& text, quint32 w)
{
    const qint64 start = s.Position();
    // Texts of up to 260 characters fit in the inline room, so usual fields need no heap
    // allocation.
    QVarLengthArray<char, 264> field(4 + qMin(text.size(), static_cast<qsizetype>(w)));
    s.WriteBuffer(field.data(), AnsiFieldBytes(text, w, field.data()));
    // Counted from the field's start, not from the text's end: with w = 20 the next field begins
    // 24 bytes on, even after an empty text.
    FinishFieldWrite(s, start + 4 + static_cast<qint64>(w));
}

void StreamReadAnsiField(TStream& s, quint32 w, QString& text)
{
    const qint64 start = s.Position();
    StreamReadAnsiStr(s, text);
    if (text.size() > static_cast<qint64>(w))
        text.truncate(w);
    // The position is set from the field's start, so a stored count smaller or larger than w
    // cannot shift the fields that follow.
    FinishFieldRead(s, start + 4 + static_cast<qint64>(w));
}

void StreamWriteUnicodeField(TStream& s, const QString& text, quint32 w)
{
    const qint64 start = s.Position();
    // Cut to w code units first, so the text takes at most 2 * w bytes and stays inside its field.
    StreamWriteUnicodeStr(s, text.size() > static_cast<qint64>(w) ? text.left(w) : text);
    FinishFieldWrite(s, start + 4 + 2 * static_cast<qint64>(w));
}

void StreamReadUnicodeField(TStream& s, quint32 w, QString& text)
{
    const qint64 start = s.Position();
    StreamReadUnicodeStr(s, text);
    if (text.size() > static_cast<qint64>(w))
        text.truncate(w);
    FinishFieldRead(s, start + 4 + 2 * static_cast<qint64>(w));
}

void StreamWriteStrings(TStream& s, const QStringList& lines)
{
    StreamWriteInt32(s, static_cast<qint32>(lines.size()));
    for (const QString& line : lines)
        StreamWriteAnsiStr(s, line);
}

void StreamReadStrings(TStream& s, QStringList& lines)
{
    lines.clear();
    const qint32 n = StreamReadInt32(s);
    // A count of zero or below leaves the list empty.
    for (qint32 i = 0; i < n; ++i) {
        // Each line takes at least its 4-byte count: a count beyond what is
        // left comes from a damaged stream.
        if (s.Remaining() < 4)
            throw EReadError(SReadError);
        QString line;
        StreamReadAnsiStr(s, line);
        lines.append(line);
    }
}

void StreamWriteStrings(TStream& s, const TStringList& lines)
{
    StreamWriteStrings(s, lines.ToQStringList());
}

void StreamReadStrings(TStream& s, TStringList& lines)
{
    QStringList lues;
    // Read in full into a local list first, so a damaged stream raises its error before the
    // caller's list is touched.
    StreamReadStrings(s, lues);
    lines.BeginUpdate();
    lines.Clear();
    for (const QString& line : lues)
        lines.Add(line);
    lines.EndUpdate();
}

void StreamWriteVariant(TStream& s, const TVariant& v)
{
    const quint16 type = v.VarType();
    // The kind goes first as an int32 and tells the reader which form of value follows.
    StreamWriteInt32(s, type);
    switch (type) {
    case varEmpty:
        // Empty and null values also carry four bytes. The reader consumes them for both codes, so
        // these cases must keep writing them.
        StreamWriteInt32(s, 13);
        break;
    case varNull:
        StreamWriteInt32(s, 0);
        break;
    case varSmallint:
    case varInteger:
    case varShortInt:
    case varByte:
    case varWord:
    case varLongWord:
    case varInt64:
        // The integer kinds share one four-byte form holding the low 32 bits: 4294967297 is stored
        // as 1.
        StreamWriteInt32(s, static_cast<qint32>(static_cast<quint32>(v.AsInt64())));
        break;
    case varDouble:
        StreamWriteDouble(s, v.AsDouble());
        break;
    case varDate:
        StreamWriteDateTime(s, v.AsDouble());
        break;
    case varBoolean:
        StreamWriteBool(s, v.AsBool());
        break;
    case varString:
        StreamWriteAnsiStr(s, v.AsString());
        break;
    default:
        break; // kinds outside the table carry no value
    }
}

void StreamReadVariant(TStream& s, TVariant& v)
{
    const qint32 code = StreamReadInt32(s);
    switch (code) {
    case varEmpty:
    case varNull:
    case varSmallint:
    case varInteger:
    case varShortInt:
    case varByte:
    case varWord:
    case varLongWord:
    case varInt64:
        // These codes come back as one integer kind; the stored code only selects how many bytes
        // to read.
        v = TVariant::FromInt(StreamReadInt32(s));
        break;
    case varDouble:
        v = TVariant::FromDouble(StreamReadDouble(s));
        break;
    case varDate:
        v = TVariant::FromDouble(StreamReadDateTime(s), varDate);
        break;
    case varBoolean:
        v = TVariant::FromBool(StreamReadBool(s));
        break;
    case varString: {
        QString text;
        StreamReadAnsiStr(s, text);
        v = TVariant::FromString(text);
        break;
    }
    default:
        // No value bytes are read for other codes, matching the writer's default case. Only the
        // low 16 bits of the code are kept as the kind.
        v = TVariant(static_cast<quint16>(code & 0xFFFF));
        break;
    }
}

void StreamWriteConsts(TStream& s, std::initializer_list<TVarRec> values)
{
    // No count or kind is written, so the reader must know the sequence: the items 5 and true give
    // the five bytes 05 00 00 00 01.
    for (const TVarRec& r : values) {
        switch (r.VKind()) {
        case TVarRec::vtInteger:
            StreamWriteInt32(s, r.Int());
            break;
        case TVarRec::vtBoolean:
            StreamWriteBool(s, r.Int() != 0);
            break;
        case TVarRec::vtChar:
        case TVarRec::vtPChar:
        case TVarRec::vtAnsiString:
            StreamWriteAnsiBytes(s, r.Bytes());
            break;
        case TVarRec::vtShortString:
            StreamWriteShortStr(s, r.Text());
            break;
        case TVarRec::vtUnicodeString:
            // Unicode items are stored in the trimmed ANSI form, not as UTF-16.
            StreamWriteAnsiStr(s, r.Text());
            break;
        case TVarRec::vtOther:
            break;
        }
    }
}
