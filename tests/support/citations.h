#pragma once
// Whether a refusal's reason quotes what the formula holds.
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// The pieces a reason quotes between « and » that the formula, as written,
// does not hold; "..." within a quote stands for any text between its parts,
// which must stand in that order. The letter Q that lines are said to start
// with is the language's, quoted as such.
inline QStringList CitationsAbsentes(const QString& raison, const QString& formule)
{
    static const QRegularExpression citation(QStringLiteral("« (.*?) »"));
    QStringList absentes;
    for (auto it = citation.globalMatch(raison); it.hasNext();) {
        const QString piece = it.next().captured(1);
        if (piece == QLatin1String("Q"))
            continue;
        qsizetype depuis = 0;
        bool tenue = true;
        for (const QString& partie : piece.split(QStringLiteral("..."))) {
            const qsizetype p = formule.indexOf(partie, depuis);
            if (p < 0) {
                tenue = false;
                break;
            }
            depuis = p + partie.size();
        }
        if (!tenue)
            absentes.append(piece);
    }
    return absentes;
}
