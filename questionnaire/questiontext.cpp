/*
 * Reads counted strings from a stream and converts between a list of lines and one CR LF text.
 */
#include "questionnaire/questiontext.h"

#include "base/streamio.h"
#include "base/textfunctions.h"
#include "platform/tstream.h"

QString LireUtf8OuAnsi(TStream& flx)
{
    const qint32 n = StreamReadInt32(flx);
    if (n <= 0)
        return QString();
    // The count is cut to what the stream still holds, so a damaged count cannot ask for a huge
    // buffer.
    QByteArray bytes(qMin<qint64>(n, flx.Remaining()), Qt::Uninitialized);
    bytes.resize(flx.Read(bytes.data(), bytes.size()));
    return TrimCtl(Utf8VersChaine(bytes));
}

QString JoindreLignes(const QStringList& lines)
{
    return lines.join(QStringLiteral("\r\n"));
}

QStringList DecouperLignes(const QString& text)
{
    QStringList lines = text.split(QStringLiteral("\r\n"));
    // An empty text gives no line at all, and a final empty line is lost when joined and split
    // again.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}
