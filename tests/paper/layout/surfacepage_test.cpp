// The design page on its panel and the clock band: what a grab of the real
// panel shows (grid, margins, drawings by layer, verso shift, a failing
// drawing), and where the tracks, clock marks and identification marks fall
// at 600 dpi.
#include "paper/layout/centiemes.h"
#include "paper/layout/tgpagelistconception.h"
#include "paper/layout/tmarlcanvas.h"
#include "paper/layout/tomr_gcustom.h"
#include "paper/layout/tpageavecpbomr.h"
#include "paper/layout/tpanelptbx.h"
#include "platform/exception.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QImage>
#include <QPainter>

namespace {

// A drawing recording the offsets it was painted with; it inks its own
// rectangle black and may fail instead.
class TOMRTrace : public TOMR_GCustom
{
public:
    void Paint(qint32 PPP, TMarlCanvas& Cv, qint32 PlusX, qint32 PlusY) override
    {
        if (echoue)
            throw Exception(QStringLiteral("peinture"));
        ordre->append(this);
        plusX = PlusX;
        const TRect r = Place(PPP);
        Cv.GetBrush()->Color = clBlack;
        Cv.GetBrush()->Style = TBrushStyle::bsSolid;
        Cv.FillRect(TRect{r.Left + PlusX, r.Top + PlusY, r.Right + PlusX, r.Bottom + PlusY});
    }
    void DonneSCA(QStringList& Sca, qint32 GaucheRepere, qint32 HautRepere, qint32, qint32, bool) override
    {
        Sca.append(QStringLiteral("%1 %2").arg(GaucheRepere).arg(HautRepere));
    }
    QList<TOMRTrace*>* ordre = nullptr;
    qint32 plusX = 0;
    bool echoue = false;
};

// What a painting leaves: filled rectangles with their colour, texts with
// their place and turn.
class TCanvasEnregistreur : public TMarlCanvas
{
public:
    TCanvasEnregistreur() : TMarlCanvas(nullptr), image(5000, 7100, QImage::Format_RGB32), painter(&image)
    {
        canvas = std::make_unique<TCanvas>(painter);
        MarlCv = canvas.get();
    }
    void FillRect(const TRect& R) override
    {
        remplis.append({R, GetBrush()->Color});
        TMarlCanvas::FillRect(R);
    }
    void TextOut(int X, int Y, const QString& Text) override
    {
        textes.append({Text, QPoint(X, Y), FRotation});
    }
    struct Rempli
    {
        TRect r;
        TColor couleur;
    };
    struct Texte
    {
        QString texte;
        QPoint pos;
        qint32 rotation;
    };
    QList<TRect> Noirs() const
    {
        QList<TRect> res;
        for (const Rempli& r : remplis)
            if (r.couleur == clBlack)
                res.append(r.r);
        return res;
    }
    QImage image;
    QPainter painter;
    std::unique_ptr<TCanvas> canvas;
    QList<Rempli> remplis;
    QList<Texte> textes;
};

TOMRTrace* Trace(TCustomPage& Page, QList<TOMRTrace*>& Ordre, qint32 Couche, const TRect& Place)
{
    auto d = CreeOMR<TOMRTrace>(&Page);
    d->FPlace = Place;
    d->SetArrierePlan(Couche);
    d->ordre = &Ordre;
    TOMRTrace* brut = d.release();
    Page.AjouteEnfant(brut);
    return brut;
}

QImage Grab(TPanelPtbx& Panneau)
{
    return Panneau.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

bool Gris(const QImage& I, int x, int y)
{
    return I.pixel(x, y) == qRgb(128, 128, 128);
}

int PixelsBleusColonne(const QImage& I, int x, int y0, int y1)
{
    int n = 0;
    for (int y = y0; y < y1; ++y)
        n += I.pixel(x, y) == qRgb(0, 0, 255);
    return n;
}

} // namespace

class SurfacePage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        panneau.resize(794, 1123);
        page = std::make_unique<TPageAvecPbOMR>(&panneau, QDir::tempPath());
        page->SetAbsoluteIndex(0);
    }
    TPanelPtbx panneau;
    std::unique_ptr<TPageAvecPbOMR> page;
};

