// The designer's page list: shared settings, pasting, moving drawings
// across pages, duplicating floating drawings and the page-list file.
#include "paper/layout/registerpaperlayout.h"
#include "paper/layout/tflottantrectangle.h"
#include "paper/layout/tflottants.h"
#include "paper/layout/tgpagelistconception.h"
#include "paper/layout/tpageavecpbomr.h"
#include "paper/layout/tpanelptbx.h"
#include "platform/exception.h"
#include "support/lecteurs.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

class ListePages : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterPaperLayoutClasses(); }

    // A plain drawing of the given place, owned by the page it is put on.
    static TCustomOMR* Dessin(TCustomPage& Page, const TRect& Place)
    {
        TCustomOMR* d = CreeOMR<TOMR_GCustom>(&Page).release();
        Page.AjouteEnfant(d);
        d->FPlace = Place;
        return d;
    }

    TGPageListConception liste{QDir::tempPath()};
};

} // namespace

TEST_F(ListePages, BackPagesAndPageNumbersFollowTheList)
{
    for (qint32 i = 0; i < 6; ++i)
        EXPECT_EQ(liste.AddPage(false, false, false), i); // without a panel too
    auto versos = [&] {
        QList<qint32> v;
        for (qint32 i = 0; i < liste.Count(); ++i)
            if (!liste.DonnePageIdx(i)->recto)
                v << i;
        return v;
    };
    EXPECT_EQ(versos(), (QList<qint32>{1, 3, 5}));
    liste.SetRectoVerso(false);
    EXPECT_EQ(versos(), QList<qint32>{});
    liste.SetRectoVerso(true);
    EXPECT_EQ(versos(), (QList<qint32>{1, 3, 5}));
    EXPECT_EQ(liste.DonnePageIdx(6), nullptr);

    EXPECT_TRUE(liste.DonnePageIdx(0)->FAffNumPage);
    while (liste.Count() > 1)
        liste.DeletePage(liste.Count() - 1);
    EXPECT_FALSE(liste.DonnePageIdx(0)->FAffNumPage);

    liste.SetIncY(500);
    liste.AddPage(false, false, false);
    EXPECT_EQ(liste.DonnePageIdx(0)->IncY(), 500);
    EXPECT_EQ(liste.DonnePageIdx(1)->IncY(), 500);
    EXPECT_EQ(liste.DonnePageIdx(1)->AbsoluteIndex(), 1);
}

TEST_F(ListePages, CutAndPaste)
{
    liste.AddPage(false, false, false);
    TPageAvecPb* page = liste.Page();
    Dessin(*page, TRect{2000, 2000, 4000, 3000});
    TCustomOMR* b = Dessin(*page, TRect{2500, 2500, 4500, 3500});
    QString erreur;
    EXPECT_FALSE(liste.Coller(0, 0, erreur)); // nothing cut
    EXPECT_FALSE(liste.Couper());             // no current page chosen
    liste.SetItemIndex(0);
    page->SetSel(b);
    ASSERT_TRUE(liste.Couper());
    EXPECT_EQ(page->IndexOf(b), -1);

    // At (0, 0) the drawing keeps its place, over the other one.
    qint32 demandes = 0;
    bool forcer = false;
    liste.OnAskColler = [&](TGPageListConception*, const QString& m, bool& f) {
        ++demandes;
        EXPECT_EQ(m, erreur.isEmpty() ? m : erreur);
        f = forcer;
    };
    EXPECT_FALSE(liste.Coller(0, 0, erreur));
    EXPECT_EQ(erreur,
              QStringLiteral("Impossible de coller le dessin à cet emplacement : il se superposerait à un "
                             "autre dessin."));
    EXPECT_EQ(page->IndexOf(b), -1);
    EXPECT_EQ(liste.FClipBoard, b);
    forcer = true;
    EXPECT_TRUE(liste.Coller(0, 0, erreur));
    EXPECT_EQ(demandes, 2);
    EXPECT_EQ(b->Gauche(), 0);
    EXPECT_EQ(b->Haut(), 0);
    EXPECT_EQ(page->Sel(), b);
    EXPECT_EQ(liste.FClipBoard, nullptr);

    // Past the right edge it goes to the rightmost place of its row.
    page->SetSel(b);
    ASSERT_TRUE(liste.Couper());
    forcer = false;
    EXPECT_TRUE(liste.Coller(20500, 5000, erreur)) << erreur.toStdString();
    EXPECT_EQ(b->Gauche(), 21000 - page->MargeDroite() - 2000 - page->IncX());
    EXPECT_EQ(b->Haut(), 5000);
    // Past the bottom limit it does not fit at all.
    page->SetSel(b);
    ASSERT_TRUE(liste.Couper());
    EXPECT_FALSE(liste.Coller(5000, 28600 - 1000, erreur));
    EXPECT_EQ(erreur, QStringLiteral(
                          "Impossible de coller le dessin à cet emplacement : il déborderait de la page."));
    // The list does not own what it holds cut.
    delete liste.FClipBoard;
    liste.FClipBoard = nullptr;
}

