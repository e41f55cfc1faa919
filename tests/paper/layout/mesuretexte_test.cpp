#include "paper/layout/centiemes.h"
#include "paper/layout/mesuretexte.h"
#include "paper/layout/tmarlcanvas.h"

#include <gtest/gtest.h>

TEST(Centiemes, ArrondiAuPairEtResolutionNulle)
{
    struct Cas { qint32 v, dpi, pixels; };
    const Cas versPixel[] = {
        {127, 0, 0},    // dpi 0 counts as 1: 0.05
        {1270, 5, 2},   // 2.5 goes to the even neighbour
        {3810, 5, 8},   // 7.5 likewise, upwards this time
        {2540, 600, 600},
        {-1270, 5, -2},
    };
    for (const Cas& c : versPixel)
        EXPECT_EQ(c.pixels, CentiemeVersPixel(c.v, c.dpi)) << c.v << " @" << c.dpi;
    EXPECT_DOUBLE_EQ(2.5, CentiemeVersPixelReel(1270, 5));

    EXPECT_EQ(1, PixelVersCentieme(0, 600)); // never 0
    EXPECT_EQ(2, PixelVersCentieme(5, 5080)); // 2.5
    EXPECT_EQ(2540, PixelVersCentieme(7, 0) / 7);
}

TEST(MesureTexte, JetonsDesAnciensEnregistrements)
{
    struct Cas { QString texte; qint32 valeur; QString reste; };
    const Cas entiers[] = {
        {"12,abc", 12, "abc"},
        {"7", 7, ""},
        {"", 0, ""},
        {",5", 0, "5"},
        {"x,5", 0, "5"}, // hand-edited record: not an integer, no exception
    };
    for (const Cas& c : entiers) {
        QString texte = c.texte;
        EXPECT_EQ(c.valeur, LitEntierOMR1(texte)) << c.texte.toStdString();
        EXPECT_EQ(c.reste, texte) << c.texte.toStdString();
    }

    QString texte = QStringLiteral("Arial,9");
    QString token;
    LitChaineOMR1(texte, token);
    EXPECT_EQ(QStringLiteral("Arial"), token);
    EXPECT_EQ(QStringLiteral("9"), texte);
    LitChaineOMR1(texte, token);
    EXPECT_EQ(QStringLiteral("9"), token);
    EXPECT_TRUE(texte.isEmpty());
}

// The four flags come in the order bold, italic, underline, strike-out; only
// a 1 sets one, and exactly four tokens are taken.
TEST(MesureTexte, StylesDesAnciensEnregistrements)
{
    struct Cas { QString texte; TFontStyles style; QString reste; };
    const Cas cas[] = {
        {"1,0,0,0,x", TFontStyle::fsBold, "x"},
        {"0,1,0,0,x", TFontStyle::fsItalic, "x"},
        {"0,0,1,0,x", TFontStyle::fsUnderline, "x"},
        {"0,0,0,1,x", TFontStyle::fsStrikeOut, "x"},
        {"1,2,1,,x", TFontStyle::fsBold | TFontStyle::fsUnderline, "x"},
        {"1,1", TFontStyle::fsBold | TFontStyle::fsItalic, ""},
    };
    for (const Cas& c : cas) {
        QString texte = c.texte;
        EXPECT_EQ(c.style, LitStylesOMR1(texte)) << c.texte.toStdString();
        EXPECT_EQ(c.reste, texte) << c.texte.toStdString();
    }
}

TEST(MesureTexte, DecoupeLignesCoupeApresChaqueRetour)
{
    QStringList lignes{QStringLiteral("ancienne")};
    DecoupeLignes(lignes, QStringLiteral("a\r\n\r\nb"));
    EXPECT_EQ((QStringList{"a", " ", "b"}), lignes);
    DecoupeLignes(lignes, QStringLiteral("  seule\t"));
    EXPECT_EQ(QStringList{"seule"}, lignes);
}

TEST(MesureTexte, MesuresEnCentiemesSansCrenage)
{
    qint32 lA = 0, lV = 0, lAV = 0, h = 0;
    MesureTexte("Arial", 10, {}, lA, h, "A");
    MesureTexte("Arial", 10, {}, lV, h, "V");
    MesureTexte("Arial", 10, {}, lAV, h, "AV");
    // A kerned pair would come out a quarter of a millimetre short.
    EXPECT_EQ(lA + lV, lAV);
    EXPECT_GT(lA, 150); // 10 points is 353 units high: an "A" is about 2.35 mm wide
    EXPECT_LT(lA, 300);
    // One line of 10-point text fits a 400 row.
    EXPECT_GT(h, 300);
    EXPECT_LE(h, 400);

    qint32 lGras = 0;
    MesureTexte("Arial", 10, TFontStyle::fsBold, lGras, h, "AAAA");
    qint32 lMaigre = 0;
    MesureTexte("Arial", 10, {}, lMaigre, h, "AAAA");
    EXPECT_NE(lGras, lMaigre);
}