TEST_F(SurfacePage, GrilleEtMarges)
{
    EXPECT_EQ(page->ppp(), 96);
    page->FAffGrille = true;
    QImage image = Grab(panneau);
    // Row 0 spans 1625-1775 (pixels 61-67); the first recto cell x 19365-19665.
    EXPECT_EQ(CentiemeVersPixel(19365, 96), 732);
    EXPECT_EQ(CentiemeVersPixel(19665, 96), 743);
    for (int x : {732, 743})
        for (int y : {61, 67})
            EXPECT_TRUE(Gris(image, x, y)) << x << "," << y;
    EXPECT_FALSE(Gris(image, 737, 64));
    // 66 rows: the last at 27625, none below; 37 cells, the last at 1077.
    const int yDerniere = CentiemeVersPixel(1500 + 125 + 65 * 400, 96);
    EXPECT_TRUE(Gris(image, 732, yDerniere));
    EXPECT_FALSE(Gris(image, 732, CentiemeVersPixel(1500 + 125 + 66 * 400, 96)));
    EXPECT_TRUE(Gris(image, CentiemeVersPixel(19365 - 36 * 508, 96), 61));
    EXPECT_FALSE(Gris(image, CentiemeVersPixel(19365 - 37 * 508, 96), 61));
    EXPECT_EQ(PixelsBleusColonne(image, 38, 0, 1123), 0);

    page->FAffMarge = true;
    image = Grab(panneau);
    EXPECT_GT(PixelsBleusColonne(image, 38, 0, 1123), 200);
    EXPECT_LT(PixelsBleusColonne(image, 38, 0, 1123), 1123);
    EXPECT_GT(PixelsBleusColonne(image, CentiemeVersPixel(21000 - 968, 96), 0, 1123), 200);
    EXPECT_EQ(PixelsBleusColonne(image, 40, 0, 1123), 0);
    // The grid is placed by its own rule on a verso page, not shifted.
    page->recto = false;
    image = Grab(panneau);
    EXPECT_TRUE(Gris(image, CentiemeVersPixel(1385, 96), 61));
    EXPECT_TRUE(Gris(image, CentiemeVersPixel(1685, 96), 61));
}

TEST_F(SurfacePage, DessinsParCoucheEtVerso)
{
    QList<TOMRTrace*> ordre;
    TOMRTrace* c0 = Trace(*page, ordre, 0, TRect{2000, 2000, 3000, 3000});
    TOMRTrace* c4 = Trace(*page, ordre, 4, TRect{2000, 4000, 3000, 5000});
    TOMRTrace* c2a = Trace(*page, ordre, 2, TRect{4000, 2000, 5000, 3000});
    TOMRTrace* c2b = Trace(*page, ordre, 2, TRect{6000, 2000, 7000, 3000});
    Trace(*page, ordre, 5, TRect{8000, 2000, 9000, 3000});
    QImage image = Grab(panneau);
    EXPECT_EQ(ordre, (QList<TOMRTrace*>{c4, c2b, c2a, c0}));
    EXPECT_EQ(c0->plusX, 0);
    EXPECT_EQ(image.pixel(CentiemeVersPixel(2500, 96), CentiemeVersPixel(2500, 96)), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(CentiemeVersPixel(8500, 96), CentiemeVersPixel(2500, 96)), qRgb(255, 255, 255));

    // A verso page shows its drawings 12 pixels right.
    page->recto = false;
    ordre.clear();
    image = Grab(panneau);
    EXPECT_EQ(c0->plusX, 12);
    EXPECT_EQ(image.pixel(CentiemeVersPixel(2000, 96) + 12, CentiemeVersPixel(2500, 96)), qRgb(0, 0, 0));

    // A drawing that fails leaves the rest of the layers out, not the clock
    // band painted after them.
    page->recto = true;
    c2b->echoue = true;
    page->FAffHorloges = true;
    ordre.clear();
    image = Grab(panneau);
    EXPECT_EQ(ordre, QList<TOMRTrace*>{c4});
    EXPECT_EQ(image.pixel(CentiemeVersPixel(20500, 96), CentiemeVersPixel(1700, 96)), qRgb(0, 0, 0));

    // Nothing at all while painting is off.
    page->FCanRepaint = false;
    ordre.clear();
    Grab(panneau);
    EXPECT_TRUE(ordre.isEmpty());

    QStringList sca;
    page->DonneSCA(sca, 0, 0, false);
    EXPECT_EQ(sca.first(), QStringLiteral("80 90"));
}

