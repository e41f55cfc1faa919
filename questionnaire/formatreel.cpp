#include "questionnaire/formatreel.h"

#include "base/numberfunctions.h"
#include "platform/regionalsettings.h"

#include <cmath>
#include <limits>

namespace {

bool Chiffre(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

// An optional sign, digits with at most one point among or before them (at
// least one digit), then an optional exponent: "e" or "E", an optional sign
// and digits; one line feed may end it. Read by hand: a typed number is read
// at every answer, and the first one read would otherwise pay for compiling
// a pattern.
bool FormeDeNombre(const QString& t)
{
    const QChar* c = t.constData();
    const QChar* fin = c + t.size();
    if (c != fin && fin[-1] == QLatin1Char('\n'))
        --fin;
    if (c != fin && (*c == QLatin1Char('+') || *c == QLatin1Char('-')))
        ++c;
    const QChar* const entiers = c;
    while (c != fin && Chiffre(*c))
        ++c;
    bool chiffres = c != entiers;
    if (c != fin && *c == QLatin1Char('.')) {
        const QChar* const decimales = ++c;
        while (c != fin && Chiffre(*c))
            ++c;
        chiffres = chiffres || c != decimales;
    }
    if (!chiffres)
        return false;
    if (c != fin && (*c == QLatin1Char('e') || *c == QLatin1Char('E'))) {
        ++c;
        if (c != fin && (*c == QLatin1Char('+') || *c == QLatin1Char('-')))
            ++c;
        const QChar* const exposant = c;
        while (c != fin && Chiffre(*c))
            ++c;
        if (c == exposant)
            return false;
    }
    return c == fin;
}

} // namespace

bool LitReel(const QString& texte, double& valeur)
{
    QString propre = texte;
    propre.replace(QLatin1Char(','), QLatin1Char('.'));
    propre.remove(QLatin1Char(' '));
    if (!FormeDeNombre(propre))
        return false;
    bool ok = false;
    const double v = propre.toDouble(&ok); // locale-free
    if (!ok)
        return false;
    valeur = v;
    return true;
}

namespace {

// The digits' value as QString::toInt reads them: 0 when there are none or
// when they pass an int's range.
int LitChiffres(const QChar* debut, const QChar* fin)
{
    qint64 n = 0;
    for (const QChar* c = debut; c != fin; ++c) {
        n = n * 10 + (c->unicode() - '0');
        if (n > std::numeric_limits<int>::max())
            return 0;
    }
    return int(n);
}

} // namespace

namespace {

// Appends [debut, fin) to `out`, without its blanks when `sansBlancs`.
void Ajoute(QString& out, const QChar* debut, qsizetype taille, bool sansBlancs)
{
    if (!sansBlancs) {
        out.append(debut, taille);
        return;
    }
    // The runs between blanks appended whole: most texts have none.
    const QChar* const fin = debut + taille;
    for (const QChar* c = debut; c != fin;) {
        const QChar* run = c;
        while (c != fin && *c != QLatin1Char(' '))
            ++c;
        if (c != run)
            out.append(run, c - run);
        while (c != fin && *c == QLatin1Char(' '))
            ++c;
    }
}

// What `ReelVersChaine(0, decimales, v)` gives. A whole number, which most
// answers are, needs no rounding: its digits then zeros.
QString SansBourrage(int decimales, double v)
{
    if (!(std::fabs(v) < 1e15) || v != std::trunc(v))
        return ReelVersChaine(0, decimales, v);
    QString texte = QString::number(qint64(v));
    if (decimales > 0) {
        texte.reserve(texte.size() + 1 + decimales);
        texte += QLatin1Char(',');
        texte.append(QString(decimales, QLatin1Char('0')));
    }
    return texte;
}

QString Formate(const QString& format, const double* suivant, const double* dernier, bool sansBlancs)
{
    const QChar* const s = format.constData();
    const qsizetype n = format.size();
    QString out;
    out.reserve(n + 16);
    qsizetype debut = 0;
    qsizetype i = 0;
    while (i < n) {
        if (s[i] != QLatin1Char('%')) {
            ++i;
            continue;
        }
        if (i + 1 < n && s[i + 1] == QLatin1Char('%')) {
            Ajoute(out, s + debut, i - debut, sansBlancs);
            out += QLatin1Char('%');
            i += 2;
            debut = i;
            continue;
        }
        qsizetype j = i + 1;
        const bool gauche = j < n && s[j] == QLatin1Char('-');
        if (gauche)
            ++j;
        const qsizetype largeurDebut = j;
        while (j < n && Chiffre(s[j]))
            ++j;
        const qsizetype largeurFin = j;
        const bool point = j < n && s[j] == QLatin1Char('.');
        qsizetype decimalesDebut = j;
        if (point) {
            decimalesDebut = ++j;
            while (j < n && Chiffre(s[j]))
                ++j;
        }
        const qsizetype decimalesFin = j;
        if (!(j < n && (s[j] == QLatin1Char('f') || s[j] == QLatin1Char('F')))) {
            ++i;
            continue;
        }
        ++j;
        Ajoute(out, s + debut, i - debut, sansBlancs);
        debut = j;
        if (suivant == dernier) {
            Ajoute(out, s + i, j - i, sansBlancs);
            i = j;
            continue;
        }
        i = j;
        const int largeur = qMin(LitChiffres(s + largeurDebut, s + largeurFin), 255);
        const int decimales = point ? qMin(LitChiffres(s + decimalesDebut, s + decimalesFin), 255) : 2;
        // The padding is blanks only: without blanks there is none to make.
        QString texte = SansBourrage(decimales, *suivant++);
        texte.replace(QLatin1Char(','), RegionalSettings::Current().DecimalSeparator);
        if (sansBlancs)
            Ajoute(out, texte.constData(), texte.size(), true);
        else
            out += gauche ? texte.leftJustified(largeur) : texte.rightJustified(largeur);
    }
    Ajoute(out, s + debut, n - debut, sansBlancs);
    return out;
}

} // namespace

// Every shown and exported answer of a number question comes through here,
// so the conversions are read by hand: "%%", or "%", an optional "-", digits,
// an optional "." and digits, then "f" or "F"; anything else is text.
QString FormatReels(const QString& format, std::initializer_list<double> valeurs)
{
    return Formate(format, valeurs.begin(), valeurs.end(), false);
}

QString FormatReelSansBlancs(const QString& format, double valeur)
{
    return Formate(format, &valeur, &valeur + 1, true);
}
