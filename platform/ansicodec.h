#pragma once
#include <QByteArray>
#include <QString>

// Conversions at the boundary of stored formats. Files hold text in the ANSI
// code page (Windows-1252); question records of the oldest files hold it in
// the OEM code page 850. Characters a code page lacks become '?'.
QByteArray ToAnsi(const QString& text);
// The bytes ToAnsi gives for `count` characters, one byte each, written to
// `out`: for callers that place them straight where they are stored.
void ToAnsiDans(const QChar* text, qsizetype count, char* out);
QString FromAnsi(const QByteArray& bytes);
QString FromAnsi(const char* bytes, qsizetype count);
// The same text as FromAnsi, written over `cible`, whose buffer is kept when
// no other string shares it and it has the room.
void FromAnsiDans(const char* bytes, qsizetype count, QString& cible);
QByteArray ToOem(const QString& text);
QString FromOem(const QByteArray& bytes);
