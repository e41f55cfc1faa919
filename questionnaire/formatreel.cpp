#include "questionnaire/formatreel.h"

#include "base/numberfunctions.h"
#include "platform/regionalsettings.h"

#include <limits>
#include <QRegularExpression>

bool LitReel(const QString& texte, double& valeur)
{
    QString propre = texte;
    propre.replace(QLatin1Char(','), QLatin1Char('.'));
    propre.remove(QLatin1Char(' '));
    static const QRegularExpression nombre(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    if (!nombre.match(propre).hasMatch())
        return false;
    bool ok = false;
    const double v = propre.toDouble(&ok); // locale-free
    if (!ok)
        return false;
    valeur = v;
    return true;
}

namespace {

bool Chiffre(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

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

// Every shown and exported answer of a number question comes through here,
// so the conversions are read by hand: "%%", or "%", an optional "-", digits,
// an optional "." and digits, then "f" or "F"; anything else is text.
QString FormatReels(const QString& format, std::initializer_list<double> valeurs)
{
    const double* suivant = valeurs.begin();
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
            out.append(s + debut, i - debut);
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
        out.append(s + debut, i - debut);
        debut = j;
        if (suivant == valeurs.end()) {
            out.append(s + i, j - i);
            i = j;
            continue;
        }
        i = j;
        const int largeur = qMin(LitChiffres(s + largeurDebut, s + largeurFin), 255);
        const int decimales = point ? qMin(LitChiffres(s + decimalesDebut, s + decimalesFin), 255) : 2;
        QString texte = ReelVersChaine(0, decimales, *suivant++);
        texte.replace(QLatin1Char(','), RegionalSettings::Current().DecimalSeparator);
        out += gauche ? texte.leftJustified(largeur) : texte.rightJustified(largeur);
    }
    out.append(s + debut, n - debut);
    return out;
}
