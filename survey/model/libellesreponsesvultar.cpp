/*
 * Writes answer labels so that repeats stay distinct, and undoes this for display: the second
 * routine runs the first on the questionnaire's own labels, then compares the result with the
 * document's labels position by position.
 */
#include "survey/model/libellesreponsesvultar.h"

QStringList LibellesReponsesVultar(const QStringList& Textes)
{
    QStringList ecrits;
    QStringList donnes; // the texts written as they are, before any "R" prefix
    const qsizetype nombre = qMin<qsizetype>(Textes.size(), MaxReponsesVultar);
    ecrits.reserve(nombre);
    for (qsizetype i = 0; i < nombre; ++i) {
        // Cut before comparing, so two texts that differ only past the limit count as the same
        // label.
        const QString texte = Textes[i].left(MaxLibelleReponseVultar);
        bool deja = false;
        for (const QString& d : donnes)
            if (d.compare(texte, Qt::CaseInsensitive) == 0) {
                deja = true;
                break;
            }
        if (deja) {
            ecrits << QStringLiteral("R%1 %2").arg(i + 1).arg(texte);
        } else {
            donnes << texte;
            ecrits << texte;
        }
    }
    return ecrits;
}

QStringList LibellesAffichesVultar(const QStringList& Propres, const QStringList& Document)
{
    // Can be shorter than Propres, which is not capped, so the loop checks its size before reading
    // it.
    const QStringList ecrits = LibellesReponsesVultar(Propres);
    QStringList affiches;
    const qsizetype n = qMax(Propres.size(), Document.size());
    affiches.reserve(n);
    for (qsizetype i = 0; i < n; ++i) {
        if (i >= Document.size())
            affiches << Propres[i];
        else if (i < ecrits.size() && Document[i] == ecrits[i])
            affiches << Propres[i];
        else
            affiches << Document[i];
    }
    return affiches;
}
