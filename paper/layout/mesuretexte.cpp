#include "paper/layout/mesuretexte.h"

#include "base/numberfunctions.h"
#include "paper/layout/centiemes.h"
#include "paper/layout/tmarlcanvas.h"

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

QFont MesurePolicePixels(const QString& NomFont, qint32 Pixels, TFontStyles Style)
{
    static const bool substitutsEnPlace = [] {
        RegisterFontSubstitutes();
        return true;
    }();
    Q_UNUSED(substitutsEnPlace);
    QFont police(NomFont);
    police.setPixelSize(qMax(1, Pixels));
    police.setBold(Style.testFlag(TFontStyle::fsBold));
    police.setItalic(Style.testFlag(TFontStyle::fsItalic));
    police.setUnderline(Style.testFlag(TFontStyle::fsUnderline));
    police.setStrikeOut(Style.testFlag(TFontStyle::fsStrikeOut));
    police.setKerning(false);
    police.setHintingPreference(QFont::PreferNoHinting);
    police.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::PreferOutline));
    return police;
}

QFont MesurePolice(const QString& NomFont, qint32 Taille, TFontStyles Style)
{
    return MesurePolicePixels(NomFont, std::abs(-MesureMulDiv(Taille, kMesureUnitesParPouce, 72)), Style);
}

bool MesureEstCoupure(QChar c)
{
    switch (c.unicode()) {
    case ' ':
    case '!':
    case ',':
    case '.':
    case ':':
    case ';':
    case '?':
        return true;
    default:
        return false;
    }
}

