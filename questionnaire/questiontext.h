#pragma once
// Text helpers of the question definitions.
#include <QString>
#include <QStringList>

class TStream;

// A string stored as int32 byte count + bytes that newer blocks write in
// UTF-8 and older writers in the ANSI code page; trimmed like the other
// stored strings.
QString LireUtf8OuAnsi(TStream& flx);

// Lines of a text as the definitions store them: joined by CR LF; split at
// each CR LF, the text after the last one kept only when not empty.
QString JoindreLignes(const QStringList& lines);
QStringList DecouperLignes(const QString& text);