TEST_F(ListePages, DrawingsChangePageAndArePushedDown)
{
    liste.AddPage(false, false, false);
    QList<qint32> nouvelles;
    liste.OnNouvellePage = [&](qint32 i) { nouvelles << i; };
    TPageAvecPb* p0 = liste.DonnePageIdx(0);
    TCustomOMR* x = Dessin(*p0, TRect{2000, 2000, 4000, 3000});
    liste.RefouleVersPageSuivante(p0, {x});
    EXPECT_EQ(nouvelles, QList<qint32>{1});
    ASSERT_EQ(liste.Count(), 2);
    TPageAvecPb* p1 = liste.DonnePageIdx(1);
    EXPECT_EQ(p1->IndexOf(x), 0);
    EXPECT_EQ(x->Haut(), p1->MargeHaut());

    // Pushing onto a page with room moves its drawings down by the height
    // pushed; one that would pass the usable bottom goes on to a new page.
    TCustomOMR* y = Dessin(*p0, TRect{2000, 5000, 4000, 6000});
    TCustomOMR* bas = Dessin(*p1, TRect{2000, 27000, 4000, 27900});
    liste.RefouleVersPageSuivante(p0, {y});
    EXPECT_EQ(p1->IndexOf(y), 1); // after x; the low drawing left
    EXPECT_EQ(y->Haut(), p1->MargeHaut());
    EXPECT_EQ(x->Haut(), p1->MargeHaut() + 1000);
    ASSERT_EQ(liste.Count(), 3);
    EXPECT_EQ(liste.DonnePageIdx(2)->IndexOf(bas), 0);
    EXPECT_EQ(nouvelles, (QList<qint32>{1, 2}));

    // Direction 1 sends to the previous page, 2 to the next at its top.
    liste.ChangeDePage(p1, y, 1);
    EXPECT_EQ(p0->IndexOf(y), 0);
    liste.ChangeDePage(p0, y, 2);
    EXPECT_EQ(p1->IndexOf(y), 1);
    EXPECT_EQ(y->Haut(), p1->MargeHaut());
    // Before the first page a page is made in front.
    liste.ChangeDePage(p1, x, 1);
    liste.ChangeDePage(p0, x, 3);
    EXPECT_EQ(liste.Count(), 4);
    EXPECT_EQ(liste.DonnePageIdx(0)->IndexOf(x), 0);
    EXPECT_EQ(liste.DonnePageIdx(1), p0);
    EXPECT_EQ(nouvelles, (QList<qint32>{1, 2, 0}));
}

TEST_F(ListePages, DuplicatedFloatsStepDownAndRight)
{
    liste.AddPage(false, false, false);
    TPageAvecPb* page = liste.Page();
    page->SetIncY(50);
    TListeObjFlottants flottants;
    auto source = CreeOMR<TFlottantRectangle>(page);
    TFlottantRectangle* s = source.get();
    flottants.Add(std::move(source));
    page->AjouteEnfant(s);
    s->FPlace = TRect{3000, 4000, 5000, 5000};
    TCustomObjetFlottant* derniere = liste.DupliquerFlottant(s, 3, &flottants, page);
    ASSERT_EQ(flottants.Count(), 4);
    for (qint32 i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        TCustomOMR* c = flottants.GetItem(i);
        EXPECT_EQ(c->Haut(), 4000 + 100 * i);
        EXPECT_EQ(c->Gauche(), 3000 + page->IncX() * i);
        EXPECT_EQ(c->Height(), 1000);
        EXPECT_EQ(c->Parent(), page);
    }
    EXPECT_EQ(derniere, flottants.GetItem(3));
    EXPECT_EQ(page->Sel(), s);
    EXPECT_EQ(liste.DupliquerFlottant(nullptr, 2, &flottants, page), nullptr);
}