TEST(MesureTexte, CoupureEtHauteurDuTexteCoupe)
{
    const QString texte = QStringLiteral("aaa bbb");
    qint32 cinq = 0, quatre = 0, tout = 0, h = 0;
    MesureTexte("Arial", 10, {}, cinq, h, texte.left(5));
    MesureTexte("Arial", 10, {}, quatre, h, texte.left(4));
    MesureTexte("Arial", 10, {}, tout, h, texte);

    // Five characters fit: the line ends with the blank, not inside "bbb".
    EXPECT_EQ(4, PositionCoupureTexte("Arial", 10, {}, cinq, texte));
    EXPECT_EQ(4, PositionCoupureTexte("Arial", 10, {}, cinq + 1, texte));
    EXPECT_EQ(7, PositionCoupureTexte("Arial", 10, {}, tout, texte));

    // No break character: the last character that fits, never fewer than one.
    const QString mot = QStringLiteral("abcdefgh");
    qint32 trois = 0;
    MesureTexte("Arial", 10, {}, trois, h, mot.left(3));
    EXPECT_EQ(3, PositionCoupureTexte("Arial", 10, {}, trois, mot));
    EXPECT_EQ(1, PositionCoupureTexte("Arial", 10, {}, 1, mot));
    EXPECT_EQ(1, PositionCoupureTexte("Arial", 10, {}, 0, mot));

    // "aaa " / "bbb" at the width of five characters, then three lines.
    EXPECT_EQ(2 * h, HauteurTexteCoupe("Arial", 10, {}, cinq, texte));
    const QString troisLignes = QStringLiteral("aaa bbb ccc");
    EXPECT_EQ(3 * h, HauteurTexteCoupe("Arial", 10, {}, cinq, troisLignes));
    EXPECT_EQ(h, HauteurTexteCoupe("Arial", 10, {}, 100000, troisLignes));
    EXPECT_EQ(0, HauteurTexteCoupe("Arial", 10, {}, cinq, QString()));
    // A width nothing fits in still makes progress, one character a line.
    EXPECT_EQ(3 * h, HauteurTexteCoupe("Arial", 10, {}, 1, QStringLiteral("xyz")));
}

namespace {

// Keeps the text calls and the font height they were made with.
class TCanvasTexteEnregistreur : public TMarlCanvas
{
public:
    TCanvasTexteEnregistreur() : TMarlCanvas(nullptr)
    {
        Police.SetPixelsPerInch(2540);
        Police.SetSize(10);
    }

    struct Appel
    {
        int X, Y;
        QString Texte;
        int Hauteur;
        int Rotation;
    };
    TFont Police;
    QList<Appel> Appels;
    QList<TRect> Clips;

    TFont* GetFont() override { return &Police; }
    void TextRect(const TRect& Rect, int X, int Y, const QString& Text) override
    {
        Clips.append(Rect);
        Appels.append({X, Y, Text, Police.Height(), FRotation});
    }
    void TextOut(int X, int Y, const QString& Text) override
    {
        Appels.append({X, Y, Text, Police.Height(), FRotation});
    }
    void CreerFontRotScv(qint32 rot, TLesFont& LesFont) override
    {
        LesFont.Sauve = FRotation;
        FRotation = rot;
    }
    void RemetFontStdScv(TLesFont& LesFont) override { FRotation = LesFont.Sauve; }
};

qint32 LargeurArial10(const QString& texte)
{
    qint32 l = 0, h = 0;
    MesureTexte("Arial", 10, {}, l, h, texte);
    return l;
}

qint32 HauteurArial10()
{
    qint32 l = 0, h = 0;
    MesureTexte("Arial", 10, {}, l, h, "x");
    return h;
}

} // namespace

