#include "paper/layout/centiemes.h"
#include "paper/layout/mesuretexte.h"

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
    // A kerned pair would come out a quarter of a millimetre short; each
    // width is rounded once, so the sum may differ by the rounding only.
    EXPECT_NEAR(lA + lV, lAV, 1);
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
