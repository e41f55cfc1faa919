#include "entry/options/requetetabledb.h"

QStringList RequeteTableDB(const QString& LigneTitre)
{
    const QString ligne = LigneTitre.trimmed();
    const qsizetype ouvre = ligne.indexOf(QLatin1Char('('));
    QString argument;
    if (ouvre >= 0) {
        const qsizetype ferme = ligne.indexOf(QLatin1Char(')'), ouvre + 1);
        argument = ferme >= 0 ? ligne.mid(ouvre + 1, ferme - ouvre - 1) : ligne.mid(ouvre + 1);
    }
    const QChar pointVirgule(QLatin1Char(';'));
    const QChar virgule(QLatin1Char(','));
    if (!argument.contains(pointVirgule) && !argument.contains(virgule))
        return {QStringLiteral("SELECT * FROM \"%1\"").arg(argument)};

    // The table comes first, before the first ";" (or the first "," when no
    // ";" is given); the fields follow, each taken up to the next separator.
    qsizetype coupe = argument.indexOf(pointVirgule);
    if (coupe < 0)
        coupe = argument.indexOf(virgule);
    QString select = QStringLiteral("SELECT ");
    const QString from = QStringLiteral("From \"%1\"").arg(argument.left(coupe));
    QString reste = argument.mid(coupe + 1);
    while (!reste.isEmpty()) {
        qsizetype fin = reste.indexOf(virgule);
        if (fin < 0)
            fin = reste.indexOf(pointVirgule);
        if (fin < 0) {
            select += reste;
            break;
        }
        select += reste.left(fin) + virgule;
        reste = reste.mid(fin + 1);
    }
    return {select, from};
}
