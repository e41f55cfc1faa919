// The comb of handwriting cells and the rectangle: sizes on a default A4
// page, records, ".SCA" zones and what they paint at 600 dpi per print mode.
#include "dessinsessai.h"
#include "paper/drawings/tomr_gafils.h"
#include "paper/drawings/tomr_gpeigne.h"
#include "paper/drawings/tomr_grectangle.h"
#include "paper/layout/centiemes.h"
#include "paper/layout/tflottants.h"
#include "platform/tmemorystream.h"
#include "support/golden.h"

#include <gtest/gtest.h>

namespace {

class PeigneRectangle : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnregistreDessins();
        page = PageA4();
    }

    template <class T> T* Pose(const QStringList& Chaines = {})
    {
        auto d = CreeOMR<T>(page.get(), Chaines);
        T* p = d.get();
        page->AjouteEnfant(d.release());
        return p;
    }

    static QByteArray Corps(TCustomOMR& d)
    {
        TMemoryStream s;
        d.Sauvegarde(s);
        return s.Data();
    }

    // The drawing alone at 600 dpi, shifted by (PlusX, PlusY) pixels.
    static QImage Peint(TCustomOMR& d, int w, int h, qint32 PlusX = 0, qint32 PlusY = 0)
    {
        QImage image = ImageBlancheEssai(w, h);
        QPainter painter(&image);
        TCanvas canvas(painter);
        TMarlCanvas cv(&canvas);
        d.Paint(600, cv, PlusX, PlusY);
        return image;
    }

    static int Px(qint32 v) { return CentiemeVersPixel(v, 600); }

    // Ink of any colour within one pixel of (x, y).
    static bool EncrePres(const QImage& image, int x, int y)
    {
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (image.valid(x + dx, y + dy) && image.pixel(x + dx, y + dy) != qRgb(255, 255, 255))
                    return true;
        return false;
    }

    static bool Vierge(const QImage& image)
    {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != qRgb(255, 255, 255))
                    return false;
        return true;
    }

    std::unique_ptr<TPageAvecPbOMR> page;
};

} // namespace

TEST_F(PeigneRectangle, RectangleNeufEtSaZone)
{
    TOMR_GRectangle* r = Pose<TOMR_GRectangle>();
    EXPECT_EQ(r->Width(), 18796); // 37 whole columns between column 1077 and the right margin
    EXPECT_EQ(r->Height(), 2000);
    r->FPlace = TRect{1000, 2000, 5005, 3000};
    QStringList sca;
    r->DonneSCA(sca, 0, 0, 0, 0, false);
    EXPECT_EQ(sca, (QStringList{"@TEXTE", "100,200,500,300", "@END"}));
}

TEST_F(PeigneRectangle, RectangleEnregistreEtRelu)
{
    TOMR_GRectangle* r = Pose<TOMR_GRectangle>();
    r->Legende = QStringLiteral("Réf.");
    const QByteArray corps = Corps(*r);
    EXPECT_TRUE(corps.endsWith(Hex("FFFFFF00 00000000 01 01000000 04000000 52E9662E")));

    auto relu = std::make_unique<TOMR_GRectangle>();
    relu->InitObjets();
    relu->CallInit(page.get(), {});
    TMemoryStream s(corps);
    relu->Chargement(s);
    EXPECT_EQ(relu->Legende, QStringLiteral("Réf."));
    EXPECT_TRUE(BytesEqual(corps, Corps(*relu)));

    // An older record stops before the legend.
    auto ancien = std::make_unique<TOMR_GRectangle>();
    ancien->InitObjets();
    ancien->CallInit(page.get(), {});
    r->SetEpaisseurContour(3);
    TMemoryStream court(Corps(*r).chopped(8));
    ancien->Chargement(court);
    EXPECT_EQ(ancien->EpaisseurContour(), 3);
    EXPECT_EQ(ancien->Legende, QString());
}