qint32 MesureLargeur(const QFontMetricsF& metriques, const QString& Texte)
{
    // Each character advances by a whole number of units, as a device's
    // glyph widths do; without kerning a text is then exactly as wide as
    // its characters side by side ("AV" = "A" + "V").
    qint64 largeur = 0;
    for (qsizetype i = 0; i < Texte.size(); ++i) {
        const qsizetype n = Texte.at(i).isHighSurrogate() && i + 1 < Texte.size() ? 2 : 1;
        largeur += qint64(std::nearbyint(metriques.horizontalAdvance(Texte.mid(i, n))));
        i += n - 1;
    }
    return qint32(largeur);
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

TFontStyles LitStylesOMR1(QString& Texte)
{
    TFontStyles style;
    for (const TFontStyle s :
         {TFontStyle::fsBold, TFontStyle::fsItalic, TFontStyle::fsUnderline, TFontStyle::fsStrikeOut})
        if (LitEntierOMR1(Texte) == 1)
            style |= s;
    return style;
}

void MesureTexte(const QString& NomFont, qint32 Taille, TFontStyles Style, qint32& Largeur, qint32& Hauteur,
                 const QString& Texte)
{
    const QFontMetricsF metriques(MesurePolice(NomFont, Taille, Style));
    Largeur = MesureLargeur(metriques, Texte);
    Hauteur = qint32(std::nearbyint(metriques.ascent() + metriques.descent()));
}

void MesureTextePixels(const QString& NomFont, qint32 TaillePixels, TFontStyles Style, qint32& Largeur,
                       qint32& Hauteur, const QString& Texte)
{
    const QFontMetricsF metriques(MesurePolicePixels(NomFont, TaillePixels, Style));
    Largeur = MesureLargeur(metriques, Texte);
    Hauteur = qint32(std::nearbyint(metriques.ascent() + metriques.descent()));
}

qint32 PositionCoupureTexte(const QString& NomFont, qint32 Taille, TFontStyles Style, qint32 Largeur,
                            const QString& Texte)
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

qint32 DessineTexteDansRect(TMarlCanvas& Cv, qint32 PPP, const QString& Texte, qint32 CentrageV,
                            qint32 CentrageH, qint32 DepY, qint32 DepX, qint32 Angle, qint32 PlusY,
                            qint32 PlusX, bool CarParCar, const TRect& R)
{
    Q_UNUSED(DepY);
    TFont* police = Cv.GetFont();
    if (police == nullptr)
        return 0;
    const TFont copie = *police;
    const QString nom = copie.Name();
    const qint32 taille = copie.Size();
    const TFontStyles style = copie.Style();
    const qint32 largeurRect = R.Right - R.Left;

    const qint32 H = HauteurTexteCoupe(nom, taille, style, largeurRect, Texte);
    qint32 largeurTexte = 0;
    qint32 h = 0;
    MesureTexte(nom, taille, style, largeurTexte, h, Texte);
    auto largeurDe = [&](const QString& s) {
        qint32 l = 0, ht = 0;
        MesureTexte(nom, taille, style, l, ht, s);
        return l;
    };

    // A -1 height would be a one-pixel font on most devices; GDI drew it at
    // two and the printed forms were laid out that way.
    const qint32 ppp = copie.PixelsPerInch() == 0 ? 1 : copie.PixelsPerInch();
    qint32 hauteurDevice = qint32(std::nearbyint(double(copie.Height()) / ppp * PPP));
    if (hauteurDevice == -1)
        hauteurDevice = -2;
    police->SetHeight(hauteurDevice);

    auto px = [&](qint32 v) { return CentiemeVersPixel(v, PPP) + PlusX; };
    auto py = [&](qint32 v) { return CentiemeVersPixel(v, PPP) + PlusY; };
    const TRect rectDevice{px(R.Left), py(R.Top), px(R.Right), py(R.Bottom)};

    auto lignesCoupees = [&](qint32 largeur) {
        QStringList lignes;
        QString reste = Texte;
        while (!reste.isEmpty()) {
            const qint32 n = PositionCoupureTexte(nom, taille, style, largeur, reste);
            lignes.append(reste.left(n));
            reste.remove(0, n);
        }
        return lignes;
    };

    if (Angle == 0) {
        qint32 y = R.Top;
        if (CentrageV == 1)
            y = R.Top + (R.Bottom - R.Top - H) / 2;
        else if (CentrageV == 2)
            y = R.Bottom - H;
        const bool coupe = largeurTexte > largeurRect + 1;
        const QStringList lignes = coupe ? lignesCoupees(largeurRect + 1) : QStringList{Texte};
        for (const QString& ligne : lignes) {
            qint32 x = R.Left;
            if (coupe || CarParCar) {
                const qint32 w = largeurDe(ligne);
                if (CentrageH == 1)
                    x = R.Left + (largeurRect - w) / 2;
                else if (CentrageH == 2)
                    x = R.Right - w;
            }
            if (CarParCar) {
                for (qsizetype i = 0; i < ligne.size(); ++i)
                    Cv.TextRect(rectDevice, px(x + largeurDe(ligne.left(i))), py(y), ligne.mid(i, 1));
            } else {
                Cv.TextRect(rectDevice, px(x), py(y), ligne);
            }
            y += h;
        }
    } else if (Angle == 1800) {
        TLesFont lesFont;
        Cv.CreerFontRotScv(1800, lesFont);
        qint32 y = R.Bottom;
        if (CentrageV == 2)
            y = R.Top + H;
        else if (CentrageV == 1)
            y = R.Bottom - (R.Bottom - R.Top - H) / 2;
        for (const QString& ligne : lignesCoupees(largeurRect + 1)) {
            const qint32 w = largeurDe(ligne);
            qint32 x = R.Right;
            if (CentrageH == 2)
                x = R.Left + w;
            else if (CentrageH == 1)
                x = R.Right - (largeurRect - w) / 2;
            Cv.TextOut(px(x), py(y), ligne);
            y -= h;
        }
        Cv.RemetFontStdScv(lesFont);
    } else {
        TLesFont lesFont;
        Cv.CreerFontRotScv(Angle, lesFont);
        const double rad = Angle / 10.0 * M_PI / 180.0;
        const double cosA = std::cos(rad);
        const double sinA = std::sin(rad);
        // The trigonometry of a right angle is not exact in floating point.
        const bool cosNul = std::abs(cosA) < 1e-9;
        const bool sinNul = std::abs(sinA) < 1e-9;
        qint32 x = R.Left + DepX;
        qint32 y = R.Bottom - h;
        qint32 n = 0;
        for (const QChar c : Texte) {
            const qint32 cw = largeurDe(QString(c));
            const qint32 dx = cosNul ? 0 : qint32(std::nearbyint(cw * cosA));
            const qint32 dy = sinNul ? 0 : qint32(std::nearbyint(cw * sinA));
            if (y <= R.Top || x + dx > R.Right) {
                ++n;
                y = R.Bottom - h;
                x = R.Left + DepX +
                    ((cosNul || sinNul) ? n * h : qint32(std::nearbyint(double(n) * h * cosA / sinA)));
            }
            if (x > R.Right)
                break;
            Cv.TextOut(px(x), py(y), QString(c));
            x += dx;
            y -= dy;
        }
        Cv.RemetFontStdScv(lesFont);
    }

    *police = copie;
    return H;
}
