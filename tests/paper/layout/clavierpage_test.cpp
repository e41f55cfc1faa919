// Editing a design page on its panel: clicks raised to the owner, what a
// click selects, the selection drawn on the panel, the multi-selection, and
// the keys typed into the panel: moves, resizes, the automatic displacement
// and the room made for a drawing arriving from another page.
#include "paper/layout/centiemes.h"
#include "paper/layout/tflottantrectangle.h"
#include "paper/layout/tgpagelistconception.h"
#include "paper/layout/tomr_gcustom.h"
#include "paper/layout/tpageavecpbomr.h"
#include "paper/layout/tpanelptbx.h"
#include "survey/questions/tdvquali.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QImage>
#include <QTest>

namespace {

// A drawing of a base type (they check the top margin and the previous
// drawing), logging the automatic displacement's calls.
class TOMRBase : public TOMR_GCustom
{
public:
    bool IsTypeDeBase() const override { return true; }
    qint32 Deplacement(TCustomOMR* Sender, TCustomOMR* ObjSrce, TDirection Direction, qint32 Decal,
                       bool& Deplacer, bool& VersPageDifferente, bool Calculer,
                       QList<TCustomOMR*>* Lst) override
    {
        // Logged before the base method runs, so the journal keeps the order in which drawings are
        // entered, even if that call goes on to reach others. The flag tells planning (true) from
        // carrying out (false).
        if (journal != nullptr)
            journal->append({this, Calculer});
        return TOMR_GCustom::Deplacement(Sender, ObjSrce, Direction, Decal, Deplacer, VersPageDifferente,
                                         Calculer, Lst);
    }
    // Null unless a test sets it, and then nothing is logged. The list belongs to the test and has
    // to outlive the moves it records.
    QList<QPair<TCustomOMR*, bool>>* journal = nullptr;
};

// The page takes the drawing over through release(), so the returned pointer is only borrowed and
// is valid no longer than the page keeps the drawing. The place is set before the page receives
// it.
template <class T = TOMRBase> T* Ajoute(TCustomPage& Page, const TRect& Place)
{
    auto d = CreeOMR<T>(&Page);
    d->FPlace = Place;
    T* brut = d.get();
    Page.AjouteEnfant(d.release());
    return brut;
}

} // namespace

// Members are destroyed in reverse order of declaration: the page goes first, while its panel and
// the floating drawings it points to still exist. Moving the page above them would reverse that.
class ClavierPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // An A4 sheet at 96 dpi: places are in hundredths of a millimetre, so 21000 / 2540 * 96
        // gives about 794 pixels and 29700 gives about 1123. Panel pixels can then be compared
        // with Place(96).
        panneau.resize(794, 1123);
        page = std::make_unique<TPageAvecPbOMR>(&panneau, QDir::tempPath());
        page->SetAbsoluteIndex(0);
        page->AccrocheClavier();
        // Counts the layout requests, so that a test can tell a move that asks for a new layout
        // from one that doesn't.
        page->OnRefaitMEP = [this](TPageAvecPb*, bool) { ++refaitMEP; };
    }
    void Touche(int Key, Qt::KeyboardModifiers Shift = Qt::NoModifier)
    {
        QTest::keyClick(&panneau, Qt::Key(Key), Shift);
    }
    // Floating drawings belong to the document's floating list, not to the
    // page: the test keeps them, past the page.
    TFlottantRectangle* Flottant(const TRect& Place)
    {
        auto f = CreeOMR<TFlottantRectangle>(page.get());
        f->FPlace = Place;
        page->AjouteEnfant(f.get());
        // Only the owning pointer moves into the vector. The drawing stays at the same address,
        // even when the vector grows, so the pointer given to the page stays good.
        flottants.push_back(std::move(f));
        return flottants.back().get();
    }
    TPanelPtbx panneau;
    std::vector<std::unique_ptr<TFlottantRectangle>> flottants;
    std::unique_ptr<TPageAvecPbOMR> page;
    int refaitMEP = 0;
};

