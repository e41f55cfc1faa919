/*
 * Draws an EAN-8 or EAN-13 bar code lengthwise along the height of its rectangle, and handles the
 * placing, resizing and loading of that drawing. Painting takes the digits without their check
 * digit, computes and appends it, turns the result into a string of modules where 1 is a bar, then
 * writes digits and bars on the canvas. The rectangle does not depend on the value: the modules
 * are scaled to whatever height it has.
 */
#include "paper/drawings/tomr_gcodebarre.h"

#include "paper/drawings/importomr1.h"
#include "paper/drawings/pagedessin.h"
#include "paper/layout/centiemes.h"
#include "paper/layout/tcustompage.h"
#include "paper/layout/tmarlcanvas.h"

#include <array>
#include <cmath>

namespace {

// Number sets of the EAN symbology, digit by digit: A (odd parity), B (even
// parity) and C, the right-hand half.
constexpr std::array<const char*, 10> kJeuA{"0001101", "0011001", "0010011", "0111101", "0100011",
                                            "0110001", "0101111", "0111011", "0110111", "0001011"};
constexpr std::array<const char*, 10> kJeuB{"0100111", "0110011", "0011011", "0100001", "0011101",
                                            "0111001", "0000101", "0010001", "0001001", "0010111"};
// Each C pattern is the bitwise complement of the A pattern for the same digit, and each B pattern
// is the C pattern reversed; a change to one table must keep this.
constexpr std::array<const char*, 10> kJeuC{"1110010", "1100110", "1101100", "1000010", "1011100",
                                            "1001110", "1010000", "1000100", "1001000", "1110100"};
// Which of A or B each of characters 2 to 7 of an EAN-13 takes, by its
// leading digit (the leading digit itself has no bars).
constexpr std::array<const char*, 10> kParites{"AAAAAA", "AABABB", "AABBAB", "AABBBA", "ABAABB",
                                               "ABBAAB", "ABBBAA", "ABABAB", "ABABBA", "ABBABA"};

// Gives a table index from 0 to 9 only for ASCII digits, so callers test the text with EstChiffres
// first.
int Chiffre(QChar c)
{
    return c.unicode() - '0';
}

double VersPixel(qint32 v, qint32 PPP, qint32 Plus)
{
    return CentiemeVersPixelReel(v, PPP) + Plus;
}

} // namespace

