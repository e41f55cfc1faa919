/*
 * Tests a page drawing class from its stored bytes to its painted shadow. A record is a
 * length-prefixed class name, a total length, a base block and the class's own block, and the
 * helpers write an object and read it back through a temporary page. The other tests cover setter
 * limits, snapping to the vertical grid, and linked drawings that follow a move. Positions are in
 * hundredths of a millimetre.
 */
#include "paper/layout/tcustompage.h"
#include "paper/layout/tomr_gcustom.h"
#include "platform/tmemorystream.h"
#include "support/golden.h"

#include <gtest/gtest.h>
#include <QDir>

namespace {

// The base block is 0x5C = 92 bytes after its length, and the class's own block below is 0x13 =
// 19. With both length fields that makes 96 + 23 = 119, the 0x77 expected as the record's total.
const char* const kGCustomBase =
    "5C000000 00 00000000 00000000 00000000 00000000 01 01 FFFFFF00 FFFFFFFF 00000000 00000000"
    " 00000000 01 00000000 FFFFFFFF 01 01 00000000 00000000 00000000 00000000 00 03 00 64000000"
    " FFFFFFFF 00000000 00000000 00 01 00 00000000";
const char* const kGCustomBloc = "13000000 FFFFFF00 00000000 00 00 01000000 01 FFFFFFFF";

QByteArray GCustomEcrit(TCustomOMR& d)
{
    TMemoryStream s;
    d.Savetostream(s);
    return s.Data();
}

std::unique_ptr<TOMR_GCustom> GCustomRelu(const QByteArray& octets)
{
    TCustomPage page(QDir::tempPath());
    TMemoryStream s(octets);
    const qint32 i = page.LoadEnfant(s);
    // A negative index means that the page took no child from the record.
    if (i < 0)
        return nullptr;
    TCustomOMR* d = page.GetEnfant(i);
    // The object is still used after this call, which takes it off the page without freeing it.
    // Its parent is then cleared because the page ends with this function while the caller keeps
    // the object.
    page.DeleteEnfant(i);
    d->SetParent(nullptr);
    return std::unique_ptr<TOMR_GCustom>(dynamic_cast<TOMR_GCustom*>(d));
}

} // namespace

TEST(TOMR_GCustom, OctetsParDefautEtRelecture)
{
    RegisterPaperOMRClasses();
    auto d = CreeOMR<TOMR_GCustom>(nullptr);
    const QByteArray attendu =
        Hex("0C") + QByteArray("TOMR_GCustom") + Hex("77000000") + Hex(kGCustomBase) + Hex(kGCustomBloc);
    const QByteArray octets = GCustomEcrit(*d);
    EXPECT_TRUE(BytesEqual(attendu, octets));
    auto relu = GCustomRelu(octets);
    ASSERT_NE(nullptr, relu);
    EXPECT_TRUE(BytesEqual(octets, GCustomEcrit(*relu)));

    for (qint32 n : {8, 9, 10})
        d->IdxFlottantsLies.Add(n);
    d->SetShowCadre(true);
    d->SetWidthCadre(3);
    d->SetColorBackGround(0x123456);
    const QByteArray avecFlottants = GCustomEcrit(*d);
    // Skips the name's length byte, its 12 letters and the 4-byte total, so that bloc starts at
    // the base block's length.
    const QByteArray bloc = avecFlottants.mid(1 + 12 + 4);
    // Three linked indexes add 3 * 4 = 12 bytes: 0x5C becomes 0x68. They are stored ahead of the
    // value 100, which moves from offset 69 to 81 in the block.
    EXPECT_TRUE(BytesEqual(Hex("68000000"), bloc.left(4)));
    EXPECT_TRUE(BytesEqual(Hex("64000000"), bloc.mid(4 + 81, 4)));
    auto relu3 = GCustomRelu(avecFlottants);
    ASSERT_NE(nullptr, relu3);
    EXPECT_TRUE(relu3->ShowCadre());
    EXPECT_EQ(3, relu3->WidthCadre());
    EXPECT_FALSE(relu3->TransparentG());
    EXPECT_TRUE(BytesEqual(avecFlottants, GCustomEcrit(*relu3)));
}

TEST(TOMR_GCustom, BlocAbsentVideOuCoupe)
{
    RegisterPaperOMRClasses();
    const QByteArray base = Hex(kGCustomBase);
    struct Cas
    {
        const char* nom;
        QByteArray bloc;
        TColor fond;
        qint32 largeurCadre;
        bool transparent;
        qint32 objGauche;
    };
    // Fields beyond the end of the block keep their defaults. The cut block has 14 bytes, enough
    // for the frame width 5 but not for the transparency flag or the last number; the full one
    // ends with 0x2710 = 10000.
    const Cas cas[] = {
        {"absent", QByteArray(), 0xFFFFFF, 1, true, -1},
        {"longueur 0", Hex("00000000"), 0xFFFFFF, 1, true, -1},
        {"coupe apres WidthCadre", Hex("0E000000 56341200 00000000 01 00 05000000"), 0x123456, 5, true, -1},
        {"complet", Hex("13000000 56341200 00000000 01 00 05000000 00 10270000"), 0x123456, 5, false, 10000},
    };
    for (const Cas& c : cas) {
        const QByteArray corps = base + c.bloc;
        // The record's length covers the base block and whatever the case adds after it.
        const qint32 L = qint32(corps.size());
        const QByteArray enr = Hex("0C") + QByteArray("TOMR_GCustom")
                               + QByteArray(reinterpret_cast<const char*>(&L), 4) + corps;
        auto d = GCustomRelu(enr);
        ASSERT_NE(nullptr, d) << c.nom;
        EXPECT_EQ(c.fond, d->ColorBackGround()) << c.nom;
        EXPECT_EQ(c.largeurCadre, d->WidthCadre()) << c.nom;
        EXPECT_EQ(c.transparent, d->TransparentG()) << c.nom;
        EXPECT_EQ(c.objGauche, d->LargeurObjGauche()) << c.nom;
    }
}