TEST_F(ListePages, PageListFileKeepsEachDrawingOnItsPage)
{
    QTemporaryDir dossier;
    const QString fichier = dossier.filePath(QStringLiteral("pages.lst"));
    liste.AddPage(false, false, false);
    liste.SaveToFile(fichier);
    EXPECT_FALSE(QFileInfo::exists(fichier));

    liste.AddPage(false, false, false);
    liste.AddPage(false, false, false);
    Dessin(*liste.DonnePageIdx(0), TRect{1000, 2000, 3000, 4000});
    Dessin(*liste.DonnePageIdx(2), TRect{5000, 6000, 7000, 8000});
    Dessin(*liste.DonnePageIdx(2), TRect{5000, 9000, 7000, 9500});
    liste.SaveToFile(fichier);
    ASSERT_TRUE(QFileInfo::exists(fichier));

    TGPageListConception relue(QDir::tempPath());
    relue.LoadFromFile(fichier);
    ASSERT_EQ(relue.Count(), 3);
    EXPECT_EQ(relue.DonnePageIdx(0)->EnfantCount(), 1);
    EXPECT_EQ(relue.DonnePageIdx(1)->EnfantCount(), 0);
    ASSERT_EQ(relue.DonnePageIdx(2)->EnfantCount(), 2);
    EXPECT_EQ(relue.DonnePageIdx(2)->GetEnfant(1)->VraiPlace(), (TRect{5000, 9000, 7000, 9500}));
    EXPECT_EQ(relue.DonnePageIdx(2)->GetEnfant(1)->NumPage(), 2);

    relue.LoadFromFile(dossier.filePath(QStringLiteral("absent.lst")));
    EXPECT_EQ(relue.Count(), 3);
}

TEST_F(ListePages, TabbingGoesOnToTheNextOrPreviousPage)
{
    liste.AddPage(false, false, false);
    liste.AddPage(false, false, false);
    TPageAvecPb* p0 = liste.DonnePageIdx(0);
    TPageAvecPb* p1 = liste.DonnePageIdx(1);
    TCustomOMR* premier = Dessin(*p1, TRect{1000, 2000, 2000, 2500});
    TCustomOMR* dernier = Dessin(*p0, TRect{1000, 2000, 2000, 2500});
    Dessin(*p0, TRect{1000, 3000, 2000, 3500})->SetTabOrder(1);
    dernier->SetTabOrder(7);
    premier->SetTabOrder(8);
    QList<qint32> rapports;
    liste.OnTabulation = [&](TGPageListConception*, qint32 p) { rapports << p; };
    liste.Tabulation(p0, false, false);
    EXPECT_EQ(p1->Sel(), premier);
    liste.Tabulation(p1, false, true);
    EXPECT_EQ(p0->Sel(), dernier);
    liste.Tabulation(p1, true, false);  // a drawing was selected: stays
    liste.Tabulation(p1, false, false); // no page after
    EXPECT_EQ(rapports, (QList<qint32>{1, 0, 1, 1}));
}

namespace {

// A base-type drawing: the design page steps it up row by row.
class TDessinDeBase : public TOMR_GCustom
{
public:
    bool IsTypeDeBase() const override { return true; }
};

class ListePagesConception : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterPaperLayoutClasses();
        panneau.resize(794, 1123);
        liste.SetWhereToDraw(&panneau);
        liste.AddPage(false, false, false);
        liste.AddPage(false, false, false);
        liste.OnDeletePage = [this](TGPageListConception*) { ++supprimees; };
    }
    TPageAvecPbOMR* Page(qint32 i) { return dynamic_cast<TPageAvecPbOMR*>(liste.DonnePageIdx(i)); }
    static TCustomOMR* Dessin(TCustomPage& Page, qint32 Haut, qint32 Hauteur = 1000)
    {
        TCustomOMR* d = CreeOMR<TDessinDeBase>(&Page).release();
        Page.AjouteEnfant(d);
        d->FPlace = TRect{2000, Haut, 6000, Haut + Hauteur};
        return d;
    }
    TPanelPtbx panneau;
    TGPageListConception liste{QDir::tempPath()};
    int supprimees = 0;
};

} // namespace

