#include "questionnaire/questiontext.h"

#include "base/streamio.h"
#include "platform/ansicodec.h"
#include "platform/tstream.h"

#include <QStringDecoder>

QString LireUtf8OuAnsi(TStream& flx)
{
    const qint32 n = StreamReadInt32(flx);
    if (n <= 0)
        return QString();
    QByteArray bytes(qMin<qint64>(n, flx.Remaining()), Qt::Uninitialized);
    bytes.resize(flx.Read(bytes.data(), bytes.size()));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (utf8.hasError())
        text = FromAnsi(bytes);
    return TrimCtl(text);
}

QString JoindreLignes(const QStringList& lines)
{
    return lines.join(QStringLiteral("\r\n"));
}

QStringList DecouperLignes(const QString& text)
{
    QStringList lines = text.split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}
