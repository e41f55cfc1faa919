// The design page: its conversions to panel pixels, its geometry, its
// painting by layer, the grid moves of its drawings and the classic question
// numbers it spans.
#include "paper/layout/tmarlcanvas.h"
#include "paper/layout/tomr_gcustom.h"
#include "paper/layout/tpageavecpb.h"
#include "paper/layout/tpanelptbx.h"
#include "survey/model/tdvreponse.h"
#include "survey/questions/tdvquali.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QImage>
#include <QPainter>

namespace {

// A drawing that counts its paints and notes whether its frame was on during the last one. The
// base field lets a test choose the answer of IsTypeDeBase.
class TOMRCompteur : public TOMR_GCustom
{
public:
    void Paint(qint32 PPP, TMarlCanvas& Cv, qint32 PlusX, qint32 PlusY) override
    {
        TOMR_GCustom::Paint(PPP, Cv, PlusX, PlusY);
        ++peint;
        // Read during the paint, because the page changes the frame switch only for that time:
        // once DessineDessins has returned, ShowCadre gives the drawing's own setting again.
        cadreAuPaint = ShowCadre();
    }
    bool IsTypeDeBase() const override { return base; }
    int peint = 0;
    bool cadreAuPaint = false;
    bool base = false;
};

// A drawing of the page at (Gauche, Haut), 1000 wide and 400 high.
TOMR_GCustom* Dessin(TPageAvecPb& Page, qint32 Gauche, qint32 Haut)
{
    auto d = CreeOMR<TOMR_GCustom>(&Page);
    d->FPlace = TRect{Gauche, Haut, Gauche + 1000, Haut + 400};
    // The test gives up ownership here, so the pointer returned is only for use while the page
    // lives.
    TOMR_GCustom* brut = d.release();
    Page.AjouteEnfant(brut);
    return brut;
}

} // namespace

TEST(PageAvecPb, ConversionsEtConstantes)
{
    TPageAvecPb page(nullptr, QDir::tempPath());
    TPanelPtbx panneau;
    // 794 pixels across 210 mm, or 8.27 inches, give 96 pixels per inch.
    panneau.resize(794, 1123);
    page.Pb = &panneau;
    EXPECT_EQ(page.ppp(), 96);
    // 1005 * 96 / 2540 = 37.98, rounded to 38; back again, 38 * 2540 / 96 = 1005.4, rounded to
    // 1005.
    EXPECT_EQ(page.PbCoordToPixelCoord(1005), 38);
    EXPECT_EQ(page.PixelCoordToPbCoord(38), 1005);
    panneau.resize(5, 10);
    // 5 pixels across 8.27 inches come to about 0.6 per inch, and the result is 1 and not 0.
    EXPECT_EQ(page.ppp(), 1);

    // The column step is 508 until a positive value replaces it; 0 and -1 both leave the default
    // in force.
    EXPECT_EQ(page.IncX(), 508);
    page.SetLeDecalageX(-1);
    EXPECT_EQ(page.IncX(), 508);
    page.SetLeDecalageX(600);
    EXPECT_EQ(page.IncX(), 600);
    page.SetLeDecalageX(0);
    EXPECT_EQ(page.NbMarque(), 37);
    EXPECT_EQ(page.GaucheMini(), 1005);
    // The side margins change places on a back page: 968 is the right margin of the front.
    page.recto = false;
    EXPECT_EQ(page.GaucheMini(), 968);
    page.recto = true;

    EXPECT_EQ(page.MargeHaut(), 1500);
    EXPECT_EQ(page.HauteurUtile(), 29700 - 1700 - 1500);
    EXPECT_EQ(page.LargeurEffective(), 21000 - 1005 - 968);
    EXPECT_EQ(page.MargeGauchePDG(), 1005);
    page.SetRespectDistanceOMR(true);
    EXPECT_EQ(page.MargeGauchePDG(), 1077);
    EXPECT_EQ(page.LePlusBas(), -1);
    EXPECT_EQ(page.DessinLePlusBas(), nullptr);
    // This drawing reaches down to 1500 + 400 = 1900 and the next one to 1500. The lower one is
    // added first, so the answer has to come from the positions and not from the order of adding.
    TOMR_GCustom* a = Dessin(page, 1077, 1500);
    Dessin(page, 1077, 1100);
    EXPECT_EQ(page.DessinLePlusBas(), a);
    EXPECT_EQ(page.LePlusBas(), 1900);
    EXPECT_EQ(page.TraduitLegende(QStringLiteral("Oui")), QStringLiteral("Oui"));

    // A back page's drawings move so that the box of reader column c lands
    // in the cell the back grid draws for it (columns 88 - c from the
    // printable right margin + 50): 308, where the margins' difference
    // (330) left every box 0.22 mm right of its cell.
    EXPECT_EQ(page.DecalageVerso(), 308);
    // The offset depends on the step, so it is asked for again at each one. With step 508 and c =
    // 1, gauche is 19365 and 19365 + 308 = 19673; colonneVerso is 87, and 1385 + 36 * 508 gives
    // the same 19673.
    for (qint32 pas : {508, 600}) {
        page.SetLeDecalageX(pas);
        for (qint32 c : {1, 19, 37}) {
            SCOPED_TRACE(std::to_string(pas) + " " + std::to_string(c));
            const qint32 gauche = 21000 - 1335 - 300 - (c - 1) * pas;
            const qint32 colonneVerso = page.NbMarque() - c + 51;
            EXPECT_EQ(gauche + page.DecalageVerso(), 1335 + 50 + (colonneVerso - 51) * pas);
        }
    }
    page.SetLeDecalageX(0);
}