TEST_F(PeigneRectangle, RectanglePeintEtRetourne)
{
    TOMR_GRectangle* r = Pose<TOMR_GRectangle>();
    r->FPlace = TRect{1077, 1500, 3077, 2700};
    const QImage image = Peint(*r, 800, 800);
    int largeur = 0;
    for (int x = Px(1077) - 6; x <= Px(1077) + 6; ++x)
        largeur += EncreEssai(image, x, Px(2100)) ? 1 : 0;
    EXPECT_EQ(largeur, 2); // a tenth of a millimetre at 600 dpi
    EXPECT_TRUE(EncrePres(image, Px(3077), Px(2100)));

    // Half a turn: the same rectangle mirrored about the page's centre.
    page->rotation = 2;
    const int dx = Px(21000 - 3077) - 100, dy = Px(29700 - 2700) - 100;
    const QImage tourne = Peint(*r, 800, 600, -dx, -dy);
    EXPECT_TRUE(EncrePres(tourne, Px(21000 - 1077) - dx, Px(29700 - 2100) - dy));
    EXPECT_TRUE(EncrePres(tourne, Px(21000 - 3077) - dx, Px(29700 - 2100) - dy));
    EXPECT_FALSE(EncrePres(tourne, Px(21000 - 2000) - dx, Px(29700 - 2100) - dy));
}

TEST_F(PeigneRectangle, RectangleRedimensionne)
{
    TOMR_GRectangle* r = Pose<TOMR_GRectangle>();
    EXPECT_FALSE(r->Resize(50000, -1, nullptr)); // beyond the page
    EXPECT_TRUE(r->Resize(4000, 1200, nullptr));
    EXPECT_EQ(r->Width(), 4000);
    EXPECT_EQ(r->Height(), 1200);
    EXPECT_FALSE(r->Resize(4000, 1200, nullptr));
    r->SetBloque(true);
    EXPECT_TRUE(r->Resize(50000, 800, nullptr));
    EXPECT_EQ(r->Width(), 50000);
    EXPECT_EQ(r->Height(), 1200); // the height of the same call is not looked at
}

TEST_F(PeigneRectangle, TaillesDuPeigne)
{
    struct Cas
    {
        QStringList chaines;
        qint32 largeur, hauteur;
    };
    const Cas cas[] = {
        {{"10"}, 6000, 800},
        {{"10", "2500"}, 2500, 2400}, // four whole cells a row: 4, 4 and 2
        {{"10", "1000"}, 1000, 8000}, // one cell a row
        {{"10", "300"}, 600, 8000},   // never narrower than one cell
        {{}, 0, 800},
        {{"50"}, 18955, 1600}, // up to the right margin, 31 cells a row
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.chaines.join(QLatin1Char(',')).toStdString());
        auto p = CreeOMR<TOMR_GPeigne>(page.get(), c.chaines);
        EXPECT_EQ(p->Width(), c.largeur);
        EXPECT_EQ(p->Height(), c.hauteur);
    }
}

TEST_F(PeigneRectangle, PeigneEnregistreEtZone)
{
    TOMR_GPeigne* p = Pose<TOMR_GPeigne>({"10"});
    p->SetLegende(QStringLiteral("12"));
    const QByteArray corps = Corps(*p);
    EXPECT_TRUE(corps.endsWith(Hex("0A000000 02000000 3132 58020000 20030000 00000000")));
    auto relu = std::make_unique<TOMR_GPeigne>();
    relu->InitObjets();
    relu->CallInit(page.get(), {});
    TMemoryStream s(corps);
    relu->Chargement(s);
    EXPECT_EQ(relu->NbCara(), 10);
    EXPECT_EQ(relu->Legende(), QStringLiteral("12"));
    EXPECT_TRUE(BytesEqual(corps, Corps(*relu)));

    p->FPlace = TRect{2000, 5000, 8000, 5800};
    QStringList sca;
    p->DonneSCA(sca, 0, 0, 0, 0, false);
    EXPECT_EQ(sca, (QStringList{"@TEXTE", "200,500,800,580", "@END"}));
}