TEST_F(SurfacePage, PanneauLibereParLaPageDetruite)
{
    page.reset();
    EXPECT_FALSE(panneau.OnPaint);
    Grab(panneau);
}

TEST(PistesHorloges, PistesEtCases)
{
    TPageAvecPbOMR page(nullptr, QDir::tempPath());
    page.SetMargeBas(1700);
    EXPECT_EQ(page.NbPistesHorloges(), 67);
    EXPECT_EQ(page.LenbMarque(), 68);
    EXPECT_EQ(page.GiveCoordRectAUR(1, 1), QPoint(19345, 1500));
    EXPECT_EQ(page.GiveCoordRectAUR(0, 1), QPoint(19345, 1500));
    EXPECT_EQ(page.GiveCoordRectAUR(2, 3), QPoint(18837, 2300));
    page.SetMargeHaut(29000);
    EXPECT_EQ(page.NbPistesHorloges(), 1);
    page.SetMargeHaut(1500);
    QList<qint32> pistes;
    page.DonnePistesUtiles(pistes);
    EXPECT_EQ(pistes, QList<qint32>{67});
    EXPECT_EQ(page.ConvertAURYSiPasToutesLesPistes(67), 1);
    EXPECT_EQ(page.ConvertAURYSiPasToutesLesPistes(12), 12);
}

TEST(PistesHorloges, BandeRectoVersoEtRetournee)
{
    TPageAvecPbOMR page(nullptr, QDir::tempPath());
    {
        TCanvasEnregistreur cv;
        page.DessineHorloges(cv, 600, 0, 0);
        ASSERT_EQ(cv.remplis.size(), 68);
        EXPECT_EQ(cv.remplis.first().couleur, clWhite);
        EXPECT_EQ(cv.remplis.first().r, (TRect{CentiemeVersPixel(20150 - 200, 600), 0, 4961, 7016}));
        EXPECT_EQ(cv.Noirs().first(), (TRect{4760, 384, 4961, 419}));
    }
    {
        page.recto = false;
        TCanvasEnregistreur cv;
        page.DessineHorloges(cv, 600, 0, 0);
        EXPECT_EQ(cv.Noirs().first(), (TRect{0, 384, CentiemeVersPixel(850, 600), 419}));
    }
    {
        // Half a turn: still on the right, counted from the bottom.
        page.recto = true;
        page.rotation = 2;
        TCanvasEnregistreur cv;
        page.DessineHorloges(cv, 600, 0, 0);
        EXPECT_EQ(cv.Noirs().first(), (TRect{4760, CentiemeVersPixel(29700 - 1775, 600), 4961,
                                             CentiemeVersPixel(29700 - 1625, 600)}));
    }
    {
        page.rotation = 0;
        page.recto = false;
        TCanvasEnregistreur cv;
        page.DessineHorlogesGrille(cv, 600, 0, 0);
        EXPECT_EQ(cv.Noirs().size(), 67);
        EXPECT_EQ(cv.Noirs().first(), (TRect{0, 384, CentiemeVersPixel(850, 600), 419}));
    }
}

