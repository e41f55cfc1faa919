// Where a page lands on the printer: the calibration offset, landscape
// printers, verso pages, the clock band, cut marks and the grid that never
// prints, on a job over an image.
#include "paper/layout/centiemes.h"
#include "paper/layout/tconfigimprimante.h"
#include "paper/layout/tmarlcanvas.h"
#include "paper/layout/tomr_gcustom.h"
#include "paper/layout/tpageavecpbomr.h"
#include "paper/layout/travailimpression.h"
#include "platform/exception.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

namespace {

class TOMRDecalage : public TOMR_GCustom
{
public:
    void Paint(qint32, TMarlCanvas&, qint32 PlusX, qint32 PlusY) override
    {
        plusX = PlusX;
        plusY = PlusY;
        ++peint;
    }
    qint32 plusX = -1, plusY = -1, peint = 0;
};

// A job over an image wide enough to show what lies left of the page.
class TTravailImage : public TTravailImpression
{
public:
    TTravailImage() : image(6000, 7400, QImage::Format_RGB32)
    {
        image.fill(Qt::white);
        painter.begin(&image);
        canvas = std::make_unique<TCanvas>(painter, true);
        SetTravailImpression(this);
    }
    ~TTravailImage() override { SetTravailImpression(nullptr); }
    TCanvas& Canvas() override { return *canvas; }
    qint32 NumeroPage() const override { return page; }
    bool Paysage() const override { return paysage; }
    QString NomImprimante() const override { return QStringLiteral("Essai"); }
    void NouvellePage() override { ++page; }
    void Commence() override { ++commence; }
    void Termine() override { ++termine; }
    bool Noir(int x, int y) { return image.pixel(x, y) == qRgb(0, 0, 0); }

    QImage image;
    QPainter painter;
    std::unique_ptr<TCanvas> canvas;
    qint32 page = 1;
    bool paysage = false;
    int commence = 0, termine = 0;
};

} // namespace

class ImpressionDecalages : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dossier.isValid());
        page = std::make_unique<TPageAvecPbOMR>(nullptr, dossier.path());
        auto d = CreeOMR<TOMRDecalage>(page.get());
        d->FPlace = TRect{2000, 2000, 3000, 3000};
        dessin = d.get();
        page->AjouteEnfant(d.release());
    }
    // The stored recto offset of the printer "Essai", in tenths of a mm.
    void Calibre(qint32 DecalRecto)
    {
        TConfigImprimante config(dossier.path());
        config.SetNomImprimante(QStringLiteral("Essai"));
        config.SetDecalGauche_Recto(DecalRecto);
        config.SaveToIni();
    }
    QTemporaryDir dossier;
    std::unique_ptr<TPageAvecPbOMR> page;
    TOMRDecalage* dessin = nullptr;
};

TEST_F(ImpressionDecalages, DecalagesDesDessinsEtDeLaBande)
{
    struct Cas
    {
        const char* nom;
        qint32 decalRecto;
        bool paysage;
        bool recto;
        qint32 dessins;
        qint32 bande;
    };
    const Cas cas[] = {
        {"neutre", 1000, false, true, 0, 0},
        {"sans calibrage", 0, false, true, 2362, 2362},
        {"paysage", 1000, true, true, -94, -94},
        // Back pages move right so that their boxes meet the back grid's
        // cells: 308 hundredths, 73 dots.
        {"verso", 1000, false, false, 73, 0},
        {"verso calibre", 900, false, false, 236 + 73, 236},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Calibre(c.decalRecto);
        page->recto = c.recto;
        TTravailImage travail;
        travail.paysage = c.paysage;
        page->Impression();
        EXPECT_EQ(dessin->plusX, c.dessins);
        EXPECT_EQ(dessin->plusY, 0);
        // The first clock mark: its left edge where the band is placed.
        const int gauche = c.recto ? 4760 : 0;
        const int x = gauche + c.bande + 5;
        if (x < travail.image.width()) {
            EXPECT_TRUE(travail.Noir(x, 400));
        }
    }
}

