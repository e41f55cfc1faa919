/*
 * Converts the custom layout lines between ListeSMEP and ANSI text for version 0, and leaves other
 * versions to the base class's item list.
 */
#include "entry/options/tsaisiemepvultar.h"

#include "platform/ansicodec.h"
#include "platform/tmemorystream.h"

void TSaisieMEPVultar::LoadItems(TStream& flx)
{
    if (FVersion != 0) {
        TObjectListWithStream::LoadItems(flx);
        return;
    }
    // No line count is stored, so all the remaining bytes are taken as lines; the stream must
    // therefore end where this block ends.
    QByteArray Octets(static_cast<qsizetype>(flx.Remaining()), Qt::Uninitialized);
    if (!Octets.isEmpty())
        flx.ReadBuffer(Octets.data(), Octets.size());
    QString Texte = FromAnsi(Octets);
    Texte.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Each saved line ends with a line break, so split would add an empty last entry: "a\nb\n"
    // must give two lines, not three.
    if (Texte.endsWith(QLatin1Char('\n')))
        Texte.chop(1);
    ListeSMEP = Texte.isEmpty() ? QStringList() : Texte.split(QLatin1Char('\n'));
}

void TSaisieMEPVultar::SaveItems(TStream& flx)
{
    if (FVersion != 0) {
        TObjectListWithStream::SaveItems(flx);
        return;
    }
    QByteArray Octets;
    for (const QString& Ligne : ListeSMEP)
        Octets += ToAnsi(Ligne) + "\r\n";
    if (!Octets.isEmpty())
        flx.WriteBuffer(Octets.constData(), Octets.size());
}

void TSaisieMEPVultar::LoadItem(TStream&) {}

void TSaisieMEPVultar::SaveItem(int, TStream&) {}