TEST_F(ClavierPage, ClicSelectionEtCadre)
{
    QPoint clic;
    page->OnMouseDownOMRInterf = [&](TPageAvecPbOMR* Sender, Qt::MouseButton, Qt::KeyboardModifiers, int X,
                                     int Y) {
        EXPECT_EQ(Sender, page.get());
        clic = QPoint(X, Y);
    };
    QTest::mouseClick(&panneau, Qt::LeftButton, Qt::NoModifier, QPoint(120, 200));
    EXPECT_EQ(clic, QPoint(120, 200));

    // Overlapping drawings: the top edge nearest the click wins, the later
    // one on ties.
    TOMRBase* a = Ajoute(*page, TRect{2000, 2000, 8000, 6000});
    TOMRBase* b = Ajoute(*page, TRect{2000, 3000, 8000, 6000});
    TOMRBase* c = Ajoute(*page, TRect{2000, 3000, 8000, 6000});
    // At height 2400 only the first drawing is under the point, since the other two start at 3000.
    // At 3100 all three are: the first one's top is 1100 away, the others' 100, and the last added
    // wins that tie.
    EXPECT_TRUE(page->SelectionneEnXY(3000, 2400));
    EXPECT_EQ(page->Sel(), a);
    page->SetSel(nullptr);
    EXPECT_TRUE(page->SelectionneEnXY(3000, 3100));
    EXPECT_EQ(page->Sel(), c);
    // To the right of every drawing, whose right edges are all at 8000. A miss returns false and
    // also drops the previous selection.
    EXPECT_FALSE(page->SelectionneEnXY(9000, 3500));
    EXPECT_EQ(page->Sel(), nullptr);
    // Mask mode hits only background drawings, and out of it never them.
    b->FDeFond = true;
    page->FModeMasque = true;
    EXPECT_TRUE(page->SelectionneEnXY(3000, 3100));
    EXPECT_EQ(page->Sel(), b);
    page->FModeMasque = false;
    page->SetSel(nullptr);
    // With c not selectable and b a background drawing, only a is left, although its top edge is
    // the farthest from the click.
    c->FCanBeSelect = false;
    EXPECT_TRUE(page->SelectionneEnXY(3000, 3100));
    EXPECT_EQ(page->Sel(), a);
    c->FCanBeSelect = true;

    // A drawing of another page is not selected.
    c->SetNumPage(3);
    EXPECT_FALSE(page->SelectionneDessin(c));
    EXPECT_NE(page->Sel(), c);

    // The dotted frame and the handles around the selection on the panel.
    ASSERT_TRUE(page->SelectionneDessin(a));
    const TRect r = a->Place(96);
    // A fixed 32-bit format lets each pixel be compared directly with an opaque qRgb value,
    // whatever format the grab returns.
    QImage image = panneau.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const auto noir = [&](int x, int y) { return image.pixel(x, y) == qRgb(0, 0, 0); };
    const auto blanc = [&](int x, int y) { return image.pixel(x, y) == qRgb(255, 255, 255); };
    int pointsCadre = 0;
    // Ten pixels are left out at each end to keep clear of the corner handles. More than 20 black
    // pixels prove that a line is drawn, and fewer than the number scanned prove that it has gaps.
    for (int x = r.Left + 10; x < r.Right - 10; ++x)
        pointsCadre += noir(x, r.Top);
    EXPECT_GT(pointsCadre, 20);
    EXPECT_LT(pointsCadre, r.Width() - 20);
    // A handle: 6 pixels, black outline, white inside, at each corner.
    EXPECT_TRUE(noir(r.Right - 3, r.Bottom - 3));
    EXPECT_TRUE(noir(r.Right + 2, r.Bottom + 2));
    EXPECT_TRUE(blanc(r.Right + 1, r.Bottom - 1));
    EXPECT_TRUE(noir(r.Left - 3, r.Top + r.Height() / 2));
    page->StopDeplacement();
    image = panneau.grab().toImage().convertToFormat(QImage::Format_RGB32);
    pointsCadre = 0;
    // The scan now runs past both corners and also reads the row 3 pixels above the edge, so a
    // handle left behind would be counted as well as the frame.
    for (int x = r.Left - 4; x < r.Right + 4; ++x)
        pointsCadre += noir(x, r.Top) + noir(x, r.Top - 3);
    EXPECT_EQ(pointsCadre, 0);
}

