/*
 * Works out, without drawing anything, where a cell of side-by-side tables points, how wide the
 * columns should be and which cells get a border. No state is kept between calls: the caller hands
 * in widths, headers and cumulative column counts, then applies the result. The cumulative counts
 * mark where one table stops and the next starts, for addresses, widths and separators alike.
 */
#include "entry/screens/reglestableau.h"

#include <algorithm>

namespace reglestableau {

Cellule Adresse(const Juxtaposition& j, qint32 c, qint32 r)
{
    Cellule cellule;
    if (c < 1 || r < 1 || c > j.TableDeColonne.size() || r > j.R)
        return cellule;
    const qint32 v = j.TableDeColonne[c - 1];
    cellule.Table = v;
    // Entries run table by table, R for each. With R = 4 and cumulative columns 3 and 5, column 4,
    // row 2 lies in table 1: entry 1 * 4 + 2 - 1 = 5, code 4 - 3 = 1.
    cellule.IndexListe = v * j.R + r - 1;
    cellule.Code = v == 0 || v - 1 >= j.ColonnesCumulees.size() ? c : c - j.ColonnesCumulees[v - 1];
    return cellule;
}

std::optional<QList<qint32>> AjusteLargeurs(qint32 largeurColonne0, const QList<qint32>& largeurs,
                                            const QList<qint32>& colonnesCumulees, qint32 largeurGrille)
{
    QList<qint32> resultat = largeurs;
    qint32 total = largeurColonne0;
    QList<qint32> maxima;
    for (qint32 t = 0; t < colonnesCumulees.size(); ++t) {
        const qint32 debut = t == 0 ? 0 : colonnesCumulees[t - 1];
        // The clamp keeps the index inside `largeurs` when the cumulative counts go beyond the
        // widths given.
        const qint32 fin = std::min<qint32>(colonnesCumulees[t], qint32(largeurs.size()));
        qint32 m = 0;
        for (qint32 i = debut; i < fin; ++i)
            m = std::max(m, largeurs[i]);
        maxima.append(m);
        total += (fin - debut) * m;
    }
    if (total < largeurGrille - 20) {
        for (qint32 t = 0; t < colonnesCumulees.size(); ++t) {
            const qint32 debut = t == 0 ? 0 : colonnesCumulees[t - 1];
            const qint32 fin = std::min<qint32>(colonnesCumulees[t], qint32(largeurs.size()));
            for (qint32 i = debut; i < fin; ++i)
                resultat[i] = maxima[t];
        }
        return resultat;
    }
    // Giving each table its own widest width did not fit. The fallback needs a single table, and
    // three widths because ranks 1 and 2 are read below.
    if (colonnesCumulees.size() != 1 || largeurs.size() < 3)
        return std::nullopt;
    QList<qint32> triees = largeurs;
    std::sort(triees.begin(), triees.end(), std::greater<>());
    const qint32 n = qint32(largeurs.size());
    for (const qint32 rang : {1, 2}) {
        // With column 0 at 100, widths 50, 80, 60 and a grid of 320, the limit is 300: 80 gives
        // 340, too much, then 60 gives 280, so every column becomes 60.
        if (largeurColonne0 + triees[rang] * n < largeurGrille - 20) {
            resultat.fill(triees[rang]);
            return resultat;
        }
    }
    return std::nullopt;
}

void ElargitColonnes(QList<qint32>& largeurs, const QStringList& entetes, qint32 largeurGrille,
                     const std::function<qint32(const QString&, qint32)>& hauteur,
                     const std::function<qint32(const QString&)>& ligneLaPlusLarge)
{
    auto somme = [&largeurs] {
        qint32 s = 0;
        for (const qint32 l : largeurs)
            s += l + 1;
        return s;
    };
    const qint32 n = qint32(largeurs.size());
    if (n < 2)
        return;
    qint32 total = somme();
    // Each pass shares the room left among the columns whose header gets
    // lower for it; a header never gets wider than its widest line needs.
    for (qint32 garde = 0; total < largeurGrille && garde < 100; ++garde) {
        // Column 0 takes no share, and the early return for n < 2 keeps the divisor above zero.
        // Once the room left is smaller than n - 1, `extra` is 0, nothing changes and the loop
        // ends.
        const qint32 extra = (largeurGrille - total) / (n - 1);
        bool change = false;
        for (qint32 j = 1; j < n && j - 1 < entetes.size(); ++j) {
            const QString& texte = entetes[j - 1];
            if (extra > 0 && hauteur(texte, largeurs[j] + extra) < hauteur(texte, largeurs[j])) {
                largeurs[j] += extra;
                largeurs[j] = std::min(largeurs[j], ligneLaPlusLarge(texte) + 20);
                change = true;
            }
        }
        if (!change)
            break;
        total = somme();
    }
}

namespace {
bool EnteteVide(const QStringList& entetes, qint32 i)
{
    return i >= 0 && i < entetes.size() && entetes[i].isEmpty();
}
bool EnteteEcrit(const QStringList& entetes, qint32 i)
{
    return i >= 0 && i < entetes.size() && !entetes[i].isEmpty();
}
} // namespace

bool BordureDroiteA(const QStringList& entetes, qint32 colonne)
{
    if (colonne >= 1 && (EnteteVide(entetes, colonne - 1) || EnteteVide(entetes, colonne)))
        return false;
    return true;
}

bool BordureDroiteB(const QStringList& entetes, qint32 colonne, qint32 nombreColonnes)
{
    if (colonne == nombreColonnes - 1)
        return true;
    if (colonne < 1)
        return true;
    // A column past the last header counts as written here, whereas `EnteteEcrit` alone would
    // answer false for it.
    const bool suivanteOk = colonne >= entetes.size() || EnteteEcrit(entetes, colonne);
    return EnteteEcrit(entetes, colonne - 1) && suivanteOk;
}

bool BordureDroiteC(const QStringList& entetes, qint32 valeur, bool avecImages)
{
    const qint32 n = qint32(entetes.size());
    if (n == 0 || valeur > n)
        return false;
    if (valeur == 0 || valeur == n)
        return true;
    return !avecImages && EnteteEcrit(entetes, valeur - 1) && EnteteEcrit(entetes, valeur);
}

bool SeparateurAvant(const QList<qint32>& colonnesCumulees, qint32 colonne)
{
    // The last entry closes the last table: no table starts after it.
    for (qint32 i = 0; i + 1 < colonnesCumulees.size(); ++i)
        if (colonnesCumulees[i] == colonne - 1)
            return true;
    return false;
}

QString TexteRang(qint32 k, bool numEnChiffre)
{
    // 96 is the character just before 'a', so rank 1 gives a and rank 26 gives z.
    return numEnChiffre ? QString::number(k) : QString(QChar(96 + k));
}

} // namespace reglestableau