// The page-number marks of a back page, printed, each whole in the back
// grid's cell of its column (51 to 54), whatever the printer's offset: they
// took the drawings' shift and straddled two cells.
TEST_F(ImpressionDecalages, MarquesDeNumeroDePageVersoDansLeursCellules)
{
    for (const auto& [decalRecto, a] : {std::pair{1000, 0}, std::pair{900, 236}}) {
        SCOPED_TRACE(decalRecto);
        Calibre(decalRecto);
        page->recto = false;
        page->FAffNumPage = true;
        page->SetAbsoluteIndex(14); // page 15: all four boxes
        TTravailImage travail;
        page->Impression();
        qint32 pistes = 1;
        while (page->MargeHaut() + pistes * page->IncY() < page->TailleVerticalReel() - page->MargeBas())
            ++pistes;
        const int y = CentiemeVersPixel(
            page->MargeHaut() + (pistes - 1) * page->IncY() + page->EcartHautRectAUR() + 75, 600);
        // Runs of ink along the marks' row, left of the legend at 35 mm and
        // right of the clock band.
        QList<QPair<int, int>> traits;
        for (int x = a + CentiemeVersPixel(900, 600); x < a + CentiemeVersPixel(3450, 600); ++x)
            if (travail.Noir(x, y)) {
                int fin = x;
                while (travail.Noir(fin + 1, y))
                    ++fin;
                traits.append({x, fin});
                x = fin;
            }
        ASSERT_EQ(traits.size(), 4);
        for (int k = 0; k < 4; ++k) {
            const int gauche = a + CentiemeVersPixel(1385 + k * 508, 600);
            const int droite = a + CentiemeVersPixel(1385 + 300 + k * 508, 600);
            EXPECT_NEAR(traits.at(k).first, gauche, 1) << "colonne " << 51 + k;
            EXPECT_NEAR(traits.at(k).second, droite, 1) << "colonne " << 51 + k;
        }
    }
}

// The respondent-number marks of a back page, printed, each whole in the
// back grid's cell of the column facing its front one (85 faces 35),
// whatever the printer's offset: they took the drawings' shift and fell
// 0.2 mm across the edge of their cell.
TEST_F(ImpressionDecalages, MarquesDeNumeroIndividuVersoDansLeursCellules)
{
    for (const auto& [decalRecto, a] : {std::pair{1000, 0}, std::pair{900, 236}}) {
        SCOPED_TRACE(decalRecto);
        Calibre(decalRecto);
        page->recto = false;
        page->FImpHorloge = false;
        page->NumIndiv = 3; // boxes 34 and 33
        TTravailImage travail;
        page->Impression();
        qint32 pistes = 1;
        while (page->MargeHaut() + pistes * page->IncY() < page->TailleVerticalReel() - page->MargeBas())
            ++pistes;
        const int y = CentiemeVersPixel(
            page->MargeHaut() + (pistes - 1) * page->IncY() + page->EcartHautRectAUR() + 75, 600);
        for (const qint32 bit : {1, 2}) {
            const qint32 colonne = 50 + 35 - bit;
            SCOPED_TRACE(colonne);
            const qint32 gauche = page->MargeDroiteIMP() + 50 + (colonne - 51) * page->IncX();
            const int g = a + CentiemeVersPixel(gauche, 600);
            const int d = a + CentiemeVersPixel(gauche + page->WidthRectAUR(), 600);
            EXPECT_TRUE(travail.Noir(g + 2, y));
            EXPECT_TRUE(travail.Noir(d - 2, y));
            EXPECT_FALSE(travail.Noir(g - 3, y));
            EXPECT_FALSE(travail.Noir(d + 3, y));
        }
    }
}

