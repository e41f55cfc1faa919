#include "paper/layout/mesuretexte.h"

#include "base/numberfunctions.h"

#include <cmath>

#include <QFont>
#include <QFontMetricsF>

namespace {

constexpr qint32 kMesureUnitesParPouce = 2540;

// Windows' MulDiv: rounds halves away from zero, which is what a font's
// pixel height comes out as there.
qint32 MesureMulDiv(qint32 a, qint32 b, qint32 c)
{
    return qint32(std::lround(double(a) * b / c));
}

QFont MesurePolice(const QString& NomFont, qint32 Taille, TFontStyles Style)
{
    static const bool substitutsEnPlace = [] {
        RegisterFontSubstitutes();
        return true;
    }();
    Q_UNUSED(substitutsEnPlace);
    QFont police(NomFont);
    police.setPixelSize(qMax(1, std::abs(-MesureMulDiv(Taille, kMesureUnitesParPouce, 72))));
    police.setBold(Style.testFlag(TFontStyle::fsBold));
    police.setItalic(Style.testFlag(TFontStyle::fsItalic));
    police.setUnderline(Style.testFlag(TFontStyle::fsUnderline));
    police.setStrikeOut(Style.testFlag(TFontStyle::fsStrikeOut));
    police.setKerning(false);
    police.setHintingPreference(QFont::PreferNoHinting);
    police.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::PreferOutline));
    return police;
}

bool MesureEstCoupure(QChar c)
{
    switch (c.unicode()) {
    case ' ': case '!': case ',': case '.': case ':': case ';': case '?':
        return true;
    default:
        return false;
    }
}

qint32 MesureLargeur(const QFontMetricsF& metriques, const QString& Texte)
{
    return qint32(std::nearbyint(metriques.horizontalAdvance(Texte)));
}

qint32 MesureCoupure(const QFontMetricsF& metriques, qint32 Largeur, const QString& Texte)
{
    const qint32 longueur = qint32(Texte.size());
    if (longueur == 0)
        return 0;
    const qint32 w = MesureLargeur(metriques, Texte);
    qint32 c = w > 0 ? qint32(std::nearbyint(double(longueur) / w * Largeur)) : longueur;
    c = qBound(1, c, longueur);
    while (c > 1 && MesureLargeur(metriques, Texte.left(c)) >= Largeur)
        --c;
    while (c <= longueur && MesureLargeur(metriques, Texte.left(c)) <= Largeur)
        ++c;
    const qint32 tient = qMax(1, c - 1);
    if (tient >= longueur)
        return tient;
    for (qint32 i = tient; i >= 1; --i) {
        if (MesureEstCoupure(Texte.at(i - 1)))
            return i;
    }
    return tient;
}

} // namespace

void LitChaineOMR1(QString& Texte, QString& Token)
{
    const qsizetype virgule = Texte.indexOf(QLatin1Char(','));
    if (virgule < 0) {
        Token = Texte;
        Texte.clear();
        return;
    }
    Token = Texte.left(virgule);
    Texte.remove(0, virgule + 1);
}

qint32 LitEntierOMR1(QString& Texte)
{
    QString token;
    LitChaineOMR1(Texte, token);
    qint32 valeur = 0;
    if (token.isEmpty() || !LitEntier(token, valeur))
        return 0;
    return valeur;
}

void MesureTexte(const QString& NomFont, qint32 Taille, TFontStyles Style, qint32& Largeur,
                 qint32& Hauteur, const QString& Texte)
{
    const QFontMetricsF metriques(MesurePolice(NomFont, Taille, Style));
    Largeur = MesureLargeur(metriques, Texte);
    Hauteur = qint32(std::nearbyint(metriques.ascent() + metriques.descent()));
}

qint32 PositionCoupureTexte(const QString& NomFont, qint32 Taille, TFontStyles Style,
                            qint32 Largeur, const QString& Texte)
{
    const QFontMetricsF metriques(MesurePolice(NomFont, Taille, Style));
    return MesureCoupure(metriques, Largeur, Texte);
}

qint32 HauteurTexteCoupe(const QString& NomFont, qint32 Taille, TFontStyles Style, qint32 Largeur,
                         const QString& Texte)
{
    if (Texte.isEmpty())
        return 0;
    const QFontMetricsF metriques(MesurePolice(NomFont, Taille, Style));
    const auto ligne = qint32(std::nearbyint(metriques.ascent() + metriques.descent()));
    qint32 total = 0;
    QString reste = Texte;
    while (!reste.isEmpty()) {
        reste.remove(0, MesureCoupure(metriques, Largeur, reste));
        total += ligne;
    }
    return total;
}

void DecoupeLignes(QStringList& Lignes, const QString& Texte)
{
    Lignes.clear();
    qsizetype debut = 0;
    for (qsizetype i = 0; i < Texte.size(); ++i) {
        if (Texte.at(i) == QLatin1Char('\r')) {
            Lignes.append(Texte.mid(debut, i + 1 - debut));
            debut = i + 1;
        }
    }
    Lignes.append(Texte.mid(debut));
    for (QString& ligne : Lignes) {
        qsizetype g = 0;
        qsizetype d = ligne.size();
        while (g < d && ligne.at(g).unicode() <= ' ')
            ++g;
        while (d > g && ligne.at(d - 1).unicode() <= ' ')
            --d;
        ligne = g < d ? ligne.mid(g, d - g) : QStringLiteral(" ");
    }
}
