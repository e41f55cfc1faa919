/*
 * Reduces a path to the upper-case short name used to match data files, dropping folders, accents
 * and spaces.
 */
#include "respondents/nomcourtfichier.h"

#include "base/textfunctions.h"

#include <QFileInfo>

QString NomCourtFichier(const QString& Chemin)
{
    QString nom = Chemin;
    // QFileInfo splits on "/" alone outside Windows.
    nom.replace(QLatin1Char('\\'), QLatin1Char('/'));
    nom = MajusculeSansAccent(QFileInfo(nom).fileName());
    nom.remove(QLatin1Char(' '));
    const qint32 point = qint32(nom.lastIndexOf(QLatin1Char('.')));
    const QString base = point >= 0 ? nom.left(point) : nom;
    const QString extension = point >= 0 ? nom.mid(point + 1) : QString();
    if (base.size() <= 8 && extension.size() <= 3 && !base.contains(QLatin1Char('.')))
        return nom;
    QString court = base;
    court.remove(QLatin1Char('.'));
    // "Enquete.sud.data" has base ENQUETE.SUD, loses its inner dot and becomes ENQUET~1.DAT.
    court = court.left(6) + QStringLiteral("~1");
    if (!extension.isEmpty())
        court += QLatin1Char('.') + extension.left(3);
    return court;
}