TEST(PageAvecPb, DessinsParCouche)
{
    TPageAvecPb page(nullptr, QDir::tempPath());
    QList<TOMRCompteur*> d;
    // The page paints layers 0 and 4 and leaves out 5 and -1.
    for (qint32 couche : {0, 4, 5, -1}) {
        auto c = CreeOMR<TOMRCompteur>(&page);
        c->FPlace = TRect{1000, 1000, 2000, 2000};
        c->SetArrierePlan(couche);
        c->SetShowCadre(true);
        // The plain pointer is taken before release(), after which c is empty.
        d.append(c.get());
        page.AjouteEnfant(c.release());
    }
    d.at(0)->base = true;
    QImage image(200, 200, QImage::Format_RGB32);
    QPainter painter(&image);
    TCanvas canvas(painter);
    TMarlCanvas cv(&canvas);
    page.DessineDessins(cv, 96, 0, 0, TRect{0, 0, 200, 200});
    // The second pass runs with frames asked for. Since cadreAuPaint keeps the last paint only,
    // the frame checks below are about this pass, while the count of 2 covers both.
    page.FAffCadreDessin = true;
    page.DessineDessins(cv, 96, 0, 0, TRect{0, 0, 200, 200});
    EXPECT_EQ(d.at(0)->peint, 2);
    EXPECT_EQ(d.at(1)->peint, 2);
    EXPECT_EQ(d.at(2)->peint, 0);
    EXPECT_EQ(d.at(3)->peint, 0);
    // Frames show only for base types while the page asks, and the drawings
    // keep their own switch.
    EXPECT_TRUE(d.at(0)->cadreAuPaint);
    EXPECT_FALSE(d.at(1)->cadreAuPaint);
    for (TOMRCompteur* c : d)
        EXPECT_TRUE(c->ShowCadre());
    // Outside the painted area nothing is asked to paint.
    page.DessineDessins(cv, 96, 0, 0, TRect{0, 0, 10, 10});
    // At 96 per inch the drawings start near pixel 38, beyond the 10 by 10 area, so the count
    // stays at 2.
    EXPECT_EQ(d.at(0)->peint, 2);
}

