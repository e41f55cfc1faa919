#include "questionnaire/criteretexte.h"

#include "base/textfunctions.h"

#include <cmath>
#include <QLocale>

namespace {

constexpr qsizetype kLongueurCourte = 255;
const QChar kGuillemet = QLatin1Char('"');

// Criteria that combine quoted pieces: all must hold (ET) or one is enough
// (OU). `u` is the folded criterion still holding its keyword.
bool VerifiePieces(const QString& reponse, QString u, bool toutes)
{
    const qsizetype premier = u.indexOf(kGuillemet);
    u = premier < 0 ? QString() : u.mid(premier);
    for (;;) {
        qsizetype debut = 0;
        while (debut < u.size() &&
               (u[debut] == kGuillemet || u[debut] == QLatin1Char('\'') || u[debut] == QLatin1Char(')')))
            ++debut;
        u = u.mid(debut);
        const qsizetype fin = u.indexOf(kGuillemet);
        if (fin < 0)
            return toutes;
        QString piece = u.left(fin);
        u = u.mid(fin + 2); // the closing quote and the separator after it
        if (piece.isEmpty())
            continue;
        if (piece.startsWith(QLatin1Char('=')) && !piece.startsWith(QLatin1String("=SR")))
            piece.prepend(QLatin1Char('='));
        if (VerifieCritereTexte(reponse, piece) != toutes)
            return !toutes;
    }
}

// The text between the first and the last double quote of u; without one of
// them, nothing is cut on that side.
QString TexteCite(QString u)
{
    u.remove(0, u.indexOf(kGuillemet) + 1);
    const qsizetype dernier = u.lastIndexOf(kGuillemet);
    if (dernier >= 0)
        u.truncate(dernier);
    return u;
}

// The number as it reads back from a 6-byte real: 40 significant bits,
// rounded half away from zero. False beyond that format's range.
bool VersReel48(double v, double& resultat)
{
    if (v == 0 || !std::isfinite(v)) {
        resultat = 0;
        return std::isfinite(v);
    }
    int exposant = 0;
    const double mantisse = std::frexp(std::fabs(v), &exposant); // [0.5, 1)
    double entier = std::floor(std::ldexp(mantisse, 40) + 0.5);
    if (entier >= 0x1p40) {
        entier /= 2;
        ++exposant;
    }
    const int biaise = exposant + 128;
    if (biaise <= 0) {
        resultat = 0;
        return true;
    }
    if (biaise > 255)
        return false;
    resultat = std::copysign(std::ldexp(entier, exposant - 40), v);
    return true;
}

bool EstChiffreOuSeparateur(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char(',') || c == QLatin1Char('.');
}

} // namespace

bool VerifieCritereTexte(const QString& reponseComplete, const QString& critereComplet)
{
    const QString reponse = reponseComplete.left(kLongueurCourte);
    const QString critere = critereComplet.left(kLongueurCourte);

    const QString cle = MajusculeSansAccent(SupprimeBlancs(critere));
    if (cle == QLatin1String("=SR") && SupprimeBlancs(reponse).isEmpty())
        return true;
    if (cle == QLatin1String("=AUCUN"))
        return true;

    const QString reponsePliee = MajusculeSansAccent(reponse);
    if (!critere.startsWith(QLatin1Char('=')))
        return reponsePliee == MajusculeSansAccent(critere);

    const QString suite = critere.mid(1);
    if (suite.startsWith(kGuillemet))
        return reponsePliee == MajusculeSansAccent(suite.mid(1, suite.size() - 2));

    const QString u = MajusculeSansAccent(suite);
    if (u.startsWith(QLatin1String("ET")))
        return VerifiePieces(reponsePliee, u, true);
    if (u.startsWith(QLatin1String("OU")))
        return VerifiePieces(reponsePliee, u, false);
    if (u.startsWith(QLatin1String("CONTIENT"))) {
        const QString t = TexteCite(u);
        return !t.isEmpty() && reponsePliee.contains(t);
    }
    if (u.startsWith(QLatin1String("DEBUT")))
        return reponsePliee.startsWith(TexteCite(u));
    if (u.startsWith(QLatin1String("FIN")))
        return reponsePliee.endsWith(TexteCite(u));
    return false;
}

bool ExtraitNombre(const QString& texte, int& p, double& valeur)
{
    const QString S = texte.left(kLongueurCourte);
    const qsizetype n = S.size();
    if (p < 1)
        p = 1;
    while (p <= n && !EstChiffreOuSeparateur(S[p - 1]))
        ++p;
    if (p > n)
        return false;
    const int debut = (p > 1 && S[p - 2] == QLatin1Char('-')) ? p - 1 : p;
    while (p <= n && EstChiffreOuSeparateur(S[p - 1]))
        ++p;

    QString nombre = S.mid(debut - 1, p - debut);
    nombre.replace(QLatin1Char(','), QLatin1Char('.'));
    while (nombre.endsWith(QLatin1Char('.')))
        nombre.chop(1);
    while (nombre.startsWith(QLatin1Char('.')))
        nombre.remove(0, 1);
    if (nombre.isEmpty())
        return false;
    // Digits, dots and a leading "-" only: the C reader applies the same rule
    // as the platform reader after the dots became its decimal separator, and
    // refuses two separators.
    bool ok = false;
    const double lu = QLocale::c().toDouble(nombre, &ok);
    if (!ok)
        return false;
    return VersReel48(lu, valeur);
}