TEST_F(PeigneRectangle, CellulesPeintesParLignesEntieres)
{
    for (const qint32 largMax : {2500, 1000}) {
        SCOPED_TRACE(largMax);
        auto p = CreeOMR<TOMR_GPeigne>(page.get(), {"10", QString::number(largMax)});
        p->FPlace = TRect{1077, 1500, 1077 + p->Width(), 1500 + p->Height()};
        const QImage image = Peint(*p, 900, 2800);
        const qint32 parLigne = largMax / 600;
        for (qint32 k = 0; k < 12; ++k) {
            SCOPED_TRACE(k);
            const qint32 ligne = k / parLigne, colonne = k % parLigne;
            const int x = Px(1077 + 600 * colonne + 300), y = Px(1500 + 800 * (ligne + 1));
            EXPECT_EQ(EncrePres(image, x, y), k < 10);
        }
    }
}

TEST_F(PeigneRectangle, LegendeEtModesImpression)
{
    TOMR_GPeigne* p = Pose<TOMR_GPeigne>({"4"});
    p->FPlace = TRect{1077, 1500, 3477, 2300};
    p->SetLegende(QStringLiteral("12"));
    auto encreDansCellule = [&](const QImage& image, qint32 k) {
        for (int y = Px(1500) + 2; y < Px(2300) - 4; ++y)
            for (int x = Px(1077 + 600 * k) + 4; x < Px(1077 + 600 * (k + 1)) - 4; ++x)
                if (image.pixel(x, y) != qRgb(255, 255, 255))
                    return true;
        return false;
    };
    const QImage normal = Peint(*p, 900, 600);
    EXPECT_TRUE(encreDansCellule(normal, 0));
    EXPECT_TRUE(encreDansCellule(normal, 1));
    EXPECT_FALSE(encreDansCellule(normal, 2));
    EXPECT_TRUE(EncrePres(normal, Px(1077 + 2100), Px(2300)));

    page->SetModeImpression(TModeImpression::tmiRougeSeulement);
    EXPECT_TRUE(Vierge(Peint(*p, 900, 600)));

    p->Color = kRougeLecteur;
    const QImage rouge = Peint(*p, 900, 600);
    EXPECT_TRUE(EncrePres(rouge, Px(1077 + 2100), Px(2300)));
    EXPECT_FALSE(encreDansCellule(rouge, 0));

    page->SetModeImpression(TModeImpression::tmiSansRouge);
    const QImage sansRouge = Peint(*p, 900, 600);
    EXPECT_FALSE(EncrePres(sansRouge, Px(1077 + 2100), Px(2300)));
    EXPECT_TRUE(encreDansCellule(sansRouge, 0));
}

TEST_F(PeigneRectangle, PeigneRedimensionne)
{
    TOMR_GPeigne* p = Pose<TOMR_GPeigne>({"10"});
    p->FPlace = TRect{1077, 1500, 7077, 2300};
    EXPECT_FALSE(p->Resize(-1, -1, nullptr));
    EXPECT_FALSE(p->Resize(30000, -1, nullptr)); // past the right margin
    EXPECT_TRUE(p->Resize(8000, -1, nullptr));
    EXPECT_EQ(p->Width(), 8000);
    EXPECT_EQ(p->Height(), 800);
    EXPECT_FALSE(p->Resize(300, -1, nullptr)); // less than a column
    EXPECT_TRUE(p->Resize(-1, 1600, nullptr));
    EXPECT_EQ(p->Height(), 1600);
    EXPECT_EQ(p->Width(), 8000);
    EXPECT_FALSE(p->Resize(-1, 200, nullptr)); // less than a row
    p->SetBloque(true);
    EXPECT_TRUE(p->Resize(40000, -1, nullptr));
    EXPECT_EQ(p->Width(), 40000);
}

TEST_F(PeigneRectangle, LignePointillee)
{
    TOMR_GPeigne* p = Pose<TOMR_GPeigne>({"5"});
    p->SetPresentationLigne(true);
    p->SetPenStyle(TPenStyle::psDot);
    p->FPlace = TRect{1077, 1500, 4077, 2300};
    const QImage image = Peint(*p, 1100, 600);
    // Dots written along the cells' height, from the left edge to the right.
    int encre = 0;
    for (int y = Px(1500); y < Px(2300); ++y)
        for (int x = Px(1077); x < Px(4077); ++x)
            encre += image.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
    EXPECT_GT(encre, 0);
    EXPECT_TRUE(Vierge(Peint(*p, 1100, 600, 0, -Px(2400))));
}