TEST_F(ListePagesConception, PullUpAfterADeletion)
{
    // Usable bottom 29700 - 1700; top margin 1500, IncY 400.
    TPageAvecPbOMR* p0 = Page(0);
    TPageAvecPbOMR* p1 = Page(1);
    ASSERT_NE(p1, nullptr);
    TCustomOMR* a = Dessin(*p0, 1500);
    TCustomOMR* b = Dessin(*p1, 1700);
    TCustomOMR* c = Dessin(*p1, 5000);

    // The page asks its list: b goes to the bottom of page 0, c comes up row
    // by row to within one row of the top margin.
    p0->OnOwnerMonteDessins(p0);
    EXPECT_EQ(p0->IndexOf(b), 1);
    EXPECT_EQ(b->Haut(), 28000 - 1000);
    EXPECT_EQ(c->Haut(), 1900);
    EXPECT_EQ(liste.Count(), 2);

    // Nothing near the top and nothing moved yet: the page comes up one row.
    p0->DetruitEnfant(p0->IndexOf(b));
    liste.RemonteApresSuppression(p0);
    EXPECT_EQ(c->Haut(), 1500);
    // No room under page 0's lowest drawing: nothing moves.
    TCustomOMR* bas = Dessin(*p0, 20000, 7500);
    liste.RemonteApresSuppression(p0);
    EXPECT_EQ(p1->IndexOf(c), 0);
    // With room, c leaves the last page, which goes.
    p0->DetruitEnfant(p0->IndexOf(bas));
    liste.RemonteApresSuppression(p0);
    EXPECT_EQ(p0->IndexOf(c), 1);
    EXPECT_EQ(liste.Count(), 1);
    EXPECT_EQ(supprimees, 1);
    EXPECT_EQ(a->Haut(), 1500);
}

TEST_F(ListePagesConception, StepUpAtTheTopGoesToThePreviousPage)
{
    TPageAvecPbOMR* p0 = Page(0);
    TPageAvecPbOMR* p1 = Page(1);
    Dessin(*p0, 1500, 1500);
    TCustomOMR* d = Dessin(*p1, 1550);
    TCustomOMR* e = Dessin(*p1, 5000);
    EXPECT_FALSE(p1->Deplacement2(d, TDirection::dHaut));
    EXPECT_EQ(p0->IndexOf(d), 1);
    EXPECT_EQ(d->Haut(), 3000 + 400);
    EXPECT_EQ(e->Haut(), 1900);
    EXPECT_TRUE(p1->FCanRepaint);

    // An empty previous page takes it at its bottom; too full a page not.
    TCustomOMR* f = Dessin(*p1, 1500, 26000);
    p1->DeleteCetEnfant(e);
    p0->AjouteEnfant(e);
    e->SetHaut(2900 + 400 + 1000);
    liste.DeplaceVersPagePrecedente(p1, f);
    EXPECT_EQ(p1->IndexOf(f), 0);
    p0->DetruitEnfant(p0->IndexOf(e));
    p0->DetruitEnfant(p0->IndexOf(d));
    p0->DetruitEnfant(0);
    liste.DeplaceVersPagePrecedente(p1, f);
    EXPECT_EQ(p0->IndexOf(f), 0);
    EXPECT_EQ(f->Bas(), 28000);
}