// Accepts ASCII digits only, not those of other scripts. An empty text passes, so the callers here
// also test the length.
bool EstChiffres(const QString& Texte)
{
    for (QChar c : Texte)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// Weights alternate 3, 1, 3 starting from the rightmost digit, which lets one loop serve both 7
// and 12 digits. For 1234567 the sum is 21+6+15+4+9+2+3 = 60 and the key is 0; the outer modulo
// turns the 10 obtained there into 0.
QChar CleControleEAN(const QString& Chiffres)
{
    qint32 somme = 0;
    bool trois = true;
    for (qsizetype i = Chiffres.size() - 1; i >= 0; --i) {
        somme += Chiffre(Chiffres.at(i)) * (trois ? 3 : 1);
        trois = !trois;
    }
    return QChar(u'0' + (10 - somme % 10) % 10);
}

// Expects the check digit already in place but does not verify it; a wrong length or a non-digit
// gives an empty string. The result has 3+28+5+28+3 = 67 modules for 8 digits and 3+42+5+42+3 = 95
// for 13.
QString MotifBarresEAN(const QString& S)
{
    if ((S.size() != 8 && S.size() != 13) || !EstChiffres(S))
        return QString();
    QString m = QStringLiteral("101");
    if (S.size() == 8) {
        for (int i = 0; i < 4; ++i)
            m += QLatin1String(kJeuA.at(Chiffre(S.at(i))));
        m += QStringLiteral("01010");
        for (int i = 4; i < 8; ++i)
            m += QLatin1String(kJeuC.at(Chiffre(S.at(i))));
    } else {
        const char* parite = kParites.at(Chiffre(S.at(0)));
        for (int i = 1; i < 7; ++i) {
            const auto& jeu = parite[i - 1] == 'A' ? kJeuA : kJeuB;
            m += QLatin1String(jeu.at(Chiffre(S.at(i))));
        }
        m += QStringLiteral("01010");
        for (int i = 7; i < 13; ++i)
            m += QLatin1String(kJeuC.at(Chiffre(S.at(i))));
    }
    m += QStringLiteral("101");
    return m;
}

void DessineCodeBarreEAN(const TCustomOMR& Dessin, const QString& Valeur, TMarlCanvas& CV, qint32 PPP,
                         qint32 PlusX, qint32 PlusY)
{
    // Anything but 7 or 12 digits (an empty value after a reload included)
    // has no symbol: drawing one would print a code the reader decodes to a
    // wrong value.
    if ((Valeur.size() != 7 && Valeur.size() != 12) || !EstChiffres(Valeur))
        return;
    const QString S = Valeur + CleControleEAN(Valeur);
    const QString motif = MotifBarresEAN(S);
    const qint32 n = qint32(motif.size());
    const TCustomPage* page = Dessin.Parent();
    // The page is dereferenced further down only when this is true, so a drawing without a page
    // still paints.
    const bool retourne = page != nullptr && page->rotation == 2;

    TBrush* brosse = CV.GetBrush();
    TPen* stylo = CV.GetPen();
    TFont* police = CV.GetFont();
    if (brosse != nullptr) {
        brosse->Style = TBrushStyle::bsClear;
        brosse->Color = clWhite;
    }
    if (stylo != nullptr)
        stylo->Color = TColor(0xC0C0C0);
    TFont avant;
    if (police != nullptr) {
        avant = *police;
        police->SetName(QStringLiteral("Arial"));
        police->SetSize(8);
        police->SetStyle({});
        police->SetColor(clBlack);
        // Eight points in pixels: 8 at 72 PPP. The negative sign asks for a character height, and
        // very low resolutions are held at 2 pixels.
        qint32 h = ArrondiPair(8.0 * PPP / 72.0);
        police->SetHeight(h > 1 ? -h : -2);
    }
    TLesFont lesFont;
    CV.CreerFontRotScv(retourne ? 2700 : 900, lesFont);

    // On a page with rotation 2 both axes are mirrored, so Left lands beyond Right and Top beyond
    // Bottom; the module size then comes out negative and the same loops advance the other way.
    auto x = [&](qint32 v) { return VersPixel(retourne ? page->TailleHorizontalReel() - v : v, PPP, PlusX); };
    auto y = [&](qint32 v) { return VersPixel(retourne ? page->TailleVerticalReel() - v : v, PPP, PlusY); };
    const TRect& p = Dessin.VraiPlace();
    const double L = x(p.Left);
    const double R = x(p.Right);
    const double T = y(p.Top);
    const double B = y(p.Bottom);
    const double th = CV.TextHeight(S);
    auto tw = [&](qsizetype i) { return double(CV.TextWidth(S.mid(i, 1))); };

    const bool ean13 = S.size() == 13;
    // Room kept at the bottom for the leading digit of an EAN-13, which stands outside the bars.
    const double V = ean13 ? 1.3 * tw(0) : 0.0;
    const double m = (B - T - V) / n;

    // Human-readable digits, each centred on its seven modules.
    if (ean13) {
        const qint32 xt = ArrondiPair(retourne ? R + th : R - th);
        CV.TextOut(xt, ArrondiPair(B), S.mid(0, 1));
        double c = B - V - 3 * m;
        for (int i = 1; i < 13; ++i) {
            // Centring along the height: with modules of 4 pixels and a digit 8 wide, the text
            // starts (28 - 8) / 2 = 10 pixels into its field.
            CV.TextOut(xt, ArrondiPair(c - (7 * m - tw(i)) / 2), S.mid(i, 1));
            c -= 7 * m;
            // Skips the five modules of the central guard between the two halves.
            if (i == 6)
                c -= 5 * m;
        }
    } else {
        const qint32 xt = ArrondiPair(R - th);
        double c = B - 4 * m;
        for (int i = 0; i < 8; ++i) {
            CV.TextOut(xt, ArrondiPair(c - (7 * m - tw(i)) / 2), S.mid(i, 1));
            c -= 7 * m;
            if (i == 3)
                c -= 5 * m;
        }
    }

    // Bars, from the bottom; guard bars run through the digits' band.
    if (brosse != nullptr) {
        brosse->Style = TBrushStyle::bsSolid;
        brosse->Color = clBlack;
    }
    if (stylo != nullptr) {
        stylo->Style = TPenStyle::psSolid;
        stylo->Color = clBlack;
        stylo->Width = 1;
    }
    // The central guard starts after 3+28 = 31 modules in an EAN-8 and 3+42 = 45 in an EAN-13.
    const qint32 centreDebut = n <= 70 ? 32 : 46;
    for (qint32 k = 1; k <= n; ++k) {
        if (motif.at(k - 1) != QLatin1Char('1'))
            continue;
        // Computed from k rather than accumulated, so rounding does not drift and neighbouring bar
        // modules meet without a gap.
        const double f = B - V - (k - 1) * m;
        // The closing test takes in one module more than the guard, harmlessly: every C pattern
        // ends in 0, so no bar is there.
        const bool garde = k <= 3 || k > n - 4 || (k >= centreDebut && k <= centreDebut + 3);
        qint32 fin = 0;
        if (retourne)
            fin = garde ? ArrondiPair(R - th) : ArrondiPair(R + th);
        else
            fin = garde ? ArrondiPair(R) : ArrondiPair(R - th);
        CV.Rectangle(ArrondiPair(L), ArrondiPair(f - m), fin, ArrondiPair(f));
    }

    // The rotated font is released before the caller's own font settings are put back.
    CV.RemetFontStdScv(lesFont);
    if (police != nullptr)
        *police = avant;
}

// ---- the drawing

void TOMR_GCodeBarre::Init(TCustomPage* Page, const QStringList& Chaines)
{
    FInitFinie = false;
    TOMR_GCustom::Init(Page, Chaines);
    // Expected without check digit; a value that is not 7 or 12 digits long is kept but paints no
    // symbol.
    Valeur = Chaines.isEmpty() ? QString() : Chaines.at(0);
    ConstruitFils();
    CalculRect();
    FInitFinie = true;
}

// Starts at the page's top left margins, four column steps wide and eight row steps high. Without
// a page the rectangle is left alone.
void TOMR_GCodeBarre::ConstruitFils()
{
    TOMR_GCustom::ConstruitFils();
    if (FParent == nullptr)
        return;
    const qint32 incX = IncXPage(FParent);
    const qint32 incY = IncYPage(FParent);
    FPlace.Top = FParent->HautPDGToHautAUR(FParent->MargeHaut());
    FPlace.Left = FParent->GauchePDGToGaucheAUR(MargeGauchePage(FParent));
    FPlace.Right = FPlace.Left + 4 * incX;
    FPlace.Bottom = FPlace.Top + 8 * incY;
}

void TOMR_GCodeBarre::Paint(qint32 PPP, TMarlCanvas& Cv, qint32 PlusX, qint32 PlusY)
{
    TOMR_GCustom::Paint(PPP, Cv, PlusX, PlusY);
    DessineCodeBarreEAN(*this, Valeur, Cv, PPP, PlusX, PlusY);
}

QString TOMR_GCodeBarre::DonneAUR1()
{
    return QStringLiteral("BARCODE 0 1N\r\nWRITEC 0 \"&\"");
}

// A value of -1 leaves that dimension alone. Width is tried first and, once accepted, ends the
// call; a refused or unchanged width falls through to the height. A locked drawing skips the
// limits. Otherwise growth must fit the page's maximum and stay strictly inside the margin, and
// shrinking stops at one grid step: with a step of 50, a width of 40 is refused. True means a size
// was applied.
bool TOMR_GCodeBarre::Resize(qint32 NewWidth, qint32 NewHeight, void*)
{
    if (FParent == nullptr)
        return false;
    const qint32 incX = IncXPage(FParent);
    const qint32 incY = IncYPage(FParent);
    if (NewWidth != -1) {
        if (Bloque()) {
            SetWidth(NewWidth);
            return true;
        }
        if (NewWidth >= 1 && NewWidth != Width()) {
            const bool grandit = NewWidth > Width();
            const bool refuse =
                grandit ? (NewWidth > FParent->GetLgMaxDuDessin(this) ||
                           Gauche() + NewWidth >= FParent->TailleHorizontalReel() - MargeDroitePage(FParent))
                        : NewWidth < incX;
            if (!refuse) {
                // Read before CalculRect, which may alter the rectangle, so that a change of width
                // does not cost height.
                const qint32 h = Height();
                CalculRect();
                SetWidth(NewWidth);
                if (Height() < h)
                    SetHeight(h);
                return true;
            }
        }
    }
    if (NewHeight == -1)
        return false;
    if (Bloque()) {
        SetHeight(NewHeight);
        return true;
    }
    const bool grandit = NewHeight > Height();
    const bool accepte =
        NewHeight != Height() &&
        (grandit ? NewHeight <= FParent->GetHtMaxDuDessin(this) &&
                       Haut() + NewHeight < FParent->TailleVerticalReel() - MargeBasPage(FParent)
                 : NewHeight >= incY);
    if (!accepte)
        return false;
    // Width is saved across CalculRect and set again last, so only the height changes.
    const qint32 w = Width();
    CalculRect();
    SetHeight(NewHeight);
    SetWidth(w);
    return true;
}

void TOMR_GCodeBarre::LoadFromOMR1(qint32 num, const TIniFile& FichOMR1, qint32 version,
                                   const QStringList& LesPolicesOMR1)
{
    // The base class loads first, so what LoadLeOMR1 sets from the object line prevails.
    TOMR_GCustom::LoadFromOMR1(num, FichOMR1, version, LesPolicesOMR1);
    LoadLeOMR1(LigneOMR1(FichOMR1, num, version, QStringLiteral("O"), QStringLiteral("Objet")),
               LesPolicesOMR1);
}