TEST_F(PeigneRectangle, ConteneurRedimensionneAvecSonPeigne)
{
    auto conteneur = CreeOMR<TOMR_GAFils>(page.get(), {});
    auto peigne = CreeOMR<TOMR_GPeigne>(page.get(), {"10"});
    TOMR_GPeigne* p = peigne.get();
    conteneur->AddFils(peigne.release());
    p->FPlace = TRect{1077, 1500, 7077, 2300};
    conteneur->CalculRect();
    EXPECT_TRUE(TOMR_GPeigne::RedimHauteurAvecPeigne(*conteneur, 1600));
    EXPECT_EQ(conteneur->Height(), 1600);
    EXPECT_EQ(p->Height(), 1600);
    EXPECT_FALSE(TOMR_GPeigne::RedimHauteurAvecPeigne(*conteneur, 200)); // less than a row
    EXPECT_TRUE(TOMR_GPeigne::RedimLargeurAvecPeigne(*conteneur, 5000));
    EXPECT_EQ(conteneur->Width(), 5000);
    EXPECT_EQ(p->Width(), 5000);
    EXPECT_EQ(conteneur->Height(), 1600);
    EXPECT_FALSE(TOMR_GPeigne::RedimLargeurAvecPeigne(*conteneur, 30000)); // past the right margin
}

// Asked by the page for more room than its container has, the comb has the
// page grow the container one keyboard step and keeps its own size; asked
// by anyone else, or within the container, it resizes itself.
TEST_F(PeigneRectangle, PeigneAgranditParLaPageAuDelaDeSonConteneur)
{
    auto c = CreeOMR<TOMR_GAFils>(page.get(), {});
    TOMR_GAFils* conteneur = c.get();
    auto peigne = CreeOMR<TOMR_GPeigne>(page.get(), {"10"});
    TOMR_GPeigne* p = peigne.get();
    conteneur->AddFils(peigne.release());
    page->AjouteEnfant(c.release());
    p->FPlace = TRect{1077, 1500, 7077, 2300};
    conteneur->FPlace = TRect{1077, 1500, 8077, 3300};
    qint32 finsDeRedim = 0;
    page->OnFinResize = [&](TPageAvecPbOMR*, TCustomOMR* d) {
        EXPECT_EQ(d, conteneur);
        ++finsDeRedim;
    };

    // Wider than the container: the container takes the step, not the comb.
    EXPECT_FALSE(p->Resize(9000, -1, page.get()));
    EXPECT_EQ(p->Width(), 6000);
    EXPECT_GT(conteneur->Droite(), 8077);
    EXPECT_EQ(conteneur->Haut(), 1500);
    EXPECT_EQ(finsDeRedim, 1);
    // Lower than the container: the container grows downwards.
    const qint32 droite = conteneur->Droite();
    EXPECT_FALSE(p->Resize(-1, 2400, page.get()));
    EXPECT_EQ(p->Height(), 800);
    EXPECT_GT(conteneur->Bas(), 3300);
    EXPECT_EQ(conteneur->Droite(), droite);
    EXPECT_EQ(finsDeRedim, 2);

    // Within the container the page's request resizes the comb itself.
    EXPECT_TRUE(p->Resize(7000, -1, page.get()));
    EXPECT_EQ(p->Width(), 7000);
    EXPECT_TRUE(p->Resize(-1, 1600, page.get()));
    EXPECT_EQ(p->Height(), 1600);
    EXPECT_EQ(finsDeRedim, 2);
    // Asked by its container, the comb passes the container's edge.
    EXPECT_TRUE(p->Resize(9500, -1, conteneur));
    EXPECT_EQ(p->Width(), 9500);
    EXPECT_EQ(finsDeRedim, 2);

    // A page refusing the container's resize leaves both as they are.
    page->OnCanResize = [](TCustomOMR*) { return false; };
    const TRect avant = conteneur->FPlace;
    EXPECT_FALSE(p->Resize(-1, 4000, page.get()));
    EXPECT_EQ(conteneur->FPlace, avant);
    EXPECT_EQ(p->Height(), 1600);
}