TEST(PistesHorloges, MarquesDeNumeroDePage)
{
    TGPageListConception liste(QDir::tempPath());
    for (int i = 0; i < 32; ++i)
        liste.AddPage(false, false, false);
    const qint32 derniere = 1500 + 66 * 400 + 125;
    // The grid's cells of the last track: box 1 from 19365, where the grid
    // starts (page width - print margin - box width), not at the 19345 of
    // the clock band's reckoning, which would put it across two cells.
    const auto caseX = [](qint32 numCase) { return CentiemeVersPixel(19365 - (numCase - 1) * 508, 600); };
    struct Cas
    {
        qint32 index;
        QList<qint32> cases;
    };
    // Page 5 is bits 3 and 1; 15 fills all four boxes; 16 and 31 need a
    // fifth box the reader does not read.
    const Cas cas[] = {{4, {2, 4}}, {0, {4}}, {14, {1, 2, 3, 4}}, {15, {}}, {30, {}}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.index);
        TPageAvecPb* page = liste.DonnePageIdx(c.index);
        page->SetMargeBas(1700);
        page->recto = true;
        TCanvasEnregistreur cv;
        page->DessineMarquesNumPage(cv, 600, 0, 0);
        QList<qint32> xs;
        for (const TRect& r : cv.Noirs()) {
            xs.append(r.Left);
            EXPECT_EQ(r.Top, CentiemeVersPixel(derniere, 600));
            EXPECT_EQ(r.Bottom, CentiemeVersPixel(derniere + 150, 600));
        }
        QList<qint32> attendus;
        for (qint32 n : c.cases)
            attendus.append(caseX(n));
        std::sort(xs.begin(), xs.end());
        std::sort(attendus.begin(), attendus.end());
        EXPECT_EQ(xs, attendus);
        if (c.cases.isEmpty()) {
            EXPECT_TRUE(cv.textes.isEmpty());
        } else {
            ASSERT_EQ(cv.textes.size(), 1);
            EXPECT_EQ(cv.textes.first().texte, QStringLiteral("Page %1/32").arg(c.index + 1));
            EXPECT_EQ(cv.textes.first().pos.x(), CentiemeVersPixel(21000 - 5000, 600));
        }
    }
    // Verso: each box in the back grid's cell of the column facing its
    // front one (box 1 in column 51, 13.85 mm from the left edge), legend
    // at 35 mm; turned page: legend half a turn.
    TPageAvecPb* page = liste.DonnePageIdx(4);
    page->recto = false;
    TCanvasEnregistreur cv;
    page->DessineMarquesNumPage(cv, 600, 0, 0);
    QList<qint32> gauches;
    for (const TRect& r : cv.Noirs())
        gauches.append(r.Left);
    std::sort(gauches.begin(), gauches.end());
    EXPECT_EQ(gauches,
              (QList<qint32>{CentiemeVersPixel(1385 + 508, 600), CentiemeVersPixel(1385 + 3 * 508, 600)}));
    EXPECT_EQ(cv.textes.first().pos.x(), CentiemeVersPixel(3500, 600));
    page->recto = true;
    page->rotation = 2;
    TCanvasEnregistreur tourne;
    page->DessineMarquesNumPage(tourne, 600, 0, 0);
    EXPECT_EQ(tourne.textes.first().rotation, 1800);
}

TEST(PistesHorloges, MarquesDuRepondant)
{
    TPageAvecPbOMR page(nullptr, QDir::tempPath());
    TCanvasEnregistreur rien;
    page.DessineMarquesNumIndiv(rien, 600, 0, 0);
    EXPECT_TRUE(rien.remplis.isEmpty());
    EXPECT_TRUE(rien.textes.isEmpty());

    // 6 = bits 3 and 2: boxes 32 and 33 of the last track, in the grid's
    // cells (box n from 19365 - (n - 1) x 508).
    page.NumIndiv = 6;
    TCanvasEnregistreur cv;
    page.DessineMarquesNumIndiv(cv, 600, 0, 0);
    QList<qint32> xs;
    for (const TRect& r : cv.Noirs())
        xs.append(r.Left);
    EXPECT_EQ(xs, (QList<qint32>{CentiemeVersPixel(19365 - 31 * 508, 600),
                                 CentiemeVersPixel(19365 - 32 * 508, 600)}));
    // The legend ends at box 35's right edge and runs away from box 34,
    // which holds the number's lowest bit.
    ASSERT_EQ(cv.textes.size(), 1);
    EXPECT_EQ(cv.textes.first().texte, QStringLiteral("6"));
    const qint32 droite35 = CentiemeVersPixel(19365 - 34 * 508 + 300, 600);
    EXPECT_LT(cv.textes.first().pos.x(), droite35);
    EXPECT_GT(cv.textes.first().pos.x(), droite35 - CentiemeVersPixel(300, 600));
    EXPECT_EQ(cv.textes.first().pos.y(), CentiemeVersPixel(1500 + 66 * 400 + 125 - 50, 600));

    // A back page: the back grid's cells of the columns facing boxes 32 and
    // 33 (82 and 83), the legend from box 35's left edge (column 85).
    page.recto = false;
    TCanvasEnregistreur verso;
    page.DessineMarquesNumIndiv(verso, 600, 0, 0);
    QList<qint32> gauches;
    for (const TRect& r : verso.Noirs())
        gauches.append(r.Left);
    std::sort(gauches.begin(), gauches.end());
    EXPECT_EQ(gauches, (QList<qint32>{CentiemeVersPixel(1385 + 31 * 508, 600),
                                      CentiemeVersPixel(1385 + 32 * 508, 600)}));
    ASSERT_EQ(verso.textes.size(), 1);
    EXPECT_EQ(verso.textes.first().pos.x(), CentiemeVersPixel(1385 + 34 * 508, 600));
}

