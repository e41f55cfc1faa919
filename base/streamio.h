#pragma once
// Free functions writing one value to a byte stream or reading one back.
// Their byte layouts are file and wire formats: little-endian, no tags, no
// alignment. Trimmed string forms drop every leading and trailing character
// of code 32 or less, on writing and again on reading.
#include "platform/tguid.h"
#include "platform/trect.h"
#include "platform/tvariant.h"

#include <initializer_list>
#include <QByteArray>
#include <QString>
#include <QStringList>

class TStream;
class TStringList;

// Leading and trailing characters of code <= 32 removed; inner ones kept.
QString TrimCtl(const QString& text);

void StreamWriteByte(TStream& s, quint8 value);
quint8 StreamReadByte(TStream& s);
void StreamWriteBool(TStream& s, bool value);
bool StreamReadBool(TStream& s);
void StreamWriteInt16(TStream& s, quint16 value);
quint16 StreamReadInt16(TStream& s);
void StreamWriteInt32(TStream& s, qint32 value);
qint32 StreamReadInt32(TStream& s);
void StreamWriteUInt32(TStream& s, quint32 value);
quint32 StreamReadUInt32(TStream& s);
void StreamWriteInt64(TStream& s, qint64 value);
qint64 StreamReadInt64(TStream& s);
void StreamWriteUInt64(TStream& s, quint64 value);
quint64 StreamReadUInt64(TStream& s);
void StreamWriteDouble(TStream& s, double value);
double StreamReadDouble(TStream& s);
void StreamWriteDateTime(TStream& s, double value);
double StreamReadDateTime(TStream& s);
void StreamWriteRect(TStream& s, const TRect& rect);
void StreamReadRect(TStream& s, TRect& rect);
void StreamWriteGUID(TStream& s, const TGUID& guid);
void StreamReadGUID(TStream& s, TGUID& guid);

void StreamWriteShortStr(TStream& s, const QString& text);
void StreamReadShortStr(TStream& s, QString& text);
void StreamWriteAnsiStr(TStream& s, const QString& text);
void StreamReadAnsiStr(TStream& s, QString& text);
void StreamWriteAnsiStrBrut(TStream& s, const QString& text);
void StreamReadAnsiStrBrut(TStream& s, QString& text);
void StreamWriteUtf8Str(TStream& s, const QString& text);
void StreamReadUtf8Str(TStream& s, QString& text);
void StreamWriteUnicodeStr(TStream& s, const QString& text);
void StreamReadUnicodeStr(TStream& s, QString& text);
void StreamWriteWideStr(TStream& s, const QString& text);
void StreamReadWideStr(TStream& s, QString& text);
// Fixed fields: 4 + w bytes (ANSI, w bytes) or 4 + 2w bytes (UTF-16, w code
// units) from the field's start whatever the text's length.
void StreamWriteAnsiField(TStream& s, const QString& text, quint32 w);
// The count and bytes StreamWriteAnsiField writes at the field's start,
// placed at `out` (room for 4 + min(text's length, w) bytes): for a writer
// making a whole cell at once. Returns how many bytes that is; the rest of
// that room is zeroed, the rest of the field is not written.
qsizetype AnsiFieldBytes(const QString& text, quint32 w, char* out);
void StreamReadAnsiField(TStream& s, quint32 w, QString& text);
void StreamWriteUnicodeField(TStream& s, const QString& text, quint32 w);
void StreamReadUnicodeField(TStream& s, quint32 w, QString& text);
void StreamWriteStrings(TStream& s, const QStringList& lines);
void StreamReadStrings(TStream& s, QStringList& lines);
// The same layout for the platform's string list: lines only, no objects;
// the reader empties the list and adds each line under the list's rules.
void StreamWriteStrings(TStream& s, const TStringList& lines);
void StreamReadStrings(TStream& s, TStringList& lines);
void StreamWriteVariant(TStream& s, const TVariant& value);
void StreamReadVariant(TStream& s, TVariant& value);

// Raw byte-string forms for callers that already hold ANSI bytes.
void StreamWriteAnsiBytes(TStream& s, const QByteArray& bytes);
QByteArray StreamReadAnsiBytes(TStream& s);

// One item of a `StreamWriteConsts` sequence; the kinds the sequence writes
// nothing for are kept so that a caller's list maps one to one on a record.
class TVarRec
{
public:
    enum Kind {
        vtInteger,
        vtBoolean,
        vtChar,
        vtShortString,
        vtPChar,
        vtAnsiString,
        vtUnicodeString,
        vtOther
    };
    struct ShortString
    {
        QString Text;
    };
    struct PChar
    {
        const char* Text;
    };
    struct Other
    {
    };

    TVarRec(qint32 v) : FKind(vtInteger), FInt(v) {}
    TVarRec(bool v) : FKind(vtBoolean), FInt(v ? 1 : 0) {}
    TVarRec(char c) : FKind(vtChar), FBytes(1, c) {}
    TVarRec(ShortString s) : FKind(vtShortString), FText(std::move(s.Text)) {}
    TVarRec(PChar p) : FKind(vtPChar), FBytes(p.Text ? QByteArray(p.Text) : QByteArray()) {}
    TVarRec(const QByteArray& bytes) : FKind(vtAnsiString), FBytes(bytes) {}
    TVarRec(const QString& text) : FKind(vtUnicodeString), FText(text) {}
    TVarRec(double) : FKind(vtOther) {}
    TVarRec(qint64) : FKind(vtOther) {}
    TVarRec(Other) : FKind(vtOther) {}

    Kind VKind() const { return FKind; }
    qint32 Int() const { return FInt; }
    const QByteArray& Bytes() const { return FBytes; }
    const QString& Text() const { return FText; }

private:
    Kind FKind;
    qint32 FInt = 0;
    QByteArray FBytes;
    QString FText;
};

void StreamWriteConsts(TStream& s, std::initializer_list<TVarRec> values);
