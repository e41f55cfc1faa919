#pragma once
#include <QByteArray>
#include <QString>

// Conversions at the boundary of stored formats. Files hold text in the ANSI
// code page (Windows-1252); question records of the oldest files hold it in
// the OEM code page 850. Characters a code page lacks become '?'.
QByteArray ToAnsi(const QString& text);
QString FromAnsi(const QByteArray& bytes);
QString FromAnsi(const char* bytes, qsizetype count);
QByteArray ToOem(const QString& text);
QString FromOem(const QByteArray& bytes);
