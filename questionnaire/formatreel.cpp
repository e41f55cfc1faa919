#include "questionnaire/formatreel.h"

#include "base/numberfunctions.h"
#include "platform/regionalsettings.h"
#include "questionnaire/suitetexte.h"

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

// Where a formatted text goes: made whole, or given in pieces to a reader.
struct SortieTexte
{
    QString& texte;
    void Ajoute(const QChar* debut, qsizetype taille) { texte.append(debut, taille); }
    void Ajoute(QChar c) { texte += c; }
};

struct SortieMorceaux
{
    TSuiteTexte& suite;
    void Ajoute(const QChar* debut, qsizetype taille)
    {
        if (taille > 0)
            suite.Ajoute(QStringView(debut, taille));
    }
    void Ajoute(QChar c) { suite.Ajoute(QStringView(&c, 1)); }
};

// Appends [debut, fin) to `out`, without its blanks when `sansBlancs`.
template <class Sortie> void Ajoute(Sortie& out, const QChar* debut, qsizetype taille, bool sansBlancs)
{
    if (!sansBlancs) {
        out.Ajoute(debut, taille);
        return;
    }
    // The runs between blanks appended whole: most texts have none.
    const QChar* const fin = debut + taille;
    for (const QChar* c = debut; c != fin;) {
        const QChar* run = c;
        while (c != fin && *c != QLatin1Char(' '))
            ++c;
        if (c != run)
            out.Ajoute(run, c - run);
        while (c != fin && *c == QLatin1Char(' '))
            ++c;
    }
}

// What `ReelVersChaine(0, decimales, v)` gives, with the regional decimal
// separator. A whole number, which most answers are, needs no rounding: its
// digits then zeros, written in place.
template <class Suite> void SansBourrage(int decimales, double v, QChar separateur, Suite&& suite)
{
    if (!(std::fabs(v) < 1e15) || v != std::trunc(v)) {
        QString texte = ReelVersChaine(0, decimales, v);
        texte.replace(QLatin1Char(','), separateur);
        suite(texte.constData(), texte.size(), true);
        return;
    }
    // Sign, 15 digits, the separator and at most 255 zeros; written from
    // the last digit back, left as they are beyond (not cleared at each
    // number).
    char16_t texte[17 + 1 + 255];
    const qint64 entier = qint64(v);
    quint64 reste = entier < 0 ? quint64(-entier) : quint64(entier);
    qsizetype debut = 17;
    do {
        texte[--debut] = char16_t(u'0' + reste % 10);
        reste /= 10;
    } while (reste != 0);
    if (entier < 0)
        texte[--debut] = u'-';
    qsizetype fin = 17;
    if (decimales > 0) {
        texte[fin++] = separateur.unicode();
        for (int d = 0; d < decimales; ++d)
            texte[fin++] = u'0';
    }
    suite(reinterpret_cast<const QChar*>(texte + debut), fin - debut, separateur == QLatin1Char(' '));
}

// The number of decimals of `format` when it is a conversion alone,
// "%<width>.<decimals>f" (the format of a number question), else -1.
int DecimalesSeules(const QChar* s, qsizetype n)
{
    if (n < 2 || s[0] != QLatin1Char('%') || (s[n - 1] != QLatin1Char('f') && s[n - 1] != QLatin1Char('F')))
        return -1;
    qsizetype j = 1;
    if (j < n && s[j] == QLatin1Char('-'))
        ++j;
    while (j < n && Chiffre(s[j]))
        ++j;
    if (j == n - 1)
        return 2;
    if (s[j] != QLatin1Char('.'))
        return -1;
    const qsizetype decimales = ++j;
    while (j < n && Chiffre(s[j]))
        ++j;
    return j == n - 1 ? qMin(LitChiffres(s + decimales, s + j), 255) : -1;
}

template <class Sortie>
void Formate(Sortie& out, const QString& format, const double* suivant, const double* dernier,
             bool sansBlancs)
{
    const QChar* const s = format.constData();
    const qsizetype n = format.size();
    if (sansBlancs && suivant + 1 == dernier) {
        // A number question's answer: its number alone, without padding.
        if (const int decimales = DecimalesSeules(s, n); decimales >= 0) {
            SansBourrage(decimales, *suivant, RegionalSettings::Current().DecimalSeparator,
                         [&out](const QChar* texte, qsizetype taille, bool blancs) {
                             if (blancs)
                                 Ajoute(out, texte, taille, true);
                             else
                                 out.Ajoute(texte, taille);
                         });
            return;
        }
    }
    qsizetype debut = 0;
    qsizetype i = 0;
    while (i < n) {
        if (s[i] != QLatin1Char('%')) {
            ++i;
            continue;
        }
        if (i + 1 < n && s[i + 1] == QLatin1Char('%')) {
            Ajoute(out, s + debut, i - debut, sansBlancs);
            out.Ajoute(QLatin1Char('%'));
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
        SansBourrage(decimales, *suivant++, RegionalSettings::Current().DecimalSeparator,
                     [&](const QChar* texte, qsizetype taille, bool avecBlancs) {
                         // The padding is blanks only: without blanks there is
                         // none to make.
                         if (sansBlancs) {
                             if (avecBlancs)
                                 Ajoute(out, texte, taille, true);
                             else
                                 out.Ajoute(texte, taille);
                             return;
                         }
                         const qsizetype blancs = qMax<qsizetype>(0, largeur - taille);
                         if (!gauche)
                             for (qsizetype b = 0; b < blancs; ++b)
                                 out.Ajoute(QLatin1Char(' '));
                         out.Ajoute(texte, taille);
                         if (gauche)
                             for (qsizetype b = 0; b < blancs; ++b)
                                 out.Ajoute(QLatin1Char(' '));
                     });
    }
    Ajoute(out, s + debut, n - debut, sansBlancs);
}

QString Formate(const QString& format, const double* suivant, const double* dernier, bool sansBlancs)
{
    QString texte;
    texte.reserve(format.size() + 16);
    SortieTexte out{texte};
    Formate(out, format, suivant, dernier, sansBlancs);
    return texte;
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

void FormatReelSansBlancs(const QString& format, double valeur, TSuiteTexte& suite)
{
    SortieMorceaux out{suite};
    Formate(out, format, &valeur, &valeur + 1, true);
}
