// The bar-code drawing: check digits, module patterns of both symbols, its
// place and reader lines, and where its bars end when painted.
#include "dessinsessai.h"
#include "paper/drawings/tomr_gcodebarre.h"
#include "paper/layout/centiemes.h"
#include "platform/tmemorystream.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// Tests the bar-code drawing from its digits to its painted bars. The free functions for check
// digits and module patterns are tested alone, then the fixture gives each drawing test a fresh A4
// page on which a TOMR_GCodeBarre is built from 7 or 12 digits, without the check digit.
// TCanvasBarres sits between Paint and the real canvas, so a test can compare the recorded
// rectangles with the pattern string and still look for ink on the picture. The symbol lies on its
// side: modules advance up the page and bar lengths run left to right.
class CodeBarre : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnregistreDessins();
        page = PageA4();
    }
    std::unique_ptr<TPageAvecPbOMR> page;
};

// Records the bars and digits while painting on a real picture.
class TCanvasBarres : public TMarlCanvas
{
public:
    using TMarlCanvas::TMarlCanvas;
    void Rectangle(int X1, int Y1, int X2, int Y2) override
    {
        Barres.append(TRect{X1, Y1, X2, Y2});
        TMarlCanvas::Rectangle(X1, Y1, X2, Y2);
    }
    void TextOut(int X, int Y, const QString& Text) override
    {
        // Pieces are joined in call order, so digits painted in several calls still compare as one
        // number.
        Chiffres += Text;
        TMarlCanvas::TextOut(X, Y, Text);
    }
    QList<TRect> Barres;
    QString Chiffres;
};

} // namespace

TEST(CodeBarreEAN, ClesDeControle)
{
    const struct
    {
        const char* chiffres;
        char cle;
    } cas[] = {{"0000000", '0'}, {"9638507", '4'}, {"400638133393", '1'}, {"590123412345", '7'}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.chiffres);
        // The key brings the weighted sum to a multiple of ten. For 9638507, 3 * (9 + 3 + 5 + 7) +
        // (6 + 8 + 0) = 86, so the key is 4; a sum of 0 gives 0, not 10.
        EXPECT_EQ(CleControleEAN(QLatin1String(c.chiffres)), QLatin1Char(c.cle));
    }
    // An empty string passes as digits, so this test alone does not make a value drawable; the
    // length has to be checked too.
    EXPECT_TRUE(EstChiffres(QString()));
    EXPECT_TRUE(EstChiffres(QStringLiteral("0123456789")));
    EXPECT_FALSE(EstChiffres(QStringLiteral("12a")));
    EXPECT_FALSE(EstChiffres(QStringLiteral("-1")));
}

TEST(CodeBarreEAN, MotifsDesDeuxSymboles)
{
    const QString ean8 = MotifBarresEAN(QStringLiteral("96385074"));
    // Two end guards of 3, a centre guard of 5 and eight digits of 7 modules: 6 + 5 + 56 = 67.
    // Twelve coded digits give 95 for the long symbol.
    EXPECT_EQ(ean8.size(), 67);
    EXPECT_TRUE(ean8.startsWith(QStringLiteral("1010001011")));
    EXPECT_TRUE(ean8.endsWith(QStringLiteral("1011100101")));

    const QString ean13 = MotifBarresEAN(QStringLiteral("4006381333931"));
    ASSERT_EQ(ean13.size(), 95);
    EXPECT_EQ(ean13.mid(45, 5), QStringLiteral("01010"));
    // Set A codes carry an odd number of bars, set B codes an even one: the
    // leading 4 chooses A, B, A, A, B, B.
    QString parites;
    // The offset 3 skips the start guard. For i = 0 the slice is 0001101, three bars, hence A; for
    // i = 1 it is 0100111, four bars, hence B.
    for (int i = 0; i < 6; ++i)
        parites += ean13.mid(3 + 7 * i, 7).count(QLatin1Char('1')) % 2 ? QLatin1Char('A') : QLatin1Char('B');
    EXPECT_EQ(parites, QStringLiteral("ABAABB"));
    EXPECT_EQ(ean13, QStringLiteral("101"
                                    "000110101001110101111011110100010010110011"
                                    "01010"
                                    "100001010000101000010111010010000101100110"
                                    "101"));

    // The pattern needs the full 8 or 13 digits, check digit included, so 7 and 12 digits give
    // nothing here although the drawing itself takes them.
    for (const char* faux : {"", "1234567", "123456789012", "4006381333a31"}) {
        SCOPED_TRACE(faux);
        EXPECT_TRUE(MotifBarresEAN(QLatin1String(faux)).isEmpty());
    }
}