TEST_F(ListePagesConception, ADrawingSentToTheNextPageMakesRoomAtItsTop)
{
    TPageAvecPbOMR* p0 = Page(0);
    TPageAvecPbOMR* p1 = Page(1);
    TCustomOMR* x = Dessin(*p0, 10000);
    TCustomOMR* y = Dessin(*p1, 1500);
    TCustomOMR* z = Dessin(*p1, 26500, 1000);
    QList<qint32> nouvelles;
    liste.OnNouvellePage = [&](qint32 i) { nouvelles << i; };
    liste.ChangeDePage(p0, x, 2);
    EXPECT_EQ(x->Haut(), 1500);
    EXPECT_EQ(y->Haut(), 1500 + 1000 + 400);
    // z no longer fits above the usable bottom: it goes on to a new page.
    ASSERT_EQ(liste.Count(), 3);
    EXPECT_EQ(liste.DonnePageIdx(2)->IndexOf(z), 0);
    EXPECT_EQ(nouvelles, QList<qint32>{2});
}

TEST_F(ListePages, FloatingListOfferedToEveryPage)
{
    liste.AddPage(false, false, false);
    TListeObjFlottants flottants;
    liste.SetListeFlottants(&flottants);
    liste.AddPage(false, false, false);
    for (qint32 i = 0; i < 2; ++i)
        EXPECT_EQ(liste.DonnePageIdx(i)->ListeFlottants(), &flottants);
}

TEST_F(ListePages, SectionDrawingExportedPastTheLastPageGetsOne)
{
    liste.AddPage(false, false, false);
    QList<qint32> nouvelles;
    liste.OnNouvellePage = [&](qint32 i) { nouvelles << i; };
    TPageAvecPb* p0 = liste.DonnePageIdx(0);
    TCustomOMR* d = Dessin(*p0, TRect{2000, 27000, 4000, 28000});
    liste.ExporteDessinSectionPageSuivante(p0, d);
    ASSERT_EQ(liste.Count(), 2);
    EXPECT_EQ(nouvelles, QList<qint32>{1});
    EXPECT_EQ(liste.DonnePageIdx(1)->IndexOf(d), 0);
    EXPECT_EQ(p0->IndexOf(d), -1);

    // A page holding no section takes nothing at its bottom: the drawing
    // stays; the first page has no previous one.
    TPageAvecPb* p1 = liste.DonnePageIdx(1);
    liste.ExporteDessinSectionPagePrecedente(p1, d);
    EXPECT_EQ(p1->IndexOf(d), 0);
    TCustomOMR* e = Dessin(*p0, TRect{2000, 2000, 4000, 3000});
    liste.ExporteDessinSectionPagePrecedente(p0, e);
    EXPECT_EQ(p0->IndexOf(e), 0);
}

TEST_F(ListePagesConception, KeysGoToTheCurrentPage)
{
    TCustomOMR* d0 = Dessin(*Page(0), 3000);
    TCustomOMR* d1 = Dessin(*Page(1), 3000);
    Page(0)->SetSel(d0);
    Page(1)->SetSel(d1);
    liste.SetItemIndex(1);
    liste.KeyDown(Qt::Key_Right, Qt::NoModifier);
    liste.KeyUp(Qt::Key_Right, Qt::NoModifier);
    EXPECT_EQ(d1->Gauche(), 2000 + 508);
    EXPECT_EQ(d0->Gauche(), 2000);
}

// The page list is the program's own file beside the form, taken as it is:
// what stands under its name instead is said, never waited on, never followed.
TEST_F(ListePages, APageListThatIsNoFileOfItsOwnIsSaidAtOnce)
{
    QTemporaryDir dossier;
    const QString fichier = dossier.filePath(QStringLiteral("pages.lst"));
    for (int i = 0; i < 3; ++i)
        liste.AddPage(false, false, false);
    Dessin(*liste.DonnePageIdx(2), TRect{1000, 2000, 3000, 4000});
    liste.SaveToFile(fichier);
    QFile ecrit(fichier);
    ASSERT_TRUE(ecrit.open(QIODevice::ReadOnly));
    const FormesLues formes(QStringLiteral("pages.lst"), FormesLues::LienRefuse, ecrit.readAll(),
                            QStringLiteral("3 pages"));
    formes.Verifie(
        [](const QString& chemin) {
            TGPageListConception relue(QDir::tempPath());
            try {
                relue.LoadFromFile(chemin);
                return QStringLiteral("%1 pages").arg(relue.Count());
            } catch (const Exception& e) {
                return e.Message();
            }
        },
        QStringLiteral("0 pages"));
}