TEST_F(ImpressionDecalages, GrilleJamaisImprimeeEtTraitsDeCoupe)
{
    Calibre(900);
    page->FAffGrille = true;
    page->FImpHorloge = false;
    page->FEditerTraitsCoupe = true;
    TTravailImage travail;
    page->Impression();
    EXPECT_TRUE(page->FAffGrille);
    EXPECT_EQ(dessin->peint, 1);
    // No grid cell, no clock band.
    const int a = 236;
    EXPECT_FALSE(travail.Noir(a + CentiemeVersPixel(19365, 600), CentiemeVersPixel(1625, 600)));
    EXPECT_FALSE(travail.Noir(a + 4860, 400));
    // Cut marks run 189 dots out of each corner, 2 dots wide.
    EXPECT_TRUE(travail.Noir(a - 188, 0));
    EXPECT_FALSE(travail.Noir(a - 192, 0));
    const int droite = a + CentiemeVersPixel(21000, 600), bas = CentiemeVersPixel(29700, 600);
    EXPECT_TRUE(travail.Noir(droite, bas + 187));
    EXPECT_FALSE(travail.Noir(droite, bas + 192));
    EXPECT_TRUE(travail.Noir(droite + 187, bas));
    EXPECT_FALSE(travail.Noir(droite + 192, bas));
}

TEST_F(ImpressionDecalages, SansTravailOuvertRienNEstImprime)
{
    try {
        page->Impression();
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("L'imprimante n'imprime pas actuellement"));
    }
    EXPECT_EQ(dessin->peint, 0);
}

TEST_F(ImpressionDecalages, ColonneDHorlogesAncienne)
{
    TPageAvecPb ancienne(nullptr, dossier.path());
    TTravailImage travail;
    ancienne.Impression();
    EXPECT_EQ(travail.commence, 1);
    EXPECT_EQ(travail.termine, 1);
    // From 1000 by 400 while above 29700 - 1500: the last at 27800.
    EXPECT_TRUE(travail.Noir(CentiemeVersPixel(20500, 600), CentiemeVersPixel(1175, 600)));
    EXPECT_FALSE(travail.Noir(CentiemeVersPixel(20500, 600), CentiemeVersPixel(1350, 600)));
    EXPECT_TRUE(travail.Noir(CentiemeVersPixel(20500, 600), CentiemeVersPixel(27800 + 175, 600)));
    EXPECT_FALSE(travail.Noir(CentiemeVersPixel(20500, 600), CentiemeVersPixel(28200 + 175, 600)));
}

TEST_F(ImpressionDecalages, LivretEtFeuilleDeGrille)
{
    page->FDecalPrinterRecto = 1000;
    page->FDecalPrinterVerso = 500;
    struct Cas
    {
        bool recto, droite;
        qint32 decal;
    };
    // Verso pages move right onto the back grid's cells (73 dots), each
    // side takes its own printer shift, the right half a page width.
    const Cas cas[] = {{true, false, 236},
                       {true, true, 236 + 4961},
                       {false, false, 118 + 73},
                       {false, true, 118 + 73 + 4961}};
    for (const Cas& c : cas) {
        page->recto = c.recto;
        TTravailImage travail;
        page->ImpressionLivret(c.droite, false, 1);
        EXPECT_EQ(dessin->plusX, c.decal) << c.recto << c.droite;
        // No clock band on a booklet half.
        EXPECT_FALSE(travail.Noir(4860, 400));
    }

    // The grid sheet: black solid cells and a mark for every track, shifted
    // left on a landscape printer.
    page->recto = true;
    for (bool paysage : {false, true}) {
        TTravailImage travail;
        travail.paysage = paysage;
        page->ImpressionGrille();
        const int a = paysage ? -94 : 0;
        EXPECT_TRUE(travail.Noir(4860 + a, 400));
        EXPECT_TRUE(travail.Noir(CentiemeVersPixel(19365, 600) + a, CentiemeVersPixel(1625, 600) + 10));
        EXPECT_FALSE(
            travail.Noir(CentiemeVersPixel(19365 + 150, 600) + a, CentiemeVersPixel(1625 + 75, 600)));
    }
    EXPECT_EQ(dessin->peint, 4);
}