TEST_F(ClavierPage, CadreDeplaceDeMoinsDUnMillimetre)
{
    TOMRBase* d = Ajoute(*page, TRect{2000, 2000, 4000, 3000});
    ASSERT_TRUE(page->SelectionneDessin(d, false));
    // The frame is in panel pixels, the drawing in hundredths of a millimetre. A shift of 80,
    // about 3 pixels, is under a millimetre: the drawing stays and no layout is asked for. The
    // later shift to 3000 is a full 1000 and is applied.
    page->Selrect.Left = page->PbCoordToPixelCoord(2000 + 80);
    EXPECT_FALSE(page->ApresDeplaOuRedim(Qt::NoModifier));
    EXPECT_EQ(d->Gauche(), 2000);
    EXPECT_EQ(refaitMEP, 0);
    page->Selrect.Left = page->PbCoordToPixelCoord(3000);
    EXPECT_TRUE(page->ApresDeplaOuRedim(Qt::NoModifier));
    // The expected edge is converted back from the frame's pixel, since a pixel is about 26 units
    // wide and the result need not be exactly 3000.
    EXPECT_EQ(d->Gauche(), page->PixelCoordToPbCoord(page->Selrect.Left));
    EXPECT_EQ(refaitMEP, 1);
}

TEST_F(ClavierPage, RepartitionDeFlottants)
{
    QList<TCustomOMR*> f;
    // Deliberately not in order from left to right. The drawings span 0 to 7000 and take up 3000
    // of it, which leaves 4000 for two gaps of 2000. The middle one therefore goes from 1500 to
    // 3000, and the outer two stay.
    for (qint32 g : {1500, 0, 6000}) {
        auto* r = Flottant(TRect{g, 2000, g + 1000, 2500});
        f.append(r);
        page->FTlMultiSelect.append(r);
    }
    page->MultiSelection_Aligner(TPageAvecPb::TAlignement::msaRepartirHoriz);
    EXPECT_EQ(f.at(0)->Gauche(), 3000);
    EXPECT_EQ(f.at(1)->Gauche(), 0);
    EXPECT_EQ(f.at(2)->Gauche(), 6000);
    // One drawing alone has no gap to share and stays.
    page->FTlMultiSelect = {f.at(0)};
    page->MultiSelection_Aligner(TPageAvecPb::TAlignement::msaRepartirVerti);
    EXPECT_EQ(f.at(0)->Haut(), 2000);
}