TEST(TOMR_GCustom, CadreEtAccrochageALaGrille)
{
    auto d = CreeOMR<TOMR_GCustom>(nullptr);
    struct Largeur { qint32 valeur, attendu; };
    // The accepted range is 0 to 10. A value outside is ignored, not clamped: 11 leaves the 1 set
    // just before.
    const Largeur largeurs[] = {{11, 1}, {-1, 1}, {0, 0}, {10, 10}};
    for (const Largeur& l : largeurs) {
        d->SetWidthCadre(1);
        d->SetWidthCadre(l.valeur);
        EXPECT_EQ(l.attendu, d->WidthCadre()) << l.valeur;
    }

    TCustomPage page(QDir::tempPath());
    auto g = CreeOMR<TOMR_GCustom>(&page);
    g->FPlace = TRect{0, 1800, 100, 2000};
    page.AjouteEnfant(g.get()); // start position 1800
    struct Cas { qint32 souris, attendu; };
    // Snap positions are 400 apart counted from the start at 1800, and the nearest is taken: 1700
    // gives 1800 and 900 gives 1000. 600 would be the next step up the page, but the result does
    // not go below 1000.
    const Cas cas[] = {{1700, 1800}, {1400, 1400}, {900, 1000}, {600, 1000}};
    for (const Cas& c : cas)
        EXPECT_EQ(c.attendu, g->HautMouseToHautOK(c.souris)) << c.souris;
    // g owns the drawing and is destroyed before page, so the page must drop its pointer first.
    page.DeleteCetEnfant(g.get());
}

#include "paper/layout/tmarlcanvas.h"
#include "platform/tcanvas.h"

#include <QImage>
#include <QPainter>

TEST(TOMR_GCustom, OmbreEtPivotPaysage)
{
    // One inch square at 600 dpi: 600 pixels; the shadow 100/100 is 24 px off.
    QImage image(700, 700, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        TCanvas canvas(painter);
        TMarlCanvas cv(&canvas);
        auto d = CreeOMR<TOMR_GCustom>(nullptr);
        d->FPlace = TRect{0, 0, 2540, 2540};
        d->EffectOmbre = true;
        // An offset of 100 is one millimetre: 100 * 600 / 2540 = 23.6, which rounds to 24 pixels.
        d->OmbreDecX = 100;
        d->OmbreDecY = 100;
        d->OmbreColor = 0x0000FF; // red
        d->Paint(600, cv, 0, 0);
        EXPECT_FALSE(d->MustRefresh());
    }
    const QRgb rouge = qRgb(255, 0, 0);
    EXPECT_EQ(rouge, image.pixel(24, 24));
    // Without a pen the fill stops one pixel short of the right and bottom edges.
    EXPECT_EQ(rouge, image.pixel(622, 622));
    EXPECT_NE(rouge, image.pixel(23, 300));
    EXPECT_NE(rouge, image.pixel(300, 23));
    EXPECT_NE(rouge, image.pixel(623, 300));

    TCustomPage page(QDir::tempPath());
    auto g = CreeOMR<TOMR_GCustom>(&page);
    qint32 x = 100, y = 200;
    g->PivotePaysageSCA(x, y, 0, 0, 0, 0);
    // The point is changed in place, and the old y becomes the new x.
    EXPECT_EQ(200, x);
    EXPECT_EQ(1970, y);
}

TEST(TOMR_GCustom, FlottantsLiesSuiventLeDessin)
{
    auto d = CreeOMR<TOMR_GCustom>(nullptr);
    auto f = CreeOMR<TOMR_GCustom>(nullptr);
    d->FPlace = TRect{1000, 2000, 3000, 2400};
    f->FPlace = TRect{3100, 1900, 3300, 2000};
    d->FlottantsLies = {f.get()};
    // The offsets have to be saved before the move and applied after it. f starts 2100 right of d
    // and 100 above it, so with d at (500, 5000) it lands at (2600, 4900) and keeps its size of
    // 200 by 100.
    d->SauvPosFlottants();
    d->SetHaut(5000);
    d->SetGauche(500);
    d->PlacePosFlottants();
    EXPECT_EQ((TRect{2600, 4900, 2800, 5000}), f->VraiPlace());
    // The list holds plain pointers and f is destroyed before d, so it is emptied while f still
    // exists.
    d->FlottantsLies.clear();
}