TEST(DessineTexteDansRect, LignesAligneesEnUnitesDuPeripherique)
{
    const qint32 h = HauteurArial10();
    const qint32 cinq = LargeurArial10("aaa b");
    // Hundredths of a millimetre at 2540 dpi are device units one for one,
    // so positions read directly; the offsets are added after conversion.
    const TRect r{1000, 2000, 1000 + cinq, 2000 + 4 * h};
    struct Cas { qint32 centrageH, centrageV; qint32 x1, x2, y1; };
    const qint32 w1 = LargeurArial10("aaa ");
    const qint32 w2 = LargeurArial10("bbb");
    const Cas cas[] = {
        {0, 0, 1000, 1000, 2000},
        {1, 1, 1000 + (cinq - w1) / 2, 1000 + (cinq - w2) / 2, 2000 + (4 * h - 2 * h) / 2},
        {2, 2, 1000 + cinq - w1, 1000 + cinq - w2, 2000 + 4 * h - 2 * h},
    };
    for (const Cas& c : cas) {
        TCanvasTexteEnregistreur cv;
        const TFont avant = cv.Police;
        EXPECT_EQ(2 * h, DessineTexteDansRect(cv, 2540, "aaa bbb", c.centrageV, c.centrageH, 0, 0, 0,
                                              7, 5, false, r));
        ASSERT_EQ(2, cv.Appels.size()) << c.centrageH;
        EXPECT_EQ("aaa ", cv.Appels[0].Texte);
        EXPECT_EQ("bbb", cv.Appels[1].Texte);
        EXPECT_EQ(c.x1 + 5, cv.Appels[0].X) << c.centrageH;
        EXPECT_EQ(c.x2 + 5, cv.Appels[1].X) << c.centrageH;
        EXPECT_EQ(c.y1 + 7, cv.Appels[0].Y) << c.centrageV;
        EXPECT_EQ(c.y1 + 7 + h, cv.Appels[1].Y) << c.centrageV;
        EXPECT_EQ((TRect{1005, 2007, 1005 + cinq, 2007 + 4 * h}), cv.Clips[0]);
        EXPECT_EQ(avant, cv.Police);
    }

    // Character by character: each one after the measured width of those
    // before it.
    TCanvasTexteEnregistreur cv;
    DessineTexteDansRect(cv, 2540, "AV", 0, 0, 0, 0, 0, 0, 0, true, TRect{0, 0, 5000, 1000});
    ASSERT_EQ(2, cv.Appels.size());
    EXPECT_EQ(0, cv.Appels[0].X);
    EXPECT_EQ(LargeurArial10("A"), cv.Appels[1].X);
}

TEST(DessineTexteDansRect, HauteurDePoliceAuPeripheriqueEtTexteRetourne)
{
    // 10 points at 2540 units per inch printed at 600 dpi: -353 * 600 / 2540.
    TCanvasTexteEnregistreur cv;
    DessineTexteDansRect(cv, 600, "a", 0, 0, 0, 0, 0, 0, 0, false, TRect{0, 0, 5000, 1000});
    ASSERT_EQ(1, cv.Appels.size());
    EXPECT_EQ(-83, cv.Appels[0].Hauteur);
    EXPECT_EQ(cv.Police.Height(), -353);

    // A height that scales to -1 is drawn at -2.
    TCanvasTexteEnregistreur petit;
    petit.Police.SetHeight(-5);
    DessineTexteDansRect(petit, 600, "a", 0, 0, 0, 0, 0, 0, 0, false, TRect{0, 0, 5000, 1000});
    EXPECT_EQ(-2, petit.Appels[0].Hauteur);

    // Upside down: the first line starts at the right and bottom edges and
    // the next one is higher on the page; the rotation is undone after.
    const qint32 h = HauteurArial10();
    const qint32 cinq = LargeurArial10("aaa b");
    TCanvasTexteEnregistreur tourne;
    DessineTexteDansRect(tourne, 2540, "aaa bbb", 0, 0, 0, 0, 1800, 0, 0, false,
                         TRect{0, 0, cinq, 4 * h});
    ASSERT_EQ(2, tourne.Appels.size());
    EXPECT_EQ(1800, tourne.Appels[0].Rotation);
    EXPECT_EQ(cinq, tourne.Appels[0].X);
    EXPECT_EQ(4 * h, tourne.Appels[0].Y);
    EXPECT_EQ(3 * h, tourne.Appels[1].Y);
    tourne.TextOut(0, 0, "apres");
    EXPECT_EQ(0, tourne.Appels.last().Rotation);
}

TEST(DessineTexteDansRect, AngleQuelconqueSurDesLignesDeBaseInclinees)
{
    // At 90 degrees characters climb from the bottom; a character reaching
    // the top starts a new baseline one line height to the right.
    const qint32 h = HauteurArial10();
    const qint32 cw = LargeurArial10("a");
    TCanvasTexteEnregistreur cv;
    DessineTexteDansRect(cv, 2540, "aaa", 0, 0, 0, 100, 900, 0, 0, false,
                         TRect{0, 0, 10 * h, h + cw + cw / 2});
    ASSERT_EQ(3, cv.Appels.size());
    EXPECT_EQ(900, cv.Appels[0].Rotation);
    EXPECT_EQ(100, cv.Appels[0].X);
    EXPECT_EQ(cw + cw / 2, cv.Appels[0].Y);
    EXPECT_EQ(100, cv.Appels[1].X);
    EXPECT_EQ(cw / 2, cv.Appels[1].Y);
    // The second character ends above the top: the third starts the next
    // baseline.
    EXPECT_EQ(100 + h, cv.Appels[2].X);
    EXPECT_EQ(cw + cw / 2, cv.Appels[2].Y);
}