TEST_F(ClavierPage, ToucheDePlacement)
{
    TOMRBase* d = Ajoute(*page, TRect{5000, 5000, 7000, 6000});
    page->SetSel(d);
    QList<TCustomOMR*> versPrecedente;
    page->OnMovePreviousPage = [&](TPageAvecPbOMR*, TCustomOMR* x) { versPrecedente.append(x); };
    struct Cas
    {
        const char* nom;
        TRect place;
        int key;
        Qt::KeyboardModifiers shift;
        bool bloquee;
        TRect apres;
    };
    // The right limit for a drawing's edge, 20032. A plain arrow moves by 100 vertically and 508
    // horizontally, so an edge at 19932 would land on 20440 and the move is refused. With FBloquee
    // set the same move goes through, ending 408 past the limit.
    const qint32 droite = 21000 - 968;
    // Converts to pixels and back, with the same rounding as a resize. Even an edge that the key
    // doesn't move goes through it, so the plain value could differ by a few units.
    const auto rt = [this](qint32 v) { return page->PixelCoordToPbCoord(page->PbCoordToPixelCoord(v)); };
    const Cas cas[] = {
        {"haut", {5000, 5000, 7000, 6000}, Qt::Key_Up, Qt::NoModifier, false, {5000, 4900, 7000, 5900}},
        {"bas", {5000, 5000, 7000, 6000}, Qt::Key_Down, Qt::NoModifier, false, {5000, 5100, 7000, 6100}},
        {"gauche", {5000, 5000, 7000, 6000}, Qt::Key_Left, Qt::NoModifier, false, {4492, 5000, 6492, 6000}},
        {"haut sous la marge",
         {5000, 1550, 7000, 2000},
         Qt::Key_Up,
         Qt::NoModifier,
         false,
         {5000, 1550, 7000, 2000}},
        {"droite a la marge",
         {5000, 5000, droite - 100, 6000},
         Qt::Key_Right,
         Qt::NoModifier,
         false,
         {5000, 5000, droite - 100, 6000}},
        {"droite page bloquee",
         {5000, 5000, droite - 100, 6000},
         Qt::Key_Right,
         Qt::NoModifier,
         true,
         {5508, 5000, droite + 408, 6000}},
        // 20 pixels or less wide: Shift+Left keeps the width.
        // The resized rectangle comes back from panel pixels.
        {"etroit",
         {5000, 5000, 5500, 6000},
         Qt::Key_Left,
         Qt::ShiftModifier,
         false,
         {5000, 5000, rt(5500), rt(6000)}},
        {"redim gauche",
         {5000, 5000, 7000, 6000},
         Qt::Key_Left,
         Qt::ShiftModifier,
         false,
         {5000, 5000, page->PixelCoordToPbCoord(page->PbCoordToPixelCoord(7000) - 10), rt(6000)}},
        {"redim bas",
         {5000, 5000, 7000, 6000},
         Qt::Key_Down,
         Qt::ShiftModifier,
         false,
         {5000, 5000, rt(7000), page->PixelCoordToPbCoord(page->PbCoordToPixelCoord(6000) + 10)}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Place and blocking are set again for each case, so no case starts from the result of the
        // one before. The drawing stays selected throughout, which the last check confirms.
        d->FPlace = c.place;
        page->FBloquee = c.bloquee;
        versPrecedente.clear();
        Touche(c.key, c.shift);
        EXPECT_EQ(d->VraiPlace(), c.apres);
        // Only the drawing that is too close to the top to rise by 100 is offered to the previous
        // page. The handler just records it, so its place stays the same.
        EXPECT_EQ(versPrecedente.isEmpty(), std::string(c.nom) != "haut sous la marge");
    }
    EXPECT_EQ(page->Sel(), d);
}

TEST_F(ClavierPage, ConteneursEtElement)
{
    TOMRBase* ext = Ajoute(*page, TRect{2000, 2000, 10200, 8000});
    TOMRBase* in = Ajoute(*page, TRect{2500, 2500, 10000, 7000});
    TOMRBase* d = Ajoute(*page, TRect{3000, 3000, 9900, 4000});
    in->Pere = ext;
    d->Pere = in;
    page->SetSel(d);
    // Out of its container: the container and every enclosing one short of
    // the new edge widen to it.
    Touche(Qt::Key_Right);
    EXPECT_EQ(d->Gauche(), 3508);
    EXPECT_EQ(in->Droite(), 10508);
    EXPECT_EQ(ext->Droite(), 10508);
    // Down inside a container is the container's to decide; this one refuses,
    // and a drawing that stayed does not report a move.
    bool fin = true;
    page->OnFinDeplacement = [&](TPageAvecPbOMR*, TCustomOMR*, TDirection, bool Reussi) { fin = Reussi; };
    Touche(Qt::Key_Down);
    EXPECT_EQ(d->Haut(), 3000);
    EXPECT_FALSE(fin);

    // Each move of an element's drawing asks once for the layout.
    auto q = CreateObjetDV<TDVQuali>(nullptr);
    TOMRBase* e = Ajoute(*page, TRect{12000, 5000, 14000, 6000});
    e->SetObjSaisie(q.get());
    page->SetSel(e);
    refaitMEP = 0;
    Touche(Qt::Key_Down);
    Touche(Qt::Key_Left);
    EXPECT_EQ(refaitMEP, 2);
    // The offset adds up over the moves: 100 down, then 508 to the left.
    EXPECT_EQ(e->PosRelative(), QPoint(-508, 100));
}

TEST_F(ClavierPage, ToucheEnvoyeeParUnGestionnaireIgnoree)
{
    TOMRBase* d = Ajoute(*page, TRect{5000, 5000, 7000, 6000});
    page->SetSel(d);
    // The handler types a key while the first move is still ending. That nested key has to be
    // dropped, or the drawing would reach 5200 at once and each move would set off another. The
    // key typed afterwards works, so the block doesn't outlast the move.
    page->OnFinDeplacement = [&](TPageAvecPbOMR*, TCustomOMR*, TDirection, bool) { Touche(Qt::Key_Down); };
    Touche(Qt::Key_Down);
    EXPECT_EQ(d->Haut(), 5100);
    page->OnFinDeplacement = nullptr;
    Touche(Qt::Key_Down);
    EXPECT_EQ(d->Haut(), 5200);
}

TEST_F(ClavierPage, MultiSelectionSansPasDeGrille)
{
    // With this value the arrows move floating drawings by 10 units, in place of the larger steps
    // used for ordinary drawings. One key shifts both drawings, which keeps the distance between
    // them.
    page->FPasDeGrilleFlottant = -1;
    auto* f1 = Flottant(TRect{2000, 2000, 3000, 3000});
    auto* f2 = Flottant(TRect{4000, 2000, 5000, 3000});
    page->FTlMultiSelect = {f1, f2};
    Touche(Qt::Key_Right);
    EXPECT_EQ(f1->Gauche(), 2010);
    EXPECT_EQ(f2->Gauche(), 4010);
    Touche(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(f1->Height(), 1010);
}

// Each arrow on a floating drawing, selected alone or in a multi-selection:
// it moves, or with Shift grows or shrinks by its bottom or right edge; up
// and left go back.
TEST_F(ClavierPage, FlechesSurFlottants)
{
    page->FPasDeGrilleFlottant = -1;
    auto* f = Flottant(TRect{2000, 2000, 3000, 3000});
    struct Cas
    {
        int key;
        Qt::KeyboardModifiers shift;
        TRect apres;
    };
    const Cas cas[] = {
        {Qt::Key_Up, Qt::NoModifier, {2000, 1990, 3000, 2990}},
        {Qt::Key_Down, Qt::NoModifier, {2000, 2010, 3000, 3010}},
        {Qt::Key_Left, Qt::NoModifier, {1990, 2000, 2990, 3000}},
        {Qt::Key_Right, Qt::NoModifier, {2010, 2000, 3010, 3000}},
        {Qt::Key_Up, Qt::ShiftModifier, {2000, 2000, 3000, 2990}},
        {Qt::Key_Down, Qt::ShiftModifier, {2000, 2000, 3000, 3010}},
        {Qt::Key_Left, Qt::ShiftModifier, {2000, 2000, 2990, 3000}},
        {Qt::Key_Right, Qt::ShiftModifier, {2000, 2000, 3010, 3000}},
    };
    const auto place = [f] { return TRect{f->Gauche(), f->Haut(), f->Droite(), f->Bas()}; };
    for (const bool multi : {true, false}) {
        for (const Cas& c : cas) {
            SCOPED_TRACE(testing::Message() << (multi ? "multi " : "seul ") << c.key << " " << c.shift);
            // Each case starts again from the same 1000-unit square, so the expected places differ
            // from it by a single step of 10.
            f->FPlace = TRect{2000, 2000, 3000, 3000};
            if (multi) {
                page->FTlMultiSelect = {f};
            } else {
                // The list is emptied before the drawing is selected alone, so the second pass
                // exercises the single selection and not what the first pass left.
                page->FTlMultiSelect.clear();
                page->SetSel(f);
            }
            Touche(c.key, c.shift);
            EXPECT_EQ(place(), c.apres);
        }
    }
}

TEST_F(ClavierPage, PageDetruitePendantLeDeplacement)
{
    auto q = CreateObjetDV<TDVQuali>(nullptr);
    TOMRBase* d = Ajoute(*page, TRect{5000, 5000, 7000, 6000});
    d->SetObjSaisie(q.get());
    bool fin = false;
    page->OnFinDeplacement = [&](TPageAvecPbOMR*, TCustomOMR*, TDirection, bool) { fin = true; };
    // The page is destroyed from inside its own move, as an owner rebuilding its pages might do.
    // Once this handler returns, Deplacement2 must not use the page again: it still returns true,
    // but the end of the move is not announced.
    page->OnRefaitMEP = [&](TPageAvecPb*, bool) { page.reset(); };
    // The fixture's pointer is null once the handler has run, so the call goes through a plain
    // pointer taken beforehand.
    TPageAvecPbOMR* brute = page.get();
    brute->SetSel(d);
    EXPECT_TRUE(brute->Deplacement2(d, TDirection::dBas));
    EXPECT_EQ(page, nullptr);
    EXPECT_FALSE(fin);
    // The panel no longer reaches the page.
    Touche(Qt::Key_Down);
}

TEST_F(ClavierPage, DeplacementAutomatique)
{
    QList<QPair<TCustomOMR*, bool>> journal;
    QList<TOMRBase*> d;
    // Three drawings stacked with no space between them: 3000 to 3400, 3400 to 3800 and 3800 to
    // 4200. The first can't go down by 100 without pushing the other two.
    for (qint32 haut : {3000, 3400, 3800}) {
        d.append(Ajoute(*page, TRect{3000, haut, 6000, haut + 400}));
        d.back()->journal = &journal;
    }
    // Switches the arrow key to the automatic displacement, which plans the whole chain before it
    // moves anything.
    page->NouveauDeplacement = true;
    page->SetSel(d.at(0));
    Touche(Qt::Key_Down);
    // Planned from the end backwards, then carried out from the last record
    // backwards.
    const QList<QPair<TCustomOMR*, bool>> attendu = {{d.at(2), true},  {d.at(1), true},  {d.at(0), true},
                                                     {d.at(0), false}, {d.at(1), false}, {d.at(2), false}};
    EXPECT_EQ(journal, attendu);

    // A drawing off the page: false, and the end is still told.
    TOMRBase ailleurs;
    int fins = 0;
    bool reussi = true;
    page->OnFinDeplacement = [&](TPageAvecPbOMR*, TCustomOMR*, TDirection, bool R) {
        ++fins;
        reussi = R;
    };
    // Even a refused move calls the end handler, exactly once and with false. It also leaves the
    // in-progress flag down, so that later moves are not blocked.
    EXPECT_FALSE(page->DeplacementAuto(&ailleurs, TDirection::dBas, true, 1, nullptr));
    EXPECT_EQ(fins, 1);
    EXPECT_FALSE(reussi);
    EXPECT_FALSE(page->FEnCoursDeDeplacement);
}

TEST_F(ClavierPage, PlacePourUnDessinArrive)
{
    TOMRBase* a = Ajoute(*page, TRect{3000, 2000, 6000, 3000});
    TOMRBase* b = Ajoute(*page, TRect{3000, 26000, 6000, 27000});
    TOMRBase* c = Ajoute(*page, TRect{3000, 4000, 6000, 5000});
    TOMRBase* e = Ajoute(*page, TRect{3000, 27200, 6000, 27500});
    TOMRBase* arrive = Ajoute(*page, TRect{3000, 1500, 6000, 2500});
    QList<TCustomOMR*> rendus;
    page->OwnerOnChangePage = [&](TPageAvecPbOMR*, TCustomOMR* x, qint32 Direction) {
        EXPECT_EQ(Direction, 2);
        rendus.append(x);
    };
    page->MajApresChangementPage(arrive);
    // The arriving drawing is 1000 high, and 400 is added as spacing, so the drawings below its
    // top go down by 1400. The one at 26000 would end at 28400, too low for the page. It and the
    // one after it are handed to the owner without being moved.
    EXPECT_EQ(a->Haut(), 2000 + 1000 + 400);
    EXPECT_EQ(c->Haut(), 4000 + 1400);
    EXPECT_EQ(b->Haut(), 26000);
    EXPECT_EQ(arrive->Haut(), 1500);
    EXPECT_EQ(rendus, (QList<TCustomOMR*>{b, e}));
}

TEST_F(ClavierPage, PeutRedimClavier)
{
    TOMRBase* d = Ajoute(*page, TRect{3000, 3000, 4016, 3800});
    auto* f = Flottant(TRect{3000, 3000, 3558, 3450});
    struct Cas
    {
        TCustomOMR* dessin;
        TDirection direction;
        TRect place;
        bool peut;
    };
    // Most cases come in pairs on either side of a limit. An ordinary drawing can shrink from a
    // height of 800 or a width of 1016, a floating one from 450 or 558, and one unit less is
    // refused. To the right, an edge at 19524 plus a step of 508 lands exactly on the limit of
    // 20032.
    const Cas cas[] = {
        {d, TDirection::dHaut, {3000, 3000, 4016, 3800}, true},
        {d, TDirection::dHaut, {3000, 3000, 4016, 3799}, false},
        {f, TDirection::dHaut, {3000, 3000, 3558, 3450}, true},
        {f, TDirection::dHaut, {3000, 3000, 3558, 3449}, false},
        {d, TDirection::dGauche, {3000, 3000, 4016, 3800}, true},
        {d, TDirection::dGauche, {3000, 3000, 4015, 3800}, false},
        {f, TDirection::dGauche, {3000, 3000, 3558, 3450}, true},
        {f, TDirection::dGauche, {3000, 3000, 3557, 3450}, false},
        {d, TDirection::dBas, {3000, 3000, 4016, 27600}, true},
        {d, TDirection::dBas, {3000, 3000, 4016, 27601}, false},
        {d, TDirection::dDroite, {3000, 3000, 21000 - 968 - 508, 3800}, true},
        {d, TDirection::dDroite, {3000, 3000, 21000 - 968 - 507, 3800}, false},
        {f, TDirection::dDroite, {3000, 1400, 4000, 3800}, false},
    };
    for (const Cas& c : cas) {
        // The place is written directly and no key is sent: the method only answers whether a
        // resize would be allowed, so the cases don't affect one another.
        c.dessin->FPlace = c.place;
        EXPECT_EQ(page->PeutRedimClavier(c.dessin, c.direction), c.peut)
            << int(c.direction) << " " << c.place.Right << " " << c.place.Bottom;
    }
}

TEST(PageListeClavier, LaPageCouranteRecoitLesTouches)
{
    TPanelPtbx panneau;
    panneau.resize(794, 1123);
    TGPageListConception liste(QDir::tempPath());
    liste.SetWhereToDraw(&panneau);
    liste.AddPage(false, false, false);
    liste.AddPage(false, false, false);
    // The key handlers are set through TPageAvecPbOMR, so the list's pages have to be of that
    // type. A failed cast gives null and stops the test before it is used.
    auto* p0 = dynamic_cast<TPageAvecPbOMR*>(liste.DonnePageIdx(0));
    auto* p1 = dynamic_cast<TPageAvecPbOMR*>(liste.DonnePageIdx(1));
    ASSERT_NE(p0, nullptr);
    ASSERT_NE(p1, nullptr);
    int touches0 = 0, touches1 = 0;
    p0->OnKeyDownOMRInterf = [&](TPageAvecPbOMR*, int, Qt::KeyboardModifiers) { ++touches0; };
    p1->OnKeyDownOMRInterf = [&](TPageAvecPbOMR*, int, Qt::KeyboardModifiers) { ++touches1; };
    // Both pages share one panel, yet only the current page may receive the key. The first page is
    // current until SetItemIndex changes it.
    QTest::keyClick(&panneau, Qt::Key_A);
    liste.SetItemIndex(1);
    QTest::keyClick(&panneau, Qt::Key_A);
    EXPECT_EQ(touches0, 1);
    EXPECT_EQ(touches1, 1);
    // Deleting the current page has to give the keyboard back to the one that remains. The second
    // page's pointer is not used after this.
    liste.DeletePage(1);
    QTest::keyClick(&panneau, Qt::Key_A);
    EXPECT_EQ(touches0, 2);
}

TEST_F(ClavierPage, TabulationEtEchappement)
{
    QList<TOMRBase*> d;
    // Tab orders differ from the order of creation, so following the list or the position on the
    // page would fail. The expected path is d.at(1), d.at(2), d.at(0).
    for (qint32 t : {2, 0, 1}) {
        d.append(
            Ajoute(*page, TRect{3000, 3000 + 1000 * qint32(d.size()), 6000, 3500 + 1000 * qint32(d.size())}));
        d.back()->SetTabOrder(t);
    }
    EXPECT_EQ(page->TabOrderMin(), 0);
    EXPECT_EQ(page->TabOrderMax(), 2);
    QList<bool> montees;
    page->OnTabulation = [&](TPageAvecPbOMR*, bool Selectionne, bool Monte) {
        EXPECT_TRUE(Selectionne);
        montees.append(Monte);
    };
    page->SetSel(d.at(1));
    Touche(Qt::Key_Tab);
    EXPECT_EQ(page->Sel(), d.at(2));
    Touche(Qt::Key_Tab);
    EXPECT_EQ(page->Sel(), d.at(0));
    // Past the last one: back to the first, so the owner may go on to the
    // next page.
    Touche(Qt::Key_Tab);
    EXPECT_EQ(page->Sel(), d.at(1));
    // Going backwards from the first drawing wraps round to the last one. This is the only step
    // reported with Monte true.
    Touche(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(page->Sel(), d.at(0));
    EXPECT_EQ(montees, (QList<bool>{false, false, false, true}));
    // The frame has to follow a selection made from the keyboard, in panel pixels, or it would
    // still surround the previous drawing.
    EXPECT_EQ(page->Selrect, d.at(0)->Place(96));

    // Escape climbs out of a container, Shift+Escape goes back in.
    TOMRBase* pere = Ajoute(*page, TRect{2000, 9000, 9000, 12000});
    TOMRBase* fils = Ajoute(*page, TRect{2500, 9500, 8000, 10000});
    fils->Pere = pere;
    page->SetSel(fils);
    Touche(Qt::Key_Escape);
    EXPECT_EQ(page->Sel(), pere);
    EXPECT_EQ(page->Selrect, pere->Place(96));
    // The selected drawing has no container of its own, so a second Escape leaves it selected and
    // doesn't clear the selection.
    Touche(Qt::Key_Escape);
    EXPECT_EQ(page->Sel(), pere);
}