TEST(PageAvecPb, DeplaceDansLimites)
{
    TPageAvecPb page(nullptr, QDir::tempPath());
    struct Cas
    {
        const char* nom;
        qint32 haut;
        TDirection direction;
        bool tient;
        bool versPage;
        qint32 hautApres;
    };
    // Bottom limit 29700 - 1700 = 28000, top margin 1500.
    const Cas cas[] = {
        {"bas dans la page", 2000, TDirection::dBas, true, false, 2400},
        {"bas au-dela de la marge", 27500, TDirection::dBas, false, true, 27500},
        {"bas juste a la marge", 27200, TDirection::dBas, true, false, 27600},
        {"haut dans la page", 2000, TDirection::dHaut, true, false, 1600},
        {"haut au-dessus de la marge", 1700, TDirection::dHaut, false, true, 1700},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        TOMR_GCustom* d = Dessin(page, 2000, c.haut);
        // With calculer true the move is only tried and the drawing stays put, so the second call
        // starts from the same place and really moves it. The trial has to come first.
        for (bool calculer : {true, false}) {
            // Starts as the opposite of the expected value, so a call that leaves it untouched
            // fails.
            bool vers = !c.versPage;
            const bool tient = d->DeplaceDansLimites(d, nullptr, vers, calculer, 1, c.direction);
            EXPECT_EQ(tient, c.tient);
            EXPECT_EQ(vers, c.versPage);
            EXPECT_EQ(d->Haut(), calculer ? c.haut : c.hautApres);
        }
    }
    // One step to the left of this place is the margin itself, which is allowed; the next step is
    // refused and leaves the drawing at 1005.
    TOMR_GCustom* g = Dessin(page, 1005 + 508, 5000);
    bool vers = false;
    EXPECT_TRUE(g->DeplaceDansLimites(g, nullptr, vers, false, 1, TDirection::dGauche));
    EXPECT_FALSE(g->DeplaceDansLimites(g, nullptr, vers, false, 1, TDirection::dGauche));
    EXPECT_EQ(g->Gauche(), 1005);
    // After one step the right edge is at 20032, exactly 21000 - 968.
    TOMR_GCustom* dr = Dessin(page, 21000 - 968 - 1000 - 508, 6000);
    EXPECT_TRUE(dr->DeplaceDansLimites(dr, nullptr, vers, false, 1, TDirection::dDroite));
    EXPECT_FALSE(dr->DeplaceDansLimites(dr, nullptr, vers, false, 1, TDirection::dDroite));
}

TEST(PageAvecPb, DeplacementDUnDessinBloque)
{
    TPageAvecPb page(nullptr, QDir::tempPath());
    TOMR_GCustom* envoyeur = Dessin(page, 2000, 2000);
    TOMR_GCustom* bloque = Dessin(page, 2000, 3000);
    bloque->SetBloque(true);
    bool deplacer = true, vers = false;
    QList<TCustomOMR*> versAutrePage;
    EXPECT_EQ(
        bloque->Deplacement(envoyeur, nullptr, TDirection::dBas, 1, deplacer, vers, false, &versAutrePage),
        1);
    // The refusal comes back through deplacer; the return value is 1 all the same.
    EXPECT_FALSE(deplacer);
    EXPECT_EQ(bloque->Haut(), 3000);
    // Its locked section is the sender: it moves with it.
    envoyeur->SetBloque(true);
    bloque->SetSection(envoyeur);
    bloque->Deplacement(envoyeur, nullptr, TDirection::dBas, 1, deplacer, vers, false, &versAutrePage);
    // deplacer went in as false from the call before, so the move itself has set it to true.
    EXPECT_TRUE(deplacer);
    EXPECT_EQ(bloque->Haut(), 3400);
    // Down past the bottom margin: listed for the next page.
    TOMR_GCustom* bas = Dessin(page, 2000, 27800);
    bas->Deplacement(bas, nullptr, TDirection::dBas, 1, deplacer, vers, false, &versAutrePage);
    EXPECT_FALSE(deplacer);
    EXPECT_TRUE(vers);
    // The same list served all three calls, so this also shows that the two moves of the locked
    // drawing added nothing to it.
    EXPECT_EQ(versAutrePage, QList<TCustomOMR*>{bas});
}

TEST(PageAvecPb, NumerosClassiquesDeLaPage)
{
    TPageAvecPb page(nullptr, QDir::tempPath());
    EXPECT_EQ(page.NumVultarFirst(), 0);
    EXPECT_EQ(page.NumVultarLast(), 0);
    auto q1 = CreateObjetDV<TDVQuali>(nullptr);
    auto q2 = CreateObjetDV<TDVQuali>(nullptr);
    auto r = CreateObjetDV<TDVReponse>(nullptr);
    q1->SetNoVulQuestion(7);
    q2->SetNoVulQuestion(3);
    // 12 is the highest number but belongs to a TDVReponse, which the page leaves out, as it does
    // the drawing without an object. The first number is the smallest, 3, although 7 is higher up
    // the page.
    r->SetNoVulQuestion(12);
    Dessin(page, 2000, 2000)->SetObjSaisie(q1.get());
    Dessin(page, 2000, 3000)->SetObjSaisie(q2.get());
    Dessin(page, 2000, 4000)->SetObjSaisie(r.get());
    Dessin(page, 2000, 5000);
    EXPECT_EQ(page.NumVultarFirst(), 3);
    EXPECT_EQ(page.NumVultarLast(), 7);
}
