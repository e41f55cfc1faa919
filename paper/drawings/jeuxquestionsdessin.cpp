/*
 * Turns flags, fonts, stored title positions and date-times into the strings and enum values that
 * question drawings are built from.
 */
#include "paper/drawings/jeuxquestionsdessin.h"

#include "platform/tdatetime.h"
#include "platform/tfont.h"

#include <cmath>

QString DrapeauJeu(bool b)
{
    return b ? QStringLiteral("1") : QStringLiteral("0");
}

void AjoutePoliceJeu(QStringList& Liste, const TFont* Police)
{
    if (Police == nullptr) {
        // Four empty entries keep the strings that follow at the same indexes as with a font.
        Liste << QString() << QString() << QString() << QString();
        return;
    }
    Liste << Police->Name() << QString::number(Police->Size()) << QString::number(Police->Style().toInt())
          << QString::number(qint32(Police->Color()));
}

TOMR_PositionLibelle PositionLibelleLue(quint8 Octet)
{
    return Octet <= quint8(TOMR_PositionLibelle::plDroite) ? TOMR_PositionLibelle(Octet)
                                                           : TOMR_PositionLibelle::plHaut;
}

QString DateAAAAMMJJ(double DateHeure)
{
    // Day 0 is 30 December 1899 and floor drops the time: 1.75 gives 18991231.
    const QDate d = QDate(1899, 12, 30).addDays(qint64(std::floor(DateHeure)));
    return d.toString(QStringLiteral("yyyyMMdd"));
}

QString HeureHHNNSS(double DateHeure)
{
    const double fraction = std::fabs(DateHeure - std::trunc(DateHeure));
    // A fraction that rounds up to 86400 seconds wraps to 000000 instead of giving 240000.
    const qint64 s = qint64(std::llround(fraction * 86400)) % 86400;
    return QStringLiteral("%1%2%3")
        .arg(s / 3600, 2, 10, QLatin1Char('0'))
        .arg((s / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}