TEST_F(CodeBarre, PlaceLignesLecteurEtEnregistrement)
{
    auto cb = CreeOMR<TOMR_GCodeBarre>(page.get(), {QStringLiteral("9638507")});
    EXPECT_EQ(cb->Valeur, QStringLiteral("9638507"));
    EXPECT_EQ(cb->Gauche(), page->GauchePDGToGaucheAUR(page->MargeGauche()));
    EXPECT_EQ(cb->Haut(), page->HautPDGToHautAUR(page->MargeHaut()));
    EXPECT_EQ(cb->Width(), 4 * page->IncX());
    EXPECT_EQ(cb->Height(), 8 * page->IncY());
    // These lines do not depend on the value: the reloaded drawing and the values without a symbol
    // give the same text.
    EXPECT_EQ(cb->DonneAUR1(), QStringLiteral("BARCODE 0 1N\r\nWRITEC 0 \"&\""));
    EXPECT_TRUE(cb->IsTypeDeBase());

    // Stored by name like every drawing, so a reloaded page draws it again.
    cb->SetHaut(3000);
    page->AjouteEnfant(cb.release());
    TMemoryStream flux;
    page->Sauvegarde(flux);
    auto relue = PageA4();
    // Restore reads from the current position, which saving has left at the end of the data.
    flux.SetPosition(0);
    relue->Restore(flux);
    ASSERT_EQ(relue->EnfantCount(), 1);
    auto* lu = dynamic_cast<TOMR_GCodeBarre*>(relue->GetEnfant(0));
    ASSERT_NE(lu, nullptr);
    EXPECT_EQ(lu->Haut(), 3000);
    EXPECT_EQ(lu->DonneAUR1(), QStringLiteral("BARCODE 0 1N\r\nWRITEC 0 \"&\""));
}

TEST_F(CodeBarre, BarresDeGardeJusquAuBordDroit)
{
    auto cb = CreeOMR<TOMR_GCodeBarre>(page.get(), {QStringLiteral("400638133393")});
    const int ppp = 600;
    QImage image = ImageBlancheEssai(CentiemeVersPixel(21000, ppp), CentiemeVersPixel(8000, ppp));
    qint32 th = 0;
    {
        QPainter painter(&image);
        TCanvas canvas(painter);
        TCanvasBarres cv(&canvas);
        cb->Paint(ppp, cv, 0, 0);
        // The digits' height: 8 points at the drawing's resolution.
        cv.GetFont()->SetName(QStringLiteral("Arial"));
        // Set after Paint, so that the height here and the digit width further down are measured
        // in this font: 8 * 600 / 72 = 66.67, hence -67.
        cv.GetFont()->SetHeight(-qint32(std::nearbyint(8.0 * ppp / 72)));
        th = cv.TextHeight(QStringLiteral("4006381333931"));
        const QString motif = MotifBarresEAN(QStringLiteral("4006381333931"));
        EXPECT_EQ(cv.Chiffres, QStringLiteral("4006381333931"));
        // One rectangle per dark module, neighbours not merged. A wrong count must stop the test,
        // since the loop below indexes the list.
        ASSERT_EQ(cv.Barres.size(), motif.count(QLatin1Char('1')));
        const qint32 R = qint32(std::nearbyint(CentiemeVersPixelReel(cb->Droite(), ppp)));
        const qint32 L = qint32(std::nearbyint(CentiemeVersPixelReel(cb->Gauche(), ppp)));
        // Bars come from the bottom up, module by module.
        int b = 0;
        for (int k = 1; k <= motif.size(); ++k) {
            if (motif.at(k - 1) != QLatin1Char('1'))
                continue;
            SCOPED_TRACE(k);
            // k counts from 1. The ranges need not match the guards exactly, because light modules
            // were skipped above: 92 and 46 are light, and so is 50, which is left out.
            const bool garde = k <= 3 || k > 91 || (k >= 46 && k <= 49);
            const TRect& r = cv.Barres.at(b++);
            EXPECT_EQ(r.Left, L);
            EXPECT_EQ(r.Right, garde ? R : qint32(std::nearbyint(R - double(th))));
        }
        // The centre guard reaches the right edge on the picture too, with
        // no digit in its rows.
        const double B = CentiemeVersPixelReel(cb->Bas(), ppp);
        const double T = CentiemeVersPixelReel(cb->Haut(), ppp);
        const double V = 1.3 * cv.TextWidth(QStringLiteral("4"));
        // The modules share the height left once 1.3 widths of the leading digit are taken off the
        // bottom. Module k is centred at (k - 0.5) * m above that strip, so 46.5 hits dark module
        // 47 and 45.5 hits light module 46.
        const double m = (B - T - V) / 95;
        const int yGarde = int(B - V - 46.5 * m);
        EXPECT_TRUE(EncreEssai(image, R - 3, yGarde));
        EXPECT_TRUE(EncreEssai(image, L + 2, yGarde));
        EXPECT_FALSE(EncreEssai(image, R - 3, int(B - V - 45.5 * m)));
    }
    // With a height of 0, guard bars and digit bars would end at the same place and the comparison
    // above would prove nothing.
    EXPECT_GT(th, 0);
}