TEST(FondDesPages, SousLesDessinsOuDessusEnModeMasque)
{
    TPanelPtbx panneau;
    panneau.resize(794, 1123);
    TGPageListConception liste(QDir::tempPath());
    liste.SetWhereToDraw(&panneau);
    liste.AddPage(false, false, false);
    liste.AddPage(false, false, false);
    TPageAvecPb* page = liste.DonnePageIdx(1);
    QList<TOMRTrace*> ordre;
    TOMRTrace* propre = Trace(*page, ordre, 0, TRect{2000, 2000, 3000, 3000});
    TCustomPage ailleurs(QDir::tempPath());
    auto fond = CreeOMR<TOMRTrace>(&ailleurs);
    fond->FPlace = TRect{2500, 2500, 4000, 4000};
    fond->ordre = &ordre;
    liste.LiObjFond().append(fond.get());

    liste.SetItemIndex(1);
    Grab(panneau);
    EXPECT_EQ(ordre, (QList<TOMRTrace*>{fond.get(), propre}));
    // The background drawing paints as on the page, then goes back home.
    EXPECT_EQ(fond->Parent(), &ailleurs);

    liste.SetModeMasque(true);
    ordre.clear();
    const QImage image = Grab(panneau);
    EXPECT_EQ(ordre, (QList<TOMRTrace*>{propre, fond.get()}));
    EXPECT_EQ(image.pixel(CentiemeVersPixel(3500, 96), CentiemeVersPixel(3500, 96)), qRgb(0, 0, 0));

    // A failing background drawing leaves the page's own drawings painted.
    liste.SetModeMasque(false);
    fond->echoue = true;
    ordre.clear();
    Grab(panneau);
    EXPECT_EQ(ordre, QList<TOMRTrace*>{propre});
    EXPECT_EQ(fond->Parent(), &ailleurs);
    fond->echoue = false;

    // On any canvas, through a wrapper.
    ordre.clear();
    QImage brute(100, 100, QImage::Format_RGB32);
    QPainter peintre(&brute);
    TCanvas canvas(peintre);
    page->DessineObjetsFond(canvas, 96, 0, 0);
    EXPECT_EQ(ordre, QList<TOMRTrace*>{fond.get()});

    // A page outside a page list has no background.
    TPageAvecPbOMR seule(nullptr, QDir::tempPath());
    EXPECT_EQ(seule.LiObjFond(), nullptr);
    EXPECT_EQ(page->LiObjFond(), &liste.LiObjFond());

    // Edited on a page in mask mode, the background drawing lies on it: the
    // page taken away leaves it to its owner, alive and off the page.
    ailleurs.DeleteCetEnfant(fond.get());
    page->AjouteEnfant(fond.get());
    page->SetSel(fond.get());
    ASSERT_EQ(fond->Parent(), page);
    liste.DeletePage(1);
    EXPECT_EQ(fond->Parent(), nullptr);
    ordre.clear();
    liste.SetItemIndex(0);
    Grab(panneau);
    EXPECT_EQ(ordre, QList<TOMRTrace*>{fond.get()});
    liste.LiObjFond().clear();
}
