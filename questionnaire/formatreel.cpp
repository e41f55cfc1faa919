#include "questionnaire/formatreel.h"

#include "base/numberfunctions.h"
#include "platform/regionalsettings.h"

#include <QRegularExpression>
#include <vector>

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

QString FormatReels(const QString& format, std::initializer_list<double> valeurs)
{
    static const QRegularExpression motif(QStringLiteral("%(%|(-?)(\\d*)(?:\\.(\\d*))?[fF])"));
    const std::vector<double> v(valeurs);
    size_t suivant = 0;
    QString out;
    qsizetype debut = 0;
    auto it = motif.globalMatch(format);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out += format.mid(debut, m.capturedStart() - debut);
        debut = m.capturedEnd();
        if (m.captured(1) == u"%") {
            out += QLatin1Char('%');
            continue;
        }
        if (suivant >= v.size()) {
            out += m.captured(0);
            continue;
        }
        const bool gauche = !m.captured(2).isEmpty();
        const int largeur = qMin(m.captured(3).toInt(), 255);
        const int decimales = m.captured(4).isNull() ? 2 : qMin(m.captured(4).toInt(), 255);
        QString texte = ReelVersChaine(0, decimales, v[suivant++]);
        texte.replace(QLatin1Char(','), RegionalSettings::Current().DecimalSeparator);
        out += gauche ? texte.leftJustified(largeur) : texte.rightJustified(largeur);
    }
    out += format.mid(debut);
    return out;
}