TEST_F(CodeBarre, ValeurSansSymbole)
{
    // No digits, too few, one too many, and the right length with a letter in it.
    for (const char* v : {"", "123", "12345678", "12345a7"}) {
        SCOPED_TRACE(v);
        auto cb = CreeOMR<TOMR_GCodeBarre>(page.get(), {QLatin1String(v)});
        QImage image = ImageBlancheEssai(600, 900);
        QPainter painter(&image);
        TCanvas canvas(painter);
        TCanvasBarres cv(&canvas);
        // Offsets of minus its own place bring the drawing to the corner of this small picture.
        cb->Paint(600, cv, -CentiemeVersPixel(cb->Gauche(), 600), -CentiemeVersPixel(cb->Haut(), 600));
        EXPECT_TRUE(cv.Barres.isEmpty());
        EXPECT_TRUE(cv.Chiffres.isEmpty());
        EXPECT_EQ(cb->DonneAUR1(), QStringLiteral("BARCODE 0 1N\r\nWRITEC 0 \"&\""));
    }
}

TEST_F(CodeBarre, Redimensionnement)
{
    auto cb = CreeOMR<TOMR_GCodeBarre>(page.get(), {QStringLiteral("9638507")});
    const qint32 w = cb->Width();
    const qint32 h = cb->Height();
    // -1 leaves a dimension as it is; with both at -1 nothing changes and the call returns false.
    // Less than one grid step is refused.
    EXPECT_FALSE(cb->Resize(-1, -1, nullptr));
    EXPECT_FALSE(cb->Resize(page->IncX() - 1, -1, nullptr));
    EXPECT_TRUE(cb->Resize(w + page->IncX(), -1, nullptr));
    EXPECT_EQ(cb->Width(), w + page->IncX());
    EXPECT_EQ(cb->Height(), h);
    EXPECT_FALSE(cb->Resize(-1, page->IncY() - 1, nullptr));
    EXPECT_FALSE(cb->Resize(-1, 40000, nullptr));
    EXPECT_TRUE(cb->Resize(-1, h + page->IncY(), nullptr));
    EXPECT_EQ(cb->Height(), h + page->IncY());
    // Locking lifts the upper limit: the 40000 refused just above, taller than the page, is now
    // accepted.
    cb->SetBloque(true);
    EXPECT_TRUE(cb->Resize(-1, 40000, nullptr));
    EXPECT_EQ(cb->Height(), 40000);
}
